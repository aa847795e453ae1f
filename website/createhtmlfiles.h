#pragma once
// The generator of the hosted shop website: the region pages, their content and widgets, the
// background-music block, the page footer, the goods-category grids and the whole-site preview.
// Every builder reads the site tables of core/globals for one site row and returns HTML text
// whose lines are separated by a carriage return alone. While gintSiteViewMode is 0 the region
// builders also write their region as a stand-alone GBK page into the user's temporary folder.
#include <QString>
#include <QStringList>
#include <functional>

namespace website {

// The page-level state shared by the builders while a site page is put together.
struct SiteBuildState {
    QString mstrLayerStyles;    // CSS rules of the positioned layers built so far
    QString mstrRegion9Cell;    // region 9's cell attributes and ">", left by BuildRegionPage(9, ...)
    QString mstrRegion9Content; // region 9's content
};
SiteBuildState &modCreateHtmlFiles();

// The footer of a site page (owner row, the footer frame, separator and notice) for a site row.
// Cleans columns 336 and 337 of the row (blanks, the maker's domain in its three forms, the
// operator's filing number) and writes them back; while gintSiteViewMode is 0 it puts "#" before
// column 331 and writes the footer page pageNumber + ".html". File failures reach the caller.
QString BuildRegionFramePage(int pageNumber, int siteRow);

// The rest of a region's cell (attributes, ">" and content, then the region's server widget).
// Appends the region's layer rules to mstrLayerStyles and writes regionType + ".html".
// A switched-off region gives ">" and nothing else.
QString BuildRegionContent(int regionType, int siteRow);

// The rest of the cell of a region without server widget; region 4 carries the background-music
// block when the site has music or lyrics. Region 9 also fills mstrRegion9Cell/-Content. Page
// file failures are passed over.
QString BuildRegionPage(int regionType, int siteRow);

// The variants of a region page without widget.
struct RegionPageVariant {
    // The music region's own rules: no picture link, no page colour, no picture and link style
    // rules, the region's own alignment for a positioned layer, no filler row or region-9 values.
    bool musicPage = false;
    bool stopWhenOff = true; // a switched-off region gives ">" (music page: at once, nothing else)
    bool keepRule = true;    // the layer rule is appended to mstrLayerStyles
    std::function<bool()> musicOn;       // region 4's music switch; default: the site row's
    std::function<QString()> musicBlock; // region 4's music block; default: the site row's
    QString sound;    // put at the start of the "</body>" line
    QString fileName; // the page file; default: the region type + ".html"
    bool alwaysWrite = false; // write the page also in view mode
};
QString BuildRegionPageVariant(int regionType, int siteRow, const RegionPageVariant &variant);

// Region 4 built from the stored settings with the music starting by itself (autoplay nonzero)
// or not; a switched-off region gives ">" with no page and no rule.
QString BuildMusicRegionPage(int siteRow, int autoplay);

// The settings of a background-music block: from a site row (empty options take their
// defaults) or from the music dialog's items.
struct MusicSettings {
    QString address;    // column 341
    QString musicOff;   // column 342, "1" no music
    QString player;     // column 343, "1" player shown
    QString lyricsShown; // column 344, "1" lyrics shown
    QString lyrics;     // column 346, the lyrics HTML
    QString regionText; // column 46, region 4's own layer text
    // The music options: 0 play count, 1 opacity, 2 filter style, 3 lyrics colour, 4 lyrics
    // background (shadow/glow) colour, 5 font style, 6 scroll delay, 7 effect, 8 pause hint.
    QStringList options = QStringList(9, QString());
};
inline constexpr int kMusicOptionCount = 9;

// The first nine comma-ended fields of a music option list; fields past the last comma are
// empty.
QStringList ParseMusicOptions(const QString &list);
// The settings of a site row with the defaults of empty options.
MusicSettings MusicSettingsOfSite(int siteRow);
// How the music block treats the lyrics.
struct MusicBlockRules {
    bool lyricsOnlyWhenShown = false; // no lyrics unless lyricsShown is "1"
    bool regionTextWhenSilent = true; // music off and player hidden: region 4's own text
};
// The music block of the given settings, options used as they are.
QString BuildMusicBlock(const MusicSettings &settings, const QString &autoplay, const MusicBlockRules &rules = {});

// The music block of a site row: autoplay "0" keeps the music from starting by itself.
QString BuildMusicPlayerHtml(int siteRow, const QString &autoplay);

// The grids of every goods-category page of the site row, one 1000-pixel table each.
QString BuildSiteGrid(int siteRow);

// The whole site as one HTML page.
QString BuildSitePreview(int siteRow);

} // namespace website
