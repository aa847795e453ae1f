// Hostile and huge page text: every reader returns, in time linear in the text's length, without
// reading outside the text (the fuzz targets run the same readers under the address sanitizer).
// How long they take is measured in bench/page_parser_bench.
#include "page_parser/readers.h"
#include "page_parser_support.h"
#include "tests/page_parser/hostile_pages.h"
#include "tests/support/growth.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace pptest;

namespace {

std::u16string repeat(std::u16string_view piece, std::size_t totalUnits)
{
    std::u16string s;
    s.reserve(totalUnits + piece.size());
    while (s.size() < totalUnits)
        s += piece;
    return s;
}

// Runs every reader on the page.
void runAll(const std::u16string &page, const char *what)
{
    EXPECT_NE(lumeth::strGetShopInfo(page).find(u"{/FHEAD}"), std::u16string::npos) << what;
    const std::u16string goods = lumeth::strGetGoodsInfo(page);
    EXPECT_TRUE(goods == u"Null" || goods.ends_with(u"<//R>Price<///T>")) << what;
    lumeth::strGetHomeGoodsInfo(page);
    lumeth::strGetPageURL(page);
    lumeth::intGetPages(page);
}

// Every reader on a page of `units` code units and on one of an eighth of that, built alike: the
// processor time grows in step with the length.
void expectLinear(const std::function<std::u16string(std::size_t)> &pageOf, std::size_t units, const char *what)
{
    testsupport::expectLinearGrowth(
        [&](std::size_t n) {
            auto page = std::make_shared<const std::u16string>(pageOf(n));
            return std::function<void()>([page, what] { runAll(*page, what); });
        },
        units, what);
}

constexpr std::size_t kTenMegabytes = 10u << 20;

} // namespace

TEST(HostileInput, TenMegabytesOfMarkup)
{
    // A goods list of ten megabytes: every item is read once, with no quadratic step.
    expectLinear(hostilepages::repeatedItem, kTenMegabytes, "one item repeated");
    // Distinct items.
    std::u16string distinct;
    for (int i = 0; distinct.size() < kTenMegabytes; ++i)
        distinct += u16("<DIV class=\"item\"><A href=\"//item.example/i.htm?id=" + std::to_string(i)
                        + "\" target=\"_blank\">Item " + std::to_string(i)
                        + "</A><SPAN class=\"c-price\">2.50</SPAN>") + std::u16string(40, u' ') + u"</DIV>";
    const auto g = goods(lumeth::strGetGoodsInfo(distinct));
    EXPECT_GT(g.sell.size(), 32767u) << "counts are not limited to 16 bits";
    EXPECT_EQ(g.name.back(), "Item " + std::to_string(g.name.size() - 1));
}

TEST(HostileInput, UnbalancedMarkers)
{
    const char *pieces[] = {
        "<DL CLASS=\"ITEM ",
        "<DIV CLASS=ITEM",
        "<DL class=\"item \">HTTP://",
        "<DL class=\"item \">href=\"//",
        "<SPAN CLASS=TITLE TITLE=",
        "<SPAN CLASS=\"WW-LIGHT WW-LARGE\" data-nick=\"",
        "<TITLE></TITLE><TITLE>",
        "</TITLE><TITLE>",
        "<A CLASS=PAGE-CUR>HREF=\"//",
        "<SPAN CLASS=PAGE-INFO>",
        "<A CLASS=\"SHOP-COLLECT ICONFONT J_TCOLLECTSHOP J_TGOLDLOG\"FAVORITE.MARKETPLACE.EXAMPLE",
        "HTTP://RATE.MARKETPLACE.EXAMPLE",
        "RATE.MARKETPLACE.EXAMPLE/USER\"",
        "\"",
        "<SPAN CLASS=C-PRICE>",
        "TARGET=_BLANK></A>",
    };
    for (const char *piece : pieces) {
        const std::u16string p = u16(piece);
        // The piece alone, cut at every length, and repeated over a megabyte.
        for (std::size_t n = 0; n <= p.size(); ++n)
            runAll(p.substr(0, n), piece);
        expectLinear([&](std::size_t units) { return repeat(p, units); }, 1u << 20, piece);
    }
}

TEST(HostileInput, BinaryCodeUnits)
{
    // Random code units, zero units and lone surrogates included, sprinkled with markers.
    expectLinear(hostilepages::binary, kTenMegabytes, "binary");
}
