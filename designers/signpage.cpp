/*
 * Builds the sign designer's HTML pages and the fill helpers that signcode.cpp reuses. A text page
 * is a background table holding up to three absolutely positioned text layers; the preview adds a
 * fourth layer for the template's sign code. Each layer's position comes from a SignMarginRows
 * table whose text cell holds kTextCell until SignLayerTable puts the marked-up text there. The
 * site address and shop name stay markers in the body until FillSignPlaceholders runs last over
 * the whole page. Addresses go through PageAddress and typed values through AttributeText, and
 * WriteSignPage stores a page GBK-encoded.
 */
#include "designers/signpage.h"

#include "core/fileio.h"
#include "core/pagefuncs.h"
#include "core/recordtext.h"
#include "core/vb.h"
#include "designers/signrecord.h"
#include "platform/error.h"
#include "platform/gbk.h"

#include <QUrl>
#include <cmath>
#include <optional>

namespace designers {
using core::AttributeText;

namespace {

// Rows of every generated page are joined with this lone CR.
const QChar CR(u'\r');
// SignLayerTable replaces kTextCell inside the margin rows. kShopName and kSiteUrl stay in a body
// and are replaced only by FillSignPlaceholders, so a stored body still carries them when
// FirstSignPreviewPage rewraps it.
const QString kTextCell = QStringLiteral("<!--Txt_Code_Info-->");
const QString kShopName = QStringLiteral("<!--*Shop*Name*-->");
const QString kSiteUrl = QStringLiteral("<!--OfficialWebsiteURL-->");

// A text that reads as a whole number, of any size.
std::optional<qint64> wholeNumber(const QString &s)
{
    // Unlike Int16Value this refuses a fraction ("12.5") instead of rounding it. The 9e15 bound
    // keeps the value within the range a double holds exactly before the conversion to qint64.
    if (!vb::IsNumeric(s))
        return std::nullopt;
    const double v = vb::Val(vb::Trim(s));
    if (!std::isfinite(v) || v != std::floor(v) || std::fabs(v) > 9.0e15)
        return std::nullopt;
    return qint64(v);
}

QString num(qint64 v) { return QString::number(v); }

QString replaced(const QString &s, const QString &find, const QString &with) { return vb::Replace(s, find, with); }

// A block between two markers, or "" when there is none or its end marker comes first.
QString outerBlock(const QString &s, const QString &start, const QString &end)
{
    // A VbError from GetOuterText becomes "", and each caller then returns its text unchanged.
    try {
        return core::GetOuterText(s, start, end);
    } catch (const platform::VbError &) {
        return QString();
    }
}

bool isLocalPath(const QString &a)
{
    if (a.startsWith(QLatin1Char('/')) && !a.startsWith(QLatin1String("//")))
        return true;
    return a.size() >= 3 && a.at(0).isLetter() && a.at(0).unicode() < 0x80 && a.at(1) == u':'
        && (a.at(2) == u'\\' || a.at(2) == u'/');
}

QString withRows(const QStringList &lines) { return lines.join(CR); }

} // namespace

// Entries 1 to 10 are read; entry 0 is not used here. fontType is 0 for anything but "1", "2" or
// "3", and effect is 0 for anything but "1" or "2".
SignTextStyle SiteStyleFromList(const QStringList &l)
{
    SignTextStyle s;
    s.top = entry(l, 1);
    s.left = entry(l, 2);
    s.size = entry(l, 3);
    s.face = entry(l, 4);
    s.colour = entry(l, 5);
    s.back = entry(l, 6);
    const QString type = entry(l, 7);
    s.fontType = type == u"1" ? 1 : type == u"2" ? 2 : type == u"3" ? 3 : 0;
    s.underline = entry(l, 8) == u"1";
    s.strike = entry(l, 9) == u"1";
    const QString effect = entry(l, 10);
    s.effect = effect == u"1" ? 1 : effect == u"2" ? 2 : 0;
    return s;
}

QString SignSiteAddress(const QString &ownSiteLabel, const QString &domain)
{
    return QStringLiteral("www.") + AttributeText(ownSiteLabel.isEmpty() ? QStringLiteral("*") : ownSiteLabel) + domain;
}

QString PageAddress(const QString &address)
{
    if (!isLocalPath(address))
        return AttributeText(address);
    QString path = address;
    if (path.at(0) != u'/') // a drive path: file:///C:/...
        path = QLatin1Char('/') + path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QUrl url;
    url.setScheme(QStringLiteral("file"));
    url.setPath(path);
    return QString::fromLatin1(url.toEncoded());
}

// Writes one 950 x 150 absolute CSS rule per layer, #LayerSign1 up to #LayerSign<layers>. Callers
// pass 3 for the text page and 4 when the code layer may be present. The gb2312 charset matches
// the GBK encoding WriteSignPage uses.
QString SignPageHead(int layers)
{
    QStringList l{
        QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
                       "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">"),
        QStringLiteral("<html xmlns=\"http://www.w3.org/1999/xhtml\">"),
        QStringLiteral("<head>"),
        QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\" />"),
        QStringLiteral("<title>店铺招牌</title>"),
        QStringLiteral("<style type=\"text/css\">"),
        QStringLiteral("<!--"),
    };
    for (int i = 1; i <= layers; ++i)
        l << QStringLiteral("#LayerSign%1 {").arg(i) << QStringLiteral("    position:absolute;")
          << QStringLiteral("    width:950px;") << QStringLiteral("    height:150px;") << QStringLiteral("    z-index:1;")
          << QStringLiteral("}");
    l << QStringLiteral("body {") << QStringLiteral("    margin-left: 0px;") << QStringLiteral("    margin-top: 0px;")
      << QStringLiteral("    margin-right: 0px;") << QStringLiteral("    margin-bottom: 0px;") << QStringLiteral("}")
      << QStringLiteral("-->") << QStringLiteral("</style>") << QStringLiteral("</head>") << QStringLiteral("<body>");
    return withRows(l);
}

