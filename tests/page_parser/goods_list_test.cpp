// The goods list readers and the paging of goods-list pages.
#include "page_parser/readers.h"
#include "page_parser_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace pptest;
using ::testing::ElementsAre;

namespace {

// Upper-cases through QString; intGetPages only finds its marker in capitals, so this turns a
// fixture into text it can read.
std::u16string upper(const std::u16string &s) { return QString::fromStdU16String(s).toUpper().toStdU16String(); }

// Reads a UTF-8 page with strGetGoodsInfo, checks that strGetHomeGoodsInfo returns the identical
// text for the same input, and splits the result into rows.
Goods goodsOf(const std::string &page)
{
    const std::u16string p = u16(page);
    const std::u16string result = lumeth::strGetGoodsInfo(p);
    EXPECT_EQ(result, lumeth::strGetHomeGoodsInfo(p)) << "the two goods readers are one algorithm";
    return goods(result);
}

// One item block of the goods-list layout, long enough that the next marker lies more than
// 100 characters after this one's.
std::string item(const std::string &address, const std::string &title, const std::string &price,
                 const std::string &picture = "//img.marketplace.example/bao/p.jpg")
{
    // The address appears twice, in the photo anchor and in the name anchor. Protocol-relative
    // addresses come back from the readers with "http:" put in front, as the expectations below
    // show.
    return "<DL class=\"item \" data-id=\"x\">\n<DT class=photo><A href=\"" + address
        + "\" target=_blank><IMG alt=\"\" src=\"" + picture + "\"></A></DT>\n<DD class=detail>"
        + "<A class=item-name href=\"" + address + "\" target=_blank>" + title + "</A>\n"
        + "<DIV class=attribute><SPAN class=c-price>" + price + "</SPAN></DIV></DD></DL>\n";
}

} // namespace

TEST(GoodsInfo, GoodsListPage)
{
    // Three items; the last block carries no link of its own and is not an item, so it leaves
    // the item before it as it was.
    const Goods g = goodsOf(u8(fixture("goods_page1.html")));
    EXPECT_THAT(g.sell, ElementsAre("http://item.marketplace.example/item.htm?id=3001",
                                    "http://item.marketplace.example/item.htm?id=3002",
                                    "http://item.marketplace.example/item.htm?id=3003"));
    EXPECT_THAT(g.pic, ElementsAre("http://img.marketplace.example/bao/3001.jpg",
                                   "http://img.marketplace.example/bao/3002.jpg",
                                   "http://img.marketplace.example/bao/3003.jpg"));
    EXPECT_THAT(g.name, ElementsAre("Red Cup", "Blue Bowl", "Tea Pot"));
    // Price text is kept as written: the thousands separator in "1,280.00" stays and "99" gets no
    // decimals.
    EXPECT_THAT(g.price, ElementsAre("12.50", "1,280.00", "99"));
}

// Only the home-page reader is run here, on the fixture as stored.
TEST(GoodsInfo, HomePageWithBothDivMarkersAndAMergedItem)
{
    // An unquoted item marker, then quoted ones; absolute and protocol-relative links; the
    // third block is the first item again (its address ends with "&"), with a shorter title.
    const Goods g = goods(lumeth::strGetHomeGoodsInfo(fixture("shop_home.html")));
    EXPECT_THAT(g.sell, ElementsAre("http://item.marketplace.example/item.htm?id=2001",
                                    "http://item.marketplace.example/item.htm?id=2002&rn=4"));
    EXPECT_THAT(g.pic, ElementsAre("http://img.marketplace.example/bao/2001_b.jpg",
                                   "http://img.marketplace.example/bao/2002.jpg"));
    EXPECT_THAT(g.name, ElementsAre("Green Tea", "Wooden Spoon"));
    EXPECT_THAT(g.price, ElementsAre("36.50", "38.00"));
}

// No item block at all gives the literal text "Null" instead of four empty tables, both for empty
// text and for a shop page that has no goods list.
TEST(GoodsInfo, NullWithoutItems)
{
    EXPECT_EQ(lumeth::strGetGoodsInfo(u""), u"Null");
    EXPECT_EQ(lumeth::strGetHomeGoodsInfo(fixture("shop_home_messenger.html")), u"Null");
    EXPECT_EQ(lumeth::strGetGoodsInfo(fixture("shop_home_messenger.html")), u"Null");
}

