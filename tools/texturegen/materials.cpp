#include "materials.h"

#include "gifwriter.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QTransform>

#include <cmath>
#include <functional>

namespace texturegen {

namespace {

constexpr int kSignWidth = 950;
constexpr int kSignHeight = 150;

QByteArray jpeg(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "JPG", 90))
        return {};
    return bytes;
}

// A sign background painted by paint on a 950 x 150 picture, antialiased.
QByteArray signBackground(const std::function<void(QPainter &, int w, int h)> &paint)
{
    QImage image(kSignWidth, kSignHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        paint(p, kSignWidth, kSignHeight);
    }
    return jpeg(image);
}

// frames pictures of w x h on a clear ground, painted by paint(frame) without antialiasing, so
// that every pixel is either clear or of a few solid colours.
QByteArray animation(int w, int h, int frames, int delayCs, const std::function<void(QPainter &, int frame)> &paint)
{
    QList<GifFrame> list;
    for (int i = 0; i < frames; ++i) {
        QImage image(w, h, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        {
            QPainter p(&image);
            paint(p, i);
        }
        list.append(GifFrame{image, delayCs});
    }
    return encodeAnimatedGif(list);
}

QPainterPath star(QPointF centre, double outer, double inner, int points)
{
    QPainterPath path;
    for (int i = 0; i < 2 * points; ++i) {
        const double r = i % 2 ? inner : outer;
        const double a = -M_PI / 2 + i * M_PI / points;
        const QPointF pt(centre.x() + r * std::cos(a), centre.y() + r * std::sin(a));
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    path.closeSubpath();
    return path;
}

QPainterPath heart(QPointF centre, double size)
{
    // A heart of width and height about size, its point at the bottom.
    const double s = size / 2;
    const double x = centre.x(), y = centre.y();
    QPainterPath path;
    path.moveTo(x, y + s);
    path.cubicTo(x - 1.25 * s, y + 0.15 * s, x - 1.05 * s, y - 0.95 * s, x - 0.5 * s, y - 0.95 * s);
    path.cubicTo(x - 0.2 * s, y - 0.95 * s, x, y - 0.7 * s, x, y - 0.5 * s);
    path.cubicTo(x, y - 0.7 * s, x + 0.2 * s, y - 0.95 * s, x + 0.5 * s, y - 0.95 * s);
    path.cubicTo(x + 1.05 * s, y - 0.95 * s, x + 1.25 * s, y + 0.15 * s, x, y + s);
    path.closeSubpath();
    return path;
}

// ---- sign backgrounds ----

// 蓝色星空: a night sky from deep to lighter blue with a faint band of haze and stars.
void starrySky(QPainter &p, int w, int h)
{
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, QColor(8, 18, 48));
    sky.setColorAt(1, QColor(30, 62, 122));
    p.fillRect(0, 0, w, h, sky);
    QRadialGradient haze(QPointF(w * 0.6, h * 0.55), w * 0.45);
    haze.setColorAt(0, QColor(120, 150, 220, 70));
    haze.setColorAt(1, QColor(120, 150, 220, 0));
    p.save();
    p.setTransform(QTransform().translate(w * 0.6, h * 0.55).scale(1, 0.25).rotate(-8).translate(-w * 0.6, -h * 0.55));
    p.fillRect(0, -h * 2, w, h * 5, haze);
    p.restore();
    QRandomGenerator r(1501);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 220; ++i) {
        const double x = r.bounded(double(w)), y = r.bounded(double(h));
        const double radius = 0.4 + r.bounded(1.3);
        p.setBrush(QColor(255, 255, 230 + r.bounded(26), 120 + r.bounded(136)));
        p.drawEllipse(QPointF(x, y), radius, radius);
    }
    p.setBrush(QColor(255, 255, 255, 230));
    for (int i = 0; i < 9; ++i) {
        const QPointF c(40 + r.bounded(double(w - 80)), 12 + r.bounded(double(h - 24)));
        const double size = 4 + r.bounded(4.0);
        p.drawPath(star(c, size, size / 5, 4));
    }
}

