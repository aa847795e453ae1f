/*
 * Builds and runs the picture editor window: a canvas (picPic) scrolled by vscr1 inside a viewport
 * (picPic1), carrying a photo layer, up to three text overlays, an inserted picture and a border
 * under a dashed crop frame, with a tool column, toolbar, panels, help and two paging advert
 * strips around it. Positions are read and written in twips through L/T/W/H and the set* helpers,
 * which round half to even to pixels, while mPicSize keeps the photo's size unrounded. Crop, merge
 * and save call BeginCapture, grab the crop frame's rectangle from the canvas, then EndCapture
 * restores the saved layout. Hidden labels hold the tools' on/off state as the texts "1" and "0".
 */
#include "picture_tools/frm图像编辑.h"

#include "core/globals.h"
#include "core/paths.h"
#include "core/picturefile.h"
#include "core/vb.h"
#include "picture_tools/pictureio.h"
#include "platform/error.h"
#include "platform/gui/capture.h"
#include "picture_tools/controls.h"
#include "picture_tools/croplayout.h"
#include "picture_tools/editorlogic.h"
#include "picture_tools/toolicons.h"
#include "platform/gui/browser.h"
#include "platform/services.h"

#include <QCheckBox>
#include <QFile>
#include <QMouseEvent>
#include <QTimer>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QToolButton>
#include <algorithm>
#include <cmath>

namespace ed = picture_tools::editor;
using platform::tw;

namespace {

// The window's borders and title bar in twips: the design window is 15480 x 11190 twips outside
// for a client area of 15360 x 10680.
constexpr int kBorderWidth = 120;
// windowWidthTwips and windowHeightTwips add these to the client size, so every margin and maximum
// measured from them is taken on the outer window.
constexpr int kBorderHeight = 510;
// The work area keeps its design distances to the window's edges.
constexpr int kFrameMarginWidth = 2295;
// Form_Resize subtracts these from the outer window: the design 15480 x 11190 window gives 15480 -
// 2295 = 13185 by 11190 - 2805 = 8385, the work area's design size.
constexpr int kFrameMarginHeight = 2805;
// The text note's panel at its narrowest.
constexpr int kNotePanelWidth = 4860;

// Each reader gives pixels times twipsPerPixel, so a twips value read back is always a whole
// multiple of twipsPerPixel, whatever was written.
int L(const QWidget *w) { return w->x() * platform::twipsPerPixel; }
int T(const QWidget *w) { return w->y() * platform::twipsPerPixel; }
int W(const QWidget *w) { return w->width() * platform::twipsPerPixel; }
int H(const QWidget *w) { return w->height() * platform::twipsPerPixel; }
// The twips value is rounded half to even to a whole number before tw converts it, so 7.5 becomes
// 8 and 6.5 becomes 6.
int px(double twips) { return tw(int(vb::RoundHalfEven(twips))); }
void setL(QWidget *w, double v) { w->move(px(v), w->y()); }
void setT(QWidget *w, double v) { w->move(w->x(), px(v)); }
// Sizes are clamped at zero, so a negative computed width or height gives an empty widget rather
// than a negative size.
void setW(QWidget *w, double v) { w->resize(std::max(0, px(v)), w->height()); }
void setH(QWidget *w, double v) { w->resize(w->width(), std::max(0, px(v))); }

// The value of a check box as the program counts it: 0 clear, 1 ticked, 2 greyed.
int value(const QCheckBox *box)
{
    switch (box->checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}

QLabel *textLabel(QWidget *parent, const QString &text, int left, int top, int width, int height)
{
    auto *l = new QLabel(text, parent);
    platform::setTwipsGeometry(l, left, top, width, height);
    return l;
}

// These labels are never shown; their text is the state that the tool handlers and the capture
// steps compare against "1" and "0".
QLabel *hiddenLabel(QWidget *parent, const QString &caption)
{
    auto *l = new QLabel(caption, parent);
    l->hide();
    return l;
}

QToolButton *toolButton(QWidget *parent, const QString &text, const QIcon &icon, int left, int top, int width, int height)
{
    auto *b = new QToolButton(parent);
    b->setText(text);
    if (!icon.isNull()) {
        b->setIcon(icon);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    b->setAutoRaise(true);
    platform::setTwipsGeometry(b, left, top, width, height);
    return b;
}

QCheckBox *checkBox(QWidget *parent, const QString &text, int left, int top, int width)
{
    auto *c = new QCheckBox(text, parent);
    platform::setTwipsGeometry(c, left, top, width, 255);
    return c;
}

// Every panel starts hidden on a pale yellow background; the tool or button that owns it shows it.
QWidget *panel(QWidget *parent, int left, int top, int width, int height)
{
    auto *p = new QWidget(parent);
    p->setAutoFillBackground(true);
    QPalette pal = p->palette();
    pal.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xE1));
    p->setPalette(pal);
    platform::setTwipsGeometry(p, left, top, width, height);
    p->hide();
    return p;
}

// Shows a tool button's keyed picture: the "Remove..." pictures show the button pressed.
void setButtonPicture(QToolButton *button, const QString &key)
{
    // The key is kept as a property so that the click handlers in buildToolColumn and buttonKey
    // can read the tool's state back.
    button->setProperty("imgButtonKey", key);
    button->setCheckable(true);
    // A "Remove..." key means the tool's item is on the canvas, and the button stays pressed while
    // it is.
    button->setChecked(key.startsWith(QStringLiteral("Remove")));
}

} // namespace

frm图像编辑::frm图像编辑()
{
    setWindowTitle(QStringLiteral("图像编辑"));
    // The client area takes its design size of 15360 x 10680 twips.
    platform::setTwipsGeometry(this, 0, 0, 15360, 10680);
    QFont font(QStringLiteral("宋体"));
    font.setPointSizeF(9);
    setFont(font);

    // The advert strips.
    picAD1 = new QWidget(this);
    platform::setTwipsGeometry(picAD1, 0, 0, 2160, 10290);
    webAD1 = new platform::WebBrowser(picAD1);
    // Each browser is 45 twips larger than its holder on both sides, so its edges lie outside the
    // holder and are clipped; buildAdverts later moves and enlarges both browsers again.
    platform::setTwipsGeometry(webAD1, 0, 0, 2160 + 45, 10290 + 45);
    picAD2 = new QWidget(this);
    platform::setTwipsGeometry(picAD2, 2160, 0, 13200, 1905);
    webAD2 = new platform::WebBrowser(picAD2);
    platform::setTwipsGeometry(webAD2, 0, 0, 13200 + 45, 1905 + 45);

    // The work area above the strips, so that the capture mode may cover them.
    picFrame = new QWidget(this);
    platform::setTwipsGeometry(picFrame, 2160, 1905, 13185, 8385);

    // picPic1 is the visible viewport and picPic the taller canvas inside it, which vscr1 moves up
    // and down.
    picPic1 = new QWidget(picFrame);
    platform::setTwipsGeometry(picPic1, 2220, 405, 10950, 7920);
    picPic = new QWidget(picPic1);
    picPic->setAutoFillBackground(true);
    QPalette cp = picPic->palette();
    cp.setColor(QPalette::Window, palette().color(QPalette::Dark));
    picPic->setPalette(cp);
    // The canvas is 20000 twips tall at design; Form_Load sets its height to the outer window's.
    platform::setTwipsGeometry(picPic, 0, 0, 10680, 20000);
    vscr1 = new QScrollBar(Qt::Vertical, picPic1);
    platform::setTwipsGeometry(vscr1, 10950 - 210 - 30, 0, 210, 7920);
    QObject::connect(vscr1, &QScrollBar::valueChanged, this, [this] { vscr1_Change(); });

    // The canvas layers, bottom to top.
    img500p = new QLabel(picPic);
    // img500p is never shown; its design width of 7500 twips stands for 500 pixels, and Form_Load
    // divides its measured width by 500 to get twips per pixel.
    platform::setTwipsGeometry(img500p, 0, 0, 7500, 30);
    img500p->hide();
    imgPic = new picture_tools::OverlayPicture(false, picPic);
    platform::setTwipsGeometry(imgPic, 0, 0, 7500, 7500);
    // mPicSize starts at the photo layer's design size in twips and from then on holds the size
    // that zooms and drags work from.
    mPicSize = QSizeF(7500, 7500);
    picSaveJPG = new QLabel(picPic);
    picSaveJPG->hide();
    imgMyBorder = new picture_tools::OverlayPicture(true, picPic);
    imgMyBorder->hide();
    // Siblings created later stack above earlier ones, so creating the labels from 2 down to 0
    // puts watermark one above watermark two and both above the note.
    for (int i = 2; i >= 0; --i) {
        labWaterMark[i] = new picture_tools::OverlayLabel(picPic);
        labWaterMark[i]->hide();
    }
    imgBorder = new picture_tools::OverlayPicture(true, picPic);
    imgBorder->hide();
    imgAddPic = new picture_tools::OverlayPicture(false, picPic);
    imgAddPic->hide();
    // Raising watermark two and then watermark one lifts both above the border and the inserted
    // picture, with watermark one on top; the note stays under the border.
    for (int i : {1, 0})
        labWaterMark[i]->raise();
    {
        QFont f0(QStringLiteral("华文彩云"));
        f0.setPointSizeF(15.75);
        labWaterMark[0]->setLabelFont(f0);
        labWaterMark[0]->setForeColour(0x0080FFFFu);
        labWaterMark[0]->setBackColour(0x80000005u);
        QFont f1(QStringLiteral("Arial Black"));
        f1.setPointSizeF(12);
        f1.setWeight(QFont::Black);
        labWaterMark[1]->setLabelFont(f1);
        labWaterMark[1]->setForeColour(0x00FFFFFFu);
        labWaterMark[1]->setBackColour(0x0065FCBCu);
        // The note does not size itself to its text: its width and height come from the size boxes
        // and sliders of the note panel.
        labWaterMark[2]->setAutoSize(false);
        labWaterMark[2]->setLabelFont(font);
        labWaterMark[2]->setForeColour(0x80000008u);
        labWaterMark[2]->setBackColour(0x00FFFFFFu);
        labWaterMark[2]->setTransparentBack(false);
        labWaterMark[2]->setBorderStyle(1);
        for (int i : {0, 1})
            labWaterMark[i]->setCursor(Qt::SizeAllCursor);
        imgAddPic->setCursor(Qt::SizeAllCursor);
    }
    // Mouse events of the photo and the overlays go to eventFilter, which turns them into the drag
    // handlers below.
    imgPic->installEventFilter(this);
    imgAddPic->installEventFilter(this);
    for (QWidget *w : labWaterMark)
        w->installEventFilter(this);
    // The crop frame: a white dashed rectangle.
    shaCut = new platform::gui::ShapeBox(picPic);
    shaCut->setBorderColor(Qt::white);
    shaCut->setBorderStyle(Qt::DashLine);
    // The frame starts at 7500 twips square; Form_Load sets it to a 500-pixel side in measured
    // twips.
    platform::setTwipsGeometry(shaCut, 60, 60, 7500, 7500);

    buildToolColumn();

    // The toolbar with Open, Save and the help button.
    tooPic = new QWidget(picFrame);
    platform::setTwipsGeometry(tooPic, 2220, -15, 12975, 420);
    tooOpen = toolButton(tooPic, QString(), style()->standardIcon(QStyle::SP_DirOpenIcon), 0, 15, 420, 390);
    tooOpen->setToolTip(QStringLiteral("打开需要编辑的图像文件"));
    tooSave = toolButton(tooPic, QString(), style()->standardIcon(QStyle::SP_DialogSaveButton), 450, 15, 420, 390);
    tooSave->setToolTip(QStringLiteral("保存"));
    cmdHelp = new QPushButton(style()->standardIcon(QStyle::SP_MessageBoxQuestion), QString(), tooPic);
    platform::setTwipsGeometry(cmdHelp, 900, 15, 420, 390);
    QObject::connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    picBack = toolButton(tooPic, QString(), style()->standardIcon(QStyle::SP_DialogCloseButton), 9780, -75 + 90, 1140, 390);
    QObject::connect(picBack, &QToolButton::clicked, this, [this] { picBack_Click(); });
    QObject::connect(tooOpen, &QToolButton::clicked, this, [this] { tooPic_ButtonClick(QStringLiteral("Open")); });
    QObject::connect(tooSave, &QToolButton::clicked, this, [this] { tooPic_ButtonClick(QStringLiteral("Save")); });

    buildPanels();
    buildHelp();
    buildAdverts();

    staPicInfo = new QLabel(this);
    staPicInfo->setFrameShape(QFrame::StyledPanel);
    platform::setTwipsGeometry(staPicInfo, 0, 10275, 15360, 405);

    // labMyText, labPicture and labBorder read "1" while their tool is off and "0" while its item
    // is on the canvas; labTemp reads "1" while the watermark panel is open, so that captures
    // reopen it; labImgW and labImgH hold the photo's base size in twips for the zoom slider.
    labTemp = hiddenLabel(this, QStringLiteral("Temp"));
    labMyText = hiddenLabel(this, QStringLiteral("1"));
    labW = hiddenLabel(this, QString());
    labH = hiddenLabel(this, QString());
    labImgW = hiddenLabel(this, QString());
    labImgH = hiddenLabel(this, QString());
    labOpenPath = hiddenLabel(this, QString());
    labSavePath = hiddenLabel(this, QString());
    labPicture = hiddenLabel(this, QStringLiteral("1"));
    labBorder = hiddenLabel(this, QStringLiteral("1"));
    labBorderPath = hiddenLabel(this, QString());

    // The design layout of the work area.
    Form_Resize();
}

