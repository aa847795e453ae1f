/*
 * A crop dialog in which the user zooms, moves, drags and turns a picture under a fixed red frame,
 * optionally tiles a background behind it, and then writes the frame's contents as a JPEG. Inputs
 * and results go through gstrCropPara: cell 0 is the caller code, cells 2 and 3 the frame sides,
 * cell 4 the picture file and cell 5 the JPEG target; cell 1 receives "1" or "0". Hidden labels
 * hold numbers as text: labImgW/H the reference size for the slider, labW/H/L/T the rectangle
 * before auto-fit. The background comes from and returns to the main window's imgBack.
 */
#include "picture_tools/cropdialog.h"

#include "core/mainform.h"
#include "core/dibsection.h"
#include "core/fileio.h"
#include "core/globals.h"
#include "core/jpegwriter.h"
#include "core/paths.h"
#include "core/vb.h"
#include "picture_tools/backgallery.h"
#include "picture_tools/controls.h"
#include "picture_tools/pictureio.h"
#include "picture_tools/toolicons.h"
#include "platform/error.h"
#include "platform/picture.h"
#include "platform/services.h"

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QToolButton>
#include <algorithm>
#include <cmath>

using picture_tools::kTargetTwipsPerPixel;
using picture_tools::loadImage;
using picture_tools::saveBitmapFile;