TEST(GoodsInfo, ItemsWithTheSameAddressMerge)
{
    const std::string a = "//item.marketplace.example/item.htm?id=1";
    struct Case {
        const char *what;
        std::string first, second;
        std::string name, pic, price;
    } cases[] = {
        {"shorter second title", item(a, "Long title", "1.00", "//img.example/1.jpg"),
         item(a, "Short", "2.00", "//img.example/2.jpg"), "Short", "http://img.example/2.jpg", "2.00"},
        {"shorter first title stays", item(a, "Tiny", "1.00"), item(a, "Much longer", "2.00"), "Tiny",
         "http://img.marketplace.example/bao/p.jpg", "2.00"},
        {"equal length keeps the first", item(a, "AAAA", "1.00"), item(a, "BBBB", "2.00"), "AAAA",
         "http://img.marketplace.example/bao/p.jpg", "2.00"},
        {"empty first title", item(a, "", "1.00"), item(a, "Second", "2.00"), "Second",
         "http://img.marketplace.example/bao/p.jpg", "2.00"},
        {"empty second title", item(a, "First", "1.00"), item(a, "", "2.00"), "",
         "http://img.marketplace.example/bao/p.jpg", "2.00"},
        {"trailing & is the same item", item(a, "First", "1.00"), item(a + "&amp;", "Second", "2.00"), "First",
         "http://img.marketplace.example/bao/p.jpg", "2.00"},
    };
    // Each case is two blocks with one address. In every case the merged row takes the second
    // block's price, the shorter non-empty-or-empty title wins (an empty second title counts as
    // shorter, an empty first title loses), a tie keeps the first, and the picture follows the
    // block whose title was kept: in the first case "Short" wins, so 2.jpg does too.
    for (const Case &c : cases) {
        const Goods g = goodsOf(c.first + c.second);
        // ASSERT leaves the whole test on failure, so g.sell[0] and the other rows are only
        // indexed when one row exists.
        ASSERT_EQ(g.sell.size(), 1u) << c.what;
        // The "&amp;" tail of the last case is not part of the stored address, and "//" gains
        // "http:".
        EXPECT_EQ(g.sell[0], "http://item.marketplace.example/item.htm?id=1") << c.what;
        EXPECT_EQ(g.name[0], c.name) << c.what;
        EXPECT_EQ(g.pic[0], c.pic) << c.what;
        EXPECT_EQ(g.price[0], c.price) << c.what;
    }
    // Letter case makes two items.
    const Goods two = goodsOf(item(a, "One", "1") + item("//item.marketplace.example/ITEM.htm?id=1", "Two", "2"));
    // Addresses are compared case-sensitively: "ITEM.htm" and "item.htm" stay two rows.
    EXPECT_EQ(two.sell.size(), 2u);
}

TEST(GoodsInfo, Prices)
{
    // UTF-8 literals; goodsOf turns them into UTF-16 before reading.
    const std::string yen = "￥", yuan = "元";
    struct Case {
        const char *what;
        std::string priceElement, extra;
        std::string expected;
    } cases[] = {
        {"yen sign, space, decimal", yen + " 12.30", "", "12.30"},
        {"number then yuan", "45" + yuan, "", "45"},
        {"spaces around", "  7.5  ", "", "7.5"},
        {"no digits in the element, number after a yen sign", "call us", "<i>" + yen + " 88.80</i>", "88.80"},
        {"no digits in the element, number before a yuan sign", "call us", "<i>66" + yuan + "</i>", "66"},
        {"no usable digits anywhere", "call us", "", "0.00"},
    };
    for (const Case &c : cases) {
        // c.extra sits inside the block ahead of the links, so the fallback search reaches it. The
        // block has one marker and so one item.
        const std::string page = "<DL class=\"item \">" + c.extra + "<A href=\"//i.example/a\" target=_blank>"
            + "<IMG src=\"//i.example/p.jpg\"></A><A href=\"//i.example/a\" target=_blank>Name</A>"
            + "<DIV class=attr><SPAN class=\"c-price\">" + c.priceElement + "</SPAN></DIV></DL>";
        const Goods g = goodsOf(page);
        ASSERT_EQ(g.price.size(), 1u) << c.what;
        EXPECT_EQ(g.price[0], c.expected) << c.what;
    }
}