void frm图像编辑::buildToolColumn()
{
    using namespace picture_tools::icons;
    fraWebTools = new QWidget(picFrame);
    // The column sits 45 twips left of and 30 twips above the work area's corner, as in the
    // design.
    platform::setTwipsGeometry(fraWebTools, -45, -30, 2280, 5820);
    QWidget *f = fraWebTools;

    textLabel(f, QStringLiteral("设置图像大小(宽度×高度)"), 105, 90, 2130, 240);
    cobSetSize = new QComboBox(f);
    // An entry's index is the one PresetSize takes; index kOtherSizeEntry opens the custom-size
    // panel.
    cobSetSize->addItems(ed::SizeEntries());
    platform::setTwipsGeometry(cobSetSize, 105, 360, 2100, 315);
    // activated fires only on the user's choice; code that sets the index calls cobSetSize_Click
    // itself.
    QObject::connect(cobSetSize, &QComboBox::activated, this, [this] { cobSetSize_Click(); });
    cmdOtherSize = picture_tools::commandButton(f, QStringLiteral("其它"), 1665, 360, 540, 315, [this] { cmdOtherSize_Click(); });
    // This second placement replaces the one given to commandButton.
    platform::setTwipsGeometry(cmdOtherSize, 105, 720, 540, 300);
    labOtherSize = textLabel(f, QString(), 705, 750, 1530, 240);

    imgZoomOut = toolButton(f, QStringLiteral("缩小"), zoomIcon(false), 105, 1020, 1020, 420);
    imgZoomIn = toolButton(f, QStringLiteral("放大"), zoomIcon(true), 1185, 1020, 1020, 420);
    textLabel(f, QStringLiteral("每次缩放倍数"), 105, 1530, 1110, 240);
    cobStep = new QComboBox(f);
    cobStep->setEditable(true);
    cobStep->addItems({QStringLiteral("1.1"), QStringLiteral("1.2"), QStringLiteral("1.3"), QStringLiteral("1.5"),
                       QStringLiteral("2"), QStringLiteral("2.5")});
    cobStep->setCurrentText(QStringLiteral("1.1"));
    platform::setTwipsGeometry(cobStep, 1215, 1485, 720, 315);
    textLabel(f, QStringLiteral("倍"), 1980, 1530, 240, 240);
    sli1 = new QSlider(Qt::Horizontal, f);
    // The slider counts percent of change from the base size: 0 shows the photo at labImgW x
    // labImgH and sli1_Scroll uses value + 100 as the factor, so -100 to 100 spans zero to double
    // size.
    sli1->setRange(-100, 100);
    sli1->setSingleStep(1);
    sli1->setPageStep(5);
    platform::setTwipsGeometry(sli1, 105, 1860, 2115, 300);

    imgUp = toolButton(f, QString(), arrowIcon(Qt::UpArrow), 885, 2220, 450, 390);
    imgLeft = toolButton(f, QString(), arrowIcon(Qt::LeftArrow), 435, 2610, 450, 390);
    imgRight = toolButton(f, QString(), arrowIcon(Qt::RightArrow), 1335, 2610, 450, 390);
    imgDown = toolButton(f, QString(), arrowIcon(Qt::DownArrow), 885, 3000, 450, 390);
    textLabel(f, QStringLiteral("每次移动距离"), 105, 3480, 1110, 240);
    cobMoveStep = new QComboBox(f);
    cobMoveStep->setEditable(true);
    cobMoveStep->addItems({QStringLiteral("0.5"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("5"),
                           QStringLiteral("10"), QStringLiteral("15"), QStringLiteral("30"), QStringLiteral("50")});
    cobMoveStep->setCurrentText(QStringLiteral("2"));
    platform::setTwipsGeometry(cobMoveStep, 1215, 3435, 600, 315);
    textLabel(f, QStringLiteral("毫米"), 1860, 3480, 420, 240);

    imgCutPic = toolButton(f, QStringLiteral("剪裁图像"), QIcon(), 105, 3840, 1020, 420);
    imgHBPic = toolButton(f, QStringLiteral("合并图层"), QIcon(), 1185, 3840, 1020, 420);
    imgAddWaterMark = toolButton(f, QStringLiteral("设置水印"), QIcon(), 105, 4350, 1020, 420);
    imgSetBorder = toolButton(f, QStringLiteral("插入边框"), QIcon(), 1185, 4350, 1020, 420);
    // Add keys leave the buttons unpressed until their item is on the canvas.
    setButtonPicture(imgSetBorder, QStringLiteral("AddBorder"));
    imgSetAddPic = toolButton(f, QStringLiteral("插入图片"), QIcon(), 105, 4830, 1020, 420);
    setButtonPicture(imgSetAddPic, QStringLiteral("AddPicture"));
    imgText = toolButton(f, QStringLiteral("插入文字说明"), QIcon(), 105, 5310, 2100, 420);
    setButtonPicture(imgText, QStringLiteral("AddText"));
    chePicBorder = checkBox(f, QStringLiteral("边框"), 1260, 4905, 900);
    // The picture-border box stays hidden until a picture is inserted; removePicture hides and
    // clears it again.
    chePicBorder->hide();
    QObject::connect(chePicBorder, &QCheckBox::stateChanged, this, [this] { chePicBorder_Click(); });

    // Each tool button is paired with its handler so that one connection loop below wires them
    // all.
    const std::pair<QToolButton *, void (frm图像编辑::*)()> clicks[] = {
        {imgZoomOut, &frm图像编辑::imgZoomOut_Click},   {imgZoomIn, &frm图像编辑::imgZoomIn_Click},
        {imgUp, &frm图像编辑::imgUp_Click},             {imgDown, &frm图像编辑::imgDown_Click},
        {imgLeft, &frm图像编辑::imgLeft_Click},         {imgRight, &frm图像编辑::imgRight_Click},
        {imgCutPic, &frm图像编辑::imgCutPic_Click},     {imgHBPic, &frm图像编辑::imgHBPic_Click},
        {imgAddWaterMark, &frm图像编辑::imgAddWaterMark_Click}, {imgSetBorder, &frm图像编辑::imgSetBorder_Click},
        {imgSetAddPic, &frm图像编辑::imgSetAddPic_Click}, {imgText, &frm图像编辑::imgText_Click},
    };
    for (const auto &[button, handler] : clicks) {
        const auto h = handler;
        // A click toggles a checkable button; the lambda first sets it back to what its key says,
        // and the handler may then change the key with setButtonPicture.
        QObject::connect(button, &QToolButton::clicked, this, [this, h, b = button] {
            // The keyed pictures show the state, not the click.
            if (b->isCheckable())
                b->setChecked(b->property("imgButtonKey").toString().startsWith(QStringLiteral("Remove")));
            (this->*h)();
        });
    }
    // Only the user's moves of the slider zoom; setting it from code does not.
    QObject::connect(sli1, &QSlider::valueChanged, this, [this] {
        if (!sli1->signalsBlocked())
            sli1_Scroll();
    });
}

// Builds one overlay's controls at the given top in twips, each row 375 twips below the last; the
// two watermarks (0 and 1) also get a text box and a clear button, while the note's text box is
// built in buildPanels.
void frm图像编辑::buildOverlayControls(QWidget *p, int i, int top)
{
    if (i < 2) {
        txtMark[i] = new QLineEdit(p);
        platform::setTwipsGeometry(txtMark[i], 120, top, 3420, 315);
        // Typing updates the overlay's caption through txtWaterMark_Change at once.
        QObject::connect(txtMark[i], &QLineEdit::textChanged, this, [this, i] { txtWaterMark_Change(i); });
        cmdClearText[i] = picture_tools::commandButton(p, QStringLiteral("清除"), 3600, top, 690, 315,
                                                       [this, i] { cmdClearText_Click(i); });
        cmdClearText[i]->setToolTip(QStringLiteral("清空文本框中的水印文字"));
        top += 375;
    }
    textLabel(p, QStringLiteral("字体"), 120, top + 45, 420, 240);
    cobFont[i] = new QComboBox(p);
    cobFont[i]->setEditable(true);
    platform::setTwipsGeometry(cobFont[i], 540, top, 1680, 315);
    textLabel(p, QStringLiteral("字号"), 2280, top + 45, 420, 240);
    cobFontSize[i] = new QComboBox(p);
    cobFontSize[i]->setEditable(true);
    cobFontSize[i]->addItems(ed::FontSizeEntries());
    // Wide enough for a size with decimals beside the list's arrow ("15.75" of watermark one).
    platform::setTwipsGeometry(cobFontSize[i], 2700, top, 1080, 315);
    top += 375;
    textLabel(p, QStringLiteral("字形"), 120, top + 45, 420, 240);
    cobFontType[i] = new QComboBox(p);
    cobFontType[i]->addItems(ed::FontTypeEntries());
    platform::setTwipsGeometry(cobFontType[i], 540, top, 1050, 315);
    cmdSetFontColor[i] = picture_tools::commandButton(p, QStringLiteral("字体颜色"), 1680, top, 1020, 315,
                                                      [this, i] { cmdSetFontColor_Click(i); });
    cmdSetBackColor[i] = picture_tools::commandButton(p, QStringLiteral("背景颜色"), 2760, top, 1020, 315,
                                                      [this, i] { cmdSetBackColor_Click(i); });
    top += 375;
    cheUnderline[i] = checkBox(p, QStringLiteral("下划线"), 120, top, 870);
    cheStrikethru[i] = checkBox(p, QStringLiteral("删除线"), 990, top, 870);
    cheBorder[i] = checkBox(p, QStringLiteral("边框"), 1860, top, 690);
    che3DBorder[i] = checkBox(p, QStringLiteral("3D边框"), 2550, top, 960);
    cheBackStyle[i] = checkBox(p, QStringLiteral("无背景色"), 3510, top, 1050);
    // The 3D border box is enabled only once the plain border box is ticked, by cheBorder_Click.
    che3DBorder[i]->setEnabled(false);
    // Overlays start with no background colour, matching the labels' transparent back.
    cheBackStyle[i]->setChecked(true);

    // These connections come after the default settings above, so the defaults run no handler.
    QObject::connect(cobFont[i], &QComboBox::activated, this, [this, i] { cobFont_Click(i); });
    QObject::connect(cobFontSize[i], &QComboBox::activated, this, [this, i] { cobFontSize_Click(i); });
    QObject::connect(cobFontType[i], &QComboBox::activated, this, [this, i] { cobFontType_Click(i); });
    QObject::connect(cheUnderline[i], &QCheckBox::stateChanged, this, [this, i] { cheUnderline_Click(i); });
    QObject::connect(cheStrikethru[i], &QCheckBox::stateChanged, this, [this, i] { cheStrikethru_Click(i); });
    QObject::connect(cheBorder[i], &QCheckBox::stateChanged, this, [this, i] { cheBorder_Click(i); });
    QObject::connect(che3DBorder[i], &QCheckBox::stateChanged, this, [this, i] { che3DBorder_Click(i); });
    QObject::connect(cheBackStyle[i], &QCheckBox::stateChanged, this, [this, i] { cheBackStyle_Click(i); });
}

void frm图像编辑::buildPanels()
{
    // Custom frame size.
    picSetSize = panel(picFrame, 5400, 2400, 3900, 2055);
    textLabel(picSetSize, QStringLiteral("请输入图像的大小："), 180, 150, 3000, 240);
    textLabel(picSetSize, QStringLiteral("宽度"), 180, 555, 420, 240);
    txtSizeW = new QLineEdit(picSetSize);
    platform::setTwipsGeometry(txtSizeW, 630, 510, 870, 315);
    textLabel(picSetSize, QStringLiteral("像素"), 1545, 555, 420, 240);
    textLabel(picSetSize, QStringLiteral("高度"), 2040, 555, 420, 240);
    txtSizeH = new QLineEdit(picSetSize);
    platform::setTwipsGeometry(txtSizeH, 2490, 510, 870, 315);
    textLabel(picSetSize, QStringLiteral("像素"), 3405, 555, 420, 240);
    textLabel(picSetSize, QStringLiteral("≤"), 630, 900, 180, 240);
    // The maxima show "600" until showMaxima fills them in from the window's size each time the
    // panel opens.
    labMaxWidth = textLabel(picSetSize, QStringLiteral("600"), 810, 900, 690, 240);
    textLabel(picSetSize, QStringLiteral("≤"), 2490, 900, 180, 240);
    labMaxHeight = textLabel(picSetSize, QStringLiteral("600"), 2670, 900, 690, 240);
    cmdSetSizeYes = picture_tools::commandButton(picSetSize, QStringLiteral("&Y.确认"), 600, 1380, 1200, 420,
                                                 [this] { cmdSetSizeYes_Click(); });
    cmdSetSizeCancel = picture_tools::commandButton(picSetSize, QStringLiteral("&C.取消"), 2100, 1380, 1200, 420,
                                                    [this] { cmdSetSizeCancel_Click(); });
    // eventFilter catches Enter in these boxes: in the width box it moves to the height box, in
    // the height box it confirms.
    txtSizeW->installEventFilter(this);
    txtSizeH->installEventFilter(this);

    // The watermarks.
    picSetWaterMark = panel(picFrame, 8280, 420, 4620, 5100);
    textLabel(picSetWaterMark, QStringLiteral("水印一"), 120, 90, 1200, 240);
    // Watermark one's rows start at 360 twips and watermark two's at 2130, under their headings.
    buildOverlayControls(picSetWaterMark, 0, 360);
    textLabel(picSetWaterMark, QStringLiteral("水印二"), 120, 1860, 1200, 240);
    buildOverlayControls(picSetWaterMark, 1, 2130);
    QLabel *note = textLabel(picSetWaterMark, ed::WaterMarkNote(), 120, 3630, 4380, 960);
    note->setWordWrap(true);
    cmdCloseWaterMark = picture_tools::commandButton(picSetWaterMark, QStringLiteral("&C.关闭"), 3480, 4650, 1020, 345,
                                                     [this] { cmdCloseWaterMark_Click(); });
    // The note takes as many lines as its text needs in the window's font (with a little room, as
    // a screen that scales by a fraction may set a line a little wider); the close button and the
    // panel's foot move down by what it grows.
    const int grown = std::max(0, note->heightForWidth(note->width()) + platform::tw(60) - note->height());
    // For instance a note needing 10 pixels more than its box, margin included, moves the close
    // button and the panel's foot 10 pixels down; a note that already fits grows nothing.
    note->resize(note->width(), note->height() + grown);
    cmdCloseWaterMark->move(cmdCloseWaterMark->x(), cmdCloseWaterMark->y() + grown);
    picSetWaterMark->resize(picSetWaterMark->width(), picSetWaterMark->height() + grown);

    // The text note's panel lies on the work area at the canvas's right, clear of its scroll bar
    // (its left follows the bar, picFrame_Resize).
    picAddText = panel(picFrame, 7890, 2400, kNotePanelWidth, 4200);
    textLabel(picAddText, QStringLiteral("请输入文字说明的内容："), 120, 90, 3000, 240);
    txtNote = new QPlainTextEdit(picAddText);
    platform::setTwipsGeometry(txtNote, 120, 360, 4620, 1200);
    // The note is overlay 2, so its text goes through the same change handler as the watermarks.
    QObject::connect(txtNote, &QPlainTextEdit::textChanged, this, [this] { txtWaterMark_Change(2); });
    buildOverlayControls(picAddText, 2, 1650);
    // The note's width and height: millimetres and a slider of twips.
    const auto sizeRow = [this](const QString &caption, int top, QLineEdit *&box, QSlider *&slider) {
        textLabel(picAddText, caption, 120, top + 45, 420, 240);
        box = new QLineEdit(picAddText);
        platform::setTwipsGeometry(box, 540, top, 600, 315);
        textLabel(picAddText, QStringLiteral("毫米"), 1170, top + 45, 420, 240);
        slider = new QSlider(Qt::Horizontal, picAddText);
        platform::setTwipsGeometry(slider, 1620, top, 3120, 300);
        // 8996 twips is 158.66 mm at 56.7 twips per millimetre, so the slider's whole range stays
        // within kNoteMaximumMillimetres after flooring.
        slider->setRange(0, 8996);
        slider->setSingleStep(1);
        slider->setPageStep(5);
    };
    sizeRow(QStringLiteral("宽度"), 2865, txtWidth, sliWidth);
    sizeRow(QStringLiteral("高度"), 3270, txtHeight, sliHeight);
    // The boxes get "0" before their change handlers are connected, so no check runs here.
    txtWidth->setText(QStringLiteral("0"));
    txtHeight->setText(QStringLiteral("0"));
    QObject::connect(txtWidth, &QLineEdit::textChanged, this, [this] { txtWidth_Change(); });
    QObject::connect(txtHeight, &QLineEdit::textChanged, this, [this] { txtHeight_Change(); });
    QObject::connect(sliWidth, &QSlider::valueChanged, this, [this] { sliWidth_Scroll(); });
    QObject::connect(sliHeight, &QSlider::valueChanged, this, [this] { sliHeight_Scroll(); });
    cmdCloseAddText = picture_tools::commandButton(picAddText, QStringLiteral("&C.关闭"), 3720, 3720, 1020, 345,
                                                   [this] { cmdCloseAddText_Click(); });
}

void frm图像编辑::buildHelp()
{
    picHelp = panel(picFrame, 2400, 480, 10560, 6600);
    picHelp->setPalette(QPalette(Qt::white));
    picCloseHelp = new QLabel(picHelp);
    picCloseHelp->setPixmap(style()->standardIcon(QStyle::SP_TitleBarCloseButton).pixmap(16));
    picCloseHelp->setToolTip(QStringLiteral("关闭当前的页面"));
    platform::setTwipsGeometry(picCloseHelp, 10200, 60, 300, 300);
    picCloseHelp->installEventFilter(this);

    // Lines are stacked 330 twips apart, with 150 twips more after the title and 60 more after
    // every other entry.
    int top = 360;
    const QList<QStringList> &lines = ed::HelpLines();
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const bool title = n == 0;
        // The ninth entry and every entry starting with "说明：" are set in red.
        const bool red = lines[n].first().startsWith(QStringLiteral("说明：")) || n == 8;
        for (const QString &text : lines[n]) {
            QLabel *l = textLabel(picHelp, text, title ? 240 : 480, top, 9960, 300);
            QFont f = l->font();
            f.setBold(title);
            l->setFont(f);
            if (red)
                l->setStyleSheet(QStringLiteral("color: #FF0000"));
            labHelp.push_back(l);
            top += 330;
        }
        top += title ? 150 : 60;
        // The toolbar's Open and Save pictures fill the blank between the quotation marks.
        if (n == 1 || n == 9) {
            QLabel *l = labHelp.back();
            const QString &t = l->text();
            // x is the width of the line's text up to and including the opening quotation mark, so
            // the icon starts 2 pixels after that mark; a line without the mark gets its icon at
            // the line's start.
            const int x = l->fontMetrics().horizontalAdvance(t.left(t.indexOf(QStringLiteral("“")) + 1));
            auto *icon = new QLabel(picHelp);
            icon->setPixmap((n == 1 ? tooOpen : tooSave)->icon().pixmap(16));
            icon->setGeometry(l->x() + x + 2, l->y() + 1, 18, 18);
        }
    }
    cmdCloseHelp = picture_tools::commandButton(picHelp, QStringLiteral("&C.关 闭"), 4680, 6000, 1200, 420,
                                                [this] { cmdCloseHelp_Click(); });
}