namespace {

// The viewport's design size.
constexpr double kViewportWidth = 12840;
constexpr double kViewportHeight = 9945;

// The caller codes whose chosen picture the dialog shows.
bool showsCallersPicture(const QString &code)
{
    // Any other caller code leaves the picture unloaded, so the dialog then shows only the frame
    // and the background.
    static const QStringList codes{QStringLiteral("2"),  QStringLiteral("3"),  QStringLiteral("12"), QStringLiteral("18"),
                                   QStringLiteral("19"), QStringLiteral("20"), QStringLiteral("21")};
    return codes.contains(code);
}

QString cropCell(qsizetype i) { return gstrCropPara.value(i); }

void setCropCell(qsizetype i, const QString &v)
{
    // Writes are ignored unless the array is one-dimensional and the index is within its upper
    // bound.
    if (gstrCropPara.dims() == 1 && gstrCropPara.UBound() >= i)
        gstrCropPara(i) = v;
}

// The number in a hidden label, or nothing.
std::optional<double> labelNumber(const QLabel *label) { return picture_tools::ReadNumber(label->text()); }

QToolButton *toolButton(QWidget *parent, QIcon icon, int left, int top, int width, int height)
{
    auto *b = new QToolButton(parent);
    b->setIcon(icon);
    // The icon is 8 pixels smaller than the button in each direction, leaving room for the
    // button's face.
    b->setIconSize(QSize(platform::tw(width) - 8, platform::tw(height) - 8));
    b->setAutoRaise(true);
    platform::setTwipsGeometry(b, left, top, width, height);
    return b;
}

// A quarter-turn button: the turn arrow above its caption, both drawn by the button itself at the
// screen's own scale, so that neither is cut or blurred where the screen scales by a fraction.
class TurnButton : public QToolButton {
public:
    TurnButton(const QIcon &turn, const QString &caption, QWidget *parent) : QToolButton(parent), m_turn(turn)
    {
        setText(caption);
        setAutoRaise(true);
        setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter p(this);
        // The button's own face (raised under the pointer, sunken while pressed), without content.
        QStyleOptionToolButton face;
        initStyleOption(&face);
        // Icon and text are cleared from the option, so the style draws only the face and the
        // arrow and caption below are not drawn twice.
        face.icon = QIcon();
        face.text.clear();
        face.toolButtonStyle = Qt::ToolButtonIconOnly;
        p.drawComplexControl(QStyle::CC_ToolButton, face);

        // The caption takes the height of its own ink, the arrow (at most 16 pixels) the rest above it.
        const QRect inner = rect().adjusted(2, 2, -2, -2);
        QFont small = font();
        small.setPointSizeF(8);
        const QFontMetrics metrics(small);
        const int captionHeight = metrics.tightBoundingRect(text()).height() + 2;
        // Example: an inner height of 30 pixels and a caption height of 12 give 17, which is
        // clamped to 16. A very short button still gets an arrow of 8 pixels.
        const int side = std::clamp(inner.height() - captionHeight - 1, 8, 16);
        // gap centres the arrow and caption block vertically in whatever height is left.
        const int gap = std::max(0, (inner.height() - captionHeight - side) / 2);
        const QRect icon(inner.left() + (inner.width() - side) / 2, inner.top() + gap, side, side);
        m_turn.paint(&p, icon, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
        p.setFont(small);
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        // The caption fills the space from just below the arrow to the bottom of the inner
        // rectangle.
        p.drawText(QRect(inner.left(), icon.bottom() + 1, inner.width(), inner.bottom() - icon.bottom()),
                   Qt::AlignHCenter | Qt::AlignVCenter, text());
    }

private:
    QIcon m_turn;
};

QLabel *hiddenLabel(QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->hide();
    return l;
}

QLabel *textLabel(QWidget *parent, const QString &text, int left, int top, int width, int height)
{
    auto *l = new QLabel(text, parent);
    platform::setTwipsGeometry(l, left, top, width, height);
    return l;
}

} // namespace

frm图像剪裁::frm图像剪裁()
{
    using namespace picture_tools::icons;
    setWindowTitle(QStringLiteral("图像剪载"));
    setWindowFlag(Qt::FramelessWindowHint);
    platform::setTwipsGeometry(this, 0, 0, 15360, 11190);
    // The size is fixed at the twips geometry above, converted to pixels.
    setFixedSize(size());
    QFont font(QStringLiteral("宋体"));
    font.setPointSizeF(9);
    setFont(font);

    // The banner with the instructions.
    auto *banner = new QWidget(this);
    banner->setAutoFillBackground(true);
    QPalette bp = banner->palette();
    bp.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xE1));
    banner->setPalette(bp);
    platform::setTwipsGeometry(banner, 0, 0, 15375, 600);
    picTitle = new QLabel(banner);
    platform::setTwipsGeometry(picTitle, 120, 60, 480, 480);
    picTitle->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(platform::tw(480)));
    labTitle = new QLabel(QStringLiteral("操作说明：请您点击“缩小、放大、向(左、右、上、下)移”等按钮，把图像中您需要上传的部"
                                         "份移动到红色虚框内，然后点击右下角的“确定”按钮，红色虚框内的图像将被上传到相关"
                                         "的功能设置相册中。"),
                          banner);
    labTitle->setWordWrap(true);
    platform::setTwipsGeometry(labTitle, 720, 45, 14520, 510);

    // The tool column.
    // The quarter-turn group: each button takes the whole band down to the fit toggle.
    cmdLeft = new TurnButton(turnIcon(false), QStringLiteral("左旋 90度"), this);
    platform::setTwipsGeometry(cmdLeft, 60, 600, 1080, 510);
    cmdLeft->setToolTip(QStringLiteral("逆时针旋转90度"));
    cmdRight = new TurnButton(turnIcon(true), QStringLiteral("右旋 90度"), this);
    platform::setTwipsGeometry(cmdRight, 1140, 600, 1080, 510);
    cmdRight->setToolTip(QStringLiteral("顺时针旋转90度"));

    imgAutoFit = toolButton(this, fitIcon(true), 60, 1140, 2115, 450);
    // Both fit buttons sit at the same place; the click handlers show one and hide the other, so
    // they act as a single toggle.
    imgNotAutoFit = toolButton(this, fitIcon(false), 60, 1140, 2115, 450);
    imgNotAutoFit->hide();

    imgZoomOut = toolButton(this, zoomIcon(false), 60, 1650, 1020, 450);
    imgZoomIn = toolButton(this, zoomIcon(true), 1140, 1650, 1020, 450);
    textLabel(this, QStringLiteral("每次缩放倍数"), 60, 2160, 1110, 240);
    cobStep = new QComboBox(this);
    cobStep->setEditable(true);
    cobStep->addItems({QStringLiteral("1.1"), QStringLiteral("1.2"), QStringLiteral("1.3"), QStringLiteral("1.5"),
                       QStringLiteral("2"), QStringLiteral("2.5")});
    // The combo is editable, so its text may be anything; ZoomFactor decides whether it can be
    // used.
    cobStep->setCurrentText(QStringLiteral("1.1"));
    platform::setTwipsGeometry(cobStep, 1170, 2115, 720, 315);
    textLabel(this, QStringLiteral("倍"), 1935, 2160, 240, 240);
    sli1 = new QSlider(Qt::Horizontal, this);
    // The value is the picture's width as a percentage offset from the reference width, so −100 to
    // 100 stands for 0 % to 200 %.
    sli1->setRange(-100, 100);
    sli1->setValue(0);
    sli1->setSingleStep(1);
    sli1->setPageStep(5);
    platform::setTwipsGeometry(sli1, 60, 2460, 2115, 300);

    imgUp = toolButton(this, arrowIcon(Qt::UpArrow), 840, 2685, 450, 390);
    imgLeft = toolButton(this, arrowIcon(Qt::LeftArrow), 390, 3075, 450, 390);
    imgRight = toolButton(this, arrowIcon(Qt::RightArrow), 1290, 3075, 450, 390);
    imgDown = toolButton(this, arrowIcon(Qt::DownArrow), 840, 3465, 450, 390);
    textLabel(this, QStringLiteral("每次移动距离"), 60, 3930, 1110, 240);
    cobMoveStep = new QComboBox(this);
    cobMoveStep->setEditable(true);
    cobMoveStep->addItems({QStringLiteral("0.5"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("5"),
                           QStringLiteral("10"), QStringLiteral("15"), QStringLiteral("30"), QStringLiteral("50")});
    cobMoveStep->setCurrentText(QStringLiteral("2"));
    platform::setTwipsGeometry(cobMoveStep, 1170, 3885, 600, 315);
    textLabel(this, QStringLiteral("毫米"), 1815, 3930, 420, 240);
    imgSelectBack = toolButton(this, backgroundIcon(true), 60, 4245, 1020, 390);
    imgDelBack = toolButton(this, backgroundIcon(false), 1140, 4245, 1020, 390);

    imgView = toolButton(this, previewIcon(true), 60, 4695, 2115, 420);
    // The preview buttons use the same shared-place toggle as the fit buttons.
    imgCancelView = toolButton(this, previewIcon(false), 60, 4695, 2115, 420);
    imgCancelView->hide();

    cmdOK = picture_tools::commandButton(this, picture_tools::okCaption(), 240, 5280, 1755, 450, [this] { cmdOK_Click(); });
    cmdCancel = picture_tools::commandButton(this, picture_tools::cancelCaption(), 240, 5850, 1755, 450,
                                             [this] { cmdCancel_Click(); });

    // The viewport with the work area, and its scroll bars.
    picFrame = new QWidget(this);
    picFrame->setAutoFillBackground(true);
    QPalette fp = picFrame->palette();
    fp.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    picFrame->setPalette(fp);
    platform::setTwipsGeometry(picFrame, 2250, 600, int(kViewportWidth), int(kViewportHeight));
    picPic = new picture_tools::CropCanvas(picFrame);
    // The work area starts at the viewport's size; Form_Load may enlarge it for a large frame.
    picPic->setWorkSize(QSizeF(kViewportWidth, kViewportHeight));
    scrH = new QScrollBar(Qt::Vertical, this);
    platform::setTwipsGeometry(scrH, 15090, 600, 270, 9930);
    scrW = new QScrollBar(Qt::Horizontal, this);
    platform::setTwipsGeometry(scrW, 2220, 10560, 12885, 270);
    // The scroll bars stay disabled with an empty range until Form_Load finds a work area larger
    // than the viewport.
    for (QScrollBar *s : {scrH, scrW}) {
        s->setRange(0, 0);
        s->setPageStep(500);
        s->setEnabled(false);
    }

    picWaiting = new QLabel(QStringLiteral("正在处理图像数据，请您稍候..."), this);
    picWaiting->setAlignment(Qt::AlignCenter);
    picWaiting->setFrameShape(QFrame::Box);
    picWaiting->setAutoFillBackground(true);
    // Centred in the viewport: 2250 + (12840 − 4500) / 2 gives a left edge of 6420 twips.
    platform::setTwipsGeometry(picWaiting, 2250 + (12840 - 4500) / 2, 600 + (9945 - 900) / 2, 4500, 900);
    picWaiting->hide();

    labImgW = hiddenLabel(this);
    labImgH = hiddenLabel(this);
    labW = hiddenLabel(this);
    labH = hiddenLabel(this);
    labL = hiddenLabel(this);
    labT = hiddenLabel(this);

    QObject::connect(imgView, &QToolButton::clicked, this, [this] { imgView_Click(); });
    QObject::connect(imgCancelView, &QToolButton::clicked, this, [this] { imgCancelView_Click(); });
    QObject::connect(imgZoomIn, &QToolButton::clicked, this, [this] { imgZoomIn_Click(); });
    QObject::connect(imgZoomOut, &QToolButton::clicked, this, [this] { imgZoomOut_Click(); });
    QObject::connect(imgLeft, &QToolButton::clicked, this, [this] { imgLeft_Click(); });
    QObject::connect(imgRight, &QToolButton::clicked, this, [this] { imgRight_Click(); });
    QObject::connect(imgUp, &QToolButton::clicked, this, [this] { imgUp_Click(); });
    QObject::connect(imgDown, &QToolButton::clicked, this, [this] { imgDown_Click(); });
    QObject::connect(cmdLeft, &QToolButton::clicked, this, [this] { cmdLeft_Click(); });
    QObject::connect(cmdRight, &QToolButton::clicked, this, [this] { cmdRight_Click(); });
    QObject::connect(imgAutoFit, &QToolButton::clicked, this, [this] { imgAutoFit_Click(); });
    QObject::connect(imgNotAutoFit, &QToolButton::clicked, this, [this] { imgNotAutoFit_Click(); });
    QObject::connect(imgSelectBack, &QToolButton::clicked, this, [this] { imgSelectBack_Click(); });
    QObject::connect(imgDelBack, &QToolButton::clicked, this, [this] { imgDelBack_Click(); });
    // Both the change and the dragging of a scroll bar move the work area.
    QObject::connect(scrH, &QScrollBar::valueChanged, this, [this] { scrH_Change(); });
    QObject::connect(scrW, &QScrollBar::valueChanged, this, [this] { scrW_Change(); });
    // The callbacks receive positions relative to the picture's top-left, in twips.
    picPic->onPictureDown = [this](Qt::MouseButtons b, double x, double y) { imgPic_MouseDown(b, x, y); };
    picPic->onPictureMove = [this](Qt::MouseButtons b, double x, double y) { imgPic_MouseMove(b, x, y); };
    picPic->onPictureUp = [this](Qt::MouseButtons b, double x, double y) { imgPic_MouseUp(b, x, y); };

    centreOnScreen();
}

