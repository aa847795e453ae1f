#pragma once
// The list grid of the template windows in the forms' terms: row 0 is the title row, rows from
// 1 hold the data, column 0 is a narrow fixed column without text. The titles and alignments
// of the columns come from a column format text: sections separated by "|", the first for
// column 0, then one per titled column, each beginning with its alignment sign ("<" left,
// "^" centre, ">" right) followed by the title. Columns the format text does not reach carry
// data but are not shown.
#include <QMap>
#include <QTableWidget>

#include <functional>

namespace blocks {

class TemplateGrid : public QTableWidget {
public:
    TemplateGrid(int cols, QWidget *parent = nullptr);

    // Rows including the title row.
    qsizetype Rows() const { return rowCount() + 1; }
    void setRows(qsizetype rows);
    qsizetype Cols() const { return columnCount(); }
    // Row 0 reads the titles; writing row 0 changes nothing.
    QString TextMatrix(qsizetype row, qsizetype col) const;
    void setTextMatrix(qsizetype row, qsizetype col, const QString &text);
    // The current row (from 1; 0 when the grid has no data row).
    qsizetype Row() const;
    void setRow(qsizetype row);
    // Removes one data row.
    void RemoveItem(qsizetype row);
    // Empties every cell, titles included; the counts stay.
    void Clear();
    void setFormatString(const QString &format);
    // A titled column is at least wide enough for this sample text.
    void setColumnSample(qsizetype col, const QString &sample);
    // Scrolls back to the first row.
    void setTopRow(qsizetype row);

    std::function<void()> onClick;
    std::function<void()> onDblClick;

private:
    QList<Qt::Alignment> m_align;
    QMap<qsizetype, QString> m_samples;
};

} // namespace blocks
