#pragma once
// Text, colour and page helpers shared by many windows: opening a page in the user's browser,
// comma lists, ordering font names, colours between the platform's colour value (red in the
// low byte) and HTML notation, neutralising active content, and the one-picture preview page.
#include <QString>
#include <QStringList>

namespace core {

// Opens the address with the desktop's default action, else in the fall-back browser. When
// both fail, puts the address on the clipboard, says so, and answers false.
bool OpenWebPage(const QString &url);

// Opens the folder in the desktop's file manager and answers true when that reports it handled
// it. Otherwise puts the folder's path on the clipboard, shows FolderNotShownMessage, and answers
// false. kind: what the message calls the folder (“数据存储文件夹”, ...).
bool OpenFolderOrReport(const QString &path, const QString &kind);
// The message of a folder no file manager took; it gives the folder's path.
QString FolderNotShownMessage(const QString &path, const QString &kind);

// The texts ordered by first character, greatest code first (equal first characters keep
// their order; "" counts as smallest), followed by one empty element.
QStringList SortByFirstChar(const QStringList &list);

// The text before the first separator, or "" when there is none.
QString GetFirstItem(const QString &text, const QString &separator);
// The n-th item (from 1) that a separator ends, or "" (n < 1, or fewer than n separators).
QString GetItemByIndex(const QString &text, int n, const QString &separator);

// "#RRGGBB" of a colour value; a value above 0xFFFFFF keeps all its digits.
QString ColorToHex(qint32 colour);
// The colour value of "#RRGGBB" ("" gives white). Every "#" is removed from the argument.
// Each component is limited to 0 ... 255.
qint32 HexToColor(QString &text);
inline qint32 HexToColor(QString &&text) { return HexToColor(text); }

// Replaces every IFRAME, OBJECT, SCRIPT, EMBED and FUNCTION (as each stands in the text, in any
// letter case) by "img"; the result is also written back to the argument.
QString FilterScriptTags(QString &html);

// A value for an HTML attribute: '"', '<' and '>' escaped, everything else (ordinary addresses
// included) byte for byte.
QString AttributeText(const QString &text);

// The start of a link that opens a new window: <a href="link" target="_blank">.
QString LinkStart(const QString &link);
// "<img src=\"A\" width=\"W\" height=\"H\" />", in a link opening a new window when link is
// not empty.
QString PictureElement(const QString &address, const QString &width, const QString &height, const QString &link);
// The Flash movie for an address ending in ".swf" (any case, never linked; transparent unless
// told), else the picture element.
QString PictureOrMovie(const QString &address, const QString &width, const QString &height, const QString &link,
                       bool transparent = true);

// Writes the preview page of one picture (or the grey note that there is none) to filePath in
// GBK, a character GBK lacks as "&#N;". Failures are passed over.
void WritePicViewPage(const QString &picUrl, const QString &tableWidth, const QString &cellHeight,
                      const QString &picWidth, const QString &picHeight, const QString &backColor,
                      const QString &filePath);

} // namespace core