// ---- opening ----

void frm图像剪裁::Form_Load()
{
    using namespace picture_tools;
    CropCanvas &c = *picPic;
    // The frame's sides come from cells 2 and 3, passed through FrameSide.
    const QSizeF frame(FrameSide(cropCell(2)), FrameSide(cropCell(3)));
    c.shaCut.setSize(frame);

    // The caller's chosen picture (the file it loaded into its own picture holder).
    QSizeF picture(0, 0);
    if (showsCallersPicture(cropCell(0))) {
        c.imgPic.picture = loadImage(cropCell(4));
        picture = QSizeF(c.imgPic.picture.width(), c.imgPic.picture.height()) * kTargetTwipsPerPixel;
    }

    // Each axis is grown on its own. GrowWorkArea gives the work length, whether that axis scrolls
    // and the scroll maximum.
    const WorkAxis across = GrowWorkArea(c.workSize().width(), kViewportWidth, frame.width());
    const WorkAxis down = GrowWorkArea(c.workSize().height(), kViewportHeight, frame.height());
    c.setWorkSize(QSizeF(across.work, down.work));
    if (across.scroll) {
        scrW->setEnabled(true);
        scrW->setMaximum(across.maximum);
    }
    if (down.scroll) {
        scrH->setEnabled(true);
        scrH->setMaximum(down.maximum);
    }
    // The frame is centred in the work area, which may now be larger than the viewport.
    c.shaCut.moveTopLeft(
        QPointF(Centred(across.work, frame.width()), Centred(down.work, frame.height())));

    // Without a caller's picture the size is 0 × 0, and paintLayers then skips the picture layer.
    c.imgPic.rect.setSize(ShrinkToFit(picture, frame));
    // The fitted size becomes the reference that the slider and showSizeOnSlider measure against.
    labImgW->setText(vb::CStr(c.imgPic.rect.width()));
    labImgH->setText(vb::CStr(c.imgPic.rect.height()));
    centrePicture();

    c.imgBack0.picture = core::mainform::imgBack.value();
    c.imgBack0.visible = true;
    TileBackground();

    mintTurns = 0;
    mblnDragging = false;
    // Connected only after the reference sizes are in the labels, because sli1_Change reads them.
    QObject::connect(sli1, &QSlider::valueChanged, this, [this] { sli1_Change(); });
}

