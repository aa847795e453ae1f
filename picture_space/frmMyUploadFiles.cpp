/*
 * Runs the picture-space window: an album tree, a thumbnails tab of fixed cells shown a page at a
 * time, a list tab with a file grid and preview, and floating tip, file-info and busy panels.
 * Clicking an album loads its file table into gstrFileInfo, fillFileGrid copies that into
 * grdFile's table, and ShowPicturePage lays out one page of cells from the grid, collecting the
 * thumbnails to fetch in the shared queue grid frmDB::grdT(0) and downloading them in one batch.
 * Each cell's file data sits in hidden labels that fillCell writes and the delete, copy, pick,
 * edit and replace commands read back by cell index. The window talks to its opener through
 * gstrSpacePara and gintDlgState: element 0 sets the mode at load, a pick writes elements 1 to 4
 * and sets gintDlgState to 1, and the edit and replace dialogs set it to 99 when the list must be
 * refilled.
 */
#include "picture_space/frmMyUploadFiles.h"

#include "core/download.h"
#include "core/fileio.h"
#include "core/paths.h"
#include "core/tablestore.h"
#include "core/webservice.h"
#include "picture_space/actions.h"
#include "core/globals.h"
#include "core/gridtable.h"
#include "core/mainform.h"
#include "core/picturespace.h"
#include "core/settings.h"
#include "core/steps.h"
#include "core/vb.h"
#include "picture_space/frmViewPic.h"
#include "picture_space/frm修改描述信息.h"
#include "picture_space/frm上传单个文件.h"
#include "picture_space/spacelogic.h"
#include "picture_space/widgets.h"
#include "platform/error.h"
#include "platform/gui/browser.h"
#include "platform/gui/controls.h"
#include "platform/picture.h"
#include "platform/services.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>

using picture_space::ClickLabel;
using picture_space::hiddenLabel;
using picture_space::setBackColour;
using platform::setTwipsGeometry;
using platform::tw;

namespace {

// Design sizes in twips.
constexpr int kFormWidth = 14550;
constexpr int kFormHeight = 8250;
constexpr int kCellWidth = 2055;
constexpr int kCellHeight = 2100;
constexpr int kFrameSize = 1500;
constexpr int kTipWidth = 3150;
constexpr int kTipHeight = 1620;
constexpr int kInfoWidth = 3900;
constexpr int kInfoHeight = 2280;
constexpr int kFlashWidth = 4500;
constexpr int kFlashHeight = 2400;

// In pick mode a cell shows three buttons at these left edges; manage mode hides the put-in button
// and Form_Load moves the address and replace buttons to the two kManage positions.
constexpr int kPutInLeft = 270;
constexpr int kUrlLeft = 885;
constexpr int kRenewLeft = 1500;
constexpr int kManageUrlLeft = 465;
constexpr int kManageRenewLeft = 1230;
constexpr int kButtonTop = 1800;

// Back colours of the file panel: thumbnail and full-size choice.
const QColor kThumbnailColour(0xFF, 0xE0, 0xC0);
const QColor kFullSizeColour(0xC0, 0xFF, 0xC0);

// Each tree item carries its album key and icon name under these roles; nodeByKey and the tree
// click read the key.
constexpr int kKeyRole = Qt::UserRole;
constexpr int kIconRole = Qt::UserRole + 1;

// The picture that stands for a Flash file in a cell.
QPixmap flashPicture()
{
    // Stands in for a thumbnail in a cell whose file is Flash; showThumbnail draws it when given
    // an empty path.
    return picture_space::wordPicture(QStringLiteral("Flash"), QColor(0x33, 0x33, 0x33), QColor(0xFF, 0x66, 0x33), tw(1200),
                                      tw(900));
}

QToolButton *cellButton(const QString &text, const QString &tip, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setText(text);
    platform::gui::setTipWhileEnabled(b, tip);
    b->setAutoRaise(false);
    return b;
}

// Runs one step of a procedure whose failing steps are skipped.
template <class F>
void skipOnError(F f)
{
    // Catches every exception type, so the caller carries on whatever the step threw.
    try {
        f();
    } catch (...) {
    }
}

// Runs one step of the page drawing: a failure shows its own text and the next step runs.
template <class F>
void reportOnError(bool silent, F f)
{
    // Only VbError and std::exception are caught; any other exception leaves the page drawing.
    // With silent set, a failure is dropped without a message box.
    try {
        f();
    } catch (const platform::VbError &e) {
        if (!silent)
            platform::MsgBox(e.description(), platform::vbInformation, picture_space::pageErrorTitle());
    } catch (const std::exception &e) {
        if (!silent)
            platform::MsgBox(QString::fromLocal8Bit(e.what()), platform::vbInformation, picture_space::pageErrorTitle());
    }
}

QString twipsText(qint64 v) { return QString::number(v); }

} // namespace

