#pragma once
// The marketplace's names that the readers look for in its pages and write into the codes
// they build. The markers that contain the domain are sought in upper-cased page text, so the
// readers join them with the domain in capitals.
#include <array>
#include <string_view>

namespace lumeth::market {

// The marketplace's domain name (shop, rating and favourites hosts live under it).
inline constexpr std::u16string_view kDomain = u"marketplace.example";
inline constexpr std::u16string_view kDomainUpper = u"MARKETPLACE.EXAMPLE";
// The domain of the marketplace's picture hosts (item pictures live under it).
inline constexpr std::u16string_view kPictureDomain = u"marketpics.example";
// The marketplace's main web host, which serves the messenger's web chat page.
inline constexpr std::u16string_view kWebHost = u"www.marketplace.example";
// The marketplace's seller-tools host (the picture-move page of the picture space).
inline constexpr std::u16string_view kSellerToolsHost = u"seller.marketplace.example";
// The host of the messenger's online-status pictures.
inline constexpr std::u16string_view kMessengerStatusHost = u"status.messenger.example";

// The host suffixes of pictures served by the marketplace and its operator, each with its
// leading dot: the marketplace's domain and picture domain, the mall's domain and content
// domain, and the operator's group, picture, content and wholesale domains.
inline constexpr std::array<std::u16string_view, 8> kHostSuffixes = {
    u".marketplace.example", u".marketpics.example", u".mall.example",     u".mallcdn.example",
    u".operator.example",    u".operatorpics.example",    u".operatorcdn.example", u".wholesale.example",
};

} // namespace lumeth::market
