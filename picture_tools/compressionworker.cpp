/*
 * Fits one picture onto a canvas, lays the upload watermark and border over it, turns it by
 * quarter turns when asked, and flattens the canvas into temp.jpg in the user folder before the
 * window unloads. Form_Load lays out the canvas and starts Timer1. The first tick after a paint
 * removes old temp files and grabs the canvas into temp.bmp. When a turn is named, it turns that
 * grab through the DIB copies and the hidden preview image, reloads the canvas from the turned
 * file and grabs it again. Each layer keeps its rectangle in twips in an m_ field, which setTwips
 * keeps in step with its widget; most steps run inside step().
 */
#include "picture_tools/compressionworker.h"

#include "core/dibprocess.h"
#include "core/dibsection.h"
#include "core/fileio.h"
#include "core/globals.h"
#include "core/jpegwriter.h"
#include "core/mainform.h"
#include "core/olecolor.h"
#include "core/paths.h"
#include "core/vb.h"
#include "picture_tools/overlays.h"
#include "picture_tools/watermark.h"
#include "platform/error.h"
#include "platform/gui/capture.h"
#include "platform/picture.h"
#include "platform/services.h"

#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <cmath>
#include <exception>
#include <functional>

namespace wm = picture_tools::watermark;
using picture_tools::OverlayLabel;
using picture_tools::OverlayPicture;

namespace {

constexpr double kTwips = platform::twipsPerPixel;

// The job and the canvas preparation carry on past any failing statement.
void step(const std::function<void()> &f)
{
    // Only exceptions derived from std::exception are swallowed here; anything else still leaves
    // the job.
    try {
        f();
    } catch (const std::exception &) {
    }
}

// Rounds to the nearest pixel; at 15 twips per pixel, 9150 twips give 610 pixels.
int px(double twips) { return int(std::lround(twips / kTwips)); }

// gstrUserPath is used as it stands, joined to the name with a single '/'.
QString userFile(const QString &name) { return gstrUserPath + QLatin1Char('/') + name; }
QString tempBmp() { return userFile(QStringLiteral("temp.bmp")); }
QString tempJpg() { return userFile(QStringLiteral("temp.jpg")); }
// The turned bitmap lives in the install folder, not in the user folder with the other two files.
QString turnedBmp() { return core::paths::installDir() + QStringLiteral("/savepic1.bmp"); }

// The label and the picture watermark are placed by the alignment codes of their fields.
QRectF placed(const QRectF &item, const QSizeF &canvas, const QString &h, const QString &v)
{
    QRectF r = item;
    // placeOffset yields no value for some codes; that axis then keeps the item's own position, so
    // the item is placed per axis.
    if (const auto left = wm::placeOffset(wm::alignmentCode(h), canvas.width(), item.width()))
        r.moveLeft(*left);
    if (const auto top = wm::placeOffset(wm::alignmentCode(v), canvas.height(), item.height()))
        r.moveTop(*top);
    return r;
}

} // namespace