// Builds every control with twips geometry and wires its handlers; no data is loaded here,
// Form_Load does that. The tree's viewport, picFile, the cells and their memos get this window as
// event filter, so that a mouse move over them hides the file panel.
frmMyUploadFiles::frmMyUploadFiles()
{
    setWindowTitle(picture_space::windowCaption());
    setFixedSize(tw(kFormWidth), tw(kFormHeight));

    tvwDir = new QTreeWidget(this);
    tvwDir->setHeaderHidden(true);
    tvwDir->setMouseTracking(true);
    tvwDir->viewport()->setMouseTracking(true);
    tvwDir->viewport()->installEventFilter(this);
    setTwipsGeometry(tvwDir, 120, 120, 2760, 4920);
    QObject::connect(tvwDir, &QTreeWidget::itemClicked, this,
                     [this](QTreeWidgetItem *item) { tvwDir_NodeClick(item); });

    webAD = new platform::WebBrowser(this);
    webAD->setSilent(true);
    setTwipsGeometry(webAD, 120, 5160, 2760, 2940);

    tabFile = new QTabWidget(this);
    setTwipsGeometry(tabFile, 3000, 120, 11430, 7440);
    auto *tab0 = new QWidget;
    auto *tab1 = new QWidget;
    auto *tab2 = new QWidget;
    tabFile->addTab(tab0, QStringLiteral("缩略图"));
    tabFile->addTab(tab1, QStringLiteral("列 表"));
    tabFile->addTab(tab2, QStringLiteral("表格"));

    buildTitle(tab0);
    Picture1 = new QFrame(tab0);
    setTwipsGeometry(Picture1, 0, 660, 11040, 6240);
    picFile = new QFrame(Picture1);
    setTwipsGeometry(picFile, 0, 0, 11040, 6960);
    picFile->setMouseTracking(true);
    picFile->installEventFilter(this);
    srcFile = new QScrollBar(Qt::Vertical, tab0);
    setTwipsGeometry(srcFile, 11070, 660, 255, 6240);
    // One step or one page covers the whole range, so the bar moves the cell strip between its top
    // and 1500 twips down (srcFile_Change).
    srcFile->setRange(0, 1500);
    srcFile->setSingleStep(1500);
    srcFile->setPageStep(1500);
    QObject::connect(srcFile, &QScrollBar::valueChanged, this, [this] { srcFile_Change(); });
    // buildTitle runs before this because placePageLine, called from it, needs labP1 placed; the
    // cells are built on picFile before buildFileInfo puts its panel there.
    buildCells();
    buildListTab(tab1);

    picNetToService = new QLabel(QStringLiteral("正在处理数据，请您稍候..."), this);
    picNetToService->setAlignment(Qt::AlignCenter);
    picNetToService->setFrameShape(QFrame::Box);
    setBackColour(picNetToService, QColor(0xFF, 0xFF, 0xE1));
    setTwipsGeometry(picNetToService, (kFormWidth - 4200) / 2, (kFormHeight - 900) / 2, 4200, 900);
    picNetToService->hide();

    // Holds the id of the tip shown last, written by showTip.
    labMsgSN = hiddenLabel(this, QStringLiteral("0"));

    Label4 = new QLabel(QStringLiteral("复制网址、代码或插入时的操作对象："), this);
    setTwipsGeometry(Label4, 3000, 7740, 3300, 300);
    optSLT = new QRadioButton(QStringLiteral("缩略图"), this);
    optSLT->setToolTip(QStringLiteral("插入或复制网址的图像的大小为缩略图的大小。"));
    setTwipsGeometry(optSLT, 6300, 7710, 1100, 330);
    optYT = new QRadioButton(QStringLiteral("原图"), this);
    optYT->setToolTip(QStringLiteral("插入或复制网址的图像的大小为原图的实际大小。"));
    setTwipsGeometry(optYT, 7500, 7710, 1000, 330);
    // Checked before the toggled handlers are connected, so the full-size choice holds from
    // construction without running optYT_Click.
    optYT->setChecked(true);
    QObject::connect(optSLT, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optSLT_Click();
    });
    QObject::connect(optYT, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optYT_Click();
    });

    picUpLoadPicture = cellButton(QStringLiteral("上传"), QStringLiteral("把图片上传到网络服务器中"), this);
    setTwipsGeometry(picUpLoadPicture, 11700, 7680, 900, 375);
    // Its click does nothing: the button shows that it is not available rather than take clicks.
    picUpLoadPicture->setEnabled(false);
    QObject::connect(picUpLoadPicture, &QToolButton::clicked, this, [this] { picUpLoadPicture_Click(); });
    cmdClose = new QPushButton(QStringLiteral("&C.关 闭"), this);
    setTwipsGeometry(cmdClose, 13215, 7680, 1215, 375);
    QObject::connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });

    picLoadInfo = new QFrame(this);
    picLoadInfo->setFrameShape(QFrame::Box);
    setBackColour(picLoadInfo, QColor(0xFF, 0xFF, 0xE1));
    setTwipsGeometry(picLoadInfo, (kFormWidth - 4500) / 2, (kFormHeight - 1200) / 2, 4500, 1200);
    labState = new QLabel(QStringLiteral("正在加载数据，请您稍候..."), picLoadInfo);
    setTwipsGeometry(labState, 240, 180, 4000, 300);
    proDL = new QProgressBar(picLoadInfo);
    proDL->setRange(0, 100);
    proDL->setTextVisible(false);
    setTwipsGeometry(proDL, 240, 600, 4000, 300);
    picLoadInfo->hide();

    picInputFlash = new QFrame(this);
    picInputFlash->setFrameShape(QFrame::Box);
    setTwipsGeometry(picInputFlash, 0, 0, kFlashWidth, kFlashHeight);
    cmdCloseFlash = new QPushButton(QStringLiteral("&E.关闭"), picInputFlash);
    setTwipsGeometry(cmdCloseFlash, kFlashWidth - 1300, kFlashHeight - 500, 1100, 375);
    QObject::connect(cmdCloseFlash, &QPushButton::clicked, this, [this] { cmdCloseFlash_Click(); });
    auto *cmdInputFlash = new QPushButton(QStringLiteral("&F.确认"), picInputFlash);
    setTwipsGeometry(cmdInputFlash, kFlashWidth - 2500, kFlashHeight - 500, 1100, 375);
    picInputFlash->hide();

    // The tip panels are parented to the thumbnails tab and the window, and the file panel to
    // picFile, so these calls come after tabFile and picFile exist.
    buildTips();
    buildFileInfo();
    // The tab index passed is ignored; tabFile_Click reads the current tab itself.
    QObject::connect(tabFile, &QTabWidget::currentChanged, this, [this](int) { tabFile_Click(0); });
    centreAboveMiddle();
}

void frmMyUploadFiles::buildTitle(QWidget *tab)
{
    picTitle = new QFrame(tab);
    setTwipsGeometry(picTitle, 0, 0, 11340, 600);
    Label1 = new QLabel(QStringLiteral("当前相册："), picTitle);
    setTwipsGeometry(Label1, 60, 165, 900, 270);
    labPicDir = new QLabel(picTitle);
    setTwipsGeometry(labPicDir, 960, 165, 1800, 270);

    // Each label is sized to its text and put on the 165-twip line; its left edge is set
    // afterwards by placePageLine.
    auto label = [this](const QString &text, bool red) {
        auto *l = new QLabel(text, picTitle);
        if (red) {
            QPalette p = l->palette();
            p.setColor(QPalette::WindowText, Qt::red);
            l->setPalette(p);
        }
        l->adjustSize();
        l->move(l->x(), tw(165));
        return l;
    };
    labP1 = label(QStringLiteral("第"), false);
    // Only the first label of the page line gets a fixed position; the rest are chained after it.
    labP1->move(tw(2820), tw(165));
    labPS = label(QStringLiteral("0"), true);
    labP2 = label(QStringLiteral("页/共"), false);
    labAllPS = label(QStringLiteral("0"), true);
    labP3 = label(QStringLiteral("页"), false);
    placePageLine();

    auto link = [this](const QString &text, int left, int width) {
        auto *l = new ClickLabel(text, picTitle);
        l->setCursor(Qt::PointingHandCursor);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0xC0));
        l->setPalette(p);
        setTwipsGeometry(l, left, 165, width, 270);
        return l;
    };
    labGoTop = link(QStringLiteral("首页"), 4260, 480);
    labPageUp = link(QStringLiteral("上一页"), 4800, 700);
    labPageDown = link(QStringLiteral("下一页"), 5560, 700);
    labGoEnd = link(QStringLiteral("末页"), 6320, 480);
    labGoTop->onClick = [this] { labGoTop_Click(); };
    labPageUp->onClick = [this] { labPageUp_Click(); };
    labPageDown->onClick = [this] { labPageDown_Click(); };
    labGoEnd->onClick = [this] { labGoEnd_Click(); };

    labGoto = new QLabel(QStringLiteral("转到第      页"), picTitle);
    setTwipsGeometry(labGoto, 6900, 165, 1500, 270);
    cobPage = new QComboBox(picTitle);
    cobPage->setEditable(true);
    setTwipsGeometry(cobPage, 7500, 105, 720, 390);
    cmdGotoPage = new QPushButton(QStringLiteral("确定"), picTitle);
    setTwipsGeometry(cmdGotoPage, 8460, 105, 600, 390);
    QObject::connect(cmdGotoPage, &QPushButton::clicked, this, [this] { cmdGotoPage_Click(); });

    cheSelectAll = new QCheckBox(QStringLiteral("全选"), picTitle);
    setTwipsGeometry(cheSelectAll, 9180, 135, 780, 330);
    QObject::connect(cheSelectAll, &QCheckBox::toggled, this, [this] { cheSelectAll_Click(); });
    cmdDelSelectFiles = new QPushButton(QStringLiteral("删除选定的文件"), picTitle);
    setTwipsGeometry(cmdDelSelectFiles, 9960, 90, 1350, 420);
    QObject::connect(cmdDelSelectFiles, &QPushButton::clicked, this, [this] { cmdDelSelectFiles_Click(); });

    // The page links, combo and go button stay hidden until ShowPicturePage's page plan asks for
    // navigation.
    for (QWidget *w : std::initializer_list<QWidget *>{labGoTop, labPageUp, labPageDown, labGoEnd, labGoto, cobPage,
                                                        cmdGotoPage})
        w->hide();
}

