#pragma once
// The program's own pictures of the start-up and login windows, painted rather than loaded.
#include <QPixmap>
#include <QRect>

class QPainter;

namespace shell::artwork {

// The splash picture: the product name over a sky gradient with a kestrel's outline.
void paintSplash(QPainter &p, const QRect &r);
// The background of the login panel.
void paintLoginPanel(QPainter &p, const QRect &r);
// The key picture beside the login boxes.
QPixmap loginKey(int size);

} // namespace shell::artwork
