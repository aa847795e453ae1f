/*
 * Drives the goods grid of both goods windows. load fills the visible QTableWidget and the hidden
 * GridTable m_bak from the goods table. search and showAll rebuild the visible grid from m_bak,
 * and itemAt reads a row back for the preview. Grid rows count from 1, with the header as row 0:
 * grid row r is table row r - 1 of the QTableWidget, while m_bak keeps its own header row 0 and
 * stores goods from row 1.
 */
#include "shop_import/goodspanel.h"

#include "core/shopdata.h"
#include "platform/gui/gridformat.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

namespace shop_import {

namespace sd = core::shopdata;

namespace {
constexpr int kMinRows = 20;
constexpr int kCols = 5;
// Grid column 1..4 from goods field.
constexpr int kGoodsField[kCols] = {-1, sd::colName, sd::colPrice, sd::colSellUrl, sd::colPicture};
} // namespace

QString GoodsGridFormat()
{
    return QStringLiteral("|<[                    商 品 名 称                   ]|>[ 价 格 ]|^[             淘 宝 购 买 链 接             ]|<[          图 片 链 接          ]");
}

int GoodsGridRows(qsizetype goods)
{
    // For example, 5 goods give max(6, 20) = 20 rows, and 30 goods give 31.
    return int(std::max<qsizetype>(goods + 1, kMinRows));
}

QString GoodsCountText(qsizetype n)
{
    return QStringLiteral("共 ") + QString::number(n) + QStringLiteral(" 条商品记录");
}

GoodsPanel::GoodsPanel(QTableWidget *grdGoods, QLabel *labCount, QLineEdit *txtGoodsName)
    : m_grid(grdGoods), m_count(labCount), m_term(txtGoodsName)
{
    m_grid->verticalHeader()->hide();
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setWordWrap(false);
    // The table has no header row of its own, so 19 table rows plus the header make the 20 grid
    // rows that rows() reports.
    m_grid->setRowCount(kMinRows - 1);
    platform::ApplyGridFormat(m_grid, GoodsGridFormat());
    m_bak.setCols(kCols);
    m_bak.setRows(kMinRows);
}

int GoodsPanel::rows() const { return m_grid->rowCount() + 1; }

QString GoodsPanel::cell(int gridRow, int col) const
{
    return gridRow >= 1 ? platform::GridText(m_grid, gridRow - 1, col) : QString();
}

void GoodsPanel::load(const StrArray &goods)
{
    if (goods.dims() != 2 || goods.rows() == 0)
        return;
    const qsizetype n = goods.rows();
    m_count->setText(GoodsCountText(n));
    const int rows = GoodsGridRows(n);
    m_grid->setRowCount(rows - 1);
    m_bak.setRows(rows);
    // Goods row i goes to table row i and to m_bak row i + 1; column 0 stays empty in both.
    for (qsizetype i = 0; i < n; ++i) {
        for (int c = 1; c < kCols; ++c) {
            const QString v = goods.value(i, kGoodsField[c]);
            platform::GridSetText(m_grid, int(i), c, v);
            m_bak.setTextMatrix(i + 1, c, v);
        }
    }
}

void GoodsPanel::clear()
{
    m_grid->clearContents();
    m_grid->setRowCount(kMinRows - 1);
    platform::ApplyGridFormat(m_grid, GoodsGridFormat());
    m_bak.setRows(kMinRows);
    m_bak.Clear();
    m_count->setText(GoodsCountText(0));
}

bool GoodsPanel::itemAt(int gridRow, PreviewItem &item) const
{
    // Rejects the header row, rows past the end and rows without an item link, such as the blank
    // padding rows.
    if (gridRow < 1 || gridRow >= rows() || cell(gridRow, 3).isEmpty())
        return false;
    item = {cell(gridRow, 1), cell(gridRow, 2), cell(gridRow, 3), cell(gridRow, 4)};
    return true;
}

void GoodsPanel::clearVisible()
{
    // clearContents keeps the row count, so a search fills from the top of a grid that keeps its
    // loaded size.
    m_grid->clearContents();
    platform::ApplyGridFormat(m_grid, GoodsGridFormat());
}

void GoodsPanel::search()
{
    clearVisible();
    const QString term = m_term->text().trimmed();
    int copied = 0;
    for (qsizetype r = 1; r < m_bak.Rows(); ++r) {
        // With no term, copying stops at the first m_bak row without an item link, so padding rows
        // are skipped. With a term, every row is checked and rows whose name lacks it are skipped.
        if (term.isEmpty()) {
            if (m_bak.TextMatrix(r, 3).isEmpty())
                break;
        } else if (!m_bak.TextMatrix(r, 1).contains(term, Qt::CaseSensitive)) {
            continue;
        }
        for (int c = 1; c < kCols; ++c)
            platform::GridSetText(m_grid, copied, c, m_bak.TextMatrix(r, c));
        ++copied;
    }
    // The count line shows how many rows were copied, not how many goods were loaded.
    m_count->setText(GoodsCountText(copied));
    m_grid->scrollToTop();
}

void GoodsPanel::showAll()
{
    m_term->clear();
    search();
}

} // namespace shop_import
