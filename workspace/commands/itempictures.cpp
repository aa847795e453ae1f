/*
 * Reads and rewrites the item-pictures record held between "{*HTML_GoodsPic_Set}" and
 * "{/HTML_GoodsPic_Set}" in a template. GoodsPicFields parses that section as a one-row table, and
 * WithGoodsPicFields writes the row back with some fields changed. The fields are "{,}" lists,
 * which ListItems and WithListItem read and edit. ImportLists builds the address, size and
 * description lists an import writes from pictures already read.
 */
#include "workspace/commands/itempictures.h"

#include "core/recordtext.h"
#include "core/vb.h"
#include "platform/error.h"
#include "workspace/generators/itemdetail.h"

namespace workspace {

namespace {

const QString kStart = QStringLiteral("{*HTML_GoodsPic_Set}");
const QString kEnd = QStringLiteral("{/HTML_GoodsPic_Set}");
const QString kSep = QStringLiteral("{,}");

// Every item is followed by the separator, so the result ends with "{,}" and an empty list gives
// "".
QString joinList(const QStringList &items)
{
    QString out;
    for (const QString &i : items)
        out += i + kSep;
    return out;
}

bool isNumber(const QString &s) { return vb::IsNumeric(s); }

} // namespace

std::optional<QStringList> GoodsPicFields(const QString &tpl)
{
    if (!tpl.contains(kStart) || !tpl.contains(kEnd))
        return std::nullopt;
    const QString section = core::GetMidText(tpl, kStart, kEnd);
    // The section holds only one row's fields; the row and table terminators are appended so that
    // ParseTable reads it as table "HtmlDB".
    const StrArray row = core::ParseTable(QStringLiteral("HtmlDB"), section + QStringLiteral("<//R>HtmlDB<///T>"));
    QStringList fields;
    for (qsizetype k = 0; k <= row.UBound(2); ++k)
        fields << row(0, k);
    return fields;
}

QString WithGoodsPicFields(const QString &tpl, const std::map<int, QString> &changed)
{
    const std::optional<QStringList> fields = GoodsPicFields(tpl);
    if (!fields)
        platform::raiseError(9);
    QStringList f = *fields;
    QString row;
    // Only indexes of existing fields are looked up, so a changed entry at or past the field count
    // is dropped.
    for (qsizetype k = 0; k < f.size(); ++k) {
        const auto it = changed.find(int(k));
        row += (it != changed.end() ? it->second : f[k]) + QStringLiteral("</F>");
    }
    const QString section = core::GetMidText(tpl, kStart, kEnd);
    return vb::Replace(tpl, kStart + section + kEnd, kStart + row + kEnd);
}

QStringList ListItems(const QString &list)
{
    QStringList items = list.split(kSep);
    // A trailing separator leaves an empty last piece that is not an item, so "a{,}b{,}" gives two
    // items.
    if (list.endsWith(kSep))
        items.removeLast();
    return items;
}

QString WithListItem(const QString &list, qsizetype index, const QString &value)
{
    QStringList items = ListItems(list);
    // An empty list splits into one empty item, which is cleared here so the list starts with
    // none. For example, "a{,}" with index 2 set to "x" gives "a{,}{,}x{,}".
    if (list.isEmpty())
        items.clear();
    while (items.size() <= index)
        items << QString();
    items[index] = value;
    return joinList(items);
}

std::optional<PaneSize> PaneFit(const QString &width, const QString &height)
{
    if (!isNumber(width) || !isNumber(height))
        return std::nullopt;
    const auto [w, h] = FitPane(width, height);
    return PaneSize{w, h};
}

ImportedLists ImportLists(const QStringList &fields, const StrArray &pictures, qsizetype n)
{
    ImportedLists out;
    const QStringList item0 = ListItems(fields.value(0));
    const QString largestText = item0.value(5);
    const double largest = isNumber(largestText) ? vb::Val(largestText) : 0;
    const qsizetype items = ListItems(fields.value(1)).size();
    const qsizetype sizeItems = ListItems(fields.value(3)).size();
    QStringList addresses, sizes;
    // There are as many addresses as field 1 already has items; slots past the n pictures read are
    // left empty.
    for (qsizetype i = 0; i < items; ++i)
        addresses << (i < n ? pictures(i, 0) : QString());
    for (qsizetype i = 0; i < sizeItems; ++i) {
        if (i >= n) {
            sizes << QString();
            continue;
        }
        // Computed item by item: a width that is not a number is recorded as read.
        const QString w = pictures(i, 1), h = pictures(i, 2);
        // A width no larger than the largest width, or a largest width below 1, also keeps the
        // size as read.
        if (largest < 1 || !isNumber(w) || !isNumber(h) || vb::Val(w) <= largest || vb::Val(w) <= 0) {
            sizes << w + QStringLiteral(",") + h;
        } else {
            // The width is capped at the largest width and the height is scaled to match: with
            // largest 750, a 1500 x 1000 picture gives Int(1000 / 2) = 500, so "750,500".
            const double height = vb::Int(vb::Val(h) / (vb::Val(w) / largest));
            sizes << vb::CStr(largest) + QStringLiteral(",") + vb::CStr(height);
        }
    }
    out.addresses = joinList(addresses);
    out.sizes = joinList(sizes);
    out.descriptions = kSep.repeated(10);
    return out;
}

QString removePictureQuestion() { return QStringLiteral("您真的确定要移除此图片吗？"); }

QString importDoneMessage()
{
    return QStringLiteral("宝贝信息成功导入！您可以点击“预览”按钮查看导入效果。") + QString(2, QChar(13)) +
           QStringLiteral("注：您需要编辑宝贝模板中的文字信息。");
}

} // namespace workspace
