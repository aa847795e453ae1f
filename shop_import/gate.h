#pragma once
// The address check of the shop address dialog, and the import's window names.
#include "core/shopimport.h"

#include <QString>

namespace shop_import {

// Window names in the window registry.
inline const QString &kAddressDialog = core::kShopAddressDialog;
inline const QString &kImportWindow = core::kShopImportWindow;
inline const QString &kUpdateWindow = core::kParserUpdateWindow;
inline const QString &kManagerWindow = core::kShopDataManager;
inline const QString &kPickerWindow = core::kShopItemPicker;
inline const QString kReaderWindow = QStringLiteral("frm读取宝贝信息");

using core::OpenShopImport;

// The address check of the address dialog.
struct ShopAddress {
    enum Check { Ok, Empty, NotShop } check = Ok;
    QString address; // normalised, when Ok
};
ShopAddress CheckShopAddress(const QString &typed);
QString addressMessage(ShopAddress::Check check);
// The shop's page could not be opened at the address (the marketplace does not know it, or
// nothing loaded): the address is named so that the owner can correct it.
QString unopenedAddressMessage(const QString &address);

} // namespace shop_import
