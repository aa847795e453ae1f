/*
 * Turns one row of the global site-info grid into the HTML of a shop site. Each region builder
 * returns the tail of a table cell: its attributes, then ">" and its content, so that callers can
 * append it to an open "<td ...". In edit mode (gintSiteViewMode == 0) each builder also writes
 * its region as a page of its own. The shared SiteBuildState collects the positioned-layer CSS
 * rules and region 9's cell while regions are built, and BuildSitePreview splices these into the
 * finished page. The preview runs each region build through guarded, so a region that fails with a
 * VbError leaves an empty piece and the build goes on.
 */
#include "website/createhtmlfiles.h"

#include "core/flash.h"
#include "core/globals.h"
#include "core/pagefuncs.h"
#include "core/vb.h"
#include "platform/error.h"
#include "platform/services.h"
#include "website/hosts.h"
#include "core/siteregions.h"
#include "core/sitepage.h"
#include "website/sitetables.h"

#include <functional>
#include <initializer_list>

namespace website {

// Returns a function-local static, so every builder shares one state object for the whole run. The
// state is kept between builds, so a caller that wants fresh layer styles must clear
// mstrLayerStyles first, as BuildSitePreview does.
SiteBuildState &modCreateHtmlFiles()
{
    static SiteBuildState state;
    return state;
}

namespace {

// Generated lines are separated by a bare carriage return, not CR LF.
const QString CR = QStringLiteral("\r");

// Joins the parts with CR between them and none at the end. For example {"a", "b", "c"} gives
// "a\rb\rc", one part comes back unchanged and an empty list gives "".
QString lines(std::initializer_list<QString> parts)
{
    QString out;
    bool first = true;
    for (const QString &p : parts) {
        if (!first)
            out += CR;
        out += p;
        first = false;
    }
    return out;
}

QString num(int n) { return QString::number(n); }

// Returns a reference into the global grid, so callers can also write back into it;
// BuildRegionFramePage and BuildSiteGrid do this.
QString &site(int row, int col) { return gstrSiteInfo(row, col); }

// ---- values of the login ------------------------------------------------------------------

QString serverLabel() { return gstrUserInfo(0, 6); }

// Uses column 11 of the login row and falls back to gUserName when that column is empty.
QString userKey()
{
    const QString id = gstrUserInfo(0, 11);
    return id.isEmpty() ? gUserName : id;
}

// Gives "0" when column 15 of the login row is empty, so the k4 query value is never blank.
QString siteKey()
{
    const QString key = gstrUserInfo(0, 15);
    return key.isEmpty() ? QStringLiteral("0") : key;
}

// Lower-cases the server label, replaces "www" with "frm" and appends gstrDomain. For example the
// label "WWW3" becomes "frm3" followed by the domain.
QString widgetHost()
{
    return vb::Replace(vb::LCase(serverLabel()), QStringLiteral("www"), QStringLiteral("frm")) + gstrDomain;
}

QString ownSiteHost() { return QStringLiteral("www.") + gstrUserInfo(0, 12) + gstrDomain; }

// ---- shared page pieces -------------------------------------------------------------------

QString bodyRule(const QString &colour)
{
    // All four body margins are zero. The background-color line is added only for a non-empty
    // colour, and the closing brace goes after it so the rule stays well formed either way.
    QString rule = lines({"body {", "    margin-left: 0px;", "    margin-top: 0px;", "    margin-right: 0px;",
                          "    margin-bottom: 0px;"});
    if (!colour.isEmpty())
        rule += CR + QStringLiteral("    background-color: ") + colour + QLatin1Char(';');
    return rule + CR + QLatin1Char('}');
}

// Absolutely positioned rule whose z-index equals the layer number. For example n = 5 at 300×40
// gives "#Layer5 {" … "width:300px;" "height:40px;" "z-index:5;" "}".
QString layerRule(int n, int width, int height)
{
    return lines({"#Layer" + num(n) + " {", "    position:absolute;", "    width:" + num(width) + "px;",
                  "    height:" + num(height) + "px;", "    z-index:" + num(n) + ";", "}"});
}

// Adds to the shared style text with CR between rules. There is no check for duplicates, so
// building a region twice adds its rule twice.
void appendLayerRule(const QString &rule)
{
    QString &styles = modCreateHtmlFiles().mstrLayerStyles;
    styles = styles.isEmpty() ? rule : styles + CR + rule;
}

// The region-page title puts the maker domain in square brackets; the site-page title below uses a
// colon instead.
QString regionPageTitle() { return QStringLiteral("<title>Kestrune[") + core::MakerDomainName() + QStringLiteral("]</title>"); }
QString sitePageTitle() { return QStringLiteral("<title>Kestrune:") + core::MakerDomainName() + QStringLiteral("</title>"); }

// The settings of one region block that every region builder reads.
struct Block {
    // Region type; it picks the size and the column base in readBlock.
    int type = 0;
    // Pixel width of the region, from core::GetRegionWidth.
    int width = 0;
    int height = 0;
    // Raw grid texts of the block; link is not filled by readBlock and is read separately by the
    // builders.
    QString background, picture, picWidth, picHeight, code, layerText, layerMode, link;

