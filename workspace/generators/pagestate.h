#pragma once
// What a page build produces and the module generators rewrite: the two variants of the page
// and the position tables of the edit buttons (rows = instances, columns 0 to 3; column 1 the
// button's left, column 2 its top, in page pixels).
#include "core/strarray.h"

#include <QString>
#include <optional>

namespace workspace {

// Where a panel of the page canvas goes, in page pixels.
struct PanelGeometry {
    bool placed = false;
    qint64 left = 0, top = 0, width = 0, height = 0;
};

// The editing panels of an item-detail page and what the window shows in them.
struct ItemPanels {
    PanelGeometry goodsPic, goodsInfo, note, dpbb, xgbb; // picGoodsPic, picGoodsInfo, picNote, picDPBB, picXGBB
    PanelGeometry goodsWeb, noteWeb; // the browser frames picGoodsWeb, picNoteWeb inside their panels
    QString labBBPicInfo;            // the size note of the item pictures
    struct Pane {
        QString file;          // the preview page of the slot
        QString width, height; // the picture's size in the 100 x 100 pane ("" when unknown)
    };
    Pane panes[8];
    QString goodsInfoFile, noteFile; // the description and buy-notes pages
    // Copy buttons of the three areas: left and top, each set only when it could be read.
    std::optional<qint64> copyTopLeft, copyTopTop, copyPicXQLeft, copyPicXQTop, copyGMXZLeft, copyGMXZTop;
};

struct PageState {
    QString mstrPageFile;   // the page file of the last build, "" until the first one
    QString mstrPageCode;   // the display variant (also the code for other platforms)
    QString mstrTBPageCode; // the marketplace variant

    StrArray mstrSignButPos, mstrShopHomeButPos, mstrCreditButPos, mstrFavoritesButPos;
    StrArray mstrCustomRightButPos, mstrCustomLeftButPos, mstrCustomW950ButPos, mstrCustomWPButPos;
    StrArray mstrTextButPos, mstrIMButPos, mstrScrollPicButPos, mstrGoodsButPos, mstrCarouselButPos;

    ItemPanels panels;

    // Open while the page builder runs the generators of one instance kind (see RegionBatch).
    class RegionBatch *batch = nullptr;
};

// What the generators read of the workspace and the program besides the record.
struct GeneratorContext {
    QString siteLabel;            // gstrUserInfo(0, 12): the user's own-site label, "" for none
    QString domain;               // gstrDomain
    QString *labSignFlag = nullptr; // "0" until the sign's missing-picture notice was shown
    // Item-detail generators: the page kind and view mode, the folder of the preview pages and
    // the count labels they set.
    QString labAboutMe, labViewFlag;
    QString tempDir;
    QString *labDPBB = nullptr, *labXGBB = nullptr;
    // True when the item code goes into the display variant (a view build of an item page).
    bool insertsItemCode() const { return labAboutMe == QStringLiteral("2") && labViewFlag == QStringLiteral("1"); }
};

} // namespace workspace
