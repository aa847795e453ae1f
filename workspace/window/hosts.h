#pragma once
// Host labels of the maker's pages that the workspace opens (each joined with gstrDomain).
namespace workspace {

inline constexpr const char16_t *kAdvertHost = u"ad";   // the banner page
inline constexpr const char16_t *kWebsiteHost = u"www"; // the tutorial pages
inline constexpr const char16_t *kMemberHost = u"my";   // the suggestion page

} // namespace workspace
