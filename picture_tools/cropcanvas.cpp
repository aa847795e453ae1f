/*
 * Paints the crop dialog's layers in twips by scaling the painter, so one paintLayers serves both
 * the screen and capture. paintEvent fills the widget white and adds the frame outline. capture
 * shifts the frame's top-left to the image origin and leaves the outline out. A press on the
 * visible picture sets a held flag, which sends the later moves and the release to the picture
 * callbacks in picture-relative twips.
 */
#include "picture_tools/cropcanvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <cmath>

namespace picture_tools {

// Declared opaque because paintEvent fills the whole widget white before drawing.
CropCanvas::CropCanvas(QWidget *parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void CropCanvas::setWorkSize(QSizeF twips)
{
    m_work = twips;
    // The widget's pixel size is rounded from the twips; the exact twips stay in m_work.
    resize(int(std::lround(twips.width() / kTargetTwipsPerPixel)),
           int(std::lround(twips.height() / kTargetTwipsPerPixel)));
    update();
}

void CropCanvas::paintLayers(QPainter &p, bool withFrame) const
{
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The tiles: the holder's picture repeated from the frame's top-left corner over the frame;
    // the last column and row show the top-left part of the picture. Nothing is stretched.
    if (imgBack0.visible && !imgBack0.picture.isNull() && tileCount() > 0) {
        // The covered size is the whole tiles plus the last partial one. Example: at 15 twips per
        // pixel, a 100-pixel-wide picture with 3 columns and a last column of 800 covers 1500 × 2
        // + 800 = 3800 twips.
        const QRectF covered(shaCut.topLeft(),
                             QSizeF(imgBack0.picture.width() * kTargetTwipsPerPixel * double(tileColumns.count - 1)
                                        + tileColumns.last,
                                    imgBack0.picture.height() * kTargetTwipsPerPixel * double(tileRows.count - 1)
                                        + tileRows.last));
        p.save();
        // Tile in pixels: the painter's twips are undone for the tiling itself.
        const QTransform t = p.transform();
        const QPointF origin = t.map(covered.topLeft());
        const QRectF target = t.mapRect(covered);
        // Without this reset the twips scale would shrink each tile. Resetting draws one picture
        // pixel per device pixel.
        p.resetTransform();
        // The clip cuts the last column and row to the covered area.
        p.setClipRect(target);
        p.drawTiledPixmap(QRectF(origin, target.size()), QPixmap::fromImage(imgBack0.picture));
        p.restore();
    }
    if (imgPic.visible && !imgPic.picture.isNull() && imgPic.rect.width() > 0 && imgPic.rect.height() > 0)
        p.drawImage(imgPic.rect, imgPic.picture);
    if (imgViewSelect.visible && !imgViewSelect.picture.isNull())
        p.drawImage(imgViewSelect.rect, imgViewSelect.picture);
    if (withFrame && shaCutVisible) {
        QPen pen(Qt::red);
        pen.setStyle(Qt::DotLine);
        pen.setCosmetic(true);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // The outline lies inside the frame's rectangle, one pixel wide.
        const double px = kTargetTwipsPerPixel;
        // Inset by half a pixel, so the one-pixel cosmetic pen is drawn wholly inside the frame's
        // rectangle.
        p.drawRect(shaCut.adjusted(px / 2, px / 2, -px / 2, -px / 2));
    }
}

void CropCanvas::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.scale(1.0 / kTargetTwipsPerPixel, 1.0 / kTargetTwipsPerPixel);
    paintLayers(p, true);
}

QImage CropCanvas::capture() const
{
    const int w = int(std::lround(shaCut.width() / kTargetTwipsPerPixel));
    const int h = int(std::lround(shaCut.height() / kTargetTwipsPerPixel));
    // A frame narrower or shorter than half a pixel gives a null image.
    if (w < 1 || h < 1)
        return QImage();
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.scale(1.0 / kTargetTwipsPerPixel, 1.0 / kTargetTwipsPerPixel);
    p.translate(-shaCut.topLeft());
    paintLayers(p, false);
    p.end();
    return image;
}

void CropCanvas::mousePressEvent(QMouseEvent *event)
{
    const QPointF at = twips(event->position());
    // The preview picture lies in front of the picture and takes the clicks where it is.
    if (imgViewSelect.visible && !imgViewSelect.picture.isNull() && imgViewSelect.rect.contains(at))
        return;
    if (!imgPic.visible || !imgPic.rect.contains(at))
        return;
    m_pictureHeld = true;
    if (onPictureDown)
        onPictureDown(event->buttons(), at.x() - imgPic.rect.left(), at.y() - imgPic.rect.top());
}

void CropCanvas::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF at = twips(event->position());
    // The held flag is set only by a press on the picture, so moves after a press elsewhere are
    // ignored.
    if (m_pictureHeld && onPictureMove)
        onPictureMove(event->buttons(), at.x() - imgPic.rect.left(), at.y() - imgPic.rect.top());
}

void CropCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pictureHeld)
        return;
    m_pictureHeld = false;
    const QPointF at = twips(event->position());
    if (onPictureUp)
        onPictureUp(event->buttons(), at.x() - imgPic.rect.left(), at.y() - imgPic.rect.top());
}

} // namespace picture_tools
