#pragma once
// Frame lines of every control drawn as filled rectangles on whole device pixels.
//
// On a screen that scales by a fraction (120 DPI: 1.25 device pixels a pixel) a line that is
// stroked along a control's edge lands on a device pixel of its own rounding, while the control's
// clip and the child widgets inside it (a text box's or a grid's viewport) are placed by rounding
// each edge of their rectangles. The stroke then falls outside the clip or under the child, and
// the edge is gone; a grid's lines, stroked 1.25 device pixels wide, come out 1 and 2 pixels by
// turns. A filled rectangle is placed by the same rounding as the clip and the children, so a
// frame's edges filled one pixel wide are always there, next to what they enclose; grid lines
// are filled one device pixel high or wide each.
#include <QColor>
#include <QProxyStyle>
#include <QRect>

class QPainter;

namespace platform::gui {

// Fills the rectangle in the painter's coordinates without antialiasing, so that it covers the
// device pixels the clip and the child widgets of the same rectangle cover.
void fillPixels(QPainter *p, const QRect &r, const QColor &c);

// A bevel: `width` rings of one pixel inside r, the top and left edges of each ring in topLeft,
// the bottom and right edges in bottomRight (both the same colour for a plain border).
void fillBevel(QPainter *p, const QRect &r, const QColor &topLeft, const QColor &bottomRight, int width = 1);

// A border of one pixel inside r in a pen style's pattern (dashes, dots ...), each dash filled;
// the pattern runs on round the rectangle clockwise from its top-left corner, as a stroked
// rectangle's does. A solid style fills the whole border.
void fillPatternedBorder(QPainter *p, const QRect &r, const QColor &c, Qt::PenStyle style);

// A line one device pixel thick along the top of a row of pixels (horizontal) or the left of a
// column (vertical), whatever the scale: the grid lines of a table stay even.
void fillDeviceLine(QPainter *p, const QRect &r, const QColor &c, Qt::Orientation orientation);

// The program's style: the desktop's style with every frame line filled on device pixels (text
// boxes, lists and grids, frames of every shape and shadow, grid lines of tables).
class FrameStyle : public QProxyStyle {
public:
    FrameStyle();
    explicit FrameStyle(QStyle *base);

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
};

// Makes FrameStyle the application's style over the desktop's style (once; again is harmless).
void installFrameStyle();

} // namespace platform::gui
