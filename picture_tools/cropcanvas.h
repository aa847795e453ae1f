#pragma once
// The work area of the crop dialog: one widget that paints, back to front, the white area, the
// background tiles, the picture, the preview picture and the red dotted crop frame. Positions
// and sizes are kept in twips (15 to the pixel); the capture renders the layers inside the
// frame, without its outline, into a picture of the frame's size in pixels.
#include "picture_tools/croplayout.h"

#include <QImage>
#include <QRectF>
#include <QWidget>

#include <functional>

namespace picture_tools {

// A picture shown in a rectangle (twips), stretched onto it.
struct ImageLayer {
    QImage picture;
    QRectF rect;
    bool visible = true;
};

class CropCanvas : public QWidget {
public:
    explicit CropCanvas(QWidget *parent = nullptr);

    // The work area's size in twips; the widget takes it in pixels.
    void setWorkSize(QSizeF twips);
    QSizeF workSize() const { return m_work; }

    // The crop frame shaCut.
    QRectF shaCut;
    bool shaCutVisible = true;
    // The picture imgPic and the preview picture imgViewSelect (drawn at its own size).
    ImageLayer imgPic;
    ImageLayer imgViewSelect{QImage(), QRectF(), false};
    // The tile holder imgBack(0): the background picture at its own size; the tiles repeat it
    // over the frame from its top-left corner, the last column and row cut.
    ImageLayer imgBack0;
    TileAxis tileColumns;
    TileAxis tileRows;
    // The number of tiles laid over the frame.
    qint64 tileCount() const { return tileColumns.count * tileRows.count; }

    // The frame's rectangle as a picture of its size in pixels: the white area, the tiles, the
    // picture and the preview picture, never the frame's outline.
    QImage capture() const;

    // Mouse events on the picture (not where the preview covers it), in the picture's own
    // coordinates in twips; moves and releases go to the picture while a button is held on it.
    std::function<void(Qt::MouseButtons, double x, double y)> onPictureDown, onPictureMove, onPictureUp;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // Paints the layers in twips; the painter maps twips to its device.
    void paintLayers(QPainter &p, bool withFrame) const;
    QPointF twips(const QPointF &pixels) const { return pixels * kTargetTwipsPerPixel; }

    QSizeF m_work;
    bool m_pictureHeld = false;
};

} // namespace picture_tools
