// The reader of the older shop layouts over page text in the old browser's markup.
#include "shop_import/oldlayout.h"

#include "core/recordtext.h"
#include "core/shopdata.h"
#include "page_parser/market.h"

#include <gtest/gtest.h>

using namespace shop_import;

namespace {

// The QString is built from a UTF-16 view using its explicit length, so the view needs no
// terminator.
QString u16(std::u16string_view s) { return QString::fromUtf16(s.data(), qsizetype(s.size())); }
QString domain() { return u16(lumeth::market::kDomain); }
QString pics() { return u16(lumeth::market::kPictureDomain); }

// Filler that keeps markers away from the page's start and end.
QString pad(int n) { return QString(n, QLatin1Char(' ')); }

// A home page in the old browser's upper-case markup. It holds the title, the version marker, the
// keeper link, the rating link, the favourites link and the online button, which
// HeaderRecordsFromTheHomePage reads one by one.
QString oldHome()
{
    return QStringLiteral("<HTML><HEAD><TITLE>Dream Shop 首页-Dream Shop-- 淘宝网</TITLE></HEAD><BODY>")
        + QStringLiteral("<DIV class=ver>本店所使用旺铺版本：标准版</DIV>")
        + QStringLiteral("<A class=\"hcard fn\" href=\"http://Keeper.") + domain()
        + QStringLiteral("/\">KeeperName</A> <A href=\"http://rate.") + domain()
        + QStringLiteral("/user-rate-ABC.htm\">信用</A>")
        + QStringLiteral("<A href=\"http://Fav.") + domain() + QStringLiteral("/add?id=9\">点击收藏</A>")
        + QStringLiteral("<SPAN class=\"ww-inline ww-online\"><A href=\"http://x/?touid=cntaobaoKeeperName&amp;siteid=cntaobao\">w</A></SPAN>")
        + QStringLiteral("</BODY></HTML>");
}

// A list entry carries the address twice, on the picture link and on the title link. Its price
// sits in STRONG followed by "元", and 120 spaces separate it from the next entry.
QString listItem(const QString &address, const QString &pic, const QString &title, const QString &price)
{
    return QStringLiteral("<DIV class=item><A href=\"") + address + QStringLiteral("\" target=_blank><IMG src=\"") + pic
        + QStringLiteral("\"></A><A href=\"") + address + QStringLiteral("\" target=_blank>") + title
        + QStringLiteral("</A><DIV class=price><STRONG>") + price + QStringLiteral("</STRONG>元</DIV></DIV>") + pad(120);
}

} // namespace

TEST(OldLayout, LaterVersionMarkerWins)
{
    // Both orders of the standard marker with the second marker give layout 0, so the check order
    // decides the layout, not where a marker stands in the text. Text with no marker gives 4.
    struct Case {
        QString text;
        int layout;
    } cases[] = {
        {QStringLiteral("nothing"), 4},
        {QStringLiteral("本店所使用旺铺版本：标准版 旺铺扶植版"), 0},
        {QStringLiteral("旺铺扶植版 本店所使用旺铺版本：标准版"), 0},
        {QStringLiteral("本店所使用旺铺版本：拓展版"), 2},
        {QStringLiteral("旺铺旗舰版"), 3},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DetectLayout(c.text), c.layout) << c.text.toStdString();
}

