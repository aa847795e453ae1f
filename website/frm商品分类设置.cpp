/*
 * Edits the sub-categories of the goods category gintCurGoodsType, up to kMaxSubCategories of
 * them, each a name with a link. Form_Load reads them as pairs from row gintCurGoodsType of
 * gstrGoodsArea. Moving a row swaps its name and link together, and a clear button empties only
 * the link. The apply button hands both lists, in row order, to ApplySubCategories with a callback
 * for the busy panel.
 */
#include "website/frm商品分类设置.h"

#include "core/globals.h"
#include "website/goodscategories.h"

using namespace website;

namespace {
// Top of the first row. It sits lower than in the category manager because the header row here is
// lower too.
constexpr int kTop = 1080;
}

frm商品分类设置::frm商品分类设置()
{
    setWindowTitle(QStringLiteral("商品小分类设置"));
    platform::setTwipsGeometry(this, 0, 0, 8280, 7680);
    auto *frame = new QLabel(QStringLiteral("商品小分类设置"), this);
    platform::setTwipsGeometry(frame, 120, 90, 3000, 255);
    auto *noteLabel = new QLabel(QStringLiteral("[注：每个大类商品最多可有15个小类]"), this);
    platform::setTwipsGeometry(noteLabel, 3240, 90, 4800, 255);
    noteLabel->setStyleSheet(QStringLiteral("color: #C00000"));
    auto *header = new QLabel(QStringLiteral("分类"), this);
    platform::setTwipsGeometry(header, 660, 720, 1800, 255);
    header->setAlignment(Qt::AlignCenter);
    auto *urlHeader = new QLabel(QStringLiteral("分类链接(如链接到淘宝、拍拍、有啊等分店)"), this);
    platform::setTwipsGeometry(urlHeader, 2580, 720, 3900, 255);
    auto *upHeader = new QLabel(QStringLiteral("上移"), this);
    platform::setTwipsGeometry(upHeader, 7080 - 60, 720, 450, 255);
    auto *downHeader = new QLabel(QStringLiteral("下移"), this);
    platform::setTwipsGeometry(downHeader, 7500 - 60, 720, 450, 255);

    CategoryRows rows;
    // The names are 1800 wide to leave room for the link box and its clear button between them and
    // the move buttons at 7080.
    buildCategoryRows(this, kMaxSubCategories, kTop, 1800, 7080, rows);
    txtType = rows.txtType;
    labSN = rows.labSN;
    imgMoveUp = rows.imgMoveUp;
    imgMoveDown = rows.imgMoveDown;
    for (int i = 0; i < kMaxSubCategories; ++i) {
        auto *url = new QLineEdit(this);
        platform::setTwipsGeometry(url, 2520, categoryRowTop(kTop, i), 3660, 300);
        txtURL.push_back(url);
        auto *clear = new QPushButton(QStringLiteral("清空"), this);
        clear->setAutoDefault(false);
        platform::setTwipsGeometry(clear, 6240, categoryRowTop(kTop, i), 720, 300);
        cmdClearURL.push_back(clear);
        connect(clear, &QPushButton::clicked, this, [this, i] { cmdClearURL_Click(i); });
        connect(imgMoveUp[i], &QToolButton::clicked, this, [this, i] { imgMoveUp_Click(i); });
        connect(imgMoveDown[i], &QToolButton::clicked, this, [this, i] { imgMoveDown_Click(i); });
    }
    cmdOK = new QPushButton(QStringLiteral("&U.应用到网站中"), this);
    cmdOK->setAutoDefault(false);
    platform::setTwipsGeometry(cmdOK, 3660, 6660, 2100, 450);
    cmdQuit = new QPushButton(QStringLiteral("&B.返 回"), this);
    cmdQuit->setAutoDefault(false);
    platform::setTwipsGeometry(cmdQuit, 5940, 6660, 1500, 450);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdQuit, &QPushButton::clicked, this, [this] { cmdQuit_Click(); });
    picNetToService = categoryBusyPanel(this, 2040, 3000);
}

void frm商品分类设置::Form_Load()
{
    centreAboveMiddle();
    for (int i = 0; i < kMaxSubCategories; ++i) {
        // Row i uses columns 101 + 2i and 102 + 2i, so row 0 reads 101 and 102 and row 14 reads
        // 129 and 130.
        txtType[size_t(i)]->setText(gstrGoodsArea.value(gintCurGoodsType, 101 + 2 * i));
        txtURL[size_t(i)]->setText(gstrGoodsArea.value(gintCurGoodsType, 102 + 2 * i));
    }
}

// Only the link is emptied; the name in the same row stays.
void frm商品分类设置::cmdClearURL_Click(int index) { txtURL[size_t(index)]->clear(); }

void frm商品分类设置::ResetTypeColors()
{
    // txtURL is indexed by txtType's size. Both vectors are filled in the same constructor loop,
    // so they have the same length.
    for (size_t i = 0; i < txtType.size(); ++i) {
        setBoxColour(txtType[i], kRowColour);
        setBoxColour(txtURL[i], kRowColour);
    }
}

void frm商品分类设置::swapRows(int from, int to)
{
    // Names and links are swapped by the same steps, so a link never leaves its name.
    for (auto *boxes : {&txtType, &txtURL}) {
        const QString moved = (*boxes)[size_t(from)]->text();
        (*boxes)[size_t(from)]->setText((*boxes)[size_t(to)]->text());
        (*boxes)[size_t(to)]->setText(moved);
    }
    ResetTypeColors();
    // Both boxes of the row the pair moved into are highlighted.
    setBoxColour(txtType[size_t(to)], kMovedRowColour);
    setBoxColour(txtURL[size_t(to)], kMovedRowColour);
    cmdOK->setEnabled(true);
}

void frm商品分类设置::imgMoveUp_Click(int index)
{
    // Unlike the category manager, empty rows move too: any row but the first can move up, taking
    // its blanks with it.
    if (index > 0)
        swapRows(index, index - 1);
}

void frm商品分类设置::imgMoveDown_Click(int index)
{
    // Any row but the last can move down, whether or not the row below holds a name.
    if (index < kMaxSubCategories - 1)
        swapRows(index, index + 1);
}

void frm商品分类设置::cmdOK_Click()
{
    QStringList names, links;
    for (size_t i = 0; i < txtType.size(); ++i) {
        names << txtType[i]->text();
        links << txtURL[i]->text();
    }
    // All rows are passed, empty ones included, in their order on screen.
    ApplySubCategories(names, links, [this](bool on) { setBusy(picNetToService, on); });
}

void frm商品分类设置::cmdQuit_Click() { Unload(); }
