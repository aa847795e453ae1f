// The region grid: every region type's block and size.
#include "core/siteregions.h"

#include <gtest/gtest.h>

// A type's block starts at ten times the type plus one, so type 25 starts at 251. Types 33 and 34,
// and any other type outside 0 to 32, give zero for block, width and height.
TEST(Regions, SizesAndBlocksOfTheGrid)
{
    struct Case {
        int type, base, width, height;
    };
    const Case cases[] = {
        {0, 1, 950, 150},    {4, 41, 280, 210},  {9, 91, 750, 500},   {10, 101, 170, 130}, {11, 111, 170, 130},
        {12, 121, 170, 130}, {13, 131, 170, 130}, {25, 251, 158, 879}, {27, 271, 950, 50}, {28, 281, 25, 1395},
        {29, 291, 25, 1395}, {30, 301, 25, 970},  {31, 311, 25, 970},  {32, 321, 1000, 25},
        // the footer page number and anything outside the grid
        {33, 0, 0, 0},       {34, 0, 0, 0},       {-1, 0, 0, 0},       {-32768, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(core::GetRegionLayerBase(c.type), c.base);
        EXPECT_EQ(core::GetRegionWidth(c.type), c.width);
        EXPECT_EQ(core::GetRegionHeight(c.type), c.height);
    }
}

// Types 0 to 32 take adjacent runs of ten layers each, so the last run ends at 330 and 331 is the
// first layer past the grid.
TEST(Regions, BlocksFollowEachOtherWithoutOverlap)
{
    for (int t = 0; t < 32; ++t)
        EXPECT_EQ(core::GetRegionLayerBase(t + 1), core::GetRegionLayerBase(t) + 10);
    EXPECT_EQ(core::GetRegionLayerBase(32) + 10, 331);
}

TEST(Regions, AlignmentCodes)
{
    // The first digit picks the vertical place and the second the horizontal one, each from 0 to
    // 2, as "21" shows: bottom, center.
    EXPECT_EQ(core::AlignmentAttributes(QStringLiteral("00")), QStringLiteral(" align=\"left\" valign=\"top\""));
    EXPECT_EQ(core::AlignmentAttributes(QStringLiteral("11")), QStringLiteral(" align=\"center\" valign=\"middle\""));
    EXPECT_EQ(core::AlignmentAttributes(QStringLiteral("22")), QStringLiteral(" align=\"right\" valign=\"bottom\""));
    EXPECT_EQ(core::AlignmentAttributes(QStringLiteral("21")), QStringLiteral(" align=\"center\" valign=\"bottom\""));
    // Wrong length, a digit above 2 in either place, or a letter gives no attributes at all.
    for (const char *bad : {"", "1", "03", "30", "a1", "111"})
        EXPECT_EQ(core::AlignmentAttributes(QString::fromLatin1(bad)), QString()) << bad;
}