    // The first character of the display code is the on/off switch, and "0" means off. An empty
    // code counts as on.
    bool switchedOff() const { return vb::Left(code, 1) == QLatin1String("0"); }
    // The last two characters of the display code select the alignment attributes of the cell.
    QString alignment() const { return core::AlignmentAttributes(vb::Right(code, 2)); }
    QString backgroundAttribute() const
    {
        return background.isEmpty() ? QString() : QStringLiteral(" background=\"") + core::AttributeText(background) + QLatin1Char('"');
    }
    // Compares the last four characters of the picture address case-insensitively, so "x.SWF"
    // counts as a Flash movie.
    bool isFlash() const { return vb::LCase(vb::Right(picture, 4)) == QLatin1String(".swf"); }
};

// Size comes from the region type. Every setting is read from the given row at a fixed offset from
// the region's layer base column, so regions differ only in their base.
Block readBlock(int type, int row)
{
    Block b;
    b.type = type;
    b.width = core::GetRegionWidth(type);
    b.height = core::GetRegionHeight(type);
    const int base = core::GetRegionLayerBase(type);
    b.background = site(row, base + core::kBackground);
    b.picture = site(row, base + core::kPicture);
    b.picWidth = site(row, base + core::kPicWidth);
    b.picHeight = site(row, base + core::kPicHeight);
    b.code = site(row, base + core::kDisplayCode);
    b.layerText = site(row, base + core::kLayerText);
    b.layerMode = site(row, base + core::kLayerMode);
    return b;
}

// The region's picture, a Flash movie, or (with a link) a linked picture; "" without a picture.
QString pictureElement(const Block &b, const QString &link)
{
    // With no picture address the result is empty, and that makes the callers fall back to the
    // layer text alone.
    if (b.picture.isEmpty())
        return QString();
    // Width and height are passed through core::AttributeText before they go into the quoted
    // attributes, like the address.
    const QString size = "width=\"" + core::AttributeText(b.picWidth) + "\" height=\"" + core::AttributeText(b.picHeight) + "\"";
    const QString address = core::AttributeText(b.picture);
    if (!b.isFlash()) {
        // A linked picture opens its target in a new window.
        const QString img = "<img src=\"" + address + "\" " + size + " />";
        return link.isEmpty() ? img : "<a href=\"" + core::AttributeText(link) + "\" target=\"_blank\">" + img + "</a>";
    }
    // The third argument is true unless the second character of the display code is "1". For
    // example code "1012" has "0" there and passes true.
    return core::FlashElement(address, size, vb::Mid(b.code, 2, 1) != QLatin1String("1"));
}

QString pictureTable(const Block &b, const QString &picture)
{
    // One-cell table sized to the region, with the picture aligned by the block's display code.
    return lines({"<table width=\"" + num(b.width) + "\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">", "  <tr>",
                  "    <td width=\"" + num(b.width) + "\" height=\"" + num(b.height) + "\"" + b.alignment() + ">" +
                      picture + "</td>",
                  "  </tr>", "</table>"});
}

// The server widgets: page path, the widget's own k2 text ("" for none; computed for 18, 23 and
// 24), whether the server label goes as k2 instead of k3, and the frame's size and tail.
struct Widget {
    // Region type the widget belongs to; each entry in kWidgets has a different type.
    int type;
    const char *path;
    const char16_t *k2;
    bool labelAsK2;
    int width, height;
    bool scrolling; // the frame says scrolling="No"
    bool inCell;    // the frame closes the cell of its table
};
// Looked up by region type in widget(). Types 11 and 15 have inCell set because widget() wraps
// them in a table whose cell is closed by the frame's own tail.
constexpr Widget kWidgets[] = {
    {2, "/photo6list001.aspx", u"vorazor网店官网六图滚动", false, 300, 40, true, false},
    {5, "/photoslide001.aspx", u"vorazor网店官网三图滚动", false, 350, 210, true, false},
    {6, "/smallboard001.aspx", u"", true, 320, 210, true, false},
    {9, "/calendar002.aspx", u"vorazor网店官网日历", false, 150, 360, true, false},
    {11, "/tbloglist001.aspx", u"", true, 320, 214, false, true},
    {15, "/photo10list001.aspx", u"vorazor网店官网十图滚动", false, 600, 100, true, true},
    {17, "/albumlist001.aspx", u"", false, 140, 670, true, false},
    {18, "/album001.aspx", u"", false, 670, 670, true, false},
    {22, "/bloglist001.aspx", u"", false, 260, 800, false, false},
    {23, "/photoslide002.aspx", u"", false, 100, 440, true, false},
    {24, "/photoslide003.aspx", u"", false, 100, 440, true, false},
};

// The k2 text of a widget.
QString widgetK2(const Widget &w)
{
    // Type 18 always reads column 305 of row 0, so every built row gets the album name of row 0.
    // An empty name is replaced by a fixed default text.
    if (w.type == 18) {
        const QString album = site(0, 305); // the album name of row 0, whatever row is built
        return album.isEmpty() ? QStringLiteral("根目录") : album;
    }
    // Types 23 and 24 use the name of the current goods category (gintCurGoodsType), which
    // BuildSiteGrid sets before building them, plus one of two fixed suffixes.
    if (w.type == 23 || w.type == 24)
        return "vorazor" + gstrGoodsArea(gintCurGoodsType, 0) +
               (w.type == 23 ? QStringLiteral("三图滚动_上") : QStringLiteral("三图滚动_下"));
    return QString::fromUtf16(w.k2);
}

// The server widget of a region type, "" for the types without one.
QString widget(int type)
{
    // Linear search of kWidgets; types not in the table give "" so callers can always append the
    // result.
    const Widget *w = nullptr;
    for (const Widget &candidate : kWidgets)
        if (candidate.type == type)
            w = &candidate;
    if (!w)
        return QString();
    const QString k2 = widgetK2(*w);
    QString query;
    // For types 6 and 11 the server label becomes k2 and no k3 is sent. Otherwise k2 is sent only
    // when non-empty and the label goes in k3. For example type 17 gives "&k3=<label>&k4=<key>".
    if (w->labelAsK2)
        query = "&k2=" + serverLabel();
    else
        query = (k2.isEmpty() ? QString() : "&k2=" + k2) + "&k3=" + serverLabel();
    query += "&k4=" + siteKey();
    // The iframe tail carries the fixed size and, for the inCell types, a closing </td> for the
    // cell that the wrapping below opens.
    const QString tail = "\" width=\"" + num(w->width) + "\" height=\"" + num(w->height) + "\" frameborder=\"0\" " +
                         (w->scrolling ? QStringLiteral(" scrolling=\"No\">") : QStringLiteral(">")) + "</iframe>" +
                         (w->inCell ? QStringLiteral("</td>") : QString());
    // k1 comes first, then the query built above. All widget frames load from the derived widget
    // host over plain http.
    const QString frame = "<iframe src=\"http://" + widgetHost() + QLatin1String(w->path) + "?k1=" + userKey() + query + tail;
    // Type 11's cell is opened here without a closing tag, because the frame's tail closes it.
    if (type == 11)
        return lines({"<table width=\"320\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">", "  <tr>",
                      "    <td width=\"320\" height=\"215\" valign=\"top\" bgcolor=\"#959595\">" + frame, "  </tr>",
                      "</table>"});
    // Type 15 gets a 690-wide centring table; as with type 11, the frame supplies the </td>.
    if (type == 15)
        return lines({"<table width=\"690\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">", "  <tr>",
                      "    <td width=\"690\" height=\"120\" align=\"center\" valign=\"middle\">" + frame, "  </tr>",
                      "</table>"});
    return frame;
}

// Writes a region's page; failures go to the caller.
void writeRegionPage(int number, const QString &text)
{
    // The page is named after the region number, for example "7.html". Write errors are not caught
    // here.
    core::WriteSitePage(core::SitePagePath(num(number) + ".html"), text);
}

bool musicSwitchOn(int row)
{
    // The switch is on when a music address is set, music is not turned off ("0") and the player
    // column is "1", or when lyrics are shown ("1") and there is lyrics text.
    return (!site(row, kColMusicAddress).isEmpty() && site(row, kColMusicOff) == QLatin1String("0") &&
            site(row, kColMusicPlayer) == QLatin1String("1")) ||
           (site(row, kColLyricsShown) == QLatin1String("1") && !site(row, kColLyrics).isEmpty());
}

} // namespace

// The page of a region without widget, in one of its variants.
QString BuildRegionPageVariant(int type, int row, const RegionPageVariant &v)
{
    // Builds the page and cell text of one plain region. The variant's fields choose between the
    // ordinary region page and the music page of region 4, and decide whether the layer rule is
    // kept and whether and where the page is written.
    const Block b = readBlock(type, row);
    // A music page with stopWhenOff returns the empty cell ">" right away for a switched-off
    // block, before any page is built or written.
    if (v.musicPage && v.stopWhenOff && b.switchedOff())
        return QStringLiteral(">");
    QString link;
    // Only ordinary pages get a picture link, and only the first item of the comma-separated link
    // column is used.
    if (!v.musicPage) {
        const QString linkField = site(row, core::GetRegionLayerBase(type) + core::kLink);
        if (!linkField.isEmpty())
            link = core::GetFirstItem(linkField, QStringLiteral(","));
    }

    QString text;
    QString mode;
    // Region 4 shows the music player in place of its layer text when the music switch is on. The
    // variant's musicOn callback overrides the grid check.
    if (type == 4 && (v.musicOn ? v.musicOn() : musicSwitchOn(row))) {
        // Without a musicBlock callback the player is built with autoplay "1". The music block
        // always uses mode "2", which puts the player text in the layer above the picture.
        text = v.musicBlock ? v.musicBlock() : BuildMusicPlayerHtml(row, QStringLiteral("1"));
        mode = QStringLiteral("2");
    } else {
        text = b.layerText;
        // The layer mode is the first character of the mode column and defaults to "2" when empty.
        // Regions 8, 9, 18 and 25 are forced to "2" whatever is stored.
        mode = b.layerMode.isEmpty() ? QStringLiteral("2") : vb::Left(b.layerMode, 1);
        if (type == 8 || type == 9 || type == 18 || type == 25)
            mode = QStringLiteral("2");
    }

    // Flash movies never get the link wrapper.
    const QString picture = pictureElement(b, b.isFlash() ? QString() : link);
    // Two layers only when there is both a picture and text. Then one of them goes in a positioned
    // div and the other follows it.
    const bool twoLayers = !picture.isEmpty() && !text.isEmpty();
    const QString layer = "<div id=\"Layer" + num(type) + "\">";
    QString content;
    // If the mode is not "2", the picture table goes in the positioned div and the text follows
    // it. Mode "2" puts the text in the div and the bare picture after it. With one piece only,
    // that piece is used as it is; with neither, the content is empty.
    if (twoLayers)
        content = mode != QLatin1String("2") ? layer + pictureTable(b, picture) + "</div>" + CR + text
                                             : layer + text + "</div>" + CR + picture;
    else
        content = picture.isEmpty() ? text : picture;

    // A layer rule exists only for two layers. It joins the shared styles only when keepRule is
    // set, but it always goes into this page's own style block.
    QString rule;
    if (twoLayers) {
        rule = layerRule(type, b.width, b.height);
        if (v.keepRule)
            appendLayerRule(rule);
    }

    const QString colour = site(row, kColPageColour);
    // The page colour becomes the body background only on ordinary pages, and only for the side
    // regions 28 to 32 or when building row 1.
    const bool colourRule = !v.musicPage && !colour.isEmpty() && ((type >= 28 && type <= 32) || row == 1);
    QString filler;
    // Regions 30 and 31 with a background get an extra row as tall as region 27, drawn with the
    // same background, so the side strip reaches past the main table.
    if (!v.musicPage && (type == 30 || type == 31) && !b.background.isEmpty())
        filler = "<tr><td height=\"" + num(core::GetRegionHeight(27)) + "\"" + b.backgroundAttribute() + "></td></tr>";
    QString topAlignment;
    // Cell alignment is set only for two layers in mode "2". Music pages use the block's alignment
    // code and other pages use a fixed top-left.
    if (twoLayers && mode == QLatin1String("2"))
        topAlignment = v.musicPage ? b.alignment() : QStringLiteral(" align=\"left\" valign=\"top\"");

    QString styles = bodyRule(colourRule ? colour : QString());
    if (!v.musicPage)
        styles += CR + lines({"img{border:0}", "a:link{text-decoration: none}", "a:hover{text-decoration: none}"});
    styles += CR + rule;
    const QString page =
        lines({"<html>", "<head>", regionPageTitle(), "<style type=\"text/css\">", "<!--", styles, "-->",
               "</style></head>", "<body>",
               "<table width=\"" + num(b.width) + "\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">", "  <tr>",
               "    <td height=\"" + num(b.height) + "\"" + topAlignment + b.backgroundAttribute() + ">",
               "      " + content, "    </td>", "  </tr>" + filler, "</table>", v.sound + "</body>", "</html>"});

    // The returned cell is ">" for a switched-off block when stopWhenOff is set. Otherwise it is
    // the alignment and background attributes, ">" and the content, for the caller's open "<td".
    const QString result =
        b.switchedOff() && v.stopWhenOff ? QStringLiteral(">") : topAlignment + b.backgroundAttribute() + ">" + content;
    // Region 9's cell and content are saved for BuildSitePreview, which places them around its own
    // Layer4 block rather than using the returned cell.
    if (!v.musicPage && type == 9) {
        modCreateHtmlFiles().mstrRegion9Cell = " align=\"left\" valign=\"top\"" + b.backgroundAttribute() + ">";
        modCreateHtmlFiles().mstrRegion9Content = content;
    }
    // The page is written when the variant asks for it or in edit mode. The file name defaults to
    // "<type>.html".
    if (v.alwaysWrite || gintSiteViewMode == 0) {
        // A page that cannot be written is left as it was; the cell text serves the caller anyway.
        try {
            core::WriteSitePage(v.fileName.isEmpty() ? core::SitePagePath(num(type) + ".html") : v.fileName, page);
        } catch (const platform::VbError &) {
        }
    }
    return result;
}

namespace {

// Adds a leading "#" unless the colour is empty or already has one. For example "FF0000" becomes
// "#FF0000".
QString withHash(const QString &colour)
{
    return !colour.isEmpty() && !colour.startsWith(QLatin1Char('#')) ? QStringLiteral("#") + colour : colour;
}

// A step of a generator that goes on after a failing step: on a numbered failure the handler
// runs and the step's text stays out.
QString guarded(const std::function<QString()> &step, const std::function<void(const platform::VbError &)> &onError)
{
    try {
        return step();
    } catch (const platform::VbError &e) {
        onError(e);
        return QString();
    }
}

} // namespace

// ---- footer ---------------------------------------------------------------------------------

QString BuildRegionFramePage(int pageNumber, int siteRow)
{
    // Builds the footer: an optional owner-site row, the footer widget frame and the fixed notice
    // rows. In edit mode it also writes the footer as a page of its own.
    const QString label = serverLabel();
    const QString user = userKey();
    const QString key = siteKey();
    const QString host = widgetHost();
    const QString ownSite = ownSiteHost();

    const QString domain = core::MakerDomainName();
    // Texts stripped from the owner's site and filing columns: spaces, the maker domain, the
    // domain with dots replaced by "_" or by a full-width stop, and the operator's filing number.
    const QStringList removals{
        QStringLiteral(" "),
        domain,
        QString(domain).replace(QLatin1Char('.'), QLatin1Char('_')),
        QString(domain).replace(QLatin1Char('.'), QStringLiteral("。")),
        QString::fromUtf16(hosts::kOperatorFilingNumber),
    };
    // The stripped values are written back into the global grid, so the cleaning persists after
    // this call.
    for (int col : {kColOwnerSite, kColOwnerFiling})
        for (const QString &r : removals)
            site(siteRow, col) = vb::Replace(site(siteRow, col), r, QString());

    const QString ownerSite = site(siteRow, kColOwnerSite);
    const QString filing = site(siteRow, kColOwnerFiling);
    QString table = QStringLiteral("<table width=\"950\" border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\">") + CR;
    // The owner row appears only when both the site and the filing number are still non-empty
    // after stripping.
    if (!ownerSite.isEmpty() && !filing.isEmpty()) {
        const QString link = core::AttributeText(vb::LCase(vb::Left(ownerSite, 7)) == QLatin1String("http://") ? ownerSite : "http://" + ownerSite);
        table += lines({"     <tr>",
                        QStringLiteral("       <td height=\"20\" align=\"center\"><font size=\"2\" color=\"#666666\" "
                                       "style=\"BACKGROUND-COLOR: #ffffff\">主站网址:<a href=\"") +
                            link + "\" target=\"_blank\">" + ownerSite + QStringLiteral("</a> 备案号:<a href=\"http://") +
                            QString::fromUtf16(hosts::kFilingRegisterHost) + "\" target=\"_blank\">" + filing + "</a></font></td>",
                        "     </tr>"}) +
                 CR;
    }
    const QString www = "http://www" + gstrDomain;
    table += lines({
        "     <tr>",
        "       <td height=\"50\" align=\"center\"><iframe src=\"http://" + host + "/zorudevavi001.aspx?k1=" + user + "&k2=" +
            label + "&k3=" + vb::Replace(site(siteRow, kColPageColour), QStringLiteral("#"), QStringLiteral("--")) +
            "&k4=" + key + "\" width=\"950\" height=\"50\" frameborder=\"0\"  scrolling=\"No\" ></iframe></td>",
        "     </tr>",
        "     <tr>",
        "       <td height=\"10\" align=\"center\"><img src=\"http://" + QString::fromUtf16(hosts::kFrameHost) +
            "/images/orvaneline.gif\" /></td>",
        "     </tr>",
        "     <tr>",
        QStringLiteral("       <td height=\"20\" align=\"center\"><font size=\"2\" color=\"#666666\" style=\"BACKGROUND-COLOR: "
                       "#ffffff\">此网站(<a href=\"javascript:addBookmark('网店：") +
            ownSite + "','http://" + ownSite +
            QStringLiteral("')\">添加到收藏夹</a>)由用户通过『Kestrune』软件自助生成，Kestrune(<a href=\"") + www +
            "\" target=\"_blank\">" + domain + QStringLiteral("</a>)仅为其提供网络存储服务。[<a href=\"") + www +
            QStringLiteral("/velk\" target=\"_blank\">我也要自助建站</a>][<a href=\"") + www +
            QStringLiteral("/velkjb\" target=\"_blank\">报告不良信息</a>]</font></td>"),
        "     </tr>",
        "     <tr>",
        "       <td height=\"20\" align=\"center\"></td>",
        "     </tr>",
        "</table>",
    });
    // In view mode only the table is returned and no footer page is written.
    if (gintSiteViewMode != 0)
        return table;

    // In edit mode the page colour gets its "#" and is written back into the grid before it is
    // used as the body background.
    QString &colour = site(siteRow, kColPageColour);
    colour = withHash(colour);
    const QString page = lines({"<html>", "<head>", "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\" />",
                                sitePageTitle(), "<style type=\"text/css\">", "<!--", bodyRule(colour), "-->",
                                "</style></head>", "<body>", table, "</body>", "</html>"});
    // Written under the caller's page number; a write failure propagates.
    writeRegionPage(pageNumber, page);
    return table;
}

// ---- region content -------------------------------------------------------------------------

QString BuildRegionContent(int regionType, int siteRow)
{
    // Builds a region that may carry a server widget. The widget frame is built first and appended
    // after the block's own content.
    const QString frame = widget(regionType);
    const Block b = readBlock(regionType, siteRow);
    // A switched-off block gives ">" and drops its widget as well; nothing is written.
    if (b.switchedOff())
        return QStringLiteral(">");
    // Unlike BuildRegionPageVariant, an empty mode column is not turned into "2", so it takes the
    // picture-in-layer branch.
    const QString mode = vb::Left(b.layerMode, 1);
    // Widget regions never link their picture.
    const QString picture = pictureElement(b, QString());
    const bool twoLayers = !picture.isEmpty() && !b.layerText.isEmpty();
    QString content;
    // Text alone is used as it is. A picture alone still gets its sized table here, unlike in
    // BuildRegionPageVariant.
    if (picture.isEmpty()) {
        content = b.layerText;
    } else if (!twoLayers) {
        content = pictureTable(b, picture);
    } else {
        // The inner layer is numbered type + 100, for example Layer123 for region 23, so it does
        // not clash with the outer Layer23.
        const QString inner = "<div id=\"Layer" + num(regionType + 100) + "\">";
        content = mode != QLatin1String("2") ? inner + pictureTable(b, picture) + "</div>" + CR + b.layerText
                                             : inner + b.layerText + "</div>" + CR + pictureTable(b, picture);
    }

    QString rule, secondRule;
    // Any non-empty content is wrapped in a positioned Layer<type> div, and its rule, plus the
    // inner rule for two layers, always goes into the shared styles.
    if (!content.isEmpty()) {
        rule = layerRule(regionType, b.width, b.height);
        appendLayerRule(rule);
        content = "<div id=\"Layer" + num(regionType) + "\">" + content + "</div>";
        if (twoLayers) {
            secondRule = layerRule(regionType + 100, b.width, b.height);
            appendLayerRule(secondRule);
        }
    }
    // Only two layers in mode "2" get the block's alignment on the cell.
    const QString topAlignment = twoLayers && mode == QLatin1String("2") ? b.alignment() : QString();

    if (gintSiteViewMode == 0) {
        const QString page = lines(
            {"<html>", "<head>", regionPageTitle(), "<style type=\"text/css\">", "<!--", bodyRule(QString()), rule, secondRule,
             "-->", "</style></head>", "<body>",
             "<table width=\"" + num(b.width) + "\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">", "  <tr>",
             "    <td height=\"" + num(b.height) + "\"" + topAlignment + b.backgroundAttribute() + ">",
             "      " + content + frame, "    </td>", "  </tr>", "</table>", "</body>", "</html>"});
        // Written as "<type>.html" in edit mode; a write error propagates to the caller.
        writeRegionPage(regionType, page);
    }
    return topAlignment + b.backgroundAttribute() + ">" + content + frame;
}

// ---- region pages and music -----------------------------------------------------------------

QString BuildRegionPage(int regionType, int siteRow) { return BuildRegionPageVariant(regionType, siteRow, {}); }

// Region 4 as a music page: the player block is built with the given autoplay number as text, and
// the grid's music switch decides whether it replaces the layer text.
QString BuildMusicRegionPage(int siteRow, int autoplay)
{
    RegionPageVariant v;
    v.musicPage = true;
    // The lambda captures by reference; it is only called inside BuildRegionPageVariant below,
    // while siteRow and autoplay are still alive.
    v.musicBlock = [&] { return BuildMusicPlayerHtml(siteRow, num(autoplay)); };
    return BuildRegionPageVariant(4, siteRow, v);
}

// Cuts kMusicOptionCount fields, each ending at a comma; any text after the last comma is not
// taken. For example "1,50,0," gives "1", "50", "0" and then empty fields.
QStringList ParseMusicOptions(const QString &list)
{
    QStringList fields;
    QString rest = list;
    for (int i = 0; i < kMusicOptionCount; ++i) {
        const qsizetype comma = rest.indexOf(QLatin1Char(','));
        if (comma < 0) {
            fields << QString(); // past the last comma every field is empty
            continue;
        }
        fields << rest.left(comma);
        rest = rest.mid(comma + 1);
    }
    return fields;
}

MusicSettings MusicSettingsOfSite(int siteRow)
{
    // Default for each option position, used in place of an empty field. Positions 4 and 8 default
    // to "" and so stay empty.
    static const char *const defaults[kMusicOptionCount] = {"1", "50", "0", "#FFFF80", "", "0", "3000", "0", ""};
    MusicSettings s;
    s.address = site(siteRow, kColMusicAddress);
    s.musicOff = site(siteRow, kColMusicOff);
    s.player = site(siteRow, kColMusicPlayer);
    s.lyricsShown = site(siteRow, kColLyricsShown);
    s.lyrics = site(siteRow, kColLyrics);
    s.regionText = site(siteRow, core::GetRegionLayerBase(4) + core::kLayerText);
    // ParseMusicOptions always returns kMusicOptionCount entries, so the default loop below can
    // index every position.
    s.options = ParseMusicOptions(site(siteRow, kColMusicOptions));
    for (int i = 0; i < kMusicOptionCount; ++i)
        if (s.options[i].isEmpty())
            s.options[i] = QString::fromLatin1(defaults[i]);
    return s;
}

QString BuildMusicBlock(const MusicSettings &settings, const QString &autoplay, const MusicBlockRules &rules)
{
    // Pads the options to the full count so that callers passing a shorter list can still be
    // indexed up to f[8].
    QStringList f = settings.options;
    while (f.size() < kMusicOptionCount)
        f << QString();
    // The player row is present unless music is off ("1") or the player column is "0". The lyrics
    // marquee is 168 high with the row and 210 without it, since 168 + 42 for the player = 210.
    const bool playerRow = settings.musicOff != QLatin1String("1") && settings.player != QLatin1String("0");
    const QString marqueeHeight = playerRow ? QStringLiteral("168") : QStringLiteral("210");
    // The two comment placeholders are filled by the Replace calls at the end, after the lyrics
    // and player cell are built.
    QString table = lines({"<table width=\"280\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">", "   <tr>",
                           "     <td width=\"20\" height=\"" + marqueeHeight + "\"></td>",
                           "     <td width=\"240\"><!--$*Replace#GC#*$--></td>", "     <td width=\"20\"></td>", "   </tr>"});
    if (playerRow)
        table += CR + lines({"   <tr>", "     <!--$*Replace#Player#*$-->", "     </tr>"});
    table += CR + QStringLiteral("</table>");

    QString lyrics = settings.lyrics;
    // Option 5 chooses the emphasis: 1 italic, 2 bold, 3 both; any other value leaves the lyrics
    // plain.
    if (f[5] == QLatin1String("1"))
        lyrics = "<em>" + lyrics + "</em>";
    else if (f[5] == QLatin1String("2"))
        lyrics = "<strong>" + lyrics + "</strong>";
    else if (f[5] == QLatin1String("3"))
        lyrics = "<em><strong>" + lyrics + "</strong></em>";
    // Option 3 is the text colour and option 4 the effect or background colour; both get a leading
    // "#" when set.
    f[3] = withHash(f[3]);
    f[4] = withHash(f[4]);

    // Option 7 chooses the effect: 1 a shadow filter (default colour #FF0000), 2 a glow filter
    // (default #00CCCC). Otherwise a font tag is used, with a background colour only when option 4
    // is set.
    if (f[7] == QLatin1String("1")) {
        lyrics = "<DIV style=\"FONT-SIZE: 15px; FILTER: shadow(color=" + (f[4].isEmpty() ? QStringLiteral("#FF0000") : f[4]) +
                 "); WIDTH: 100%; COLOR: " + f[3] + QStringLiteral("; LINE-HEIGHT: 150%; FONT-FAMILY: 宋体\">") + lyrics +
                 "</DIV>";
    } else if (f[7] == QLatin1String("2")) {
        lyrics = "<SPAN style=\"DISPLAY: inline-block; FILTER: glow(color=" +
                 (f[4].isEmpty() ? QStringLiteral("#00CCCC") : f[4]) + ",strength=3); COLOR:" + f[3] +
                 QStringLiteral("; LINE-HEIGHT: 1.3em; FONT-SIZE: 15px; FONT-FAMILY: 宋体\">") + lyrics + "</SPAN>";
    } else {
        lyrics = "<font style=\"" + (f[4].isEmpty() ? QString() : "BACKGROUND-COLOR: " + f[4] + "; ") +
                 QStringLiteral("FONT-FAMILY: 宋体; COLOR: ") + f[3] + "; FONT-SIZE: 15px\">" + lyrics + "</font>";
    }
    // With lyricsOnlyWhenShown the marquee is dropped unless lyrics are shown. Option 6 is the
    // scroll delay, and option 8 is placed before the lyrics inside the marquee.
    QString lyricsPart = rules.lyricsOnlyWhenShown && settings.lyricsShown != QLatin1String("1") ? QString() :
                         "<marquee align=\"left\" behavior=\"scroll\" direction=\"up\" height=\"" + marqueeHeight +
                         "\" width=\"240\" scrollamount=\"15\" scrolldelay=\"" + f[6] +
                         "\" onMouseOut=\"this.start()\" onMouseOver=\"this.stop()\">" + f[8] + lyrics + "</marquee>";

    // Only autoplay "0" turns autostart off; any other text, empty included, turns it on.
    const QString start = autoplay == QLatin1String("0") ? QStringLiteral("autostart=\"false\"") : QStringLiteral("autostart=\"true\"");
    QString playerCell;
    // The player cell is built only when the player column is "1". When music is off its source is
    // empty, option 1 gives the opacity, option 2 the filter style and option 0 the loop value.
    if (settings.player == QLatin1String("1")) {
        const QString source = settings.musicOff == QLatin1String("1") ? QString() : core::AttributeText(settings.address);
        playerCell = "<td height=\"42\" colspan=\"3\" style=\"FILTER: alpha (opacity=" + f[1] + ",style=" + f[2] +
                     ")\"><embed src=" + source + " width=280 height=42 type=audio/mpeg loop=\"" + f[0] + "\" " + start +
                     " volume=\"0\"></td>";
    }
    // With regionTextWhenSilent, a site whose music is off and whose player is "0" shows region
    // 4's layer text in place of the lyrics.
    if (rules.regionTextWhenSilent && settings.musicOff == QLatin1String("1") && settings.player == QLatin1String("0"))
        lyricsPart = settings.regionText;

    table = vb::Replace(table, QStringLiteral("<!--$*Replace#GC#*$-->"), lyricsPart);
    return vb::Replace(table, QStringLiteral("<!--$*Replace#Player#*$-->"), playerCell);
}

QString BuildMusicPlayerHtml(int siteRow, const QString &autoplay)
{
    // Uses the default MusicBlockRules.
    return BuildMusicBlock(MusicSettingsOfSite(siteRow), autoplay);
}

// ---- the goods-category grids -----------------------------------------------------------------

namespace {

QString spacerColour(const StrArray &area, int category)
{
    // Column 100 of the category's row holds the spacer colour; empty gives no bgcolor attribute.
    const QString colour = area(category, 100);
    return colour.isEmpty() ? QString() : " bgcolor=\"" + colour + "\"";
}

} // namespace

// Builds one 1000-wide block per goods category. Before each block it loads that category's
// settings into columns 201 to 270 of the site row and points gintCurGoodsType at it, then builds
// regions 20 to 26, 30 and 31. At the end the saved category and its columns are restored.
QString BuildSiteGrid(int siteRow)
{
    const int saved = gintCurGoodsType;
    StrArray area;
    QString out;

    // Copies columns 1 to 70 of the current category into site columns 201 to 270; it is used to
    // restore the grid after a failure and at the end.
    auto reload = [&] {
        for (int c = 201; c <= 270; ++c)
            site(siteRow, c) = area(gintCurGoodsType, c - 200);
    };
    // Runs on each failing step: it restores the saved category and its columns and shows a
    // message box, so several failures show several boxes.
    auto recover = [&](const platform::VbError &) {
        gintCurGoodsType = saved;
        reload();
        platform::MsgBox(QStringLiteral("遇到意外误。"), platform::vbInformation, QStringLiteral("提示"));
    };
    auto step = [&](const std::function<void()> &f) {
        guarded(
            [&] {
                f();
                return QString();
            },
            recover);
    };
    auto region = [&](int type) { return guarded([&] { return BuildRegionPage(type, siteRow); }, recover); };
    auto content = [&](int type) { return guarded([&] { return BuildRegionContent(type, siteRow); }, recover); };

    // View mode reads the view copy of the goods areas, edit mode the edited ones.
    step([&] { area = gintSiteViewMode != 0 ? gstrGoodsAreaView : gstrGoodsArea; });
    qsizetype lastRow = -1;
    // If reading the bound fails, lastRow stays -1 and no category is built. Otherwise rows 0 to
    // UBound(1) - 1 are built.
    step([&] { lastRow = area.UBound(1); });
    for (qsizetype i = 0; i < lastRow; ++i) {
        step([&] {
            // The region builders below read these columns, so they must hold category i before
            // regions 20 to 26 are built.
            for (int c = 201; c <= 270; ++c)
                site(siteRow, c) = area(i, c - 200);
        });
        for (int t = 20; t <= 26; ++t)
            step([&] {
                QString &code = site(siteRow, core::GetRegionLayerBase(t) + core::kDisplayCode);
                // Display codes shorter than four characters get a leading "1", written back into
                // the grid. For example "012" becomes "1012", which is switched on.
                if (code.size() < 4)
                    code = QStringLiteral("1") + code;
            });
        // Must be set before region 22 and the widget regions 23 and 24, which read the current
        // category's name.
        gintCurGoodsType = int(i);
        QString spacer;
        step([&] { spacer = spacerColour(area, int(i)); });

        out += CR + lines({
            "<table width=\"1000\" border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\">",
            "  <tr>",
            "    <td width=\"25\"" + region(30) + "</td>",
            "    <td width=\"950\"><table width=\"950\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">",
            "      <tr>",
            "        <td><table width=\"950\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">",
            "          <tr>",
            "            <td width=\"100\" height=\"70\"" + region(20) + "</td>",
            "            <td width=\"160\"" + region(21) + "</td>",
            "            <td width=\"690\"" + region(22) + "</td>",
            "          </tr>",
            "        </table></td>",
            "      </tr>",
            "      <tr>",
            "        <td><table width=\"950\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">",
            "          <tr>",
            "            <td width=\"100\" rowspan=\"2\" align=\"left\" valign=\"top\"><table width=\"100\" border=\"0\" "
            "cellspacing=\"0\" cellpadding=\"0\">",
            "              <tr>",
            "                <td height=\"440\"" + content(23) + "</td>",
            "              </tr>",
            "              <tr>",
            "                <td height=\"10\"" + spacer + "></td>",
            "              </tr>",
            "              <tr>",
            "                <td height=\"440\"" + content(24) + "</td>",
            "              </tr>",
            "            </table></td>",
            "            <td width=\"850\"><table width=\"850\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">",
            "              <tr>",
            "                <td width=\"160\" height=\"880\" align=\"center\" valign=\"bottom\"" + spacer +
                "><table width=\"158\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">",
            "                  <tr>",
            "                    <td height=\"879\" align=\"left\" valign=\"top\" bgcolor=\"#FFFFFF\"" + region(25) + "</td>",
            "                  </tr>",
            "                </table></td>",
            "                <td width=\"690\" align=\"center\" valign=\"middle\"" + region(26) + "</td>",
            "              </tr>",
            "            </table></td>",
            "          </tr>",
            "          <tr>",
            "            <td height=\"10\"" + spacer + "></td>",
            "          </tr>",
            "        </table></td>",
            "      </tr>",
            "      <tr>",
            "        <td height=\"10\"></td>",
            "      </tr>",
            "    </table></td>",
            "    <td width=\"25\"" + region(31) + "</td>",
            "  </tr>",
            "</table>",
        });
    }
    // Restores the category the caller had and reloads its settings into columns 201 to 270.
    gintCurGoodsType = saved;
    step(reload);
    return out;
}

// ---- the whole-site preview -------------------------------------------------------------------

QString BuildSitePreview(int siteRow)
{
    // Builds the whole site as one page: head, main table, category grid, footers, footer frame
    // and background sound. The head's layer-style placeholder is filled last, with the rules
    // gathered while the body was built.
    SiteBuildState &state = modCreateHtmlFiles();
    // Every failing step shows its error text in a message box, and its piece of the page stays
    // empty.
    auto report = [](const platform::VbError &e) {
        platform::MsgBox(QStringLiteral("提示：") + CR + QStringLiteral("遇到错误：") + e.description(), platform::vbInformation,
                         QStringLiteral("提示"));
    };
    auto step = [&](const std::function<QString()> &f) { return guarded(f, report); };
    auto region = [&](int type) { return step([&] { return BuildRegionPage(type, siteRow); }); };
    auto content = [&](int type) { return step([&] { return BuildRegionContent(type, siteRow); }); };
    auto colourOf = [&](int col) {
        return step([&] {
            const QString c = site(siteRow, col);
            return c.isEmpty() ? QString() : " bgcolor=\"" + c + "\"";
        });
    };

    // Region 9 is built first so that mstrRegion9Cell and mstrRegion9Content are ready for the
    // main table. Its own return value is not used.
    state.mstrLayerStyles.clear();
    step([&] { return BuildRegionPage(9, siteRow); });
    // Replaces whatever region 9 left with the fixed rules for Layer4, Layer1_1 and Layer2_1.
    // Layer2_1 has a higher z-index than Layer1_1, so the header widgets sit above region 0's
    // picture. Regions built after this add their rules.
    state.mstrLayerStyles = lines({"#Layer4 {", "  position:absolute;", "  width:750px;", "  height:500px;", "  z-index:4;}",
                                   "#Layer1_1 {", "  position:absolute;", "  width:950px;", "  height:150px;", "  z-index:5;}",
                                   "#Layer2_1 {", "  position:absolute;", "  width:950px;", "  height:150px;", "  z-index:6;}"});

    // The page colour is normalised with "#" and written back into the grid before it becomes the
    // body background.
    const QString bodyStyle = step([&] {
        QString &colour = site(siteRow, kColPageColour);
        colour = withHash(colour);
        return bodyRule(colour);
    });

    // The placeholder comment inside the style block is swapped for mstrLayerStyles only after the
    // whole body is built, because the region builders keep adding rules until then.
    const QString head = lines({"<html>", "<head>", "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\" />",
                                sitePageTitle(), "<style type=\"text/css\">", "<!--", bodyStyle, "img{border:0px}",
                                "a:link{text-decoration: none}", "a:hover{text-decoration: none}", "<!--$*#LayerHtml*$-->",
                                "-->", "</style>", "<script type=\"text/javascript\">", "function addBookmark(title,url) {",
                                "if (window.sidebar) {", "window.sidebar.addPanel(title, url,\"\");",
                                "} else if( document.all ) {", "window.external.AddFavorite( url, title);",
                                "} else if( window.opera && window.print ) {", "return true;", "}", "}", "</script></head>"});

    // Built once and used for both full-width spacer rows and the gap beside region 8.
    const QString spacer34 = colourOf(kColSpacerColour);
    const QString spacerRow = "          <td height=\"10\" colspan=\"3\" align=\"center\" valign=\"middle\"" + spacer34 + "></td>";
    const QString table950 = "<table width=\"950\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">";
    // Region widths and heights here match the cell sizes; side regions 28 and 29 flank the
    // 950-wide column.
    const QString mainTable = lines({
        "<table width=\"1000\" height=\"690\" border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\">",
        "  <tr>",
        "    <td width=\"25\"" + region(28) + "</td>",
        "    <td width=\"950\">" + table950,
        // header band: the positioned widgets above the region-0 picture
        "        <tr>",
        "          <td height=\"150\" colspan=\"3\" align=\"left\" valign=\"top\"><div id=\"Layer2_1\">" + table950,
        "            <tr>",
        "              <td width=\"160\" height=\"150\">&nbsp;</td>",
        "              <td width=\"120\"><table width=\"120\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">",
        "                <tr>",
        "                  <td height=\"15\"></td>",
        "                </tr>",
        "                <tr>",
        "                  <td height=\"120\"" + region(1) + "</td>",
        "                </tr>",
        "                <tr>",
        "                  <td height=\"15\"></td>",
        "                </tr>",
        "              </table></td>",
        "              <td width=\"50\">&nbsp;</td>",
        "              <td width=\"300\"><table width=\"300\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">",
        "                <tr>",
        "                  <td height=\"95\">&nbsp;</td>",
        "                </tr>",
        "                <tr>",
        "                  <td height=\"40\"" + content(2) + "</td>",
        "                </tr>",
        "                <tr>",
        "                  <td height=\"15\"></td>",
        "                </tr>",
        "              </table></td>",
        "              <td width=\"320\">&nbsp;</td>",
        "            </tr>",
        "          </table></div><div id=\"Layer1_1\">" + table950,
        "            <tr>",
        "              <td height=\"150\"" + region(0) + "</td>",
        "            </tr>",
        "          </table></div></td>",
        "        </tr>",
        "        <tr>",
        "          <td height=\"25\" colspan=\"3\"" + region(3) + "</td>",
        "        </tr>",
        "        <tr>",
        "          <td width=\"280\" height=\"210\"" + region(4) + "</td>",
        "          <td width=\"350\"" + content(5) + "</td>",
        "          <td width=\"320\"" + region(6) + "</td>",
        "        </tr>",
        "        <tr>",
        "          <td height=\"50\" colspan=\"3\"" + region(7) + "</td>",
        "        </tr>",
        "        <tr>",
        spacerRow,
        "        </tr>",
        // middle band: region 8 on the left, the main area with its positioned regions on the right
        "        <tr>",
        "          <td height=\"500\" colspan=\"3\" align=\"center\" valign=\"middle\">" + table950,
        "            <tr>",
        "              <td width=\"190\" height=\"500\" align=\"center\" valign=\"middle\"" + colourOf(kColLeftBandColour) +
            "><table width=\"188\" height=\"498\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\">",
        "                <tr>",
        "                  <td align=\"left\" valign=\"top\" bgcolor=\"#FFFFFF\"" + region(8) + "</td>",
        "                </tr>",
        "              </table></td>",
        "              <td width=\"10\"" + spacer34 + "></td>",
        "              <td width=\"750\"" + state.mstrRegion9Cell +
            "<div id=\"Layer4\"><table width=\"750\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">",
        "                <tr>",
        "                  <td width=\"30\" height=\"30\">&nbsp;</td>",
        "                  <td width=\"690\">&nbsp;</td>",
        "                  <td width=\"30\">&nbsp;</td>",
        "                </tr>",
        "                <tr>",
        "                  <td height=\"290\">&nbsp;</td>",
        "                  <td align=\"left\" valign=\"top\"><table width=\"690\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">",
        "                    <tr>",
        "                      <td width=\"170\" height=\"130\"" + region(10) + "</td>",
        "                      <td width=\"30\">&nbsp;</td>",
        "                      <td width=\"170\"" + region(11) + "</td>",
        "                      <td width=\"30\">&nbsp;</td>",
        "                      <td width=\"290\" rowspan=\"3\"" + region(14) + "</td>",
        "                    </tr>",
        "                    <tr>",
        "                      <td height=\"30\">&nbsp;</td>",
        "                      <td>&nbsp;</td>",
        "                      <td>&nbsp;</td>",
        "                      <td>&nbsp;</td>",
        "                    </tr>",
        "                    <tr>",
        "                      <td height=\"130\"" + region(12) + "</td>",
        "                      <td>&nbsp;</td>",
        "                      <td" + region(13) + "</td>",
        "                      <td>&nbsp;</td>",
        "                    </tr>",
        "                  </table></td>",
        "                  <td>&nbsp;</td>",
        "                </tr>",
        "                <tr>",
        "                  <td height=\"30\">&nbsp;</td>",
        "                  <td>&nbsp;</td>",
        "                  <td>&nbsp;</td>",
        "                </tr>",
        "                <tr>",
        "                  <td height=\"120\">&nbsp;</td>",
        "                  <td" + content(15) + "</td>",
        "                  <td>&nbsp;</td>",
        "                </tr>",
        "                <tr>",
        "                  <td height=\"30\">&nbsp;</td>",
        "                  <td>&nbsp;</td>",
        "                  <td>&nbsp;</td>",
        "                </tr>",
        "              </table></div>" + state.mstrRegion9Content + "</td>",
        "            </tr>",
        "          </table></td>",
        "        </tr>",
        "        <tr>",
        spacerRow,
        "        </tr>",
        "        <tr>",
        "          <td height=\"50\" colspan=\"3\"" + region(16) + "</td>",
        "        </tr>",
        "        <tr>",
        "          <td height=\"50\" colspan=\"3\"" + region(17) + "</td>",
        "        </tr>",
        "        <tr>",
        "          <td height=\"290\" colspan=\"3\"" + region(18) + "</td>",
        "        </tr>",
        "        <tr>",
        "          <td height=\"50\" colspan=\"3\"" + region(19) + "</td>",
        "        </tr>",
        "    </table></td>",
        "    <td width=\"25\"" + region(29) + "</td>",
        "  </tr>",
        "</table>",
    });

    // Built after the main table, so its layer rules follow the main table's in the shared styles.
    const QString grid = step([&] { return BuildSiteGrid(siteRow); });
    const QString footers = lines({
        "<table width=\"1000\" border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\">",
        "  <tr>",
        step([&] { return "    <td width=\"25\" align=\"center\" valign=\"top\" background=\"" + site(siteRow, 301) + "\"></td>"; }),
        "    <td width=\"950\" height=\"50\"" + region(27) + "</td>",
        step([&] { return "    <td width=\"25\" align=\"center\" valign=\"top\" background=\"" + site(siteRow, 311) + "\"></td>"; }),
        "  </tr>",
        "</table>",
        "<table width=\"1000\" border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\">",
        "  <tr>",
        "    <td height=\"25\"" + region(32) + "</td>",
        "  </tr>",
        "  <tr>",
        "    <td height=\"50\">&nbsp;</td>",
        "  </tr>",
        "</table>",
    });

    // Background sound is used only when a music address is set, music is on ("0") and the player
    // column is "0", that is when no player is shown. The loop count is the first music option, or
    // "1" when that is not numeric.
    const QString sound = step([&] {
        QString count = core::GetFirstItem(site(siteRow, kColMusicOptions), QStringLiteral(","));
        if (!vb::IsNumeric(count))
            count = QStringLiteral("1");
        const QString address = site(siteRow, kColMusicAddress);
        if (address.isEmpty() || site(siteRow, kColMusicOff) != QLatin1String("0") ||
            site(siteRow, kColMusicPlayer) != QLatin1String("0"))
            return QString();
        return "<bgsound src=\"" + core::AttributeText(address) + "\" loop=" + count + ">";
    });
    // In view mode BuildRegionFramePage only returns the footer table; in edit mode it also writes
    // the footer page.
    const QString frame = step([&] { return BuildRegionFramePage(core::kFooterPageNumber, siteRow); });

    const QString body = lines({"<body>", mainTable, grid, footers, "<br />", frame, sound,
                                "<p>&nbsp;</p>", "<p>&nbsp;</p>", "<p>&nbsp;</p></body>", "</html>"});
    // The styles gathered while building the body are put into the head in place of the
    // placeholder.
    const QString page = vb::Replace(head, QStringLiteral("<!--$*#LayerHtml*$-->"), state.mstrLayerStyles) + CR + body;

    // Only view mode writes the combined page as view.html. In edit mode the regions have written
    // their own pages, and the page is only returned.
    if (gintSiteViewMode != 0)
        step([&] {
            core::WriteSitePage(core::SitePagePath(QStringLiteral("view.html")), page);
            return QString();
        });
    return page;
}

} // namespace website