void frmMyUploadFiles::buildCells()
{
    const QPixmap none;
    for (int i = 0; i < kCells; ++i) {
        auto *cell = new QFrame(picFile);
        cell->setFrameShape(QFrame::Box);
        cell->setMouseTracking(true);
        cell->installEventFilter(this);
        // Cells stand in rows of five, 2085 twips apart across and 2295 down: cell 7 is column 2
        // of row 1, at left 30 + 2*2085 = 4200 and top 75 + 2295 = 2370.
        setTwipsGeometry(cell, 30 + 2085 * (i % 5), 75 + 2295 * (i / 5), kCellWidth, kCellHeight);
        auto *frame = new QFrame(cell);
        frame->setFrameShape(QFrame::StyledPanel);
        setTwipsGeometry(frame, 277, 15, kFrameSize, kFrameSize);
        auto *image = new ClickLabel(frame);
        image->setCursor(Qt::PointingHandCursor);
        image->onClick = [this, i] { imgView_Click(i); };
        image->onMove = [this, i] { imgView_MouseMove(i); };
        auto *memo = new QLineEdit(cell);
        memo->setReadOnly(true);
        memo->setMouseTracking(true);
        memo->installEventFilter(this);
        setTwipsGeometry(memo, 30, 1545, 1995, 225);
        auto *box = new QCheckBox(cell);
        setTwipsGeometry(box, 30, 1845, 195, 195);
        // The box is no smaller than its style draws it, at any screen setting, and stays inside the
        // cell's frame.
        box->resize(box->size().expandedTo(box->sizeHint()));
        box->move(box->x(), std::min(box->y(), tw(kCellHeight) - 1 - box->height()));
        QObject::connect(box, &QCheckBox::toggled, this, [this, i] { cheSelect_Click(i); });

        auto *putIn = cellButton(QStringLiteral("导入"), QStringLiteral("点击把图片插入到模板中"), cell);
        auto *url = cellButton(QStringLiteral("网址"), QStringLiteral("把此文件的网络地址复制到剪贴板中"), cell);
        auto *renew = cellButton(QStringLiteral("重传"), QStringLiteral("重新上传此文件"), cell);
        setTwipsGeometry(putIn, kPutInLeft, kButtonTop, 540, 270);
        setTwipsGeometry(url, kUrlLeft, kButtonTop, 540, 270);
        setTwipsGeometry(renew, kRenewLeft, kButtonTop, 540, 270);
        auto *edit = cellButton(QStringLiteral("…"), QStringLiteral("编辑图片描述信息"), cell);
        setTwipsGeometry(edit, 1800, 15, 240, 240);

        // Every per-cell vector is pushed in this one loop, so index i names the same cell in all
        // of them and in the handlers, which capture i.
        picPicInfo.push_back(cell);
        picView.push_back(frame);
        imgView.push_back(image);
        txtMemo.push_back(memo);
        cheSelect.push_back(box);
        imgPutIn.push_back(putIn);
        imgURL.push_back(url);
        imgRenew.push_back(renew);
        picEdit.push_back(edit);
        QObject::connect(putIn, &QToolButton::clicked, this, [this, i] { imgPutIn_Click(i); });
        QObject::connect(url, &QToolButton::clicked, this, [this, i] { imgURL_Click(i); });
        QObject::connect(edit, &QToolButton::clicked, this, [this, i] { picEdit_Click(i); });
        QObject::connect(renew, &QToolButton::clicked, this, [this, i] { imgRenew_Click(i); });
        // The hidden labels keep the row's upload day, file name, address, size, width and height
        // for the commands; fillCell writes them.
        labUpLoadDay.push_back(hiddenLabel(cell));
        labFileName.push_back(hiddenLabel(cell));
        labURL.push_back(hiddenLabel(cell));
        labSize.push_back(hiddenLabel(cell));
        labW.push_back(hiddenLabel(cell));
        labH.push_back(hiddenLabel(cell));
        // Cells stay hidden until ShowPicturePage fills and shows them.
        cell->hide();
    }
}

void frmMyUploadFiles::buildListTab(QWidget *tab)
{
    grdFile = new picture_space::FileGrid(tab);
    setTwipsGeometry(grdFile, 0, 0, 7500, 6900);
    grdFile->onClick = [this] { grdFile_Click(); };
    grdFile->onDblClick = [this] { grdFile_DblClick(); };

    picGridPicInfo = new QFrame(tab);
    setTwipsGeometry(picGridPicInfo, 7560, 0, 3780, 6900);
    auto *frame = new QGroupBox(QStringLiteral("当前目录"), picGridPicInfo);
    setTwipsGeometry(frame, 60, 0, 3660, 900);
    labPicDir2 = new QLabel(frame);
    setTwipsGeometry(labPicDir2, 120, 300, 3400, 270);
    // labDir is hidden and holds the key by which the service and the caches know the album;
    // labPicDir2 shows the album's name.
    labDir = new QLabel(QString::fromUtf16(picture_space::kNoAlbum), frame);
    setTwipsGeometry(labDir, 120, 570, 3400, 270);
    labDir->hide();

    picGrdView = new QFrame(picGridPicInfo);
    picGrdView->setFrameShape(QFrame::StyledPanel);
    setTwipsGeometry(picGrdView, 90, 1020, 3600, 3600);
    imgFileView = new ClickLabel(picGrdView);
    imgFileView->setCursor(Qt::PointingHandCursor);
    imgFileView->onClick = [this] { imgFileView_Click(); };
    txtGridMemo = new QTextEdit(picGridPicInfo);
    txtGridMemo->setReadOnly(true);
    setTwipsGeometry(txtGridMemo, 90, 4740, 3600, 1380);
    imgGridRenew = cellButton(QStringLiteral("重传"), QStringLiteral("重新上传此文件"), picGridPicInfo);
    imgGridPutIn = cellButton(QStringLiteral("导入"), QStringLiteral("点击把图片插入到模板中"), picGridPicInfo);
    imgGridURL = cellButton(QStringLiteral("网址"), QStringLiteral("把此文件的网络地址复制到剪贴板中"), picGridPicInfo);
    setTwipsGeometry(imgGridPutIn, 390, 6300, 900, 375);
    setTwipsGeometry(imgGridURL, 1440, 6300, 900, 375);
    setTwipsGeometry(imgGridRenew, 2490, 6300, 900, 375);
    // The put-in and address buttons wait for grdFile_Click to select a file row; the replace
    // button is left shown.
    imgGridPutIn->hide();
    imgGridURL->hide();
    QObject::connect(imgGridPutIn, &QToolButton::clicked, this, [this] { imgGridPutIn_Click(); });
    QObject::connect(imgGridURL, &QToolButton::clicked, this, [this] { imgGridURL_Click(); });
    QObject::connect(imgGridRenew, &QToolButton::clicked, this, [this] { imgGridRenew_Click(); });
}

void frmMyUploadFiles::buildTips()
{
    for (int i = 0; i < 3; ++i) {
        // Panel 1 points at the album tree from the window; panels 0 and 2 at the cells and the
        // title strip of the thumbnails tab.
        QWidget *parent = i == 1 ? static_cast<QWidget *>(this) : tabFile->widget(0);
        auto *panel = new QFrame(parent);
        panel->setFrameShape(QFrame::Box);
        setBackColour(panel, QColor(0xFF, 0xFF, 0xE1));
        setTwipsGeometry(panel, 0, 0, kTipWidth, kTipHeight);
        auto *text = new QLabel(QStringLiteral("提示："), panel);
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        setTwipsGeometry(text, 120, 90, kTipWidth - 420, 1050);
        auto *close = new ClickLabel(QStringLiteral("×"), panel);
        close->setToolTip(QStringLiteral("关闭"));
        close->setCursor(Qt::PointingHandCursor);
        setTwipsGeometry(close, kTipWidth - 270, 30, 210, 240);
        // The cross and the close button run the same handler for their panel.
        close->onClick = [this, i] { imgCloseOpe_Click(i); };
        auto *box = new QCheckBox(QStringLiteral("我知道了，请不要再提示我了"), panel);
        setTwipsGeometry(box, 60, 1200, kTipWidth - 1020, 330);
        auto *button = new QPushButton(QStringLiteral("&C.关闭"), panel);
        setTwipsGeometry(button, kTipWidth - 960, 1170, 900, 375);
        QObject::connect(button, &QPushButton::clicked, this, [this, i] { cmdClosOpeMsg_Click(i); });
        panel->hide();
        // Panel, text, box and button are pushed in the same loop, so one index names one tip
        // panel across these vectors and in m_panelTip.
        picOpeMsg.push_back(panel);
        labOpeMsg.push_back(text);
        chkIKnowOpe.push_back(box);
        cmdClosOpeMsg.push_back(button);
        imgCloseOpe.push_back(close);
    }
}

