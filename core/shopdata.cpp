#include "core/shopdata.h"

#include "core/fileio.h"
#include "core/globals.h"
#include "core/paths.h"
#include "core/recordtext.h"
#include "core/tablestore.h"

#include "platform/error.h"
#include "platform/services.h"

#include <QDir>
#include <QFileInfo>

#include <array>
#include <utility>

namespace core::shopdata {

namespace {
const QString kHeadStart = QStringLiteral("{*FHEAD}");
const QString kHeadEnd = QStringLiteral("{/FHEAD}");
const QString kGoodsStart = QStringLiteral("{*TB_Goods}");
const QString kGoodsEnd = QStringLiteral("{/TB_Goods}");
const QString kList = QStringLiteral("{,}");
} // namespace

QString ShopDataPath(const QString &dataPath, const QString &user)
{
    const QString base = paths::dataStorageUserDir(dataPath, user);
    return paths::join(paths::dataFolder(base, paths::DataFolder::ShopData), QStringLiteral("tbdata.tbd"));
}

QString ShopDataPath() { return ShopDataPath(gstrDataPath, gUserName); }

QString ReadShopDataText(const QString &path) { return ReadDatFileText(path); }

StrArray ReadShopHeader(const QString &text)
{
    const QString head = GetMidText(text, kHeadStart, kHeadEnd);
    if (head.isEmpty())
        return NullTable();
    return ParseTable(QStringLiteral("HEAD"), head + QStringLiteral("<//R>HEAD<///T>"));
}

StrArray ShopRecord(const StrArray &header, qsizetype k)
{
    if (header.dims() != 2 || IsNullTable(header) || k < 0 || k >= header.cols())
        return SplitString(QString(), kList);
    return SplitString(header(0, k), kList);
}

QString ShopItem(const StrArray &record, qsizetype k) { return record.value(k); }

bool IsDamagedText(const QString &text)
{
    for (const auto &[start, end] : {std::pair{kHeadStart, kHeadEnd}, std::pair{kGoodsStart, kGoodsEnd}}) {
        const qsizetype at = text.indexOf(start);
        if (at >= 0 && text.indexOf(end, at + start.size()) < 0)
            return true;
    }
    return false;
}

QString damagedMessage() { return writeFailedMessage(); }

QString KeepIfDamaged(const QString &path)
{
    QString text;
    try {
        text = ReadShopDataText(path);
    } catch (const platform::VbError &) {
        return fileio::keepDamagedFile(path); // present, but no text can be read from it
    }
    return IsDamagedText(text) ? fileio::keepDamagedFile(path) : QString();
}

StrArray ReadGoods(const QString &text)
{
    const QString goods = GetMidText(text, kGoodsStart, kGoodsEnd);
    if (goods.isEmpty())
        return {};
    StrArray table = ParseTable(QStringLiteral("GoodsDB"), goods);
    if (IsNullTable(table))
        return {};
    return table;
}

QString HeaderRecord0(const QString &stamp, const QString &user)
{
    return QStringLiteral("1.0{,}") + CleanRecordValue(stamp) + kList + CleanRecordValue(user)
        + QStringLiteral("{,}{,}{,}{,}{,}{,}{,}{,}</F>");
}

QString EmptyRecord() { return kList.repeated(10) + QStringLiteral("</F>"); }

QString GoodsSection(const QList<GoodsItem> &goods)
{
    if (goods.isEmpty())
        return QString();
    static const QString field = QStringLiteral("</F>");
    static const QString tail = field.repeated(17) + QStringLiteral("<//R>");
    QString s;
    s.reserve(goods.size() * 200);
    s += kGoodsStart;
    for (const GoodsItem &g : goods) {
        s += g.sellUrl;
        s += field;
        s += g.picUrl;
        s += field;
        s += g.name;
        s += field;
        s += g.price;
        s += tail;
    }
    s += QStringLiteral("GoodsDB<///T>");
    s += kGoodsEnd;
    return s;
}

QString ImportText(const QString &headerBlock, const QList<GoodsItem> &goods)
{
    return headerBlock + GoodsSection(goods);
}

QString RewriteText(const QStringList &headerRecords, const QString &goodsInside)
{
    QString s = kHeadStart;
    for (const QString &record : headerRecords)
        s += record + QStringLiteral("</F>");
    return s + kHeadEnd + kGoodsStart + goodsInside + kGoodsEnd;
}

QString GoodsInside(const QString &text) { return GetMidText(text, kGoodsStart, kGoodsEnd); }

bool WriteShopData(const QString &text, const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        ReportWriteFailed();
        return false;
    }
    try {
        KeepIfDamaged(path);
    } catch (const platform::VbError &) {
        ReportWriteFailed(); // the damaged file stays: nothing replaces it without its copy
        return false;
    }
    return WriteTextFileEnciphered(text, path);
}

} // namespace core::shopdata

namespace core {

QString CleanRecordValue(const QString &value)
{
    static const std::array<QString, 6> unsafe{
        QStringLiteral("{,}"), QStringLiteral("</F>"), QStringLiteral("<//R>"),
        QStringLiteral("<///T>"), QStringLiteral("{*"), QStringLiteral("{/"),
    };
    QString v = value;
    bool changed = true;
    while (changed) {
        changed = false;
        for (const QString &s : unsafe) {
            if (v.contains(s)) {
                v.remove(s);
                changed = true;
            }
        }
    }
    return v;
}

} // namespace core
