#pragma once
// Waits for the engine's paint, for the browser tests that look at or keep a page's picture.
#include "platform/gui/browser.h"
#include "tests/webengine/webengine_env.h"

#include <QImage>
#include <QRect>
#include <QWidget>

namespace webenginetest {

// True when the view's own picture inside rect (in the view's pixels) is more than one flat
// colour: the engine has painted what stands there.
inline bool paintedIn(QWidget *view, const QRect &rect)
{
    const QImage image = view->grab().toImage();
    const QRect inside = rect.intersected(image.rect());
    if (inside.isEmpty())
        return false;
    const QRgb first = image.pixel(inside.topLeft());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (image.pixel(x, y) != first)
                return true;
    return false;
}

// Waits until the engine has drawn a frame of the page in view since the call: a second
// animation frame begins only once the first has been drawn. True when it has (false only on a
// hang, or when the page runs no script).
inline bool waitForFrame(platform::WebBrowser *view)
{
    view->evaluate(QStringLiteral("window.kestruneFramesDrawn = 0;"
                                  "requestAnimationFrame(function () { requestAnimationFrame(function () {"
                                  " window.kestruneFramesDrawn = 1; }); }); true"));
    return waitFor([view] {
        return testsupport::pageHolds([view] { return view->evaluate(QStringLiteral("window.kestruneFramesDrawn === 1")).toBool(); });
    });
}

} // namespace webenginetest