void frmMyUploadFiles::buildFileInfo()
{
    // The panel sits on picFile, so it scrolls with the cells; imgView_MouseMove moves and fills
    // it.
    picFileInfo = new QFrame(picFile);
    picFileInfo->setFrameShape(QFrame::Box);
    setBackColour(picFileInfo, kFullSizeColour);
    setTwipsGeometry(picFileInfo, 0, 0, kInfoWidth, kInfoHeight);
    labCloss = new ClickLabel(QStringLiteral("×关闭"), picFileInfo);
    labCloss->setCursor(Qt::PointingHandCursor);
    setTwipsGeometry(labCloss, kInfoWidth - 720, 420, 660, 270);
    labCloss->onClick = [this] { hideFileInfo(); };

    auto caption = [this](const QString &text, int top) {
        auto *l = new QLabel(text, picFileInfo);
        setTwipsGeometry(l, 90, top, 900, 270);
    };
    caption(QStringLiteral("上传时间："), 90);
    labShowUpLoadDay = new QLabel(picFileInfo);
    setTwipsGeometry(labShowUpLoadDay, 990, 90, 2100, 270);
    labShowFileName = new QLabel(picFileInfo);
    setTwipsGeometry(labShowFileName, 90, 420, kInfoWidth - 900, 270);
    caption(QStringLiteral("文件大小："), 750);
    labShowSize = new QLabel(picFileInfo);
    setTwipsGeometry(labShowSize, 990, 750, 1900, 270);

    caption(QStringLiteral("网 址"), 1200);
    txtShowURL = new QLineEdit(picFileInfo);
    setTwipsGeometry(txtShowURL, 690, 1170, 2400, 330);
    cmdCopyURL = new QPushButton(QStringLiteral("复制"), picFileInfo);
    setTwipsGeometry(cmdCopyURL, 3150, 1155, 660, 360);
    caption(QStringLiteral("代 码"), 1680);
    txtShowCode = new QLineEdit(picFileInfo);
    setTwipsGeometry(txtShowCode, 690, 1650, 2400, 330);
    cmdCopyCode = new QPushButton(QStringLiteral("复制"), picFileInfo);
    setTwipsGeometry(cmdCopyCode, 3150, 1635, 660, 360);
    QObject::connect(cmdCopyURL, &QPushButton::clicked, this, [this] { cmdCopyURL_Click(); });
    QObject::connect(cmdCopyCode, &QPushButton::clicked, this, [this] { cmdCopyCode_Click(); });
    // The hidden label carries the code pattern that imgView_MouseMove hands to pictureCode.
    labReplaceCode = hiddenLabel(picFileInfo, picture_space::pictureCodePattern());
    picFileInfo->hide();
}

// ---- the load ----

void frmMyUploadFiles::Form_Load()
{
    // Each step of the load is guarded on its own, so a failure in one leaves the following steps
    // to run.
    skipOnError([&] {
        mintPageSize = picture_space::kPageSize;
        mblnSelectAllActive = true;
    });
    skipOnError([&] { LoadAlbumTree(); });
    skipOnError([&] {
        picInputFlash->move((width() - picInputFlash->width()) / 2, (height() - picInputFlash->height()) / 2);
    });
    skipOnError([&] {
        // Element 0 of gstrSpacePara sets the mode: "0" hides every put-in button, "2" starts on
        // the thumbnail choice; afterwards it is set back to "0" whatever it held.
        const QString mode = gstrSpacePara(0);
        if (mode == QLatin1String("0")) {
            for (int i = 0; i < kCells; ++i) {
                imgPutIn[i]->hide();
                // With put-in gone, the address and replace buttons close up to the left.
                imgURL[i]->move(tw(kManageUrlLeft), imgURL[i]->y());
                imgRenew[i]->move(tw(kManageRenewLeft), imgRenew[i]->y());
            }
            imgGridPutIn->hide();
        } else if (mode == QLatin1String("2")) {
            // Checking optSLT runs optSLT_Click through the toggled connection, so its message box
            // shows during the load.
            optSLT->setChecked(true);
        }
        gstrSpacePara(0) = QStringLiteral("0");
    });
    skipOnError([&] { tabFile->setTabEnabled(2, false); });
    skipOnError([&] {
        // Tip 43 shows on panel 1 at top 1875, left 2340 twips until the user ticks its box and
        // closes it, which stores setting 43 as "1".
        if (core::GetUserSetting(43) != QLatin1String("1"))
            showTip(1, 43, 1875, 2340);
    });
    skipOnError([&] { webAD->navigate(picture_space::advertAddress()); });
    skipOnError([&] { core::mainform::picNetToService.set(false); });
    skipOnError([&] {
        // A gintDlgState of 2 or 3 opens the window on the album with key "wwwshop" or "wwwgoods",
        // loaded as a click would load it; any other state leaves the tree unselected.
        QString key;
        if (gintDlgState == 2)
            key = QStringLiteral("wwwshop");
        else if (gintDlgState == 3)
            key = QStringLiteral("wwwgoods");
        if (key.isEmpty())
            return;
        if (QTreeWidgetItem *node = nodeByKey(key)) {
            tvwDir->setCurrentItem(node);
            tvwDir_NodeClick(node);
        }
    });
}

// The close is never cancelled.
void frmMyUploadFiles::Form_Unload(int &cancel) { Q_UNUSED(cancel); }

// ---- album tree ----

QString frmMyUploadFiles::nodeKey(const QTreeWidgetItem *node)
{
    // A null item gives an empty key.
    return node ? node->data(0, kKeyRole).toString() : QString();
}

QTreeWidgetItem *frmMyUploadFiles::nodeByKey(const QString &key) const
{
    // Walks the whole tree in iterator order and answers the first item with the key; nullptr when
    // none has it.
    for (QTreeWidgetItemIterator it(tvwDir); *it; ++it)
        if (nodeKey(*it) == key)
            return *it;
    return nullptr;
}

// Top-level nodes come from albumTreeNodes on an empty table, child nodes from the album table
// that LoadDirInfo reads into gstrDirInfo. addNode drops a node whose parent key is not in the
// tree yet, so a child listed before its parent is not shown.
void frmMyUploadFiles::LoadAlbumTree()
{
    tvwDir->clear();
    auto addNode = [this](const picture_space::AlbumNode &n) {
        QTreeWidgetItem *item = nullptr;
        if (n.parentKey.isEmpty()) {
            item = new QTreeWidgetItem(tvwDir);
            // Top-level nodes are drawn in red and expanded.
            item->setForeground(0, QColor(0xFF, 0x00, 0x00));
        } else if (QTreeWidgetItem *parent = nodeByKey(n.parentKey)) {
            item = new QTreeWidgetItem(parent);
        } else {
            return;
        }
        item->setText(0, n.text);
        item->setData(0, kKeyRole, n.key);
        item->setData(0, kIconRole, n.icon);
        // Only the root icon name gets the network-drive icon; every other node gets the folder
        // icon.
        item->setIcon(0, style()->standardIcon(n.icon == QString::fromUtf16(picture_space::kRootIcon)
                                                   ? QStyle::SP_DriveNetIcon
                                                   : QStyle::SP_DirIcon));
        if (n.parentKey.isEmpty())
            item->setExpanded(true);
    };
    for (const picture_space::AlbumNode &n : picture_space::albumTreeNodes(StrArray()))
        if (n.parentKey.isEmpty())
            addNode(n);

    core::LoadDirInfo();
    QStringList folders;
    // albumTreeNodes also writes the albums' folder names into folders, used below for the
    // thumbnail folders.
    for (const picture_space::AlbumNode &n : picture_space::albumTreeNodes(gstrDirInfo, &folders))
        if (!n.parentKey.isEmpty())
            addNode(n);
    for (const QString &folder : folders) {
        const QString path = picture_space::albumThumbnailFolder(gstrUserPath, folder);
        // A folder is made only when albumThumbnailFolder gives a path that does not exist yet;
        // runStep wraps the creation.
        if (!path.isEmpty() && !QDir(path).exists())
            core::runStep([&] { core::fileio::makeFolders(path); }); // owner-only, as the user folder
    }
    for (int i = 0; i < tvwDir->topLevelItemCount(); ++i)
        tvwDir->topLevelItem(i)->setExpanded(true);
}

