/*
 * Rescales a window laid out in twips to the screen. displayValuesFor gives the factors.
 * scaleWindow resizes the window, then hands each descendant that has a control kind to a rule
 * such as scaleSplashControl or scaleLoginControl. The rule decides what moves, resizes or changes
 * font. The rules match kinds as substrings of bar-separated lists.
 */
#include "shell/display.h"

#include "core/steps.h"
#include "core/vb.h"
#include "platform/gui/controls.h"
#include "platform/gui/form.h"

#include <QVariant>
#include <QWidget>
#include <cmath>

namespace shell {

DisplayValues displayValuesFor(const platform::ScreenMetrics &m)
{
    DisplayValues v;
    // Either axis off platform::twipsPerPixel turns on scaling for both axes. For example, 12
    // twips per pixel each way gives scaleX = scaleY = 12 / 15 = 0.8; otherwise the 1.0 defaults
    // stay.
    if (m.twipsPerPixelX != platform::twipsPerPixel || m.twipsPerPixelY != platform::twipsPerPixel) {
        v.largeFont = true;
        v.scaleX = m.twipsPerPixelX / 15.0;
        v.scaleY = m.twipsPerPixelY / 15.0;
    }
    return v;
}

bool isSmallScreen(const platform::ScreenMetrics &m)
{
    // Either bound alone is enough: a screen 15360 twips wide counts as small however tall it is.
    return m.widthTwips() <= 15360 || m.heightTwips() <= 11520;
}

namespace {
// A type name is looked up as a substring of a "|name|name|" list.
bool listed(const QString &list, const QString &kindName)
{
    return !kindName.isEmpty() && vb::InStr(list, kindName) > 0;
}
} // namespace

ScaledControl scaleSplashControl(const QString &kindName, const QRectF &rect, double sx, double sy)
{
    ScaledControl out{rect, 0};
    if (listed(QStringLiteral("|label|"), kindName)) {
        // Labels only move. A label at (100, 200) with sx 0.8 and sy 1.2 goes to (80, 240) and
        // keeps its width and height.
        out.rect.moveTo(rect.left() * sx, rect.top() * sy);
        out.fontDelta = -1;
    } else if (listed(QStringLiteral("|picturebox|progressbar|"), kindName)) {
        out.rect = QRectF(rect.left() * sx, rect.top() * sy, rect.width() * sx, rect.height() * sy);
    }
    return out;
}

ScaledControl scaleLoginControl(const QString &kindName, const QRectF &rect, double sx, double sy)
{
    ScaledControl out{rect, 0};
    if (!listed(QStringLiteral("|timer|image|label|"), kindName))
        out.rect.setWidth(rect.width() * sx);
    // A combobox has its width scaled and is moved but keeps its height. A timer matches all three
    // lists and comes back unchanged.
    if (!listed(QStringLiteral("|combobox|timer|image|label|"), kindName))
        out.rect.setHeight(rect.height() * sy);
    if (!listed(QStringLiteral("|timer|"), kindName))
        out.rect.moveTo(rect.left() * sx, rect.top() * sy);
    return out;
}

void scaleWindow(QWidget *window, ScaleRule rule, double sx, double sy)
{
    core::runStep([&] {
        const QRectF own = platform::gui::twipsRect(window);
        // The limits are cleared first because an earlier setFixedSize would clamp the new size.
        // The window is then fixed again at the scaled size.
        window->setMinimumSize(0, 0);
        window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        platform::gui::setTwipsRect(window, QRectF(own.topLeft(), QSizeF(own.width() * sx, own.height() * sy)));
        window->setFixedSize(window->size());
    });
    for (QWidget *w : window->findChildren<QWidget *>()) {
        const QString k = platform::gui::controlKind(w);
        if (k.isEmpty())
            continue; // a part of a control, not a control of the window
        core::runStep([&] {
            const ScaledControl s = rule(k, platform::gui::twipsRect(w), sx, sy);
            platform::gui::setTwipsRect(w, s.rect);
            if (s.fontDelta)
                platform::gui::addFontPoints(w, s.fontDelta);
        });
    }
}

} // namespace shell
