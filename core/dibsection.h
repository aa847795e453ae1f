#pragma once
// A 24-bit device-independent bitmap with its own paint target. Rows are stored bottom row
// first, each pixel as the bytes blue, green, red, each row filled up to a multiple of 4 bytes.
// The pixels can be drawn with the transfers of the paint target and read or written directly
// in memory; the JPEG writer reads them from there.
#include "core/dibsectionbase.h"
#include "platform/picture.h"

#include <memory>

namespace core {

class cDIBSection : public DibSectionBase {
public:
    cDIBSection() = default;

    // Puts the picture on the clipboard as a bitmap. With bAsDIB it shows a message and copies
    // nothing; an empty object copies nothing. True when the clipboard took the picture.
    bool CopyToClipboard(bool bAsDIB);
    // Fills the header for lWidth x lHeight and makes zero-filled pixel memory for it, which
    // replaces any earlier memory of the object and is selected into the object's own paint
    // target. hDIB receives the section's handle. False when the memory cannot be made (sizes
    // below 1, no memory); an overflowing size fails with 6.
    bool CreateDIB(DeviceContext *lhDC, qint32 lWidth, qint32 lHeight, quintptr &hDIB);
    // Makes the object a copy of a bitmap picture. No picture object fails with 91; a picture
    // that holds no bitmap leaves the object empty. True when the object holds the copy.
    bool CreateFromPicture(const platform::Picture &picThis);
    // Empties the object and makes a blank lWidth x lHeight bitmap; false (object empty) when it
    // cannot be made.
    bool Create(qint32 lWidth, qint32 lHeight);
    // (width x 3 + 3) rounded down to a multiple of 4; fails with 6 when that overflows.
    qint32 BytesPerScanLine() const;
    // Copies from lhDC at (lSrcLeft, lSrcTop) into the object at (0, 0); a negative width or
    // height means the object's own.
    void LoadPictureBlt(const DeviceContext *lhDC, qint32 lSrcLeft, qint32 lSrcTop, qint32 lSrcWidth,
                        qint32 lSrcHeight, qint32 eRop);
    // Copies from the object at (lSrcLeft, lSrcTop) to lhDC at (lDestLeft, lDestTop); a negative
    // width or height means the object's own.
    void PaintPicture(DeviceContext *lhDC, qint32 lDestLeft, qint32 lDestTop, qint32 lDestWidth, qint32 lDestHeight,
                      qint32 lSrcLeft, qint32 lSrcTop, qint32 eRop);
    // Fills the picture with random values: grey pixels with bGray, otherwise blue 0 and random
    // green and red.
    void RandomiseBits(bool bGray);
    // A bilinear resized copy (height first); nullptr when it cannot be made. Resizing a source
    // less than 2 pixels wide or high fails with 9.
    std::unique_ptr<cDIBSection> Resample(qint32 lNewHeight, qint32 lNewWidth);

private:
    void ResampleBilinear(cDIBSection &cDibTo);
};

} // namespace core
