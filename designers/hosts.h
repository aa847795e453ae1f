#pragma once
// Host labels and paths of the maker's servers that the designers use (each joined with
// gstrDomain).
namespace designers {

// The maker's picture host, which serves the search-box placeholder picture.
inline constexpr const char16_t *kPictureHost = u"img";
inline constexpr const char16_t *kSearchBoxPicturePath = u"/sc/SearchBox.gif";

} // namespace designers