int frm图像编辑::windowWidthTwips() const { return W(this) + kBorderWidth; }
int frm图像编辑::windowHeightTwips() const { return H(this) + kBorderHeight; }

void frm图像编辑::resizeEvent(QResizeEvent *event)
{
    platform::Form<frm图像编辑>::resizeEvent(event);
    // The base class handles the resize first; Form_Resize then lays out the work area for the new
    // size.
    Form_Resize();
}

bool frm图像编辑::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Return and Enter both count as key code 13, the code the size boxes' key handlers take.
        const int code = key == Qt::Key_Return || key == Qt::Key_Enter ? 13 : key;
        if (watched == txtSizeW && code == 13) {
            txtSizeW_KeyDown(code);
            return true;
        }
        if (watched == txtSizeH && code == 13) {
            txtSizeH_KeyDown(code);
            return true;
        }
    }
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseMove || type == QEvent::MouseButtonRelease) {
        int index = -1;
        for (int i = 0; i < 3; ++i)
            if (watched == labWaterMark[i])
                index = i;
        // Index 3 is the inserted picture; it shares the drag flags of mblnDrag with the three
        // labels.
        if (watched == imgAddPic)
            index = 3;
        if (watched == imgPic || index >= 0) {
            // The position is turned into twips, the unit the drag handlers work in.
            const QPointF p = static_cast<QMouseEvent *>(event)->position() * platform::twipsPerPixel;
            if (watched == imgPic) {
                if (type == QEvent::MouseButtonPress)
                    imgPic_MouseDown(p.x(), p.y());
                else if (type == QEvent::MouseMove)
                    imgPic_MouseMove(p.x(), p.y());
                else
                    imgPic_MouseUp();
            } else if (type == QEvent::MouseButtonPress) {
                overlay_MouseDown(index, p.x(), p.y());
            } else if (type == QEvent::MouseMove) {
                overlay_MouseMove(index, p.x(), p.y());
            } else {
                overlay_MouseUp(index);
            }
            // The event is consumed, so the photo and the overlays never get these mouse events
            // themselves.
            return true;
        }
    }
    // The close picture acts on the button's release.
    if (watched == picCloseHelp && event->type() == QEvent::MouseButtonRelease) {
        picCloseHelp_Click();
        return true;
    }
    return platform::Form<frm图像编辑>::eventFilter(watched, event);
}

