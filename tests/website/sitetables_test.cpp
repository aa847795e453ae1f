// The upload text of the site tables.
#include "tests/website/website_fixture.h"

using namespace website;
using testsupport::table;

namespace {

// Every serialised table as a one-cell empty table.
void smallestTables()
{
    // The site table gets three rows because the upload text reads its row 1; every other table
    // gets one empty cell, so each serialises to its separators alone.
    gstrSiteInfo = StrArray::table(3, 1);
    for (StrArray *t : {&gstrHotInfo, &gstrShopInfo, &gstrGoodsInfo, &gstrGoodsAreaMode, &gstrGoodsArea, &gstrAllGoods,
                        &gstrGoodsType})
        *t = StrArray::table(1, 1);
}

} // namespace

TEST_F(SiteTest, UploadTextJoinsTheEightTablesInOrder)
{
    smallestTables();
    QString expected;
    // Each one-cell table contributes a field terminator, a row terminator, its name and a table
    // terminator, and the eight tables follow in this fixed order.
    for (const char *name : {"SiteInfo", "HotInfo", "ShopInfo", "GoodsInfo", "GoodsAreaMode", "GoodsArea", "AllGoods", "GoodsType"})
        expected += QStringLiteral("{/F}{//R}") + QLatin1String(name) + QStringLiteral("{///T}");
    EXPECT_EQ(BuildSiteUploadText(), expected);
}

TEST_F(SiteTest, UploadTextSendsRowOneOfTheSiteAndRowZeroOfTheAreaMode)
{
    smallestTables();
    // Rows 0 and 2 hold markers that the checks below require to be absent, so only row 1 of the
    // site table reaches the text.
    gstrSiteInfo = table({{"w0", "w1"}, {"p0", "p1"}, {"l0", "l1"}});
    gstrGoodsAreaMode = table({{"m0"}, {"m1"}});
    // GoodsType is sent whole, all three rows, with every empty field still closed by its "{/F}".
    gstrGoodsType = table({{QStringLiteral("男装"), "", ""}, {QStringLiteral("女装"), "", ""}, {"", "", ""}});
    const QString text = BuildSiteUploadText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("p0{/F}p1{/F}{//R}SiteInfo{///T}")));
    EXPECT_FALSE(text.contains(QStringLiteral("w0")));
    EXPECT_FALSE(text.contains(QStringLiteral("l0")));
    EXPECT_TRUE(text.contains(QStringLiteral("GoodsInfo{///T}m0{/F}{//R}GoodsAreaMode{///T}")));
    // The area-mode table sends only its row 0, so "m1" from row 1 must not appear.
    EXPECT_FALSE(text.contains(QStringLiteral("m1")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("AllGoods{///T}男装{/F}{/F}{/F}{//R}女装{/F}{/F}{/F}{//R}{/F}{/F}{/F}{//R}GoodsType{///T}")));
}

TEST_F(SiteTest, UploadTextEscapesAngleBracketsAndQuotes)
{
    smallestTables();
    // '<' becomes "&x_;", '>' becomes "&d_;" and a single quote is doubled, while the "&d_;"
    // already in the cell passes through unchanged.
    gstrHotInfo = table({{"<a href='x'>&d_;"}});
    EXPECT_TRUE(BuildSiteUploadText().contains(QStringLiteral("{///T}&x_;a href=''x''&d_;&d_;{/F}{//R}HotInfo{///T}")));
}

TEST_F(SiteTest, UploadTextOfATableNotCreatedFailsOutOfRange)
{
    smallestTables();
    // A default StrArray has no cells, so reading it during the build fails with error 9.
    gstrAllGoods = StrArray();
    EXPECT_EQ(testsupport::errorOf([] { BuildSiteUploadText(); }), 9);
}
