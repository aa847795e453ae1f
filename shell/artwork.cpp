/*
 * Paints the start-up and login pictures with QPainter instead of loading image files. paintSplash
 * and paintLoginPanel draw into a rectangle the caller gives and scale every shape to it. loginKey
 * returns a new transparent square pixmap of the size asked for. paintSplash saves and restores
 * the painter's state, so its antialiasing, pen, brush and font do not leak to the caller.
 * paintLoginPanel changes the pen and does not restore it.
 */
#include "shell/artwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace shell::artwork {

namespace {
// A bird in flight, drawn in a unit box (0..1) and scaled to r.
QPainterPath bird(const QRectF &r)
{
    // pt maps unit-box coordinates into r: in a 100 x 50 box at (10, 20), the point (0.5, 0.5)
    // becomes (60, 45).
    const auto pt = [&r](double x, double y) { return QPointF(r.left() + x * r.width(), r.top() + y * r.height()); };
    QPainterPath path(pt(0.0, 0.55));
    path.cubicTo(pt(0.2, 0.25), pt(0.38, 0.2), pt(0.5, 0.5));
    path.cubicTo(pt(0.62, 0.2), pt(0.8, 0.25), pt(1.0, 0.55));
    path.cubicTo(pt(0.8, 0.42), pt(0.62, 0.45), pt(0.52, 0.65));
    // The two wing curves meet at a short tail point below the centre, and the last curve returns
    // to the start.
    path.lineTo(pt(0.5, 0.8));
    path.lineTo(pt(0.48, 0.65));
    path.cubicTo(pt(0.38, 0.45), pt(0.2, 0.42), pt(0.0, 0.55));
    return path;
}
} // namespace

void paintSplash(QPainter &p, const QRect &r)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(r.topLeft(), r.bottomLeft());
    sky.setColorAt(0, QColor(24, 74, 140));
    sky.setColorAt(0.7, QColor(86, 150, 214));
    sky.setColorAt(1, QColor(236, 244, 252));
    p.fillRect(r, sky);
    // The glow is a radial gradient that fades to fully transparent, painted over the whole
    // rectangle on top of the sky.
    QRadialGradient sun(QPointF(r.left() + r.width() * 0.82, r.top() + r.height() * 0.25), r.height() * 0.35);
    sun.setColorAt(0, QColor(255, 236, 170, 200));
    sun.setColorAt(1, QColor(255, 236, 170, 0));
    p.fillRect(r, sun);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 230));
    p.drawPath(bird(QRectF(r.left() + r.width() * 0.08, r.top() + r.height() * 0.18, r.width() * 0.26,
                           r.height() * 0.32)));
    QFont f(QStringLiteral("Arial"));
    // The text height is a fifth of the rectangle's height, with a floor of 12 pixels: a
    // 40-pixel-high splash gives 8, which is raised to 12.
    f.setPixelSize(std::max(12, r.height() / 5));
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(r.left() + r.width() * 0.38, r.top() + r.height() * 0.2, r.width() * 0.6, r.height() * 0.35),
               Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Kestrune"));
    p.restore();
}

void paintLoginPanel(QPainter &p, const QRect &r)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(246, 250, 255));
    g.setColorAt(1, QColor(216, 230, 246));
    p.fillRect(r, g);
    p.setPen(QColor(160, 186, 220));
    p.drawLine(r.topLeft(), r.topRight());
}

QPixmap loginKey(int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 104, 180));
    p.drawEllipse(QRectF(s * 0.1, s * 0.1, s * 0.8, s * 0.8));
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    // The white hole and the small blue dot drawn last inside it turn the blue disc into a
    // ring-shaped key bow.
    p.drawEllipse(QRectF(s * 0.26, s * 0.26, s * 0.24, s * 0.24));
    QPainterPath shank;
    shank.addRect(QRectF(s * 0.4, s * 0.4, s * 0.1, s * 0.36));
    shank.addRect(QRectF(s * 0.5, s * 0.62, s * 0.1, s * 0.05));
    shank.addRect(QRectF(s * 0.5, s * 0.7, s * 0.08, s * 0.05));
    p.drawPath(shank);
    p.setBrush(QColor(40, 104, 180));
    p.drawEllipse(QRectF(s * 0.33, s * 0.33, s * 0.1, s * 0.1));
    return pm;
}

} // namespace shell::artwork
