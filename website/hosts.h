#pragma once
// Fixed names of the hosted website's pages: the hosts and texts of the maker's service and of
// outside services that the generated pages link to. All hosts are reserved example names.
namespace website::hosts {

// The maker's host that serves the separator picture of the page footer.
inline constexpr const char16_t *kFrameHost = u"static.kestrune.example";
// The host of the government's website-filing register that the owner's filing number links to.
inline constexpr const char16_t *kFilingRegisterHost = u"filing-register.example";
// The operator's own filing number; it is removed from the owner's footer fields.
inline constexpr const char16_t *kOperatorFilingNumber = u"KX-ICP-00000000";
// The host of the maker's category pages (the category-under-construction page, the star picture).
inline constexpr const char16_t *kCategoryPageHost = u"type.kestrune.example";

} // namespace website::hosts
