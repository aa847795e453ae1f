#pragma once
// The way into the shop import, for every window that starts one (the workspace's import
// command, the re-import buttons of the item picker and of the shop-data manager): the import's
// windows are reached by name, so no subsystem links the import's library.
#include <QString>

#include <functional>

namespace core {

// Window names of the shop import in the window registry.
inline const QString kShopAddressDialog = QStringLiteral("frm导入淘宝数据");
inline const QString kShopImportWindow = QStringLiteral("frm导入淘宝店铺");
inline const QString kParserUpdateWindow = QStringLiteral("frm导入淘宝数据模块");
inline const QString kShopDataManager = QStringLiteral("frm管理淘宝店铺数据");
inline const QString kShopItemPicker = QStringLiteral("frm导入淘宝店铺商品");

// Sets gstrDlgPara to two elements with (0) "0", shows the library update window modally when
// the page-parser library is missing or outdated (IsParserOutdated), and opens the address
// dialog modally only when (0) is still "0" afterwards (the update writes "1" when it failed).
// beforeAddressDialog runs right before the address dialog opens (the re-import buttons unload
// their own window there). True when the address dialog was opened.
bool OpenShopImport(const std::function<void()> &beforeAddressDialog = {});

} // namespace core
