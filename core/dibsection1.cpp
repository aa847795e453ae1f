/*
 * Implements the 32-bit section, whose memory holds Format_RGB32 pixels with the bottom row first.
 * Every creation path ends in Create, which passes CreateDIB to the base class's recreate. Files,
 * pictures and bitmap handles are then copied in by bitBlt on the object's paint target; images
 * and packed DIBs are copied row by row straight into m_bits. memory() describes the same pixels
 * as PixelMemory, so a second DeviceContext can read them directly. PaintPicture chooses a block
 * or a stretched transfer out, and SaveBitmap writes both headers and the rows.
 */
#include "core/dibsection1.h"

#include "core/fileio.h"
#include "core/vb.h"
#include "platform/error.h"

#include <QtEndian>
#include <cstring>
#include <limits>

namespace core {
namespace {

constexpr qint64 int32Max = std::numeric_limits<qint32>::max();

// Row length of an uncompressed bitmap of that width and depth, in 64 bits.
qint64 rowBytes(qint64 width, qint64 bitCount) { return ((width * bitCount + 31) / 32) * 4; }

} // namespace

qint32 cDIBSection1::BytesPerScanLine() const
{
    // Width 5 at 32 bits gives (160 + 31) / 32 x 4 = 20 bytes; a width of 0 or less gives 0 before
    // anything is multiplied.
    if (m_bi.biWidth <= 0)
        return 0;
    if (qint64(m_bi.biWidth) * m_bi.biBitCount + 31 > int32Max)
        platform::raiseError(platform::errOverflow);
    return qint32(rowBytes(m_bi.biWidth, m_bi.biBitCount));
}

PixelMemory cDIBSection1::memory() const
{
    if (!m_bits)
        return {};
    // bottomFirst makes DeviceContext flip rows, so this view and the paint target both use
    // picture coordinates from the top-left.
    return PixelMemory{m_bits.get(), Width(), Height(), BytesPerScanLine(), QImage::Format_RGB32, true};
}

bool cDIBSection1::CreateDIB(DeviceContext *lhDC, qint32 Width, qint32 Height, quintptr &hDIB)
{
    // Every screen this program runs on is true-colour, so the section needs nothing of lhDC.
    Q_UNUSED(lhDC);
    setHeader(Width, Height, 32);
    return makeMemory(BytesPerScanLine(), QImage::Format_RGB32, hDIB);
}

bool cDIBSection1::Create(qint32 Width, qint32 Height)
{
    return recreate([&](DeviceContext *dc) {
        quintptr handle = 0;
        return CreateDIB(dc, Width, Height, handle);
    });
}

bool cDIBSection1::createForBitmap(const QImage &bitmap, qint32 lWidth, qint32 lHeight)
{
    if (bitmap.isNull()) {
        ClearUp();
        return false;
    }
    // A negative width or height gives the section the bitmap's full size; otherwise it takes the
    // requested size, which may differ from the bitmap's.
    const bool whole = lWidth < 0 || lHeight < 0;
    return Create(whole ? bitmap.width() : lWidth, whole ? bitmap.height() : lHeight);
}

bool cDIBSection1::FileExists(const QString &sFileName) { return fileio::fileExists(sFileName); }

bool cDIBSection1::CreateFromFile(const QString &sFileName)
{
    // A missing file, a file the loader rejects and a picture that is not a bitmap all answer
    // false without raising.
    if (!FileExists(sFileName))
        return false;
    platform::Picture picture;
    try {
        picture = platform::LoadPicture(sFileName);
    } catch (const platform::VbError &) {
        return false; // not a picture file that can be read
    }
    if (!picture || picture->Type() != platform::vbPicTypeBitmap)
        return false;
    return CreateFromHandle(picture->Handle(), 0, 0, -1, -1);
}

bool cDIBSection1::CreateFromHandle(const QImage &hBmp, qint32 lSrcLeft, qint32 lSrcTop, qint32 lSrcWidth,
                                    qint32 lSrcHeight)
{
    if (!createForBitmap(hBmp, lSrcWidth, lSrcHeight))
        return false;
    // The copy exists because DeviceContext needs a non-const QImage pointer; the block goes from
    // (lSrcLeft, lSrcTop) to (0, 0).
    QImage bitmap = hBmp;
    const DeviceContext source(&bitmap);
    LoadPictureBlt(&source, 0, 0, lSrcWidth, lSrcHeight, lSrcLeft, lSrcTop, SRCCOPY);
    return true;
}

bool cDIBSection1::CreateFromImage(const QImage &hImage, qint32 lSrcLeft, qint32 lSrcTop, qint32 lSrcWidth,
                                   qint32 lSrcHeight)
{
    Q_UNUSED(lSrcLeft);
    Q_UNUSED(lSrcTop);
    if (!createForBitmap(hImage, lSrcWidth, lSrcHeight))
        return false;
    // Row n of the section (from the bottom) is row n of the bitmap counted from its bottom.
    const QImage pixels = hImage.convertToFormat(QImage::Format_RGB32);
    const int columns = qMin(Width(), pixels.width());
    const qsizetype stride = BytesPerScanLine();
    // Only the overlap of section and image is copied, 4 bytes per column; with an image 3 rows
    // high, section row 0 receives image row 2.
    for (int row = 0; row < Height() && row < pixels.height(); ++row)
        std::memcpy(m_bits.get() + row * stride, pixels.constScanLine(pixels.height() - 1 - row), size_t(columns) * 4);
    return true;
}

bool cDIBSection1::CreateFromPackedDIBPointer(QByteArrayView pDIB)
{
    if (pDIB.size() < BitmapInfoHeader::byteSize)
        return false;
    // m_bi keeps the header read here even when the checks below refuse the data.
    m_bi = BitmapInfoHeader::fromBytes(reinterpret_cast<const uchar *>(pDIB.data()));
    if (m_bi.biBitCount <= 15)
        return false;
    const BitmapInfoHeader packed = m_bi;
    QImage::Format format = QImage::Format_Invalid;
    // Only uncompressed 16-, 24- and 32-bit rows are read; these Qt formats let convertToFormat
    // give 4-byte pixels.
    switch (packed.biBitCount) {
    case 16: format = QImage::Format_RGB555; break;
    case 24: format = QImage::Format_BGR888; break;
    case 32: format = QImage::Format_RGB32; break;
    default: return false;
    }
    if (packed.biCompression != 0 || packed.biSize < BitmapInfoHeader::byteSize || packed.biWidth < 1
        || packed.biHeight < 1)
        return false;
    // The pixels follow the header; every row must be there.
    const qint64 stride = rowBytes(packed.biWidth, packed.biBitCount);
    // The pixels begin biSize bytes in. A 2 x 2 24-bit DIB has rows of (48 + 31) / 32 x 4 = 8
    // bytes, so it needs 16 bytes after the header.
    if (pDIB.size() - packed.biSize < stride * packed.biHeight)
        return false;
    if (!Create(packed.biWidth, packed.biHeight))
        return false;
    const QImage rows(reinterpret_cast<const uchar *>(pDIB.data()) + packed.biSize, packed.biWidth, packed.biHeight,
                      qsizetype(stride), format);
    const QImage pixels = rows.convertToFormat(QImage::Format_RGB32);
    const qsizetype ownStride = BytesPerScanLine();
    // The packed rows and the section are both bottom row first, so row n goes to row n unchanged;
    // each converted row is exactly ownStride bytes.
    for (int row = 0; row < Height(); ++row)
        std::memcpy(m_bits.get() + row * ownStride, pixels.constScanLine(row), size_t(ownStride));
    return dataSize() > 0;
}

bool cDIBSection1::CreateFromPicture(const platform::Picture &picThis, qint32 lSrcLeft, qint32 lSrcTop,
                                     qint32 lSrcWidth, qint32 lSrcHeight)
{
    if (!picThis)
        platform::raiseError(91);
    const QImage bitmap = picThis->Type() == platform::vbPicTypeBitmap ? picThis->Handle() : QImage();
    return CreateFromHandle(bitmap, lSrcLeft, lSrcTop, lSrcWidth, lSrcHeight);
}

void cDIBSection1::GetBestFitInfo(qint32 DstW, qint32 DstH, qint32 &bfx, qint32 &bfy, qint32 &bfW, qint32 &bfH,
                                  bool StretchFit) const
{
    const qint32 w = Width();
    const qint32 h = Height();
    if (w <= DstW && h <= DstH && !StretchFit) {
        bfW = w;
        bfH = h;
    } else {
        // Floating division: by zero fails with 11, zero by zero with 6.
        auto ratio = [](qint32 num, qint32 den) {
            if (den == 0)
                platform::raiseError(num == 0 ? platform::errOverflow : 11);
            return float(double(num) / den);
        };
        const float sx = ratio(DstW, w);
        const float sy = ratio(DstH, h);
        // The smaller ratio decides, so the whole picture fits. A 200 x 100 picture in a 100 x 100
        // target gives sx 0.5 and sy 1, so bfW is 100 and bfH 50, and centring puts bfx at 0 and
        // bfy at 25.
        if (sx >= sy) {
            bfH = DstH;
            bfW = vb::CLng(double(sy) * w);
        } else {
            bfW = DstW;
            bfH = vb::CLng(double(sx) * h);
        }
    }
    bfx = (DstW - bfW) / 2;
    bfy = (DstH - bfH) / 2;
}

void cDIBSection1::LoadPictureBlt(const DeviceContext *lSrcDC, qint32 lDestLeft, qint32 lDestTop, qint32 lDestWidth,
                                  qint32 lDestHeight, qint32 lSrcLeft, qint32 lSrcTop, qint32 eRop)
{
    ownSizeIfNegative(lDestWidth, lDestHeight);
    if (m_dc)
        m_dc->bitBlt(lDestLeft, lDestTop, lDestWidth, lDestHeight, lSrcDC, lSrcLeft, lSrcTop, eRop);
}

bool cDIBSection1::PaintPicture(DeviceContext *lhDC, qint32 APIProc, qint32 lDestLeft, qint32 lDestTop,
                                qint32 lDestWidth, qint32 lDestHeight, qint32 lSrcLeft, qint32 lSrcTop,
                                qint32 lSrcWidth, qint32 lSrcHeight, qint32 eRop)
{
    ownSizeIfNegative(lDestWidth, lDestHeight);
    // Only the stretch modes 3 and 4 use the source size; modes 1 and 2 copy the destination size.
    ownSizeIfNegative(lSrcWidth, lSrcHeight);
    if (!lhDC)
        return false;
    // Modes 2 and 4 read the section's memory straight, 1 and 3 go through the paint target;
    // both see the same pixels.
    const DeviceContext bits(memory());
    switch (APIProc) {
    case 1:
        return lhDC->bitBlt(lDestLeft, lDestTop, lDestWidth, lDestHeight, m_dc.get(), lSrcLeft, lSrcTop, eRop);
    case 2:
        return lhDC->bitBlt(lDestLeft, lDestTop, lDestWidth, lDestHeight, &bits, lSrcLeft, lSrcTop, eRop);
    case 3:
    case 4: {
        // SetStretchBltMode only ever holds modes 1 to 4, so the previous mode it answers can
        // always be restored after drawing.
        const int previous = lhDC->SetStretchBltMode(HALFTONE);
        const bool drawn = lhDC->stretchBlt(lDestLeft, lDestTop, lDestWidth, lDestHeight,
                                            APIProc == 3 ? m_dc.get() : &bits, lSrcLeft, lSrcTop, lSrcWidth,
                                            lSrcHeight, eRop);
        lhDC->SetStretchBltMode(previous);
        return drawn;
    }
    default:
        return false;
    }
}

bool cDIBSection1::CopyToClipboard(qint32 lSrcLeft, qint32 lSrcTop, qint32 lSrcWidth, qint32 lSrcHeight, bool bAsDIB)
{
    ownSizeIfNegative(lSrcWidth, lSrcHeight);
    if (bAsDIB) {
        refuseClipboardDIB();
        return false;
    }
    if (!m_bits || lSrcWidth < 1 || lSrcHeight < 1)
        return false;
    return copyPaintedToClipboard(lSrcWidth, lSrcHeight, [&](DeviceContext &target) {
        // Mode 1 copies lSrcWidth x lSrcHeight from (lSrcLeft, lSrcTop) to the top-left of the
        // target that the clipboard copy provides.
        return PaintPicture(&target, 1, 0, 0, lSrcWidth, lSrcHeight, lSrcLeft, lSrcTop, -1, -1, SRCCOPY);
    });
}

bool cDIBSection1::SaveBitmap(const QString &sFileName) const
{
    if (!m_bits)
        return false;
    // A 14-byte file header comes before the 40-byte info header, so the rows start at offset 54
    // and the file is 54 bytes longer than the pixel data.
    QByteArray file(14, '\0');
    uchar *p = reinterpret_cast<uchar *>(file.data());
    p[0] = 0x42;
    p[1] = 0x4D;
    // After the two signature bytes, the total file size goes at offset 2 and the offset of the
    // pixels at 10.
    qToLittleEndian<qint32>(dataSize() + 54, p + 2);
    qToLittleEndian<qint32>(54, p + 10);
    file += m_bi.toBytes();
    // Rows are written as stored in memory, bottom row first.
    file += QByteArray(reinterpret_cast<const char *>(m_bits.get()), dataSize());
    try {
        fileio::writeFileAtomic(sFileName, file);
    } catch (const platform::VbError &) {
        // A failed write answers false instead of raising.
        return false;
    }
    return true;
}

} // namespace core
