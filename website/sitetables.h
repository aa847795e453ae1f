#pragma once
// The hosted site's tables (program-wide values in core/globals) and their upload text.
#include <QString>

namespace website {

// The shapes the generators and dialogs expect of the site tables.
inline constexpr int kSiteInfoRows = 3;    // 0 working copy, 1 being published, 2 last published
inline constexpr int kSiteInfoCols = 347;  // columns 0 to 346
inline constexpr int kGoodsAreaCols = 132; // columns 0 to 131
inline constexpr int kGoodsTypeCols = 3;
inline constexpr int kAllGoodsCols = 8;

// Page-level columns of gstrSiteInfo.
enum SiteColumn : int {
    kColPageColour = 331,
    kColLeftBandColour = 333,
    kColSpacerColour = 334,
    kColOwnerSite = 336,
    kColOwnerFiling = 337,
    kColPublishState = 340,
    kColMusicAddress = 341,
    kColMusicOff = 342,
    kColMusicPlayer = 343,
    kColLyricsShown = 344,
    kColMusicOptions = 345,
    kColLyrics = 346,
};

// The eight serialised tables joined in transport form ("{/F}", "{//R}", "{///T}"): row 1 of
// gstrSiteInfo, row 0 of gstrGoodsAreaMode, every row of the others; then "<", ">" and "'" become
// "&x_;", "&d_;" and "''". A table that has not been created fails with 9.
QString BuildSiteUploadText();

} // namespace website
