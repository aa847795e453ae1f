/*
 * Registers each of the zone's four windows with the platform form registry under its name from
 * windowlist.h, so other code can open them by name.
 */
#include "reseller/windowlist.h"

#include "platform/gui/formregistry.h"
#include "reseller/frm代理专区登录.h"
#include "reseller/frm代理平台.h"
#include "reseller/frm代理协议.h"
#include "reseller/frm代理申请.h"

namespace reseller {

void registerWindows()
{
    platform::registerForm<frm代理专区登录>(kLoginWindow);
    platform::registerForm<frm代理平台>(kPlatformWindow);
    platform::registerForm<frm代理协议>(kAgreementWindow);
    platform::registerForm<frm代理申请>(kApplicationWindow);
}

} // namespace reseller
