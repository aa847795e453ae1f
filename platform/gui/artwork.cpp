/*
 * Paints each of the program's pictures into a new QPixmap with an antialiased QPainter, sizing
 * shapes and fonts as fractions of the requested size so the pictures scale. The functions are
 * independent and share only captionFont, so every caption uses one font family in bold. Most
 * start from a transparent fill so the picture can sit on any background; the banner and the
 * advice sketch paint every pixel themselves.
 */
#include "platform/gui/artwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace platform::gui::artwork {

namespace {
QFont captionFont(int pixelSize, bool bold)
{
    QFont f(QStringLiteral("宋体"));
    // A pixel size ties the text to the picture's pixels, whatever the screen's resolution.
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}
} // namespace

QPixmap launcherFace(const QString &caption, const QColor &tone, const QSize &size)
{
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The 2-pixel inset keeps the outline and its antialiasing from being clipped at the pixmap's
    // edge.
    const QRectF tile(2, 2, size.width() - 4, size.height() - 4);
    QLinearGradient g(tile.topLeft(), tile.bottomLeft());
    g.setColorAt(0, tone.lighter(135));
    g.setColorAt(1, tone);
    p.setPen(QPen(tone.darker(130), 1));
    p.setBrush(g);
    p.drawRoundedRect(tile, 8, 8);
    // The glyph: a page with lines, in the upper part of the tile.
    const double gw = tile.height() * 0.42, gh = gw * 1.2;
    const QRectF page(tile.center().x() - gw / 2, tile.top() + tile.height() * 0.1, gw, gh * 0.8);
    p.setPen(QPen(QColor(255, 255, 255, 230), 2));
    p.setBrush(QColor(255, 255, 255, 60));
    p.drawRoundedRect(page, 3, 3);
    for (int i = 1; i <= 3; ++i) {
        // Three lines at a quarter, a half and three quarters of the page height.
        const double y = page.top() + page.height() * i / 4.0;
        p.drawLine(QPointF(page.left() + 5, y), QPointF(page.right() - 5, y));
    }
    p.setPen(Qt::white);
    // A seventh of the height, but at least 11 pixels: a 100-pixel picture gives 14.
    p.setFont(captionFont(std::max(11, size.height() / 7), true));
    // The caption band starts 66% of the way down the tile, below the page, which ends about 50%
    // of the way down.
    p.drawText(QRectF(tile.left(), tile.top() + tile.height() * 0.66, tile.width(), tile.height() * 0.3),
               Qt::AlignCenter, caption);
    return pm;
}

QPixmap buttonFace(const QString &caption, const QColor &tone, const QSize &size, bool highlighted)
{
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor base = highlighted ? tone.lighter(125) : tone;
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, base.lighter(130));
    g.setColorAt(1, base);
    p.setPen(QPen(base.darker(140), 1));
    p.setBrush(g);
    // The half-pixel offset puts the 1-pixel outline on pixel centres so that it stays sharp.
    p.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 4, 4);
    p.setPen(Qt::white);
    // Three fifths of the height, but at least 11: a 24-pixel button gives 14.
    p.setFont(captionFont(std::max(11, size.height() * 3 / 5), true));
    p.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, caption);
    return pm;
}

QPixmap mainBanner(const QSize &size)
{
    QPixmap pm(size);
    // No transparent fill is needed because the gradient below covers every pixel.
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, size.width(), 0);
    g.setColorAt(0, QColor(232, 92, 44));
    g.setColorAt(1, QColor(250, 170, 60));
    p.fillRect(QRect(QPoint(0, 0), size), g);
    p.setPen(QColor(255, 255, 255, 70));
    // Lines at 45 degrees, 18 pixels apart. Starting at minus the height makes the first line end
    // at the top-left corner, so the stripes cover the whole width.
    for (int x = -size.height(); x < size.width(); x += 18)
        p.drawLine(x, size.height(), x + size.height(), 0);
    p.setPen(Qt::white);
    p.setFont(captionFont(std::max(12, size.height() / 3), true));
    p.drawText(QRect(16, 0, size.width() - 32, size.height()), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Kestrune 网店装修"));
    return pm;
}

