#pragma once
// The picture files the picture tools pass their grabs through: a picture file read back, a
// bitmap work file, and the JPEG of quality 95 that the tools hand on.
#include <QImage>
#include <QString>

namespace picture_tools {

// A picture file's pixels, or a null image when it cannot be read.
QImage loadImage(const QString &path);

// Writes a picture as a bitmap file (by temporary file and rename); false when it cannot.
bool saveBitmapFile(const QImage &image, const QString &path);

// Writes a picture as a JPEG of quality 95 through the bitmap section and the JPEG writer, with
// the installation folder made the current folder first. An error of the writer is thrown on.
// False when the picture is empty or the bitmap cannot be made.
bool writeJpeg95(const QImage &image, const QString &path);

} // namespace picture_tools
