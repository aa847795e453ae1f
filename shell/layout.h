#pragma once
// Placing the controls of a window: each gets its kind (for the scaling rules) and its design
// rectangle in twips.
#include "shell/display.h"

#include <QLabel>

namespace shell {

template <class W>
W *placeControl(W *w, const QString &kindName, const QRectF &twips)
{
    setControlKind(w, kindName);
    setTwipsRect(w, twips);
    return w;
}

// A label with a transparent background.
inline QLabel *placeLabel(QWidget *parent, const QString &text, const QRectF &twips)
{
    auto *l = new QLabel(text, parent);
    l->setAttribute(Qt::WA_TranslucentBackground);
    return placeControl(l, kind::label, twips);
}

} // namespace shell
