// The goods list of the manager and the picker: rows, count line, search and show all; and
// the grid format string both use.
#include "platform/gui/gridformat.h"
#include "shop_import/goodspanel.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include <gtest/gtest.h>

using shop_import::GoodsPanel;

namespace {

// A goods table of the given names: item link "http://item/i", picture "p<i>", price "<i>".
StrArray goodsTable(const QStringList &names)
{
    // The table is twenty columns wide, but only columns 0 to 3 are filled; the rest stay empty.
    StrArray t = StrArray::table(names.size(), 20);
    for (qsizetype i = 0; i < names.size(); ++i) {
        t(i, 0) = QStringLiteral("http://item/") + QString::number(i);
        t(i, 1) = QStringLiteral("p") + QString::number(i);
        t(i, 2) = names[i];
        t(i, 3) = QString::number(i);
    }
    return t;
}

// Names are zero-based, "Item 0" to "Item n-1", so grid row r shows "Item r-1".
QStringList numbered(int n)
{
    QStringList names;
    for (int i = 0; i < n; ++i)
        names << QStringLiteral("Item %1").arg(i);
    return names;
}

// The widgets are declared before panel, so they exist when it receives their addresses and are
// destroyed after it.
struct Panel {
    QTableWidget grid;
    // The starting text differs from every GoodsCountText result, so a matching count proves the
    // panel wrote it.
    QLabel count{QStringLiteral("共有 0 个商品")};
    QLineEdit term;
    GoodsPanel panel{&grid, &count, &term};
};

} // namespace