// Each case holds no IMG and no digits outside the element, so only the element can give the
// price.
TEST(GoodsInfo, PriceElementInEveryForm)
{
    // The price element's text ends at "</SPAN>" whatever the element. Without the element the
    // block has no digits to fall back on, so a marker that is missed gives "0.00".
    struct Case {
        const char *what;
        std::string element, expected;
    } cases[] = {
        {"span, unquoted", "<SPAN class=c-price>7.25</SPAN>", "7.25"},
        {"span, quoted", "<SPAN class=\"c-price\">7.25</SPAN>", "7.25"},
        {"div, unquoted", "<DIV class=price>7.25</SPAN></DIV>", "7.25"},
        {"div, quoted", "<DIV class=\"price\">7.25</SPAN></DIV>", "7.25"},
        // The forms are tried in order: a later form is used only when an earlier one is nowhere
        // in the block, even when it stands nearer.
        {"earlier form wins over a nearer one", "<DIV class=price>1.00</SPAN><SPAN class=\"c-price\">2.00</SPAN>",
         "2.00"},
    };
    // The block is far shorter than 100 characters and is the only marker, so it is read as one
    // item.
    for (const Case &c : cases) {
        const std::string page = "<DL class=\"item \"><A href=\"//i.example/a\" target=_blank>Name</A>"
                                 "<DIV class=attr>"
            + c.element + "</DIV></DL>";
        const Goods g = goodsOf(page);
        ASSERT_EQ(g.price.size(), 1u) << c.what;
        EXPECT_EQ(g.price[0], c.expected) << c.what;
    }
}

// " Blue\r\n  bowl\nset " is trimmed at both ends and loses each "\n", while "\r" and the inner
// spaces stay: "Blue\r  bowlset".
TEST(GoodsInfo, TitleOverSeveralLinesLosesOnlyItsLineFeeds)
{
    const Goods g = goodsOf(item("//i.example/a", " Blue\r\n  bowl\nset ", "1"));
    ASSERT_EQ(g.name.size(), 1u);
    EXPECT_EQ(g.name[0], "Blue\r  bowlset");
}

// The marker is 18 characters, so 18 + 42 puts the second marker at offset 60. Link a lies after
// that second marker, yet it is still read for the first item.
TEST(GoodsInfo, MarkersCloserThanHundredCharactersAreNotItems)
{
    // The second marker lies 60 characters after the first: it is passed over.
    std::string page = "<DL class=\"item \">" + std::string(42, ' ') + "<DL class=\"item \">";
    page += "<A href=\"//i.example/a\" target=_blank>A</A><SPAN class=c-price>1</SPAN>";
    // 200 spaces put b's marker well beyond 100 characters from the last one, so b is an item of
    // its own.
    page += std::string(200, ' ') + item("//i.example/b", "B", "2");
    const Goods g = goodsOf(page);
    EXPECT_THAT(g.sell, ElementsAre("http://i.example/a", "http://i.example/b"));
}

TEST(GoodsInfo, LaterMarkerKindIsUsedOnlyWhenEarlierOnesAreGone)
{
    // A DIV item before a DL item: the DL marker occurs from the start on, so the DIV item is
    // passed over.
    const std::string div = "<DIV class=item><A href=\"//i.example/div\" target=_blank>Div</A>"
                            "<SPAN class=c-price>1</SPAN></DIV>"
        + std::string(150, ' ');
    // With a DL marker anywhere, only DL blocks are read and the DIV block yields nothing.
    EXPECT_THAT(goodsOf(div + item("//i.example/dl", "Dl", "2")).sell, ElementsAre("http://i.example/dl"));
    // With no DL marker in the page, the DIV form is used.
    EXPECT_THAT(goodsOf(div).sell, ElementsAre("http://i.example/div"));
}

TEST(GoodsInfo, BlockWithoutItsOwnLinkIsNoItem)
{
    // Per item, nothing carries over from the item before: a block without a link is skipped
    // and the previous item keeps its picture, title and price.
    const std::string page = item("//i.example/a", "First", "3.00", "//i.example/a.jpg")
        + "<DL class=\"item \"><IMG src=/x.png><SPAN class=c-price>9.99</SPAN></DL>";
    const Goods g = goodsOf(page);
    EXPECT_THAT(g.sell, ElementsAre("http://i.example/a"));
    EXPECT_THAT(g.pic, ElementsAre("http://i.example/a.jpg"));
    EXPECT_THAT(g.name, ElementsAre("First"));
    EXPECT_THAT(g.price, ElementsAre("3.00"));
}

