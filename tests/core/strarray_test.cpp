/*
 * Checks StrArray bounds: a fresh array has no dimension, so UBound throws; ReDim takes an upper
 * bound, so ReDim(1) holds two items; an index outside a dimension throws VbError number 9.
 */
#include "core/strarray.h"
#include "platform/error.h"

#include <gtest/gtest.h>

TEST(StrArray, BoundsAndRedim)
{
    StrArray a;
    EXPECT_THROW(a.UBound(), platform::VbError);
    a.ReDim(1);
    a(0) = QStringLiteral("0");
    a(1) = QStringLiteral("x");
    EXPECT_EQ(a.UBound(), 1);
    EXPECT_THROW(a(2), platform::VbError);
    a.ReDimPreserve(3);
    EXPECT_EQ(a.toList(), (QStringList{"0", "x", "", ""}));

    StrArray t = StrArray::table(2, 3);
    t(1, 2) = QStringLiteral("z");
    EXPECT_EQ(t.UBound(1), 1);
    EXPECT_EQ(t.UBound(2), 2);
    EXPECT_EQ(t.value(5, 5), QString());
    // ReDimPreserve(2, 1) gives upper bounds 2 and 1, so three rows of two columns, and column 2
    // is gone.
    t.ReDimPreserve(2, 1);
    EXPECT_EQ(t.rows(), 3);
    EXPECT_EQ(t.value(1, 2), QString());
    try {
        t(0, 9);
        FAIL();
    } catch (const platform::VbError &e) {
        EXPECT_EQ(e.number(), 9);
    }
}
