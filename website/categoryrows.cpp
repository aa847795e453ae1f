/*
 * Builds the numbered category rows of name boxes and move arrows, placed through
 * platform::setTwipsGeometry, and provides helpers to colour a box and to show the busy panel.
 */
#include "website/categoryrows.h"

#include "platform/gui/form.h"

namespace website {

// Rows are 360 twips apart: with top 600, row 2 starts at 1320.
int categoryRowTop(int top, int i) { return top + i * 360; }

void buildCategoryRows(QWidget *parent, int count, int top, int nameWidth, int arrowLeft, CategoryRows &rows)
{
    for (int i = 0; i < count; ++i) {
        const int y = categoryRowTop(top, i);
        auto *number = new QLabel(QString::number(i + 1) + QStringLiteral("、"), parent);
        number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        platform::setTwipsGeometry(number, 120, y, 480, 300);
        auto *box = new QLineEdit(parent);
        platform::setTwipsGeometry(box, 660, y, nameWidth, 300);
        auto *up = new QToolButton(parent);
        up->setArrowType(Qt::UpArrow);
        platform::setTwipsGeometry(up, arrowLeft, y, 330, 300);
        auto *down = new QToolButton(parent);
        down->setArrowType(Qt::DownArrow);
        platform::setTwipsGeometry(down, arrowLeft + 420, y, 330, 300);
        // The first row has no up arrow and the last has no down arrow, so a single row shows
        // neither.
        up->setVisible(i > 0);
        down->setVisible(i < count - 1);
        // Rows are appended, so index i matches row i only when rows starts empty.
        rows.labSN.push_back(number);
        rows.txtType.push_back(box);
        rows.imgMoveUp.push_back(up);
        rows.imgMoveDown.push_back(down);
    }
}

void setBoxColour(QLineEdit *box, const QColor &colour)
{
    QPalette p = box->palette();
    // Base is the role an edit box paints its background with.
    p.setColor(QPalette::Base, colour);
    box->setPalette(p);
}

void setBusy(QFrame *panel, bool on)
{
    panel->setVisible(on);
    if (on) {
        panel->raise();
        // Repaints at once rather than waiting for the event loop.
        panel->repaint();
    }
}

QFrame *categoryBusyPanel(QWidget *parent, int left, int top)
{
    auto *panel = new QFrame(parent);
    panel->setFrameShape(QFrame::Box);
    panel->setAutoFillBackground(true);
    platform::setTwipsGeometry(panel, left, top, 4200, 900);
    auto *note = new QLabel(QStringLiteral("正在处理数据，请您稍候..."), panel);
    platform::setTwipsGeometry(note, 600, 330, 3300, 255);
    panel->hide();
    return panel;
}

} // namespace website
