/*
 * Turns a "|"-separated format string into column captions and alignments, then sets up a table's
 * columns from them. ApplyGridFormat stores each column's alignment as a list on the grid itself,
 * and GridSetText reads it back for each cell it writes, so a grid must be formatted before its
 * cells are filled for them to get their column's alignment.
 */
#include "platform/gui/gridformat.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTableWidget>

namespace platform {
namespace {

// Dynamic property holding one int alignment per column, indexed by column number.
constexpr const char *kAlignmentProperty = "gridColumnAlignments";
constexpr int kCellMargin = 12; // pixels around a caption so that it is not clipped

// A column past the stored list, or a grid never formatted, falls back to left alignment.
Qt::Alignment columnAlignment(const QTableWidget *grid, int col)
{
    const QVariantList list = grid->property(kAlignmentProperty).toList();
    if (col >= 0 && col < list.size())
        return Qt::Alignment(list.at(col).toInt());
    return Qt::AlignLeft;
}

} // namespace

std::vector<GridColumnFormat> ParseGridFormat(const QString &format)
{
    std::vector<GridColumnFormat> columns;
    const QStringList parts = format.split(QLatin1Char('|'));
    // Taken by value because the marker and brackets are cut off in place. Example: ">[ Qty ]"
    // gives right alignment and the caption " Qty ". An empty format still yields one empty
    // column.
    for (QString part : parts) {
        GridColumnFormat column;
        if (!part.isEmpty()) {
            const QChar c = part.at(0);
            if (c == QLatin1Char('<') || c == QLatin1Char('^') || c == QLatin1Char('>')) {
                column.alignment = c == QLatin1Char('<')   ? Qt::Alignment(Qt::AlignLeft)
                                   : c == QLatin1Char('^') ? Qt::Alignment(Qt::AlignHCenter)
                                                           : Qt::Alignment(Qt::AlignRight);
                part.remove(0, 1);
            }
        }
        // The size check keeps a lone "[" as a caption.
        if (part.size() >= 2 && part.startsWith(QLatin1Char('[')) && part.endsWith(QLatin1Char(']')))
            part = part.mid(1, part.size() - 2);
        column.caption = part;
        columns.push_back(column);
    }
    return columns;
}

void ApplyGridFormat(QTableWidget *grid, const QString &format)
{
    const std::vector<GridColumnFormat> columns = ParseGridFormat(format);
    grid->setColumnCount(int(columns.size()));
    QVariantList alignments;
    const QFontMetrics metrics(grid->horizontalHeader()->font());
    for (int c = 0; c < int(columns.size()); ++c) {
        const GridColumnFormat &column = columns[size_t(c)];
        auto *header = new QTableWidgetItem(column.caption);
        header->setTextAlignment(column.alignment | Qt::AlignVCenter);
        grid->setHorizontalHeaderItem(c, header);
        alignments.append(int(column.alignment));
        // A column as wide as its caption, spaces included, plus the margin: a caption 40 pixels
        // wide gives 52.
        grid->setColumnWidth(c, metrics.horizontalAdvance(column.caption) + kCellMargin);
    }
    grid->setProperty(kAlignmentProperty, alignments);
    // Cells that already exist take the new alignments too.
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c)
            if (QTableWidgetItem *item = grid->item(r, c))
                item->setTextAlignment(columnAlignment(grid, c) | Qt::AlignVCenter);
}

void GridSetText(QTableWidget *grid, int row, int col, const QString &text)
{
    if (row < 0 || row >= grid->rowCount() || col < 0 || col >= grid->columnCount())
        return; // outside the grid: nothing to set
    QTableWidgetItem *item = grid->item(row, col);
    if (!item) {
        item = new QTableWidgetItem;
        // No editable flag, so the user cannot type into cells made here.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        grid->setItem(row, col, item);
    }
    item->setTextAlignment(columnAlignment(grid, col) | Qt::AlignVCenter);
    item->setText(text);
}

QString GridText(const QTableWidget *grid, int row, int col)
{
    const QTableWidgetItem *item = grid->item(row, col);
    return item ? item->text() : QString();
}

} // namespace platform
