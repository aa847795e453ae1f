/*
 * Wraps a read-only, single-selection table as a grid whose data rows count from 1, with row 0
 * standing for the header titles. Clicks and double clicks set the current row, then call onClick
 * or onDblClick when set. setRows creates the cell items that the text, Clear and format methods
 * write into; setFormatString sets titles, alignments, hidden columns and widths, widened by
 * samples from setColumnSample.
 */
#include "blocks/templategrid.h"

#include <QHeaderView>

namespace blocks {

TemplateGrid::TemplateGrid(int cols, QWidget *parent) : QTableWidget(0, cols, parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(18);
    horizontalHeader()->setHighlightSections(false);
    for (int c = 0; c < cols; ++c)
        setHorizontalHeaderItem(c, new QTableWidgetItem);
    setColumnWidth(0, 14);
    // Qt counts rows from 0 and the grid from 1, so clicked row 0 becomes Row() 1 before the
    // callback reads it.
    connect(this, &QTableWidget::cellClicked, this, [this](int row, int) {
        setRow(row + 1);
        if (onClick)
            onClick();
    });
    connect(this, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        setRow(row + 1);
        if (onDblClick)
            onDblClick();
    });
}

void TemplateGrid::setRows(qsizetype rows)
{
    const int old = rowCount();
    // The count includes the title row: setRows(5) gives 4 data rows, and 0 or 1 gives none. Only
    // rows added here get new items, aligned by the format's list, so existing cells keep their
    // text.
    setRowCount(int(std::max<qsizetype>(rows - 1, 0)));
    for (int r = old; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c) {
            auto *item = new QTableWidgetItem;
            item->setTextAlignment(c < m_align.size() ? m_align[c] : Qt::AlignLeft | Qt::AlignVCenter);
            setItem(r, c, item);
        }
}

QString TemplateGrid::TextMatrix(qsizetype row, qsizetype col) const
{
    const QTableWidgetItem *it = row == 0 ? horizontalHeaderItem(int(col)) : item(int(row - 1), int(col));
    return it ? it->text() : QString();
}

void TemplateGrid::setTextMatrix(qsizetype row, qsizetype col, const QString &text)
{
    if (row == 0) {
        horizontalHeaderItem(int(col))->setText(text);
        return;
    }
    item(int(row - 1), int(col))->setText(text);
}

// With no current cell currentRow() is -1, so a grid with data rows still answers 1.
qsizetype TemplateGrid::Row() const { return rowCount() == 0 ? 0 : std::max(currentRow(), 0) + 1; }

void TemplateGrid::setRow(qsizetype row)
{
    // Column 1 is made current because column 0 holds no text; a row out of range leaves the
    // selection as it was.
    if (row >= 1 && row <= rowCount())
        setCurrentCell(int(row - 1), 1);
}

void TemplateGrid::RemoveItem(qsizetype row)
{
    if (row >= 1 && row <= rowCount())
        removeRow(int(row - 1));
}

void TemplateGrid::Clear()
{
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            item(r, c)->setText(QString());
    for (int c = 0; c < columnCount(); ++c)
        horizontalHeaderItem(c)->setText(QString());
}

void TemplateGrid::setFormatString(const QString &format)
{
    // Example: "|<名称|^日期" gives column 0 an empty title, column 1 left-aligned "名称", column 2
    // centred "日期", and hides columns 3 on.
    const QStringList sections = format.split(QLatin1Char('|'));
    m_align.clear();
    for (int c = 0; c < columnCount(); ++c) {
        QString title;
        Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
        if (c < sections.size()) {
            title = sections[c];
            if (title.startsWith(QLatin1Char('^')))
                align = Qt::AlignHCenter | Qt::AlignVCenter;
            else if (title.startsWith(QLatin1Char('>')))
                align = Qt::AlignRight | Qt::AlignVCenter;
            if (!title.isEmpty() && QStringLiteral("<^>").contains(title.at(0)))
                title.remove(0, 1);
        }
        m_align << align;
        horizontalHeaderItem(c)->setText(title);
        horizontalHeaderItem(c)->setTextAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        for (int r = 0; r < rowCount(); ++r)
            item(r, c)->setTextAlignment(align);
        // Column 0 is never hidden and keeps its width of 14.
        if (c == 0)
            continue;
        setColumnHidden(c, c >= sections.size());
        // The width is the wider of the title and the stored sample, plus 12 pixels.
        if (c < sections.size())
            setColumnWidth(c, std::max(fontMetrics().horizontalAdvance(title), fontMetrics().horizontalAdvance(m_samples.value(c))) + 12);
    }
}

void TemplateGrid::setColumnSample(qsizetype col, const QString &sample)
{
    // The sample is kept for a later setFormatString; here a shown column only ever widens.
    m_samples.insert(col, sample);
    if (col < columnCount() && !isColumnHidden(int(col)))
        setColumnWidth(int(col), std::max(columnWidth(int(col)), fontMetrics().horizontalAdvance(sample) + 12));
}

void TemplateGrid::setTopRow(qsizetype row)
{
    if (row >= 1 && row <= rowCount())
        scrollToItem(item(int(row - 1), 0), QAbstractItemView::PositionAtTop);
}

} // namespace blocks
