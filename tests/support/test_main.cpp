// Test main: an offscreen QApplication for every test program, then GoogleTest. The program's
// font configuration is in force, so windows and pages render the font names as the program does.
#include "platform/gui/fonts.h"
#include "tests/support/waits.h"

#include <QApplication>
#include <gmock/gmock.h>

namespace {

// Qt cannot carry an exception through its event delivery: it reports it, and the program dies
// soon after. An exception that reaches the delivery of an event (from a handler the test or the
// program runs in the event loop, which should have caught it) is a failure of the running test,
// with its message, and the test program goes on.
class TestApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject *receiver, QEvent *event) override
    {
        // Noted before: the handler may have deleted the receiver.
        const char *receiverClass = receiver->metaObject()->className();
        const int type = int(event->type());
        try {
            return QApplication::notify(receiver, event);
        } catch (...) {
            ADD_FAILURE() << "an exception reached the event loop (event " << type << " to " << receiverClass
                          << "): " << testsupport::currentExceptionText();
            return false;
        }
    }
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::gui::useProgramFontConfig();
    TestApplication app(argc, argv);
    platform::gui::insertFontSubstitutions();
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
