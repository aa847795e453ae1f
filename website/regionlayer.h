#pragma once
// One region of a hosted-site page rendered on its own: the region's cell content (background,
// picture or Flash movie or music player, and a positioned layer) from the site table, with a
// stand-alone page of the region written to the user's temporary folder.
#include <QString>

namespace website {

struct RegionLayerResult {
    QString cell;  // the cell's attributes + ">" + content; ">" alone for a hidden region
    QString page;  // the stand-alone page written as type + ".html"
    QString layerRule; // the positioned layer's style rule, "" when the region has none
};

// Region type 0 to 32 of site row (gstrSiteInfo). Every layer rule made is appended to
// layerStyles (rules separated by CR). The page file is replaced whole or not at all; a failed
// write is passed over.
RegionLayerResult BuildRegionLayerPage(int type, int row, QString &layerStyles);

} // namespace website