frm图像压缩::frm图像压缩()
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, core::oleColour(0x00C0FFFFu));
    setPalette(pal);
    setAutoFillBackground(true);
    // The window is 9150 twips square: the 9000-twip canvas below plus a 75-twip margin on each
    // side.
    resize(px(9150), px(9150));

    picPic = new QWidget(this);
    QPalette canvas = picPic->palette();
    canvas.setColor(QPalette::Window, core::oleColour(core::kSystemWindowColour));
    picPic->setPalette(canvas);
    picPic->setAutoFillBackground(true);
    setTwips(picPic, m_picPic, QRectF(60, 60, 9000, 9000));

    // Bottom layer first: the picture, the border, the picture watermark, the text watermark.
    imgPic = new OverlayPicture(true, picPic);
    setTwips(imgPic, m_imgPic, QRectF(0, 0, 9000, 9000));
    imgBorder = new OverlayPicture(true, picPic);
    setTwips(imgBorder, m_imgBorder, QRectF(0, 0, 8400, 6750));
    imgWaterMark = new OverlayPicture(false, picPic);
    // The picture watermark starts at zero size and hidden; it gets its size only once a picture
    // is set on it.
    setTwips(imgWaterMark, m_imgWaterMark, QRectF(3000, 1350, 0, 0));
    imgWaterMark->hide();
    labWaterMark = new OverlayLabel(picPic);
    QFont f(QStringLiteral("Arial Black"));
    f.setPointSize(15);
    f.setWeight(QFont::Black);
    f.setItalic(true);
    labWaterMark->setLabelFont(f);
    labWaterMark->setForeColour(0x0080FFFFu);
    labWaterMark->setCaption(QStringLiteral("Kestrune"));
    // The rectangle's size is read back from the widget after the font and caption are set, and
    // converted to twips.
    m_labWaterMark = QRectF(4770, 6000, labWaterMark->width() * kTwips, labWaterMark->height() * kTwips);
    labWaterMark->move(px(4770), px(6000));
    labWaterMark->hide();

    picPreview = new QLabel(this);
    picPreview->hide();

    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    // Each tick runs the job, which does nothing until the window has painted once.
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

frm图像压缩::~frm图像压缩() = default;

void frm图像压缩::setTwips(QWidget *w, QRectF &rect, const QRectF &value)
{
    // The rectangle keeps the exact twips while the widget gets rounded pixels, so values read
    // back from the rectangle do not gather rounding errors.
    rect = value;
    w->setGeometry(px(value.left()), px(value.top()), px(value.width()), px(value.height()));
}

void frm图像压缩::paintEvent(QPaintEvent *event)
{
    platform::FormBase::paintEvent(event);
    // Set on every paint; Timer1_Timer only needs it to have become true once.
    m_painted = true;
}

void frm图像压缩::Form_Load()
{
    // The canvas must be laid out before the timer starts, because the first tick grabs it.
    LoadCanvas(core::mainform::labZipPicPath.value());
    Timer1->start();
}

void frm图像压缩::LoadCanvas(const QString &path)
{
    // target stays 0 × 0 when the path is empty, the file is missing or loading throws, and the
    // canvas then collapses to zero size.
    QSizeF target(0, 0);
    if (!path.isEmpty() && core::fileio::fileExists(path)) {
        step([&] {
            // The old picture is cleared first, so a load that fails leaves the layer empty rather
            // than showing the previous picture.
            imgPic->setPicture(QImage());
            const platform::Picture picture = platform::LoadPicture(path);
            imgPic->setPicture(picture->Handle());
            // The picture's pixel size is turned into twips before fitIntoUploadSize sees it.
            target = wm::fitIntoUploadSize(picture->widthPx() * kTwips, picture->heightPx() * kTwips);
        });
    }
    // Floored to whole twips, so the canvas and the picture layer share the same whole-twip size.
    const QSizeF whole(std::floor(target.width()), std::floor(target.height()));
    setTwips(imgPic, m_imgPic, QRectF(m_imgPic.topLeft(), whole));
    m_picPic.setSize(whole);

    // The window wraps the canvas with 75 twips on each side, centred on the screen.
    const platform::ScreenMetrics screen = platform::screen().metrics();
    // Example: a 9000 × 6750 canvas gives a 9150 × 6900 window. Its left edge is half the spare
    // screen width, converted with the screen's own twips per pixel.
    const QSizeF window(whole.width() + 150, whole.height() + 150);
    setGeometry(int((screen.widthTwips() - window.width()) / 2 / screen.twipsPerPixelX),
                int((screen.heightTwips() - window.height()) / 2 / screen.twipsPerPixelY), px(window.width()),
                px(window.height()));
    // The canvas sits at (window − canvas) / 2, which is 75 twips on each side.
    setTwips(picPic, m_picPic,
             QRectF((window.width() - whole.width()) / 2, (window.height() - whole.height()) / 2, whole.width(),
                    whole.height()));
    picPic->update();

    // Without the flag, the border keeps its old size and no watermark settings are read.
    if (core::mainform::labUploadWatermarkBorder.value() != QLatin1String("1"))
        return;
    // The border layer is stretched to the whole canvas before its picture is loaded.
    setTwips(imgBorder, m_imgBorder, QRectF(m_imgBorder.topLeft(), whole));
    step([&] { applyWatermarkSettings(); });
}

