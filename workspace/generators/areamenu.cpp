/*
 * Builds the HTML for two generator kinds. For an Area, CreateAreaHtml parses the record into
 * fields and keeps them in AreaMembers, writes the position row and refills the global
 * gstrPicPara. It then wraps a picture or movie and any layer text in a table, and can also
 * assemble a whole page that it writes to setpic.html or hands back. BuildAreaCode runs it for one
 * instance and puts the table into that instance's Area_Code region. BuildMenuCode fills a style
 * template from a MENU record, replaces the page's style region, and puts a two-level list into
 * the Menu_Code region.
 */
#include "workspace/generators/areamenu.h"

#include "core/globals.h"
#include "core/pagefuncs.h"
#include "core/recordtext.h"
#include "core/vb.h"
#include "platform/error.h"
#include "core/siteregions.h"
#include "core/sitepage.h"
#include "workspace/generators/generatorbase.h"
#include "workspace/generators/unrendered.h"

namespace workspace {

namespace {

// A bare CR joins the lines of the area table and page; CRLF ends each menu list line and is what
// split strips.
const QString CR(QChar(13));
const QString CRLF = QStringLiteral("\r\n");

// ParseTable needs the row and table terminators, so they are appended and a lone record parses as
// row 0 of table "MenuDB"; fields are then read as db(0, k).
StrArray parseMenuDB(const QString &record)
{
    return core::ParseTable(QStringLiteral("MenuDB"), record + QStringLiteral("<//R>MenuDB<///T>"));
}

// With clean, only item 0 loses its CR LF pairs; later items keep theirs, the same rule as
// SettingsRecord::list.
StrArray split(const QString &text, const QString &sep, bool clean)
{
    StrArray items = core::SplitString(text, sep);
    if (clean)
        items(0).remove(CRLF);
    return items;
}

QString recordOf(const QString &section, const QString &name, qint64 i)
{
    return InstanceRecord(section, name, i);
}

// A whole number from the record, wide so that large areas do not overflow; text that is not a
// number fails with 13.
qint64 wide(const QString &s) { return vb::CLngLong(vb::CDbl(s)); }

// The caption and address of a menu item "caption{<address>}"; an empty address is "#".
QString menuLink(const QString &item, bool first, bool withList)
{
    // Text before "{<" is the caption and text between "{<" and ">}" is the address. For example,
    // "News{<>}" gives address "#", which gets no target, while any other address opens in a new
    // window.
    const QString caption = core::GetLeftText(item, QStringLiteral("{<"));
    QString address = core::GetMidText(item, QStringLiteral("{<"), QStringLiteral(">}"));
    if (address.isEmpty())
        address = QStringLiteral("#");
    QString out = QStringLiteral("<li><a href=\"") + core::AttributeText(address) + QStringLiteral("\"");
    if (address != QStringLiteral("#"))
        out += QStringLiteral(" target=\"_blank\"");
    if (first)
        out += QStringLiteral(" id=\"current\"");
    out += QStringLiteral(">") + caption + QStringLiteral("</a>");
    // With withList the item's nested <ul> is left open, and the caller closes it with
    // "</ul></li>"; otherwise the item is closed here.
    out += withList ? QStringLiteral("<ul>") : QStringLiteral("</li>");
    return out + CRLF;
}

} // namespace

// The order matters: the members, the position row and gstrPicPara are all set before the early
// return, so a hidden area still updates them.
QString CreateAreaHtml(const QString &record, qint64 i, int write, StrArray &areaTable, AreaMembers &m, QString *pageOut)
{
    m.mstrAreaDB = parseMenuDB(record);
    const StrArray &db = m.mstrAreaDB;
    // Fields 0 and 1 split at "{,}", fields 2 to 4 at "</F>", and field 5 at "," for the position.
    // Field 2 is not cleaned, so the layer text in its item 0 keeps its line breaks.
    m.mstrAreaF0 = split(db(0, 0), QStringLiteral("{,}"), true);
    m.mstrAreaF1 = split(db(0, 1), QStringLiteral("{,}"), true);
    m.mstrAreaF2 = split(db(0, 2), QStringLiteral("</F>"), false);
    m.mstrAreaF3 = split(db(0, 3), QStringLiteral("</F>"), true);
    m.mstrAreaF4 = split(db(0, 4), QStringLiteral("</F>"), true);
    m.mstrAreaF5 = split(db(0, 5), QStringLiteral(","), true);
    const StrArray &f0 = m.mstrAreaF0, &f1 = m.mstrAreaF1;
    WritePositionRow(areaTable, i, m.mstrAreaF5);

    // gstrPicPara is rebuilt on every call. Cell 0 is i, cells 1 to 6 are f0 items 0 to 5, cell 7
    // is the layout, cells 8 to 10 are item 0 of fields 2 to 4, and cells 11 and 12 are f0 items 6
    // and 7.
    gstrPicPara = StrArray();
    gstrPicPara.ReDim(13);
    gstrPicPara(0) = QString::number(i);
    for (int k = 0; k <= 5; ++k)
        gstrPicPara(1 + k) = f0(k);
    gstrPicPara(7) = f1(0);
    gstrPicPara(8) = m.mstrAreaF2(0);
    gstrPicPara(9) = m.mstrAreaF3(0);
    gstrPicPara(10) = m.mstrAreaF4(0);
    gstrPicPara(11) = f0(6);
    gstrPicPara(12) = f0(7);

    const QString layerText = m.mstrAreaF2(0);
    // Layer text beginning with '0' gives empty code and builds no page.
    if (layerText.startsWith(QLatin1Char('0')))
        return QString();
    // Width and height become whole-number text before they go into the attributes and the layer
    // style.
    const QString W = QString::number(wide(f0(0))), H = QString::number(wide(f0(1)));
    // Only the first comma-separated item of f0 item 6 is passed as the picture's link.
    const QString link = core::GetFirstItem(f0(6), QStringLiteral(","));
    // The mode is the first character of field 4 item 0, and "2" when that is empty. Mode "2" puts
    // the layer text inside the div with the picture table after it; any other mode puts the table
    // inside the div with the layer text after it.
    const QString mode = m.mstrAreaF4(0).isEmpty() ? QStringLiteral("2") : m.mstrAreaF4(0).left(1);
    const QString layout = f1(0);
    // The layout's last two characters give the cell alignment. Its second character (Mid is
    // 1-based) decides the last argument to PictureOrMovie: "1" passes false.
    const QString A = core::AlignmentAttributes(vb::Right(layout, 2));
    const QString background =
        f0(2).isEmpty() ? QString() : QStringLiteral(" background=\"") + core::AttributeText(f0(2)) + QStringLiteral("\"");

    const bool hasPicture = !f0(3).isEmpty();
    // There is a layer only when there is both a picture and layer text. With no picture, the
    // content is the layer text alone; with a picture but no layer text, it is the picture alone.
    const bool layer = hasPicture && !layerText.isEmpty();
    QString inner;
    if (hasPicture) {
        const QString P = core::PictureOrMovie(f0(3), f0(4), f0(5), link, vb::Mid(layout, 2, 1) != QStringLiteral("1"));
        const QString T = QStringLiteral("<table width=\"") + W +
                          QStringLiteral("\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">") + CR +
                          QStringLiteral("  <tr>") + CR + QStringLiteral("    <td width=\"") + W +
                          QStringLiteral("\" height=\"") + H + QStringLiteral("\"") + A + QStringLiteral(">") + P +
                          QStringLiteral("</td>") + CR + QStringLiteral("  </tr>") + CR + QStringLiteral("</table>");
        // The div id AreaLayer<i> matches the rule #AreaLayer<i> below, which positions the layer
        // absolutely at W by H pixels with z-index i.
        const QString div = QStringLiteral("<div id=\"AreaLayer") + QString::number(i) + QStringLiteral("\">");
        if (!layer)
            inner = P;
        else if (mode != QStringLiteral("2"))
            inner = div + T + QStringLiteral("</div>") + CR + layerText;
        else
            inner = div + layerText + QStringLiteral("</div>") + CR + T;
    } else {
        inner = layerText;
    }
    const QString n = QString::number(i);
    const QString layerStyle = layer ? QStringLiteral("#AreaLayer") + n + QStringLiteral(" {") + CR +
                                           QStringLiteral("    position:absolute;") + CR + QStringLiteral("    width:") + W +
                                           QStringLiteral("px;") + CR + QStringLiteral("    height:") + H +
                                           QStringLiteral("px;") + CR + QStringLiteral("    z-index:") + n +
                                           QStringLiteral(";") + CR + QStringLiteral("}")
                                     : QString();
    // Both the returned code and the page use this table, and they differ only in the cell
    // attributes. The code always aligns top-left, while the page does so only for a layer in mode
    // "2".
    auto table = [&](const QString &cellAttributes) {
        return QStringList{QStringLiteral("<table width=\"") + W + QStringLiteral("\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">"),
                           QStringLiteral("  <tr>"),
                           QStringLiteral("    <td height=\"") + H + QStringLiteral("\"") + cellAttributes + background +
                               QStringLiteral(">"),
                           QStringLiteral("      ") + inner,
                           QStringLiteral("    </td>"),
                           QStringLiteral("  </tr>"),
                           QStringLiteral("</table>")};
    };
    const QString topLeft = QStringLiteral(" align=\"left\" valign=\"top\"");
    const QString code = table(topLeft).join(CR);
    // The page is built when it is to be written, or when the caller asks for it; write 0 with
    // pageOut builds it without writing.
    if (write == 1 || pageOut) {
        QStringList page{QStringLiteral("<html>"),
                         QStringLiteral("<head>"),
                         QStringLiteral("<title>Kestrune[") + core::MakerDomainName() + QStringLiteral("]</title>"),
                         QStringLiteral("<style type=\"text/css\">"),
                         QStringLiteral("<!--"),
                         QStringLiteral("body {"),
                         QStringLiteral("    margin-left: 0px;"),
                         QStringLiteral("    margin-top: 0px;"),
                         QStringLiteral("    margin-right: 0px;"),
                         QStringLiteral("    margin-bottom: 0px;"),
                         QStringLiteral("}"),
                         QStringLiteral("img{border:0}"),
                         QStringLiteral("a:link{text-decoration: none}"),
                         QStringLiteral("a:hover{text-decoration: none}"),
                         layerStyle,
                         QStringLiteral("-->"),
                         QStringLiteral("</style></head>"),
                         QStringLiteral("<body>")};
        page += table(layer && mode == QStringLiteral("2") ? topLeft : QString());
        page << QStringLiteral("</body>") << QStringLiteral("</html>");
        // When there is no layer, the empty layerStyle still adds an empty line inside the style
        // block.
        const QString text = page.join(CR);
        if (pageOut)
            *pageOut = text;
        if (write == 1) {
            try {
                core::WriteSitePage(core::SitePagePath(QStringLiteral("setpic.html")), text);
            } catch (const platform::VbError &) {
                // the page is a convenience: the code is returned whether or not it was written
            }
        }
    }
    // The result is only the table, never the whole page.
    return code;
}

void BuildAreaCode(QString &pageCode, StrArray &areaTable, AreaMembers &members, const QString &section, qint64 i)
{
    // write 0 and no page pointer, so no file is written. The region is replaced only after
    // CreateAreaHtml returns, so an error raised while reading the record leaves pageCode as it
    // was.
    const QString code = CreateAreaHtml(recordOf(section, QStringLiteral("Area"), i), i, 0, areaTable, members);
    ReplaceRegion(pageCode, QStringLiteral("<!--Area_Code") + QString::number(i) + QStringLiteral("_Star-->"),
                  QStringLiteral("<!--Area_Code") + QString::number(i) + QStringLiteral("_End-->"), code);
}

void BuildMenuCode(QString &pageCode, StrArray &menuTable, const QString &section, qint64 i)
{
    // Field 0 holds sizes, the font size and the off switch in item 4. Field 1 holds widths, the
    // margin and a colour. Field 2 holds the menu items, field 3 the pictures, field 4 the
    // position, field 5 the style template, and field 6 the style markers and the menu's div id.
    const StrArray db = parseMenuDB(recordOf(section, QStringLiteral("MENU"), i));
    const StrArray f0 = split(db(0, 0), QStringLiteral(","), true);
    const StrArray f1 = split(db(0, 1), QStringLiteral(","), true);
    const QString items = db(0, 2);
    split(items, QStringLiteral("{,}"), true);
    const StrArray f3 = split(db(0, 3), QStringLiteral("{,}"), true);
    WritePositionRow(menuTable, i, split(db(0, 4), QStringLiteral(","), true));
    QString style = db(0, 5);
    const StrArray f6 = split(db(0, 6), QStringLiteral("{,}"), true);
    db(0, 7);
    split(db(0, 8), QStringLiteral("{,}"), true);
    split(db(0, 9), QStringLiteral("{,}"), true);

    // Each placeholder is replaced everywhere in the style template. The spelling "Witdh" has to
    // match the template's own placeholders.
    const std::pair<const char *, QString> fills[] = {
        {"<!--Witdh-->", f0(0) + QStringLiteral("px")},     {"<!--Margin-->", f1(6) + QStringLiteral("px")},
        {"<!--Height-->", f0(1) + QStringLiteral("px")},    {"<!--BG_Pic-->", f3(1)},
        {"<!--Act_Pic-->", f3(2)},                          {"<!--Default_Pic-->", f3(0)},
        {"<!--M1_Witdh-->", f1(1) + QStringLiteral("px")},  {"<!--M1_Tab_Witdh-->", f1(1)},
        {"<!--FontSize-->", f0(2)},                         {"<!--M2_Witdh-->", f1(3) + QStringLiteral("px")},
        {"<!--M2_BG_Color-->", f1(4)},
    };
    for (const auto &[placeholder, value] : fills)
        style = vb::Replace(style, QString::fromLatin1(placeholder), value);
    // With the switch at "1", neither the style nor the menu is put into the page, but the
    // position row has already been written.
    const bool off = f0(4) == QStringLiteral("1");
    QString page = pageCode;
    if (!off) {
        // The style region runs from the marker in f6 item 0 through the marker in f6 item 1, and
        // every copy of it is replaced by the filled style; if it is not found, nothing changes.
        const QString region = core::GetOuterText(page, f6(0), f6(1));
        if (!region.isEmpty())
            page = vb::Replace(page, region, style);
    }
    // Level-1 items lie between "{**M1}" and "{//M1}". Level-1 item n's submenu lies between
    // "{**M2-n}" and "{//M2-n}", so item 0's block is read from "{**M2-0}" to "{//M2-0}".
    const QString first = core::GetMidText(items, QStringLiteral("{**M1}"), QStringLiteral("{//M1}"));
    const StrArray level1 = core::SplitString(first, QStringLiteral("{,}"));
    QString list;
    for (qsizetype n = 0; n < level1.UBound(1); ++n) {
        // Only the first level-1 item gets id "current". Every level-1 item opens a <ul> that is
        // closed below, so an item with no block gets an empty nested list.
        list += menuLink(level1(n), n == 0, true);
        const QString block = core::GetMidText(items, QStringLiteral("{**M2-") + QString::number(n) + QStringLiteral("}"),
                                               QStringLiteral("{//M2-") + QString::number(n) + QStringLiteral("}"));
        if (!block.isEmpty()) {
            const StrArray level2 = core::SplitString(block, QStringLiteral("{,}"));
            for (qsizetype k = 0; k < level2.UBound(1); ++k)
                list += menuLink(level2(k), false, false);
        }
        list += QStringLiteral("</ul></li>") + CRLF;
    }
    const QString menu = QStringLiteral("<div id=\"") + f6(2) + QStringLiteral("\"><ul>") + CRLF + list +
                         QStringLiteral("</ul></div>");
    if (!off)
        ReplaceRegion(page, QStringLiteral("<!--Menu_Code") + QString::number(i) + QStringLiteral("_Star-->"),
                      QStringLiteral("<!--Menu_Code") + QString::number(i) + QStringLiteral("_End-->"), menu);
    // The working copy is written back even when the switch is on and nothing changed.
    pageCode = page;
}

} // namespace workspace
