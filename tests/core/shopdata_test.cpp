#include "core/shopdata.h"

#include "core/globals.h"
#include "core/recordtext.h"
#include "tests/support/test_support.h"

using namespace core;
using testsupport::show;

namespace {

const QString kSample = QStringLiteral(
    "{*FHEAD}2026-12-01{,}</F>\r\ndemo{,}小店{,}x{,}http://s.example/{,}</F>\r\nfav{,}</F>{/FHEAD}"
    "{*TB_Goods}u1</F>p1</F>n1</F>1.00</F><//R>u2</F>p2</F>n2</F>2.00</F><//R>GoodsDB<///T>{/TB_Goods}");

class ShopDataTest : public testsupport::AppTest {};

} // namespace

TEST_F(ShopDataTest, PathIsTheUsersShopDataFolder)
{
    EXPECT_EQ(shopdata::ShopDataPath(QStringLiteral("/data"), QStringLiteral("ann")),
              QStringLiteral("/data/ann/店铺数据/tbdata.tbd"));
    gstrDataPath = QStringLiteral("/d");
    gUserName = QStringLiteral("bob");
    EXPECT_EQ(shopdata::ShopDataPath(), QStringLiteral("/d/bob/店铺数据/tbdata.tbd"));
}

TEST_F(ShopDataTest, HeaderKeepsItsLineBreaks)
{
    const StrArray head = shopdata::ReadShopHeader(kSample);
    ASSERT_EQ(head.cols(), 3);
    const StrArray rec1 = shopdata::ShopRecord(head, 1);
    EXPECT_EQ(rec1(0), QStringLiteral("\r\ndemo"));
    EXPECT_EQ(shopdata::ShopItem(rec1, 1), QStringLiteral("小店"));
    EXPECT_EQ(shopdata::ShopItem(rec1, 3), QStringLiteral("http://s.example/"));
    EXPECT_EQ(shopdata::ShopItem(rec1, 9), QString()); // past the end reads as empty
    // A record the header does not have is an empty list.
    EXPECT_EQ(shopdata::ShopItem(shopdata::ShopRecord(head, 3), 0), QString());
    EXPECT_TRUE(IsNullTable(shopdata::ReadShopHeader(QStringLiteral("no header"))));
}

TEST_F(ShopDataTest, GoodsTable)
{
    const StrArray goods = shopdata::ReadGoods(kSample);
    ASSERT_EQ(goods.rows(), 2);
    EXPECT_EQ(goods(1, shopdata::colSellUrl), QStringLiteral("u2"));
    EXPECT_EQ(goods(1, shopdata::colPicture), QStringLiteral("p2"));
    EXPECT_EQ(goods(1, shopdata::colName), QStringLiteral("n2"));
    EXPECT_EQ(goods(1, shopdata::colPrice), QStringLiteral("2.00"));
    for (const QString &t : {QString(), QStringLiteral("{*TB_Goods}{/TB_Goods}"),
                             QStringLiteral("{*TB_Goods}a</F><//R>Other<///T>{/TB_Goods}")})
        EXPECT_FALSE(shopdata::ReadGoods(t).isAllocated()) << show(t);
}

TEST_F(ShopDataTest, MissingFileReadsEmpty)
{
    EXPECT_EQ(shopdata::ReadShopDataText(installDir() + QStringLiteral("/none.tbd")), QString());
}

TEST(CleanRecordValue, RemovesTerminatorsSeparatorsAndMarkersUntilNoneIsLeft)
{
    const struct {
        const char16_t *in, *out;
    } cases[] = {
        {u"plain 文本 <b>x</b> {a} /b", u"plain 文本 <b>x</b> {a} /b"},
        {u"a{,}b</F>c<//R>d<///T>e", u"abcde"},
        {u"{*FHEAD}x{/FHEAD}", u"FHEAD}xFHEAD}"},
        {u"{{,},}", u""},            // removing the inner separator forms another
        {u"<<//R>/F>", u""},
        {u"{{*/x", u"x"},
        {u"<//<///T>R>", u""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CleanRecordValue(QString::fromUtf16(c.in)), QString::fromUtf16(c.out)) << show(QString::fromUtf16(c.in));
}
