// The shop header reader: the ten-record header block read from a shop home page.
#include "page_parser/readers.h"
#include "page_parser_support.h"

#include <gtest/gtest.h>

using namespace pptest;

namespace {

const std::string kRecord0 = "1.0{,}<!--gstrUserInfo(0, 3)-->{,}<!--gUserName-->{,}{,}{,}{,}{,}{,}{,}{,}</F>";
const std::string kEmpty = "{,}{,}{,}{,}{,}{,}{,}{,}{,}{,}</F>";

std::string record1(const std::string &title, const std::string &shop, const std::string &keeper,
                    const std::string &rating)
{
    return title + "{,}" + shop + "{,}" + keeper + "{,}<!--TBShopURL-->{,}" + rating
        + "{,}<!--TBShopURL-->{,}{,}{,}{,}{,}</F>";
}

std::string contact(const std::string &nick)
{
    return "<a target=\"_blank\" href=\"http://www.marketplace.example/webww/ww.php?ver=3&touid=" + nick
        + "&siteid=cntaobao&status=1&charset=utf-8\"><img border=\"0\" src=\"http://status.messenger.example"
          "/online.aw?v=2&uid="
        + nick + "&site=cntaobao&s=1&charset=utf-8\" alt=\"点这里给我发消息\" /></a>";
}

std::string block(const std::string &r1, const std::string &r2, const std::string &r3)
{
    std::string b = "{*FHEAD}" + kRecord0 + r1 + r2 + r3;
    for (int i = 0; i < 6; ++i)
        b += kEmpty;
    return b + "{/FHEAD}";
}

std::string shopInfo(const std::string &page) { return u8(lumeth::strGetShopInfo(u16(page))); }

// The records of a header block split into their items.
std::vector<std::vector<std::string>> records(const std::string &block)
{
    std::vector<std::vector<std::string>> out;
    EXPECT_EQ(block.rfind("{*FHEAD}", 0), 0u);
    EXPECT_EQ(block.substr(block.size() - 8), "{/FHEAD}");
    auto recs = split(block.substr(8, block.size() - 16), "</F>");
    EXPECT_EQ(recs.back(), "");
    recs.pop_back();
    for (const auto &r : recs)
        out.push_back(split(r, "{,}"));
    return out;
}

} // namespace

TEST(ShopInfo, PageWithoutMarkersGivesTheEmptyBlock)
{
    const std::string expected = block(record1("", "", "", ""), kEmpty, kEmpty);
    EXPECT_EQ(shopInfo(""), expected);
    EXPECT_EQ(shopInfo("<html><body>another site</body></html>"), expected);
    // Ten records of ten items each, and one empty remainder.
    const auto recs = records(expected);
    ASSERT_EQ(recs.size(), 10u);
    for (const auto &r : recs) {
        ASSERT_EQ(r.size(), 11u);
        EXPECT_EQ(r.back(), "");
    }
}

TEST(ShopInfo, KeeperSpanPageGivesEveryValue)
{
    const std::string page = u8(fixture("shop_home.html"));
    const std::string title = "首页-" "HAPPY SHOP" "-淘宝网"; // one literal: appends to a short string draw a false -Warray-bounds from GCC 12
    EXPECT_EQ(shopInfo(page),
              block(record1(title, "HAPPY SHOP", "Keeper Wang", "http://rate.marketplace.example/user-rate-8f3a2.htm"),
                    "http://favorite.marketplace.example/popup/add_collection.htm?id=123456&itemid=123456&itemtype=0"
                        + kEmpty,
                    contact("happynick") + "{,}happynick{,}{,}{,}{,}{,}{,}{,}{,}{,}</F>"));
    for (const auto &r : records(shopInfo(page)))
        EXPECT_EQ(r.size(), 11u);
}

