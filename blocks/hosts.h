#pragma once
// Hosts that the module dialogs name: the maker's main web host (a label joined with
// gstrDomain), and the outside hosts of the two messenger services whose contact codes the
// online-contact dialog accepts. The marketplace's hosts are spelled once, in the page-parser
// library's names, since the codes the shop import builds must pass the same rules.
#include "core/webservice.h"
#include "page_parser/market.h"

#include <string_view>

namespace blocks::hosts {

// The maker's main web host label (help pages).
inline constexpr std::u16string_view kMakerWebHost = u"www";

// The maker's template-catalogue host label (shop templates, sub-templates, materials), spelled
// once in core for every subsystem that reaches it.
inline constexpr std::u16string_view kCatalogueHost = core::kCatalogueHost;

// The marketplace's main website and its messenger's online-status host.
inline constexpr std::u16string_view kMarketWebHost = lumeth::market::kWebHost;
inline constexpr std::u16string_view kMarketImStatusHost = lumeth::market::kMessengerStatusHost;

// The chat vendor's hosts: contact links, signature links, and the page that hands out button
// codes.
inline constexpr std::u16string_view kChatContactHost = u"contact.chatvendor.example";
inline constexpr std::u16string_view kChatSignatureHost = u"sign.chatvendor.example";
inline constexpr std::u16string_view kChatBusinessHost = u"biz.chatvendor.example";

} // namespace blocks::hosts