void frm图像压缩::applyWatermarkSettings()
{
    // With no settings, the watermark layers are left exactly as they were.
    const std::optional<QStringList> settings = wm::readSettings();
    if (!settings)
        return;
    const QStringList &f = *settings;
    const QSizeF canvas = m_picPic.size();

    // The text watermark.
    labWaterMark->setCaption(f[wm::fText]);
    if (!f[wm::fText].isEmpty()) {
        labWaterMark->show();
        // Each attribute runs in its own step, so a bad value in one field skips only that
        // attribute and the rest still apply.
        step([&] {
            QFont font = labWaterMark->font();
            font.setFamily(f[wm::fFontName]);
            labWaterMark->setLabelFont(font);
        });
        step([&] {
            QFont font = labWaterMark->font();
            const int size = vb::CInt(f[wm::fFontSize]);
            // A size of zero or less raises the error, leaving the font at its previous size.
            if (size <= 0)
                platform::raiseError(380);
            font.setPointSize(size);
            labWaterMark->setLabelFont(font);
        });
        step([&] {
            QFont font = labWaterMark->font();
            wm::applyFontStyle(font, f[wm::fFontStyle]);
            labWaterMark->setLabelFont(font);
        });
        step([&] { labWaterMark->setAppearance(vb::CInt(f[wm::f3DBorder])); });
        step([&] { labWaterMark->setBackColour(quint32(vb::CLng(f[wm::fBackColour]))); });
        step([&] { labWaterMark->setTransparentBack(vb::Val(f[wm::fTransparent]) == 1); });
        step([&] { labWaterMark->setBorderStyle(vb::CInt(f[wm::fBorder])); });
        step([&] {
            QFont font = labWaterMark->font();
            font.setUnderline(vb::Val(f[wm::fUnderline]) != 0);
            labWaterMark->setLabelFont(font);
        });
        step([&] { labWaterMark->setForeColour(quint32(vb::CLng(f[wm::fForeColour]))); });
        step([&] {
            QFont font = labWaterMark->font();
            font.setStrikeOut(vb::Val(f[wm::fStrikethru]) != 0);
            labWaterMark->setLabelFont(font);
        });
        // The size is read after all styling, because the font and border settings change the
        // label's size. The old top-left is kept as the start.
        const QRectF sized(m_labWaterMark.topLeft(), QSizeF(labWaterMark->width() * kTwips, labWaterMark->height() * kTwips));
        // Axes whose alignment code gives no offset keep the previous position, which starts at
        // (4770, 6000) twips.
        m_labWaterMark = placed(sized, canvas, f[wm::fTextH], f[wm::fTextV]);
        labWaterMark->move(px(m_labWaterMark.left()), px(m_labWaterMark.top()));
    }

    // The picture watermark: its border and 3-D are set even when its file is missing.
    if (f[wm::fPicOn] == QLatin1String("1") && !f[wm::fPicType].isEmpty()) {
        const QString file = wm::watermarkCopy(f[wm::fPicType]);
        if (core::fileio::fileExists(file)) {
            step([&] {
                // The widget's size is read only after the picture is set on it, so placement uses
                // the loaded picture's size.
                imgWaterMark->setPicture(platform::LoadPicture(file)->Handle());
                imgWaterMark->show();
                const QRectF sized(m_imgWaterMark.topLeft(),
                                   QSizeF(imgWaterMark->width() * kTwips, imgWaterMark->height() * kTwips));
                m_imgWaterMark = placed(sized, canvas, f[wm::fPicH], f[wm::fPicV]);
                imgWaterMark->move(px(m_imgWaterMark.left()), px(m_imgWaterMark.top()));
            });
        }
        step([&] { imgWaterMark->setBorderStyle(vb::CInt(f[wm::fPicBorder])); });
        step([&] { imgWaterMark->setAppearance(vb::CInt(f[wm::fPic3DBorder])); });
    }

    // The border is stretched over the canvas; its visibility is left as it is.
    if (f[wm::fBorderOn] == QLatin1String("1") && core::fileio::fileExists(wm::borderCopy()))
        step([&] { imgBorder->setPicture(platform::LoadPicture(wm::borderCopy())->Handle()); });
}