// Returns "" unless all four values are whole numbers and align is "0" (left) or "1" (right). WL
// is the width minus the left margin, and HT the height minus the top.
QString SignMarginRows(const QString &align, const QString &top, const QString &left, const QString &width,
                       const QString &height)
{
    const auto t = wholeNumber(top), l = wholeNumber(left), w = wholeNumber(width), h = wholeNumber(height);
    if (!t || !l || !w || !h || (align != u"0" && align != u"1"))
        return QString();
    const QString T = AttributeText(top), L = AttributeText(left), W = AttributeText(width), H = AttributeText(height);
    const QString WL = num(*w - *l), HT = num(*h - *t);
    const QString tr = QStringLiteral("   <tr>"), etr = QStringLiteral("   </tr>");
    auto td = [](const QString &attrs, const QString &content = QString()) {
        return QStringLiteral("     <td ") + attrs + QLatin1Char('>') + content + QStringLiteral("</td>");
    };
    const bool right = align == u"1";
    const QString cellAlign = right ? QStringLiteral("align=\"right\" valign=\"top\"") : QStringLiteral("align=\"left\" valign=\"top\"");
    // Example, left-aligned, width 950, height 150, top 20, left 30: the first row has a 30 x 20
    // spacer and a 920 cell, and the second row a 130-high cell and the text cell. Right-aligned
    // swaps the columns, so the 30 margin sits on the right.
    if (*t > 0 && *l > 0) {
        if (!right)
            return withRows({tr, td(QStringLiteral("width=\"%1\" height=\"%2\"").arg(L, T)), td(QStringLiteral("width=\"%1\"").arg(WL)), etr,
                             tr, td(QStringLiteral("height=\"%1\"").arg(HT)), td(cellAlign, kTextCell), etr});
        return withRows({tr, td(QStringLiteral("width=\"%1\" height=\"%2\"").arg(WL, T)), td(QStringLiteral("width=\"%1\"").arg(L)), etr,
                         tr, td(QStringLiteral("height=\"%1\" ").arg(HT) + cellAlign, kTextCell), QStringLiteral("     <td></td>"), etr});
    }
    // No left margin: a spacer row of the top height, then the text cell.
    if (*l == 0 && *t > 0)
        return withRows({tr, td(QStringLiteral("height=\"%1\"").arg(T)), etr, tr,
                         td(QStringLiteral("height=\"%1\" ").arg(HT) + cellAlign, kTextCell), etr});
    // No top margin: a single row with the left spacer beside the text cell, on the side given by
    // align.
    if (*t == 0 && *l > 0) {
        if (!right)
            return withRows({tr, td(QStringLiteral("width=\"%1\" height=\"%2\"").arg(L, H)),
                             td(QStringLiteral("width=\"%1\" ").arg(WL) + cellAlign, kTextCell), etr});
        return withRows({tr, td(QStringLiteral("width=\"%1\" height=\"%2\" ").arg(WL, H) + cellAlign, kTextCell),
                         td(QStringLiteral("width=\"%1\"").arg(L)), etr});
    }
    // No margins: a single text cell of the full height; right-aligned it also takes the full
    // width so the text can sit at the right edge.
    if (*t == 0 && *l == 0) {
        if (!right)
            return withRows({tr, td(QStringLiteral("height=\"%1\" ").arg(H) + cellAlign, kTextCell), etr});
        return withRows({tr, td(QStringLiteral("height=\"%1\" width=\"%2\" ").arg(H, W) + cellAlign, kTextCell), etr});
    }
    // With no rows there is no kTextCell, so SignLayerTable's replacement finds nothing and the
    // layer shows no text.
    return QString(); // a negative margin
}

