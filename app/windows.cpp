/*
 * Calls each subsystem's window registration in turn, beginning with the shell's network-error
 * window, so that every program window is in the registry before main hands over to the shell's
 * start-up routine.
 */
#include "app/windows.h"

#include "blocks/windowlist.h"
#include "designers/registry.h"
#include "picture_space/windowlist.h"
#include "picture_tools/windowlist.h"
#include "reseller/windowlist.h"
#include "shell/netwindows.h"
#include "shell/windowlist.h"
#include "shop_import/windowlist.h"
#include "workspace/window/windowlist.h"

namespace app {

void registerProgramWindows()
{
    shell::installNetErrorWindow();
    shell::registerWindows();
    picture_tools::registerWindows();
    blocks::registerWindows();
    designers::registerWindows();
    picture_space::registerWindows();
    workspace::registerWindows();
    shop_import::registerWindows();
    reseller::registerWindows();
}

} // namespace app
