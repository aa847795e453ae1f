/*
 * Tests GridTable's sizing, cell access and errors, and the frmDB holder of its grids. A new table
 * is 2 by 2, and a resize keeps every cell whose row and column still fit. Clear empties the text
 * but keeps the size. Reading or writing a cell outside the table raises error 381, and a negative
 * row count raises error 5. frmDB::instance() creates the holder on first use, and unload() drops
 * it together with every grid's text.
 */
#include "core/gridtable.h"
#include "tests/support/test_support.h"

using core::GridTable;
using testsupport::errorOf;

TEST(GridTable, CountsKeepCellsThatStayInside)
{
    GridTable t;
    EXPECT_EQ(t.Rows(), 2);
    EXPECT_EQ(t.Cols(), 2);
    t.setRows(3);
    t.setCols(3);
    t.setTextMatrix(0, 0, QStringLiteral("a"));
    t.setTextMatrix(1, 2, QStringLiteral("b"));
    t.setTextMatrix(2, 1, QStringLiteral("c"));

    t.setCols(5); // widening keeps every cell in its place
    EXPECT_EQ(t.TextMatrix(0, 0), QStringLiteral("a"));
    EXPECT_EQ(t.TextMatrix(1, 2), QStringLiteral("b"));
    EXPECT_EQ(t.TextMatrix(2, 1), QStringLiteral("c"));
    EXPECT_EQ(t.TextMatrix(2, 4), QString());

    t.setCols(2); // narrowing drops the cut column, the others stay
    t.setRows(4);
    EXPECT_EQ(t.TextMatrix(2, 1), QStringLiteral("c"));
    EXPECT_EQ(t.TextMatrix(3, 1), QString());
    t.setCols(3);
    EXPECT_EQ(t.TextMatrix(1, 2), QString());

    t.Clear();
    EXPECT_EQ(t.Rows(), 4);
    EXPECT_EQ(t.Cols(), 3);
    EXPECT_EQ(t.TextMatrix(0, 0), QString());
}

TEST(GridTable, CellsOutsideFail)
{
    GridTable t;
    t.setRows(1);
    EXPECT_EQ(errorOf([&] { t.TextMatrix(1, 0); }), 381);
    EXPECT_EQ(errorOf([&] { t.setTextMatrix(0, 2, QStringLiteral("x")); }), 381);
    EXPECT_EQ(errorOf([&] { t.TextMatrix(-1, 0); }), 381);
    EXPECT_EQ(errorOf([&] { t.setRows(-1); }), 5);
    // With zero rows no cell exists, so even (0,0) is outside.
    t.setRows(0);
    EXPECT_EQ(errorOf([&] { t.TextMatrix(0, 0); }), 381);
}

TEST(GridTable, HolderIsCreatedOnFirstUseAndDroppedByUnload)
{
    core::frmDB::unload();
    EXPECT_FALSE(core::frmDB::exists());
    core::frmDB::instance().grdT(0).setTextMatrix(1, 1, QStringLiteral("q"));
    EXPECT_TRUE(core::frmDB::exists());
    EXPECT_EQ(core::frmDB::instance().grdT(0).TextMatrix(1, 1), QStringLiteral("q"));
    EXPECT_EQ(core::frmDB::instance().grdT(3).TextMatrix(1, 1), QString());
    // grdT takes indexes 0 to 3; index 4 raises error 9.
    EXPECT_EQ(errorOf([] { core::frmDB::instance().grdT(4); }), 9);
    core::frmDB::unload();
    EXPECT_EQ(core::frmDB::instance().grdT(0).TextMatrix(1, 1), QString());
    // Unloading again means the holder does not carry into the next test.
    core::frmDB::unload();
}
