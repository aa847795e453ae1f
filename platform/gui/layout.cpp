/*
 * Places widgets from rectangles in twips and keeps the exact twips rectangle and a kind name as
 * dynamic properties on each widget. Pixels per twip come from the screen's metrics, with 15 used
 * for an axis whose metric is not positive.
 */
#include "platform/gui/layout.h"

#include "platform/gui/form.h"
#include "platform/services.h"

#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace platform::gui {

namespace {
struct TwipsPerPixel {
    double x = platform::twipsPerPixel;
    double y = platform::twipsPerPixel;
};
TwipsPerPixel screenTwipsPerPixel()
{
    const platform::ScreenMetrics m = platform::screen().metrics();
    TwipsPerPixel t;
    if (m.twipsPerPixelX > 0)
        t.x = m.twipsPerPixelX;
    if (m.twipsPerPixelY > 0)
        t.y = m.twipsPerPixelY;
    return t;
}
} // namespace

void setTwipsRect(QWidget *w, const QRectF &twips)
{
    w->setProperty("twipsRect", twips);
    const TwipsPerPixel t = screenTwipsPerPixel();
    // Rounds to the nearest pixel: 1000 twips at 12 twips per pixel gives 83; negative sizes
    // become 0.
    const auto px = [](double v, double perPixel) { return int(std::lround(v / perPixel)); };
    w->setGeometry(px(twips.left(), t.x), px(twips.top(), t.y), std::max(0, px(twips.width(), t.x)),
                   std::max(0, px(twips.height(), t.y)));
}

QRectF twipsRect(const QWidget *w)
{
    const QVariant v = w->property("twipsRect");
    // A widget never placed here gets its rectangle back from its pixel geometry at the current
    // scale.
    if (v.isValid())
        return v.toRectF();
    const QRect g = w->geometry();
    const TwipsPerPixel t = screenTwipsPerPixel();
    return QRectF(g.x() * t.x, g.y() * t.y, g.width() * t.x, g.height() * t.y);
}

void setControlKind(QWidget *w, const QString &kindName) { w->setProperty("controlKind", kindName); }

QString controlKind(const QWidget *w) { return w->property("controlKind").toString(); }

} // namespace platform::gui