// The goods grid format parses into five columns. The first has no caption, bracketed captions
// keep their padding, and each column takes its alignment from its marker.
TEST(GridFormat, ParsesAlignmentAndBracketedCaptions)
{
    const auto cols = platform::ParseGridFormat(shop_import::GoodsGridFormat());
    ASSERT_EQ(cols.size(), 5u);
    EXPECT_TRUE(cols[0].caption.isEmpty());
    EXPECT_EQ(cols[1].caption, QString(20, QLatin1Char(' ')) + QStringLiteral("商 品 名 称") + QString(19, QLatin1Char(' ')));
    EXPECT_EQ(cols[2].caption, QStringLiteral(" 价 格 "));
    EXPECT_EQ(cols[1].alignment, Qt::AlignLeft);
    EXPECT_EQ(cols[2].alignment, Qt::AlignRight);
    EXPECT_EQ(cols[3].alignment, Qt::AlignHCenter);
    EXPECT_EQ(cols[4].alignment, Qt::AlignLeft);

    QTableWidget grid(1, 0);
    // The empty part before the first bar still makes a column, so two captions give three
    // columns.
    platform::ApplyGridFormat(&grid, QStringLiteral("|<[ a ]|>[      long caption      ]"));
    EXPECT_EQ(grid.columnCount(), 3);
    EXPECT_EQ(grid.horizontalHeaderItem(2)->text(), QStringLiteral("      long caption      "));
    EXPECT_GT(grid.columnWidth(2), grid.columnWidth(1)); // widths follow the padded captions
    platform::GridSetText(&grid, 0, 2, QStringLiteral("x"));
    // Text set later takes its column's alignment; the '>' marker made column 2 right-aligned.
    EXPECT_EQ(grid.item(0, 2)->textAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

// The grid keeps at least 20 rows and grows to one more than the goods (25 goods give 26), with
// row 0 holding no item. Names go to column 1, links to column 3, pictures to column 4, and column
// 0 stays empty.
TEST(GoodsPanel, RowsAndCountFollowTheGoods)
{
    struct Case {
        int goods;
        int rows;
    } cases[] = {{5, 20}, {19, 20}, {25, 26}};
    for (const Case &c : cases) {
        Panel p;
        p.panel.load(goodsTable(numbered(c.goods)));
        EXPECT_EQ(p.panel.rows(), c.rows) << c.goods;
        // The backing grid is sized along with the visible one.
        EXPECT_EQ(p.panel.grdBak().Rows(), c.rows) << c.goods;
        EXPECT_EQ(p.count.text(), shop_import::GoodsCountText(c.goods));
        EXPECT_EQ(p.panel.cell(1, 1), QStringLiteral("Item 0"));
        EXPECT_EQ(p.panel.cell(1, 3), QStringLiteral("http://item/0"));
        EXPECT_EQ(p.panel.cell(1, 4), QStringLiteral("p0"));
        EXPECT_TRUE(p.panel.cell(1, 0).isEmpty());
    }
    EXPECT_EQ(shop_import::GoodsCountText(5), QStringLiteral("共 5 条商品记录"));
}

// Loading an empty table changes nothing: the three earlier rows and their count stay.
TEST(GoodsPanel, NoGoodsKeepsWhatIsShown)
{
    Panel p;
    p.panel.load(goodsTable(numbered(3)));
    p.panel.load(StrArray());
    EXPECT_EQ(p.panel.cell(3, 1), QStringLiteral("Item 2"));
    EXPECT_EQ(p.count.text(), shop_import::GoodsCountText(3));
}

// itemAt is true only for a row holding an item; row 0 and rows past the last item give false.
TEST(GoodsPanel, EmptyRowHasNoItem)
{
    Panel p;
    p.panel.load(goodsTable(numbered(2)));
    shop_import::PreviewItem item;
    ASSERT_TRUE(p.panel.itemAt(2, item));
    EXPECT_EQ(item.name, QStringLiteral("Item 1"));
    EXPECT_EQ(item.price, QStringLiteral("1"));
    EXPECT_FALSE(p.panel.itemAt(3, item));
    EXPECT_FALSE(p.panel.itemAt(0, item));
}

// Search keeps the rows whose name contains the trimmed term, matching case exactly. It lists them
// from row 1 in their order and counts them, while the row count and column captions stay.
TEST(GoodsPanel, SearchIsTrimmedExactCaseSubstring)
{
    QStringList names = numbered(25);
    names[4] = QStringLiteral("Red Hat");
    names[9] = QStringLiteral("red hat");
    names[17] = QStringLiteral("Hat box");
    names[20] = QStringLiteral("Top Hat");
    struct Case {
        QString term;
        QStringList found;
    } cases[] = {
        {QStringLiteral("Hat"), {QStringLiteral("Red Hat"), QStringLiteral("Hat box"), QStringLiteral("Top Hat")}},
        {QStringLiteral(" Hat "), {QStringLiteral("Red Hat"), QStringLiteral("Hat box"), QStringLiteral("Top Hat")}},
        {QStringLiteral("hat"), {QStringLiteral("red hat")}},
        {QStringLiteral("nothing"), {}},
    };
    for (const Case &c : cases) {
        Panel p;
        p.panel.load(goodsTable(names));
        p.term.setText(c.term);
        p.panel.search();
        for (int r = 0; r < c.found.size(); ++r)
            EXPECT_EQ(p.panel.cell(r + 1, 1), c.found[r]) << c.term.toStdString();
        // The row after the last match must have no link, which shows the rows of the full list
        // below it were cleared, not left behind.
        EXPECT_TRUE(p.panel.cell(int(c.found.size()) + 1, 3).isEmpty()) << c.term.toStdString();
        EXPECT_EQ(p.count.text(), shop_import::GoodsCountText(c.found.size()));
        EXPECT_EQ(p.panel.rows(), 26); // the row count stays
        EXPECT_EQ(p.grid.horizontalHeaderItem(1)->text().trimmed(), QStringLiteral("商 品 名 称"));
    }
}

// showAll empties the term and restores every item and the 20-row minimum. A term of only spaces
// counts as empty.
TEST(GoodsPanel, SpacesAndShowAllRestoreTheList)
{
    Panel p;
    p.panel.load(goodsTable(numbered(5)));
    p.term.setText(QStringLiteral("Item 3"));
    p.panel.search();
    EXPECT_EQ(p.count.text(), shop_import::GoodsCountText(1));
    p.panel.showAll();
    EXPECT_TRUE(p.term.text().isEmpty());
    EXPECT_EQ(p.count.text(), shop_import::GoodsCountText(5));
    EXPECT_EQ(p.panel.rows(), 20);
    for (int r = 1; r <= 5; ++r)
        EXPECT_EQ(p.panel.cell(r, 1), QStringLiteral("Item %1").arg(r - 1));
    p.term.setText(QStringLiteral("   "));
    p.panel.search();
    EXPECT_EQ(p.count.text(), shop_import::GoodsCountText(5));
}

// With item 2's link blanked, showAll lists only items 0 and 1: the row without a link ends the
// list even though item 3 follows.
TEST(GoodsPanel, EmptyTermStopsAtFirstRowWithoutItemLink)
{
    StrArray t = goodsTable(numbered(4));
    t(2, 0) = QString();
    Panel p;
    p.panel.load(t);
    p.panel.showAll();
    EXPECT_EQ(p.count.text(), shop_import::GoodsCountText(2));
    EXPECT_TRUE(p.panel.cell(3, 1).isEmpty());
    EXPECT_TRUE(p.panel.cell(4, 1).isEmpty());
}
