#pragma once
// The program's own pictures of the main window and its start-up dialogs, painted rather than
// loaded: the faces of the picture buttons (each says what it opens), the banner, the busy
// panel's picture, and the pictures of the data-storage and display dialogs.
#include <QColor>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace platform::gui::artwork {

// A launcher face: a rounded tile in the tone, a simple glyph and the caption below it.
QPixmap launcherFace(const QString &caption, const QColor &tone, const QSize &size);
// A flat button face with its caption (dialog buttons, small panel buttons).
QPixmap buttonFace(const QString &caption, const QColor &tone, const QSize &size, bool highlighted = false);
// The decoration panel's banner.
QPixmap mainBanner(const QSize &size);
// The busy panel's picture: an hourglass.
QPixmap busyPicture(int size);
// A folder picture (decoration of the data-storage dialog).
QPixmap folderPicture(const QSize &size);
// A sketch of a settings screen for the display advice (step n of the instructions).
QPixmap adviceSketch(int step, const QSize &size);
// The back-to-top arrow of the display advice.
QPixmap toTopPicture(int size);

} // namespace platform::gui::artwork
