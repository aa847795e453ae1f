#pragma once
// Host labels of the maker's pages that the picture tools show (each joined with gstrDomain).
namespace picture_tools {

// The host of the picture editor's advert strips.
inline constexpr const char16_t *kAdvertHost = u"ad";

} // namespace picture_tools
