// Test main: an offscreen QApplication for every test program, then GoogleTest. The program's
// font configuration is in force, so windows and pages render the font names as the program does.
#include "platform/gui/fonts.h"

#include <QApplication>
#include <gmock/gmock.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::gui::useProgramFontConfig();
    QApplication app(argc, argv);
    platform::gui::insertFontSubstitutions();
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
