/*
 * Builds the proposed backup name from the shop address, gives the file dialogs their filter and
 * extension, copies the shop-data file, and returns the message texts that the goods windows show
 * around backup and restore. The name comes from ShopLabel, then loses the characters a file name
 * cannot hold. The copy reads the whole source file and passes its bytes to an atomic write.
 */
#include "shop_import/backup.h"

#include "core/fileio.h"
#include "page_parser/market.h"

namespace shop_import {

QString ShopLabel(const QString &shopAddress)
{
    const auto &d = lumeth::market::kDomain;
    QString label = shopAddress.toLower();
    label.replace(QStringLiteral("http://"), QString());
    label.replace(QLatin1Char('.') + QString::fromUtf16(d.data(), qsizetype(d.size())), QString());
    return label;
}

QString ProposedBackupName(const QString &shopAddress)
{
    QString name = QStringLiteral("淘宝店铺数据_") + ShopLabel(shopAddress);
    static const QString refused = QStringLiteral("\\/:*?\"<>|");
    // Drops control characters below 32 and every character in refused.
    name.removeIf([](QChar c) { return c.unicode() < 32 || refused.contains(c); });
    return name;
}

QString ShopDataFilter() { return QStringLiteral("淘宝店铺数据文件(*.tbd)|*.tbd"); }
QString ShopDataSuffix() { return QStringLiteral("tbd"); }

void CopyShopDataFile(const QString &from, const QString &to)
{
    core::fileio::writeFileAtomic(to, core::fileio::readFile(from));
}

QString backupDoneMessage()
{
    return QStringLiteral("备份完成！") + QStringLiteral("\r\r") + QStringLiteral("注：您可以把此备份文件拷贝到其他电脑上恢复使用。");
}

QString backupMissingMessage()
{
    return QStringLiteral("备份失败！您尚未导出淘宝店铺数据到此台电脑上或者导出的数据文件已经被删除，请先您先导出数据再备份。");
}

QString backupFailedMessage(const QString &error) { return QStringLiteral("备份失败！") + QStringLiteral("\r\r") + error; }

QString restoreQuestion()
{
    return QStringLiteral("恢复淘宝数据将覆盖当前的数据信息，请慎重操作。") + QStringLiteral("\r\r") + QStringLiteral("是否要继续？");
}

QString restoreFailedMessage() { return QStringLiteral("遇到意外错误，数据恢复失败。"); }

} // namespace shop_import
