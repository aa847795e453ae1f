/*
 * Builds the item-page panels and their preview files from settings records. Each builder reads
 * its record and sets panel geometry in page.panels with place. The picture, description and
 * buy-note builders write preview files into ctx.tempDir. Each builder then calls insert, which
 * changes the display variant only when the context asks for item code. The entry builders also
 * set the caption text pointed to by the context, and the button placers set only positions,
 * skipping any step that fails.
 */
#include "workspace/generators/itemdetail.h"

#include "core/pagefuncs.h"
#include "core/paths.h"
#include "core/vb.h"
#include "platform/error.h"
#include "workspace/build/pagefile.h"
#include "workspace/generators/generatorbase.h"
#include "workspace/template/templatetext.h"

namespace workspace {

namespace {

const QString kCr = QStringLiteral("\r");

qint64 number(const QString &s) { return vb::CLngLong(vb::CDbl(s)); }

// Items 1 to 4 of field 0 are left, top, width and height; item 0 is not read here, and text that
// is not a number fails in CDbl.
PanelGeometry place(const StrArray &f0)
{
    PanelGeometry g;
    g.left = number(f0(1));
    g.top = number(f0(2));
    g.width = number(f0(3));
    g.height = number(f0(4));
    g.placed = true;
    return g;
}

// Replaces the module's region of the display variant in a view build of an item page.
void insert(PageState &page, const GeneratorContext &ctx, const QString &name, const QString &code)
{
    // The panels and preview files are still produced when this returns early; only the page is
    // left alone.
    if (!ctx.insertsItemCode())
        return;
    ReplaceRegion(page.mstrPageCode, QStringLiteral("<!--") + name + QStringLiteral("_Star-->"),
                  QStringLiteral("<!--") + name + QStringLiteral("_End-->"), code);
}

QString tempFile(const GeneratorContext &ctx, const QString &name) { return core::paths::join(ctx.tempDir, name); }

void buildInfoPage(PageState &page, const QString &section, const GeneratorContext &ctx, PanelGeometry &panel,
                   PanelGeometry &frame, QString &file, const QString &title, const QString &fileName,
                   const QString &region)
{
    const SettingsRecord rec(section);
    const StrArray f0 = rec.list(0);
    const QString html = rec.text(1);
    rec.list(2);
    rec.list(3);
    rec.list(4);
    panel = place(f0);
    // The frame sits inside the panel below a 150-pixel band. A 500 by 400 panel, for example,
    // gives a 498 by 249 frame at (1, 150).
    frame.placed = true;
    frame.left = 1;
    frame.top = 150;
    frame.width = panel.width - 2;
    frame.height = panel.height - 151;
    QString text;
    // Each head line ends with a CR, and the record's HTML follows directly before the closing
    // tags.
    for (const QString &line : {QStringLiteral("<html>"), QStringLiteral("<head>"), title, QStringLiteral("<style type=\"text/css\">"),
                                QStringLiteral("<!--"), QStringLiteral("img{border:0px}"), QStringLiteral("a:link{text-decoration: none}"),
                                QStringLiteral("a:hover{text-decoration: none}"), QStringLiteral("-->"),
                                QStringLiteral("</style></head>"), QStringLiteral("<body>")})
        text += line + kCr;
    text += html + QStringLiteral("</body></html>");
    file = tempFile(ctx, fileName);
    WriteHtmlPage(file, text, false);
    insert(page, ctx, region, html);
}

void buildEntries(PageState &page, const QString &section, const GeneratorContext &ctx, bool matching, PanelGeometry &panel,
                  QString *label)
{
    const SettingsRecord rec(section);
    const StrArray f0 = rec.list(0);
    const StrArray f1 = rec.list(1);
    const QString outer = rec.text(2), rowTemplate = rec.text(3), entryTemplate = rec.text(4);
    const StrArray urls = rec.list(5), pictures = rec.list(6), names = rec.list(7), prices = rec.list(8);
    const StrArray reasons = matching ? rec.list(9) : StrArray();
    panel = place(f0);
    // A column count that is not a positive number counts as 1.
    qint64 columns = 1;
    if (vb::IsNumeric(f1.value(4))) {
        const double c = vb::CDbl(f1.value(4));
        if (c >= 1 && c < 1e15)
            columns = vb::CLngLong(c);
    }
    QString rows, row = rowTemplate;
    qint64 column = 1, n = 0;
    // There are at most 20 slots, and a slot is skipped only when both its name and its picture
    // are empty. Each kept entry fills the row template's "<!--Goods_Code<column>-->", and a full
    // row is appended when the column passes the count.
    for (int k = 0; k <= 19; ++k) {
        if (names.value(k).isEmpty() && pictures.value(k).isEmpty())
            continue;
        ++n;
        QString entry = entryTemplate;
        entry = vb::Replace(entry, QStringLiteral("<!--Sell_URL-->"), core::AttributeText(urls.value(k)));
        entry = vb::Replace(entry, QStringLiteral("<!--Picture-->"), core::AttributeText(pictures.value(k)));
        entry = vb::Replace(entry, QStringLiteral("<!--Name-->"), names.value(k));
        // Every ".00" in the price is shown as ".oo".
        entry = vb::Replace(entry, QStringLiteral("<!--Price-->"), vb::Replace(prices.value(k), QStringLiteral(".00"), QStringLiteral(".oo")));
        if (matching)
            entry = vb::Replace(entry, QStringLiteral("<!--Reason-->"), reasons.value(k));
        row = vb::Replace(row, QStringLiteral("<!--Goods_Code") + QString::number(column) + QStringLiteral("-->"), entry);
        if (++column > columns) {
            rows += row;
            row = rowTemplate;
            column = 1;
        }
    }
    // This appends a part-filled last row. With 3 columns and 7 entries, rows are appended after
    // the 3rd and 6th entries, and 7 % 3 = 1 adds the last row, whose columns 2 and 3 keep their
    // placeholders. With 0 entries nothing is added.
    if (n % columns > 0)
        rows += row;
    const QString kindText = matching ? QStringLiteral(" 个搭配宝贝。") : QStringLiteral(" 个相关宝贝。");
    // The caption is set even when no entry is counted, and then reads 0.
    if (label)
        *label = QStringLiteral("已设置 ") + QString::number(n) + kindText;
    // The table, with the width from field 1 item 5, replaces the placeholder inside the outer
    // template, and that result replaces the module's region. With no entries the region is left
    // as it was.
    if (n > 0) {
        const QString table = QStringLiteral("<table width=\"") + f1.value(5) +
                              QStringLiteral("\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">") + rows + QStringLiteral("</table>");
        const QString placeholder = matching ? QStringLiteral("<!--Collocation_Code-->") : QStringLiteral("<!--Similar_Code-->");
        insert(page, ctx, matching ? QStringLiteral("Collocation_Code") : QStringLiteral("Similar_Code"),
               vb::Replace(outer, placeholder, table));
    }
}

// Items 1 and 2 of field 0 as a button's left and top; each step that fails is skipped.
void placeButton(const QString &section, std::optional<qint64> &left, std::optional<qint64> &top)
{
    // Each read has its own try, so a bad top does not lose a good left; a value that fails keeps
    // whatever it held before.
    StrArray f0;
    try {
        f0 = SplitList(ParseRecord(section)(0, 0));
    } catch (const platform::VbError &) {
        return;
    }
    try {
        left = number(f0(1));
    } catch (const platform::VbError &) {
    }
    try {
        top = number(f0(2));
    } catch (const platform::VbError &) {
    }
}

} // namespace

// Scales the size to fit 100 by 100 while keeping the ratio. For 200 by 800: the width rule gives
// height Int(800 / 2) = 400 and width 100, then the height rule gives width Int(100 / 4) = 25 and
// height 100. For 400 by 300 the result is 100 by 75, and 80 by 60 is left unchanged.
std::pair<QString, QString> FitPane(const QString &widthText, const QString &heightText)
{
    double width = vb::CDbl(widthText), height = vb::CDbl(heightText);
    if (width > 100) {
        height = vb::Int(height / (width / 100));
        width = 100;
    }
    if (height > 100) {
        width = vb::Int(width / (height / 100));
        height = 100;
    }
    return {vb::CStr(width), vb::CStr(height)};
}

void BuildGoodsPicCode(PageState &page, const QString &section, const GeneratorContext &ctx)
{
    const SettingsRecord rec(section);
    const StrArray f0 = rec.list(0);
    const StrArray pictures = rec.list(1), descriptions = rec.list(2), sizes = rec.list(3);
    rec.list(4);
    ItemPanels &p = page.panels;
    p.goodsPic = place(f0);
    // A height limit of "0" is shown as "不限" (no limit) in the size caption.
    const QString limit = f0(6) == QStringLiteral("0") ? QStringLiteral("不限") : f0(6);
    p.labBBPicInfo = QStringLiteral("尺寸(像素) 宽度：") + f0(5) + QStringLiteral(" 高度：") + limit +
                     QStringLiteral(" [图片大于此范围时将自动对图片进行剪裁]");
    QString code;
    // All eight panes get a preview file, even when their picture address is empty; such panes,
    // and pictures with no usable size, get empty width and height.
    for (int i = 0; i <= 7; ++i) {
        const QString address = pictures.value(i);
        QString width, height;
        if (!address.isEmpty()) {
            // A size that is not two numbers gives no size attributes and a pane without size.
            const QStringList wh = sizes.value(i).split(u',');
            const bool sized = wh.size() >= 2 && vb::IsNumeric(wh[0]) && vb::IsNumeric(wh[1]);
            code += QStringLiteral("<img src=\"") + core::AttributeText(address) + u'"';
            if (sized)
                code += QStringLiteral(" width=\"") + wh[0] + QStringLiteral("\" height=\"") + wh[1] + u'"';
            code += QStringLiteral(" />");
            if (!descriptions.value(i).isEmpty())
                code += QStringLiteral("<br /><font size=\"3\">") + descriptions.value(i) + QStringLiteral("</font>");
            code += QStringLiteral("<br /><br />");
            if (sized)
                std::tie(width, height) = FitPane(wh[0], wh[1]);
        }
        ItemPanels::Pane &pane = p.panes[i];
        pane.file = tempFile(ctx, QStringLiteral("picview") + QString::number(i) + QStringLiteral(".html"));
        pane.width = width;
        pane.height = height;
        // The pane is always 100 by 100, with the fitted picture size inside it.
        core::WritePicViewPage(address, QStringLiteral("100"), QStringLiteral("100"), width, height, QStringLiteral("#EBE9EE"), pane.file);
    }
    insert(page, ctx, QStringLiteral("BBPic_Code"), code);
}

void BuildGoodsTextCode(PageState &page, const QString &section, const GeneratorContext &ctx)
{
    buildInfoPage(page, section, ctx, page.panels.goodsInfo, page.panels.goodsWeb, page.panels.goodsInfoFile,
                  QStringLiteral("<title>宝贝描述信息</title>"), QStringLiteral("bbinfo.html"), QStringLiteral("BBText_Code"));
}

void BuildBuyNoteCode(PageState &page, const QString &section, const GeneratorContext &ctx)
{
    buildInfoPage(page, section, ctx, page.panels.note, page.panels.noteWeb, page.panels.noteFile,
                  QStringLiteral("<title>购买须知</title>"), QStringLiteral("buynote.html"), QStringLiteral("Notes_Code"));
}

void BuildCollocationCode(PageState &page, const QString &section, const GeneratorContext &ctx)
{
    buildEntries(page, section, ctx, true, page.panels.dpbb, ctx.labDPBB);
}

void BuildSimilarCode(PageState &page, const QString &section, const GeneratorContext &ctx)
{
    buildEntries(page, section, ctx, false, page.panels.xgbb, ctx.labXGBB);
}

void PlaceCopyTopCodeButton(PageState &page, const QString &section)
{
    placeButton(section, page.panels.copyTopLeft, page.panels.copyTopTop);
}

void PlaceCopyPicXQCodeButton(PageState &page, const QString &section)
{
    placeButton(section, page.panels.copyPicXQLeft, page.panels.copyPicXQTop);
}

void PlaceCopyGMXZCodeButton(PageState &page, const QString &section)
{
    placeButton(section, page.panels.copyGMXZLeft, page.panels.copyGMXZTop);
}

} // namespace workspace