void frmMyUploadFiles::tvwDir_NodeClick(QTreeWidgetItem *node)
{
    // Any failure of the load hides the busy panel and shows the node-click message instead.
    try {
        if (!node)
            return;
        const QString key = nodeKey(node);
        const QString text = node->text(0);
        // Ignored keys and the placeholder node load nothing, nor does a node whose text equals
        // the label's current value.
        if (picture_space::isIgnoredNodeKey(key))
            return;
        if (text == labDir->text() || text == QString::fromUtf16(picture_space::kPlaceholderText))
            return;
        // labDir must hold the album's label before LoadDirFileInfo, which takes it as the album
        // to load.
        labDir->setText(picture_space::albumLabelFor(key, text));
        labPicDir->setText(text);
        labPicDir2->setText(text);

        picNetToService->show();
        picNetToService->raise();
        // repaint paints the busy panel at once, before the blocking load.
        picNetToService->repaint();
        core::LoadDirFileInfo(labDir->text());
        picNetToService->hide();

        // The grid table is rebuilt from the freshly loaded gstrFileInfo, and page 1 is then drawn
        // from the grid.
        picture_space::fillFileGrid(grdFile->table(), gstrFileInfo);
        grdFile->refresh();
        ShowPicturePage(1);
        // On the list tab the first data row is selected and previewed, as a tab switch does.
        if (tabFile->currentIndex() == 1) {
            grdFile->setTopRow(1);
            grdFile->setRow(1);
            grdFile_Click();
        }
    } catch (...) {
        picNetToService->hide();
        platform::MsgBox(picture_space::nodeClickErrorMessage(), platform::vbInformation, QStringLiteral("提示"));
    }
}

// ---- thumbnail pages ----

core::GridTable &frmMyUploadFiles::resetQueue()
{
    // The queue is the shared grid grdT(0), cleared to a header and one empty row of seven
    // columns. Column 0 takes the source address, 1 the local path, 5 the cell and 6 the grid row;
    // column 4 is read back after the download, "1" meaning fetched.
    core::GridTable &queue = core::frmDB::instance().grdT(0);
    queue.Clear();
    queue.setRows(2);
    queue.setCols(7);
    return queue;
}

void frmMyUploadFiles::downloadQueue()
{
    picLoadInfo->show();
    picLoadInfo->raise();
    picLoadInfo->repaint();
    // The bar starts at a tenth of its range before the batch runs.
    proDL->setValue(proDL->maximum() / 10);
    proDL->repaint();
    core::BarProgress<QProgressBar> bar(*proDL);
    // What could not be fetched shows as a cell or a preview without picture.
    skipOnError([&] { core::DownloadQueuedFiles(bar, 90); });
}

// The page line's labels are chained left to right from labP1, each after adjustSize, so the two
// numbers can grow without overlapping their neighbours.
void frmMyUploadFiles::placePageLine()
{
    labPS->adjustSize();
    labAllPS->adjustSize();
    labPS->move(labP1->x() + labP1->width(), labP1->y());
    labP2->move(labPS->x() + labPS->width(), labP1->y());
    labAllPS->move(labP2->x() + labP2->width(), labP1->y());
    labP3->move(labAllPS->x() + labAllPS->width(), labP1->y());
}

void frmMyUploadFiles::showTip(int panel, int id, int top, int left)
{
    labMsgSN->setText(QString::number(id));
    // The id is kept per panel for cmdClosOpeMsg_Click, which stores the setting and chains tip 45
    // after tip 44.
    m_panelTip[std::size_t(panel)] = id;
    chkIKnowOpe[panel]->setChecked(false);
    labOpeMsg[panel]->setText(picture_space::tipText(id));
    fitTip(panel);
    // The arguments come as top, then left, both in twips.
    picOpeMsg[panel]->move(tw(left), tw(top));
    picOpeMsg[panel]->show();
    picOpeMsg[panel]->raise();
}

void frmMyUploadFiles::fitTip(int panel)
{
    // The panel keeps its width and grows to the lines of its tip; the check box takes a line of
    // its own under them, the close button the corner under that.
    QLabel *text = labOpeMsg[panel];
    QCheckBox *box = chkIKnowOpe[panel];
    QPushButton *button = cmdClosOpeMsg[panel];
    // Never lower than 1050 twips, the design height of the text.
    text->resize(text->width(), std::max(tw(1050), text->heightForWidth(text->width())));
    box->setGeometry(text->x(), text->geometry().bottom() + tw(60), picOpeMsg[panel]->width() - text->x() - tw(60),
                     std::max(tw(330), box->sizeHint().height()));
    button->move(button->x(), box->geometry().bottom() + tw(60));
    picOpeMsg[panel]->resize(picOpeMsg[panel]->width(), button->geometry().bottom() + tw(90));
}

// Copies a grid row into a cell: column 2 memo, 1 upload day, 12 file name, 4 address, 3 size, 9
// width, 10 height.
void frmMyUploadFiles::fillCell(int c, qint64 row)
{
    const core::GridTable &g = grdFile->table();
    txtMemo[c]->setText(g.TextMatrix(row, 2));
    // Cursor at 0 so the start of a long memo shows.
    txtMemo[c]->setCursorPosition(0);
    labUpLoadDay[c]->setText(g.TextMatrix(row, 1));
    labFileName[c]->setText(g.TextMatrix(row, 12));
    labURL[c]->setText(g.TextMatrix(row, 4));
    labSize[c]->setText(g.TextMatrix(row, 3));
    labW[c]->setText(g.TextMatrix(row, 9));
    labH[c]->setText(g.TextMatrix(row, 10));
}

// An empty path stands for Flash and shows flashPicture; a picture that fails to load leaves the
// cell with an empty pixmap.
void frmMyUploadFiles::showThumbnail(int c, const QString &path)
{
    QPixmap pixmap;
    if (path.isEmpty()) {
        pixmap = flashPicture();
    } else {
        const platform::Picture picture = platform::LoadPicture(path);
        if (picture)
            pixmap = QPixmap::fromImage(picture->Handle());
    }
    imgView[c]->setPixmap(pixmap);
    imgView[c]->resize(pixmap.size());
    // The picture is centred in its frame: a 100-pixel frame and an 80x60 picture give (10, 20); a
    // picture larger than the frame gets a negative offset.
    imgView[c]->move((picView[c]->width() - pixmap.width()) / 2, (picView[c]->height() - pixmap.height()) / 2);
}