void frm图像编辑::Form_Load()
{
    if (gblnSmallScreen)
        setWindowState(Qt::WindowMaximized);
    else
        centreAboveMiddle();
    // While this flag is false cobSetSize_Click returns at once; it becomes true only as the last
    // step of the load.
    mblnLoaded = false;
    // At the design 7500 twips the measure is 7500 / 500 = 15 twips per pixel; each preset size is
    // multiplied by it.
    mintTwipsPerPixel = qint16(vb::RoundHalfEven(double(W(img500p)) / 500));

    // The font lists are filled once here, each with the same filtered screen fonts.
    const QStringList fonts = ed::OverlayFonts(platform::screen().fonts());
    for (QComboBox *list : cobFont)
        list->addItems(fonts);

    const QString userId = gstrUserInfo.value(0, 11);
    const QString hostLabel = gstrUserInfo.value(0, 6);
    webAD1->navigate(ed::AdvertAddress(QStringLiteral("picedit1.html"), userId, hostLabel, gstrVersion));
    webAD2->navigate(ed::AdvertAddress(QStringLiteral("picedit2.html"), userId, hostLabel, gstrVersion));

    // The canvas is made as tall as the outer window, so scrolling reaches its whole height.
    setH(picPic, windowHeightTwips());
    // A 500-pixel side in measured twips, for instance 15 x 500 = 7500.
    const int side = qint16(mintTwipsPerPixel * 500);
    setW(shaCut, side);
    setH(shaCut, side);
    // Not clamped: a frame larger than the canvas may start at a negative place.
    centreFrame(false);
    centreCanvas();
    cobSetSize->setCurrentIndex(ed::kStartSizeEntry);
    cobSetSize_Click();
    mblnLoaded = true;
}

void frm图像编辑::Form_Resize()
{
    const int width = windowWidthTwips() - kFrameMarginWidth;
    const int height = windowHeightTwips() - kFrameMarginHeight;
    // A window smaller than the work area's margins (minimised) leaves the layout alone.
    if (width <= 0 || height <= 0)
        return;
    const QSize size(px(width), px(height));
    // An unchanged size returns here, so picFrame_Resize runs only when the work area really
    // changes size.
    if (picFrame->size() == size)
        return;
    picFrame->resize(size);
    picFrame_Resize();
}

void frm图像编辑::picFrame_Resize()
{
    // While a capture holds the work area in its grab layout, the layout is not redone.
    if (mblnCapturing)
        return;
    // The viewport keeps its design margins inside the work area: 8385 - 465 = 7920 twips tall and
    // 13185 - 2235 = 10950 wide.
    setH(picPic1, H(picFrame) - 465);
    setW(picPic1, W(picFrame) - 2235);
    setW(picPic, W(picPic1) - 240);
    setL(vscr1, W(picPic1) - W(vscr1) - 30);
    setH(vscr1, H(picPic1));
    placeNotePanel();
    // The scroll range is the part of the canvas that does not fit in the viewport; a canvas that
    // fits gets a maximum no lower than the minimum.
    const int maximum = H(picPic) - H(picPic1);
    vscr1->setMaximum(std::max(vscr1->minimum(), maximum));
    setW(tooPic, W(picFrame) - 75);
    // Only the frame and the photo are centred across; their heights are left as they are.
    setL(shaCut, (W(picPic) - W(shaCut)) / 2.0);
    setL(imgPic, (W(picPic) - W(imgPic)) / 2.0);
    setL(imgBorder, L(shaCut));
    setT(imgBorder, T(shaCut));
    setH(picAD1, windowHeightTwips() - 900);
    setH(webAD1, H(picAD1) + 45);
    setW(picAD2, W(picFrame));
    setW(webAD2, W(picAD2) + 45);
    // The page bars exist only once buildAdverts has run; they are kept at the holders' bottom and
    // right edges.
    if (Picture8) {
        setT(Picture8, H(picAD1) - 405);
        setL(Picture9, W(picAD2) - 405);
    }
}

// The canvas moves up by the scroll value, so value 0 shows its top.
void frm图像编辑::vscr1_Change() { setT(picPic, -vscr1->value()); }

void frm图像编辑::centreFrame(bool clampToCanvas)
{
    // With clampToCanvas a frame wider or taller than the canvas starts at 0: for a canvas 10680
    // wide and a frame 12000 wide the unclamped left is -660 and the clamped one is 0.
    double left = (W(picPic) - W(shaCut)) / 2.0;
    double top = (H(picPic) - H(shaCut)) / 2.0;
    if (clampToCanvas) {
        left = std::max(0.0, left);
        top = std::max(0.0, top);
    }
    setL(shaCut, left);
    setT(shaCut, top);
}

void frm图像编辑::bordersFollowFrame()
{
    // Both border layers take the frame's exact pixel rectangle, so a border covers the crop
    // frame.
    for (QWidget *w : {static_cast<QWidget *>(imgMyBorder), static_cast<QWidget *>(imgBorder)})
        w->setGeometry(shaCut->geometry());
}

void frm图像编辑::centreCanvas()
{
    // For a viewport 7920 twips tall and a canvas 11190 tall the canvas top becomes -1635 - 30 =
    // -1665.
    setT(picPic, (H(picPic1) - H(picPic)) / 2.0 - 30);
    const int v = qint16(-T(picPic));
    // The range is widened to hold the new value first, so setValue is not cut off; setValue then
    // moves the canvas through vscr1_Change to the same place.
    vscr1->setRange(std::min(vscr1->minimum(), v), std::max(vscr1->maximum(), v));
    vscr1->setValue(v);
}

void frm图像编辑::showMaxima()
{
    // The margins differ for width and height; ed::MaximumText divides what is left by 15.
    labMaxWidth->setText(ed::MaximumText(windowWidthTwips(), ed::kMaxWidthMargin));
    labMaxHeight->setText(ed::MaximumText(windowHeightTwips(), ed::kMaxHeightMargin));
}

void frm图像编辑::setFrameSize(int widthTwips, int heightTwips)
{
    setW(shaCut, widthTwips);
    setH(shaCut, heightTwips);
}

void frm图像编辑::cobSetSize_Click()
{
    if (!mblnLoaded)
        return;
    // The frame is hidden while it changes and shown again at the end.
    shaCut->hide();
    const int entry = cobSetSize->currentIndex();
    // The custom size label is kept only while the other-size entry is chosen.
    if (entry != ed::kOtherSizeEntry)
        labOtherSize->clear();
    if (const std::optional<QSize> preset = ed::PresetSize(entry)) {
        // Preset pixels times measured twips per pixel: 600 x 450 at 15 gives a frame of 9000 x
        // 6750 twips.
        setFrameSize(qint16(mintTwipsPerPixel * preset->width()), qint16(mintTwipsPerPixel * preset->height()));
        vscr1->setFocus();
    } else if (entry == ed::kOtherSizeEntry) {
        showMaxima();
        picSetSize->show();
        picSetSize->raise();
        txtSizeH->setFocus();
        txtSizeH->selectAll();
    }
    // Whatever was chosen, the frame is centred on the canvas, the borders follow it and the
    // canvas is centred in the viewport.
    centreFrame(false);
    bordersFollowFrame();
    centreCanvas();
    shaCut->show();
}

