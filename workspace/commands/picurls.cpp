/*
 * Finds the picture addresses in module records that lie outside the marketplace's hosts, and
 * rewrites a template's addresses from a replacement table. CollectOutsidePicURLs reads each
 * kind's address list and size from that kind's own fields. ReplaceWholeAddress replaces an
 * address only where boundsBefore and boundsAfter find it standing whole. ApplyTemplatePicURLs
 * drops the old "{*Template_PicURL_Set}" section, applies each row's replacement, then appends the
 * table as the new section.
 */
#include "workspace/commands/picurls.h"

#include "core/recordtext.h"
#include "core/vb.h"
#include "page_parser/market.h"
#include "workspace/commands/itempictures.h"

namespace workspace {

namespace {

const QString kStart = QStringLiteral("{*Template_PicURL_Set}");
const QString kEnd = QStringLiteral("{/Template_PicURL_Set}");

bool boundsBefore(const QString &text, qsizetype at)
{
    // The start of the text counts as a boundary, and so does a quote, white space, "{,}" or
    // "</F>" just before the address.
    if (at == 0)
        return true;
    const QChar c = text.at(at - 1);
    if (c == u'"' || c == u'\'' || c.isSpace())
        return true;
    const QStringView before = QStringView(text).left(at);
    return before.endsWith(u"{,}") || before.endsWith(u"</F>");
}

bool boundsAfter(const QString &text, qsizetype at)
{
    if (at >= text.size())
        return true;
    const QChar c = text.at(at);
    if (c == u'"' || c == u'\'' || c.isSpace())
        return true;
    const QStringView after = QStringView(text).mid(at);
    return after.startsWith(u"{,}") || after.startsWith(u"</F>");
}

} // namespace

QString GetUrlFileName(const QString &address)
{
    const qsizetype slash = address.lastIndexOf(u'/');
    return slash < 0 ? QString() : address.mid(slash + 1);
}

bool IsMarketplacePicHost(const QString &address)
{
    const QString lower = address.toLower();
    for (std::u16string_view suffix : lumeth::market::kHostSuffixes)
        if (lower.contains(QString::fromUtf16(suffix.data(), qsizetype(suffix.size()))))
            return true;
    return false;
}

void CollectOutsidePicURLs(QString &record, int kind, PicUrlLists &lists)
{
    record = vb::Replace(record, QStringLiteral("\r\n"), QString());
    const StrArray rec = core::ParseTable(QStringLiteral("HtmlDB"), record + QStringLiteral("<//R>HtmlDB<///T>"));
    // A field past the record's last one gives an empty list, so that kind then collects nothing.
    auto field = [&rec](qsizetype k) { return k <= rec.UBound(2) ? ListItems(rec(0, k)) : QStringList(); };
    int addressField = -1;
    QString width, height;
    switch (kind) {
    case 0:
        addressField = 2;
        width = field(1).value(0), height = field(1).value(1);
        break;
    case 5:
    case 8:
        addressField = kind == 5 ? 1 : 2;
        width = field(0).value(3), height = field(0).value(4);
        break;
    case 19: addressField = 1; break;
    case 22:
    case 23:
        addressField = 6;
        width = field(1).value(2), height = field(1).value(3);
        break;
    default: return;
    }
    const QStringList addresses = field(addressField);
    // Only item pictures keep a size per picture, as "w,h" items of field 3; the other kinds use
    // one size for the whole record.
    const QStringList sizes = kind == 19 ? field(3) : QStringList();
    QString &list = lists[kind];
    for (qsizetype i = 0; i < addresses.size(); ++i) {
        const QString &a = addresses[i];
        if (a.isEmpty() || IsMarketplacePicHost(a))
            continue;
        if (kind == 19) {
            const QStringList wh = sizes.value(i).split(u',');
            width = wh.value(0), height = wh.value(1);
        }
        list += a + QStringLiteral("{,}") + width + QStringLiteral("{,}") + height + QStringLiteral("{,}");
    }
}

QString ReplaceWholeAddress(const QString &text, const QString &address, const QString &replacement)
{
    if (address.isEmpty())
        return text;
    QString out;
    qsizetype copied = 0, from = 0;
    while (true) {
        const qsizetype at = text.indexOf(address, from);
        if (at < 0)
            break;
        const qsizetype end = at + address.size();
        if (boundsBefore(text, at) && boundsAfter(text, end)) {
            out += QStringView(text).mid(copied, at - copied);
            out += replacement;
            copied = end;
            // The search resumes after the replaced address in the original text, so a replacement
            // is never searched again.
            from = end;
        } else {
            // An occurrence that is not whole is stepped past by one character. In "a.jpg.jpg",
            // searching for "a.jpg" fails at 0 because "." follows, and the search moves on.
            from = at + 1;
        }
    }
    out += QStringView(text).mid(copied);
    return out;
}

QString ApplyTemplatePicURLs(const QString &tpl, const StrArray &table)
{
    QString text = tpl;
    const QString old = core::GetOuterText(text, kStart, kEnd);
    // The old section is cut first so that its stored addresses are not rewritten along with the
    // rest of the template.
    if (!old.isEmpty())
        text = vb::Replace(text, old, QString());
    QString rows;
    if (table.dims() == 2) {
        for (qsizetype r = 0; r <= table.UBound(1); ++r) {
            // Rows are applied in order to the text the previous rows left, and a row without
            // field 7 keeps its address.
            if (table.UBound(2) >= 7 && !table(r, 7).isEmpty())
                text = ReplaceWholeAddress(text, table(r, 2), table(r, 7));
            for (qsizetype f = 0; f <= table.UBound(2); ++f)
                rows += table(r, f) + QStringLiteral("</F>");
            rows += QStringLiteral("<//R>");
        }
    }
    return text + kStart + rows + kEnd;
}

} // namespace workspace
