#pragma once
// In-memory tables of text cells, addressed (row, column) from 0, with the counts and cell
// access of a grid control but no widget. The hidden window frmDB of the program is nothing but
// a holder of such tables: grdT(0) is the download queue, the others are scratch tables of their
// callers.
#include <QString>

#include <array>
#include <memory>
#include <vector>

namespace core {

class GridTable {
public:
    // A fresh table has two rows and two columns, all cells empty, as a new grid has.
    GridTable();

    qsizetype Rows() const { return m_rows; }
    qsizetype Cols() const { return m_cols; }
    // Changing a count keeps the cells that stay inside; new cells are empty. A negative count
    // fails with 5.
    void setRows(qsizetype rows);
    void setCols(qsizetype cols);

    // Empties every cell; the counts stay.
    void Clear();

    // A cell outside the table fails with 381 ("Subscript out of range").
    const QString &TextMatrix(qsizetype row, qsizetype col) const;
    void setTextMatrix(qsizetype row, qsizetype col, const QString &text);

private:
    qsizetype index(qsizetype row, qsizetype col) const;
    qsizetype m_rows = 0;
    qsizetype m_cols = 0;
    std::vector<QString> m_cells;
};

// The grid-table holder: one global instance, created when one of its tables is first used.
class frmDB {
public:
    static frmDB &instance();
    static bool exists();
    // Drops the instance and its tables; the next use creates a fresh one.
    static void unload();

    // grdT(0) is the download queue (see core/download.h).
    GridTable &grdT(int index);
    static constexpr int kTableCount = 4;

private:
    frmDB() = default;
    std::array<GridTable, kTableCount> m_grdT;
    static std::unique_ptr<frmDB> s_instance;
};

} // namespace core
