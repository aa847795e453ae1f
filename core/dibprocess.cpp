/*
 * Rotates a 32-bit cDIBSection1 by inverse mapping. The corners after the turn fix the size of a
 * new section. Each target pixel is turned back onto the source and takes the nearest source
 * pixel, or the background colour when it lands outside. The signals come in order: InitProgress,
 * then Progress once per target row, then Complete.
 */
#include "core/dibprocess.h"

#include "core/olecolor.h"
#include "core/vb.h"
#include "platform/error.h"
#include "platform/services.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace core {
namespace {

qint32 roundedLong(double v) { return vb::CLng(v); }

} // namespace

quint32 cDIBProcess::ResolveColor(quint32 colour)
{
    return oleValue(oleColour(colour));
}

void cDIBProcess::RotateDIB(std::shared_ptr<cDIBSection1> &DIB, float &Angle, quint32 BackClr)
{
    const qint64 start = platform::clock().tickMs();
    std::shared_ptr<cDIBSection1> source = std::move(DIB);
    // From here DIB is null, so errors raised before the new section exists (91, overflow) leave
    // the caller with no bitmap.
    DIB.reset();

    // Degrees become radians with the sign reversed: 90 becomes about -1.5708, which gives c near
    // 0 and s of -1.
    Angle = float((std::atan(1.0) * 4.0 / -180.0) * double(Angle));
    const float c = float(std::cos(double(Angle)));
    const float s = float(std::sin(double(Angle)));
    if (!source)
        platform::raiseError(91);

    // A source without pixel memory has nothing to turn.
    const bool empty = source->DIBSectionBitsPtr() == nullptr;
    const qint64 W = empty ? 0 : source->Width();
    const qint64 H = empty ? 0 : source->Height();

    // The corners after the turn; (0, 0) stays where it is.
    const qint32 x1 = roundedLong(double(c) * (W - 1));
    const qint32 y1 = roundedLong(double(s) * (W - 1));
    const qint32 x2 = roundedLong(double(s) * (1 - H));
    const qint32 y2 = roundedLong(double(c) * (H - 1));
    const qint32 x3 = roundedLong(double(c) * (W - 1) - double(s) * (H - 1));
    const qint32 y3 = roundedLong(double(s) * (W - 1) + double(c) * (H - 1));
    // For W = 4 and H = 3 at 90 degrees, the corners are (0, 0), (0, -3), (2, 0) and (2, -3). So x
    // runs from 0 to 2 and y from -3 to 0, and the target is 3 x 4.
    const qint64 xmin = std::min({0, x1, x2, x3});
    const qint64 xmax = std::max({0, x1, x2, x3});
    const qint64 ymin = std::min({0, y1, y2, y3});
    const qint64 ymax = std::max({0, y1, y2, y3});

    // The target holds every position the turned corners span, both ends included. An empty
    // source has no positions: its corners (with W - 1 = H - 1 = -1) span a small target that
    // holds only the background, 1 x 1 at a quarter turn.
    const qint64 targetW = empty ? xmax - xmin : xmax - xmin + 1;
    const qint64 targetH = empty ? ymax - ymin : ymax - ymin + 1;
    if (targetW > std::numeric_limits<qint32>::max() || targetH > std::numeric_limits<qint32>::max())
        platform::raiseError(platform::errOverflow);

    emit InitProgress(qint32(targetH - 1));

    DIB = std::make_shared<cDIBSection1>();
    if (!DIB->Create(qint32(targetW), qint32(targetH)))
        platform::raiseError(7);

    // Blue goes in bits 0 to 7, green in 8 to 15 and red in 16 to 23, the layout of the section's
    // Format_RGB32 pixels; the highest byte stays 0.
    const quint32 back = quint32(GetBlue(BackClr)) | (quint32(GetGreen(BackClr)) << 8)
                         | (quint32(GetRed(BackClr)) << 16);
    if (empty) {
        auto *to = reinterpret_cast<quint32 *>(DIB->DIBSectionBitsPtr());
        for (qint64 y = 0; y < targetH; ++y) {
            std::fill(to + y * targetW, to + (y + 1) * targetW, back);
            emit Progress(qint32(y));
        }
    } else {
        const auto *from = reinterpret_cast<const quint32 *>(source->DIBSectionBitsPtr());
        auto *to = reinterpret_cast<quint32 *>(DIB->DIBSectionBitsPtr());
        const double cd = c;
        const double sd = s;
        for (qint64 y = 0; y < targetH; ++y) {
            quint32 *row = to + y * targetW;
            for (qint64 x = 0; x < targetW; ++x) {
                // Adding xmin and ymin moves each target position back into turned coordinates;
                // turning it back by the angle and rounding picks the nearest source pixel.
                const double sx = std::nearbyint(cd * double(x + xmin) + sd * double(y + ymin));
                const double sy = std::nearbyint(cd * double(y + ymin) - sd * double(x + xmin));
                // A 32-bit row is exactly W x 4 bytes, so pixel (sx, sy) sits at index sy x W + sx
                // with no padding.
                if (sx >= 0 && sx <= double(W - 1) && sy >= 0 && sy <= double(H - 1))
                    row[x] = from[qint64(sy) * W + qint64(sx)];
                else
                    row[x] = back;
            }
            emit Progress(qint32(y));
        }
    }

    source.reset();
    emit Complete(qint32(platform::clock().tickMs() - start));
}

} // namespace core