// Draws the page holding grid row item (1-based, header excluded). Each step runs under
// reportOnError, so a failing step shows its text and the next runs; once a batch download has run
// (batched), the last steps run silent. Cells whose thumbnail is cached or Flash are filled at
// once; the others are queued and filled after one download.
void frmMyUploadFiles::ShowPicturePage(qint64 item)
{
    const bool silent = false;
    reportOnError(silent, [&] {
        for (QFrame *p : picOpeMsg)
            p->hide();
    });
    reportOnError(silent, [&] {
        // Only the cells within the page size are reset.
        for (int i = 0; i < mintPageSize && i < kCells; ++i) {
            picPicInfo[i]->hide();
            cheSelect[i]->setChecked(false);
            imgView[i]->clear();
        }
    });
    // The reference stays valid across resetQueue, which clears the same grid.
    core::GridTable &queue = core::frmDB::instance().grdT(0);
    reportOnError(silent, [&] { resetQueue(); });
    picture_space::PagePlan plan;
    reportOnError(silent, [&] {
        plan = picture_space::planPage(grdFile->table(), item);
        labPS->setText(twipsText(plan.page));
        labAllPS->setText(twipsText(plan.pages));
    });
    reportOnError(silent, [&] { placePageLine(); });
    reportOnError(silent, [&] {
        const std::initializer_list<QWidget *> nav{labPageUp, labPageDown, labGoTop, labGoEnd,
                                                   labGoto,   cobPage,     cmdGotoPage};
        for (QWidget *w : nav)
            w->setVisible(plan.navigation);
        // Without navigation, tip panel 2 goes too.
        if (!plan.navigation)
            picOpeMsg[2]->hide();
        // goTop shows the first and previous links, goEnd the next and last ones.
        labPageUp->setVisible(plan.goTop);
        labGoTop->setVisible(plan.goTop);
        labPageDown->setVisible(plan.goEnd);
        labGoEnd->setVisible(plan.goEnd);
    });
    reportOnError(silent, [&] {
        // Tip 45 takes panel 2 only when the panel is free, there is more than one page, the next
        // link shows and the tip was not dismissed.
        if (picOpeMsg[2]->isHidden() && plan.pages > 1 && !labPageDown->isHidden()
            && core::GetUserSetting(45) != QLatin1String("1"))
            showTip(2, 45, 1875, 2040);
    });
    reportOnError(silent, [&] {
        cobPage->clear();
        QStringList pages;
        pages.reserve(qsizetype(plan.pages));
        for (qint64 p = 1; p <= plan.pages; ++p)
            pages << QString::number(p);
        cobPage->addItems(pages);
        // The combo lists every page number and shows the current one.
        cobPage->setEditText(labPS->text());
    });

    std::vector<picture_space::PageEntry> entries;
    reportOnError(silent, [&] {
        entries = picture_space::pageEntries(grdFile->table(), plan, gstrUserPath, labDir->text());
    });
    for (const picture_space::PageEntry &e : entries) {
        reportOnError(silent, [&] {
            if (e.fetch) {
                // After resetQueue row 1 is empty, so the first queued entry fills it and each
                // later one adds a row: the second entry makes three rows and writes row 2.
                qsizetype row = 1;
                if (!queue.TextMatrix(1, 0).isEmpty()) {
                    row = queue.Rows();
                    queue.setRows(row + 1);
                }
                queue.setTextMatrix(row, 0, e.source);
                queue.setTextMatrix(row, 1, e.cachePath);
                queue.setTextMatrix(row, 5, QString::number(e.cell));
                queue.setTextMatrix(row, 6, QString::number(e.row));
                // A queued cell stays hidden until the batch below fills it.
                return;
            }
            fillCell(e.cell, e.row);
            picPicInfo[e.cell]->show();
            if (e.flash)
                showThumbnail(e.cell, QString());
            else if (!e.cachePath.isEmpty())
                showThumbnail(e.cell, e.cachePath);
        });
    }

    bool batched = false;
    reportOnError(silent, [&] {
        if (queue.TextMatrix(1, 0).isEmpty())
            return;
        batched = true;
        // Every queued thumbnail goes in one download.
        downloadQueue();
        for (qsizetype r = 1; r < queue.Rows(); ++r) {
            skipOnError([&] {
                // The cell number comes back from the queue as text, so it is range-checked before
                // use as an index.
                const int c = queue.TextMatrix(r, 5).toInt();
                const qint64 row = queue.TextMatrix(r, 6).toLongLong();
                if (c < 0 || c >= kCells)
                    return;
                fillCell(c, row);
                picPicInfo[c]->show();
                // A failed fetch leaves an older file at the path: the row's result decides.
                if (queue.TextMatrix(r, 4) == QLatin1String("1"))
                    showThumbnail(c, queue.TextMatrix(r, 1));
            });
        }
        picLoadInfo->hide();
    });
    // After a batch these steps report nothing.
    reportOnError(batched, [&] {
        if (tabFile->currentIndex() == 0)
            srcFile->setValue(0);
    });
    reportOnError(batched, [&] {
        // Tip 44 replaces whatever panel 2 showed, including tip 45 from above; closing tip 44
        // brings tip 45 back through cmdClosOpeMsg_Click.
        if (core::GetUserSetting(44) != QLatin1String("1"))
            showTip(2, 44, 1875, 8160);
    });
    reportOnError(batched, [&] {
        // Tip 46 belongs to pick mode; manage mode hid the put-in buttons at load.
        if (!imgPutIn[0]->isHidden() && core::GetUserSetting(46) != QLatin1String("1"))
            showTip(0, 46, 2145, 510);
    });
}

// ---- list, paging, selection ----

void frmMyUploadFiles::grdFile_Click()
{
    const qsizetype r = grdFile->Row();
    const core::GridTable &g = grdFile->table();
    // Row 0, the header, and rows outside the grid read as empty.
    auto cell = [&](int col) { return r >= 1 && r < g.Rows() ? g.TextMatrix(r, col) : QString(); };
    // An empty column 1 means the row holds no file; the preview and its buttons go.
    if (cell(1).isEmpty()) {
        txtGridMemo->clear();
        imgFileView->clear();
        imgGridPutIn->hide();
        imgGridURL->hide();
        return;
    }
    skipOnError([&] { txtGridMemo->setPlainText(cell(2)); });
    skipOnError([&] { imgFileView->clear(); });
    QString path;
    // The cache path comes from the album key and the row's column 6; cacheStale checks the cached
    // file against column 11 to decide a fetch.
    skipOnError([&] { path = picture_space::listCachePath(gstrUserPath, labDir->text(), cell(6)); });
    bool fetch = false;
    skipOnError([&] { fetch = !path.isEmpty() && picture_space::cacheStale(path, cell(11)); });
    // Without a fetch, an existing cache file is shown as it is.
    bool fetched = true;
    if (fetch) {
        fetched = false;
        skipOnError([&] {
            core::GridTable &queue = resetQueue();
            const QString address = cell(4);
            // The source is the address with its own last four characters appended, as
            // gridThumbnailAddress builds it: "x.png" is fetched as "x.png.png".
            queue.setTextMatrix(1, 0, address + address.right(4));
            queue.setTextMatrix(1, 1, path);
            downloadQueue();
            fetched = queue.TextMatrix(1, 4) == QLatin1String("1");
            picLoadInfo->hide();
        });
    }
    skipOnError([&] {
        // A failed fetch leaves the stale file at the path: it is not shown as the picture.
        if (!fetched || path.isEmpty() || !QFile::exists(path))
            return;
        const platform::Picture picture = platform::LoadPicture(path);
        if (picture) {
            imgFileView->setPixmap(QPixmap::fromImage(picture->Handle()));
            // The preview takes the picture's pixel size and is centred below.
            imgFileView->resize(picture->widthPx(), picture->heightPx());
        }
    });
    skipOnError([&] {
        imgFileView->move((picGrdView->width() - imgFileView->width()) / 2,
                          (picGrdView->height() - imgFileView->height()) / 2);
    });
    // The pick button belongs to pick mode only: manage mode hid it at load.
    if (!imgPutIn[0]->isHidden())
        imgGridPutIn->show();
    imgGridURL->show();
}

void frmMyUploadFiles::grdFile_DblClick() { imgFileView_Click(); }

// Only the list tab needs work: its first data row is selected and previewed.
void frmMyUploadFiles::tabFile_Click(int previousTab)
{
    Q_UNUSED(previousTab);
    if (tabFile->currentIndex() != 1)
        return;
    grdFile->setTopRow(1);
    grdFile->setRow(1);
    grdFile_Click();
}

void frmMyUploadFiles::optSLT_Click()
{
    // The panel's colour shows the thumbnail choice; optYT_Click sets it back.
    setBackColour(picFileInfo, kThumbnailColour);
    platform::MsgBox(picture_space::thumbnailChoiceMessage(), platform::vbInformation, QStringLiteral("提示"));
}

void frmMyUploadFiles::optYT_Click() { setBackColour(picFileInfo, kFullSizeColour); }

// The scroll value is in twips; the strip moves up by it.
void frmMyUploadFiles::srcFile_Change() { picFile->move(picFile->x(), -tw(srcFile->value())); }

void frmMyUploadFiles::labGoTop_Click() { ShowPicturePage(1); }

// From page n the previous page starts at item (n-2)*kPageSize+1: page 3 gives kPageSize+1, the
// first item of page 2.
void frmMyUploadFiles::labPageUp_Click() { ShowPicturePage((labPS->text().toLongLong() - 2) * picture_space::kPageSize + 1); }

