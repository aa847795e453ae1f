/*
 * Maps each module edit button to the template block it edits and the dialog that edits it, and
 * finds that block's record in the template text. Records are read and rewritten field by field
 * through ParseRecord and JoinRecord, and the text-link list is packed as "{,}" items. HeadBlock
 * and SavedText put the loaded header in front of the template, and ItemInfoPage wraps item-detail
 * HTML in a fixed page.
 */
#include "workspace/commands/moduleedit.h"

#include "core/recordtext.h"
#include "platform/error.h"
#include "workspace/template/templatetext.h"

namespace workspace {

EditTarget editTarget(EditCommand command, int instance)
{
    // A whole-section target has no instance kind and instance 0, so presentRecord returns the
    // section's own text.
    auto section = [](const char16_t *name, const char16_t *dialog, bool rebuilds = true) {
        return EditTarget{core::ModulePlace{QString::fromUtf16(name), QString(), 0}, QString::fromUtf16(dialog), rebuilds};
    };
    // Instance targets carry the caller's instance number, which names a sub-block such as
    // "{**Text_3}" inside the section.
    auto inst = [instance](const char16_t *name, const char16_t *kind, const char16_t *dialog) {
        return EditTarget{core::ModulePlace{QString::fromUtf16(name), QString::fromUtf16(kind), instance},
                          QString::fromUtf16(dialog), true};
    };
    switch (command) {
    case EditCommand::Sign: return section(u"HTML_Sign_Set", u"frm店铺招牌设置");
    case EditCommand::ShopHome: return section(u"HTML_ShopHomeURL_Set", u"frm店铺网址设置");
    case EditCommand::Credit: return section(u"HTML_CreditURL_Set", u"frm信用评价设置");
    case EditCommand::Favorites: return section(u"HTML_Favorites_Set", u"frm收藏本店设置");
    case EditCommand::Bgsound: return section(u"HTML_Bgsound", u"frm网店背景音乐设置");
    // Matching items and related items are edited without a page rebuild afterwards.
    case EditCommand::DPBB: return section(u"HTML_Collocation_Goods", u"frm搭配宝贝设置", false);
    case EditCommand::XGBB: return section(u"HTML_Similar_Goods", u"frm相关宝贝设置", false);
    case EditCommand::Text: return inst(u"HTML_Text_Set", u"Text", u"frm网店编辑文字");
    case EditCommand::IM: return inst(u"HTML_IM_Set", u"IM", u"frm网店IM设置");
    case EditCommand::ScrollPic: return inst(u"HTML_ScrollPic_Set", u"ScrollPic", u"frm滚动图设置");
    case EditCommand::Goods: return inst(u"HTML_Goods_Set", u"Goods", u"frm网店商品设置");
    case EditCommand::Carousel: return inst(u"HTML_LB_Pic", u"LB_Pic", u"frm网店轮播图设置");
    }
    return {};
}

namespace {
// The text between the first start marker and the first end marker, when both stand in order.
std::optional<QString> between(const QString &text, const QString &start, const QString &end)
{
    const qsizetype s = text.indexOf(start);
    if (s < 0)
        return std::nullopt;
    // The end marker is searched for from the start of the text, so a first end marker that stands
    // before or overlaps the start marker gives nothing.
    const qsizetype e = text.indexOf(end);
    if (e < s + start.size())
        return std::nullopt;
    return text.mid(s + start.size(), e - s - start.size());
}
} // namespace

std::optional<QString> presentRecord(const QString &tpl, const core::ModulePlace &place)
{
    const auto section = between(tpl, QStringLiteral("{*") + place.section + QLatin1Char('}'),
                                 QStringLiteral("{/") + place.section + QLatin1Char('}'));
    // A missing section, or a target without an instance kind, ends here.
    if (!section || place.kind.isEmpty())
        return section;
    // For example, kind "Text" with instance 3 is looked up between "{**Text_3}" and "{//Text_3}",
    // inside the section only.
    const QString name = place.kind + QLatin1Char('_') + QString::number(place.instance);
    return between(*section, QStringLiteral("{**") + name + QLatin1Char('}'), QStringLiteral("{//") + name + QLatin1Char('}'));
}

QString HeadBlock(const StrArray &head)
{
    // An unallocated header fails here, before HeaderBlock reads its row.
    if (!head.isAllocated())
        platform::raiseError(platform::errOutOfRange);
    return HeaderBlock(head);
}

QString SavedText(const StrArray &head, const QString &tpl)
{
    if (!head.isAllocated())
        platform::raiseError(platform::errOutOfRange);
    return WithHeaderInFront(head, tpl);
}

QStringList TextLinkItems(const QString &record)
{
    const StrArray row = ParseRecord(record);
    QStringList items = SplitList(row(0, 2)).toList();
    items.removeLast(); // the spare element after the last item
    // Padding to two items keeps index 1 valid when the record held only the link text.
    while (items.size() < 2)
        items.append(QString());
    // Only the link text loses its CR LF; the address is returned as stored.
    items[0].remove(QStringLiteral("\r\n"));
    return items;
}

QString TextLinkRecord(const QString &record, const QString &text, const QString &address)
{
    StrArray row = ParseRecord(record);
    QStringList items = SplitList(row(0, 2)).toList();
    items.removeLast();
    while (items.size() < 2)
        items.append(QString());
    // Items past the first two are kept and written back unchanged.
    items[0] = text;
    items[1] = address;
    QString list;
    for (const QString &item : items)
        list += item + QStringLiteral("{,}");
    row(0, 2) = list;
    return JoinRecord(row);
}

QString RecordField(const QString &record, qsizetype k) { return ParseRecord(record)(0, k); }

QString RecordWithField(const QString &record, qsizetype k, const QString &value)
{
    StrArray row = ParseRecord(record);
    row(0, k) = value;
    return JoinRecord(row);
}

QString ItemInfoPage(const QString &titleLine, const QString &html)
{
    const QStringList lines = {
        QStringLiteral("<html>"), QStringLiteral("<head>"), titleLine,
        QStringLiteral("<style type=\"text/css\">"), QStringLiteral("<!--"), QStringLiteral("img{border:0px}"),
        QStringLiteral("a:link{text-decoration: none}"), QStringLiteral("a:hover{text-decoration: none}"),
        QStringLiteral("-->"), QStringLiteral("</style></head>"), QStringLiteral("<body>"), html + QStringLiteral("</body></html>"),
    };
    return lines.join(QChar(13));
}

QString needTemplateMessage() { return QStringLiteral("请您先从“模板库”或“打开模板”功能中调出模板后再进行此操作。"); }
QString previewNeedsPageMessage()
{
    return QStringLiteral("请您先从“模板库”或“打开模板”功能中调出网站模板后再进行预览的操作。");
}
QString blockMissingMessage() { return QStringLiteral("模板中没有找到此模块的设置。"); }
QString tipsText()
{
    // A single CR separates the heading from the indented tip.
    return QStringLiteral("提示：") + QChar(13) + QStringLiteral("    您可以从“模板库”中选择一个自己喜欢的模板，然后再进行自助设计。");
}
QString saveQuestion() { return QStringLiteral("是否要把刚才的更改保存？"); }

} // namespace workspace