QString SignLayerTable(const QString &width, const QString &rows, const QString &text)
{
    return QStringLiteral("<table width=\"") + AttributeText(width) + QStringLiteral("\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">")
        + CR + replaced(rows, kTextCell, text) + CR + QStringLiteral("</table>");
}

// Wrapping order from the inside out is strike, underline, then EM/STRONG, and finally the effect
// or font element. style is taken by reference because colour and back get a '#' prepended in
// place; the startsWith test keeps repeated calls from doubling it.
QString MarkupSignText(const QString &text, SignTextStyle &style)
{
    QString t = text;
    if (style.strike)
        t = QStringLiteral("<span style=\"text-decoration: line-through;\">") + t + QStringLiteral("</span>");
    if (style.underline)
        t = QStringLiteral("<span style=\"text-decoration: underline;\">") + t + QStringLiteral("</span>");
    if (style.fontType == 1)
        t = QStringLiteral("<EM>") + t + QStringLiteral("</EM>");
    else if (style.fontType == 2)
        t = QStringLiteral("<STRONG>") + t + QStringLiteral("</STRONG>");
    else if (style.fontType == 3)
        t = QStringLiteral("<STRONG><EM>") + t + QStringLiteral("</EM></STRONG>");
    for (QString *c : {&style.colour, &style.back})
        if (!c->isEmpty() && !c->startsWith(QLatin1Char('#')))
            c->prepend(QLatin1Char('#'));

    const QString size = AttributeText(style.size), face = AttributeText(style.face);
    const QString colour = AttributeText(style.colour), back = AttributeText(style.back);
    // Effect 1 uses back as the shadow colour instead of a background, defaulting to #FF0000;
    // effect 2 uses it as the glow colour, defaulting to #00CCCC.
    if (style.effect == 1)
        return QStringLiteral("<DIV style=\"FONT-SIZE: %1px; FILTER: shadow(color=%2); WIDTH: 100%; COLOR: %3; LINE-HEIGHT: 150%; FONT-FAMILY: %4\">")
                   .arg(size, back.isEmpty() ? QStringLiteral("#FF0000") : back, colour, face)
            + t + QStringLiteral("</DIV>");
    if (style.effect == 2)
        return QStringLiteral("<SPAN style=\"DISPLAY: inline-block; FILTER: glow(color=%1,strength=3); COLOR:%2; LINE-HEIGHT: 1.3em; FONT-SIZE: %3px; FONT-FAMILY: %4\">")
                   .arg(back.isEmpty() ? QStringLiteral("#00CCCC") : back, colour, size, face)
            + t + QStringLiteral("</SPAN>");
    const QString backStyle = back.isEmpty() ? QString() : QStringLiteral("BACKGROUND-COLOR: ") + back + QStringLiteral("; ");
    return QStringLiteral("<font style=\"") + backStyle + QStringLiteral("FONT-FAMILY: ") + face + QStringLiteral("; COLOR: ") + colour
        + QStringLiteral("; FONT-SIZE: ") + size + QStringLiteral("px\">") + t + QStringLiteral("</font>");
}

// Leaves the table, row and cell open so the text layers can go inside the cell; every caller
// appends "</td></tr></table>" after them.
QString SignBackgroundTable(const QString &width, const QString &height, const QString &picture)
{
    return QStringLiteral("<table width=\"") + AttributeText(width) + QStringLiteral("\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">") + CR
        + QStringLiteral(" <tr>") + CR + QStringLiteral("  <td height=\"") + AttributeText(height)
        + QStringLiteral("\" align=\"left\" valign=\"top\" background=\"") + PageAddress(picture) + QStringLiteral("\">");
}

// The layers are written in a fixed order: 1 for the site address (its own align and lead text), 2
// for the second text, and 3 for the shop name. Layers 2 and 3 are always left-aligned. A text of
// only blanks makes no layer.
QString SignTextDivisions(SignTextInput &in)
{
    QString out;
    if (in.siteShown) {
        const QString rows = SignMarginRows(in.siteAlign, in.siteStyle.top, in.siteStyle.left, in.width, in.height);
        const QString text = in.siteLead + MarkupSignText(kSiteUrl, in.siteStyle);
        out += QStringLiteral("<div id=\"LayerSign1\">") + SignLayerTable(in.width, rows, text) + QStringLiteral("</div>");
    }
    if (!vb::Trim(in.text[1]).isEmpty()) {
        // The same conversion as SignTextFromBox: blanks first, then CR LF.
        QString text = replaced(in.text[1], QStringLiteral(" "), QStringLiteral("&nbsp;"));
        text = replaced(text, QStringLiteral("\r\n"), QStringLiteral("<br />"));
        const SignTextStyle &s = in.style[1];
        const QString rows = SignMarginRows(QStringLiteral("0"), s.top, s.left, in.width, in.height);
        out += QStringLiteral("<div id=\"LayerSign2\">") + SignLayerTable(in.width, rows, MarkupSignText(text, in.style[1]))
            + QStringLiteral("</div>");
    }
    if (!vb::Trim(in.text[0]).isEmpty()) {
        const SignTextStyle &s = in.style[0];
        const QString rows = SignMarginRows(QStringLiteral("0"), s.top, s.left, in.width, in.height);
        // The layer shows the shop-name marker, not text[0]. text[0] only decides whether the
        // layer appears, and the name comes later from FillSignPlaceholders.
        out += QStringLiteral("<div id=\"LayerSign3\">") + SignLayerTable(in.width, rows, MarkupSignText(kShopName, in.style[0]))
            + QStringLiteral("</div>");
    }
    return out;
}

// The site marker is replaced only when the site is shown; otherwise SignTextDivisions wrote no
// site layer.
QString FillSignPlaceholders(const QString &page, bool siteShown, const QString &siteAddress, const QString &shopName)
{
    QString p = page;
    if (siteShown)
        p = replaced(p, kSiteUrl, siteAddress);
    return replaced(p, kShopName, shopName);
}

QString SignPageAround(int layers, const QString &body, bool siteShown, const QString &siteAddress,
                       const QString &shopName)
{
    const QString page = SignPageHead(layers) + CR + body + CR + QStringLiteral("</body>") + CR + QStringLiteral("</html>");
    return FillSignPlaceholders(page, siteShown, siteAddress, shopName);
}

// The text page never has the code layer, so three layer rules suffice.
QString BuildSignTextPage(SignTextInput &in)
{
    const QString body = SignBackgroundTable(in.width, in.height, in.background) + SignTextDivisions(in)
        + QStringLiteral("</td></tr></table>");
    return SignPageAround(3, body, in.siteShown, in.siteAddress, in.storedShopName);
}

// out.body is kept before the placeholders are filled, so it still holds the markers for a later
// FirstSignPreviewPage. A fourth layer is added only when BuildSignCodeLayer returns text.
SignPreview BuildSignPreviewPage(SignTextInput &in, const SignCodeInput &code)
{
    QString layers = SignTextDivisions(in);
    const QString s = BuildSignCodeLayer(code);
    if (!s.isEmpty())
        layers += QStringLiteral("<div id=\"LayerSign4\">") + s + QStringLiteral("</div>");
    SignPreview out;
    out.body = SignBackgroundTable(in.width, in.height, in.background) + layers + QStringLiteral("</td></tr></table>");
    out.page = SignPageAround(4, out.body, in.siteShown, in.siteAddress, in.storedShopName);
    return out;
}

// When the animation is hidden or empty, {*TD_GIF*} stays and RemoveLeftoverMarkers later erases
// it.
QString FillBackAnim(const QString &s, const SignCodeInput &code)
{
    if (code.backAnim.isEmpty() || !code.backAnimShown)
        return s;
    return replaced(s, QStringLiteral("{*TD_GIF*}"), PageAddress(code.backAnim));
}

// Marquee entry 0 "1" turns it on; entries 1, 2 and 3 give the text, the scroll amount and the
// colour, with "red" when the colour is empty. The whole block, markers included, is replaced by
// its inner part with the markers dropped and the placeholders filled.
QString FillMarquee(const QString &s, const QStringList &marquee)
{
    const QString start = QStringLiteral("<!--SignMarquee_Star-->"), end = QStringLiteral("<!--SignMarquee_End-->");
    if (entry(marquee, 0) != u"1" || !s.contains(start))
        return s;
    const QString b = outerBlock(s, start, end);
    if (b.isEmpty())
        return s;
    QString i = replaced(replaced(b, start, QString()), end, QString());
    i = replaced(i, QStringLiteral("<!--{*SignMarquee_Text*}-->"), entry(marquee, 1));
    i = replaced(i, QStringLiteral("{*SignMarquee_Scrollamount*}"), entry(marquee, 2));
    const QString colour = entry(marquee, 3);
    i = replaced(i, QStringLiteral("{*SignMarquee_FontColor*}"), colour.isEmpty() ? QStringLiteral("red") : colour);
    return replaced(s, b, i);
}

// When shown, the block loses its markers and is linked to code if code is set. When not shown,
// the whole block, markers included, is removed. A missing or unmatched block leaves the text
// unchanged.
QString FillFavourites(const QString &s, bool shown, const QString &code)
{
    const QString start = QStringLiteral("<!--SignFavorites_Star-->"), end = QStringLiteral("<!--SignFavorites_End-->");
    if (shown && !s.contains(start))
        return s;
    const QString b = outerBlock(s, start, end);
    if (b.isEmpty())
        return s;
    if (!shown)
        return replaced(s, b, QString());
    QString i = replaced(replaced(b, start, QString()), end, QString());
    if (!code.isEmpty())
        i = QStringLiteral("<a href=\"") + AttributeText(code) + QStringLiteral("\" target=\"_blank\">") + i + QStringLiteral("</a>");
    return replaced(s, b, i);
}

// Columns: 1 the picture, 2 and 3 the stored size, 7 the link, 8 and 9 the maximum box. Example:
// 200 x 100 in a 150 x 68 box first becomes floor(200*68/100) = 136 x 68; 136 fits the width, so
// 136 x 68 stays.
QString ForeAnimElement(const StrArray &a, int i)
{
    const QString storedW = a.value(i, 2), storedH = a.value(i, 3);
    QString w = storedW, h = storedH;
    if (vb::IsNumeric(w) && vb::IsNumeric(h)) {
        const auto maxW = wholeNumber(a.value(i, 8)), maxH = wholeNumber(a.value(i, 9));
        if (maxW && maxH) {
            qint64 W = qint64(vb::RoundHalfEven(vb::Val(vb::Trim(w))));
            qint64 H = qint64(vb::RoundHalfEven(vb::Val(vb::Trim(h))));
            if (H > *maxH && H != 0) {
                W = qint64(std::floor(double(W) * double(*maxH) / double(H)));
                H = *maxH;
                w = num(W);
                h = num(H);
            }
            if (W > *maxW && W != 0) {
                H = qint64(std::floor(double(H) * double(*maxW) / double(W)));
                W = *maxW;
                w = num(W);
                h = num(H);
            }
        }
    }
    QString g = QStringLiteral("<img src=\"") + PageAddress(a.value(i, 1)) + QStringLiteral("\" ");
    // A size attribute is written only when its stored value is set and not "0", so a picture
    // without a stored size keeps its own size. An unscaled value is written as the stored text.
    if (!storedW.isEmpty() && storedW != u"0")
        g += QStringLiteral("width=\"") + AttributeText(w) + QStringLiteral("\" ");
    if (!storedH.isEmpty() && storedH != u"0")
        g += QStringLiteral("height=\"") + AttributeText(h) + QStringLiteral("\" ");
    g += QStringLiteral(" border=\"0\" />");
    const QString link = a.value(i, 7);
    if (!link.isEmpty())
        g = QStringLiteral("<a href=\"") + AttributeText(link) + QStringLiteral("\" target=\"_blank\">") + g + QStringLiteral("</a>");
    return g;
}

// Slots 0 to 9 only. A hidden slot or one without a picture keeps its marker, which
// RemoveLeftoverMarkers erases.
QString FillForeAnims(const QString &s, const StrArray &a)
{
    QString out = s;
    for (int i = 0; i < 10; ++i) {
        if (a.value(i, 0) != u"1" || a.value(i, 1).isEmpty())
            continue;
        out = replaced(out, QStringLiteral("<!--{*GIF_%1*}-->").arg(i), ForeAnimElement(a, i));
    }
    return out;
}

// Entries 1 and 2 are the top and left margins, and 3 and 5 their minimums; the spacers are the
// offsets from those minimums, and 222 is the box's width. Example: top 0, left 50, left minimum
// 10 gives one row with a 40-wide spacer and the box, in a 262-wide table.
QString SearchBoxPlacement(const QString &p, const QStringList &box)
{
    const auto t = wholeNumber(entry(box, 1)), l = wholeNumber(entry(box, 2));
    const auto tMin = wholeNumber(entry(box, 3)), lMin = wholeNumber(entry(box, 5));
    if (!t || !l || !tMin || !lMin)
        return p;
    const QString dl = num(*l - *lMin), dt = num(*t - *tMin), tableW = num(*l - *lMin + 222);
    auto table = [](const QString &w) {
        return QStringLiteral("<table width=\"") + w + QStringLiteral("\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">");
    };
    // The case is chosen by the raw margins, not by the offsets.
    if (*t == 0 && *l >= 1)
        return withRows({table(tableW), QStringLiteral("  <tr>"), QStringLiteral("    <td width=\"%1\" height=\"22\"></td>").arg(dl),
                         QStringLiteral("    <td width=\"222\" align=\"left\" valign=\"top\">") + p + QStringLiteral("</td>"),
                         QStringLiteral("  </tr>"), QStringLiteral("</table>")});
    if (*l == 0 && *t >= 1)
        return withRows({table(QStringLiteral("222")), QStringLiteral("  <tr>"), QStringLiteral("    <td height=\"%1\"></td>").arg(dt),
                         QStringLiteral("  </tr>"), QStringLiteral("  <tr>"),
                         QStringLiteral("    <td height=\"25\" align=\"left\" valign=\"top\">") + p + QStringLiteral("</td>"),
                         QStringLiteral("  </tr>"), QStringLiteral("</table>")});
    if (*t >= 1 && *l >= 1)
        return withRows({table(tableW), QStringLiteral("  <tr>"),
                         QStringLiteral("    <td width=\"%1\" height=\"%2\"></td>").arg(dl, dt),
                         QStringLiteral("    <td width=\"222\"></td>"), QStringLiteral("  </tr>"), QStringLiteral("  <tr>"),
                         QStringLiteral("    <td height=\"22\"></td>"),
                         QStringLiteral("    <td align=\"left\" valign=\"top\">") + p + QStringLiteral("</td>"),
                         QStringLiteral("  </tr>"), QStringLiteral("</table>")});
    // Both margins zero, or any negative margin, leave the box unplaced.
    return p;
}

// The preview's form of the search box: a placeholder picture, put in the entry-9 wrapper when
// there is one, in place of the working form SignSearchForm builds.
QString FillSearchBox(const QString &s, const QStringList &box, const QString &picture)
{
    if (entry(box, 0) != u"1")
        return s;
    QString p = QStringLiteral("<img src=\"") + AttributeText(picture) + QStringLiteral("\" border=\"0\" />");
    const QString wrapper = entry(box, 9);
    if (!wrapper.isEmpty())
        p = replaced(wrapper, QStringLiteral("<!--{*SearchBoxCode*}-->"), p);
    return replaced(s, QStringLiteral("<!--{*SearchBox*}-->"), SearchBoxPlacement(p, box));
}

// Erases every known marker, all ten animation slots included, so unfilled spots leave nothing in
// the output. It must run after every fill step.
QString RemoveLeftoverMarkers(const QString &s)
{
    QStringList markers{
        QStringLiteral("{*TABLE_GIF*}"),
        QStringLiteral("{*TD_GIF*}"),
        QStringLiteral("<!--SignMarquee_Star-->"),
        QStringLiteral("<!--SignMarquee_End-->"),
        QStringLiteral("<!--SignFavorites_Star-->"),
        QStringLiteral("<!--SignFavorites_End-->"),
        QStringLiteral("<!--{*Marquee_Text*}-->"),
        QStringLiteral("{*Marquee_Scrollamount*}"),
        QStringLiteral("{*SignMarquee_FontColor*}"),
    };
    for (int i = 0; i < 10; ++i)
        markers << QStringLiteral("<!--{*GIF_%1*}-->").arg(i);
    markers << QStringLiteral("<!--{*SearchBox*}-->") << QStringLiteral("<!--{*SearchBoxCode*}-->");
    QString out = s;
    for (const QString &m : markers)
        out = replaced(out, m, QString());
    return out;
}

// Runs the same order as BuildSignCode, but shows the search box as a picture and lets
// {*TABLE_GIF*} be erased instead of filled. It returns "" when the code is off, so
// BuildSignPreviewPage adds no fourth layer.
QString BuildSignCodeLayer(const SignCodeInput &code)
{
    if (!code.inUse)
        return QString();
    QString s = code.signCode;
    s = FillBackAnim(s, code);
    s = FillMarquee(s, code.marquee);
    s = FillFavourites(s, code.favouritesShown, code.favouritesCode);
    s = FillForeAnims(s, code.foreAnim);
    s = FillSearchBox(s, code.searchBox, code.searchBoxPicture);
    return RemoveLeftoverMarkers(s);
}

// The layer count follows codeInUse so that the stored body's LayerSign4, when present, has its
// CSS rule.
QString FirstSignPreviewPage(const QString &storedBody, bool codeInUse, bool siteShown, const QString &siteAddress,
                             const QString &shopName)
{
    return SignPageAround(codeInUse ? 4 : 3, storedBody, siteShown, siteAddress, shopName);
}

// The page goes through withCharacterReferences before the GBK encoding, matching the page's
// gb2312 charset, and is then written through writeFileAtomic.
void WriteSignPage(const QString &path, const QString &page)
{
    core::fileio::writeFileAtomic(path, platform::gbk::encode(platform::gbk::withCharacterReferences(page)));
}

} // namespace designers