void frm图像编辑::cmdOtherSize_Click()
{
    shaCut->hide();
    showMaxima();
    picSetSize->show();
    picSetSize->raise();
    txtSizeW->setFocus();
    txtSizeW->selectAll();
}

void frm图像编辑::cmdSetSizeYes_Click()
{
    const ed::CustomSize size =
        ed::CheckCustomSize(txtSizeW->text(), txtSizeH->text(), labMaxWidth->text(), labMaxHeight->text());
    // A refused size shows one message and leaves the panel open with the entries as typed.
    if (!size.fault.isEmpty()) {
        platform::MsgBox(ed::CustomSizeMessage(size.fault), platform::vbExclamation, QStringLiteral("错误提示"));
        return;
    }
    shaCut->hide();
    labOtherSize->setText(ed::CustomSizeLabel(size.widthText, size.heightText));
    // cobSetSize_Click for the other-size entry opens the panel again, so the panel is hidden only
    // after that call.
    cobSetSize->setCurrentIndex(ed::kOtherSizeEntry);
    cobSetSize_Click();
    picSetSize->hide();
    labW->setText(size.widthText);
    labH->setText(size.heightText);
    // The accepted sides are whole pixels, multiplied by kTargetTwipsPerPixel rather than the
    // measured twips per pixel.
    setFrameSize(size.width * picture_tools::kTargetTwipsPerPixel, size.height * picture_tools::kTargetTwipsPerPixel);
    // Clamped, so a custom frame larger than the canvas starts at the canvas's top and left.
    centreFrame(true);
    bordersFollowFrame();
    centreCanvas();
    shaCut->show();
}

void frm图像编辑::cmdSetSizeCancel_Click() { picSetSize->hide(); }

void frm图像编辑::txtSizeW_KeyDown(int keyCode)
{
    if (keyCode != 13)
        return;
    // Enter in the width box moves on to the height box with its text selected.
    txtSizeH->setFocus();
    txtSizeH->selectAll();
}

void frm图像编辑::txtSizeH_KeyDown(int keyCode)
{
    if (keyCode == 13)
        cmdSetSizeYes_Click();
}

void frm图像编辑::cmdHelp_Click()
{
    picHelp->show();
    picHelp->raise();
}

void frm图像编辑::cmdCloseHelp_Click() { picHelp->hide(); }

void frm图像编辑::picCloseHelp_Click() { cmdCloseHelp_Click(); }

void frm图像编辑::cmdCloseWaterMark_Click()
{
    picSetWaterMark->hide();
    // With labTemp no longer "1" the captures do not reopen the watermark panel.
    labTemp->setText(QStringLiteral("0"));
}

void frm图像编辑::BeginCapture()
{
    // The flag keeps picFrame_Resize from laying out while the work area is moved for the grab.
    mblnCapturing = true;
    // Seven pairs of twips are saved, sizes and places of the work area, viewport, crop frame and
    // canvas, for EndCapture to put back.
    mlngSavedLayout[0][0] = W(picFrame);
    mlngSavedLayout[0][1] = H(picFrame);
    mlngSavedLayout[1][0] = L(picFrame);
    mlngSavedLayout[1][1] = T(picFrame);
    // The work area moves to the window's top-left corner, over the advert strips, 300 twips
    // narrower and 855 shorter than the outer window.
    picFrame->setGeometry(0, 0, px(windowWidthTwips() - 300), px(windowHeightTwips() - 855));
    mlngSavedLayout[2][0] = W(picPic1);
    mlngSavedLayout[2][1] = H(picPic1);
    mlngSavedLayout[3][0] = L(picPic1);
    mlngSavedLayout[3][1] = T(picPic1);
    picPic1->setGeometry(0, 0, picFrame->width(), picFrame->height());
    mlngSavedLayout[4][0] = L(shaCut);
    mlngSavedLayout[4][1] = T(shaCut);
    mlngSavedLayout[5][0] = L(picPic);
    mlngSavedLayout[5][1] = T(picPic);
    mlngSavedLayout[6][0] = W(picPic);
    mlngSavedLayout[6][1] = H(picPic);
    // The canvas moves so that the crop frame's top-left corner lies at the viewport's origin, and
    // grows by the same amounts: a frame at 1590, 1845 puts the canvas at -1590, -1845.
    picPic->setGeometry(px(-mlngSavedLayout[4][0]), px(-mlngSavedLayout[4][1]),
                        px(W(picFrame) + mlngSavedLayout[4][0]), px(H(picFrame) + mlngSavedLayout[4][1]));
    // EndCapture shows the tools, scroll bar and frame again but no panel; the watermark and note
    // panels come back only where a caller checks labTemp or labMyText.
    for (QWidget *w : {fraWebTools, tooPic, static_cast<QWidget *>(vscr1), picAddText, picSetWaterMark, picSetSize})
        w->hide();
    // The flag is cleared before the repaints, while the work area already has its grab layout.
    mblnCapturing = false;
    // The dashed frame is hidden so that its line is not in the grab, and the repaints draw the
    // new layout before the grab is taken.
    shaCut->hide();
    shaCut->repaint();
    picFrame->repaint();
    picHelp->hide();
}

void frm图像编辑::EndCapture()
{
    mblnCapturing = true;
    // The saved twips go back through px, so the restored places are whole pixels again.
    picFrame->setGeometry(px(mlngSavedLayout[1][0]), px(mlngSavedLayout[1][1]), px(mlngSavedLayout[0][0]),
                          px(mlngSavedLayout[0][1]));
    picPic1->setGeometry(px(mlngSavedLayout[3][0]), px(mlngSavedLayout[3][1]), px(mlngSavedLayout[2][0]),
                         px(mlngSavedLayout[2][1]));
    picPic->setGeometry(px(mlngSavedLayout[5][0]), px(mlngSavedLayout[5][1]), px(mlngSavedLayout[6][0]),
                        px(mlngSavedLayout[6][1]));
    for (QWidget *w : {fraWebTools, tooPic, static_cast<QWidget *>(vscr1), static_cast<QWidget *>(shaCut)})
        w->show();
    mblnCapturing = false;
}

// ---- overlays -------------------------------------------------------------------------------

QString frm图像编辑::overlayText(int i) const { return i == 2 ? txtNote->toPlainText() : txtMark[i]->text(); }

void frm图像编辑::setOverlayText(int i, const QString &text)
{
    if (i == 2)
        txtNote->setPlainText(text);
    else
        txtMark[i]->setText(text);
}

QString frm图像编辑::buttonKey(const QToolButton *button) { return button->property("imgButtonKey").toString(); }

void frm图像编辑::txtWaterMark_Change(int i)
{
    // The overlay shows its text trimmed of surrounding spaces.
    const QString text = vb::Trim(overlayText(i));
    labWaterMark[i]->setCaption(text);
    // A watermark is shown only while it has text; the note's showing is left to imgText_Click.
    if (i < 2)
        labWaterMark[i]->setVisible(!text.isEmpty());
}

QFont frm图像编辑::overlayFont(int i) const { return labWaterMark[i]->font(); }

void frm图像编辑::setOverlayFont(int i, const QFont &font, bool alsoNoteBox)
{
    labWaterMark[i]->setLabelFont(font);
    // Only for the note, and only when asked, does the text box take the same font, so the user
    // types in the note's look.
    if (i == 2 && alsoNoteBox)
        txtNote->setFont(font);
}

void frm图像编辑::cobFont_Click(int i)
{
    const QString name = vb::Trim(cobFont[i]->currentText());
    // An empty font name leaves the overlay's font as it was.
    if (name.isEmpty())
        return;
    QFont f = overlayFont(i);
    f.setFamily(name);
    setOverlayFont(i, f, true);
}

void frm图像编辑::cobFontSize_Click(int i)
{
    const std::optional<double> size = picture_tools::ReadNumber(cobFontSize[i]->currentText());
    // Text that is no number, zero or negative leaves the size as it was.
    if (!size || *size <= 0)
        return;
    QFont f = overlayFont(i);
    // The size passes through single precision, so 15.75 stays 15.75 while other decimals take the
    // nearest float value.
    f.setPointSizeF(double(float(*size)));
    setOverlayFont(i, f, true);
}

void frm图像编辑::cobFontType_Click(int i)
{
    const std::optional<ed::FontType> type = ed::ReadFontType(cobFontType[i]->currentText());
    // A style text that is none of the list's entries is ignored.
    if (!type)
        return;
    QFont f = overlayFont(i);
    f.setBold(type->bold);
    f.setItalic(type->italic);
    setOverlayFont(i, f, true);
}

void frm图像编辑::cmdSetFontColor_Click(int i)
{
    const std::optional<quint32> colour = platform::dialogs().chooseColor(mDialogColour);
    if (!colour)
        return;
    // The chosen colour is kept so that the next colour dialog, for any overlay and either colour,
    // opens on it; a cancelled dialog changes nothing.
    mDialogColour = *colour;
    labWaterMark[i]->setForeColour(*colour);
}

void frm图像编辑::cmdSetBackColor_Click(int i)
{
    const std::optional<quint32> colour = platform::dialogs().chooseColor(mDialogColour);
    if (!colour)
        return;
    mDialogColour = *colour;
    labWaterMark[i]->setTransparentBack(false);
    // A chosen background turns off the transparent back and clears the no-background box, whose
    // handler then sets the same transparency.
    cheBackStyle[i]->setCheckState(Qt::Unchecked);
    labWaterMark[i]->setBackColour(*colour);
}

void frm图像编辑::cheUnderline_Click(int i)
{
    QFont f = overlayFont(i);
    f.setUnderline(value(cheUnderline[i]) != 0);
    setOverlayFont(i, f, true);
}

void frm图像编辑::cheStrikethru_Click(int i)
{
    QFont f = overlayFont(i);
    f.setStrikeOut(value(cheStrikethru[i]) != 0);
    setOverlayFont(i, f, true);
}

void frm图像编辑::cheBorder_Click(int i)
{
    const int v = value(cheBorder[i]);
    // A greyed box (2) leaves the border style alone.
    if (v <= 1)
        labWaterMark[i]->setBorderStyle(v);
    // The 3D box is usable only while the border box is not clear.
    che3DBorder[i]->setEnabled(v != 0);
}

void frm图像编辑::che3DBorder_Click(int i)
{
    // The colours are read before the appearance changes and set back afterwards.
    mTempFore = labWaterMark[i]->foreColour();
    mTempBack = labWaterMark[i]->backColour();
    const int v = value(che3DBorder[i]);
    if (v <= 1)
        labWaterMark[i]->setAppearance(v);
    // The label is drawn again with its underline as it was.
    QFont f = overlayFont(i);
    labWaterMark[i]->setLabelFont(f);
    labWaterMark[i]->setForeColour(mTempFore);
    labWaterMark[i]->setBackColour(mTempBack);
}

