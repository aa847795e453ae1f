#pragma once
// A 32-bit device-independent bitmap with its own paint target: loads picture files, draws into
// picture boxes (plain copy or smooth stretch) and is what the rotation turns. Rows are stored
// bottom row first, each pixel as the bytes blue, green, red and a fourth byte without colour;
// a row is exactly 4 x width bytes.
#include "core/dibsectionbase.h"
#include "platform/picture.h"

#include <QByteArrayView>
#include <QString>
#include <memory>

namespace core {

class cDIBSection1 : public DibSectionBase {
public:
    cDIBSection1() = default;

    // ((width x bit count + 31) \ 32) x 4 when width > 0, else 0; fails with 6 on overflow.
    qint32 BytesPerScanLine() const;
    // Bits per pixel of the header: 0 for a new object, 32 once created.
    qint32 ColorBit() const { return m_bi.biBitCount; }
    // Puts a region (negative sizes: the object's own) on the clipboard as a bitmap. With bAsDIB
    // it shows a message and copies nothing; an empty object copies nothing. True when the
    // clipboard took it.
    bool CopyToClipboard(qint32 lSrcLeft, qint32 lSrcTop, qint32 lSrcWidth, qint32 lSrcHeight, bool bAsDIB);
    // Empties the object and makes a blank Width x Height bitmap; false (object empty) when it
    // cannot be made.
    bool Create(qint32 Width, qint32 Height);
    // Fills the 32-bit header and makes zero-filled pixel memory, which replaces any earlier
    // memory and is selected into the object's own paint target; hDIB receives its handle.
    bool CreateDIB(DeviceContext *lhDC, qint32 Width, qint32 Height, quintptr &hDIB);
    // Loads a picture file: BMP, JPEG, GIF, PNG and the other bitmap formats that can be read.
    // False for a missing file and for a file that gives no bitmap (an icon, garbage); the
    // object is then left as it was.
    bool CreateFromFile(const QString &sFileName);
    // Copies a region of a bitmap; a negative width or height takes the bitmap's whole size. A
    // null bitmap empties the object and gives false.
    bool CreateFromHandle(const QImage &hBmp, qint32 lSrcLeft, qint32 lSrcTop, qint32 lSrcWidth, qint32 lSrcHeight);
    // Copies a bitmap by its rows, bottom row first, into a section of the given size (negative:
    // the bitmap's); the source position is not used.
    bool CreateFromImage(const QImage &hImage, qint32 lSrcLeft, qint32 lSrcTop, qint32 lSrcWidth, qint32 lSrcHeight);
    // Loads a packed bitmap: the 40-byte header followed by its pixels. Uncompressed bitmaps of
    // 16, 24 and 32 bits per pixel are read in their own layout; the bytes must hold every row.
    bool CreateFromPackedDIBPointer(QByteArrayView pDIB);
    // CreateFromHandle with the bitmap of a picture; no picture object fails with 91.
    bool CreateFromPicture(const platform::Picture &picThis, qint32 lSrcLeft, qint32 lSrcTop, qint32 lSrcWidth,
                           qint32 lSrcHeight);
    // The header's image size in bytes.
    qint32 dataSize() const { return m_bi.biSizeImage; }
    // The rectangle of the picture fitted into DstW x DstH, centred; with StretchFit, or when the
    // picture is larger, it is scaled to touch the nearer edges.
    void GetBestFitInfo(qint32 DstW, qint32 DstH, qint32 &bfx, qint32 &bfy, qint32 &bfW, qint32 &bfH,
                        bool StretchFit) const;
    // Copies from lSrcDC at (lSrcLeft, lSrcTop) into the object at (lDestLeft, lDestTop); a
    // negative width or height means the object's own.
    void LoadPictureBlt(const DeviceContext *lSrcDC, qint32 lDestLeft, qint32 lDestTop, qint32 lDestWidth,
                        qint32 lDestHeight, qint32 lSrcLeft, qint32 lSrcTop, qint32 eRop);
    // Draws the object into lhDC; negative sizes mean the object's own. APIProc 1 and 2 copy
    // without scaling (from the paint target, from the memory), 3 and 4 stretch the source
    // rectangle onto the destination rectangle in HALFTONE mode (lhDC's mode is restored
    // afterwards). Any other APIProc draws nothing. True when drawn.
    bool PaintPicture(DeviceContext *lhDC, qint32 APIProc, qint32 lDestLeft, qint32 lDestTop, qint32 lDestWidth,
                      qint32 lDestHeight, qint32 lSrcLeft, qint32 lSrcTop, qint32 lSrcWidth, qint32 lSrcHeight,
                      qint32 eRop);
    // Writes the bitmap as a BMP file (file header, 40-byte header, pixels) by temporary file and
    // rename. False when the object is empty or the file cannot be written.
    bool SaveBitmap(const QString &sFileName) const;

private:
    static bool FileExists(const QString &sFileName);
    // Makes a blank section of lWidth x lHeight, or of the bitmap's own size when either is
    // negative; a null bitmap empties the object and gives false.
    bool createForBitmap(const QImage &bitmap, qint32 lWidth, qint32 lHeight);
    PixelMemory memory() const;
};

} // namespace core
