#pragma once
// Program-wide values and hand-off variables. They keep the names the whole program uses; the
// start-up routine and the login set the program-wide values, windows exchange request and
// result values through the hand-off arrays.
#include "core/strarray.h"

#include <QString>

// ---- set at start-up ----
extern QString gstrVersion;  // the program version text, "5.3"
extern QString gstrDomain;   // the maker's domain suffix joined to every host label
extern QString gstrFileKey;  // the cipher key text of the enciphered files

// ---- the login ----
extern QString gUserName;      // the user logged in (lower case)
extern StrArray gstrUserInfo;  // the login record, table LoginBackInfo
extern QString gstrUserPath;   // the installation folder + "\UserData\" + user
extern QString gstrServerName; // the account's host label, gstrUserInfo(0, 6)
extern StrArray gstrSysInfo;   // table SysInfo of the login answer: announcement switches
extern QString gstrDataPath;   // the data-storage folder (UCS id 84)

// ---- display ----
extern bool gblnSmallScreen;
extern bool gblnLargeFont;
extern double gdblScaleX;
extern double gdblScaleY;

// ---- picture space ----
extern StrArray gstrDirInfo;  // table DirInfo: one row per album
extern StrArray gstrFileInfo; // the files of the current album

// ---- hand-off variables ----
extern StrArray gstrDlgPara;
extern StrArray gstrInputPara;
extern StrArray gstrPagePara;
extern StrArray gstrSpacePara;
extern StrArray gstrImgPara;
extern int gintSCFrom;
extern int gintDlgState;
extern QString gstrWebFrameURL;

// ---- picture-size chain ----
// The size prompts and the crop dialog: (0) caller code, (1) "1" once the JPEG is written,
// (2)/(3) target width/height in pixels, (4) the chosen picture file, (5) the JPEG to write.
// Kept apart from gstrDlgPara so that a module record waiting there is never overwritten.
extern StrArray gstrCropPara;
// ---- the hosted website ----
// The site tables of the hosted shop website, indexed (row, column). gstrSiteInfo has 3 rows
// (0 working copy, 1 copy being published, 2 last published copy) of 347 columns;
// gstrGoodsArea one row of 132 columns per goods category plus a spare row; gstrGoodsType
// 3 columns and gstrAllGoods at least 8, each with a spare row. Nothing creates them at start.
extern StrArray gstrSiteInfo;
extern StrArray gstrHotInfo;
extern StrArray gstrShopInfo;
extern StrArray gstrGoodsInfo;
extern StrArray gstrGoodsAreaMode;
extern StrArray gstrGoodsArea;
extern StrArray gstrAllGoods;
extern StrArray gstrGoodsType;
extern StrArray gstrGoodsAreaView;
extern int gintCurGoodsType; // the row of gstrGoodsArea standing in site columns 201 to 270
extern int gintSiteViewMode; // nonzero: view mode (no region page files, the view page is written)
// One shared array of picture values: the background-picture prompt's (1)/(2) target
// width/height in pixels, and the hand-off values of the site dialogs.
extern StrArray gstrPicPara;
// Template picture addresses and their replacements: per row, field 2 the address used in the
// template, field 7 the address that replaces it ("" none).
extern StrArray gstrMBPicURL;
// The agent record: table LoginAgent of the last successful agent login, with the typed agent
// number (trimmed, lower case) in (0, 2) and the password's lower-case MD5 in (0, 3).
extern StrArray gstrAgentInfo;

namespace core {

// The values the start-up routine sets before anything else runs.
inline constexpr const char16_t *kVersion = u"5.3";
inline constexpr const char16_t *kDomain = u".kestrune.example";
// The program's own cipher key text: 35 characters of digits, letters, ":", "/", "*", "_".
inline constexpr const char16_t *kFileKey = u"Kx7:Qm2_Rt9/Lp4*Vw8_Hn3:Zc6/Bd5*Fj1";

void setStartupValues();

// Puts every program-wide value back to its state before start-up (for tests).
void resetGlobals();

} // namespace core