// 粉色花边: pink ground with white scalloped lace along the top and the bottom edge and a few
// pale flowers between; the middle stays a deep enough pink for white writing.
void pinkLace(QPainter &p, int w, int h)
{
    QLinearGradient ground(0, 0, 0, h);
    ground.setColorAt(0, QColor(240, 140, 176));
    ground.setColorAt(0.5, QColor(222, 100, 146));
    ground.setColorAt(1, QColor(240, 140, 176));
    p.fillRect(0, 0, w, h, ground);

    // pale flowers of five petals
    QRandomGenerator r(2602);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 26; ++i) {
        const QPointF c(r.bounded(double(w)), 34 + r.bounded(double(h - 68)));
        const double petal = 5 + r.bounded(5.0);
        p.setBrush(QColor(255, 220, 234, 70));
        for (int k = 0; k < 5; ++k) {
            const double a = 2 * M_PI * k / 5;
            p.drawEllipse(QPointF(c.x() + petal * std::cos(a), c.y() + petal * std::sin(a)), petal * 0.7, petal * 0.7);
        }
        p.setBrush(QColor(255, 240, 200, 110));
        p.drawEllipse(c, petal * 0.45, petal * 0.45);
    }

    const int scallop = 19;
    for (const bool top : {true, false}) {
        p.save();
        if (!top)
            p.setTransform(QTransform(1, 0, 0, -1, 0, h));
        // the band along the edge and its scallops
        p.setBrush(QColor(255, 250, 252));
        p.drawRect(QRectF(0, 0, w, 9));
        for (int x = 0; x < w + scallop; x += scallop)
            p.drawEllipse(QPointF(x + scallop / 2.0, 9), scallop / 2.0, scallop / 2.0 + 1);
        // eyelets in the band and the scallops
        p.setBrush(QColor(236, 128, 168));
        for (int x = 0; x < w + scallop; x += scallop) {
            p.drawEllipse(QPointF(x + scallop / 2.0, 11), 3, 3);
            p.drawEllipse(QPointF(x, 4.5), 1.6, 1.6);
        }
        // a dotted seam inside the lace
        p.setBrush(QColor(255, 245, 250));
        for (int x = 3; x < w; x += 8)
            p.drawEllipse(QPointF(x, 27), 1.3, 1.3);
        p.restore();
    }
}

// 绿色清新: a fresh green ground, lighter at the left, with light leaves on both ends and soft
// bright spots.
void freshGreen(QPainter &p, int w, int h)
{
    QLinearGradient ground(0, 0, w, h);
    ground.setColorAt(0, QColor(104, 178, 96));
    ground.setColorAt(1, QColor(40, 120, 70));
    p.fillRect(0, 0, w, h, ground);
    QRandomGenerator r(3703);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 18; ++i) {
        p.setBrush(QColor(230, 255, 220, 30 + r.bounded(30)));
        const double radius = 10 + r.bounded(30.0);
        p.drawEllipse(QPointF(r.bounded(double(w)), r.bounded(double(h))), radius, radius);
    }
    const auto leaf = [&p](QPointF at, double length, double angle, QColor colour) {
        p.save();
        p.translate(at);
        p.rotate(angle);
        QPainterPath shape;
        shape.moveTo(0, 0);
        shape.quadTo(length / 2, -length / 3, length, 0);
        shape.quadTo(length / 2, length / 3, 0, 0);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawPath(shape);
        p.setPen(QPen(colour.darker(130), 1.2));
        p.drawLine(QPointF(0, 0), QPointF(length * 0.9, 0));
        p.restore();
    };
    for (int i = 0; i < 14; ++i) {
        const bool left = i % 2 == 0;
        const QPointF at(left ? r.bounded(150.0) - 20 : w - r.bounded(170.0), r.bounded(double(h)));
        const QColor colour = i % 3 ? QColor(170, 222, 140, 220) : QColor(210, 240, 160, 220);
        leaf(at, 40 + r.bounded(40.0), (left ? -40.0 : 140.0) + r.bounded(80.0), colour);
    }
}

// ---- animations ----

// Falling snow: each flake comes down a whole number of sign heights in one round, so the
// animation loops without a jump.
QByteArray snow()
{
    constexpr int kFrames = 12;
    struct Flake {
        double x, y, radius;
        int laps;
    };
    QRandomGenerator r(4804);
    QList<Flake> flakes;
    for (int i = 0; i < 110; ++i)
        flakes.append(Flake{r.bounded(double(kSignWidth)), r.bounded(double(kSignHeight)), 1.0 + r.bounded(2.2), 1 + int(r.bounded(2))});
    return animation(kSignWidth, kSignHeight, kFrames, 15, [flakes](QPainter &p, int frame) {
        p.setPen(Qt::NoPen);
        for (const Flake &f : flakes) {
            const double t = double(frame) / kFrames;
            const double y = std::fmod(f.y + t * kSignHeight * f.laps, double(kSignHeight));
            const double x = f.x + 4 * std::sin(2 * M_PI * (t + f.y / kSignHeight));
            p.setBrush(f.radius > 2.4 ? QColor(255, 255, 255) : QColor(232, 240, 255));
            p.drawEllipse(QPointF(x, y), f.radius, f.radius);
        }
    });
}