// Page n gives n*kPageSize+1, the first item of page n+1.
void frmMyUploadFiles::labPageDown_Click() { ShowPicturePage(labPS->text().toLongLong() * picture_space::kPageSize + 1); }

// Rows() less the header row is the number of files.
void frmMyUploadFiles::labGoEnd_Click() { ShowPicturePage(picture_space::lastPageFirst(grdFile->Rows() - 1)); }

void frmMyUploadFiles::cmdGotoPage_Click()
{
    // typedPageFirst gets the typed text and the page count; when it gives nothing the page stays
    // as it is.
    const std::optional<qint64> first = picture_space::typedPageFirst(cobPage->currentText(), labAllPS->text().toLongLong());
    if (first)
        ShowPicturePage(*first);
}

// Keeps the select-all box in step with the cell boxes. mblnSelectAllActive is cleared around each
// change of that box, so cheSelectAll_Click does not run over the cells again.
void frmMyUploadFiles::cheSelect_Click(int index)
{
    if (!cheSelect[index]->isChecked()) {
        mblnSelectAllActive = false;
        cheSelectAll->setChecked(false);
        mblnSelectAllActive = true;
    }
    // Select-all is ticked only when every cell's box is ticked.
    for (QCheckBox *box : cheSelect)
        if (!box->isChecked())
            return;
    mblnSelectAllActive = false;
    cheSelectAll->setChecked(true);
    mblnSelectAllActive = true;
}

void frmMyUploadFiles::cheSelectAll_Click()
{
    // False while cheSelect_Click sets the box itself.
    if (!mblnSelectAllActive)
        return;
    const bool on = cheSelectAll->isChecked();
    // Hidden cells keep their boxes; each box set here runs cheSelect_Click.
    for (int i = 0; i < kCells; ++i)
        if (!picPicInfo[i]->isHidden())
            cheSelect[i]->setChecked(on);
}

void frmMyUploadFiles::cmdClose_Click() { Unload(); }

void frmMyUploadFiles::cmdClosOpeMsg_Click(int index)
{
    // With its box ticked, the panel's tip id is stored as setting "1", which the callers of
    // showTip check before showing that tip again.
    const int id = m_panelTip[std::size_t(index)];
    if (chkIKnowOpe[index]->isChecked() && id > 0)
        core::SetUserSetting(id, QStringLiteral("1"));
    picOpeMsg[index]->hide();
    // Closing tip 44 brings up tip 45 on the same panel when the page has a next link and tip 45
    // was not dismissed.
    if (id == 44 && !labPageDown->isHidden() && core::GetUserSetting(45) != QLatin1String("1"))
        showTip(index, 45, 1875, 2040);
}

void frmMyUploadFiles::imgCloseOpe_Click(int index) { cmdClosOpeMsg_Click(index); }

void frmMyUploadFiles::hideFileInfo()
{
    if (!picFileInfo->isHidden())
        picFileInfo->hide();
}

void frmMyUploadFiles::cmdCloseFlash_Click() { picInputFlash->hide(); }

// ---- preview and file panel ----

void frmMyUploadFiles::imgView_Click(int index)
{
    // The cell's address is written into the viewer's page, which is then shown modal.
    const QString address = labURL[index]->text();
    frmViewPic::writePage(address);
    frmViewPic &view = frmViewPic::instance();
    view.webViewPic->navigate(frmViewPic::pagePath());
    view.Show(platform::vbModal);
}

void frmMyUploadFiles::imgView_MouseMove(int index)
{
    const QRect cell = picPicInfo[index]->geometry();
    // The panel's left edge comes from fileInfoPanelLeft with the cell's left and width in twips;
    // its top is 15 twips below the cell's top.
    const int left = picture_space::fileInfoPanelLeft(index, cell.x() * platform::twipsPerPixel,
                                                      cell.width() * platform::twipsPerPixel, kInfoWidth);
    picFileInfo->move(tw(left), cell.y() + tw(15));
    picFileInfo->show();
    picFileInfo->raise();
    labShowUpLoadDay->setText(labUpLoadDay[index]->text());
    labShowFileName->setText(labFileName[index]->text());
    labShowSize->setText(labSize[index]->text());
    const QString address = labURL[index]->text();
    // A Flash address and its code are shown as they are, whatever the size choice; otherwise the
    // thumbnail choice appends ".jpg" and the code is built from that address and the hidden
    // pattern.
    if (picture_space::isFlashAddress(address)) {
        txtShowURL->setText(address);
        txtShowCode->setText(picture_space::flashCode(address));
    } else {
        const QString shown = optSLT->isChecked() ? address + QStringLiteral(".jpg") : address;
        txtShowURL->setText(shown);
        txtShowCode->setText(picture_space::pictureCode(shown, labReplaceCode->text()));
    }
}

// Unlike a cell, the list preview sends the viewer straight to the selected row's address.
void frmMyUploadFiles::imgFileView_Click()
{
    const qsizetype r = grdFile->Row();
    if (r < 1 || r >= grdFile->Rows())
        return;
    const QString address = grdFile->TextMatrix(r, 4);
    if (address.isEmpty())
        return;
    frmViewPic &view = frmViewPic::instance();
    view.webViewPic->navigate(address);
    view.Show(platform::vbModal);
}

// ---- picture actions ----

void frmMyUploadFiles::cmdDelSelectFiles_Click()
{
    const QString title = QStringLiteral("提示");
    // Only cells that are both ticked and shown are deleted; their file names go into the request.
    std::vector<int> cells;
    QStringList names;
    for (int i = 0; i < kCells; ++i) {
        if (cheSelect[i]->isChecked() && !picPicInfo[i]->isHidden()) {
            cells.push_back(i);
            names << labFileName[i]->text();
        }
    }
    if (cells.empty()) {
        platform::MsgBox(picture_space::nothingToDeleteMessage(), platform::vbInformation, title);
        return;
    }
    // Nothing is deleted unless the user answers OK.
    if (platform::MsgBox(picture_space::deleteQuestion(qsizetype(cells.size())),
                         platform::vbOKCancel | platform::vbQuestion, title)
        != platform::vbOK)
        return;
    try {
        picNetToService->show();
        picNetToService->raise();
        picNetToService->repaint();
        // The request carries the user name, elements 5 and 6 of gstrUserInfo's row 0, the album
        // key and the names joined by deleteNamesArgument.
        const QString reply = core::callWebService(
            core::pictureServiceAddress(), QStringLiteral("DelFile"),
            {gUserName, gstrUserInfo(0, 5), gstrUserInfo(0, 6), labDir->text(), picture_space::deleteNamesArgument(names)});
        picNetToService->hide();
        const std::optional<QString> stamp = picture_space::deleteReplyStamp(reply);
        // Any reply without a stamp leaves the lists and cells untouched.
        if (!stamp) {
            platform::MsgBox(picture_space::deleteFailedMessage(), platform::vbInformation, title);
            return;
        }
        // Only the cells that were asked about leave the list and the page; the others keep
        // their places.
        QStringList addresses;
        for (int i : cells) {
            addresses << labURL[i]->text();
            // The grid loses each row with the cell's address, and the cell's hidden labels are
            // cleared.
            picture_space::removeGridAddress(grdFile->table(), labURL[i]->text());
            picPicInfo[i]->hide();
            txtMemo[i]->clear();
            labUpLoadDay[i]->clear();
            labFileName[i]->clear();
            labURL[i]->clear();
            labSize[i]->clear();
        }
        grdFile->refresh();
        // The album list cache file is rewritten only when the album's row took the new stamp.
        if (picture_space::setAlbumStamp(gstrDirInfo, labDir->text(), *stamp))
            core::WriteTableFile(gstrDirInfo, core::paths::albumListCacheFile(gstrUserPath), QStringLiteral("DirInfo"));
        // The file list in memory and its cache lose the deleted files too, so that nothing
        // shows them before the list is fetched again.
        if (picture_space::removeFileRows(gstrFileInfo, addresses)) {
            skipOnError([&] {
                const QString cache = core::paths::albumCacheFile(gstrUserPath, labDir->text());
                // The album's cache file is rewritten only when it already exists.
                if (QFile::exists(cache))
                    core::WriteTableFile(gstrFileInfo, cache, QStringLiteral("FileInfo"));
            });
        }
        // Unticking select-all runs cheSelectAll_Click over the cells still shown.
        cheSelectAll->setChecked(false);
        platform::MsgBox(picture_space::deleteSucceededMessage(), platform::vbInformation, title);
    } catch (const platform::VbError &e) {
        picNetToService->hide();
        // A VbError that showNetErrorIfUnreachable does not report gets the general message.
        if (!core::showNetErrorIfUnreachable(e))
            platform::MsgBox(picture_space::unexpectedErrorMessage(), platform::vbInformation, title);
    } catch (...) {
        picNetToService->hide();
        platform::MsgBox(picture_space::unexpectedErrorMessage(), platform::vbInformation, title);
    }
}

