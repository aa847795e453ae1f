#pragma once
// The goods list shared by the shop-data manager and the item picker: the visible grid
// grdGoods, the full list grdBak that every search reads, the count line and the four preview
// boxes. Grid row r (from 1, row 0 being the header) is table row r - 1 of grdGoods.
#include "core/gridtable.h"
#include "core/strarray.h"

#include <QString>

class QLabel;
class QLineEdit;
class QTableWidget;

namespace shop_import {

// The goods grid's columns: a fixed empty column 0, then name, price, item link, picture link.
QString GoodsGridFormat();
// The grid rows a list of n goods needs: the header row and one per item, at least 20.
int GoodsGridRows(qsizetype goods);
// "共 n 条商品记录".
QString GoodsCountText(qsizetype n);

// The values of one previewed item.
struct PreviewItem {
    QString name, price, sellUrl, picUrl;
};

class GoodsPanel {
public:
    // The controls belong to the window; grdGoods gets its format here.
    GoodsPanel(QTableWidget *grdGoods, QLabel *labCount, QLineEdit *txtGoodsName);

    // Fills both lists from the goods table "GoodsDB" (columns as the shop-data file stores
    // them). An unallocated table adds no rows: the lists keep what they show.
    void load(const StrArray &goods);
    // Both lists back to their opening shape: 20 empty rows, the count line at 0.
    void clear();
    // Grid row count (header row included) and a cell of the visible / full list.
    int rows() const;
    QString cell(int gridRow, int col) const;
    const core::GridTable &grdBak() const { return m_bak; }

    // The item of a grid row; false when its item link (column 3) is empty.
    bool itemAt(int gridRow, PreviewItem &item) const;

    // Search by the trimmed term of txtGoodsName over the full list (exact-case substring of
    // the name); an empty term copies the list up to its first row without an item link.
    void search();
    // Empties the search term and searches.
    void showAll();

private:
    void clearVisible();
    QTableWidget *m_grid;
    QLabel *m_count;
    QLineEdit *m_term;
    core::GridTable m_bak;
};

} // namespace shop_import
