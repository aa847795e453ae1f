/*
 * Defines the program-wide values and hand-off arrays that the header declares, each starting
 * empty, at zero, false or at scale 1, and the two routines that manage them. setStartupValues
 * fills the version, domain and cipher key from the header's constants. resetGlobals brings every
 * value back to the state it has before that call. It unbinds the main window's named fields first
 * and calls workspace::unbindAll last, after every array here is emptied.
 */
#include "core/globals.h"

#include "core/mainform.h"
#include "core/workspacefields.h"

QString gstrVersion;
QString gstrDomain;
QString gstrFileKey;

QString gUserName;
StrArray gstrUserInfo;
QString gstrUserPath;
QString gstrServerName;
StrArray gstrSysInfo;
QString gstrDataPath;

bool gblnSmallScreen = false;
bool gblnLargeFont = false;
// A scale of 1 leaves any size multiplied by it unchanged.
double gdblScaleX = 1;
double gdblScaleY = 1;

StrArray gstrDirInfo;
StrArray gstrFileInfo;

StrArray gstrDlgPara;
StrArray gstrInputPara;
StrArray gstrPagePara;
StrArray gstrSpacePara;
StrArray gstrImgPara;
int gintSCFrom = 0;
int gintDlgState = 0;
QString gstrWebFrameURL;

StrArray gstrCropPara;
StrArray gstrSiteInfo;
StrArray gstrHotInfo;
StrArray gstrShopInfo;
StrArray gstrGoodsInfo;
StrArray gstrGoodsAreaMode;
StrArray gstrGoodsArea;
StrArray gstrAllGoods;
StrArray gstrGoodsType;
StrArray gstrGoodsAreaView;
int gintCurGoodsType = 0;
int gintSiteViewMode = 0;
StrArray gstrPicPara;
StrArray gstrMBPicURL;
StrArray gstrAgentInfo;

namespace core {

void setStartupValues()
{
    // QString::fromUtf16 with no length reads each constant up to its terminating zero.
    gstrVersion = QString::fromUtf16(kVersion);
    gstrDomain = QString::fromUtf16(kDomain);
    gstrFileKey = QString::fromUtf16(kFileKey);
}

void resetGlobals()
{
    // Unbinding also puts every main-window field back to its design value.
    mainform::unbindAll();
    gstrVersion.clear();
    gstrDomain.clear();
    gstrFileKey.clear();
    gUserName.clear();
    // Each table is replaced by a default-constructed StrArray rather than having its cells
    // emptied, so any shape a caller gave it goes too.
    gstrUserInfo = StrArray();
    gstrUserPath.clear();
    gstrServerName.clear();
    gstrSysInfo = StrArray();
    gstrDataPath.clear();
    gblnSmallScreen = false;
    gblnLargeFont = false;
    gdblScaleX = 1;
    gdblScaleY = 1;
    gstrDirInfo = StrArray();
    gstrFileInfo = StrArray();
    gstrDlgPara = StrArray();
    gstrInputPara = StrArray();
    gstrPagePara = StrArray();
    gstrSpacePara = StrArray();
    gstrImgPara = StrArray();
    gintSCFrom = 0;
    gintDlgState = 0;
    gstrWebFrameURL.clear();
    gstrCropPara = StrArray();

    gstrSiteInfo = StrArray();
    gstrHotInfo = StrArray();
    gstrShopInfo = StrArray();
    gstrGoodsInfo = StrArray();
    gstrGoodsAreaMode = StrArray();
    gstrGoodsArea = StrArray();
    gstrAllGoods = StrArray();
    gstrGoodsType = StrArray();
    gstrGoodsAreaView = StrArray();
    // The selector goes back to 0 along with gstrGoodsArea, whose row it names.
    gintCurGoodsType = 0;
    gintSiteViewMode = 0;
    gstrPicPara = StrArray();
    gstrMBPicURL = StrArray();
    gstrAgentInfo = StrArray();
    workspace::unbindAll();
}

} // namespace core
