/*
 * Implements the 24-bit section. Create passes CreateDIB to the base class's recreate, which sets
 * the header and makes the memory that the object's own paint target draws on. Pixels move in and
 * out either through bitBlt on that paint target (LoadPictureBlt, PaintPicture, CreateFromPicture,
 * clipboard copies) or by direct access to m_bits, with BytesPerScanLine as the row stride
 * (RandomiseBits, resampling).
 */
#include "core/dibsection.h"

#include "platform/error.h"
#include "platform/services.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace core {
namespace {

constexpr qint64 int32Max = std::numeric_limits<qint32>::max();

} // namespace

qint32 cDIBSection::BytesPerScanLine() const
{
    // Three bytes per pixel, padded up to a multiple of 4: width 5 gives 15 + 3 = 18, rounded down
    // to 16.
    const qint64 bytes = qint64(m_bi.biWidth) * 3 + 3;
    if (bytes > int32Max)
        platform::raiseError(platform::errOverflow);
    return qint32(bytes & ~qint64(3));
}

bool cDIBSection::CreateDIB(DeviceContext *lhDC, qint32 lWidth, qint32 lHeight, quintptr &hDIB)
{
    // Every screen this program runs on is true-colour, so the section needs nothing of lhDC.
    Q_UNUSED(lhDC);
    setHeader(lWidth, lHeight, 24);
    // Format_BGR888 tells the paint target that each pixel's bytes run blue, green, red.
    return makeMemory(BytesPerScanLine(), QImage::Format_BGR888, hDIB);
}

bool cDIBSection::Create(qint32 lWidth, qint32 lHeight)
{
    return recreate([&](DeviceContext *dc) {
        quintptr handle = 0;
        // The handle is dropped; Create reports only whether the memory was made.
        return CreateDIB(dc, lWidth, lHeight, handle);
    });
}

bool cDIBSection::CreateFromPicture(const platform::Picture &picThis)
{
    if (!picThis)
        platform::raiseError(91);
    // Only a bitmap picture has a bitmap to describe; any other gives size 0 and so no section.
    QImage bitmap = picThis->Type() == platform::vbPicTypeBitmap ? picThis->Handle() : QImage();
    if (!Create(bitmap.width(), bitmap.height()))
        return false;
    // A local non-const image is needed because DeviceContext takes a QImage pointer; the copy
    // fills the new section from (0, 0).
    const DeviceContext source(&bitmap);
    LoadPictureBlt(&source, 0, 0, Width(), Height(), SRCCOPY);
    return true;
}

void cDIBSection::LoadPictureBlt(const DeviceContext *lhDC, qint32 lSrcLeft, qint32 lSrcTop, qint32 lSrcWidth,
                                 qint32 lSrcHeight, qint32 eRop)
{
    // Negative sizes become the object's own, so (-1, -1) copies a block the size of the whole
    // section.
    ownSizeIfNegative(lSrcWidth, lSrcHeight);
    if (m_dc)
        m_dc->bitBlt(0, 0, lSrcWidth, lSrcHeight, lhDC, lSrcLeft, lSrcTop, eRop);
}

void cDIBSection::PaintPicture(DeviceContext *lhDC, qint32 lDestLeft, qint32 lDestTop, qint32 lDestWidth,
                               qint32 lDestHeight, qint32 lSrcLeft, qint32 lSrcTop, qint32 eRop)
{
    ownSizeIfNegative(lDestWidth, lDestHeight);
    if (lhDC)
        lhDC->bitBlt(lDestLeft, lDestTop, lDestWidth, lDestHeight, m_dc.get(), lSrcLeft, lSrcTop, eRop);
}

bool cDIBSection::CopyToClipboard(bool bAsDIB)
{
    if (bAsDIB) {
        refuseClipboardDIB();
        return false;
    }
    if (!m_bits)
        return false;
    return copyPaintedToClipboard(Width(), Height(), [this](DeviceContext &target) {
        PaintPicture(&target, 0, 0, -1, -1, 0, 0, SRCCOPY);
        return true;
    });
}