void frm图像编辑::cheBackStyle_Click(int i) { labWaterMark[i]->setTransparentBack(value(cheBackStyle[i]) != 0); }

void frm图像编辑::cmdClearText_Click(int i)
{
    setOverlayText(i, QString());
    // The cleared watermark goes back to its start: half way down the frame and a quarter across,
    // each plus 100 twips.
    setT(labWaterMark[i], H(shaCut) / 2.0 + T(shaCut) + 100);
    setL(labWaterMark[i], W(shaCut) / 4.0 + L(shaCut) + 100);
}

void frm图像编辑::chePicBorder_Click()
{
    const int v = value(chePicBorder);
    // A greyed box leaves the inserted picture's border alone.
    if (v <= 1)
        imgAddPic->setBorderStyle(v);
}

void frm图像编辑::cmdCloseAddText_Click()
{
    picAddText->hide();
    // The tool turns back to add, but the note stays on the canvas if it was shown.
    setButtonPicture(imgText, QStringLiteral("AddText"));
    labMyText->setText(QStringLiteral("1"));
}

// ---- advert strips --------------------------------------------------------------------------

void frm图像编辑::buildAdverts()
{
    using namespace picture_tools::icons;
    // Both browsers start 30 twips above and left of their holders; strip one's is wide enough for
    // its pages side by side and pages by moving left, strip two's is tall enough for its pages
    // stacked and pages by moving up.
    webAD1->move(tw(ed::kAdvertStart), tw(ed::kAdvertStart));
    webAD1->resize(tw(22800), tw(10260));
    webAD2->move(tw(ed::kAdvertStart), tw(ed::kAdvertStart));
    webAD2->resize(tw(13245), tw(19995));

    const auto bar = [](QWidget *parent) {
        auto *b = new QWidget(parent);
        b->setAutoFillBackground(true);
        b->setPalette(QPalette(Qt::white));
        return b;
    };
    const auto pageLabel = [](QWidget *parent) {
        auto *l = new QLabel(QStringLiteral("1"), parent);
        l->setAlignment(Qt::AlignCenter);
        l->setStyleSheet(QStringLiteral("color: #FF0000"));
        return l;
    };
    Picture8 = bar(picAD1);
    // The page bar lies along the holder's foot; picFrame_Resize keeps it there as the window
    // changes.
    platform::setTwipsGeometry(Picture8, 0, 10290 - 405, 2145, 420);
    imgAD[0] = toolButton(Picture8, QString(), arrowIcon(Qt::LeftArrow), 30, 30, 810, 300);
    labADPage1 = pageLabel(Picture8);
    platform::setTwipsGeometry(labADPage1, 930, 90, 225, 195);
    imgAD[1] = toolButton(Picture8, QString(), arrowIcon(Qt::RightArrow), 1230, 30, 810, 300);
    Picture9 = bar(picAD2);
    platform::setTwipsGeometry(Picture9, 13200 - 405, 0, 390, 1905);
    imgAD[2] = toolButton(Picture9, QString(), arrowIcon(Qt::UpArrow), 0, 30, 300, 810);
    labADPage2 = pageLabel(Picture9);
    platform::setTwipsGeometry(labADPage2, 60, 840, 225, 195);
    imgAD[3] = toolButton(Picture9, QString(), arrowIcon(Qt::DownArrow), 0, 1020, 300, 810);
    // On page 1 the previous-page arrows are hidden.
    imgAD[0]->hide();
    imgAD[2]->hide();
    for (int i = 0; i < 4; ++i)
        QObject::connect(imgAD[i], &QToolButton::clicked, this, [this, i] { imgAD_Click(i); });

    TimerAD = new QTimer(this);
    // Every 20 seconds both strips move on by one page.
    TimerAD->setInterval(20000);
    QObject::connect(TimerAD, &QTimer::timeout, this, [this] { TimerAD_Timer(); });
    TimerAD->start();
}

void frm图像编辑::advertArrows()
{
    const auto arrows = [](const QLabel *page, QToolButton *previous, QToolButton *next) {
        // Page 1 hides the previous arrow and page 10 the next arrow; the other pages show both,
        // and page 1 leaves the next arrow as it was.
        if (page->text() == QStringLiteral("1")) {
            previous->hide();
        } else if (page->text() == QStringLiteral("10")) {
            next->hide();
        } else {
            previous->show();
            next->show();
        }
    };
    arrows(labADPage1, imgAD[0], imgAD[1]);
    arrows(labADPage2, imgAD[2], imgAD[3]);
}

void frm图像编辑::imgAD_Click(int index)
{
    if (index == 0 || index == 1) {
        // The previous arrow moves the browser right by one step, the next arrow left; the page is
        // then read back from the offset.
        setL(webAD1, L(webAD1) + (index == 0 ? ed::kAdvertStep1 : -ed::kAdvertStep1));
        // With exact twips, an offset of -30 gives page 1 and -30 - 2115 = -2145 gives floor(2145
        // / 2115) + 1 = 2.
        labADPage1->setText(QString::number(ed::AdvertPage(L(webAD1), ed::kAdvertStep1)));
    } else {
        setT(webAD2, T(webAD2) + (index == 2 ? ed::kAdvertStep2 : -ed::kAdvertStep2));
        labADPage2->setText(QString::number(ed::AdvertPage(T(webAD2), ed::kAdvertStep2)));
    }
    advertArrows();
}

void frm图像编辑::TimerAD_Timer()
{
    setL(webAD1, L(webAD1) - ed::kAdvertStep1);
    setT(webAD2, T(webAD2) - ed::kAdvertStep2);
    labADPage1->setText(QString::number(ed::AdvertPage(L(webAD1), ed::kAdvertStep1)));
    labADPage2->setText(QString::number(ed::AdvertPage(T(webAD2), ed::kAdvertStep2)));
    // Page 10 sits at -19065 twips; one more step gives -21180, floor(21180 / 2115) + 1 = 11,
    // which wraps to page 1 at the start offset with the next arrow shown again.
    if (labADPage1->text() == QStringLiteral("11")) {
        labADPage1->setText(QStringLiteral("1"));
        setL(webAD1, ed::kAdvertStart);
        imgAD[1]->show();
    }
    if (labADPage2->text() == QStringLiteral("11")) {
        labADPage2->setText(QStringLiteral("1"));
        setT(webAD2, ed::kAdvertStart);
        imgAD[3]->show();
    }
    advertArrows();
}

// ---- the picture layer ----------------------------------------------------------------------

void frm图像编辑::setPicGeometry(double left, double top, double width, double height)
{
    // mPicSize keeps the unrounded twips, so later moves and zooms start from them rather than
    // from the rounded pixels.
    mPicSize = QSizeF(width, height);
    imgPic->setGeometry(px(left), px(top), std::max(0, px(width)), std::max(0, px(height)));
}

void frm图像编辑::centrePicture()
{
    setPicGeometry((W(picPic) - mPicSize.width()) / 2, (H(picPic) - mPicSize.height()) / 2, mPicSize.width(),
                   mPicSize.height());
}

void frm图像编辑::movePicture(int dx, int dy)
{
    // Each move shows the crop frame again.
    shaCut->show();
    setPicGeometry(L(imgPic) + dx, T(imgPic) + dy, mPicSize.width(), mPicSize.height());
}

void frm图像编辑::imgUp_Click()
{
    // A step of "2" mm gives floor(2 x 56.7) = 113 twips; text that is no positive number moves
    // nothing.
    if (const std::optional<int> step = ed::MoveStep(cobMoveStep->currentText()))
        movePicture(0, -*step);
}

void frm图像编辑::imgDown_Click()
{
    if (const std::optional<int> step = ed::MoveStep(cobMoveStep->currentText()))
        movePicture(0, *step);
}

void frm图像编辑::imgLeft_Click()
{
    if (const std::optional<int> step = ed::MoveStep(cobMoveStep->currentText()))
        movePicture(-*step, 0);
}

void frm图像编辑::imgRight_Click()
{
    if (const std::optional<int> step = ed::MoveStep(cobMoveStep->currentText()))
        movePicture(*step, 0);
}

void frm图像编辑::zoomTo(double width, double height)
{
    // A side beyond the largest picture would only exhaust memory.
    const double limit = ed::kMaximumPictureSide * platform::twipsPerPixel;
    // The test is written so that a NaN side is refused too.
    if (!(width <= limit && height <= limit))
        return;
    shaCut->show();
    // The photo is hidden while it is stretched to its new size and centred on the canvas.
    imgPic->hide();
    imgPic->setStretch(true);
    mPicSize = QSizeF(width, height);
    centrePicture();
    imgPic->show();
}

void frm图像编辑::imgZoomIn_Click()
{
    // At factor 1.1 a 7500-twip width becomes 8250; a refused factor or size leaves the photo as
    // it was.
    if (const std::optional<double> f = ed::ZoomFactor(cobStep->currentText()))
        zoomTo(mPicSize.width() * *f, mPicSize.height() * *f);
    // The slider follows whether or not a zoom took place.
    showZoomOnSlider();
}

void frm图像编辑::imgZoomOut_Click()
{
    if (const std::optional<double> f = ed::ZoomFactor(cobStep->currentText()))
        zoomTo(mPicSize.width() / *f, mPicSize.height() / *f);
    showZoomOnSlider();
}

// The slider's thumb stands where the slider itself would give the picture's present width (in
// percent of the base size, within the slider's range), so that a zoom with the buttons shows on
// it and a later move of the thumb goes on from there. Setting it from code zooms nothing.
void frm图像编辑::showZoomOnSlider()
{
    const std::optional<double> base = picture_tools::ReadNumber(labImgW->text());
    // Before any photo has a base size the slider is left where it is.
    if (!base || vb::RoundHalfEven(*base) <= 0)
        return;
    // With a base of 7500 and a width of 8250 the thumb goes to 8250 x 100 / 7500 - 100 = 10.
    const double percent = mPicSize.width() * 100.0 / vb::RoundHalfEven(*base) - 100.0;
    const QSignalBlocker quiet(sli1);
    sli1->setValue(int(std::lround(std::clamp(percent, double(sli1->minimum()), double(sli1->maximum())))));
}

