#include "shell/display.h"

#include "core/vb.h"
#include "platform/gui/form.h"

#include <QVariant>
#include <QWidget>
#include <cmath>

namespace shell {

DisplayValues displayValuesFor(const platform::ScreenMetrics &m)
{
    DisplayValues v;
    if (m.twipsPerPixelX != platform::twipsPerPixel || m.twipsPerPixelY != platform::twipsPerPixel) {
        v.largeFont = true;
        v.scaleX = m.twipsPerPixelX / 15.0;
        v.scaleY = m.twipsPerPixelY / 15.0;
    }
    return v;
}

bool isSmallScreen(const platform::ScreenMetrics &m)
{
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
    if (!listed(QStringLiteral("|combobox|timer|image|label|"), kindName))
        out.rect.setHeight(rect.height() * sy);
    if (!listed(QStringLiteral("|timer|"), kindName))
        out.rect.moveTo(rect.left() * sx, rect.top() * sy);
    return out;
}

void setTwipsRect(QWidget *w, const QRectF &twips)
{
    w->setProperty("twipsRect", twips);
    const auto px = [](double t) { return int(std::lround(t / platform::twipsPerPixel)); };
    w->setGeometry(px(twips.left()), px(twips.top()), std::max(0, px(twips.width())),
                   std::max(0, px(twips.height())));
}

QRectF twipsRect(const QWidget *w)
{
    const QVariant v = w->property("twipsRect");
    if (v.isValid())
        return v.toRectF();
    const QRect g = w->geometry();
    const double t = platform::twipsPerPixel;
    return QRectF(g.x() * t, g.y() * t, g.width() * t, g.height() * t);
}

void setControlKind(QWidget *w, const QString &kindName) { w->setProperty("controlKind", kindName); }

QString controlKind(const QWidget *w) { return w->property("controlKind").toString(); }

} // namespace shell
