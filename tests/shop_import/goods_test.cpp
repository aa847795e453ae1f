// The two rules by which an item met again is recognised and what of it is taken over.
#include "shop_import/goods.h"

#include <gtest/gtest.h>

using shop_import::GoodsItem;
using shop_import::GoodsList;

// Each case merges a second item onto the same stored one and checks what survives. Under Parser a
// title replaces only when it is shorter, and a price only when it is numeric, so "n/a" leaves
// "10". Under ListPage any non-empty title replaces. An address ending in "&" still matches, and
// the stored address is kept.
TEST(GoodsList, ItemMetAgainTakesOverByItsRule)
{
    const GoodsItem stored{QStringLiteral("http://i/1"), QStringLiteral("p1"), QStringLiteral("Middle"), QStringLiteral("10")};
    struct Case {
        const char *what;
        GoodsList::Update how;
        GoodsItem again;
        GoodsItem expected;
    } cases[] = {
        {"parser: shorter title, numeric price", GoodsList::Update::Parser,
         {QStringLiteral("http://i/1&"), QStringLiteral("p2"), QStringLiteral("Short"), QStringLiteral("11")},
         {QStringLiteral("http://i/1"), QStringLiteral("p2"), QStringLiteral("Short"), QStringLiteral("11")}},
        {"parser: longer title kept out", GoodsList::Update::Parser,
         {QStringLiteral("http://i/1"), QStringLiteral("p2"), QStringLiteral("Much longer"), QStringLiteral("n/a")},
         {QStringLiteral("http://i/1"), QStringLiteral("p2"), QStringLiteral("Middle"), QStringLiteral("10")}},
        {"list page: any new title", GoodsList::Update::ListPage,
         {QStringLiteral("http://i/1&"), QStringLiteral("p2"), QStringLiteral("Much longer"), QStringLiteral("x")},
         {QStringLiteral("http://i/1"), QStringLiteral("p2"), QStringLiteral("Much longer"), QStringLiteral("10")}},
        {"empty values never replace", GoodsList::Update::ListPage,
         {QStringLiteral("http://i/1"), QString(), QString(), QStringLiteral("12")},
         {QStringLiteral("http://i/1"), QStringLiteral("p1"), QStringLiteral("Middle"), QStringLiteral("12")}},
        {"values lose record markers", GoodsList::Update::Parser,
         {QStringLiteral("http://i/1"), QStringLiteral("p</F>3"), QStringLiteral("A{,}"), QStringLiteral("1<//R>3")},
         {QStringLiteral("http://i/1"), QStringLiteral("p3"), QStringLiteral("A"), QStringLiteral("13")}},
    };
    // Each case gets a fresh list seeded under the Parser rule, so one case's merge cannot reach
    // the next.
    for (const Case &c : cases) {
        GoodsList goods;
        goods.merge(stored, GoodsList::Update::Parser);
        goods.merge(c.again, c.how);
        // One item means the second merge was recognised as the stored item rather than appended.
        ASSERT_EQ(goods.count(), 1) << c.what;
        const GoodsItem &g = goods.items()[0];
        // All four fields are compared as one list, so a failure prints them together. In the
        // marker case "1<//R>3" is cleaned to "13", which is numeric and so replaces "10".
        EXPECT_EQ(QStringList({g.sellUrl, g.picUrl, g.name, g.price}),
                  QStringList({c.expected.sellUrl, c.expected.picUrl, c.expected.name, c.expected.price}))
            << c.what;
    }
}

// For new items, ListPage refuses a non-numeric price and Parser does not. addExact matches only
// identical addresses and also refuses a non-numeric price.
TEST(GoodsList, NewItemsAppendByTheirRule)
{
    GoodsList goods;
    goods.merge({QStringLiteral("a"), {}, {}, QStringLiteral("x")}, GoodsList::Update::ListPage); // not numeric: dropped
    goods.merge({QStringLiteral("b"), {}, {}, QStringLiteral("x")}, GoodsList::Update::Parser);   // kept as it is
    EXPECT_TRUE(goods.addExact({QStringLiteral("b&"), {}, {}, QStringLiteral("1")}));             // exact rule: a new address
    // The same address a second time is refused, and nothing is added.
    EXPECT_FALSE(goods.addExact({QStringLiteral("b&"), {}, {}, QStringLiteral("2")}));
    EXPECT_FALSE(goods.addExact({QStringLiteral("c"), {}, {}, QStringLiteral("free")}));
    // Only "b" and "b&" are left; "a" and "c" were never added.
    ASSERT_EQ(goods.count(), 2);
    EXPECT_EQ(goods.items()[0].price, QStringLiteral("x"));
    // The "&" rule finds the first of the two.
    goods.merge({QStringLiteral("b&"), QStringLiteral("p"), {}, {}}, GoodsList::Update::Parser);
    EXPECT_EQ(goods.items()[0].picUrl, QStringLiteral("p"));
    EXPECT_EQ(goods.items()[1].picUrl, QString());
}
