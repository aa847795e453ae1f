/*
 * Builds the standalone page of one site region from a row of gstrSiteInfo, writes it under the
 * region number plus .html, and returns the page, the region's CSS layer rule and the markup of
 * its table cell. The region's columns are found from its layer base. Its layer text is overlaid
 * on its picture only when both exist. Each call that makes a layer appends its rule to the
 * caller's layerStyles, so repeated calls collect the rules of several regions.
 */
#include "website/regionlayer.h"

#include "core/globals.h"
#include "core/pagefuncs.h"
#include "core/vb.h"
#include "platform/error.h"
#include "website/createhtmlfiles.h"
#include "core/siteregions.h"
#include "core/sitepage.h"
#include "website/sitetables.h"

namespace website {

RegionLayerResult BuildRegionLayerPage(int type, int row, QString &layerStyles)
{
    const QString CR(QChar(13));
    // B is the region's first column in a site row; the core offsets pick its fields from there.
    const int B = core::GetRegionLayerBase(type);
    const QString W = QString::number(core::GetRegionWidth(type));
    const QString H = QString::number(core::GetRegionHeight(type));
    auto cell = [row](int column) { return gstrSiteInfo(row, column); };

    QString layerText, mode;
    // Region 4 shows the music player in place of its layer text when a music address is set,
    // music is not switched off and the player column is 1, or when lyrics are shown and present;
    // the player then uses mode 2.
    const bool music = type == 4 && ((!cell(website::kColMusicAddress).isEmpty() && cell(website::kColMusicOff) == QStringLiteral("0") &&
                                      cell(website::kColMusicPlayer) == QStringLiteral("1")) ||
                                     (cell(website::kColLyricsShown) == QStringLiteral("1") && !cell(website::kColLyrics).isEmpty()));
    if (music) {
        layerText = website::BuildMusicPlayerHtml(row, QStringLiteral("1"));
        mode = QStringLiteral("2");
    } else {
        layerText = cell(B + core::kLayerText);
        const QString m = cell(B + core::kLayerMode);
        // An empty mode, and regions 8, 9, 18 and 25, use mode 2; otherwise only the mode's first
        // character counts, so "1x" becomes "1".
        mode = m.isEmpty() || type == 8 || type == 9 || type == 18 || type == 25 ? QStringLiteral("2") : m.left(1);
    }
    const QString picture = cell(B + core::kPicture);
    const QString style = cell(B + core::kDisplayCode);
    QString link = cell(B + core::kLink);
    // Only the text before the first comma of the link column is used.
    if (!link.isEmpty())
        link = core::GetFirstItem(link, QStringLiteral(","));
    // The last two characters of the display code choose the alignment attributes; a second
    // character of 1 makes the last argument of PictureOrMovie false.
    const QString alignment = core::AlignmentAttributes(vb::Right(style, 2));
    const QString bg = cell(B + core::kBackground);
    const QString background = bg.isEmpty() ? QString() : QStringLiteral(" background=\"") + core::AttributeText(bg) + QStringLiteral("\"");

    const QString markup = picture.isEmpty() ? QString()
                                             : core::PictureOrMovie(picture, cell(B + core::kPicWidth), cell(B + core::kPicHeight),
                                                              link, vb::Mid(style, 2, 1) != QStringLiteral("1"));
    // A layer exists only when there is both a picture and layer text.
    const bool layer = !picture.isEmpty() && !layerText.isEmpty();
    const QString id = QString::number(type);
    QString content;
    // Outside mode 2 the picture sits in a sized table inside the layer div and the layer text
    // follows it; in mode 2 the layer text is in the div and the picture markup follows.
    if (layer && mode != QStringLiteral("2")) {
        content = QStringLiteral("<div id=\"Layer") + id + QStringLiteral("\"><table width=\"") + W +
                  QStringLiteral("\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">") + CR + QStringLiteral("  <tr>") + CR +
                  QStringLiteral("    <td width=\"") + W + QStringLiteral("\" height=\"") + H + QStringLiteral("\"") + alignment +
                  QStringLiteral(">") + markup + QStringLiteral("</td>") + CR + QStringLiteral("  </tr>") + CR +
                  QStringLiteral("</table></div>") + CR + layerText;
    } else if (layer) {
        content = QStringLiteral("<div id=\"Layer") + id + QStringLiteral("\">") + layerText + QStringLiteral("</div>") + CR + markup;
    } else {
        // Without a layer the content is the picture when there is one, otherwise the layer text,
        // which may be empty.
        content = picture.isEmpty() ? layerText : markup;
    }
    RegionLayerResult r;
    if (layer) {
        r.layerRule = QStringLiteral("#Layer") + id + QStringLiteral(" {") + CR + QStringLiteral("    position:absolute;") + CR +
                      QStringLiteral("    width:") + W + QStringLiteral("px;") + CR + QStringLiteral("    height:") + H +
                      QStringLiteral("px;") + CR + QStringLiteral("    z-index:") + id + QStringLiteral(";") + CR +
                      QStringLiteral("}");
        // Rules are joined with CR: an empty layerStyles takes the rule alone, a filled one gets
        // CR and then the rule.
        layerStyles += (layerStyles.isEmpty() ? QString() : CR) + r.layerRule;
    }
    QString body = QStringLiteral("body {") + CR + QStringLiteral("    margin-left: 0px;") + CR +
                   QStringLiteral("    margin-top: 0px;") + CR + QStringLiteral("    margin-right: 0px;") + CR +
                   QStringLiteral("    margin-bottom: 0px;") + CR;
    const QString colour = cell(website::kColPageColour);
    // The page colour is set only for regions 28 and above, or when building from row 1.
    if (!colour.isEmpty() && (type >= 28 || row == 1))
        body += QStringLiteral("    background-color: ") + colour + QStringLiteral(";") + CR;
    body += QStringLiteral("}");
    // Regions 30 and 31 with a background get an extra row as tall as region 27, carrying the same
    // background.
    const QString extraRow = (type == 30 || type == 31) && !bg.isEmpty()
                                 ? QStringLiteral("<tr><td height=\"") + QString::number(core::GetRegionHeight(27)) +
                                       QStringLiteral("\"") + background + QStringLiteral("></td></tr>")
                                 : QString();
    // Layered mode 2 content is aligned to the top left of the cell; the background attribute
    // applies in every case.
    const QString cellAttributes =
        (layer && mode == QStringLiteral("2") ? QStringLiteral(" align=\"left\" valign=\"top\"") : QString()) + background;
    // Without a layer r.layerRule is empty and leaves an empty line in the style block.
    const QStringList page{QStringLiteral("<html>"),
                           QStringLiteral("<head>"),
                           QStringLiteral("<title>Kestrune[") + core::MakerDomainName() + QStringLiteral("]</title>"),
                           QStringLiteral("<style type=\"text/css\">"),
                           QStringLiteral("<!--"),
                           body,
                           QStringLiteral("img{border:0}"),
                           QStringLiteral("a:link{text-decoration: none}"),
                           QStringLiteral("a:hover{text-decoration: none}"),
                           r.layerRule,
                           QStringLiteral("-->"),
                           QStringLiteral("</style></head>"),
                           QStringLiteral("<body>"),
                           QStringLiteral("<table width=\"") + W + QStringLiteral("\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">"),
                           QStringLiteral("  <tr>"),
                           QStringLiteral("    <td height=\"") + H + QStringLiteral("\"") + cellAttributes + QStringLiteral(">"),
                           QStringLiteral("      ") + content,
                           QStringLiteral("    </td>"),
                           QStringLiteral("  </tr>") + extraRow,
                           QStringLiteral("</table>"),
                           QStringLiteral("</body>"),
                           QStringLiteral("</html>")};
    r.page = page.join(CR);
    // When the display code starts with 0 the returned cell is only the closing bracket, without
    // attributes or content.
    r.cell = vb::Left(style, 1) == QStringLiteral("0") ? QStringLiteral(">") : cellAttributes + QStringLiteral(">") + content;
    try {
        core::WriteSitePage(core::SitePagePath(id + QStringLiteral(".html")), r.page);
    } catch (const platform::VbError &) {
        // the page is a by-product: the cell is returned whether or not it was written
    }
    return r;
}

} // namespace website
