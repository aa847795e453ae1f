#include "designers/registry.h"

#include "designers/frm店铺招牌设置.h"
#include "platform/gui/formregistry.h"

namespace designers {

void registerWindows()
{
    platform::registerForm<frm店铺招牌设置>(QStringLiteral("frm店铺招牌设置"));
}

} // namespace designers
