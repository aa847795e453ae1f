#pragma once
// The marketplace as the stand-in shows it: two demonstration shops, one of the newer layout
// and one of an older layout, each with a home page at "/" and goods-list pages at
// "/search.htm" chosen by a page query, and the page-parser library download of the maker's
// default account host.
#include <QString>

namespace standin {

class StandIn;

// Hosts of the two shops.
QString newerShopHost(); // "shop1000001." + marketplace domain, three list pages, 6 goods
QString olderShopHost(); // "shop1000002." + marketplace domain, two list pages, 4 goods

void installMarketplace(StandIn &standIn);

} // namespace standin
