#pragma once
// The rows of the two goods-category dialogs: numbered text boxes with their move arrows, the
// row colours after a move and the busy panel.
#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <vector>

namespace website {

// Back colour of every row after a move, and of the row that was moved to.
inline const QColor kRowColour(255, 255, 242);
inline const QColor kMovedRowColour(192, 255, 192);

struct CategoryRows {
    std::vector<QLabel *> labSN;
    std::vector<QLineEdit *> txtType;
    std::vector<QToolButton *> imgMoveUp, imgMoveDown;
};

// Builds count rows from top (twips), each 360 twips high: the number "1、" ... at the left, a
// name box of the given width, and the arrows at arrowLeft. The up arrow of the first row and the
// down arrow of the last are hidden.
void buildCategoryRows(QWidget *parent, int count, int top, int nameWidth, int arrowLeft, CategoryRows &rows);
// Top of row i.
int categoryRowTop(int top, int i);
void setBoxColour(QLineEdit *box, const QColor &colour);
// Shows (raised and painted at once, since the submission holds the thread) or hides the busy panel.
void setBusy(QFrame *panel, bool on);
// The busy panel with its note, hidden.
QFrame *categoryBusyPanel(QWidget *parent, int left, int top);

} // namespace website
