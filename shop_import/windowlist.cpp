/*
 * Registers six window classes of the shop import in the window registry, each under its key
 * constant, so other code can show or unload them by that key.
 */
#include "shop_import/windowlist.h"

#include "platform/gui/formregistry.h"
#include "shop_import/gate.h"
#include "shop_import/itemwindows.h"
#include "shop_import/windows.h"

namespace shop_import {

void registerWindows()
{
    platform::registerForm<frm导入淘宝数据>(kAddressDialog);
    platform::registerForm<frm导入淘宝店铺>(kImportWindow);
    platform::registerForm<frm导入淘宝数据模块>(kUpdateWindow);
    platform::registerForm<frm管理淘宝店铺数据>(kManagerWindow);
    platform::registerForm<frm导入淘宝店铺商品>(kPickerWindow);
    platform::registerForm<frm读取宝贝信息>(kReaderWindow);
}

} // namespace shop_import
