#include "reseller/windowlist.h"

#include "platform/gui/formregistry.h"
#include "reseller/frm代理专区登录.h"
#include "reseller/frm代理平台.h"

namespace reseller {

void registerWindows()
{
    platform::registerForm<frm代理专区登录>(kLoginWindow);
    platform::registerForm<frm代理平台>(kPlatformWindow);
}

} // namespace reseller
