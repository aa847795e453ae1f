/*
 * Builds the path of the user's shop-data file, cuts its header and goods sections out of the
 * deciphered text, judges whether a text is damaged, and composes the texts that imports and edits
 * write. Readers take a section with GetMidText between its markers and hand it to ParseTable;
 * writers join markers, records and terminators directly. KeepIfDamaged ties reading and writing
 * together: it reads the file, runs IsDamagedText and keeps a copy beside it. WriteShopData calls
 * it before every enciphered write, so a damaged file is replaced only once its copy exists.
 */
#include "core/shopdata.h"

#include "core/fileio.h"
#include "core/globals.h"
#include "core/paths.h"
#include "core/recordtext.h"
#include "core/tablestore.h"
#include "page_parser/recordvalue.h"

#include "platform/error.h"
#include "platform/services.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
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
    // The user's data-storage folder, then its shop-data folder, then the fixed file name; the
    // overload without arguments fills in the logged-in user's globals.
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
    // The header block holds records ended by "</F>" but no row or table terminator, so both are
    // appended to make it one row of table "HEAD" for ParseTable.
    return ParseTable(QStringLiteral("HEAD"), head + QStringLiteral("<//R>HEAD<///T>"));
}

StrArray ShopRecord(const StrArray &header, qsizetype k)
{
    // A wrong shape, a null header or a k outside the columns yields the split of an empty string,
    // so ShopItem can then be used on the result without further checks.
    if (header.dims() != 2 || IsNullTable(header) || k < 0 || k >= header.cols())
        return SplitString(QString(), kList);
    return SplitString(header(0, k), kList);
}

QString ShopItem(const StrArray &record, qsizetype k) { return record.value(k); }

namespace {

// Space, tab and line ends: what may stand around the sections of a whole file.
bool isBlank(QStringView text)
{
    // An empty span counts as blank, so sections that touch each other or the ends of the text
    // pass.
    for (const QChar c : text)
        if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n')
            return false;
    return true;
}

const QString kCR = QStringLiteral("\r");

QString quoted(const QString &path) { return QStringLiteral("\u201C") + path + QStringLiteral("\u201D"); }

// The remedy every damage message ends with.
QString remedy()
{
    return QStringLiteral("请您使用“恢复淘宝店铺数据”恢复备份的数据，或者重新导入淘宝店铺数据。");
}

QString keptNote(const QString &copy)
{
    // An empty copy path selects the note that no copy was kept and asks the user to save the file
    // elsewhere first.
    if (copy.isEmpty())
        return QStringLiteral("注：损坏的文件未能另存，请您先把它复制到其他位置保存。");
    return QStringLiteral("注：损坏的文件已另存为") + quoted(copy) + QStringLiteral("。");
}

} // namespace

bool IsDamagedText(const QString &text)
{
    struct Span {
        qsizetype from, to; // the section with its markers: [from, to)
    };
    QList<Span> sections;
    // A pair with neither marker is simply absent. Otherwise the first start and the first end
    // must both exist, and the end may not begin before the start marker is over: in
    // "{*FHEAD}{/FHEAD}" s is 0, the start is 8 long and e is 8, which passes.
    for (const auto &[start, end] : {std::pair{kHeadStart, kHeadEnd}, std::pair{kGoodsStart, kGoodsEnd}}) {
        const qsizetype s = text.indexOf(start);
        const qsizetype e = text.indexOf(end);
        if (s < 0 && e < 0)
            continue;
        if (s < 0 || e < 0 || e < s + start.size())
            return true; // a marker without its partner
        // Searching again from one past each first hit finds a second copy of either marker.
        if (text.indexOf(start, s + 1) >= 0 || text.indexOf(end, e + 1) >= 0)
            return true; // a marker met twice
        sections.append({s, e + end.size()});
    }
    // Sorted by start, each section must begin at or after the end of the previous one with only
    // blanks between; at holds that end, from the start of the text up to the final check of the
    // tail.
    std::sort(sections.begin(), sections.end(), [](const Span &a, const Span &b) { return a.from < b.from; });
    qsizetype at = 0;
    for (const Span &span : sections) {
        if (span.from < at)
            return true; // two sections crossing
        if (!isBlank(QStringView(text).mid(at, span.from - at)))
            return true;
        at = span.to;
    }
    if (!isBlank(QStringView(text).mid(at)))
        return true;
    // Goods text from which no goods can be read would show as no goods at all.
    if (isBlank(GetMidText(text, kGoodsStart, kGoodsEnd)))
        return false;
    // ReadGoods answers an unallocated array when no table can be read and raises on a malformed
    // table; both mean goods text that readers would lose.
    try {
        return !ReadGoods(text).isAllocated();
    } catch (const platform::VbError &) {
        return true;
    }
}

