#pragma once
// Copies a rectangle of one of the program's own widgets into a new bitmap picture. The pixels
// come from the widget's own rendering (with its children), never from the screen, so whatever
// covers the widget on the screen, or its being hidden, makes no difference.
#include "platform/picture.h"

#include <QList>
#include <QRgb>

class QWidget;

namespace platform::gui {

// The rectangle (LeftSrc, TopSrc, WidthSrc, HeightSrc), in pixels, measured from the widget's
// outer corner (bClient false) or from the corner of its client area, inside its frame (true).
// Parts of the rectangle outside the widget are black. No widget or a size below 1 gives a
// picture without a bitmap.
Picture CaptureWindow(QWidget *hWndSrc, bool bClient, qint32 LeftSrc, qint32 TopSrc, qint32 WidthSrc,
                      qint32 HeightSrc);

// A bitmap picture that holds the bitmap and its palette (empty on true-colour screens); a null
// bitmap gives a picture without a bitmap.
Picture CreateBitmapPicture(const QImage &hBmp, const QList<QRgb> &hPal);

} // namespace platform::gui