void frm图像剪裁::TileBackground()
{
    using namespace picture_tools;
    CropCanvas &c = *picPic;
    // The holder starts at the frame's top-left at the picture's own size in twips; the tiles are
    // counted from that size before it is cut.
    c.imgBack0.rect = QRectF(c.shaCut.topLeft(), QSizeF(c.imgBack0.picture.size()) * kTargetTwipsPerPixel);
    c.tileColumns = TileAlong(c.imgBack0.rect.width(), c.shaCut.width());
    c.tileRows = TileAlong(c.imgBack0.rect.height(), c.shaCut.height());
    // The holder itself is cut to the frame where it is larger.
    c.imgBack0.rect.setWidth(std::min(c.imgBack0.rect.width(), c.shaCut.width()));
    c.imgBack0.rect.setHeight(std::min(c.imgBack0.rect.height(), c.shaCut.height()));
    c.update();
}

void frm图像剪裁::clearTiles()
{
    // Resetting both axes before retiling keeps counts from an earlier background out of
    // tileCount.
    picPic->tileColumns = {};
    picPic->tileRows = {};
}

void frm图像剪裁::centrePicture()
{
    using picture_tools::Centred;
    picture_tools::CropCanvas &c = *picPic;
    // The picture is centred in the whole work area, not in the viewport, so it stays centred on
    // the centred frame.
    c.imgPic.rect.moveTopLeft(QPointF(Centred(c.workSize().width(), c.imgPic.rect.width()),
                                      Centred(c.workSize().height(), c.imgPic.rect.height())));
    c.update();
}