TEST(OldLayout, HeaderRecordsFromTheHomePage)
{
    // Record 0 is built from a date and a user, yet item 0 of the header's record 0 is checked
    // below to read "1.0".
    const QString rec0 = core::shopdata::HeaderRecord0(QStringLiteral("2026-12-12"), QStringLiteral("alice"));
    // The shop address is passed in separately. It becomes item 3 of record 1 and also fills item
    // 5 when the page has no introduction link.
    const QString head = ReadOldHeader(oldHome(), rec0, QStringLiteral("http://shop1." ) + domain());
    const StrArray table = core::shopdata::ReadShopHeader(head);
    ASSERT_EQ(table.cols(), 10);
    const StrArray r1 = core::shopdata::ShopRecord(table, 1);
    // The whole title is upper-cased. The shop name is the part between "首页-" and "-- ".
    EXPECT_EQ(r1.value(0), QStringLiteral("DREAM SHOP 首页-DREAM SHOP-- 淘宝网"));
    EXPECT_EQ(r1.value(1), QStringLiteral("DREAM SHOP"));
    // The keeper name and the credit address are lower-cased, so "user-rate-ABC.htm" becomes
    // "user-rate-abc.htm".
    EXPECT_EQ(r1.value(2), QStringLiteral("keepername"));
    EXPECT_EQ(r1.value(3), QStringLiteral("http://shop1.") + domain());
    EXPECT_EQ(r1.value(4), QStringLiteral("http://rate.") + domain() + QStringLiteral("/user-rate-abc.htm"));
    // No "店铺介绍": the shop address.
    EXPECT_EQ(r1.value(5), QStringLiteral("http://shop1.") + domain());
    // Favourites in the page's own case.
    EXPECT_EQ(core::shopdata::ShopRecord(table, 2).value(0), QStringLiteral("http://Fav.") + domain() + QStringLiteral("/add?id=9"));
    const StrArray r3 = core::shopdata::ShopRecord(table, 3);
    // Item 1 of record 3 is the online button's id, upper-cased. Item 0 is the contact code built
    // from that id.
    EXPECT_EQ(r3.value(1), QStringLiteral("KEEPERNAME"));
    EXPECT_EQ(r3.value(0), ContactButtonCode(QStringLiteral("KEEPERNAME")));
    EXPECT_TRUE(r3.value(0).contains(QStringLiteral("/realonline.aw?v=2&uid=KEEPERNAME&site=cntaobao")));
    // An id that would break out of the attribute is written as entities.
    EXPECT_TRUE(ContactButtonCode(QStringLiteral("A\"><B")).contains(QStringLiteral("touid=A&quot;&gt;&lt;B&siteid")));
    // Columns 4 to 9 of row 0 each hold ten "{,}" separators.
    for (int k = 4; k < 10; ++k)
        EXPECT_EQ(table(0, k), QStringLiteral("{,}").repeated(10)) << k;
    EXPECT_EQ(core::shopdata::ShopRecord(table, 0).value(0), QStringLiteral("1.0"));
}

// Header values from a page lose the record terminators and section markers.
TEST(OldLayout, HeaderValuesLoseRecordMarkers)
{
    // Worked example: from the title "A</F>B{,}C 首页-X{*FHEAD}Y-- …", the "</F>", the "{,}" and the
    // "{*" are removed while "FHEAD}" stays. The shop name is the text between "首页-" and "-- ",
    // which gives "XFHEAD}Y".
    const QString page = QStringLiteral("<HTML><TITLE>A</F>B{,}C 首页-X{*FHEAD}Y-- 淘宝网</TITLE></HTML>");
    const QString head = ReadOldHeader(page, core::shopdata::HeaderRecord0({}, {}), QStringLiteral("http://s</F>."));
    const StrArray table = core::shopdata::ReadShopHeader(head);
    ASSERT_EQ(table.cols(), 10);
    const StrArray r1 = core::shopdata::ShopRecord(table, 1);
    EXPECT_EQ(r1.value(0), QStringLiteral("ABC 首页-XFHEAD}Y-- 淘宝网"));
    EXPECT_EQ(r1.value(1), QStringLiteral("XFHEAD}Y"));
    EXPECT_EQ(r1.value(3), QStringLiteral("http://s."));
}

