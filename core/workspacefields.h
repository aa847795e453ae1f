#pragma once
// The named fields of the decoration workspace frm网店旺铺装修: its hidden labels that other
// windows read (see core/namedfield.h for how they are bound and used). The workspace binds
// them when it is created and unbinds them when it goes.
//
//   field              design  held / read by
//   labShopURL         ""      the shop address of the imported shop data / the sign designer
//                              when the sign record has no search address
//   labFavoritesCode   ""      the favourites code last set in the favourites dialog / the sign
//                              designer when the sign record has no favourites code
#include "core/namedfield.h"

namespace core::workspace {

extern TextField labShopURL;
extern TextField labFavoritesCode;

// Every field unbound and at its design value (the workspace goes; tests).
void unbindAll();

} // namespace core::workspace
