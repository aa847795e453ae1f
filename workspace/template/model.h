#pragma once
// The state of the decoration workspace that its logic reads and writes: the template being
// edited, its parsed header and counts, the flags of the load and edit commands, and the hidden
// labels used as named fields (the window binds them to its controls).
#include "core/strarray.h"

#include <QString>

namespace workspace {

struct WorkspaceLabels {
    QString labAboutMe;       // page kind: "1" shop home page, "2" item-detail page
    QString labWindow;        // "1" while the window is open
    QString labOpenFlag;      // "1" once a template has been handed to the loader
    QString labViewFlag = QStringLiteral("0"); // "1" only while a view-mode build runs
    QString labCodeFor;       // "1": the next copy takes the marketplace variant
    QString labCodeUseFlag;   // the code-usage help has been shown once
    QString labMBName;        // the loaded template's name
    QString labMBViewPic;     // the loaded template's preview picture
    QString labShopURL;       // shop address from the shop data
    QString labFavoritesCode; // favourites code from the shop data
    QString labEditBBMBName;  // the item imported into an item-detail template
    QString labEditBBURL;
    QString labEditBBPicURL;
    QString labDPBB;          // matching-item count shown on its panel
    QString labXGBB;          // related-item count shown on its panel
    QString labSignFlag = QStringLiteral("0"); // the sign's missing-picture warning was shown
};

struct WorkspaceModel {
    QString mstrTemplate;      // the template text being edited
    StrArray mstrHead;         // its header, one row: field k is header line k
    StrArray mintModuleCount;  // header line 8 split at "{,}": item n counts kind n
    bool mblnFillShopData = false; // the next load fills in the user's shop data
    bool mblnChanged = false;
    WorkspaceLabels labels;
};

} // namespace workspace