void frm图像压缩::grabCanvas()
{
    const platform::ScreenMetrics screen = platform::screen().metrics();
    const auto whole = [](double v) { return qint32(vb::RoundHalfEven(v)); };
    // The grabbed region is the part of the canvas covered by the picture layer. The left and top
    // use the screen's twips per pixel, while the width and height use kTwips.
    const platform::Picture picture =
        platform::gui::CaptureWindow(picPic, false, whole(m_imgPic.left() / screen.twipsPerPixelX),
                                     whole(m_imgPic.top() / screen.twipsPerPixelY), whole(m_imgPic.width() / kTwips),
                                     whole(m_imgPic.height() / kTwips));
    core::cDIBSection1 bitmap;
    // On failure the raised error is swallowed by the caller's step; since the old temp.bmp was
    // removed first, no stale grab remains.
    if (!bitmap.CreateFromPicture(picture, 0, 0, -1, -1) || !bitmap.SaveBitmap(tempBmp()))
        platform::raiseError(481);
}

void frm图像压缩::ShowSourceCopy()
{
    // mdibCopy is a fresh bitmap of the source's size, and the whole source is painted into it.
    const qint32 w = mdibSource->Width(), h = mdibSource->Height();
    mdibCopy = std::make_shared<core::cDIBSection1>();
    mdibCopy->Create(w, h);
    mdibSource->PaintPicture(mdibCopy->hDC(), 3, 0, 0, w, h, 0, 0, w, h, core::SRCCOPY);

    const platform::ScreenMetrics screen = platform::screen().metrics();
    const auto whole = [](double v) { return qint64(vb::RoundHalfEven(v)); };
    const qint64 oldL = whole(m_picPreview.left()), oldT = whole(m_picPreview.top());
    const qint64 oldW = whole(m_picPreview.width()), oldH = whole(m_picPreview.height());
    const qint64 newW = qint64(w) * screen.twipsPerPixelX, newH = qint64(h) * screen.twipsPerPixelY;
    // The preview stays centred on its old centre, using integer arithmetic. Example: an old width
    // of 9000 and a new width of 6750 twips move the left edge right by 1125.
    setTwips(picPreview, m_picPreview, QRectF(oldL + (oldW - newW) / 2, oldT + (oldH - newH) / 2, newW, newH));

    // The preview image is filled white, then the copy is painted over it at the copy's full size.
    picPreviewImage = QImage(w, h, QImage::Format_RGB32);
    picPreviewImage.fill(Qt::white);
    core::DeviceContext target(&picPreviewImage);
    mdibCopy->PaintPicture(&target, 1, 0, 0, -1, -1, 0, 0, -1, -1, core::SRCCOPY);
}