void frm图像编辑::sli1_Scroll()
{
    const auto base = [](const QLabel *label) {
        const std::optional<double> v = picture_tools::ReadNumber(label->text());
        return v ? qint64(vb::RoundHalfEven(*v)) : qint64(0);
    };
    // The product is formed in 32 bits, as the slider always has.
    const qint32 factor = sli1->value() + 100;
    // With the thumb at 10 and a base of 7500 the width becomes 110 x 7500 / 100 = 8250 twips; an
    // unreadable base gives 0.
    const qint32 w = qint32(factor * base(labImgW)) / 100;
    const qint32 h = qint32(factor * base(labImgH)) / 100;
    zoomTo(w, h);
}

void frm图像编辑::imgPic_MouseDown(double, double)
{
    // A photo covering exactly the crop frame is not dragged.
    if (imgPic->geometry() == shaCut->geometry())
        return;
    mblnDragPic = true;
    imgPic->setCursor(Qt::SizeAllCursor);
}

void frm图像编辑::imgPic_MouseMove(double x, double y)
{
    if (!mblnDragPic)
        return;
    // Each move puts the photo's centre under the cursor, as x and y are measured from the photo's
    // corner.
    setPicGeometry(L(imgPic) + x - mPicSize.width() / 2, T(imgPic) + y - mPicSize.height() / 2, mPicSize.width(),
                   mPicSize.height());
}

void frm图像编辑::imgPic_MouseUp()
{
    mblnDragPic = false;
    imgPic->unsetCursor();
}

void frm图像编辑::picBack_Click() { Unload(); }

// ---- grabs: crop, merge, save ---------------------------------------------------------------

QImage frm图像编辑::grabFrame()
{
    const platform::Picture pic =
        platform::gui::CaptureWindow(picPic, false, shaCut->x(), shaCut->y(), shaCut->width(), shaCut->height());
    // A failed capture gives a null image.
    return pic ? pic->Handle() : QImage();
}

void frm图像编辑::pictureFromGrab(const QImage &grab)
{
    // The grab passes through its work file; should that fail, the grab itself serves.
    const QString work = core::paths::app(QStringLiteral("\\data\\tx.bmp"));
    const QImage picture = picture_tools::saveBitmapFile(grab, work) ? picture_tools::loadImage(work) : QImage();
    imgPic->setPicture(picture.isNull() ? grab : picture);
    // The new photo takes the crop frame's rectangle, and its size becomes the base size the
    // slider works from.
    setPicGeometry(L(shaCut), T(shaCut), W(shaCut), H(shaCut));
    // The base size is stored as text through single precision; sli1_Scroll and showZoomOnSlider
    // read it back.
    labImgH->setText(vb::CStr(double(float(mPicSize.height()))));
    labImgW->setText(vb::CStr(double(float(mPicSize.width()))));
    showZoomOnSlider(); // the picture is its new base size
    setT(picPic, -vscr1->value());
    EndCapture();
    // The watermark panel, hidden by BeginCapture, reopens if it was open.
    if (labTemp->text() == QStringLiteral("1"))
        picSetWaterMark->show();
}

void frm图像编辑::imgCutPic_Click()
{
    // The note stays on the canvas whenever it was there, also after its panel was closed (which
    // turns the note tool back to "add" but leaves the note shown).
    const bool noteShown = labWaterMark[2]->isVisibleTo(picPic);
    BeginCapture();
    // The overlays and border are hidden so that only the photo is cut; they are shown again after
    // the grab as their state says.
    for (QWidget *w : {static_cast<QWidget *>(imgAddPic), static_cast<QWidget *>(labWaterMark[0]),
                       static_cast<QWidget *>(labWaterMark[1]), static_cast<QWidget *>(labWaterMark[2]),
                       static_cast<QWidget *>(imgBorder)})
        w->hide();
    pictureFromGrab(grabFrame());
    for (int i : {0, 1})
        if (!labWaterMark[i]->text().isEmpty())
            labWaterMark[i]->show();
    if (labBorder->text() == QStringLiteral("0"))
        imgBorder->show();
    if (labMyText->text() == QStringLiteral("0"))
        picAddText->show();
    if (noteShown || labMyText->text() == QStringLiteral("0"))
        labWaterMark[2]->show();
    // The inserted picture layer is shown again whether or not it holds a picture.
    imgAddPic->show();
    // The grab's work file is removed once the new photo is set.
    QFile::remove(core::paths::app(QStringLiteral("\\data\\tx.bmp")));
}

void frm图像编辑::placeWaterMarks(bool onlyEmpty)
{
    // The frame's place is read once, before any watermark moves.
    const double left = L(shaCut), top = T(shaCut), width = W(shaCut), height = H(shaCut);
    // With onlyEmpty only a watermark without text is placed, and its control row is then filled
    // from its label.
    if (!onlyEmpty || vb::Trim(overlayText(0)).isEmpty()) {
        setT(labWaterMark[0], height / 2 + top);
        setL(labWaterMark[0], width / 4 + left);
        if (onlyEmpty)
            fillRow(0);
    }
    if (!onlyEmpty || vb::Trim(overlayText(1)).isEmpty()) {
        // Watermark two goes 60 twips under watermark one's foot, a fifth of the frame's width
        // from its left.
        setT(labWaterMark[1], T(labWaterMark[0]) + H(labWaterMark[0]) + 60);
        setL(labWaterMark[1], width / 5 + left);
        if (onlyEmpty)
            fillRow(1);
    }
}

void frm图像编辑::imgHBPic_Click()
{
    // A note left on the canvas after its panel was closed is merged too, and so goes like the
    // other overlays.
    const bool noteShown = labWaterMark[2]->isVisibleTo(picPic);
    BeginCapture();
    // Unlike cropping, nothing is hidden before the grab, so every overlay is merged into the new
    // photo.
    pictureFromGrab(grabFrame());
    // The watermarks' texts are cleared, which hides them, and they are put back at their start
    // places.
    setOverlayText(0, QString());
    setOverlayText(1, QString());
    placeWaterMarks(false);
    removeBorder();
    removePicture();
    if (noteShown || labMyText->text() == QStringLiteral("0")) {
        setOverlayText(2, QString());
        labWaterMark[2]->hide();
        picAddText->hide();
        setButtonPicture(imgText, QStringLiteral("AddText"));
        labMyText->setText(QStringLiteral("1"));
    }
    QFile::remove(core::paths::app(QStringLiteral("\\data\\tx.bmp")));
}

void frm图像编辑::tooPic_ButtonClick(const QString &key)
{
    if (key == QStringLiteral("Open"))
        openPicture();
    else if (key == QStringLiteral("Save"))
        savePicture();
}

void frm图像编辑::openPicture()
{
    picHelp->hide();
    platform::FileDialogRequest request;
    request.filter = QStringLiteral("图像文件(*.gif;*.jpg)|*.gif;*.jpg|其他图像文件(*.bmp;*.png;*.ico)|*.bmp;*.png;*.ico");
    request.filterIndex = 1;
    // The last opened picture is proposed; before any, the name the dialog held is used.
    request.fileName = labOpenPath->text().isEmpty() ? mDia1FileName : labOpenPath->text();
    const std::optional<QString> file = platform::dialogs().openFile(request);
    if (!file)
        return;
    mDia1FileName = *file;
    // A file that is no whole picture is refused with its name; the canvas stays as it was.
    if (!core::CheckPictureFile(*file))
        return;
    const QImage picture = picture_tools::loadImage(*file);
    if (picture.isNull())
        return;
    // Stretch is turned off and mPicSize is read back from the layer after the picture is set.
    imgPic->setStretch(false);
    imgPic->setPicture(picture);
    mPicSize = QSizeF(W(imgPic), H(imgPic));
    centrePicture();
    centreCanvas();
    labOpenPath->setText(*file);
    setWindowTitle(QStringLiteral("图像编辑[") + *file + QStringLiteral("]"));
    labImgH->setText(vb::CStr(double(float(mPicSize.height()))));
    labImgW->setText(vb::CStr(double(float(mPicSize.width()))));
    {
        // The slider is reset to 0 without zooming, as the opened picture is its own base size.
        const QSignalBlocker quiet(sli1);
        sli1->setValue(0);
    }
    // The crop frame takes the preset matching the picture's shape, in pixels of the file.
    cobSetSize->setCurrentIndex(ed::ShapeEntry(picture.width(), picture.height()));
    cobSetSize_Click();
}

void frm图像编辑::savePicture()
{
    BeginCapture();
    const QString work = ed::SaveWorkFile(qEnvironmentVariable("TEMP"));
    const QImage grab = grabFrame();
    // As in pictureFromGrab, the grab passes through the work file, and the grab itself serves
    // when that fails.
    const QImage picture = picture_tools::saveBitmapFile(grab, work) ? picture_tools::loadImage(work) : QImage();
    EndCapture();
    // picSaveJPG holds the image that is written once a name is chosen.
    picSaveJPG->setPixmap(QPixmap::fromImage(picture.isNull() ? grab : picture));

    platform::FileDialogRequest request;
    mDia2FileName = ed::ProposedSaveName(mDia2FileName);
    request.title = QStringLiteral("保存图像文件");
    // The last saved path, when there is one, replaces the proposed name.
    if (!labSavePath->text().isEmpty())
        mDia2FileName = labSavePath->text();
    request.fileName = mDia2FileName;
    request.filter = QStringLiteral("JPEG (*.jpg)|*.jpg");
    request.filterIndex = 1;
    const std::optional<QString> chosen = platform::dialogs().saveFile(request);
    if (!chosen)
        return;
    mDia2FileName = *chosen;
    const QString name = ed::JpegFileName(*chosen);
    try {
        // A failed write is raised as error 481 and, with any other such error, shown as one
        // message; the save then stops.
        if (!picture_tools::writeJpeg95(picSaveJPG->pixmap().toImage(), name))
            throw platform::VbError(481);
    } catch (const platform::VbError &e) {
        platform::MsgBox(ed::ErrorMessage(e.number(), e.description()), platform::vbInformation, QStringLiteral("错误提示"));
        return;
    }
    // The watermark panel, hidden by BeginCapture, reopens if it was open.
    if (labTemp->text() == QStringLiteral("1"))
        picSetWaterMark->show();
    setWindowTitle(QStringLiteral("图像编辑[") + name + QStringLiteral("]"));
    // The work file is removed only when the save succeeded.
    QFile::remove(work);
    labSavePath->setText(name);
}

// ---- the note's size ------------------------------------------------------------------------

