/*
 * Reads and rewrites the marker-bounded text of a template. Sections run "{*name}" to "{/name}",
 * and numbered instances run "{**kind_i}" to "{//kind_i}". A record is a row of fields, each ended
 * by "</F>", and a list field is split at kListSep. Lookups go through core::GetMidText. Rewrites
 * search for the old block text, markers included, and swap in the new text, so an edit lands only
 * where the old text is found unchanged. ForEachNumberedMarker finds the numbered markers for
 * InstanceNumbers, InstanceRecords and ReplaceNumberedBlocks. RecordEdit parses a record once,
 * keeps the lists it changes, and joins them back in text().
 */
#include "workspace/template/templatetext.h"

#include "core/recordtext.h"
#include "core/vb.h"
#include "platform/error.h"

#include <algorithm>

namespace workspace {

namespace {
const QString kCrLf = QStringLiteral("\r\n");
const QString kFieldEnd = QStringLiteral("</F>");
} // namespace

QString SectionStart(const QString &name) { return QStringLiteral("{*") + name + u'}'; }
QString SectionEnd(const QString &name) { return QStringLiteral("{/") + name + u'}'; }
QString InstanceStart(const QString &kind, qint64 i)
{
    return QStringLiteral("{**") + kind + u'_' + QString::number(i) + u'}';
}
QString InstanceEnd(const QString &kind, qint64 i)
{
    return QStringLiteral("{//") + kind + u'_' + QString::number(i) + u'}';
}

QString SectionText(const QString &tpl, const QString &name)
{
    return core::GetMidText(tpl, SectionStart(name), SectionEnd(name));
}

QString InstanceText(const QString &section, const QString &kind, qint64 i)
{
    return core::GetMidText(section, InstanceStart(kind, i), InstanceEnd(kind, i));
}

void ForEachNumberedMarker(const QString &text, const QString &prefix, const QString &suffix,
                           const std::function<void(qsizetype, qint64)> &f)
{
    qsizetype at = text.indexOf(prefix);
    while (at >= 0) {
        const qsizetype digits = at + prefix.size();
        qsizetype end = digits;
        // At most 18 digits are read, so a number always fits in qint64. A marker with more digits
        // has a digit where the suffix should be, so it is skipped.
        while (end < text.size() && end - digits < 18 && text[end] >= u'0' && text[end] <= u'9')
            ++end;
        // Numbers with a leading zero are skipped. For example, "{**Goods_07}" is passed over,
        // while "{**Goods_0}" and "{**Goods_12}" are reported as 0 and 12.
        const bool canonical = end > digits && (text[digits] != u'0' || end == digits + 1);
        if (canonical && QStringView(text).mid(end).startsWith(suffix))
            f(at, QStringView(text).mid(digits, end - digits).toLongLong());
        // The search goes on right after the prefix, so markers standing inside other text are
        // still found.
        at = text.indexOf(prefix, digits);
    }
}

QString ReplaceNumberedBlocks(const QString &text, const QString &prefix, const QString &suffix,
                              const std::map<qint64, std::pair<QString, QString>> &blocks)
{
    if (blocks.empty())
        return text;
    QString out;
    out.reserve(text.size());
    qsizetype copied = 0;
    ForEachNumberedMarker(text, prefix, suffix, [&](qsizetype at, qint64 i) {
        const auto b = blocks.find(i);
        // A marker before copied lies inside a block that has already been replaced. A block is
        // replaced only where its whole old text (start marker, record and end marker) stands at
        // the marker. Every such non-overlapping occurrence is replaced, not just the first.
        if (at < copied || b == blocks.end() || !QStringView(text).mid(at).startsWith(b->second.first))
            return;
        out += QStringView(text).mid(copied, at - copied);
        out += b->second.second;
        // For example, with block 1 = ("{**G_1}a{//G_1}", "{**G_1}b{//G_1}"), the text
        // "x{**G_1}a{//G_1}y" becomes "x{**G_1}b{//G_1}y".
        copied = at + b->second.first.size();
    });
    out += QStringView(text).mid(copied);
    return out;
}

std::vector<qint64> InstanceNumbers(const QString &section, const QString &kind, qint64 count)
{
    std::vector<qint64> out;
    ForEachNumberedMarker(section, QStringLiteral("{**") + kind + u'_', QStringLiteral("}"), [&](qsizetype, qint64 i) {
        // Only numbers below count are kept. The result is sorted, and each number appears once
        // even if its marker is repeated.
        if (i < count)
            out.push_back(i);
    });
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

std::map<qint64, QString> InstanceRecords(const QString &section, const QString &kind, qint64 count)
{
    std::map<qint64, QString> records;
    if (count <= 0)
        return records;
    // The first start and the first end marker of every instance, in one pass each.
    std::map<qint64, qsizetype> firstStart, firstEnd;
    ForEachNumberedMarker(section, QStringLiteral("{**") + kind + u'_', QStringLiteral("}"), [&](qsizetype at, qint64 i) {
        if (i < count)
            firstStart.try_emplace(i, at);
    });
    if (firstStart.empty())
        return records;
    ForEachNumberedMarker(section, QStringLiteral("{//") + kind + u'_', QStringLiteral("}"), [&](qsizetype at, qint64 i) {
        // End markers count only for numbers that have a start marker. The first end marker is
        // taken even when it stands before the start.
        if (firstStart.count(i))
            firstEnd.try_emplace(i, at);
    });
    for (const auto &[i, start] : firstStart) {
        const auto end = firstEnd.find(i);
        if (end == firstEnd.end())
            continue;
        const qsizetype from = start + InstanceStart(kind, i).size();
        // In that case the instance is left out, even if a correct end marker follows later.
        if (end->second < from)
            continue; // markers out of order: the record cannot be read
        records.emplace(i, section.mid(from, end->second - from));
    }
    return records;
}

QString RewriteInstances(const QString &tpl, const QString &section, const QString &kind, qint64 count,
                         const std::function<QString(qint64 i, const QString &record)> &change)
{
    if (count <= 0)
        return tpl;
    const QString oldSection = SectionText(tpl, section);
    // A missing or empty section, or a count of 0 or less, returns the text unchanged.
    if (oldSection.isEmpty())
        return tpl;
    std::map<qint64, std::pair<QString, QString>> blocks;
    for (const auto &[i, record] : InstanceRecords(oldSection, kind, count)) {
        // An empty record is never handed to change.
        if (record.isEmpty())
            continue;
        QString newRecord;
        try {
            newRecord = change(i, record);
        } catch (const platform::VbError &) {
            continue;
        }
        const QString startMarker = InstanceStart(kind, i), endMarker = InstanceEnd(kind, i);
        // Both blocks carry their markers, so ReplaceNumberedBlocks can match exactly the old text
        // of instance i.
        blocks.emplace(i, std::make_pair(startMarker + record + endMarker, startMarker + newRecord + endMarker));
    }
    if (blocks.empty())
        return tpl;
    const QString newSection = ReplaceNumberedBlocks(oldSection, QStringLiteral("{**") + kind + u'_', QStringLiteral("}"), blocks);
    return ReplaceBlock(tpl, SectionStart(section), SectionEnd(section), oldSection, newSection);
}

QString PageCode(const QString &tpl) { return core::GetMidText(tpl, kCodeStart, kCodeEnd); }

qsizetype ByteOrderMarksInFront(QStringView text)
{
    qsizetype n = 0;
    // Counts the leading U+FEFF characters only; one inside the text is not counted.
    while (n < text.size() && text[n] == QChar(0xFEFF))
        ++n;
    return n;
}

StrArray ParseRecord(const QString &record, const QString &tableName)
{
    // The row end and table end are appended for core::ParseTable. For example, "a</F>b</F>" under
    // table "T" is parsed as "a</F>b</F><//R>T<///T>".
    return core::ParseTable(tableName, record + QStringLiteral("<//R>") + tableName + QStringLiteral("<///T>"));
}

QString JoinRecord(const StrArray &row)
{
    QString out;
    // Every field is followed by "</F>", the last one included, which is the form ParseRecord
    // reads.
    for (qsizetype k = 0; k < row.cols(); ++k)
        out += row(0, k) + kFieldEnd;
    return out;
}

StrArray SplitList(const QString &field) { return core::SplitString(field, kListSep); }

QString JoinList(const StrArray &items)
{
    QString out;
    const qsizetype upper = items.UBound();
    // Items 0 to UBound()-1 are written, each followed by kListSep. The item at UBound() is not
    // written.
    for (qsizetype j = 0; j < upper; ++j)
        out += items(j) + kListSep;
    return out;
}

RecordEdit::RecordEdit(const QString &record, const QString &tableName)
    : m_row(ParseRecord(record, tableName))
{
}

// Reads the parsed row only; a list changed through setItem is not reflected here until text() is
// called.
QString RecordEdit::field(qsizetype k) const { return m_row(0, k); }

void RecordEdit::setField(qsizetype k, const QString &value)
{
    m_row(0, k) = value;
    // Dropping the kept list means text() writes the new value instead of the earlier item edits.
    m_lists.erase(k);
}

QString RecordEdit::item(qsizetype k, qsizetype j) const
{
    const auto it = m_lists.find(k);
    if (it != m_lists.end())
        return it->second(j);
    return SplitList(m_row(0, k))(j);
}

// The first setItem on a field splits it and keeps the list. Later calls change the kept list, and
// text() joins it back.
void RecordEdit::setItem(qsizetype k, qsizetype j, const QString &value)
{
    auto it = m_lists.find(k);
    if (it == m_lists.end()) {
        StrArray items = SplitList(m_row(0, k));
        items(j) = value; // out of range fails before anything is kept
        m_lists.emplace(k, std::move(items));
        return;
    }
    it->second(j) = value;
}

qsizetype RecordEdit::listUpper(qsizetype k) const
{
    const auto it = m_lists.find(k);
    if (it != m_lists.end())
        return it->second.UBound();
    return SplitList(m_row(0, k)).UBound();
}

QString RecordEdit::text() const
{
    QString out;
    for (qsizetype k = 0; k < m_row.cols(); ++k) {
        const auto it = m_lists.find(k);
        // A field whose list is kept is rewritten by JoinList, and other fields stay as parsed.
        // Each field ends in "</F>".
        out += (it != m_lists.end() ? JoinList(it->second) : m_row(0, k)) + kFieldEnd;
    }
    return out;
}

QString ReplaceBlock(const QString &text, const QString &start, const QString &end,
                     const QString &oldRecord, const QString &newRecord)
{
    // Both markers are part of the searched text, so text equal to the record elsewhere, outside
    // these markers, is left alone.
    return vb::Replace(text, start + oldRecord + end, start + newRecord + end);
}

StrArray ParseHeader(const QString &headerText)
{
    QString head = headerText;
    // Line breaks between the header fields are removed first, so they do not end up in the field
    // values.
    head.remove(kCrLf);
    return core::ParseTable(QStringLiteral("HEAD"), head + QStringLiteral("<//R>HEAD<///T>"));
}

QString HeaderBlock(const StrArray &head) { return kHeadStart + JoinRecord(head) + kHeadEnd; }

QString WithHeaderInFront(const StrArray &head, const QString &tpl) { return HeaderBlock(head) + tpl; }

const std::vector<ModuleKind> &ModuleKinds()
{
    static const std::vector<ModuleKind> kinds{
        {kindCarousel, "HTML_LB_Pic", "LB_Pic", "LBT_Code", ""},
        {kindSign, "HTML_Sign_Set", "", "Sign_Code", ""},
        {kindText, "HTML_Text_Set", "Text", "Txt_Code", ""},
        {kindScrollPic, "HTML_ScrollPic_Set", "ScrollPic", "ScrollPic_Code", ""},
        {kindFavorites, "HTML_Favorites_Set", "", "", "<!--FavoritesURL_Code-->"},
        {kindGoods, "HTML_Goods_Set", "Goods", "Goods_Code", ""},
        {kindIM, "HTML_IM_Set", "IM", "IM_Code", ""},
        {kindCustomRight, "Custom_Right_Area_Set", "Custom_Right", "Custom_Right_Code", ""},
        {kindCustomLeft, "Custom_Left_Area_Set", "Custom_Left", "Custom_Left_Code", ""},
        {kindCustomW950, "Custom_W950_Area_Set", "Custom_W950", "Custom_W950_Code", ""},
        {kindCustomWP, "Custom_WP_Area_Set", "Custom_WP", "Custom_WP_Code", ""},
        {kindCredit, "HTML_CreditURL_Set", "", "", "<!--CreditURL_Code-->"},
        {kindShopHome, "HTML_ShopHomeURL_Set", "", "", "<!--ShopHomeURL_Code-->"},
        {kindGoodsPic, "HTML_GoodsPic_Set", "", "BBPic_Code", ""},
        {kindGoodsText, "HTML_GoodsText_Set", "", "BBText_Code", ""},
        {kindBuyNote, "HTML_BuyNote_Set", "", "Notes_Code", ""},
        {kindCollocation, "HTML_Collocation_Goods", "", "Collocation_Code", ""},
        {kindSimilar, "HTML_Similar_Goods", "", "Similar_Code", ""},
        {kindTopArea, "BBMB_TopArea_Set", "", "BBMB_Top_Code", ""},
        {kindPicXQArea, "BBMB_PicXQArea_Set", "", "BBMB_PicXQ_Code", ""},
        {kindGMXZArea, "BBMB_GMXZArea_Set", "", "BBMB_GMXZ_Code", ""},
        {-1, "HTML_Background", "", "", ""},
        {-1, "HTML_Bgsound", "", "Bgsound", ""},
        {-1, "HTML_IntroduceURL_Set", "", "", ""},
    };
    return kinds;
}

const ModuleKind *KindByIndex(int index)
{
    // A negative index finds nothing, so the -1 entries of ModuleKinds can never be returned.
    // Otherwise the first entry with that index is returned.
    if (index < 0)
        return nullptr;
    for (const ModuleKind &k : ModuleKinds())
        if (k.index == index)
            return &k;
    return nullptr;
}

std::optional<qint64> CountOf(const StrArray &counts, int n)
{
    const QString item = counts(n);
    // A non-numeric item gives nullopt. A numeric one goes through CDbl and then CLngLong, so "3"
    // gives 3.
    if (!vb::IsNumeric(item))
        return std::nullopt;
    return vb::CLngLong(vb::CDbl(item));
}

} // namespace workspace
