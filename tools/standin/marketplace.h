#pragma once
// The marketplace as the stand-in shows it: two demonstration shops, one of the newer layout
// and one of an older layout, each with a home page at "/" and goods-list pages at
// "/search.htm" chosen by a page query, the item pages of their goods at "/item.htm?id=" on the
// item host with the item's pictures on the picture hosts (their thumbnails are the stand-in's
// sized pictures of these), the member page of the older shop's keeper, and the page-parser library
// download of the maker's default account host. Besides, the pages the demo templates link to: the sample
// shop "shop0" (its home page and every ".htm" page), the credit and favourites hosts (any path)
// and the web chat page of the contact buttons.
#include <QString>

namespace standin {

class StandIn;

// Hosts of the two shops.
QString newerShopHost(); // "shop1000001." + marketplace domain, three list pages, 6 goods
QString olderShopHost(); // "shop1000002." + marketplace domain, two list pages, 4 goods

// Item pages: every item of the two shops, and three items for the reader's cases, each page
// carrying the item's five pictures as 50 x 50 thumbnails (each shown twice, the first one once
// more from the marketplace's own host), and a strip of 60 x 60 thumbnails of other items.
// Picture k of an item is (100 + 20 k) x 80 pixels.
QString itemHost();                 // "item." + marketplace domain
QString itemPageUrl(int id);        // "http://" + itemHost() + "/item.htm?id=" + id
QString itemPictureUrl(int id, int k); // on the picture domain
inline constexpr int kItemMissingPicture = 7404; // its picture 3 is not served
inline constexpr int kItemWithoutThumbnails = 7000; // an item page without thumbnails
inline constexpr int kItemReaderDemo = 7001;

void installMarketplace(StandIn &standIn);

} // namespace standin
