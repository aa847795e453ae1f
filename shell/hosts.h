#pragma once
// Host labels of the maker's pages that the shell shows (each joined with gstrDomain).
namespace shell {

// The host of the advert pages (the login window's adverts and the main window's pages).
inline constexpr const char16_t *kAdvertHost = u"ad";
// The host of the maker's account pages (password recovery).
inline constexpr const char16_t *kAccountPageHost = u"www";
// The maker's main web host (the video lessons).
inline constexpr const char16_t *kMainWebHost = u"www";

} // namespace shell
