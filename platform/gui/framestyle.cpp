#include "platform/gui/framestyle.h"

#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QStyleOption>
#include <QTableView>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace platform::gui {

namespace {

void fill(QPainter *p, const QRect &r, const QColor &c)
{
    if (!r.isEmpty() && c.alpha() > 0)
        p->fillRect(r, c);
}

// The colours of one ring of a frame, edge by edge.
struct Ring {
    QColor top, left, bottom, right;
    bool drawn() const { return top.alpha() > 0 || left.alpha() > 0 || bottom.alpha() > 0 || right.alpha() > 0; }
};

// Fills ring i (counted inwards) of r with its edge colours. The top-left corner belongs to the
// top edge, the other corners to the bottom and right edges, as a bevel shares them.
void fillRing(QPainter *p, const QRect &r, int i, const Ring &ring)
{
    const QRect q = r.adjusted(i, i, -i, -i);
    if (q.width() <= 0 || q.height() <= 0)
        return;
    fill(p, QRect(q.left(), q.top(), q.width() - 1, 1), ring.top);
    fill(p, QRect(q.left(), q.top() + 1, 1, q.height() - 2), ring.left);
    fill(p, QRect(q.left(), q.bottom(), q.width(), 1), ring.bottom);
    fill(p, QRect(q.right(), q.top(), 1, q.height() - 1), ring.right);
}

// How the style draws a frame in a rectangle, asked in a small square at a scale of one: the
// colour in the middle of each edge of each ring, rings counted inwards until one is empty.
std::vector<Ring> ringsOf(const std::function<void(QPainter *, const QRect &)> &draw, int maxRings)
{
    const int side = 2 * maxRings + 6;
    QImage sample(side, side, QImage::Format_ARGB32);
    sample.fill(Qt::transparent);
    {
        QPainter p(&sample);
        draw(&p, sample.rect());
    }
    std::vector<Ring> rings;
    const int mid = side / 2;
    for (int i = 0; i < maxRings; ++i) {
        const Ring ring{sample.pixelColor(mid, i), sample.pixelColor(i, mid), sample.pixelColor(mid, side - 1 - i),
                        sample.pixelColor(side - 1 - i, mid)};
        if (!ring.drawn())
            break;
        rings.push_back(ring);
    }
    return rings;
}

// The rings a frame of these line widths may have: a shaded box has an outer and an inner bevel
// of lineWidth each and the middle lines between them.
int ringLimit(const QStyleOption *option)
{
    if (const auto *f = qstyleoption_cast<const QStyleOptionFrame *>(option))
        return std::clamp(2 * f->lineWidth + f->midLineWidth, 2, 16);
    return 2;
}

// Draws a frame as its rings of filled pixels, in the colours the base draws it with.
void fillFrame(QPainter *p, const QStyleOption *option,
               const std::function<void(const QStyleOption *, QPainter *)> &baseDraw)
{
    const std::vector<Ring> rings = ringsOf(
        [&](QPainter *sp, const QRect &r) {
            std::unique_ptr<QStyleOption> copy(option->type == QStyleOption::SO_Frame
                                                   ? new QStyleOptionFrame(*qstyleoption_cast<const QStyleOptionFrame *>(option))
                                                   : new QStyleOption(*option));
            copy->rect = r;
            baseDraw(copy.get(), sp);
        },
        ringLimit(option));
    p->save();
    p->setRenderHint(QPainter::Antialiasing, false);
    for (int i = 0; i < int(rings.size()); ++i)
        fillRing(p, option->rect, i, rings[std::size_t(i)]);
    p->restore();
}

// A horizontal or vertical line (a frame of shape HLine or VLine): the rows (columns) the base
// draws across the middle of a short stretch, each filled along the whole line.
void fillLine(QPainter *p, const QStyleOptionFrame *option, const std::function<void(const QStyleOption *, QPainter *)> &baseDraw)
{
    const bool horizontal = option->frameShape == QFrame::HLine;
    const QRect r = option->rect;
    const int across = horizontal ? r.height() : r.width();
    if (across <= 0 || across > 256)
        return baseDraw(option, p);
    const int along = 16;
    QImage sample(horizontal ? along : across, horizontal ? across : along, QImage::Format_ARGB32);
    sample.fill(Qt::transparent);
    {
        QPainter sp(&sample);
        QStyleOptionFrame copy(*option);
        copy.rect = sample.rect();
        baseDraw(&copy, &sp);
    }
    p->save();
    p->setRenderHint(QPainter::Antialiasing, false);
    for (int i = 0; i < across; ++i) {
        const QColor c = horizontal ? sample.pixelColor(along / 2, i) : sample.pixelColor(i, along / 2);
        fill(p, horizontal ? QRect(r.left(), r.top() + i, r.width(), 1) : QRect(r.left() + i, r.top(), 1, r.height()), c);
    }
    p->restore();
}

// A table whose grid lines this style draws: a left-to-right table view with a solid grid. The
// view itself then draws its grid in a transparent colour.
const QTableView *ownGrid(const QWidget *widget)
{
    const auto *view = qobject_cast<const QTableView *>(widget);
    if (!view || !view->showGrid() || view->gridStyle() != Qt::SolidLine || view->layoutDirection() != Qt::LeftToRight)
        return nullptr;
    return view;
}

} // namespace

void fillPixels(QPainter *p, const QRect &r, const QColor &c)
{
    p->save();
    p->setRenderHint(QPainter::Antialiasing, false);
    fill(p, r, c);
    p->restore();
}