void frm图像剪裁::setBackPicture(const QImage &picture)
{
    picPic->imgBack0.picture = picture;
    picPic->update();
}

// ---- preview and result ----

void frm图像剪裁::imgView_Click()
{
    picture_tools::CropCanvas &c = *picPic;
    // capture leaves the outline out anyway; hiding it here also keeps it off the screen while the
    // preview is shown.
    c.shaCutVisible = false;
    const QString work = picture_tools::PreviewWorkFile();
    saveBitmapFile(c.capture(), work);
    c.imgViewSelect.picture = loadImage(work);
    // The saved and reloaded capture is laid exactly over the frame at its own size, and the work
    // file is deleted once read.
    c.imgViewSelect.rect = QRectF(c.shaCut.topLeft(), QSizeF(c.imgViewSelect.picture.size()) * kTargetTwipsPerPixel);
    // The picture is hidden, including any part outside the frame, so only the frame's contents
    // stay visible.
    c.imgPic.visible = false;
    c.imgViewSelect.visible = true;
    QFile::remove(work);
    imgView->hide();
    imgCancelView->show();
    c.update();
}

void frm图像剪裁::imgCancelView_Click()
{
    picture_tools::CropCanvas &c = *picPic;
    c.shaCutVisible = true;
    c.imgViewSelect.picture = QImage();
    c.imgViewSelect.visible = false;
    c.imgPic.visible = true;
    imgView->show();
    imgCancelView->hide();
    c.update();
}

void frm图像剪裁::cmdOK_Click()
{
    picture_tools::CropCanvas &c = *picPic;
    // The button stays disabled because Unload follows on every path.
    cmdOK->setEnabled(false);
    // The frame is rendered from the layers, never taken from the screen: its outline stays
    // out, and the whole frame is there however far it reaches beyond the viewport.
    c.shaCutVisible = false;
    const QString work = picture_tools::ConfirmWorkFile();
    saveBitmapFile(c.capture(), work);
    c.shaCutVisible = true;
    const QImage captured = loadImage(work);

    // The JPEG replaces an old file only once it is whole; the old one stays on failure.
    bool written = false;
    try {
        // Only platform::VbError counts as a failed write here; any other exception leaves the
        // handler.
        written = picture_tools::writeJpeg95(captured, cropCell(5));
    } catch (const platform::VbError &) {
        written = false;
    }

    // The background is handed back to the main window even when the JPEG write fails.
    if (c.imgBack0.visible)
        core::mainform::imgBack.set(c.imgBack0.picture);

    if (written) {
        setCropCell(1, QStringLiteral("1"));
    } else {
        platform::MsgBox(QStringLiteral("遇到意外错误！"), platform::vbCritical, QStringLiteral("提示"));
        setCropCell(1, QStringLiteral("0"));
    }
    Unload();
}

