#pragma once
#include "core/webservice.h"

// Host labels and paths of the maker's servers that the designers use (each joined with
// gstrDomain).
namespace designers {

// The maker's picture host, which serves the search-box placeholder picture.
inline constexpr const char16_t *kPictureHost = u"img";
inline constexpr const char16_t *kSearchBoxPicturePath = u"/sc/SearchBox.gif";

// The maker's template-catalogue host, which also serves the material library's pages.
inline constexpr const char16_t *kCatalogueHost = core::kCatalogueHost;
inline constexpr const char16_t *kBackPicturePage = u"/shop/sc01/bj0.aspx";
inline constexpr const char16_t *kBackAnimationPage = u"/velk/sc01/bjdh01.aspx";
inline constexpr const char16_t *kForeAnimationPage = u"/velk/sc01/qjdh01.aspx";

} // namespace designers
