/*
 * Paints the crop dialog's tool-button icons in code instead of loading image files. Each public
 * function passes a drawing lambda to painted, which runs it on a 32-unit canvas. It draws that
 * canvas at seven pixel sizes and gathers the pixmaps into one QIcon, so Qt can pick the nearest
 * size. arrowHead is the shared filled-triangle helper that the turning and arrow icons use. Every
 * drawing starts with the kInk pen that painted sets up.
 */
#include "picture_tools/toolicons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <algorithm>
#include <functional>

namespace picture_tools::icons {

namespace {

constexpr int kSide = 32;
const QColor kInk(0x20, 0x50, 0x90);

// Each icon is drawn afresh at the sizes the tool buttons use, so a small icon keeps strokes a
// pixel or more wide instead of a scaled-down 32-pixel drawing whose lines fade away.
QIcon painted(const std::function<void(QPainter &)> &draw)
{
    QIcon icon;
    for (int side : {10, 12, 14, 16, 20, 24, kSide}) {
        const double scale = double(side) / kSide;
        QPixmap pm(side, side);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        // The pen width is in 32-unit canvas units, so the pen never drops below 1.3 pixels. At
        // side 10 the scale is 0.3125, giving 1.3 / 0.3125 = 4.16 units, or 1.3 pixels. At side 20
        // the scale is 0.625, and 2.08 is below 2.5, so 2.5 units (about 1.56 pixels) is used.
        // Below about side 16.6 the 1.3-pixel floor takes over.
        p.setPen(QPen(kInk, std::max(2.5, 1.3 / scale), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        draw(p);
        // The painter is ended so all drawing on pm is finished before the pixmap is handed to the
        // icon.
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

// Draws a filled triangle 8 units long and 10 wide, with its point at tip, aimed along
// angleDegrees (0 points toward +x). save/restore keeps the caller's transform and pen.
void arrowHead(QPainter &p, QPointF tip, double angleDegrees)
{
    p.save();
    p.translate(tip);
    p.rotate(angleDegrees);
    QPainterPath head;
    head.moveTo(0, 0);
    head.lineTo(-8, -5);
    head.lineTo(-8, 5);
    head.closeSubpath();
    p.fillPath(head, kInk);
    p.restore();
}

} // namespace

QIcon turnIcon(bool clockwise)
{
    return painted([clockwise](QPainter &p) {
        const QRectF arc(6, 6, 20, 20);
        // Qt arc angles are in sixteenths of a degree, counterclockwise from three o'clock. The
        // clockwise icon starts at 200° and sweeps −250°, and the other is its mirror image. The
        // arrowhead sits on the right or left side to match the sweep.
        p.drawArc(arc, clockwise ? 200 * 16 : -20 * 16, clockwise ? -250 * 16 : 250 * 16);
        arrowHead(p, clockwise ? QPointF(26, 13) : QPointF(6, 13), clockwise ? 100 : 80);
    });
}

QIcon fitIcon(bool stretch)
{
    return painted([stretch](QPainter &p) {
        QPen dotted(Qt::red, 1.5, Qt::DotLine);
        p.save();
        p.setPen(dotted);
        // The red dotted frame is drawn between save and restore so the ink pen comes back
        // afterwards.
        p.drawRect(QRectF(5, 5, 22, 22));
        p.restore();
        // Stretch fills nearly the whole frame (18 × 18 inside 22 × 22). Otherwise a smaller 10 ×
        // 14 upright block is centred on (16, 16).
        if (stretch)
            p.fillRect(QRectF(7, 7, 18, 18), QColor(0x90, 0xB0, 0xD8));
        else
            p.fillRect(QRectF(11, 9, 10, 14), QColor(0x90, 0xB0, 0xD8));
    });
}

QIcon zoomIcon(bool in)
{
    return painted([in](QPainter &p) {
        // A lens, a handle and a minus bar make up the icon. Zoom-in adds the vertical bar to turn
        // the minus into a plus.
        p.drawEllipse(QRectF(4, 4, 18, 18));
        p.drawLine(QPointF(20, 20), QPointF(28, 28));
        p.drawLine(QPointF(8, 13), QPointF(18, 13));
        if (in)
            p.drawLine(QPointF(13, 8), QPointF(13, 18));
    });
}

QIcon arrowIcon(Qt::ArrowType direction)
{
    return painted([direction](QPainter &p) {
        // RightArrow and any other value, NoArrow included, fall to the default and point right.
        double angle = 0;
        switch (direction) {
        case Qt::UpArrow: angle = -90; break;
        case Qt::DownArrow: angle = 90; break;
        case Qt::LeftArrow: angle = 180; break;
        default: angle = 0; break;
        }
        // Translating to the centre first makes the rotation turn about the icon's middle. The
        // head's base at x = 4 overlaps the shaft, which ends at 6.
        p.translate(16, 16);
        p.rotate(angle);
        p.drawLine(QPointF(-10, 0), QPointF(6, 0));
        arrowHead(p, QPointF(12, 0), 0);
    });
}

QIcon backgroundIcon(bool choose)
{
    return painted([choose](QPainter &p) {
        // This is a 3 × 3 grid of 8-unit cells, with cells shaded where x + y is even, five in
        // all.
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x)
                if ((x + y) % 2 == 0)
                    p.fillRect(QRectF(4 + 8 * x, 4 + 8 * y, 8, 8), QColor(0xB8, 0xB8, 0xB8));
        p.save();
        p.setPen(QPen(QColor(0x70, 0x70, 0x70), 1));
        p.drawRect(QRectF(4, 4, 24, 24));
        p.restore();
        if (!choose) {
            p.setPen(QPen(Qt::red, 3, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(8, 8), QPointF(24, 24));
            p.drawLine(QPointF(24, 8), QPointF(8, 24));
        }
    });
}

QIcon previewIcon(bool enter)
{
    return painted([enter](QPainter &p) {
        QPainterPath eye;
        eye.moveTo(3, 16);
        eye.quadTo(16, 4, 29, 16);
        eye.quadTo(16, 28, 3, 16);
        p.drawPath(eye);
        // The brush is set only after the eye outline is drawn, so the outline stays unfilled (the
        // default brush) and only the pupil is filled.
        p.setBrush(kInk);
        p.drawEllipse(QPointF(16, 16), 4, 4);
        // The leave variant adds a red slash over the eye.
        if (!enter) {
            p.setPen(QPen(Qt::red, 3, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(6, 26), QPointF(26, 6));
        }
    });
}

} // namespace picture_tools::icons
