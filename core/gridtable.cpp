/*
 * Implements a table of text cells as one flat vector stored row by row, with cell (r, c) at r *
 * Cols + c. It also implements the holder of four such tables, created on first use. Every cell
 * access goes through index, which raises 381 before the vector is touched. frmDB::unload destroys
 * the holder together with all its tables.
 */
#include "core/gridtable.h"

#include "platform/error.h"

#include <algorithm>

namespace core {
namespace {
constexpr int kErrSubscript = 381;
}

// The cell vector has m_rows * m_cols entries from the start, and both setters keep that true.
GridTable::GridTable() : m_rows(2), m_cols(2), m_cells(4) {}

void GridTable::setRows(qsizetype rows)
{
    if (rows < 0)
        platform::raiseError(platform::errInvalidArgument);
    // Cells are stored row by row, so rows are added or dropped at the end.
    m_cells.resize(size_t(rows * m_cols));
    m_rows = rows;
}

void GridTable::setCols(qsizetype cols)
{
    if (cols < 0)
        platform::raiseError(platform::errInvalidArgument);
    // With the width unchanged there is nothing to move.
    if (cols == m_cols)
        return;
    // A new width moves the start of every row, so cells are moved into a new vector. For example,
    // going from 2 x 3 to 2 x 2 keeps columns 0 and 1 of each row and drops column 2.
    std::vector<QString> cells(size_t(m_rows * cols));
    const qsizetype keep = std::min(cols, m_cols);
    for (qsizetype r = 0; r < m_rows; ++r)
        for (qsizetype c = 0; c < keep; ++c)
            cells[size_t(r * cols + c)] = std::move(m_cells[size_t(r * m_cols + c)]);
    m_cells = std::move(cells);
    m_cols = cols;
}

void GridTable::Clear()
{
    for (QString &cell : m_cells)
        cell.clear();
}

qsizetype GridTable::index(qsizetype row, qsizetype col) const
{
    if (row < 0 || row >= m_rows || col < 0 || col >= m_cols)
        platform::raiseError(kErrSubscript, QStringLiteral("Subscript out of range"));
    // Example: with 3 columns, cell (1, 2) is at 1 * 3 + 2 = 5.
    return row * m_cols + col;
}

const QString &GridTable::TextMatrix(qsizetype row, qsizetype col) const
{
    return m_cells[size_t(index(row, col))];
}

void GridTable::setTextMatrix(qsizetype row, qsizetype col, const QString &text)
{
    m_cells[size_t(index(row, col))] = text;
}

std::unique_ptr<frmDB> frmDB::s_instance;

frmDB &frmDB::instance()
{
    if (!s_instance)
        s_instance.reset(new frmDB);
    return *s_instance;
}

bool frmDB::exists() { return bool(s_instance); }

void frmDB::unload() { s_instance.reset(); }

GridTable &frmDB::grdT(int index)
{
    // Valid indexes are 0 to kTableCount - 1, that is 0 to 3.
    if (index < 0 || index >= kTableCount)
        platform::raiseError(platform::errOutOfRange);
    return m_grdT[size_t(index)];
}

} // namespace core