TEST(OldLayout, PageCounts)
{
    struct Case {
        QString page;
        qint64 pages;
    } cases[] = {
        {QStringLiteral("<HTML><SPAN class=page-info>1/15</SPAN></HTML>"), 15},
        {pad(40) + QStringLiteral("共找到 47 个符合条件的商品。") + pad(20), 3},
        {pad(40) + QStringLiteral("共找到 40 个符合条件的商品。") + pad(20), 2},
        {QStringLiteral("<HTML>nothing</HTML>"), 10},
        {QStringLiteral("47 个符合条件的商品。"), 10}, // too near the start to hold a count
        {QStringLiteral("<HTML><SPAN class=page-info>1/x</SPAN></HTML>"), 10},
    };
    // Cases: "1/15" in page-info gives 15, and a goods count of 47 gives 3 while 40 gives 2. A
    // page with no count, one too close to the start, or "1/x" all fall back to 10.
    for (const Case &c : cases)
        EXPECT_EQ(ReadOldPageCount(c.page, 0), c.pages) << c.page.toStdString();
}

TEST(OldLayout, PageTemplateFromTheCurrentPageLink)
{
    const QString page = QStringLiteral("<HTML><A class=page-cur>1</A><A href=\"http://shop1.") + domain()
        + QStringLiteral("/search.htm?a=1&amp;pageNum=2&AMP;x=pageNum=2\">2</A></HTML>");
    // Worked example: "&amp;" and "&AMP;" both become "&", and each "pageNum=2" becomes
    // "pageNum=<!--Page-->", including the one inside x's value.
    EXPECT_EQ(ReadOldPageTemplate(page, QStringLiteral("http://shop1")),
              QStringLiteral("http://shop1.") + domain()
                  + QStringLiteral("/search.htm?a=1&pageNum=<!--Page-->&x=pageNum=<!--Page-->"));
    // Without a page-cur link, the template is built on the shop address that was passed in.
    EXPECT_EQ(ReadOldPageTemplate(QStringLiteral("<HTML></HTML>"), QStringLiteral("http://shop1")),
              QStringLiteral("http://shop1/search.htm?search=y&viewType=grid&orderType=_hotsell&pageNum=<!--Page-->#anchor"));
}

TEST(OldLayout, ListPageMergeUsesTheAmpersandRule)
{
    GoodsList goods;
    const QString page1 = QStringLiteral("<HTML>") + listItem(QStringLiteral("http://i/1?id=1&amp;"), QStringLiteral("http://p/1.jpg"), QStringLiteral("One"), QStringLiteral("abc"))
        + listItem(QStringLiteral("http://i/2?id=2"), QStringLiteral("http://p/2.jpg"), QStringLiteral("Two"), QStringLiteral("20.00"))
        + QStringLiteral("</HTML>");
    // The first entry's price "abc" is not numeric, so only the "id=2" entry is added.
    ReadOldListGoods(page1, goods);
    ASSERT_EQ(goods.count(), 1); // a non-numeric price is not added
    EXPECT_EQ(goods.items()[0].sellUrl, QStringLiteral("http://i/2?id=2"));
    const QString page2 = QStringLiteral("<HTML>") + listItem(QStringLiteral("http://i/2?id=2&"), QStringLiteral("http://p/2b.jpg"), QStringLiteral("Two B"), QStringLiteral("n/a"))
        + listItem(QStringLiteral("http://i/1?id=1&"), QStringLiteral("http://p/1.jpg"), QStringLiteral("One"), QStringLiteral("10"))
        + QStringLiteral("</HTML>");
    ReadOldListGoods(page2, goods);
    ASSERT_EQ(goods.count(), 2);
    EXPECT_EQ(goods.items()[0].picUrl, QStringLiteral("http://p/2b.jpg"));
    EXPECT_EQ(goods.items()[0].name, QStringLiteral("Two B"));
    EXPECT_EQ(goods.items()[0].price, QStringLiteral("20.00")); // the new price is not numeric
    EXPECT_EQ(goods.items()[1].sellUrl, QStringLiteral("http://i/1?id=1&"));
}