TEST(GoodsInfo, MissingPictureOrTitleIsEmptyForThatItem)
{
    const std::string page = item("//i.example/a", "First", "3.00")
        + "<DL class=\"item \"><A href=\"//i.example/b\">no title, no picture</A>" + std::string(120, ' ')
        + "<SPAN class=c-price>4</SPAN></DL>";
    const Goods g = goodsOf(page);
    // An item without a title or picture still gets an empty field, so the four rows keep one
    // entry per item.
    EXPECT_THAT(g.name, ElementsAre("First", ""));
    EXPECT_THAT(g.pic, ElementsAre("http://img.marketplace.example/bao/p.jpg", ""));
    EXPECT_THAT(g.price, ElementsAre("3.00", "4"));
}

// Reads the number after "1/" in the page-info span and falls back to 10 when it cannot. The
// fallback applies when the marker is missing, the text is not a number, no closing tag follows,
// or the closing tag lies too far past the number. "1/40000", past 32767, gives 0, and "2.5" is
// cut to 2.
TEST(Pages, CountFromThePageInfo)
{
    const std::u16string page = fixture("goods_page1.html");
    // The raw fixture gives 10 because the marker is only matched in capitals.
    EXPECT_EQ(lumeth::intGetPages(upper(page)), 7);
    EXPECT_EQ(lumeth::intGetPages(page), 10) << "the marker is sought in capitals only";

    struct Case {
        const char *text;
        int expected;
    } cases[] = {
        {"<SPAN CLASS=PAGE-INFO>1/7</SPAN>", 7},
        {"<SPAN CLASS=\"PAGE-INFO\">1/12</SPAN>", 12},
        {"<SPAN CLASS=PAGE-INFO> 1/3 </SPAN>", 3},
        {"<SPAN CLASS=PAGE-INFO>1/32767</SPAN>", 32767},
        {"<SPAN CLASS=PAGE-INFO>1/40000</SPAN>", 0},
        {"<SPAN CLASS=PAGE-INFO>1/2.5</SPAN>", 2},
        {"<SPAN CLASS=PAGE-INFO>1/x</SPAN>", 10},
        {"<SPAN CLASS=PAGE-INFO>1/7                                  </SPAN>", 10},
        {"<SPAN CLASS=PAGE-INFO>1/7", 10},
        {"", 10},
    };
    for (const Case &c : cases)
        EXPECT_EQ(lumeth::intGetPages(u16(c.text)), c.expected) << c.text;
}

// Takes the first link after the current-page marker, puts "http:" before a protocol-relative
// address and decodes "&AMP;". The value of a pageNo or pageNum key, matched in any case, is
// replaced by "<!--Page-->" up to the next "&" or the end of the link. A link without such a key
// comes back unchanged, and a missing marker, link or closing quote gives empty text.
TEST(Pages, AddressPattern)
{
    EXPECT_EQ(u8(lumeth::strGetPageURL(fixture("goods_page1.html"))),
              "http://shop123.marketplace.example/search.htm?spm=a1z10.3&search=y&pageNo=<!--Page-->#anchor");

    struct Case {
        const char *what;
        std::string page, expected;
    } cases[] = {
        {"quoted marker, pageNum key in capitals",
         "<a class=\"page-cur\">1</a><a href=\"//s.example/list?PAGENUM=12&x=1\">", "http://s.example/list?PAGENUM=<!--Page-->&x=1"},
        {"key to the end of the link", "<A class=page-cur>1</A><A href=\"//s.example/l?pageno=2\">",
         "http://s.example/l?pageno=<!--Page-->"},
        {"&AMP; decoded", "<A class=page-cur>1</A><A href=\"//s.example/l?a=1&AMP;pageNo=2\">",
         "http://s.example/l?a=1&pageNo=<!--Page-->"},
        {"no page key", "<A class=page-cur>1</A><A href=\"//s.example/l?p=2\">", "http://s.example/l?p=2"},
        {"no current-page marker", "<a href=\"//s.example/l?pageNo=2\">", ""},
        {"current-page marker without a link after it", "<A class=page-cur>1</A> <b class=\"x\">", ""},
        {"link without a closing quote", "<A class=page-cur>1</A><A href=\"//s.example/l?pageNo=2", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(u8(lumeth::strGetPageURL(u16(c.page))), c.expected) << c.what;
}