void fillBevel(QPainter *p, const QRect &r, const QColor &topLeft, const QColor &bottomRight, int width)
{
    p->save();
    p->setRenderHint(QPainter::Antialiasing, false);
    for (int i = 0; i < width; ++i)
        fillRing(p, r, i, Ring{topLeft, topLeft, bottomRight, bottomRight});
    p->restore();
}

void fillPatternedBorder(QPainter *p, const QRect &r, const QColor &c, Qt::PenStyle style)
{
    if (style == Qt::NoPen || r.isEmpty())
        return;
    const QList<qreal> pattern = QPen(style).dashPattern();
    if (style == Qt::SolidLine || pattern.isEmpty()) {
        fillBevel(p, r, c, c);
        return;
    }
    // The pattern in whole pixels: on, off, on, off ...
    std::vector<int> steps;
    for (qreal v : pattern)
        steps.push_back(std::max(1, qRound(v)));
    std::size_t step = 0;
    int left = steps[0];
    const auto advance = [&] {
        const bool on = step % 2 == 0;
        if (--left == 0) {
            step = (step + 1) % steps.size();
            left = steps[step];
        }
        return on;
    };
    p->save();
    p->setRenderHint(QPainter::Antialiasing, false);
    // One side after the other, clockwise; a run of "on" pixels is filled as one rectangle.
    const auto side = [&](QPoint from, QPoint delta, int count) {
        QPoint runStart;
        int run = 0;
        const auto flush = [&](QPoint last) {
            if (run > 0)
                fill(p, QRect(QPoint(std::min(runStart.x(), last.x()), std::min(runStart.y(), last.y())),
                              QPoint(std::max(runStart.x(), last.x()), std::max(runStart.y(), last.y()))),
                     c);
            run = 0;
        };
        QPoint at = from;
        for (int k = 0; k < count; ++k, at += delta) {
            if (advance()) {
                if (run++ == 0)
                    runStart = at;
            } else {
                flush(at - delta);
            }
        }
        flush(at - delta);
    };
    const int w = r.width(), h = r.height();
    side(r.topLeft(), QPoint(1, 0), w);
    side(QPoint(r.right(), r.top() + 1), QPoint(0, 1), h - 1);
    if (h > 1)
        side(QPoint(r.right() - 1, r.bottom()), QPoint(-1, 0), w - 1);
    if (w > 1)
        side(QPoint(r.left(), r.bottom() - 1), QPoint(0, -1), h - 2);
    p->restore();
}

void fillDeviceLine(QPainter *p, const QRect &r, const QColor &c, Qt::Orientation orientation)
{
    const QTransform toDevice = p->deviceTransform();
    if (toDevice.type() > QTransform::TxScale || !toDevice.isInvertible()) {
        fillPixels(p, r, c);
        return;
    }
    // The device pixels the rectangle covers, rounded edge by edge as the painter rounds a fill.
    const QRectF d = toDevice.mapRect(QRectF(r));
    QRect pixels(QPoint(qRound(d.left()), qRound(d.top())), QPoint(qRound(d.right()) - 1, qRound(d.bottom()) - 1));
    if (orientation == Qt::Horizontal)
        pixels.setHeight(1);
    else
        pixels.setWidth(1);
    if (pixels.width() <= 0 || pixels.height() <= 0)
        return;
    p->save();
    p->setRenderHint(QPainter::Antialiasing, false);
    if (c.alpha() > 0)
        p->fillRect(toDevice.inverted().mapRect(QRectF(pixels)), c);
    p->restore();
}

FrameStyle::FrameStyle() = default;

FrameStyle::FrameStyle(QStyle *base) : QProxyStyle(base) {}

void FrameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                               const QWidget *widget) const
{
    // A combo box's drop-down list has the look of a menu.
    if (element == PE_Frame && !(widget && widget->inherits("QComboBoxPrivateContainer"))) {
        fillFrame(painter, option, [&](const QStyleOption *o, QPainter *p) { baseStyle()->drawPrimitive(element, o, p, widget); });
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void FrameStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                             const QWidget *widget) const
{
    const auto base = [&](const QStyleOption *o, QPainter *p) { baseStyle()->drawControl(element, o, p, widget); };
    if (element == CE_ShapedFrame) {
        if (const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option)) {
            switch (frame->frameShape) {
            case QFrame::Box:
            case QFrame::Panel:
            case QFrame::WinPanel:
                fillFrame(painter, option, base);
                return;
            case QFrame::HLine:
            case QFrame::VLine:
                fillLine(painter, frame, base);
                return;
            default: // a styled panel is the frame primitive, drawn above
                break;
            }
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
    if (element == CE_ItemViewItem && ownGrid(widget)) {
        // The cell's grid lines, one device pixel each: the row below the cell and the column
        // to its right, which the table leaves free for them.
        const QColor grid = QColor::fromRgba(QRgb(baseStyle()->styleHint(SH_Table_GridLineColor, option, widget)));
        const QRect r = option->rect;
        fillDeviceLine(painter, QRect(r.left(), r.bottom() + 1, r.width() + 1, 1), grid, Qt::Horizontal);
        fillDeviceLine(painter, QRect(r.right() + 1, r.top(), 1, r.height() + 1), grid, Qt::Vertical);
    }
}

int FrameStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                          QStyleHintReturn *returnData) const
{
    // The table strokes its grid lines itself, 1.25 device pixels wide at 120 DPI; this style
    // draws them with the cells instead.
    if (hint == SH_Table_GridLineColor && ownGrid(widget))
        return int(qRgba(0, 0, 0, 0));
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void installFrameStyle()
{
    if (dynamic_cast<FrameStyle *>(QApplication::style()))
        return;
    QApplication::setStyle(new FrameStyle);
}

} // namespace platform::gui
