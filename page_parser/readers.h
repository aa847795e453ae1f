#pragma once
// The page readers behind the class jm01: each takes one page text and returns one value. They
// hold no state and never fail on page text: a value that cannot be read is left out and the
// reader goes on with the next one. Only running out of memory throws (std::bad_alloc).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lumeth {

// strHtmlCode followed by "-------------" and a fixed Chinese text.
std::u16string strDecodeHtml(std::u16string_view strHtmlCode);

// The number of goods-list pages: the count after "1/" in the page-info span, whose marker is
// sought in capitals exactly as the text stands (the caller upper-cases the page); 10 when the
// page has no page-info span or its text is not a number, 0 when the number does not fit.
std::int16_t intGetPages(std::u16string_view strHtmlFile1);

// The first link after the current-page marker, as "http://" + the link with "&amp;" decoded
// and the digits after its page key ("pageNo=" or "pageNum=") replaced by "<!--Page-->";
// "" when the page has no current-page marker or no link after it.
std::u16string strGetPageURL(std::u16string_view strHtmlFile);

// "Null", or the four one-row tables SellURL, PicURL, Name and Price of the goods the page
// shows, items with the same address merged. Every value is cleaned of record sequences before
// it enters a table (recordvalue.h, terminators in either case), so each item keeps its own
// values. The two are one algorithm.
std::u16string strGetGoodsInfo(std::u16string_view strHtmlFile);
std::u16string strGetHomeGoodsInfo(std::u16string_view strHtmlFile);

// The header block "{*FHEAD}" + ten records + "{/FHEAD}" of the shop-data file, with the
// placeholders the import fills in. Every item read from the page is cleaned of record sequences
// (recordvalue.h, terminators in either case) before it enters its record.
std::u16string strGetShopInfo(std::u16string_view strHtmlText);

// The text between the first start marker and the first end marker, both sought from the
// beginning; "" when either is missing; nothing (the calling step is skipped) when the end
// marker begins before the start marker ends.
std::optional<std::u16string> strGetBetween(std::u16string_view text, std::u16string_view startMarker,
                                            std::u16string_view endMarker);

} // namespace lumeth
