/*
 * Provides the helper widgets of the picture-space windows and the file list grdFile. FileGrid
 * owns a GridTable and gives FileGridModel a reference to it; the model shows table row 0 as the
 * horizontal header and table rows 1 onward as model rows 0 onward, so every row number crossing
 * the model shifts by one. Callers change the table through table() and then call refresh(), which
 * resets the model and resizes the columns. Clicks and pointer moves reach the windows only
 * through the std::function members, which may be left empty.
 */
#include "picture_space/widgets.h"

#include "picture_space/spacelogic.h"

#include <QFrame>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace picture_space {

QLabel *hiddenLabel(QWidget *parent, const QString &text)
{
    // The label is parented, so its owner deletes it; it is never shown and only carries text.
    auto *l = new QLabel(text, parent);
    l->hide();
    return l;
}

void setBackColour(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
    // Without auto-fill a child widget does not paint its Window palette colour, so the new colour
    // would not appear.
    w->setAutoFillBackground(true);
}

void makeNotePanel(QWidget *panel)
{
    // Only a QFrame gets the box border; any other widget just takes the background colour.
    if (auto *frame = qobject_cast<QFrame *>(panel))
        frame->setFrameShape(QFrame::Box);
    setBackColour(panel, QColor(0xFF, 0xFF, 0xE1));
}

QPixmap wordPicture(const QString &word, const QColor &back, const QColor &fore, int width, int height)
{
    // A new QPixmap holds undefined content, so it is filled before the word is drawn.
    QPixmap p(width, height);
    p.fill(back);
    QPainter painter(&p);
    painter.setPen(fore);
    QFont f = painter.font();
    f.setBold(true);
    f.setPointSize(16);
    painter.setFont(f);
    painter.drawText(p.rect(), Qt::AlignCenter, word);
    return p;
}

// Mouse tracking makes mouseMoveEvent arrive with no button held, which onMove relies on.
ClickLabel::ClickLabel(QWidget *parent) : QLabel(parent) { setMouseTracking(true); }

ClickLabel::ClickLabel(const QString &text, QWidget *parent) : QLabel(text, parent) { setMouseTracking(true); }

void ClickLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    // A release counts as a click only inside the label, so a press dragged off the label and
    // released elsewhere does nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onClick)
        onClick();
}

void ClickLabel::mouseMoveEvent(QMouseEvent *event)
{
    QLabel::mouseMoveEvent(event);
    // With no onMove handler the event is left as the base class left it and can still reach the
    // controls underneath.
    if (onMove) {
        onMove();
        event->accept(); // the move is this label's: the controls under it do not see it
    }
}

FileGridModel::FileGridModel(core::GridTable &table, QObject *parent) : QAbstractTableModel(parent), m_table(table) {}

int FileGridModel::rowCount(const QModelIndex &parent) const
{
    // Row 0 of the table is the header, so the model has one row fewer; for example a header plus
    // 15 files gives 15 model rows, and an empty table gives 0 rather than -1.
    return parent.isValid() ? 0 : int(qMax<qsizetype>(0, m_table.Rows() - 1));
}

int FileGridModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_table.Cols()); }

namespace {

Qt::Alignment alignmentOf(int column)
{
    // The format is parsed once, on the first call, and shared by every model.
    static const QList<GridColumnFormat> format = parseGridFormat(fileGridFormat());
    // Columns beyond the format and columns with no alignment mark fall back to left alignment.
    const QChar a = column < format.size() ? format[column].align : QChar();
    if (a == u'^')
        return Qt::AlignCenter;
    if (a == u'>')
        return Qt::AlignRight | Qt::AlignVCenter;
    return Qt::AlignLeft | Qt::AlignVCenter;
}

} // namespace

QVariant FileGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return m_table.TextMatrix(index.row() + 1, index.column());
    if (role == Qt::TextAlignmentRole)
        return int(alignmentOf(index.column()));
    return {};
}

QVariant FileGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal display text comes from table row 0; the vertical header and other roles go
    // to the base class.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_table.Cols())
        return m_table.TextMatrix(0, section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

void FileGridModel::refresh()
{
    // The table has already changed when this is called, so nothing happens between begin and end;
    // the reset drops the view's selection and current index.
    beginResetModel();
    endResetModel();
}

FileGrid::FileGrid(QWidget *parent) : QTableView(parent)
{
    m_model = new FileGridModel(m_table, this);
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(18);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // The handlers take no index; they read the current row through Row().
    connect(this, &QTableView::clicked, this, [this] {
        if (onClick)
            onClick();
    });
    connect(this, &QTableView::doubleClicked, this, [this] {
        if (onDblClick)
            onDblClick();
    });
    // Filling from an empty array puts the header row in place before any album is read.
    fillFileGrid(m_table, StrArray());
    refresh();
}

void FileGrid::refresh()
{
    m_model->refresh();
    // The header texts, blanks included, give the columns their widths; the time, description
    // and size columns widen to their longest entry, so that no upload time is cut short.
    setColumnWidth(0, 12);
    // Columns 1 to 4 take the header width plus 16; the inner loop runs only for columns 1 to 3,
    // which also measure every data row, so a header 60 pixels wide with a longest entry of 110
    // gives 126.
    for (int c = 1; c < 5 && c < m_table.Cols(); ++c) {
        int width = fontMetrics().horizontalAdvance(m_table.TextMatrix(0, c));
        for (qsizetype r = 1; c < 4 && r < m_table.Rows(); ++r)
            width = std::max(width, fontMetrics().horizontalAdvance(m_table.TextMatrix(r, c)));
        setColumnWidth(c, width + 16);
    }
    // Columns 5 onward stay in the table for TextMatrix but are hidden from view.
    for (int c = 5; c < m_table.Cols(); ++c)
        setColumnHidden(c, true);
}

QString FileGrid::TextMatrix(qsizetype row, qsizetype col) const { return m_table.TextMatrix(row, col); }

qsizetype FileGrid::Row() const
{
    const QModelIndex i = currentIndex();
    // Model row 0 is reported as 1, matching the table's counting.
    return i.isValid() ? i.row() + 1 : 0;
}

void FileGrid::setRow(qsizetype row)
{
    // Out-of-range rows, the header row 0 included, are ignored; with row selection the whole row
    // becomes current.
    if (row >= 1 && row < m_table.Rows())
        setCurrentIndex(m_model->index(int(row - 1), 1));
}

void FileGrid::setTopRow(qsizetype row)
{
    // Scrolls the row to the top without changing the current row.
    if (row >= 1 && row < m_table.Rows())
        scrollTo(m_model->index(int(row - 1), 1), QAbstractItemView::PositionAtTop);
}

} // namespace picture_space
