#pragma once
// Column layout of a grid from one format string, as windows describe their list headers:
// columns are separated by "|"; each column's text may start with "<" (left), "^" (centred) or
// ">" (right) for the alignment of its cells; the rest is the header caption. A caption may be
// wrapped in "[" "]" so that its padding spaces are visible in the source: the brackets are not
// shown. An empty first column (the string starts with "|") is the grid's fixed, empty column 0.
// Each column is as wide as its padded caption.
#include <QString>
#include <QStringList>

#include <Qt>
#include <vector>

class QTableWidget;

namespace platform {

struct GridColumnFormat {
    QString caption;
    Qt::Alignment alignment = Qt::AlignLeft;
};

// The columns a format string describes, in order.
std::vector<GridColumnFormat> ParseGridFormat(const QString &format);

// Applies a format string to a grid: column count, header captions, alignment of the header
// and of the cells set afterwards through GridSetText, and widths from the padded captions.
// The number of rows stays as it is.
void ApplyGridFormat(QTableWidget *grid, const QString &format);

// Sets one cell's text with the alignment its column got from ApplyGridFormat (the grid's
// cells are created as needed; a cell outside the grid is passed over).
void GridSetText(QTableWidget *grid, int row, int col, const QString &text);
// The text of a cell; "" for a cell that holds nothing.
QString GridText(const QTableWidget *grid, int row, int col);

} // namespace platform
