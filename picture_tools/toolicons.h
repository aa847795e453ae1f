#pragma once
// The pictures of the crop dialog's tool buttons, painted rather than loaded.
#include <QIcon>

namespace picture_tools::icons {

QIcon turnIcon(bool clockwise);
// The fit toggle: stretch onto the frame (true) or put the picture back (false).
QIcon fitIcon(bool stretch);
QIcon zoomIcon(bool in);
QIcon arrowIcon(Qt::ArrowType direction);
// Choose (true) or remove (false) the background.
QIcon backgroundIcon(bool choose);
// Enter (true) or leave (false) the preview.
QIcon previewIcon(bool enter);

} // namespace picture_tools::icons
