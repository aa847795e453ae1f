/*
 * Registers the decoration window in the form registry under its class name.
 */
#include "workspace/window/windowlist.h"

#include "platform/gui/formregistry.h"
#include "workspace/window/frm网店旺铺装修.h"

namespace workspace {

void registerWindows()
{
    platform::registerForm<frm网店旺铺装修>(QStringLiteral("frm网店旺铺装修"));
}

} // namespace workspace