QPixmap busyPicture(int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    // Two triangles meeting near the centre, at 0.48 and 0.52 of the width, form the narrow waist.
    QPainterPath glass;
    glass.moveTo(s * 0.25, s * 0.12);
    glass.lineTo(s * 0.75, s * 0.12);
    glass.lineTo(s * 0.52, s * 0.5);
    glass.lineTo(s * 0.75, s * 0.88);
    glass.lineTo(s * 0.25, s * 0.88);
    glass.lineTo(s * 0.48, s * 0.5);
    glass.closeSubpath();
    p.setPen(QPen(QColor(40, 80, 140), 2));
    p.setBrush(QColor(220, 235, 250));
    p.drawPath(glass);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 170, 60));
    QPainterPath sand;
    // The sand is a triangle heaped in the lower bulb.
    sand.moveTo(s * 0.33, s * 0.84);
    sand.lineTo(s * 0.67, s * 0.84);
    sand.lineTo(s * 0.5, s * 0.62);
    sand.closeSubpath();
    p.drawPath(sand);
    return pm;
}

QPixmap folderPicture(const QSize &size)
{
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width(), h = size.height();
    p.setPen(QPen(QColor(176, 120, 20), 1.5));
    p.setBrush(QColor(250, 204, 90));
    QPainterPath back;
    back.addRoundedRect(QRectF(w * 0.08, h * 0.2, w * 0.84, h * 0.66), 4, 4);
    back.addRoundedRect(QRectF(w * 0.08, h * 0.12, w * 0.34, h * 0.16), 3, 3);
    // The body and its tab overlap; simplified merges them into one outline.
    p.drawPath(back.simplified());
    p.setBrush(QColor(255, 222, 120));
    // The lighter front panel covers the lower part of the body.
    p.drawRoundedRect(QRectF(w * 0.08, h * 0.34, w * 0.84, h * 0.52), 4, 4);
    return pm;
}

QPixmap adviceSketch(int step, const QSize &size)
{
    QPixmap pm(size);
    pm.fill(QColor(236, 240, 246));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect r(QPoint(0, 0), size);
    p.setPen(QColor(150, 160, 180));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    // A window with a title bar, a few setting rows and the highlighted choice of this step.
    const QRect win = r.adjusted(r.width() / 10, r.height() / 10, -r.width() / 10, -r.height() / 10);
    p.setBrush(Qt::white);
    p.drawRect(win);
    p.fillRect(QRect(win.left() + 1, win.top() + 1, win.width() - 1, 18), QColor(70, 110, 170));
    p.setPen(Qt::white);
    p.setFont(captionFont(12, true));
    p.drawText(QRect(win.left() + 6, win.top(), win.width() - 12, 20), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("%1").arg(step));
    const int rows = 4;
    for (int i = 0; i < rows; ++i) {
        // Rows are 26 pixels apart, starting 34 below the window's top, so all four rows need a
        // window at least 128 pixels high.
        const QRect row(win.left() + 16, win.top() + 34 + i * 26, win.width() - 32, 16);
        // step % rows chooses the highlighted row: step 5 highlights index 1. A negative step
        // gives a negative remainder, so no row is highlighted.
        p.fillRect(row, i == (step % rows) ? QColor(255, 214, 120) : QColor(222, 228, 238));
    }
    return pm;
}

QPixmap toTopPicture(int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 120, 200, 220));
    p.drawEllipse(QRectF(1, 1, size - 2, size - 2));
    QPainterPath arrow;
    // The head runs from 22% to 55% of the height, and the stem, 40% to 60% of the width, runs
    // down to 78%.
    arrow.moveTo(size * 0.5, size * 0.22);
    arrow.lineTo(size * 0.78, size * 0.55);
    arrow.lineTo(size * 0.6, size * 0.55);
    arrow.lineTo(size * 0.6, size * 0.78);
    arrow.lineTo(size * 0.4, size * 0.78);
    arrow.lineTo(size * 0.4, size * 0.55);
    arrow.lineTo(size * 0.22, size * 0.55);
    arrow.closeSubpath();
    p.setBrush(Qt::white);
    p.drawPath(arrow);
    return pm;
}

} // namespace platform::gui::artwork
