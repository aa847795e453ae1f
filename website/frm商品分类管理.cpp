/*
 * Lets the user edit the site's goods categories in a column of up to kMaxCategories text boxes.
 * Form_Load fills the boxes from the first column of gstrGoodsType. Each row's buttons delete a
 * name, by shifting the rows below it up, or swap it with a neighbour. The apply button hands the
 * text of every box, empty ones included, to ApplyCategoryList together with a callback that shows
 * or hides the busy panel. The row widgets come from buildCategoryRows, and this form adds one
 * delete button per row and wires every row's buttons to the handlers by index.
 */
#include "website/frm商品分类管理.h"

#include "core/globals.h"
#include "platform/services.h"
#include "website/goodscategories.h"

using namespace website;

namespace {
// Top of the first category row. categoryRowTop derives each row's top from it and the row index,
// so the delete buttons line up with the rows that buildCategoryRows makes.
constexpr int kTop = 780;
}

frm商品分类管理::frm商品分类管理()
{
    setWindowTitle(QStringLiteral("商品分类管理"));
    platform::setTwipsGeometry(this, 0, 0, 6360, 8880);
    auto *frame = new QLabel(QStringLiteral("商品分类设置"), this);
    platform::setTwipsGeometry(frame, 120, 90, 3000, 255);
    auto *header = new QLabel(QStringLiteral("商品分类"), this);
    platform::setTwipsGeometry(header, 660, 420, 2700, 255);
    header->setAlignment(Qt::AlignCenter);
    auto *upHeader = new QLabel(QStringLiteral("上移"), this);
    platform::setTwipsGeometry(upHeader, 4560, 420, 450, 255);
    auto *downHeader = new QLabel(QStringLiteral("下移"), this);
    platform::setTwipsGeometry(downHeader, 4980, 420, 450, 255);

    CategoryRows rows;
    buildCategoryRows(this, kMaxCategories, kTop, 2700, 4560, rows);
    txtType = rows.txtType;
    labSN = rows.labSN;
    imgMoveUp = rows.imgMoveUp;
    imgMoveDown = rows.imgMoveDown;
    for (int i = 0; i < kMaxCategories; ++i) {
        auto *del = new QPushButton(QStringLiteral("删除分类"), this);
        del->setAutoDefault(false);
        platform::setTwipsGeometry(del, 3420, categoryRowTop(kTop, i), 1020, 300);
        cmdDelType.push_back(del);
        // Each lambda captures its row index by value, so one handler serves every row.
        connect(del, &QPushButton::clicked, this, [this, i] { cmdDelType_Click(i); });
        connect(imgMoveUp[i], &QToolButton::clicked, this, [this, i] { imgMoveUp_Click(i); });
        connect(imgMoveDown[i], &QToolButton::clicked, this, [this, i] { imgMoveDown_Click(i); });
    }
    cmdOK = new QPushButton(QStringLiteral("&U.应用到网站中"), this);
    cmdOK->setAutoDefault(false);
    platform::setTwipsGeometry(cmdOK, 1800, 8160, 2100, 450);
    cmdQuit = new QPushButton(QStringLiteral("&B.返 回"), this);
    cmdQuit->setAutoDefault(false);
    platform::setTwipsGeometry(cmdQuit, 4080, 8160, 1500, 450);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdQuit, &QPushButton::clicked, this, [this] { cmdQuit_Click(); });
    picNetToService = categoryBusyPanel(this, 1080, 3600);
}

void frm商品分类管理::Form_Load()
{
    centreAboveMiddle();
    // The number of rows loaded is capped by both the table and the boxes. An unallocated table
    // gives -1 and loads nothing; a table whose upper bound is 30 still fills only boxes 0 to
    // kMaxCategories - 1.
    const qsizetype last = std::min<qsizetype>(gstrGoodsType.isAllocated() ? gstrGoodsType.UBound(1) : -1, kMaxCategories - 1);
    for (qsizetype i = 0; i <= last; ++i)
        txtType[size_t(i)]->setText(gstrGoodsType(i, 0));
}

void frm商品分类管理::cmdDelType_Click(int index)
{
    const QString name = txtType[size_t(index)]->text();
    // An empty row has nothing to delete, and no question is asked.
    if (name.isEmpty())
        return;
    const int answer = platform::MsgBox(QStringLiteral("您真的确认要删除分类“") + name + QStringLiteral("”及该分类下的所有商品的信息吗？"),
                                        platform::vbQuestion | platform::vbOKCancel, QStringLiteral("删除分类"));
    if (answer != platform::vbOK)
        return;
    // Deleting row 2 of 20 copies rows 3 to 19 up one place and then clears the last box, so the
    // names stay packed with no gap.
    for (int i = index; i < kMaxCategories - 1; ++i)
        txtType[size_t(i)]->setText(txtType[size_t(i + 1)]->text());
    txtType[kMaxCategories - 1]->clear();
}

void frm商品分类管理::ResetTypeColors()
{
    for (QLineEdit *box : txtType)
        setBoxColour(box, kRowColour);
}

void frm商品分类管理::swapRows(int from, int to)
{
    const QString moved = txtType[size_t(from)]->text();
    txtType[size_t(from)]->setText(txtType[size_t(to)]->text());
    txtType[size_t(to)]->setText(moved);
    ResetTypeColors();
    // Only the row the name moved into is highlighted; every other row goes back to the plain
    // colour.
    setBoxColour(txtType[size_t(to)], kMovedRowColour);
    cmdOK->setEnabled(true);
}

void frm商品分类管理::imgMoveUp_Click(int index)
{
    // The first row cannot move up, and an empty row is not moved.
    if (index > 0 && !txtType[size_t(index)]->text().isEmpty())
        swapRows(index, index - 1);
}

void frm商品分类管理::imgMoveDown_Click(int index)
{
    // A row moves down only into a filled row below it, so a name never moves past the end of the
    // list into the blanks.
    if (index < kMaxCategories - 1 && !txtType[size_t(index + 1)]->text().isEmpty())
        swapRows(index, index + 1);
}

void frm商品分类管理::cmdOK_Click()
{
    QStringList boxes;
    for (QLineEdit *box : txtType)
        boxes << box->text();
    // Empty boxes are passed as well; which of them count is up to ApplyCategoryList.
    ApplyCategoryList(boxes, [this](bool on) { setBusy(picNetToService, on); });
}

void frm商品分类管理::cmdQuit_Click() { Unload(); }
