#pragma once
// Rotation of 32-bit bitmaps by any angle into a new bitmap just large enough for the turned
// picture, with nearest-neighbour sampling; pixels no source pixel covers take a background
// colour. Progress is announced through three signals raised synchronously during the call.
#include "core/dibsection1.h"

#include <QObject>
#include <memory>

namespace core {

class cDIBProcess : public QObject {
    Q_OBJECT
public:
    explicit cDIBProcess(QObject *parent = nullptr) : QObject(parent) {}

    // Replaces DIB by a new bitmap holding its picture turned by Angle degrees (positive:
    // clockwise on screen). The new bitmap spans every turned pixel: a quarter turn of W x H gives
    // H x W. BackClr is a colour 0x00BBGGRR or a system colour (highest byte 0x80). Angle is
    // rewritten as radians with the sign reversed. No source object fails with 91; a new bitmap
    // that cannot be made fails with 7, leaving it empty in DIB.
    void RotateDIB(std::shared_ptr<cDIBSection1> &DIB, float &Angle, quint32 BackClr);

signals:
    // Before the target is made: its height - 1.
    void InitProgress(qint32 Max);
    // After each target row (0-based).
    void Progress(qint32 lPosition);
    // After the last row: milliseconds since the call began.
    void Complete(qint32 lTimeMs);

private:
    static uchar GetBlue(quint32 colour) { return uchar((ResolveColor(colour) >> 16) & 0xFF); }
    static uchar GetGreen(quint32 colour) { return uchar((ResolveColor(colour) >> 8) & 0xFF); }
    static uchar GetRed(quint32 colour) { return uchar(ResolveColor(colour) & 0xFF); }
    static quint32 ResolveColor(quint32 colour);
};

} // namespace core
