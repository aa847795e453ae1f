#pragma once
// Small controls of the picture-space windows: a label or picture that answers clicks and
// pointer moves, and the file list grdFile (a table view over a GridTable whose row 0 is the
// header).
#include "core/gridtable.h"

#include <QAbstractTableModel>
#include <QLabel>
#include <QTableView>

#include <functional>

namespace picture_space {

// A label that stays hidden: state the windows keep in captions.
QLabel *hiddenLabel(QWidget *parent, const QString &text = QString());
// Fills a widget's background with a colour.
void setBackColour(QWidget *w, const QColor &c);
// The light-yellow boxed panel of tips and busy notes.
void makeNotePanel(QWidget *panel);
// A fixed picture of a given size: a word in bold on a plain colour (stands for files that are
// not shown as themselves, such as Flash files).
QPixmap wordPicture(const QString &word, const QColor &back, const QColor &fore, int width, int height);

// A label (text or picture) with click, double-click and pointer-move handlers.
class ClickLabel : public QLabel {
public:
    explicit ClickLabel(QWidget *parent = nullptr);
    explicit ClickLabel(const QString &text, QWidget *parent = nullptr);
    std::function<void()> onClick;
    std::function<void()> onMove;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
};

class FileGridModel : public QAbstractTableModel {
public:
    explicit FileGridModel(core::GridTable &table, QObject *parent = nullptr);
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // Tells the view that the table changed as a whole.
    void refresh();

private:
    core::GridTable &m_table;
};

// The list grid: rows are counted as in the table (row 0 the header, data from row 1).
class FileGrid : public QTableView {
public:
    explicit FileGrid(QWidget *parent = nullptr);
    core::GridTable &table() { return m_table; }
    const core::GridTable &table() const { return m_table; }
    // Shows the table after a change.
    void refresh();
    QString TextMatrix(qsizetype row, qsizetype col) const;
    qsizetype Rows() const { return m_table.Rows(); }
    // The current row (1 for the first data row; 0 when none is current).
    qsizetype Row() const;
    void setRow(qsizetype row);
    void setTopRow(qsizetype row);

    std::function<void()> onClick;
    std::function<void()> onDblClick;

private:
    core::GridTable m_table;
    FileGridModel *m_model;
};

} // namespace picture_space
