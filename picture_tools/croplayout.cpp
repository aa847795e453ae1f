/*
 * Holds the crop dialog's window-free arithmetic: reading numeric texts, the frame side from a
 * pixel target, growing the work area, fitting and reducing a picture, tiling a background,
 * reading the zoom and move steps, the quarter-turn counter, turning a picture file, the work-file
 * paths and the prompt texts. Nearly all helpers work in twips. They report unreadable input as an
 * empty optional or a fallback value instead of throwing. ReadNumber is the shared parser the
 * others build on. TurnPictureFile loads a picture, turns it through TurnBitmap and saves it.
 */
#include "picture_tools/croplayout.h"

#include "core/dibprocess.h"
#include "core/dibsection1.h"
#include "core/fileio.h"
#include "core/globals.h"
#include "core/paths.h"
#include "core/vb.h"
#include "platform/error.h"

#include <QDir>
#include <cmath>

namespace picture_tools {

namespace {

// Rounds half to even, so 1500.5 becomes 1500 and 1501.5 becomes 1502.
double wholeTwips(double v) { return vb::RoundHalfEven(v); }

} // namespace

std::optional<double> ReadNumber(const QString &text)
{
    // IsNumeric screens the trimmed text first, and any error CDbl still raises is caught, so
    // callers get either a number or nothing.
    const QString t = vb::Trim(text);
    if (!vb::IsNumeric(t))
        return std::nullopt;
    try {
        return vb::CDbl(t);
    } catch (const platform::VbError &) {
        return std::nullopt;
    }
}

// "200" gives 200 x 15 = 3000 twips; "0", "-5", a text that is not a number, or a value CLng
// cannot convert all keep 2250.
double FrameSide(const QString &targetPixels)
{
    const std::optional<double> v = ReadNumber(targetPixels);
    if (!v)
        return kDesignFrameSide;
    qint64 whole = 0;
    try {
        whole = vb::CLng(*v);
    } catch (const platform::VbError &) {
        return kDesignFrameSide;
    }
    if (whole <= 0)
        return kDesignFrameSide;
    return double(whole) * kTargetTwipsPerPixel;
}

WorkAxis GrowWorkArea(double work, double viewport, double frame)
{
    // An area that already leaves the margin around the frame comes back unchanged, with scrolling
    // off and maximum 0.
    WorkAxis axis{work, false, 0};
    // Example: work 3000, viewport 2800, frame 9000: 2940 < 9000, so work becomes 9060, scrolling
    // is enabled and the maximum is 9060 - 2800 = 6260.
    if (work - kWorkAreaMargin < frame) {
        axis.work = frame + kWorkAreaMargin;
        axis.scroll = true;
        axis.maximum = int(vb::RoundHalfEven(axis.work - viewport));
    }
    return axis;
}

QSizeF ShrinkToFit(QSizeF picture, QSizeF frame)
{
    double w = picture.width(), h = picture.height();
    if (w > frame.width()) {
        h = wholeTwips(h * frame.width() / w);
        w = frame.width();
    }
    // The height test uses the width already reduced: 9000 × 6000 in a 3000 × 1500 frame first
    // becomes 3000 × 2000, then 2250 × 1500.
    if (h > frame.height()) {
        w = wholeTwips(w * frame.height() / h);
        h = frame.height();
    }
    return {w, h};
}

QSizeF ReduceTurned(QSizeF picture, QSizeF frame)
{
    const double w = picture.width(), h = picture.height();
    // Example: frame 2250 × 3000, picture 4000 × 9000: 9000 exceeds 6000, giving 2667 × 6000; this
    // branch never checks the width, and a square frame takes the width branch.
    if (frame.height() > frame.width()) {
        if (h > 2 * frame.height()) {
            const double nh = 2 * frame.height();
            return {wholeTwips(nh / h * w), nh};
        }
    } else if (w > 2 * frame.width()) {
        const double nw = 2 * frame.width();
        return {nw, wholeTwips(nw / w * h)};
    }
    return picture;
}

QSizeF SliderSize(const QString &referenceWidth, const QString &referenceHeight, int value)
{
    const auto whole = [](const QString &t) -> double {
        const std::optional<double> v = ReadNumber(t);
        if (!v)
            return 0;
        try {
            return vb::CLng(*v);
        } catch (const platform::VbError &) {
            return 0;
        }
    };
    // Value 50 gives factor 1.5, so a reference of 2000 becomes 3000; value -100 gives 0, and an
    // unreadable label counts as 0.
    const double factor = (value + 100) / 100.0;
    return {wholeTwips(whole(referenceWidth) * factor), wholeTwips(whole(referenceHeight) * factor)};
}

TileAxis TileAlong(double tile, double frame)
{
    if (tile <= 0 || frame <= 0)
        return {};
    // A tile of 3000 over a frame of 2250 gives one tile of 2250, marked cut; a tile equal to the
    // frame gives one tile, not cut.
    if (tile >= frame)
        return {1, frame, tile > frame};
    const double ratio = frame / tile;
    // Tile 500 over 2000 gives four whole tiles; tile 1000 over 2500 gives three, the last 2500 -
    // 2000 = 500 wide and cut.
    if (ratio == std::floor(ratio))
        return {qint64(ratio), tile, false};
    const qint64 count = qint64(std::floor(ratio)) + 1;
    return {count, frame - tile * double(count - 1), true};
}

std::optional<double> ZoomFactor(const QString &step)
{
    const std::optional<double> f = ReadNumber(step);
    // The negated comparison also rejects NaN, which fails every comparison.
    if (!f || !(*f > 0) || !std::isfinite(*f))
        return std::nullopt;
    return f;
}

std::optional<double> MoveDistance(const QString &step)
{
    const std::optional<double> s = ReadNumber(step);
    if (!s || !std::isfinite(*s))
        return std::nullopt;
    // 56.7 is not exact in binary: round the product to a few decimals before taking the whole
    // part, so that 10 mm gives 567 and not 566.
    const double exact = std::round(*s * kTwipsPerMillimetre * 1e6) / 1e6;
    return std::floor(exact);
}

int NextTurns(int turns, int step)
{
    const int next = turns + step;
    // Keeps the counter within -3 ... 3: one right turn from 3 gives 0, and so does one left turn
    // from -3.
    return (next <= -4 || next >= 4) ? 0 : next;
}

void TurnBitmap(std::shared_ptr<core::cDIBSection1> &bitmap, int turns, core::cDIBProcess &process)
{
    if (turns == 0)
        return;
    // Turns of -1 give -90 degrees, turns of 2 give 180.
    float angle = float(turns * 90);
    process.RotateDIB(bitmap, angle, 0x000000); // black where the turn leaves no pixels
}

bool TurnPictureFile(const QString &source, int turns, const QString &output, core::cDIBProcess &process)
{
    // Any library error raised while loading, copying or saving becomes false through the catch
    // below.
    try {
        core::cDIBSection1 loaded;
        if (!loaded.CreateFromFile(source) || loaded.Width() < 1 || loaded.Height() < 1)
            return false;
        // Every turn starts from the file as it is, so turns never add up losses.
        auto work = std::make_shared<core::cDIBSection1>();
        if (!work->Create(loaded.Width(), loaded.Height()))
            return false;
        // Copies the loaded picture onto the fresh bitmap's device context, so the turn works on
        // that copy and not on the loaded one.
        if (!loaded.PaintPicture(work->hDC(), 3, 0, 0, loaded.Width(), loaded.Height(), 0, 0, loaded.Width(),
                                 loaded.Height(), core::SRCCOPY))
            return false;
        TurnBitmap(work, turns, process);
        return work->SaveBitmap(output);
    } catch (const platform::VbError &) {
        return false;
    }
}

QString PreviewWorkFile()
{
    // The TEMP variable wins; Qt's temporary path is used only when TEMP is unset or empty, and
    // the program's data folder only when the chosen folder does not exist.
    QString folder = qEnvironmentVariable("TEMP");
    if (folder.isEmpty())
        folder = QDir::tempPath();
    if (core::fileio::folderExists(folder))
        return core::paths::join(folder, QStringLiteral("~temp.tmp"));
    return core::paths::app(QStringLiteral("\\data\\~temp.tmp"));
}

QString ConfirmWorkFile() { return core::paths::join(gstrUserPath, QStringLiteral("\\temp\\~temp.tmp")); }

QString TurnedPictureFile() { return core::paths::join(gstrUserPath, QStringLiteral("savepic.bmp")); }

QString ItemPromptQuestion(const QString &width, const QString &height)
{
    // The width and height texts go into the question unchanged, inside brackets and joined by a
    // multiplication sign.
    return QStringLiteral("您所选的图片的尺寸大于当前设置区域的尺寸[") + width + QStringLiteral("×") + height
           + QStringLiteral("(像素)]，请您选择以下的处理方式：");
}

QString BackPromptQuestion(const QString &width, const QString &height)
{
    return QStringLiteral("您所选的图片的尺寸大小与当前设置区域的尺寸[") + width + QStringLiteral("×") + height
           + QStringLiteral("(像素)]不相符，请您选择以下的处理方式：");
}

} // namespace picture_tools