// Light rain: short slanting strokes that fall a whole number of sign heights in one round.
QByteArray rain()
{
    constexpr int kFrames = 10;
    struct Drop {
        double x, y;
        int laps;
    };
    QRandomGenerator r(5905);
    QList<Drop> drops;
    for (int i = 0; i < 140; ++i)
        drops.append(Drop{r.bounded(double(kSignWidth + 40)), r.bounded(double(kSignHeight)), 2 + int(r.bounded(2))});
    return animation(kSignWidth, kSignHeight, kFrames, 8, [drops](QPainter &p, int frame) {
        p.setPen(QPen(QColor(206, 226, 255), 1.5));
        for (const Drop &d : drops) {
            const double t = double(frame) / kFrames;
            const double y = std::fmod(d.y + t * kSignHeight * d.laps, double(kSignHeight));
            const double x = d.x - y * 0.25;
            p.drawLine(QPointF(x, y), QPointF(x - 3, y + 12));
        }
    });
}

// Twinkling stars: three golden stars that grow and shrink out of step.
QByteArray twinklingStars()
{
    constexpr int kFrames = 8;
    return animation(120, 60, kFrames, 12, [](QPainter &p, int frame) {
        const struct {
            double x, y, size;
            int phase;
        } stars[] = {{24, 34, 18, 0}, {62, 22, 14, 3}, {96, 38, 16, 5}};
        p.setPen(Qt::NoPen);
        for (const auto &s : stars) {
            const double scale = 0.55 + 0.45 * (0.5 + 0.5 * std::cos(2 * M_PI * (frame + s.phase) / kFrames));
            p.setBrush(QColor(255, 204, 40));
            p.drawPath(star(QPointF(s.x, s.y), s.size * scale, s.size * scale * 0.42, 5));
            p.setBrush(QColor(255, 246, 190));
            p.drawEllipse(QPointF(s.x, s.y), s.size * scale * 0.18, s.size * scale * 0.18);
        }
    });
}

// A beating heart: red, with a light glint, beating once a round.
QByteArray beatingHeart()
{
    constexpr int kFrames = 8;
    return animation(80, 68, kFrames, 9, [](QPainter &p, int frame) {
        const double beat = frame < 4 ? std::sin(M_PI * frame / 4) : 0;
        const double size = 50 + 14 * beat;
        const QPointF centre(40, 35);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(226, 40, 72));
        p.drawPath(heart(centre, size));
        p.setBrush(QColor(255, 170, 186));
        p.drawEllipse(QPointF(centre.x() - size * 0.22, centre.y() - size * 0.22), size * 0.07, size * 0.1);
    });
}

// A ribbon of coloured stripes waving along its length.
QByteArray ribbon()
{
    constexpr int kFrames = 10;
    constexpr int kWidth = 160, kHeight = 40;
    return animation(kWidth, kHeight, kFrames, 8, [](QPainter &p, int frame) {
        const QColor colours[] = {QColor(230, 50, 60), QColor(255, 190, 30), QColor(40, 150, 220), QColor(80, 190, 90)};
        const double t = double(frame) / kFrames;
        for (int x = 0; x < kWidth; ++x) {
            const double centre = kHeight / 2.0 + 11 * std::sin(2 * M_PI * (2.0 * x / kWidth - t));
            const double half = 5 + 2 * std::cos(2 * M_PI * (2.0 * x / kWidth - t));
            const int stripe = int(std::floor(x / 10.0 - t * 4)) & 3;
            p.fillRect(QRectF(x, centre - half, 1, 2 * half), colours[stripe]);
        }
    });
}

} // namespace

QList<MaterialFile> materials()
{
    return {
        {QStringLiteral("bj01.jpg"), signBackground(starrySky)},
        {QStringLiteral("bj02.jpg"), signBackground(pinkLace)},
        {QStringLiteral("bj03.jpg"), signBackground(freshGreen)},
        {QStringLiteral("snow_950x150.gif"), snow()},
        {QStringLiteral("rain_950x150.gif"), rain()},
        {QStringLiteral("star_120x60.gif"), twinklingStars()},
        {QStringLiteral("heart_80x68.gif"), beatingHeart()},
        {QStringLiteral("ribbon.gif"), ribbon()},
    };
}

} // namespace texturegen