void frm图像压缩::RotatePreview(float angle, quint32 backColour)
{
    std::shared_ptr<core::cDIBSection1> shown = mdibCopy;
    // An angle of 0 shows the copy unturned and leaves mdibRotated alone.
    if (angle != 0) {
        if (mdibRotated)
            mdibRotated->ClearUp();
        // mdibRotated is pointed at the copy before RotateDIB receives it.
        mdibRotated = mdibCopy;
        float a = angle;
        core::cDIBProcess().RotateDIB(mdibRotated, a, backColour);
        shown = mdibRotated;
    }
    // The size is taken from the bitmap actually shown, after any turn.
    const qint32 w = shown->Width(), h = shown->Height();
    const platform::ScreenMetrics screen = platform::screen().metrics();
    const auto whole = [](double v) { return qint64(vb::RoundHalfEven(v)); };
    const qint64 oldL = whole(m_picPreview.left()), oldT = whole(m_picPreview.top());
    const qint64 oldW = whole(m_picPreview.width()), oldH = whole(m_picPreview.height());
    const qint64 newW = qint64(w) * screen.twipsPerPixelX, newH = qint64(h) * screen.twipsPerPixelY;
    setTwips(picPreview, m_picPreview, QRectF(oldL + (oldW - newW) / 2, oldT + (oldH - newH) / 2, newW, newH));

    picPreviewImage = QImage(w, h, QImage::Format_RGB32);
    picPreviewImage.fill(Qt::white);
    core::DeviceContext target(&picPreviewImage);
    shown->PaintPicture(&target, angle != 0 ? 3 : 1, 0, 0, w, h, 0, 0, w, h, core::SRCCOPY);
}

void frm图像压缩::Timer1_Timer()
{
    // The grab needs a painted window: wait for the tick after the first paint.
    if (!m_painted)
        return;
    // Stopped first, so the job below runs only once.
    Timer1->stop();
    // A run that fails leaves no result of an earlier run behind, and never flattens the
    // grab of an earlier run.
    for (const QString &old : {tempJpg(), tempBmp()})
        step([&] {
            if (QFile::exists(old) && !QFile::remove(old))
                platform::raiseError(75);
        });

    const QString rotation = core::mainform::labRotation.value();
    // Any text other than "0", including an empty one, counts as a turn.
    const bool turn = rotation != QLatin1String("0");
    if (turn) {
        // The first grab holds the picture and the border only. The watermarks may come back when
        // LoadCanvas reapplies the settings to the turned picture, so they are not turned with it.
        labWaterMark->hide();
        imgWaterMark->hide();
    }
    step([&] { grabCanvas(); });
    if (turn) {
        step([&] {
            mdibSource = std::make_shared<core::cDIBSection1>();
            if (!mdibSource->CreateFromFile(tempBmp()))
                platform::raiseError(481);
            ShowSourceCopy();
        });
        step([&] {
            // A whole number of quarter turns in 16 bits; overflow or no number leaves 0.
            const int quarters = vb::CInt(rotation);
            // Example: "1" gives 90 degrees and "-2" gives −180. 365 quarters give 32850 degrees,
            // which raises the error and leaves msngAngle unchanged.
            const int degrees = quarters * 90;
            if (degrees < -32768 || degrees > 32767)
                platform::raiseError(6);
            msngAngle = float(degrees);
        });
        step([&] { RotatePreview(msngAngle, picBackColor); });
        step([&] {
            core::cDIBSection1 turned;
            // The turned preview image, not the canvas, is what gets saved as savepic1.bmp.
            if (!turned.CreateFromHandle(picPreviewImage, 0, 0, -1, -1) || !turned.SaveBitmap(turnedBmp()))
                platform::raiseError(75);
        });
        // The border is already in the first grab and so in the turned picture; it is hidden so
        // the second grab does not carry it twice.
        imgBorder->hide();
        // Resizes the canvas to the turned picture and, when the flag is "1", lays the watermark
        // settings over it again.
        step([&] { LoadCanvas(turnedBmp()); });
        // The second grab overwrites temp.bmp with the turned canvas.
        step([&] { grabCanvas(); });
    }
    step([&] {
        // The flattened grab is reread from disk, so the JPEG holds exactly what was saved as
        // temp.bmp.
        const platform::Picture flattened = platform::LoadPicture(tempBmp());
        core::cDIBSection jpeg;
        if (!jpeg.CreateFromPicture(flattened))
            platform::raiseError(481);
        core::SaveDIBToJPG(jpeg, tempJpg(), 95);
    });
    // The window unloads whatever failed above; the caller learns the outcome only from whether
    // temp.jpg exists.
    Unload(platform::vbFormCode);
}