TEST(ShopInfo, MessengerSpanPageWithFallbacks)
{
    // Lower-case title, keeper only after the keeper label, a nick of two characters next to an
    // empty data-tnick attribute, and a rating link without a scheme.
    const std::string title = "首页-" "LOWER CASE SHOP" "-淘宝网";
    EXPECT_EQ(shopInfo(u8(fixture("shop_home_messenger.html"))),
              block(record1(title, "LOWER CASE SHOP", "Little Wang",
                            "http://rate.marketplace.example/user-rate-abc.htm?spm=a1z10"),
                    kEmpty, contact("ab") + "{,}ab{,}{,}{,}{,}{,}{,}{,}{,}{,}</F>"));
}

TEST(ShopInfo, NickEndsAtItsClosingQuote)
{
    // Nicks of one to three characters end at their own quote instead of running on into the
    // next attribute; longer ones read the same either way.
    for (const std::string nick : {"a", "ab", "abc", "abcd", "a longer nick"}) {
        const std::string page = "<span class=\"ww-light ww-large\" data-nick=\"" + nick
            + "\" data-display=\"inline\"></span>";
        EXPECT_EQ(records(shopInfo(page))[3][1], nick);
    }
    // An empty nick makes no contact button.
    EXPECT_EQ(records(shopInfo("<span class=\"ww-light ww-large\" data-nick=\"\" x=\"1\"></span>"))[3][0], "");
}

TEST(ShopInfo, SpanWithoutNickAttributeGivesNoNick)
{
    // The messenger span carries no data-nick: no nick is made up from the span's other text.
    const auto recs = records(shopInfo("<span class=\"ww-light ww-large\" data-display=\"inline\" title=\"x\"></span>"));
    EXPECT_EQ(recs[3][0], "");
    EXPECT_EQ(recs[3][1], "");
    // The keeper span without the attribute keeps its keeper.
    const auto keeperOnly = records(shopInfo("<span class=title title=k>Keeper</span><b class=\"x\">y</b>"));
    EXPECT_EQ(keeperOnly[1][2], "Keeper");
    EXPECT_EQ(keeperOnly[3][1], "");
}

TEST(ShopInfo, EndMarkerBeforeStartSkipsOnlyThatValue)
{
    // "</title>" before "<title>": the title cannot be read, the other values still are.
    const std::string page = "</title> x <title>" + std::string("首页-") + "S"
        + "-淘宝网" + "</title>" + "掌柜：" + "Wang<br>";
    const auto recs = records(shopInfo(page));
    EXPECT_EQ(recs[1][0], "");
    EXPECT_EQ(recs[1][1], "");
    EXPECT_EQ(recs[1][2], "Wang");
}

TEST(ShopInfo, SmallCases)
{
    struct Case {
        const char *what;
        std::string page;
        std::size_t record, item;
        std::string expected;
    } cases[] = {
        {"title upper-cased and trimmed", "<title>  Mixed Case  </title>", 1, 0, "MIXED CASE"},
        {"title without the shop-name words", "<title>just a title</title>", 1, 1, ""},
        {"keeper label without a following tag", std::string("掌柜：") + "Wang", 1, 2, ""},
        {"rating link without a quote from its 20th character", "x RATE.marketplace.example/user-rate", 1, 4, ""},
        {"rating link with a scheme", "<a href=\"http://rate.marketplace.example/user-rate-1.htm\">", 1, 4,
         "http://rate.marketplace.example/user-rate-1.htm"},
        {"favourites &AMP; decoded",
         "<A class=\"shop-collect iconfont J_TCollectShop J_TGoldlog\" href=\"//favorite.marketplace.example/a?b=1&AMP;c=2\">",
         2, 0, "http://favorite.marketplace.example/a?b=1&c=2"},
        {"favourites control without a favourites link",
         "<A class=\"shop-collect iconfont J_TCollectShop J_TGoldlog\" href=\"#\">x</A>", 2, 0, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(records(shopInfo(c.page))[c.record][c.item], c.expected) << c.what;
}
