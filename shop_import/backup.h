#pragma once
// Backup and restore of the shop-data file: the name a backup is proposed under, the byte copy
// and the texts both goods windows show.
#include <QString>

namespace shop_import {

// The shop's label: the address lower-cased without "http://" and without "." + the
// marketplace's domain.
QString ShopLabel(const QString &shopAddress);
// "淘宝店铺数据_" + the shop's label, without the characters a file name cannot hold.
QString ProposedBackupName(const QString &shopAddress);
// The filter of both file dialogs.
QString ShopDataFilter();
// "tbd", the extension of that filter: the save dialog of the backup gives it to every name
// chosen that does not end in it.
QString ShopDataSuffix();

// Copies the file at from byte for byte to to, through a temporary file renamed over to, so an
// old file there stays whole until the copy is complete. Fails with the file error.
void CopyShopDataFile(const QString &from, const QString &to);

QString backupDoneMessage();
QString backupMissingMessage();
// "备份失败！" + CR CR + the error's text.
QString backupFailedMessage(const QString &error);
QString restoreQuestion();
QString restoreFailedMessage();

} // namespace shop_import