// The home page's items: exact-address rule, so addresses that differ by a trailing "&" are two.
TEST(OldLayout, HomeGoodsUseTheExactRule)
{
    // A home-page item: picture and description blocks, 60 spaces, the price in its own DIV, then
    // 400 spaces.
    auto block = [&](const QString &address, const QString &price) {
        return QStringLiteral("<DIV class=item><DIV class=pic><A href=\"") + address
            + QStringLiteral("\" target=_blank><IMG src=\"http://img01.") + pics()
            + QStringLiteral("/bao/uploaded/i1/a.jpg\"></A></DIV><DIV class=desc><A href=\"") + address
            + QStringLiteral("\" target=_blank>Nice Item</A></DIV>")
            + pad(60) + QStringLiteral("<DIV><STRONG>") + price + QStringLiteral("</STRONG>元</DIV></DIV>") + pad(400);
    };
    // The four blocks are: "id=1" at 12.50, "id=1&" at 13, "id=1" again at 99, and "item/3" priced
    // "free".
    const QString page = QStringLiteral("<HTML>") + pad(400) + block(QStringLiteral("http://item/1?id=1"), QStringLiteral("12.50"))
        + block(QStringLiteral("http://item/1?id=1&"), QStringLiteral("13")) + block(QStringLiteral("http://item/1?id=1"), QStringLiteral("99"))
        + block(QStringLiteral("http://item/3"), QStringLiteral("free")) + pad(600) + QStringLiteral("</HTML>");
    GoodsList goods;
    ReadOldHomeGoods(page, goods);
    // Two goods result. The repeated exact "id=1" neither adds an entry nor changes the price
    // 12.50, "free" is not numeric so "item/3" is dropped, and "id=1&" counts as its own item.
    ASSERT_EQ(goods.count(), 2);
    EXPECT_EQ(goods.items()[0].sellUrl, QStringLiteral("http://item/1?id=1"));
    EXPECT_EQ(goods.items()[0].price, QStringLiteral("12.50"));
    EXPECT_EQ(goods.items()[0].name, QStringLiteral("Nice Item"));
    EXPECT_EQ(goods.items()[0].picUrl, QStringLiteral("http://img01.") + pics() + QStringLiteral("/bao/uploaded/i1/a.jpg"));
    EXPECT_EQ(goods.items()[1].sellUrl, QStringLiteral("http://item/1?id=1&"));
}

// Markers too near the start of a page, or out of order, skip their block: the readers never
// fail, and the page count falls back to 10.
TEST(OldLayout, MarkersNearTheStartOrOutOfOrderAreSkipped)
{
    // Each page puts markers at position 0, in upper case, in reverse order, or leaves them out
    // entirely, as the empty string does.
    const QString pages[] = {
        QStringLiteral("<DIV CLASS=ITEM>HTTP://a\" HTTP://b\" TARGET=_BLANK>t</A>元</STRONG>"),
        QStringLiteral("<DIV class=item></STRONG><A href=\"http://x\" target=_blank"),
        QStringLiteral("</TITLE><TITLE>店铺介绍点击收藏\"WW-INLINE WW-ONLINE\"&AMP;SITEID=CNTAOBAOTOUID=CNTAOBAO"),
        QStringLiteral("<A CLASS=PAGE-CUR>HTTP://x?PAGENUM="),
        QString(),
    };
    // For every page, each reader returns without throwing, adds no goods, and the header still
    // has ten columns.
    for (const QString &p : pages) {
        GoodsList goods;
        EXPECT_NO_THROW(ReadOldListGoods(p, goods)) << p.toStdString();
        EXPECT_NO_THROW(ReadOldHomeGoods(p, goods)) << p.toStdString();
        EXPECT_EQ(goods.count(), 0) << p.toStdString();
        QString head;
        EXPECT_NO_THROW(head = ReadOldHeader(p, core::shopdata::HeaderRecord0({}, {}), QStringLiteral("http://s")));
        EXPECT_EQ(core::shopdata::ReadShopHeader(head).cols(), 10) << p.toStdString();
        EXPECT_NO_THROW(ReadOldPageTemplate(p, QStringLiteral("http://s")));
    }
    // The count marker at the very start of the text leaves no room for a number, so the fallback
    // of 10 is returned.
    EXPECT_EQ(ReadOldPageCount(QStringLiteral("个符合条件的商品。"), 0), 10);
}
