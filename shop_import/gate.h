#pragma once
// The way into the shop import, shared by the workspace's import command and the re-import
// buttons of the item picker and the shop-data manager, and the address check of the address
// dialog.
#include <QString>

namespace shop_import {

// Window names in the window registry.
inline const QString kAddressDialog = QStringLiteral("frm导入淘宝数据");
inline const QString kImportWindow = QStringLiteral("frm导入淘宝店铺");
inline const QString kUpdateWindow = QStringLiteral("frm导入淘宝数据模块");
inline const QString kManagerWindow = QStringLiteral("frm管理淘宝店铺数据");
inline const QString kPickerWindow = QStringLiteral("frm导入淘宝店铺商品");

// Sets gstrDlgPara to two elements with (0) "0", shows the library update window modally when
// the page-parser library is missing or outdated, and opens the address dialog modally only
// when (0) is still "0" afterwards. True when the address dialog was opened.
bool OpenShopImport();

// The address check of the address dialog.
struct ShopAddress {
    enum Check { Ok, Empty, NotShop } check = Ok;
    QString address; // normalised, when Ok
};
ShopAddress CheckShopAddress(const QString &typed);
QString addressMessage(ShopAddress::Check check);

} // namespace shop_import
