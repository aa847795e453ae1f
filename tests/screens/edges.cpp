#include "tests/screens/edges.h"

#include "platform/gui/controls.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QWidget>

#include <cmath>
#include <cstdlib>
#include <map>
#include <set>

namespace screens {

QString EdgeCounts::summary() const
{
    return QStringLiteral("edges: %1 windows, %2 framed controls, %3 edges checked, %4 missing")
        .arg(windows)
        .arg(controls)
        .arg(edges)
        .arg(missing);
}

namespace {

// A line's pixel differs from what lies on both sides of it by more than this in one channel
// (the faintest frames, a group box's on the window's grey, differ by about 24).
constexpr int kDiffers = 12;

int difference(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// The widget that shows at a point of w (in w's coordinates): the deepest visible child there,
// a later sibling over an earlier one.
QWidget *shownAt(QWidget *w, QPoint p)
{
    const QObjectList &kids = w->children();
    for (auto it = kids.crbegin(); it != kids.crend(); ++it) {
        auto *c = qobject_cast<QWidget *>(*it);
        if (!c || c->isWindow() || c->isHidden() || !c->geometry().contains(p))
            continue;
        return shownAt(c, p - c->pos());
    }
    return w;
}

enum class Side { Top, Left, Bottom, Right };

QString sideName(Side side)
{
    switch (side) {
    case Side::Top: return QStringLiteral("top");
    case Side::Left: return QStringLiteral("left");
    case Side::Bottom: return QStringLiteral("bottom");
    case Side::Right: return QStringLiteral("right");
    }
    return {};
}

// Where to look for a line across an edge, in device pixels counted inwards from the edge's
// outer device pixel: the band the line lies in, and a pixel outside and one inside to compare.
struct Band {
    int from = -1, to = 3, outside = -3, inside = 5;
};

// A framed control: its frame's rectangle in window pixels, how its border is patterned, and
// for a group box its title's rectangle (the top line runs below it and beside it).
struct Framed {
    QWidget *control;
    QRect frame;
    Qt::PenStyle pattern = Qt::SolidLine;
    QRect title;
};

class ScreenOfWindow {
public:
    explicit ScreenOfWindow(QWidget *window) : m_window(window)
    {
        QScreen *screen = window->screen();
        m_shot = screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
        m_ratio = m_shot.devicePixelRatio();
        m_origin = window->mapToGlobal(QPoint(0, 0)) - screen->geometry().topLeft();
    }
    qreal ratio() const { return m_ratio; }
    // The first device pixel of the window's logical pixel v (x or y), on the screen.
    int deviceX(int v) const { return int(std::lround((m_origin.x()) * m_ratio)) + int(std::lround(v * m_ratio)); }
    int deviceY(int v) const { return int(std::lround((m_origin.y()) * m_ratio)) + int(std::lround(v * m_ratio)); }
    bool onScreen(QPoint device) const { return m_shot.rect().contains(device); }
    // True when the device pixel lies in the window's own rectangle on the screen.
    bool inWindow(QPoint device) const
    {
        return onScreen(device) && device.x() >= deviceX(0) && device.x() < deviceX(m_window->width()) &&
               device.y() >= deviceY(0) && device.y() < deviceY(m_window->height());
    }
    QRgb at(QPoint device) const { return m_shot.pixel(device); }
    // True when no other window of the program lies over the window's logical point.
    bool ownPoint(QPoint p) const
    {
        const QPoint global = m_window->mapToGlobal(p);
        return QApplication::topLevelAt(global) == m_window && onScreen(QPoint(deviceX(p.x()), deviceY(p.y())));
    }
    QImage windowPicture() const
    {
        const QRect r(QPoint(deviceX(0), deviceY(0)), QPoint(deviceX(m_window->width()) - 1, deviceY(m_window->height()) - 1));
        return m_shot.copy(r);
    }

private:
    QWidget *m_window;
    QImage m_shot;
    qreal m_ratio = 1;
    QPoint m_origin;
};

// The framed controls of the window that are shown.
std::vector<Framed> framedControls(QWidget *window)
{
    std::vector<Framed> found;
    for (QWidget *c : window->findChildren<QWidget *>()) {
        if (c->isWindow() || c->window() != window || !c->isVisible() || c->width() < 8 || c->height() < 8)
            continue;
        const QPoint at = c->mapTo(window, QPoint(0, 0));
        if (auto *shape = dynamic_cast<platform::gui::ShapeBox *>(c)) {
            found.push_back({c, QRect(at, c->size()), shape->borderStyle(), {}});
        } else if (auto *group = qobject_cast<QGroupBox *>(c)) {
            if (group->isFlat())
                continue;
            QStyleOptionGroupBox option;
            option.initFrom(group);
            option.text = group->title();
            option.lineWidth = 1;
            option.textAlignment = group->alignment();
            option.subControls = QStyle::SC_GroupBoxFrame;
            if (!group->title().isEmpty())
                option.subControls |= QStyle::SC_GroupBoxLabel;
            if (group->isCheckable())
                option.subControls |= QStyle::SC_GroupBoxCheckBox;
            const QRect frame = group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, group);
            QRect title = group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
            if (group->isCheckable())
                title |= group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxCheckBox, group);
            found.push_back({c, frame.translated(at), Qt::SolidLine, title.isValid() ? title.translated(at) : QRect()});
        } else if (auto *line = qobject_cast<QLineEdit *>(c)) {
            // The text line of a combo box or a spin box is framed by its owner.
            if (!line->hasFrame() || qobject_cast<QComboBox *>(c->parentWidget()) || qobject_cast<QAbstractSpinBox *>(c->parentWidget()))
                continue;
            found.push_back({c, QRect(at, c->size()), Qt::SolidLine, {}});
        } else if (auto *frame = qobject_cast<QFrame *>(c)) {
            const int shape = frame->frameShape();
            if (frame->frameWidth() <= 0 ||
                (shape != QFrame::Box && shape != QFrame::Panel && shape != QFrame::WinPanel && shape != QFrame::StyledPanel))
                continue;
            found.push_back({c, frame->frameRect().translated(at), Qt::SolidLine, {}});
        }
    }
    return found;
}

struct EdgeResult {
    int samples = 0; // places looked at
    int drawn = 0;   // places that show the line: a pixel of the line's one colour across them
};

// Looks for the line of one edge at every pixel along it (the corners left aside), where the
// control itself shows and no other window lies over it.
EdgeResult probe(const ScreenOfWindow &screen, QWidget *window, const Framed &f, Side side)
{
    const QRect r = f.frame;
    const bool horizontal = side == Side::Top || side == Side::Bottom;
    Band band;
    int lineAt = 0;    // the edge's pixel row (column) in window pixels
    int boundary = 0;  // its outer device pixel
    int inward = 1;
    if (qobject_cast<QGroupBox *>(f.control)) // its lines may lie a few pixels inside its rectangle
        band = Band{-1, 6, -3, 9};
    switch (side) {
    case Side::Left: lineAt = r.left(); boundary = screen.deviceX(r.left()); break;
    case Side::Right: lineAt = r.right(); boundary = screen.deviceX(r.right() + 1) - 1; inward = -1; break;
    case Side::Top:
        lineAt = r.top();
        boundary = screen.deviceY(r.top());
        if (f.title.isValid()) {
            // A group box's top line runs level with or below its title.
            lineAt = f.title.bottom();
            boundary = screen.deviceY(f.title.center().y());
            band = Band{0, screen.deviceY(f.title.bottom() + 6) - boundary, -3,
                        screen.deviceY(f.title.bottom() + 6) - boundary + 4};
        }
        break;
    case Side::Bottom: lineAt = r.bottom(); boundary = screen.deviceY(r.bottom() + 1) - 1; inward = -1; break;
    }
    const int first = horizontal ? r.left() + 4 : r.top() + 4;
    const int last = horizontal ? r.right() - 4 : r.bottom() - 4;
    EdgeResult result;
    std::map<QRgb, int> tally; // places whose band holds a pixel of that colour that stands out
    for (int t = first; t <= last; ++t) {
        if (side == Side::Top && f.title.isValid() && t >= f.title.left() - 4 && t <= f.title.right() + 4)
            continue;
        const QPoint logical = horizontal ? QPoint(t, lineAt) : QPoint(lineAt, t);
        if (!screen.ownPoint(logical) || shownAt(window, logical) != f.control)
            continue;
        const int along = horizontal ? screen.deviceX(t) : screen.deviceY(t);
        const auto device = [&](int k) {
            const int across = boundary + inward * k;
            return horizontal ? QPoint(along, across) : QPoint(across, along);
        };
        if (!screen.onScreen(device(band.inside)))
            continue;
        const QRgb inside = screen.at(device(band.inside));
        // Beyond the window's rectangle the screen shows whatever lies behind it.
        const bool outsideKnown = screen.inWindow(device(band.outside));
        const QRgb outside = outsideKnown ? screen.at(device(band.outside)) : inside;
        // A neighbour's line may lie just there (frames side by side two pixels apart): the pixel
        // next to it, nearer the edge, is outside too.
        const bool nearKnown = screen.inWindow(device(band.outside + 1));
        const QRgb near = nearKnown ? screen.at(device(band.outside + 1)) : outside;
        ++result.samples;
        std::set<QRgb> seen;
        for (int k = band.from; k <= band.to; ++k) {
            if (!screen.onScreen(device(k)))
                continue;
            const QRgb v = screen.at(device(k));
            if (difference(v, inside) > kDiffers &&
                (!outsideKnown || difference(v, outside) > kDiffers || difference(v, near) > kDiffers))
                seen.insert(qRgb(qRed(v) & 0xf8, qGreen(v) & 0xf8, qBlue(v) & 0xf8));
        }
        for (QRgb c : seen)
            ++tally[c];
    }
    // A line has one colour all along: a picture or text next to a missing line does not.
    for (const auto &[colour, count] : tally)
        result.drawn = std::max(result.drawn, count);
    return result;
}

QString describe(QWidget *window, const Framed &f)
{
    QString text = QString::fromLatin1(f.control->metaObject()->className());
    if (!f.control->objectName().isEmpty())
        text += QLatin1Char(' ') + f.control->objectName();
    if (auto *group = qobject_cast<QGroupBox *>(f.control))
        text += QStringLiteral(" \"%1\"").arg(group->title());
    const QPoint at = f.control->mapTo(window, QPoint(0, 0));
    return text + QStringLiteral(" at %1,%2 %3 x %4").arg(at.x()).arg(at.y()).arg(f.control->width()).arg(f.control->height());
}

} // namespace

