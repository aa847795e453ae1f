/*
 * Makes the sign, category-making and category-link designer windows creatable by name through the
 * platform form registry.
 */
#include "designers/registry.h"

#include "designers/frm宝贝分类制作.h"
#include "designers/frm宝贝分类链接.h"
#include "designers/frm店铺招牌设置.h"
#include "platform/gui/formregistry.h"

namespace designers {

void registerWindows()
{
    platform::registerForm<frm店铺招牌设置>(QStringLiteral("frm店铺招牌设置"));
    platform::registerForm<frm宝贝分类制作>(QStringLiteral("frm宝贝分类制作"));
    platform::registerForm<frm宝贝分类链接>(QStringLiteral("frm宝贝分类链接"));
}

} // namespace designers