// The close key leaves the same way: nothing is written.
void frm图像剪裁::cmdCancel_Click() { Unload(); }

// ---- zoom, slider, move, drag, scroll ----

void frm图像剪裁::zoom(bool in)
{
    // An unusable step text changes nothing, not even the frame's visibility.
    const std::optional<double> f = picture_tools::ZoomFactor(cobStep->currentText());
    if (!f)
        return;
    picture_tools::CropCanvas &c = *picPic;
    c.shaCutVisible = true;
    QSizeF size = c.imgPic.rect.size();
    // Example: 1000 × 800 twips at a step of 1.1 become 1100 × 880 when zooming in and about 909 ×
    // 727 when zooming out.
    size = in ? size * *f : size / *f;
    c.imgPic.rect.setSize(size);
    centrePicture();
    c.imgPic.visible = true;
    showSizeOnSlider();
}

void frm图像剪裁::showSizeOnSlider()
{
    // The slider shows the picture's width in per cent of the reference width, from 0 % to
    // 200 %; moving it there changes nothing.
    const std::optional<double> reference = labelNumber(labImgW);
    if (!reference || *reference <= 0)
        return;
    // Example: a reference of 1000 and a width of 1100 give 110 − 100 = 10; a width of 2500 gives
    // 150, which is clamped to 100.
    const int percent = int(std::lround(picPic->imgPic.rect.width() / *reference * 100.0)) - 100;
    // Blocking the signal stops sli1_Change from resizing the picture to the slider's clamped or
    // rounded value.
    const QSignalBlocker quiet(sli1);
    sli1->setValue(std::clamp(percent, sli1->minimum(), sli1->maximum()));
}

void frm图像剪裁::imgZoomIn_Click() { zoom(true); }
void frm图像剪裁::imgZoomOut_Click() { zoom(false); }

void frm图像剪裁::sli1_Change()
{
    picture_tools::CropCanvas &c = *picPic;
    c.shaCutVisible = true;
    // The new size is worked out from the reference texts in the labels and the slider value, not
    // from the current size, so slider moves do not pile up.
    c.imgPic.rect.setSize(picture_tools::SliderSize(labImgW->text(), labImgH->text(), sli1->value()));
    centrePicture();
    c.imgPic.visible = true;
}

void frm图像剪裁::move(double dx, double dy)
{
    picPic->shaCutVisible = true;
    // An unusable distance text moves nothing, but the canvas still repaints.
    const std::optional<double> d = picture_tools::MoveDistance(cobMoveStep->currentText());
    if (d)
        picPic->imgPic.rect.translate(dx * *d, dy * *d);
    picPic->update();
}

void frm图像剪裁::imgLeft_Click() { move(-1, 0); }
void frm图像剪裁::imgRight_Click() { move(1, 0); }
void frm图像剪裁::imgUp_Click() { move(0, -1); }
void frm图像剪裁::imgDown_Click() { move(0, 1); }

void frm图像剪裁::imgPic_MouseDown(Qt::MouseButtons, double, double)
{
    const picture_tools::CropCanvas &c = *picPic;
    // A picture that exactly fills the frame, as after auto-fit, cannot be dragged.
    if (c.imgPic.rect != c.shaCut) {
        mblnDragging = true;
        picPic->setCursor(Qt::SizeAllCursor);
    }
}

void frm图像剪裁::imgPic_MouseMove(Qt::MouseButtons, double x, double y)
{
    if (!mblnDragging)
        return;
    QRectF &r = picPic->imgPic.rect;
    // The picture's centre follows the pointer.
    r.translate(x - r.width() / 2, y - r.height() / 2);
    picPic->update();
}

void frm图像剪裁::imgPic_MouseUp(Qt::MouseButtons, double, double)
{
    mblnDragging = false;
    picPic->unsetCursor();
}

