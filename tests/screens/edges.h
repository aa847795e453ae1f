#pragma once
// The edge check of the window sweep: reads the screen's pixels (what the display shows, not the
// window's own rendering) along the four edges of every framed control of a window on the screen
// (text boxes, grids and lists, frames, group boxes, the rectangles of the shape control) and
// tells which edges are not drawn.
#include <QString>
#include <QStringList>

class QWidget;

namespace screens {

struct EdgeCounts {
    int windows = 0;  // windows whose controls were checked
    int controls = 0; // framed controls with at least one edge in view
    int edges = 0;    // edges checked
    int missing = 0;  // edges not drawn
    QString summary() const;
};

// Checks the framed controls of the window, which is on the screen, and adds to counts. Answers
// one line for every edge that is not drawn (window, control, its place and the edge). When an
// edge is missing, the screen's picture of the window goes to missingShot (when given).
QStringList checkFrameEdges(QWidget *window, const QString &name, EdgeCounts &counts,
                            const QString &missingShot = QString());

} // namespace screens
