/*
 * Implements the paint target declared alongside. A DeviceContext holds at most one surface,
 * either a caller's QImage or borrowed PixelMemory, and select and deselect switch between them.
 * Transfers run in two steps. read() clips a source rectangle and returns a copy with the top row
 * first, flipping bottom-first memory. write() converts that copy to the destination's format and
 * copies it row by row into the memory that current() describes. bitBlt clips against the source
 * and shifts the destination to match; stretchBlt scales the pixels it reads before writing them.
 */
#include "core/devicecontext.h"

#include <QByteArray>
#include <QtEndian>
#include <cmath>
#include <cstring>

namespace core {

QByteArray BitmapInfoHeader::toBytes() const
{
    // Fields sit at fixed offsets, 4 bytes each except biPlanes and biBitCount at 12 and 14, which
    // take 2; the last field ends at byte 40.
    QByteArray b(byteSize, '\0');
    uchar *p = reinterpret_cast<uchar *>(b.data());
    qToLittleEndian<qint32>(biSize, p + 0);
    qToLittleEndian<qint32>(biWidth, p + 4);
    qToLittleEndian<qint32>(biHeight, p + 8);
    qToLittleEndian<qint16>(biPlanes, p + 12);
    qToLittleEndian<qint16>(biBitCount, p + 14);
    qToLittleEndian<qint32>(biCompression, p + 16);
    qToLittleEndian<qint32>(biSizeImage, p + 20);
    qToLittleEndian<qint32>(biXPelsPerMeter, p + 24);
    qToLittleEndian<qint32>(biYPelsPerMeter, p + 28);
    qToLittleEndian<qint32>(biClrUsed, p + 32);
    qToLittleEndian<qint32>(biClrImportant, p + 36);
    return b;
}

BitmapInfoHeader BitmapInfoHeader::fromBytes(const uchar *p)
{
    // Precondition: p points at at least byteSize readable bytes; the length is not checked here.
    BitmapInfoHeader h;
    h.biSize = qFromLittleEndian<qint32>(p + 0);
    h.biWidth = qFromLittleEndian<qint32>(p + 4);
    h.biHeight = qFromLittleEndian<qint32>(p + 8);
    h.biPlanes = qFromLittleEndian<qint16>(p + 12);
    h.biBitCount = qFromLittleEndian<qint16>(p + 14);
    h.biCompression = qFromLittleEndian<qint32>(p + 16);
    h.biSizeImage = qFromLittleEndian<qint32>(p + 20);
    h.biXPelsPerMeter = qFromLittleEndian<qint32>(p + 24);
    h.biYPelsPerMeter = qFromLittleEndian<qint32>(p + 28);
    h.biClrUsed = qFromLittleEndian<qint32>(p + 32);
    h.biClrImportant = qFromLittleEndian<qint32>(p + 36);
    return h;
}

DeviceContext::DeviceContext(QImage *image) { select(image); }
DeviceContext::DeviceContext(const PixelMemory &memory) { select(memory); }

void DeviceContext::select(QImage *image)
{
    m_memory = {};
    m_image = image;
}

void DeviceContext::select(const PixelMemory &memory)
{
    m_image = nullptr;
    m_memory = memory;
}

void DeviceContext::deselect()
{
    m_image = nullptr;
    m_memory = {};
}

bool DeviceContext::hasSurface() const
{
    if (m_image)
        return !m_image->isNull();
    return m_memory.bits && m_memory.width > 0 && m_memory.height > 0;
}

int DeviceContext::width() const { return hasSurface() ? (m_image ? m_image->width() : m_memory.width) : 0; }
int DeviceContext::height() const { return hasSurface() ? (m_image ? m_image->height() : m_memory.height) : 0; }

int DeviceContext::SetStretchBltMode(int mode)
{
    // Unknown modes answer 0 and keep the current mode, so m_stretchMode always holds 1 to 4 and
    // any previous mode this answers can be set again.
    if (mode < BLACKONWHITE || mode > HALFTONE)
        return 0;
    const int previous = m_stretchMode;
    m_stretchMode = mode;
    return previous;
}

PixelMemory DeviceContext::current() const
{
    if (!hasSurface())
        return {};
    if (m_image) {
        // Writing goes through bits(), which gives the canvas its own copy of shared pixels.
        return {m_image->bits(), m_image->width(), m_image->height(), m_image->bytesPerLine(), m_image->format(),
                false};
    }
    return m_memory;
}

QImage DeviceContext::read(const QRect &r) const
{
    // A request of (-5, -5, 10, 10) reads only (0, 0, 5, 5); one wholly outside the surface gives
    // a null image.
    const QRect c = r.intersected(bounds());
    if (c.isEmpty())
        return {};
    QImage out;
    if (m_image) {
        out = m_image->copy(c);
    } else {
        const QImage view(const_cast<const uchar *>(m_memory.bits), m_memory.width, m_memory.height,
                          m_memory.bytesPerLine, m_memory.format);
        // Picture row y sits at memory row height - 1 - y. With height 10 and c covering rows 2 to
        // 4, memory rows 5 to 7 are copied, then mirrored so that row 7 comes first.
        if (m_memory.bottomFirst)
            out = view.copy(QRect(c.x(), m_memory.height - c.y() - c.height(), c.width(), c.height())).mirrored(false, true);
        else
            out = view.copy(c);
    }
    // The fourth byte of a 32-bit section carries no colour: make the pixels opaque for drawing.
    if (out.format() == QImage::Format_RGB32) {
        for (int y = 0; y < out.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
            for (int x = 0; x < out.width(); ++x)
                line[x] |= 0xFF000000u;
        }
    }
    return out;
}

bool DeviceContext::write(const QPoint &at, const QImage &image)
{
    const PixelMemory m = current();
    if (!m.bits)
        return false;
    // Whole-byte pixels can be moved with memcpy: Format_RGB32 gives 4 bytes, Format_BGR888 3,
    // Format_RGB555 2.
    const int depth = QImage::toPixelFormat(m.format).bitsPerPixel();
    if (depth % 8 != 0)
        return false; // surfaces of whole bytes per pixel only
    if (image.isNull())
        return true;
    const QRect target = QRect(at, image.size()).intersected(QRect(0, 0, m.width, m.height));
    if (target.isEmpty())
        return true;
    const QImage src = image.format() == m.format ? image : image.convertToFormat(m.format);
    const int bpp = depth / 8;
    const qsizetype rowBytes = qsizetype(target.width()) * bpp;
    for (int y = target.top(); y <= target.bottom(); ++y) {
        // Each picture row goes to the memory row it occupies; in bottom-first memory of height
        // 10, row 0 is written to memory row 9.
        const int memRow = m.bottomFirst ? m.height - 1 - y : y;
        uchar *dst = m.bits + qsizetype(memRow) * m.bytesPerLine + qsizetype(target.left()) * bpp;
        // Source offsets allow for a corner left of or above the surface: with at = (-3, 0),
        // source columns start at 3 and land at column 0.
        const uchar *s = src.constScanLine(y - at.y()) + qsizetype(target.left() - at.x()) * bpp;
        std::memcpy(dst, s, size_t(rowBytes));
    }
    return true;
}

bool DeviceContext::bitBlt(int x, int y, int w, int h, const DeviceContext *src, int xSrc, int ySrc, qint32 rop)
{
    if (!src || !hasSurface() || !src->hasSurface() || rop != SRCCOPY || w < 1 || h < 1)
        return false;
    const QRect wanted(xSrc, ySrc, w, h);
    // The source is clipped here and the destination in write(), and the destination shifts by as
    // much as the source was cut. With xSrc = -2 and w = 5, part starts at 0 with width 3 and
    // lands at x + 2.
    const QRect part = wanted.intersected(src->bounds());
    if (part.isEmpty())
        return true;
    return write(QPoint(x + part.x() - xSrc, y + part.y() - ySrc), src->read(part));
}

bool DeviceContext::stretchBlt(int x, int y, int w, int h, const DeviceContext *src, int xSrc, int ySrc, int wSrc,
                               int hSrc, qint32 rop)
{
    // Equal sizes need no scaling, so the stretch mode has no effect on them.
    if (w == wSrc && h == hSrc)
        return bitBlt(x, y, w, h, src, xSrc, ySrc, rop);
    if (!src || !hasSurface() || !src->hasSurface() || rop != SRCCOPY || w < 1 || h < 1 || wSrc < 1 || hSrc < 1)
        return false;
    const QRect wanted(xSrc, ySrc, wSrc, hSrc);
    const QRect part = wanted.intersected(src->bounds());
    if (part.isEmpty())
        return true;
    // The part of the source that exists lands on its share of the destination rectangle.
    const double fx = double(w) / wSrc;
    const double fy = double(h) / hSrc;
    // Each edge of the existing part is scaled from its offset in the wanted rectangle. With w =
    // 200, wSrc = 100, xSrc = -10 and a source 50 wide, part spans columns 0 to 49, so left is x +
    // 20 and right is x + 120.
    const int left = x + int(std::lround((part.left() - xSrc) * fx));
    const int right = x + int(std::lround((part.right() + 1 - xSrc) * fx));
    const int top = y + int(std::lround((part.top() - ySrc) * fy));
    const int bottom = y + int(std::lround((part.bottom() + 1 - ySrc) * fy));
    if (right <= left || bottom <= top)
        return true;
    // Only HALFTONE smooths; the three other modes scale to the nearest pixel.
    const Qt::TransformationMode how =
        m_stretchMode == HALFTONE ? Qt::SmoothTransformation : Qt::FastTransformation;
    return write(QPoint(left, top), src->read(part).scaled(right - left, bottom - top, Qt::IgnoreAspectRatio, how));
}

} // namespace core