// The scroll value is in twips; the work area moves up or left by that amount in pixels.
void frm图像剪裁::scrH_Change() { picPic->move(picPic->x(), -platform::tw(scrH->value())); }
void frm图像剪裁::scrW_Change() { picPic->move(-platform::tw(scrW->value()), picPic->y()); }

// ---- quarter turns ----

void frm图像剪裁::turn(int step, QToolButton *button)
{
    using namespace picture_tools;
    picWaiting->show();
    picWaiting->raise();
    // repaint paints the waiting label at once, because the turn below runs without returning to
    // the event loop.
    picWaiting->repaint();
    button->setEnabled(false);
    // done re-enables the button and hides the label on every exit path.
    const auto done = [&] {
        button->setEnabled(true);
        picWaiting->hide();
    };

    const int turns = NextTurns(mintTurns, step);
    const QString turned = TurnedPictureFile();
    // Each turn starts again from the original file in cell 4 with the total number of turns. On
    // failure, mintTurns keeps its old count.
    if (!TurnPictureFile(cropCell(4), turns, turned, mProcess)) {
        done();
        return;
    }
    mintTurns = turns;
    const QImage picture = loadImage(turned);
    if (picture.isNull()) {
        done();
        return;
    }
    CropCanvas &c = *picPic;
    c.imgPic.picture = picture;
    c.imgPic.rect.setSize(ReduceTurned(QSizeF(picture.size()) * kTargetTwipsPerPixel, c.shaCut.size()));
    // The reference sizes follow the turned picture, so the slider measures against it from now
    // on.
    labImgW->setText(vb::CStr(c.imgPic.rect.width()));
    labImgH->setText(vb::CStr(c.imgPic.rect.height()));
    centrePicture();
    showSizeOnSlider();
    done();
}

void frm图像剪裁::cmdLeft_Click() { turn(-1, cmdLeft); }
void frm图像剪裁::cmdRight_Click() { turn(1, cmdRight); }

// ---- fit toggle ----

void frm图像剪裁::imgAutoFit_Click()
{
    picture_tools::CropCanvas &c = *picPic;
    // The current rectangle is kept as text in the hidden labels so imgNotAutoFit_Click can
    // restore it.
    labH->setText(vb::CStr(c.imgPic.rect.height()));
    labW->setText(vb::CStr(c.imgPic.rect.width()));
    labL->setText(vb::CStr(c.imgPic.rect.left()));
    labT->setText(vb::CStr(c.imgPic.rect.top()));
    // The picture fills the frame exactly; its proportions are not kept.
    c.imgPic.rect = c.shaCut;
    imgAutoFit->hide();
    imgNotAutoFit->show();
    showSizeOnSlider();
    c.update();
}

void frm图像剪裁::imgNotAutoFit_Click()
{
    QRectF &r = picPic->imgPic.rect;
    // Each value is restored only when its label holds a number; the others stay as the auto-fit
    // left them.
    if (const auto w = labelNumber(labW))
        r.setWidth(*w);
    if (const auto h = labelNumber(labH))
        r.setHeight(*h);
    if (const auto l = labelNumber(labL))
        r.moveLeft(*l);
    if (const auto t = labelNumber(labT))
        r.moveTop(*t);
    imgAutoFit->show();
    imgNotAutoFit->hide();
    showSizeOnSlider();
    picPic->update();
}

// ---- background ----

void frm图像剪裁::imgSelectBack_Click()
{
    // Cell 1 starts at "0"; the dialog retiles only when the modal background window leaves it at
    // "1".
    gstrImgPara.ReDim(3);
    gstrImgPara(0) = QStringLiteral("1");
    gstrImgPara(1) = QStringLiteral("0");
    gstrImgPara(2) = QStringLiteral("0");
    frm选择背景::instance().Show(platform::vbModal);
    if (gstrImgPara.value(1) == QLatin1String("1")) {
        clearTiles();
        picPic->imgBack0.visible = true;
        TileBackground();
    }
}

void frm图像剪裁::imgDelBack_Click()
{
    // Tiles are cleared and the holder hidden, so only the white area shows behind the picture.
    clearTiles();
    picPic->imgBack0.visible = false;
    // Later openings show no background, even when this one is cancelled.
    core::mainform::imgBack.set(QImage());
    picPic->update();
}
