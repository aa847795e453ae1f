#pragma once
// The named fields of the decoration workspace frm网店旺铺装修: its hidden labels that other
// windows read and write (see core/namedfield.h for how they are bound and used). The workspace
// binds them when it is created and unbinds them when it goes.
//
//   field             design  written by / read by
//   labAboutMe        ""      the workspace (page kind "1" shop home, "2" item detail) / the
//                             template catalogue window
//   labWindow         "1"     the workspace ("0" once it unloads) / the catalogue window
//   labOpenFlag       "0"     the open flows ("1" once a template was handed to the loader)
//   labViewFlag       "0"     "1" only while a view-mode build runs
//   labFavoritesCode  ""      the template loader and the favourites dialog on apply / the
//                             shop-sign designer
//   labCodeFor        "0"     the code target dialog ("1" marketplace shop, "0" another
//                             platform) / the area-copy commands, which reset a "1" to "0"
//   labCodeUseFlag    "0"     the code-usage help has been shown once
//   labShopURL        ""      the shop-data fill / the shop-sign designer
//   labMBName         ""      the loader (template name) / the sign designer's save
//   labMBViewPic      ""      the loader (preview picture) / the sign designer's save
//   labEditBBMBName, labEditBBURL, labEditBBPicURL  ""  the item imported into an item page
//   labDPBB, labXGBB  ""      the matching / related items dialogs (count shown on the panel)
//   labSignFlag       "0"     the sign's missing-picture notice has been shown
#include "core/namedfield.h"

#include <vector>

namespace core::workspace {

extern TextField labAboutMe;
extern TextField labWindow;
extern TextField labOpenFlag;
extern TextField labViewFlag;
extern TextField labFavoritesCode;
extern TextField labCodeFor;
extern TextField labCodeUseFlag;
extern TextField labShopURL;
extern TextField labMBName;
extern TextField labMBViewPic;
extern TextField labEditBBMBName;
extern TextField labEditBBURL;
extern TextField labEditBBPicURL;
extern TextField labDPBB;
extern TextField labXGBB;
extern TextField labSignFlag;

// Every field of the workspace.
std::vector<TextField *> allFields();

// Every field unbound and at its design value (the workspace goes; tests).
void unbindAll();

} // namespace core::workspace