void frm图像编辑::noteSize(QLineEdit *box, QSlider *slider, bool height)
{
    // An empty box is not checked, so the user may clear it and type anew.
    if (box->text().isEmpty())
        return;
    const ed::Millimetres mm = ed::CheckMillimetres(box->text(), height);
    for (const QString &message : mm.messages)
        platform::MsgBox(message, platform::vbInformation, QStringLiteral("提示"));
    // The corrected text is written back with the box's signals blocked, so this handler does not
    // run again, and the caret goes to its end.
    if (box->text() != mm.text) {
        const QSignalBlocker quiet(box);
        box->setText(mm.text);
        box->end(false);
    }
    if (!mm.twips)
        return;
    {
        // The slider is set with its signals blocked, so it does not write the box again.
        const QSignalBlocker quiet(slider);
        slider->setValue(*mm.twips);
    }
    if (height)
        setH(labWaterMark[2], *mm.twips);
    else
        setW(labWaterMark[2], *mm.twips);
}

void frm图像编辑::txtHeight_Change() { noteSize(txtHeight, sliHeight, true); }
void frm图像编辑::txtWidth_Change() { noteSize(txtWidth, sliWidth, false); }

void frm图像编辑::sliHeight_Scroll()
{
    // The box shows whole millimetres: 1134 twips gives floor(1134 / 56.7) = 20.
    txtHeight->setText(QString::number(int(std::floor(sliHeight->value() / ed::kTwipsPerMillimetre))));
    setH(labWaterMark[2], sliHeight->value());
}

void frm图像编辑::sliWidth_Scroll()
{
    txtWidth->setText(QString::number(int(std::floor(sliWidth->value() / ed::kTwipsPerMillimetre))));
    setW(labWaterMark[2], sliWidth->value());
    // The text box stays 255 twips wider than the note, and the panel is placed again to hold it.
    setW(txtNote, W(labWaterMark[2]) + 255);
    placeNotePanel();
}

void frm图像编辑::placeNotePanel()
{
    // The panel holds its text box whole however wide the note makes it, growing to the left so
    // that its right edge stays clear of the canvas's scroll bar.
    const int width = std::max(kNotePanelWidth, L(txtNote) + W(txtNote) + 120);
    setW(picAddText, width);
    // The panel's right edge stays 60 twips left of the scroll bar's left.
    setL(picAddText, L(picPic1) + L(vscr1) - width - 60);
}

// ---- overlay tools --------------------------------------------------------------------------

void frm图像编辑::fillRow(int i)
{
    picture_tools::OverlayLabel *l = labWaterMark[i];
    const QFont f = l->font();
    // The row is set from the label's present look; the check boxes' handlers then apply the same
    // values again.
    cheBorder[i]->setCheckState(l->borderStyle() ? Qt::Checked : Qt::Unchecked);
    che3DBorder[i]->setCheckState(l->appearance() ? Qt::Checked : Qt::Unchecked);
    cobFont[i]->setCurrentText(f.family());
    // The size is shown through single precision with up to seven digits, so 15.75 reads "15.75".
    cobFontSize[i]->setCurrentText(QString::number(double(float(f.pointSizeF())), 'g', 7));
    cheUnderline[i]->setCheckState(f.underline() ? Qt::Checked : Qt::Unchecked);
    cheStrikethru[i]->setCheckState(f.strikeOut() ? Qt::Checked : Qt::Unchecked);
    cheBackStyle[i]->setCheckState(l->transparentBack() ? Qt::Checked : Qt::Unchecked);
    cobFontType[i]->setCurrentText(ed::FontTypeEntry(f.bold(), f.italic()));
}

void frm图像编辑::imgAddWaterMark_Click()
{
    // The watermark tool toggles its panel; closing it this way leaves labTemp as it was.
    if (!picSetWaterMark->isHidden()) {
        picSetWaterMark->hide();
        return;
    }
    picSetWaterMark->show();
    picSetWaterMark->raise();
    // Only watermarks without text are placed and their rows filled, so typed watermarks keep
    // their places.
    placeWaterMarks(true);
    labWaterMark[0]->raise();
    labWaterMark[1]->raise();
    shaCut->raise();
    txtMark[0]->setFocus();
    txtMark[0]->selectAll();
    // With labTemp at "1" the captures reopen this panel.
    labTemp->setText(QStringLiteral("1"));
}

void frm图像编辑::imgText_Click()
{
    picture_tools::OverlayLabel *note = labWaterMark[2];
    // While the note is on, the tool removes it: note and panel hidden, tool back to add.
    if (labMyText->text() != QStringLiteral("1")) {
        note->hide();
        picAddText->hide();
        setButtonPicture(imgText, QStringLiteral("AddText"));
        labMyText->setText(QStringLiteral("1"));
        return;
    }
    // The note is two thirds of the frame's width: a 9000-twip frame gives 6000 twips, shown as
    // floor(6000 / 56.7) = 105 mm.
    const int width = int(std::floor(W(shaCut) * 2.0 / 3));
    setW(note, width);
    {
        const QSignalBlocker quiet(sliWidth);
        sliWidth->setValue(width);
    }
    txtWidth->setText(QString::number(int(std::floor(sliWidth->value() / ed::kTwipsPerMillimetre))));
    setW(txtNote, W(note) + 255);
    placeNotePanel();
    // And a fifth of its height: 6750 twips gives 1350, shown as 23 mm.
    const int height = int(std::floor(H(shaCut) / 5.0));
    setH(note, height);
    {
        const QSignalBlocker quiet(sliHeight);
        sliHeight->setValue(height);
    }
    txtHeight->setText(QString::number(int(std::floor(sliHeight->value() / ed::kTwipsPerMillimetre))));
    // The note sits 30 twips inside the frame's bottom-right corner.
    setL(note, L(shaCut) + W(shaCut) - W(note) - 30);
    setT(note, T(shaCut) + H(shaCut) - H(note) - 30);
    note->show();
    fillRow(2);
    note->raise();
    // The frame is kept above the note, so its dashed line stays in view.
    shaCut->raise();
    picAddText->show();
    picAddText->raise();
    setButtonPicture(imgText, QStringLiteral("RemoveText"));
    labMyText->setText(QStringLiteral("0"));
}

void frm图像编辑::removeBorder()
{
    imgBorder->setPicture(QImage());
    imgBorder->hide();
    setButtonPicture(imgSetBorder, QStringLiteral("AddBorder"));
    labBorder->setText(QStringLiteral("1"));
}

void frm图像编辑::removePicture()
{
    imgAddPic->setPicture(QImage());
    imgAddPic->hide();
    setButtonPicture(imgSetAddPic, QStringLiteral("AddPicture"));
    labPicture->setText(QStringLiteral("1"));
    chePicBorder->hide();
    chePicBorder->setChecked(false);
}

void frm图像编辑::imgSetAddPic_Click()
{
    // While a picture is inserted, the tool removes it.
    if (labPicture->text() != QStringLiteral("1")) {
        removePicture();
        return;
    }
    platform::FileDialogRequest request;
    request.filter = QStringLiteral("图像文件(*.gif;*.jpg;)|*.gif;*.jpg|其他图像文件(*.bmp;*.png;*.ico)|*.bmp;*.png;*.ico");
    request.filterIndex = 1;
    request.fileName = mDia1FileName;
    const std::optional<QString> file = platform::dialogs().openFile(request);
    if (!file)
        return;
    mDia1FileName = *file;
    try {
        const platform::Picture pic = platform::LoadPicture(*file);
        // A picture that does not load is raised as error 481 and shown as one message, leaving
        // the tool off.
        if (!pic || pic->Handle().isNull())
            throw platform::VbError(481);
        imgAddPic->setPicture(pic->Handle());
    } catch (const platform::VbError &e) {
        platform::MsgBox(ed::ErrorMessage(e.number(), e.description()), platform::vbInformation, QStringLiteral("错误提示"));
        return;
    }
    // The inserted picture is centred in the crop frame.
    setL(imgAddPic, L(shaCut) + (W(shaCut) - W(imgAddPic)) / 2.0);
    setT(imgAddPic, T(shaCut) + (H(shaCut) - H(imgAddPic)) / 2.0);
    imgAddPic->show();
    imgAddPic->raise();
    // The watermarks and the frame are kept above the inserted picture.
    labWaterMark[0]->raise();
    labWaterMark[1]->raise();
    shaCut->raise();
    setButtonPicture(imgSetAddPic, QStringLiteral("RemovePicture"));
    labPicture->setText(QStringLiteral("0"));
    chePicBorder->show();
}

void frm图像编辑::imgSetBorder_Click()
{
    // While a border is on, the tool removes it.
    if (labBorder->text() != QStringLiteral("1")) {
        removeBorder();
        return;
    }
    platform::FileDialogRequest request;
    // The last border file is proposed; before any, the first border in the installation's border
    // folder.
    request.fileName = labBorderPath->text().isEmpty() ? core::paths::app(QStringLiteral("\\边框\\边框1.gif"))
                                                        : labBorderPath->text();
    request.filter = QStringLiteral("边框文件 (*.gif)|*.gif");
    request.filterIndex = 1;
    const std::optional<QString> file = platform::dialogs().openFile(request);
    if (!file)
        return;
    mDia1FileName = *file;
    labBorderPath->setText(*file);
    // The border is stretched over the crop frame's rectangle.
    imgBorder->setStretch(true);
    imgBorder->setGeometry(shaCut->geometry());
    const QImage picture = picture_tools::loadImage(*file);
    // A border file that does not load leaves the tool off.
    if (picture.isNull())
        return;
    imgBorder->setPicture(picture);
    imgBorder->show();
    // The border goes above the photo, with the inserted picture, the watermarks and the frame
    // above it in that order.
    for (QWidget *w : {static_cast<QWidget *>(imgBorder), static_cast<QWidget *>(imgAddPic),
                       static_cast<QWidget *>(labWaterMark[0]), static_cast<QWidget *>(labWaterMark[1]),
                       static_cast<QWidget *>(shaCut)})
        w->raise();
    setButtonPicture(imgSetBorder, QStringLiteral("RemoveBorder"));
    labBorder->setText(QStringLiteral("0"));
}

void frm图像编辑::overlay_MouseDown(int index, double, double)
{
    mblnDrag[index] = true;
    // Only the three labels change cursor; the inserted picture keeps its own.
    if (index < 3)
        labWaterMark[index]->setCursor(Qt::SizeAllCursor);
}

void frm图像编辑::overlay_MouseMove(int index, double x, double y)
{
    if (!mblnDrag[index])
        return;
    QWidget *w = index < 3 ? static_cast<QWidget *>(labWaterMark[index]) : static_cast<QWidget *>(imgAddPic);
    // As with the photo, each move puts the item's centre under the cursor.
    setL(w, L(w) + x - W(w) / 2.0);
    setT(w, T(w) + y - H(w) / 2.0);
}

void frm图像编辑::overlay_MouseUp(int index)
{
    mblnDrag[index] = false;
    // The labels get the plain arrow back when the drag ends.
    if (index < 3)
        labWaterMark[index]->setCursor(Qt::ArrowCursor);
}
