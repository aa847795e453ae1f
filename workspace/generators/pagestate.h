#pragma once
// What a page build produces and the module generators rewrite: the two variants of the page
// and the position tables of the edit buttons (rows = instances, columns 0 to 3; column 1 the
// button's left, column 2 its top, in page pixels).
#include "core/strarray.h"

#include <QString>

namespace workspace {

struct PageState {
    QString mstrPageCode;   // the display variant (also the code for other platforms)
    QString mstrTBPageCode; // the marketplace variant

    StrArray mstrSignButPos, mstrShopHomeButPos, mstrCreditButPos, mstrFavoritesButPos;
    StrArray mstrCustomRightButPos, mstrCustomLeftButPos, mstrCustomW950ButPos, mstrCustomWPButPos;
    StrArray mstrTextButPos, mstrIMButPos, mstrScrollPicButPos, mstrGoodsButPos, mstrCarouselButPos;
};

// What the generators read of the workspace and the program besides the record.
struct GeneratorContext {
    QString siteLabel;            // gstrUserInfo(0, 12): the user's own-site label, "" for none
    QString domain;               // gstrDomain
    QString *labSignFlag = nullptr; // "0" until the sign's missing-picture notice was shown
};

} // namespace workspace
