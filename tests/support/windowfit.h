#pragma once
// Whether a window shows each of its controls whole: no visible control reaches past the
// window's edges.
#include <QStringList>

class QWidget;

namespace testsupport {

// The visible controls of window that reach past its edges, each as "name" (class) at x,y w x h
// in the window's pixels; empty when every one lies inside. A control counts as much of it as its
// containers (below the window) show, and may stand up to 4 pixels over an edge, as a page
// control or a tool strip does to hide its border there.
QStringList controlsOutside(const QWidget *window);

} // namespace testsupport