QStringList checkFrameEdges(QWidget *window, const QString &name, EdgeCounts &counts, const QString &missingShot)
{
    QStringList lines;
    if (!window || !window->isVisible())
        return lines;
    const ScreenOfWindow screen(window);
    int controls = 0, edges = 0, missing = 0;
    for (const Framed &f : framedControls(window)) {
        bool checked = false;
        for (Side side : {Side::Top, Side::Left, Side::Bottom, Side::Right}) {
            const EdgeResult e = probe(screen, window, f, side);
            if (e.samples < 3)
                continue; // covered or off the screen
            checked = true;
            ++edges;
            // A dashed or dotted border shows on a third to two thirds of its pixels.
            const double needed = f.pattern == Qt::SolidLine ? 0.5 : 0.2;
            if (e.drawn < needed * e.samples) {
                ++missing;
                lines << QStringLiteral("  %1: %2 has no %3 edge on the screen (%4 of %5 places)")
                             .arg(name, describe(window, f), sideName(side))
                             .arg(e.drawn)
                             .arg(e.samples);
            }
        }
        controls += checked;
    }
    if (controls > 0) {
        ++counts.windows;
        counts.controls += controls;
        counts.edges += edges;
        counts.missing += missing;
        lines.prepend(QStringLiteral("  %1: edges of %2 framed controls, %3 edges checked at %4 device pixels a pixel, %5 missing")
                          .arg(name)
                          .arg(controls)
                          .arg(edges)
                          .arg(screen.ratio())
                          .arg(missing));
    }
    if (missing > 0 && !missingShot.isEmpty())
        screen.windowPicture().save(missingShot);
    return lines;
}

} // namespace screens
