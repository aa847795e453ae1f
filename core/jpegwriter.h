#pragma once
// Writes the 24-bit picture of a cDIBSection as a JPEG file of a given quality. The file is
// written to a temporary file and renamed over the target, so a failure leaves any old file
// whole; a file that is replaced keeps its modification and access times and its mode.
#include "core/dibsection.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace core {

// The encoder behind SaveDIBToJPG. Every step answers a status: 0 for success, anything else is
// a failure whose code goes into the error text.
class JpegEncoder {
public:
    virtual ~JpegEncoder() = default;
    virtual int init() = 0;
    // Encodes the picture (rows top first) into out.
    virtual int write(const QImage &image, int quality, QByteArray &out) = 0;
    // Releases what init took; called once after every successful init.
    virtual void free() = 0;
};

// Status codes of the built-in encoder.
enum JpegStatus : int {
    jpegOk = 0,
    jpegNoEncoder = -1,   // no JPEG support in the image library
    jpegNoPicture = -2,   // the bitmap holds no pixels
    jpegEncodeFailed = -3,
};

// Installs the encoder that SaveDIBToJPG uses (nullptr: the built-in one); answers the previous.
JpegEncoder *setJpegEncoder(JpegEncoder *encoder);

// Writes cDib as a JPEG file of quality lQuality (1 to 100) to sFile and answers true. Failures
// are errors: 26001 "Failed to initialise the IJL library: " or "Failed to save to JPG " with the
// encoder's status; a replaced file without write permission (read-only) fails with 70 before
// anything is written; other file errors with their numbers. The bitmap is not changed.
bool SaveDIBToJPG(const cDIBSection &cDib, const QString &sFile, qint32 lQuality);

} // namespace core
