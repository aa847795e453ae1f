#pragma once
// What the two device-independent bitmaps share: the header, the pixel memory (rows bottom row
// first) and the paint target that draws on it, with the ways they are made, freed and put on
// the clipboard. Depth, row length and pixel layout belong to each bitmap and are passed in.
#include "core/devicecontext.h"

#include <functional>
#include <memory>

namespace core {

class DibSectionBase {
public:
    DibSectionBase(const DibSectionBase &) = delete;
    DibSectionBase &operator=(const DibSectionBase &) = delete;

    // Frees the pixel memory and the paint target; the header keeps its values.
    void ClearUp();
    // The header's size: kept after ClearUp.
    qint32 Width() const { return m_bi.biWidth; }
    qint32 Height() const { return m_bi.biHeight; }
    // The object's paint target (nullptr when empty).
    DeviceContext *hDC() const { return m_dc.get(); }
    // A handle that names the section (0 when empty).
    quintptr hDIB() const { return quintptr(m_bits.get()); }
    // Start of the pixel memory (nullptr when empty). Valid until the next Create or ClearUp.
    uchar *DIBSectionBitsPtr() const { return m_bits.get(); }

protected:
    DibSectionBase() = default;
    ~DibSectionBase() { ClearUp(); }

    // A negative width or height stands for the object's own.
    void ownSizeIfNegative(qint32 &width, qint32 &height) const
    {
        if (width < 0)
            width = Width();
        if (height < 0)
            height = Height();
    }
    // Fills the header for width x height at bitCount bits a pixel, nothing else set.
    void setHeader(qint32 width, qint32 height, qint16 bitCount);
    // With the header set: records the image size (bytesPerScanLine x height; beyond 32 bits it
    // fails with 6) and, for sizes of 1 or more, makes zero-filled pixel memory of that size in
    // the given format. The memory replaces any earlier memory of the object and is selected into
    // the object's own paint target (made when missing); hDIB receives its handle. False when no
    // memory is made.
    bool makeMemory(qint32 bytesPerScanLine, QImage::Format format, quintptr &hDIB);
    // Empties the object and makes it again by createDIB (the bitmap's own CreateDIB) on a new
    // paint target; when that fails or raises an error the object is left empty.
    bool recreate(const std::function<bool(DeviceContext *)> &createDIB);

    // The message for copying to the clipboard as a DIB, which is not done.
    static void refuseClipboardDIB();
    // Puts a width x height bitmap on the clipboard: black, then drawn on by paint. False when
    // the bitmap cannot be made or paint gives false.
    static bool copyPaintedToClipboard(qint32 width, qint32 height, const std::function<bool(DeviceContext &)> &paint);

    BitmapInfoHeader m_bi;
    std::unique_ptr<DeviceContext> m_dc;
    std::unique_ptr<uchar[]> m_bits;
};

} // namespace core
