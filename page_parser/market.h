#pragma once
// The marketplace's names that the readers look for in its pages and write into the codes
// they build. The markers that contain the domain are sought in upper-cased page text, so the
// readers join them with the domain in capitals.
#include <string_view>

namespace lumeth::market {

// The marketplace's domain name (shop, rating and favourites hosts live under it).
inline constexpr std::u16string_view kDomain = u"marketplace.example";
inline constexpr std::u16string_view kDomainUpper = u"MARKETPLACE.EXAMPLE";
// The domain of the marketplace's picture hosts (item pictures live under it).
inline constexpr std::u16string_view kPictureDomain = u"marketpics.example";
// The marketplace's main web host, which serves the messenger's web chat page.
inline constexpr std::u16string_view kWebHost = u"www.marketplace.example";
// The host of the messenger's online-status pictures.
inline constexpr std::u16string_view kMessengerStatusHost = u"status.messenger.example";

} // namespace lumeth::market
