/*
 * Finds the visible child controls whose shown part reaches more than 4 pixels past their window.
 * Each control's rectangle, mapped into window coordinates, is clipped by every container between
 * it and the window. A control that its containers hide entirely is skipped.
 */
#include "tests/support/windowfit.h"

#include <QVariant>
#include <QWidget>

namespace testsupport {

QStringList controlsOutside(const QWidget *window)
{
    QStringList outside;
    // For a 400 x 300 window the allowed area runs from -4,-4 to 403,303, so a control at x = -3
    // passes and one at x = -5 is listed.
    const QRect edges = window->rect().adjusted(-4, -4, 4, 4);
    const auto placeOf = [window](const QWidget *w) { return QRect(w->mapTo(window, QPoint(0, 0)), w->size()); };
    for (const QWidget *c : window->findChildren<QWidget *>()) {
        if (c->isWindow() || !c->isVisibleTo(window))
            continue;
        QRect shown = placeOf(c);
        for (const QWidget *p = c->parentWidget(); p && p != window && !shown.isEmpty(); p = p->parentWidget())
            shown &= placeOf(p);
        if (shown.isEmpty() || edges.contains(shown))
            continue;
        // Controls go by their text or title where they have no name.
        QString name = c->objectName();
        // The first non-empty property in this order names the control, cut to 20 characters.
        for (const char *property : {"text", "title", "windowTitle"})
            if (name.isEmpty())
                name = c->property(property).toString().left(20);
        // The report gives the control's full placement, not its clipped part.
        const QRect r = placeOf(c);
        outside << QStringLiteral("\"%1\" (%2) at %3,%4 %5 x %6")
                       .arg(name, QString::fromLatin1(c->metaObject()->className()))
                       .arg(r.x())
                       .arg(r.y())
                       .arg(r.width())
                       .arg(r.height());
    }
    return outside;
}

} // namespace testsupport
