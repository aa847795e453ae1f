// Kestrune: sets up Qt and hands over to the start-up routine.
#include "blocks/windowlist.h"
#include "designers/registry.h"
#include "picture_space/windowlist.h"
#include "picture_tools/windowlist.h"
#include "platform/gui/real_services.h"
#include "shell/netwindows.h"
#include "shell/startup.h"
#include "shell/windowlist.h"
#include "shop_import/windowlist.h"
#include "workspace/window/windowlist.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestrune"));
    platform::gui::setupApplication(app);
    platform::gui::installRealServices();
    shell::installNetErrorWindow();
    shell::registerWindows();
    picture_tools::registerWindows();
    blocks::registerWindows();
    designers::registerWindows();
    picture_space::registerWindows();
    workspace::registerWindows();
    shop_import::registerWindows();
    if (!shell::Main())
        return 0;
    if (QApplication::topLevelWidgets().isEmpty())
        return 0;
    return app.exec();
}