// The copy counts only when the clipboard reads back the same text; an exception or a mismatch
// shows the error message instead.
void frmMyUploadFiles::copyToClipboard(const QString &text, const QString &message)
{
    bool copied = false;
    try {
        platform::ClipboardSeam &clipboard = platform::clipboard();
        clipboard.clear();
        clipboard.setText(text);
        copied = clipboard.text() == text;
    } catch (...) {
    }
    if (copied)
        platform::MsgBox(message, platform::vbInformation, picture_space::copiedTitle());
    else
        platform::MsgBox(picture_space::unexpectedErrorMessage(), platform::vbInformation, QStringLiteral("提示"));
}

void frmMyUploadFiles::imgURL_Click(int index)
{
    const QString address = labURL[index]->text();
    // A Flash file has no thumbnail, so copying it with the thumbnail choice is refused.
    if (optSLT->isChecked() && picture_space::isFlashAddress(address)) {
        platform::MsgBox(picture_space::flashThumbnailCopyMessage(), platform::vbInformation, QStringLiteral("提示"));
        return;
    }
    const QString copied = optSLT->isChecked() ? picture_space::cellThumbnailAddress(address) : address;
    copyToClipboard(copied, picture_space::copiedAddressMessage(copied));
}

void frmMyUploadFiles::imgGridURL_Click()
{
    const qsizetype r = grdFile->Row();
    if (r < 1 || r >= grdFile->Rows())
        return;
    const QString address = grdFile->TextMatrix(r, 4);
    // The grid's thumbnail address appends the address's own last four characters, not ".jpg".
    const QString copied = optSLT->isChecked() ? picture_space::gridThumbnailAddress(address) : address;
    copyToClipboard(copied, picture_space::copiedAddressMessage(copied));
}

void frmMyUploadFiles::cmdCopyURL_Click()
{
    const QString text = txtShowURL->text();
    // Selecting the field shows what was copied.
    txtShowURL->selectAll();
    copyToClipboard(text, picture_space::copiedAddressMessage(text));
}

void frmMyUploadFiles::cmdCopyCode_Click()
{
    const QString text = txtShowCode->text();
    txtShowCode->selectAll();
    copyToClipboard(text, picture_space::copiedCodeMessage());
}

void frmMyUploadFiles::handBack(const QString &address, const QString &width, const QString &height,
                                const QString &memo)
{
    // For Flash, the opener's refusal (element 5 of gstrSpacePara being "0") is checked before the
    // thumbnail refusal.
    if (picture_space::isFlashAddress(address)) {
        // The opener's refusal comes before the thumbnail one.
        if (gstrSpacePara.value(5) == QLatin1String("0")) {
            platform::MsgBox(picture_space::flashRefusedMessage(), platform::vbInformation, QStringLiteral("提示"));
            return;
        }
        if (optSLT->isChecked()) {
            platform::MsgBox(picture_space::flashThumbnailPickMessage(), platform::vbInformation, QStringLiteral("提示"));
            return;
        }
    }
    // gstrSpacePara is made one-dimensional with upper bound at least 6 before elements 1 to 4 are
    // written.
    if (gstrSpacePara.dims() != 1 || gstrSpacePara.UBound() < 6)
        gstrSpacePara.ReDimPreserve(6);
    gstrSpacePara(1) = address;
    gstrSpacePara(2) = width;
    gstrSpacePara(3) = height;
    gstrSpacePara(4) = memo;
    // State 1 tells the opener that a picture was picked; the address, width, height and memo are
    // in elements 1 to 4.
    gintDlgState = 1;
    Unload();
}

void frmMyUploadFiles::imgPutIn_Click(int index)
{
    handBack(labURL[index]->text(), labW[index]->text(), labH[index]->text(), txtMemo[index]->text());
}

void frmMyUploadFiles::imgGridPutIn_Click()
{
    const qsizetype r = grdFile->Row();
    // The header row, rows outside the grid and rows without a file in column 1 are ignored.
    if (r < 1 || r >= grdFile->Rows() || grdFile->TextMatrix(r, 1).isEmpty())
        return;
    handBack(grdFile->TextMatrix(r, 4), grdFile->TextMatrix(r, 9), grdFile->TextMatrix(r, 10),
             grdFile->TextMatrix(r, 2));
}

void frmMyUploadFiles::picEdit_Click(int index)
{
    frm修改描述信息 &dialog = frm修改描述信息::instance();
    dialog.labIndex->setText(QString::number(index));
    dialog.labWebDir->setText(labDir->text());
    const QString name = labFileName[index]->text();
    // The name loses its last four characters, the extension: "a.jpg" gives "a", and a name
    // shorter than four gives "".
    dialog.labFileName->setText(name.left(std::max<qsizetype>(0, name.size() - 4)));
    dialog.labWebPath->setText(labURL[index]->text());
    dialog.labMemo->setText(txtMemo[index]->text());
    dialog.imgView->setPixmap(imgView[index]->pixmap());
    dialog.imgView->setGeometry(imgView[index]->geometry());
    // The dialog sets gintDlgState to 99 when the list must be rebuilt from gstrFileInfo; only the
    // list grid is refilled, the cells keep what they show.
    gintDlgState = 0;
    dialog.Show(platform::vbModal);
    if (gintDlgState == 99) {
        picture_space::fillFileGrid(grdFile->table(), gstrFileInfo);
        grdFile->refresh();
    }
}

void frmMyUploadFiles::openReplace(const QString &index, const QString &fileName, const QString &address,
                                   const QLabel *thumbnail)
{
    frm上传单个文件 &dialog = frm上传单个文件::instance();
    dialog.labIndex->setText(index);
    // The album's key, as the service knows the album (not its display name).
    dialog.labWebDir->setText(labDir->text());
    // As in picEdit_Click, the last four characters go and a short name gives "".
    dialog.labFileName->setText(fileName.left(std::max<qsizetype>(0, fileName.size() - 4)));
    dialog.labWebPath->setText(address);
    dialog.imgView->setPixmap(thumbnail->pixmap());
    dialog.imgView->setGeometry(thumbnail->geometry());
    gintDlgState = 0;
    dialog.Show(platform::vbModal);
    if (gintDlgState == 99) {
        picture_space::fillFileGrid(grdFile->table(), gstrFileInfo);
        grdFile->refresh();
    }
}

void frmMyUploadFiles::imgRenew_Click(int index)
{
    openReplace(QString::number(index), labFileName[index]->text(), labURL[index]->text(), imgView[index]);
}

void frmMyUploadFiles::imgGridRenew_Click()
{
    const qsizetype r = grdFile->Row();
    if (r < 1 || r >= grdFile->Rows())
        return;
    // The grid passes index "15" in place of a cell number, the file name from column 6 and the
    // list preview as the picture.
    openReplace(QStringLiteral("15"), grdFile->TextMatrix(r, 6), grdFile->TextMatrix(r, 4), imgFileView);
}

bool frmMyUploadFiles::eventFilter(QObject *watched, QEvent *event)
{
    // Every mouse move over a filtered widget hides the file panel; the event is then passed on.
    if (event->type() == QEvent::MouseMove)
        hideFileInfo();
    return platform::Form<frmMyUploadFiles>::eventFilter(watched, event);
}
