#pragma once
// The one check of a file chosen where a picture is expected (a module's picture, an item
// picture, a picture to crop, the picture editor's picture, a replacement in the picture
// space): the file must be a whole picture, or it is refused with a message naming it.
#include <QByteArray>
#include <QString>

namespace core {

// True when the file holds a whole picture: one the picture loader reads and, for the formats
// whose readers show a cut-off file without complaint (JPEG, GIF, BMP), one whose data reach
// their end. An empty file, text under a picture's name or a truncated JPEG are no pictures.
bool IsPictureFile(const QString &path);
// The same check over a file's bytes already read, so that what is checked is what is sent;
// formatHint is the format its name gives ("jpg"), used only where the content decides nothing.
bool IsPictureData(const QByteArray &bytes, const QByteArray &formatHint = {});
// "错误！文件：" + the path + " 不是有效的图片文件，请您重新选择。"
QString notPictureMessage(const QString &path);
// Shows the refusal (information icon, title "提示") when the file is no picture. True when the
// file may be used.
bool CheckPictureFile(const QString &path);

} // namespace core