QString damagedMessage(const QString &path, const QString &copy)
{
    return QStringLiteral("淘宝店铺数据文件") + quoted(path) + QStringLiteral("已经损坏，其中的数据无法完整读取。") + kCR + kCR
        + keptNote(copy) + QStringLiteral("在恢复或重新导入数据之前，对店铺数据的修改将不会被保存。") + remedy();
}

QString damagedSaveMessage(const QString &path, const QString &copy)
{
    return QStringLiteral("保存失败！淘宝店铺数据文件") + quoted(path) + QStringLiteral("已经损坏，为避免丢失数据，本次修改没有保存。")
        + kCR + kCR + keptNote(copy) + remedy();
}

QString damagedReplacedMessage(const QString &path, const QString &copy)
{
    return QStringLiteral("原有的淘宝店铺数据文件") + quoted(path) + QStringLiteral("已经损坏，将由新导入的数据替换。") + kCR + kCR
        + keptNote(copy);
}

QString KeepIfDamaged(const QString &path)
{
    QString text;
    try {
        // A missing or empty file reads as "", which IsDamagedText accepts, so nothing is kept for
        // it.
        text = ReadShopDataText(path);
    } catch (const platform::VbError &) {
        return fileio::keepDamagedFile(path); // present, but no text can be read from it
    }
    // A failure of keepDamagedFile is raised to the caller; WriteShopData then refuses to write.
    return IsDamagedText(text) ? fileio::keepDamagedFile(path) : QString();
}

StrArray ReadGoods(const QString &text)
{
    const QString goods = GetMidText(text, kGoodsStart, kGoodsEnd);
    // An empty goods part and a null table both come back as a default array, which is
    // unallocated.
    if (goods.isEmpty())
        return {};
    StrArray table = ParseTable(QStringLiteral("GoodsDB"), goods);
    if (IsNullTable(table))
        return {};
    return table;
}

QString HeaderRecord0(const QString &stamp, const QString &user)
{
    // The stamp and the user are cleaned so neither can add a separator or terminator; this record
    // and EmptyRecord both have ten separators, so each splits into eleven elements.
    return QStringLiteral("1.0{,}") + CleanRecordValue(stamp) + kList + CleanRecordValue(user)
        + QStringLiteral("{,}{,}{,}{,}{,}{,}{,}{,}</F>");
}

QString EmptyRecord() { return kList.repeated(10) + QStringLiteral("</F>"); }

QString GoodsSection(const QList<GoodsItem> &goods)
{
    if (goods.isEmpty())
        return QString();
    static const QString field = QStringLiteral("</F>");
    // Seventeen terminators close the price field and add sixteen empty fields; "<//R>" then ends
    // the row.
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
    // The table name and terminator make the rows readable as "GoodsDB", the name ReadGoods passes
    // to ParseTable.
    s += QStringLiteral("GoodsDB<///T>");
    s += kGoodsEnd;
    return s;
}

QString ImportText(const QString &headerBlock, const QList<GoodsItem> &goods)
{
    return headerBlock + GoodsSection(goods);
}

QString CleanHeaderBlock(const QString &block)
{
    // The length check keeps the two markers from overlapping: "{*FHEAD}" alone is shorter than
    // both markers together and comes back unchanged.
    if (block.size() < kHeadStart.size() + kHeadEnd.size() || !block.startsWith(kHeadStart) || !block.endsWith(kHeadEnd))
        return block;
    const QString field = QStringLiteral("</F>");
    // Splitting at "</F>" keeps the empty piece after the last terminator and joining restores it,
    // so every terminator comes back where it stood; the same holds for the separators of each
    // record.
    QStringList records = block.mid(kHeadStart.size(), block.size() - kHeadStart.size() - kHeadEnd.size()).split(field);
    for (QString &record : records) {
        QStringList items = record.split(kList);
        for (QString &item : items)
            item = CleanRecordValue(item);
        record = items.join(kList);
    }
    // A clean item next to a separator or terminator never forms another one with it: every
    // sequence begins with "{" or "<", and no separator ends in the beginning of one.
    return kHeadStart + records.join(field) + kHeadEnd;
}

QString RewriteText(const QStringList &headerRecords, const QString &goodsInside)
{
    QString s = kHeadStart;
    for (const QString &record : headerRecords)
        s += record + QStringLiteral("</F>");
    // Unlike ImportText, this always writes the goods markers, even around an empty goods part.
    return s + kHeadEnd + kGoodsStart + goodsInside + kGoodsEnd;
}

QString GoodsInside(const QString &text) { return GetMidText(text, kGoodsStart, kGoodsEnd); }

bool WriteShopData(const QString &text, const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
    // mkpath also succeeds when the folder already exists.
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
    return lumeth::recordvalue::cleaned(value, lumeth::recordvalue::Letters::AsWritten);
}

} // namespace core