void cDIBSection::RandomiseBits(bool bGray)
{
    if (!m_bits)
        return;
    auto draw = [] { return uchar(std::nearbyint(platform::random().next() * 255.0)); };
    const qsizetype stride = BytesPerScanLine();
    const int w = Width();
    const int h = Height();
    if (bGray) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                uchar *p = m_bits.get() + y * stride + x * 3;
                // One draw serves all three bytes, so each pixel is a single grey value.
                p[0] = p[1] = p[2] = draw();
            }
        }
    } else {
        // Byte 0 of each pixel is blue, so this gives blue 0 with green and red drawn separately;
        // this branch walks columns outermost, the grey branch rows.
        for (int x = 0; x < w; ++x) {
            for (int y = 0; y < h; ++y) {
                uchar *p = m_bits.get() + y * stride + x * 3;
                p[0] = 0;
                p[1] = draw();
                p[2] = draw();
            }
        }
    }
}

std::unique_ptr<cDIBSection> cDIBSection::Resample(qint32 lNewHeight, qint32 lNewWidth)
{
    auto result = std::make_unique<cDIBSection>();
    // The result is made before anything is read, so a size it cannot take returns nullptr and
    // leaves this object untouched.
    if (!result->Create(lNewWidth, lNewHeight))
        return nullptr;
    // An unchanged size is a plain block copy, so sources under 2 pixels wide or high can still be
    // copied at their own size.
    if (lNewWidth == Width() && lNewHeight == Height())
        result->LoadPictureBlt(m_dc.get(), 0, 0, lNewWidth, lNewHeight, SRCCOPY);
    else
        ResampleBilinear(*result);
    return result;
}

void cDIBSection::ResampleBilinear(cDIBSection &cDibTo)
{
    const int srcW = m_bits ? Width() : 0;
    const int srcH = m_bits ? Height() : 0;
    const int dstW = cDibTo.Width();
    const int dstH = cDibTo.Height();
    const qsizetype srcStride = srcW > 0 ? BytesPerScanLine() : 0;
    const qsizetype dstStride = cDibTo.BytesPerScanLine();
    // Scaling by (source - 1) / destination keeps the right neighbour xi + 1 inside the source.
    // With srcW 4 and dstW 6 the step is 0.5, and x = 5 samples 2.5, between columns 2 and 3. A
    // source 1 pixel wide has step 0, so xi + 1 = 1 falls outside and at() raises.
    const float xScale = float(double(srcW - 1) / dstW);
    const float yScale = float(double(srcH - 1) / dstH);

    // One byte of the source, refusing positions outside it as an array bound would.
    auto at = [&](qint64 x, qint64 y, int channel) -> double {
        if (x < 0 || x >= srcW || y < 0 || y >= srcH)
            platform::raiseError(platform::errOutOfRange);
        return m_bits[y * srcStride + x * 3 + channel];
    };

    for (int y = 0; y < dstH; ++y) {
        const float fy = float(double(yScale) * y);
        const qint64 yi = qint64(std::floor(fy));
        const float yf = fy - float(yi);
        for (int x = 0; x < dstW; ++x) {
            const float fx = float(double(xScale) * x);
            const qint64 xi = qint64(std::floor(fx));
            const float xf = fx - float(xi);
            uchar *out = cDibTo.m_bits.get() + y * dstStride + x * 3;
            for (int channel = 0; channel < 3; ++channel) {
                // Each channel is blended vertically in the two neighbouring columns, each result
                // rounded, then blended horizontally and rounded again; the clamp keeps the byte
                // within 0 to 255.
                const double left = std::nearbyint((1.0 - yf) * at(xi, yi, channel) + double(yf) * at(xi, yi + 1, channel));
                const double right =
                    std::nearbyint((1.0 - yf) * at(xi + 1, yi, channel) + double(yf) * at(xi + 1, yi + 1, channel));
                const double value = std::nearbyint((1.0 - xf) * left + double(xf) * right);
                out[channel] = uchar(std::clamp(value, 0.0, 255.0));
            }
        }
    }
}

} // namespace core
