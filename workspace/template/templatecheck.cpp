#include "workspace/template/templatecheck.h"

#include "core/recordtext.h"
#include "platform/error.h"
#include "workspace/template/templatetext.h"

#include <map>
#include <vector>

namespace workspace {
namespace {

struct Block {
    QString name;        // the name in the start marker
    QStringView content; // the text between the markers
};

bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

bool isBlank(QStringView text)
{
    for (QChar c : text)
        if (!isBlank(c))
            return false;
    return true;
}

// The end marker of a part whose start marker is "{*" + name + "}": "{/" + name + "}", and for
// the page code "{*HTML_Code*}" its "{/HTML_Code/}".
QString partEnd(const QString &name)
{
    if (name.endsWith(u'*'))
        return QStringLiteral("{/") + name.chopped(1) + QStringLiteral("/}");
    return QStringLiteral("{/") + name + u'}';
}
QString instanceEnd(const QString &name) { return QStringLiteral("{//") + name + u'}'; }

// Reads text as a row of blocks open + name + "}" ... end(name) with only blanks between them
// (byte-order marks may stand in front of a whole template text, ByteOrderMarksInFront). Fills blocks and returns
// nullopt, or says what does not read.
template <class EndOf>
std::optional<QString> readBlocks(QStringView text, const QString &open, EndOf endOf, std::vector<Block> &blocks,
                                  const QString &where)
{
    qsizetype at = where.isEmpty() ? ByteOrderMarksInFront(text) : 0;
    while (true) {
        while (at < text.size() && isBlank(text[at]))
            ++at;
        if (at == text.size())
            return std::nullopt;
        if (!text.mid(at).startsWith(open))
            return where + QStringLiteral("text outside the parts at ") + QString::number(at);
        const qsizetype nameFrom = at + open.size();
        const qsizetype close = text.indexOf(u'}', nameFrom);
        if (close < 0)
            return where + QStringLiteral("a start marker without its end at ") + QString::number(at);
        const QString name = text.mid(nameFrom, close - nameFrom).toString();
        if (name.isEmpty() || name.contains(u'{'))
            return where + QStringLiteral("a broken start marker at ") + QString::number(at);
        const QString end = endOf(name);
        const qsizetype endAt = text.indexOf(end, close + 1);
        if (endAt < 0)
            return where + name + QStringLiteral(" has no end marker");
        blocks.push_back({name, text.mid(close + 1, endAt - close - 1)});
        at = endAt + end.size();
    }
}

// A settings record that is not blank parses as a one-row table; returns its field count (0
// for a blank one), or fails as the parse does.
qsizetype recordFields(QStringView record, const QString &table)
{
    if (isBlank(record))
        return 0;
    return ParseRecord(record.toString(), table).cols();
}

struct SectionKind {
    QString section;
    bool instances;
    QString table = kRecordTable;
};

// Every settings section the workspace knows, whether its content is instance blocks, and the
// table name its records are parsed under. Sections of other names are checked only for their
// markers.
const std::vector<SectionKind> &sectionKinds()
{
    static const std::vector<SectionKind> kinds = [] {
        std::vector<SectionKind> out;
        for (const ModuleKind &k : ModuleKinds())
            out.push_back({k.section, !k.instance.isEmpty()});
        for (const char *s : {"HTML_Branch", "HTML_Application", "HTML_Animation", "HTML_SelectPic", "HTML_Logo_Set",
                              "HTML_Weibo_Set"})
            out.push_back({QString::fromLatin1(s), true});
        for (const char *s : {"HTML_Area_Set", "HTML_MENU"})
            out.push_back({QString::fromLatin1(s), true, kMenuTable});
        return out;
    }();
    return kinds;
}

const SectionKind *sectionKind(const QString &name)
{
    for (const SectionKind &k : sectionKinds())
        if (k.section == name)
            return &k;
    return nullptr;
}

// The fields the page builder reads of a record of the section whenever it builds it, whatever
// the record holds (its generator reads them all before it looks at any): a record with fewer
// can never be built, so it has lost terminators. The sign record counts with the sign
// designer's fields. Sections not listed: none.
qsizetype fieldsBuilt(const QString &section)
{
    static const std::map<QString, qsizetype> fields{
        {QStringLiteral("HTML_LB_Pic"), 10},           {QStringLiteral("HTML_ScrollPic_Set"), 4},
        {QStringLiteral("HTML_Goods_Set"), 10},        {QStringLiteral("HTML_IM_Set"), 5},
        {QStringLiteral("HTML_Text_Set"), 5},          {QStringLiteral("Custom_Right_Area_Set"), 1},
        {QStringLiteral("Custom_Left_Area_Set"), 1},   {QStringLiteral("Custom_W950_Area_Set"), 1},
        {QStringLiteral("Custom_WP_Area_Set"), 1},     {QStringLiteral("HTML_ShopHomeURL_Set"), 2},
        {QStringLiteral("HTML_CreditURL_Set"), 2},     {QStringLiteral("HTML_Favorites_Set"), 2},
        {QStringLiteral("HTML_Background"), 2},        {QStringLiteral("HTML_Bgsound"), 1},
        {QStringLiteral("HTML_GoodsPic_Set"), 5},      {QStringLiteral("HTML_GoodsText_Set"), 5},
        {QStringLiteral("HTML_BuyNote_Set"), 5},       {QStringLiteral("HTML_Collocation_Goods"), 10},
        {QStringLiteral("HTML_Similar_Goods"), 9},     {QStringLiteral("HTML_Sign_Set"), kSignRecordFields},
    };
    const auto it = fields.find(section);
    return it == fields.end() ? 0 : it->second;
}

// Item n of the count list as the page builder reads it: past the list, not a number or out of
// range counts as none.
qint64 countOf(const StrArray &counts, int n)
{
    try {
        return CountOf(counts, n).value_or(0);
    } catch (const platform::VbError &) {
        return 0;
    }
}

std::optional<QString> checkRecords(const std::vector<Block> &parts)
{
    for (const Block &part : parts) {
        if (part.name == QStringLiteral("FHEAD")) {
            ParseHeader(part.content.toString()); // an older header block carried along parses too
            continue;
        }
        const SectionKind *kind = sectionKind(part.name);
        if (!kind)
            continue;
        if (!kind->instances) {
            recordFields(part.content, kind->table);
            continue;
        }
        std::vector<Block> instances;
        if (auto fault = readBlocks(part.content, QStringLiteral("{**"), instanceEnd, instances, part.name + QStringLiteral(": ")))
            return fault;
        for (const Block &instance : instances)
            recordFields(instance.content, kind->table);
    }
    return std::nullopt;
}

QString tooFewFields(const QString &section, qsizetype fields)
{
    return section + QStringLiteral(": a record of ") + QString::number(fields) + QStringLiteral(" fields");
}

// The records the page builder builds, as it finds them (the first copy of each section), are
// there and hold the fields it reads: every counted instance of the instance kinds, the record
// of a counted item-detail module and of the sign, and the record of a link, the background or
// the music when there is one. (The sign, the links, the background, the music and the three
// item-detail areas are built or placed only when their record is there, so a template may
// lack them.)
std::optional<QString> checkBuilt(const QString &text, const StrArray &counts)
{
    for (const ModuleKind &k : ModuleKinds()) {
        const qsizetype needed = fieldsBuilt(k.section);
        if (needed == 0)
            continue;
        const QString section = SectionText(text, k.section);
        const bool counted = k.index >= 0 && k.placeholder.isEmpty();
        const qint64 n = counted ? countOf(counts, k.index) : 1;
        if (n <= 0)
            continue;
        if (k.instance.isEmpty()) {
            if (isBlank(section)) {
                if (counted && k.index != kindSign)
                    return k.section + QStringLiteral(" is counted but missing");
                continue;
            }
            const qsizetype fields = recordFields(section, kRecordTable);
            if (fields < needed)
                return tooFewFields(k.section, fields);
            continue;
        }
        const std::map<qint64, QString> records = InstanceRecords(section, k.instance, n);
        qint64 present = 0;
        for (const auto &[i, record] : records) {
            const qsizetype fields = recordFields(record, kRecordTable);
            if (fields == 0)
                continue;
            if (fields < needed)
                return tooFewFields(k.section, fields);
            ++present;
        }
        if (present < n)
            return k.section + QStringLiteral(" holds ") + QString::number(present) + QStringLiteral(" of ") +
                   QString::number(n) + QStringLiteral(" counted instances");
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> TemplateDamage(const QString &text)
{
    try {
        std::vector<Block> parts;
        if (auto fault = readBlocks(QStringView(text), QStringLiteral("{*"), partEnd, parts, QString()))
            return fault;
        const QString header = core::GetMidText(text, kHeadStart, kHeadEnd);
        const StrArray counts = header.isEmpty() ? StrArray() : SplitList(ParseHeader(header).value(0, lineCounts));
        if (auto fault = checkRecords(parts))
            return fault;
        return checkBuilt(text, counts);
    } catch (const platform::VbError &e) {
        return QStringLiteral("a part does not parse: ") + e.description();
    }
}

} // namespace workspace
