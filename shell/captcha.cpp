/*
 * Draws the sign-up picture code and paints the pixmaps shown around it. draw takes every random
 * value through core::GetRandomNumber in a fixed order. It asks the caller's Measure for each
 * label's size once the font and points are known, so the label can be placed inside its slot.
 * compare checks the typed text as the user types. pattern, tick and cross paint fixed pictures
 * and use no random values.
 */
#include "shell/captcha.h"

#include "core/utilities.h"
#include "core/vb.h"

#include <QPainter>
#include <QPainterPath>

namespace shell::captcha {
namespace {

const std::array<QColor, 9> kBackgrounds{
    QColor(255, 192, 192), QColor(255, 224, 192), QColor(255, 255, 192), QColor(192, 255, 192), QColor(192, 255, 255),
    QColor(192, 192, 255), QColor(255, 192, 255), QColor(128, 255, 128), QColor(128, 255, 255),
};
const std::array<QColor, 6> kTextColours{
    QColor(255, 0, 0), QColor(0, 192, 0), QColor(0, 0, 255), QColor(192, 0, 192), QColor(0, 0, 128), QColor(255, 255, 0),
};
const std::array<const char16_t *, 3> kFonts{u"宋体", u"隶书", u"黑体"};

// One element of a list, chosen uniformly.
template <class T, size_t N>
const T &pick(const std::array<T, N> &list)
{
    return list[size_t(core::GetRandomNumber(int(N), 1) - 1)];
}

} // namespace

Drawing draw(const Area &area, const Measure &measure)
{
    Drawing d;
    const QString set = QString::fromUtf16(kCharacters);
    for (int i = 0; i < kLength; ++i)
        d.code += set.at(core::GetRandomNumber(int(set.size()), 1) - 1);

    // The area is split into kLength equal slots, one per character, and CInt rounds the width: a
    // 2400-twip area gives slots of 600.
    const int slot = vb::CInt(double(area.width) / kLength);
    d.imageLeft = core::GetRandomNumber(0, area.width - area.imageWidth);
    d.imageTop = core::GetRandomNumber(0, area.height - area.imageHeight);
    d.background = pick(kBackgrounds);

    for (int i = 1; i <= kLength; ++i) {
        Label &l = d.labels[size_t(i - 1)];
        l.character = d.code.at(i - 1);
        l.font = QString::fromUtf16(pick(kFonts));
        l.points = core::GetRandomNumber(36, 26);
        // Measuring comes after the font and points are drawn and before left and top, because the
        // position depends on the label's size.
        const QSize size = measure(i - 1, l.character, l.font, l.points);
        // Left lies between slot * (i - 1) and slot * i minus the label's width, which keeps the
        // label inside its slot. For i = 2, slot 600 and width 300, left is 600 to 900, so the
        // label ends by 1200.
        l.left = core::GetRandomNumber(slot * i - size.width(), slot * (i - 1));
        // In the same way, the label's bottom stays at least 30 twips above the bottom of the
        // area.
        l.top = core::GetRandomNumber(area.height - 30 - size.height(), 0);
        l.bold = core::GetRandomNumber(1, 0) == 1;
        l.colour = pick(kTextColours);
        if (l.colour == d.background)
            l.colour = Qt::black;
    }
    return d;
}

Match compare(const QString &typed, const QString &code)
{
    // Text shorter or longer than four characters gives None, so a code typed only partly is
    // neither right nor wrong. For example, "ab3" gives None, and "AB3K" against "ab3k" gives Ok.
    if (typed.size() != kLength)
        return Match::None;
    return typed.compare(code, Qt::CaseInsensitive) == 0 ? Match::Ok : Match::Wrong;
}

QPixmap pattern()
{
    QPixmap pm(562, 221);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // A fixed scatter: the same picture every time, shifted by the drawing.
    quint32 s = 0x2545F491u;
    auto next = [&s](int n) {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        // Each step shifts and xors the state, and the modulo gives a value from 0 to n - 1.
        return int(s % quint32(n));
    };
    // The pattern is 40 faint curves with colour parts below 200, then 900 half-transparent dots,
    // all drawn from the one sequence.
    for (int i = 0; i < 40; ++i) {
        p.setPen(QPen(QColor(next(200), next(200), next(200), 90), 1));
        QPainterPath path(QPointF(next(562), next(221)));
        path.cubicTo(next(562), next(221), next(562), next(221), next(562), next(221));
        p.drawPath(path);
    }
    for (int i = 0; i < 900; ++i) {
        p.setPen(QColor(next(255), next(255), next(255), 140));
        p.drawPoint(next(562), next(221));
    }
    return pm;
}

namespace {
// A 16 x 16 mark drawn with a thick round pen on a transparent ground.
template <class Draw>
QPixmap mark(const QColor &colour, Draw draw)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The 2.5-pixel pen with round caps and joins keeps the marks' ends and corners soft at this
    // small size.
    p.setPen(QPen(colour, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    draw(p);
    return pm;
}
} // namespace

QPixmap tick()
{
    return mark(QColor(0, 160, 0), [](QPainter &p) {
        p.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
    });
}

QPixmap cross()
{
    return mark(QColor(210, 0, 0), [](QPainter &p) {
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
    });
}

} // namespace shell::captcha
