#pragma once
// The named fields of the decoration workspace frm网店旺铺装修: its hidden labels that other
// windows read and write (see core/namedfield.h for how they are bound and used). The workspace
// binds them when it is created and unbinds them when it goes.
//
//   field              design  written by / read by
//   labShopURL         ""      the shop address of the imported shop data / the sign designer
//                              when the sign record has no search address
//   labFavoritesCode   ""      the template loader and the favourites dialog on apply / the
//                              shop-sign designer when the sign record has no favourites code
//   labCodeFor         "0"     the code target dialog ("1" marketplace shop, "0" another
//                              platform) / the area-copy commands, which reset a "1" to "0"
//   labDPBB            "已设置 0 个搭配宝贝."  the count of matching items: the matching-items
//                              dialog on apply and the page builder
//   labXGBB            "已设置 0 个相关宝贝."  the same for the related items
#include "core/namedfield.h"

namespace core::workspace {

extern TextField labShopURL;
extern TextField labFavoritesCode;
extern TextField labCodeFor;
extern TextField labDPBB;
extern TextField labXGBB;

// Every field unbound and at its design value (the workspace goes; tests).
void unbindAll();

} // namespace core::workspace
