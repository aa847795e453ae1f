// Kestrune: sets up Qt and hands over to the start-up routine. The process lives while one of
// its windows is loaded and ends when the last one is unloaded.
#include "app/windows.h"
#include "core/datastorage.h"
#include "platform/gui/form.h"
#include "platform/gui/real_services.h"
#include "shell/frmLogin.h"
#include "shell/startup.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <cstdio>

namespace {
// Watches for the login window's first paint.
class StartTiming : public QObject {
public:
    explicit StartTiming(const QElapsedTimer &started) : m_started(started) {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_done && event->type() == QEvent::Paint && frmLogin::exists() && watched == &frmLogin::instance()) {
            m_done = true;
            // The wall-clock time lets a caller measure from before the process started.
            std::fprintf(stderr, "Kestrune: login window shown %lld ms after start (at %lld ms)\n",
                         static_cast<long long>(m_started.elapsed()),
                         static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
        }
        return false;
    }

private:
    const QElapsedTimer &m_started;
    bool m_done = false;
};
} // namespace

int main(int argc, char *argv[])
{
    QElapsedTimer started;
    started.start();
    platform::gui::prepareEnvironment();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestrune"));
    // Hidden windows that are still loaded keep the program; the count of loaded windows, not
    // of visible ones, decides when it ends.
    QApplication::setQuitOnLastWindowClosed(false);
    platform::setLastFormUnloadedHandler([] { QCoreApplication::quit(); });
    platform::gui::setupApplication(app);
    platform::gui::installRealServices();
    core::StartDialogsInDataStorage();
    app::registerProgramWindows();
    if (!shell::Main())
        return 0;
    // The first window may be gone already (the splash closed before it opened the login).
    if (platform::loadedFormCount() == 0)
        return 0;
    // KESTRUNE_TIMING=1 reports how long the start took until the login window was first
    // painted, for measuring the start-up.
    StartTiming timing(started);
    if (qEnvironmentVariableIntValue("KESTRUNE_TIMING") == 1)
        app.installEventFilter(&timing);
    return app.exec();
}
