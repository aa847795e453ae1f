/*
 * Turns a widget's own rendering into a bitmap picture. CaptureWindow paints the requested
 * rectangle of the widget into a black-filled RGB32 image and passes it to CreateBitmapPicture.
 * That function wraps any non-null image, with its palette, in a new StdPicture, and gives an
 * empty StdPicture for a null image.
 */
#include "platform/gui/capture.h"

#include <QFrame>
#include <QPainter>
#include <QWidget>

namespace platform::gui {

Picture CreateBitmapPicture(const QImage &hBmp, const QList<QRgb> &hPal)
{
    if (hBmp.isNull())
        return std::make_shared<StdPicture>();
    return std::make_shared<StdPicture>(vbPicTypeBitmap, hBmp, hPal);
}

Picture CaptureWindow(QWidget *hWndSrc, bool bClient, qint32 LeftSrc, qint32 TopSrc, qint32 WidthSrc,
                      qint32 HeightSrc)
{
    if (!hWndSrc || WidthSrc < 1 || HeightSrc < 1)
        return CreateBitmapPicture(QImage(), {});
    QImage bitmap(WidthSrc, HeightSrc, QImage::Format_RGB32);
    // Allocation can fail for a very large size, leaving a null image.
    if (bitmap.isNull())
        return CreateBitmapPicture(QImage(), {});
    bitmap.fill(Qt::black);

    // The client area of a framed widget lies inside its frame; other widgets draw no frame.
    QPoint origin(0, 0);
    if (bClient) {
        if (const auto *frame = qobject_cast<const QFrame *>(hWndSrc))
            origin = frame->contentsRect().topLeft();
    }
    const QRect wanted(origin + QPoint(LeftSrc, TopSrc), QSize(WidthSrc, HeightSrc));
    const QRect part = wanted.intersected(hWndSrc->rect());
    if (!part.isEmpty()) {
        QPainter painter(&bitmap);
        // Only the part inside the widget is rendered, at its offset within the wanted rectangle.
        // For example, LeftSrc -10 places the widget's left edge at bitmap x 10, so the first ten
        // columns stay black.
        hWndSrc->render(&painter, part.topLeft() - wanted.topLeft(), QRegion(part),
                        QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
    return CreateBitmapPicture(bitmap, {});
}

} // namespace platform::gui
