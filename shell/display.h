#pragma once
// Display values of the program: screens that are not at 15 twips per pixel (not 96 DPI) make
// the windows scale their controls by twips per pixel / 15; a small screen makes the main
// windows open maximised.
#include "platform/gui/layout.h"
#include "platform/services.h"

#include <QRectF>
#include <QString>

class QWidget;

namespace shell {

struct DisplayValues {
    bool largeFont = false;
    double scaleX = 1.0;
    double scaleY = 1.0;
};

// The display values the login window sets for a screen: scaled whenever either direction is
// not at 15 twips per pixel.
DisplayValues displayValuesFor(const platform::ScreenMetrics &m);
// True when the screen is at most 15360 twips wide or at most 11520 twips high.
bool isSmallScreen(const platform::ScreenMetrics &m);

// How one control changes when a window scales (rectangles in twips).
struct ScaledControl {
    QRectF rect;
    int fontDelta = 0; // points added to the control's font size
};
// The splash's rule: labels move (font one point smaller), pictures and progress bars move and
// resize, everything else stays.
ScaledControl scaleSplashControl(const QString &kindName, const QRectF &rect, double sx, double sy);
// The login window's rule: every control but timers moves; timers, images and labels keep their
// width; those and combo boxes keep their height. Fonts stay.
ScaledControl scaleLoginControl(const QString &kindName, const QRectF &rect, double sx, double sy);

using ScaleRule = ScaledControl (*)(const QString &kindName, const QRectF &rect, double sx, double sy);
// Scales a window laid out in twips: its own size by sx and sy (it keeps a fixed size), then
// every control of it that has a kind by rule, each on its own: a control the rule cannot
// change is passed over.
void scaleWindow(QWidget *window, ScaleRule rule, double sx, double sy);

} // namespace shell
