#pragma once
// A paint target of our own in place of the platform's device contexts: it draws on one surface
// at a time (an image that a window shows, or the pixel memory of a bitmap section whose rows are
// stored bottom row first) and offers the block and stretch transfers between two of them.
// Coordinates are always measured from the top-left corner of the picture as seen, whatever the
// row order of the memory underneath.
#include <QImage>
#include <QRect>
#include <QtGlobal>

namespace core {

// Raster operation of the transfers: plain copy. It is the only one the program uses; the
// transfers refuse any other.
inline constexpr qint32 SRCCOPY = 0x00CC0020;

// Stretch modes: HALFTONE averages the source pixels (smooth), the others pick the nearest.
enum StretchBltModes : int { BLACKONWHITE = 1, WHITEONBLACK = 2, COLORONCOLOR = 3, HALFTONE = 4 };

// Pixel memory owned by someone else; `bottomFirst` when row 0 in memory is the bottom row of the
// picture. Formats of 16, 24 or 32 bits per pixel.
struct PixelMemory {
    uchar *bits = nullptr;
    int width = 0;
    int height = 0;
    qsizetype bytesPerLine = 0;
    QImage::Format format = QImage::Format_Invalid;
    bool bottomFirst = false;
};

// The 40-byte header that describes a device-independent bitmap, field for field.
struct BitmapInfoHeader {
    qint32 biSize = 40;
    qint32 biWidth = 0;
    qint32 biHeight = 0;
    qint16 biPlanes = 0;
    qint16 biBitCount = 0;
    qint32 biCompression = 0; // 0: uncompressed RGB
    qint32 biSizeImage = 0;
    qint32 biXPelsPerMeter = 0;
    qint32 biYPelsPerMeter = 0;
    qint32 biClrUsed = 0;
    qint32 biClrImportant = 0;

    static constexpr int byteSize = 40;
    // Little-endian bytes as they stand in a bitmap file.
    QByteArray toBytes() const;
    static BitmapInfoHeader fromBytes(const uchar *p);
};

class DeviceContext {
public:
    DeviceContext() = default;
    // Draws on an image owned by the caller (a window's canvas); rows top first.
    explicit DeviceContext(QImage *image);
    explicit DeviceContext(const PixelMemory &memory);
    DeviceContext(const DeviceContext &) = delete;
    DeviceContext &operator=(const DeviceContext &) = delete;

    void select(QImage *image);
    void select(const PixelMemory &memory);
    void deselect();
    bool hasSurface() const;
    int width() const;
    int height() const;
    QRect bounds() const { return QRect(0, 0, width(), height()); }

    // Sets the stretch mode used by stretchBlt; answers the previous one (0 for an unknown mode,
    // which is then not taken).
    int SetStretchBltMode(int mode);
    int GetStretchBltMode() const { return m_stretchMode; }

    // The pixels of a rectangle as a new image, rows top first; the parts outside the surface
    // are cut off (a null image when nothing is left).
    QImage read(const QRect &r) const;
    // Puts an image (rows top first) with its top-left corner at `at`, converted to the
    // surface's pixel format and cut to the surface. False when there is no surface.
    bool write(const QPoint &at, const QImage &image);

    // Copies w x h pixels at (xSrc, ySrc) of src to (x, y). Parts of the rectangle that lie
    // outside either surface are left alone. False without both surfaces, for sizes below 1, or
    // a raster operation other than SRCCOPY.
    bool bitBlt(int x, int y, int w, int h, const DeviceContext *src, int xSrc, int ySrc, qint32 rop);
    // Scales the source rectangle onto the destination rectangle (smooth in HALFTONE mode).
    bool stretchBlt(int x, int y, int w, int h, const DeviceContext *src, int xSrc, int ySrc, int wSrc, int hSrc,
                    qint32 rop);

private:
    PixelMemory current() const;

    QImage *m_image = nullptr;
    PixelMemory m_memory;
    int m_stretchMode = BLACKONWHITE;
};

} // namespace core
