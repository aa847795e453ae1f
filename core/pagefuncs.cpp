/*
 * Builds HTML fragments and a one-picture preview page, converts colour values to and from
 * "#RRGGBB", splits separator lists and orders texts by first character. It also opens addresses
 * and folders through the platform launcher. Each launch that fails ends in copyAndTell, which
 * puts the text on the clipboard and shows a message. Addresses pass through AttributeText before
 * they go into double-quoted attributes.
 */
#include "core/pagefuncs.h"

#include "core/fileio.h"
#include "core/flash.h"
#include "core/htmlpage.h"
#include "core/vb.h"
#include "platform/error.h"
#include "platform/gbk.h"
#include "platform/services.h"

#include <algorithm>
#include <exception>

namespace core {
namespace {

// Text that goes into a double-quoted attribute must not end the attribute or the tag.
bool usableSize(const QString &s) { return !s.isEmpty() && s != QLatin1String("0"); }

// What could not be opened goes on the clipboard, and the message tells the user to open it by
// hand; neither may stop the caller.
void copyAndTell(const QString &text, const QString &message)
{
    // A clipboard failure is ignored so that the message is still shown.
    try {
        platform::clipboard().clear();
        platform::clipboard().setText(text);
    } catch (const std::exception &) {
    }
    // The message box is guarded as well, so a std::exception from it does not reach the caller.
    try {
        platform::MsgBox(message, platform::vbInformation, QStringLiteral("提示"));
    } catch (const std::exception &) {
    }
}

} // namespace

QString AttributeText(const QString &s)
{
    QString out = s;
    out.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    out.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    out.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    return out;
}

QString LinkStart(const QString &link)
{
    return QStringLiteral("<a href=\"") + AttributeText(link) + QStringLiteral("\" target=\"_blank\">");
}

QString PictureElement(const QString &address, const QString &width, const QString &height, const QString &link)
{
    const QString img = QStringLiteral("<img src=\"") + AttributeText(address) + QStringLiteral("\" width=\"") + width +
                        QStringLiteral("\" height=\"") + height + QStringLiteral("\" />");
    // With an empty link the bare image is returned; otherwise the image is wrapped in LinkStart
    // and a closing </a>.
    return link.isEmpty() ? img : LinkStart(link) + img + QStringLiteral("</a>");
}

QString PictureOrMovie(const QString &address, const QString &width, const QString &height, const QString &link,
                       bool transparent)
{
    // Only the last four characters decide, in any letter case: "clip.SWF" goes to FlashElement,
    // and the link is then not used.
    if (vb::Right(address, 4).toLower() == QStringLiteral(".swf"))
        return FlashElement(AttributeText(address),
                            QStringLiteral("width=\"") + width + QStringLiteral("\" height=\"") + height + QStringLiteral("\""),
                            transparent);
    return PictureElement(address, width, height, link);
}

bool OpenWebPage(const QString &url)
{
    // A launcher call that throws counts as a failure, so the next way is still tried.
    try {
        if (platform::launcher().openDefault(url))
            return true;
    } catch (const std::exception &) {
    }
    try {
        if (platform::launcher().startBrowser(url))
            return true;
    } catch (const std::exception &) {
    }
    // Reached only when both launcher calls failed or threw.
    copyAndTell(url, QStringLiteral("调用IE打开网页失败，网页的网址：“") + url + QStringLiteral("”已复制到剪贴板，若需要打开此网页，请您手动打开IE然后粘贴网址打开。"));
    return false;
}

bool OpenFolderOrReport(const QString &path, const QString &kind)
{
    try {
        if (platform::launcher().openFolder(path))
            return true;
    } catch (const std::exception &) {
    }
    // No file manager took the folder: the user gets its path to open it by hand.
    copyAndTell(path, FolderNotShownMessage(path, kind));
    return false;
}

QString FolderNotShownMessage(const QString &path, const QString &kind)
{
    return QStringLiteral("调用文件管理器打开") + kind + QStringLiteral("失败，文件夹的路径：“") + path +
           QStringLiteral("”已复制到剪贴板，若需要打开此文件夹，请您手动打开文件管理器然后粘贴路径打开。");
}

QStringList SortByFirstChar(const QStringList &list)
{
    // The first character's code, with "" below every character.
    auto key = [](const QString &s) { return s.isEmpty() ? -1 : int(s.at(0).unicode()); };
    // The output has one slot more than the input; the last slot is never written and stays an
    // empty string.
    QStringList out(list.size() + 1);
    for (qsizetype i = 0; i < list.size(); ++i) {
        out[i] = list.at(i);
        // Insertion sort: each new element moves left while its key is strictly greater, so the
        // order is descending and equal keys keep their input order. ["b","a","c"] becomes
        // ["c","b","a",""].
        for (qsizetype j = i; j > 0 && key(out.at(j)) > key(out.at(j - 1)); --j)
            out.swapItemsAt(j, j - 1);
    }
    return out;
}

QString GetFirstItem(const QString &text, const QString &separator)
{
    if (text.isEmpty())
        return QString();
    // Positions are 1-based, as vb::Mid takes them. With "," the text "ab,c" matches at 3 and
    // gives Left 2, which is "ab".
    for (qsizetype i = 1; i <= text.size() - separator.size() + 1; ++i)
        if (vb::Mid(text, i, separator.size()) == separator)
            return vb::Left(text, i - 1);
    // Text that has no separator, even non-empty text, gives an empty result.
    return QString();
}

QString GetItemByIndex(const QString &text, int n, const QString &separator)
{
    if (text.isEmpty() || n < 1)
        return QString();
    qsizetype start = 1;
    int count = 0;
    // Each separator closes one item. For "a,b,c" with n = 2, the separator at 2 sets count 1 and
    // start 3, and the one at 4 returns Mid(text, 3, 1) = "b". The final "c" has no separator
    // after it, so n = 3 gives "".
    for (qsizetype i = 1; i <= text.size() - separator.size() + 1; ++i) {
        if (vb::Mid(text, i, separator.size()) != separator)
            continue;
        ++count;
        if (count == n)
            return vb::Mid(text, start, i - start);
        if (count == n - 1)
            start = i + 1;
    }
    return QString();
}

QString ColorToHex(qint32 colour)
{
    // The value holds red in its low byte, so the digit pairs are read in reverse: 255 gives "FF",
    // which is padded to "0000FF" and returned as "#FF0000".
    QString digits = vb::Hex(colour);
    if (digits.size() < 6)
        digits = QString(6 - digits.size(), QLatin1Char('0')) + digits;
    return QLatin1Char('#') + vb::Mid(digits, 5) + vb::Mid(digits, 3, 2) + vb::Left(digits, 2);
}

qint32 HexToColor(QString &text)
{
    // 16777215 is 0xFFFFFF, which is white.
    if (text.isEmpty())
        return 16777215;
    text.remove(QLatin1Char('#'));
    // Short input is padded with leading zeros, so "F" becomes "00000F", giving blue 15. Longer
    // input keeps only its last six characters.
    const QString digits = vb::Right(QStringLiteral("000000") + text, 6);
    auto value = [&](int pos) {
        const QChar c = digits.at(pos);
        if (c >= u'0' && c <= u'9')
            return int(c.unicode() - u'0');
        // Any other character counts as its code minus 55, so 'A' is 10 and 'F' is 15.
        return vb::Asc(QString(c)) - 55;
    };
    // Letters beyond "F" and signs give digit values outside 0 ... 15: the component is held
    // to what a colour can carry.
    auto component = [&](int pos) { return std::clamp(value(pos) * 16 + value(pos + 1), 0, 255); };
    // "FF8000" gives 255 + 128 × 256 = 33023, with red landing in the low byte.
    return component(0) + component(2) * 256 + component(4) * 65536;
}

QString FilterScriptTags(QString &html)
{
    QStringList noted;
    // Every position is compared with every word, so a word is also found inside a longer one,
    // such as JAVASCRIPT. Each match is kept in the spelling it has in the text.
    for (qsizetype i = 0; i < html.size(); ++i) {
        for (const char *word : {"IFRAME", "OBJECT", "SCRIPT", "EMBED", "FUNCTION"}) {
            const QLatin1String w(word);
            const QString found = html.mid(i, w.size());
            if (found.size() == w.size() && vb::UCase(found) == w)
                noted << found;
        }
    }
    // A spelling collected more than once finds nothing left to replace on its later passes.
    for (const QString &found : noted)
        html = vb::Replace(html, found, QStringLiteral("img"));
    return html;
}

void WritePicViewPage(const QString &picUrl, const QString &tableWidth, const QString &cellHeight,
                      const QString &picWidth, const QString &picHeight, const QString &backColor,
                      const QString &filePath)
{
    QString sizes;
    // A width or height of "" or "0" is left out of the img tag.
    if (usableSize(picWidth))
        sizes += QStringLiteral(" width=\"") + AttributeText(picWidth) + QLatin1Char('"');
    if (usableSize(picHeight))
        sizes += QStringLiteral(" height=\"") + AttributeText(picHeight) + QLatin1Char('"');

    QString cell;
    QString colour = backColor;
    if (!picUrl.isEmpty()) {
        cell = QStringLiteral("<img src=\"") + AttributeText(picUrl) + QLatin1Char('"') + sizes + QStringLiteral(" />");
    } else {
        cell = QStringLiteral("<font size=\"2\" color=\"#999999\">没有图片</font>");
        // When there is no picture, the grey note is shown on white, whatever backColor was given.
        colour.clear();
    }
    if (colour.isEmpty())
        colour = QStringLiteral("#FFFFFF");

    const QStringList lines{
        QStringLiteral("<html>"),
        QStringLiteral("<head>"),
        QStringLiteral("<title>PicView</title>"),
        QStringLiteral("<style type=\"text/css\">"),
        QStringLiteral("<!--"),
        QStringLiteral("body {"),
        QStringLiteral("    background-color: ") + colour + QLatin1Char(';'),
        QStringLiteral("    margin-left: 0px;"),
        QStringLiteral("    margin-top: 0px;"),
        QStringLiteral("    margin-right: 0px;"),
        QStringLiteral("    margin-bottom: 0px;"),
        QStringLiteral("}"),
        QStringLiteral("-->"),
        QStringLiteral("</style></head>"),
        QStringLiteral("<body>"),
        QStringLiteral("<table width=\"") + AttributeText(tableWidth) +
            QStringLiteral("\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">"),
        QStringLiteral("  <tr>"),
        QStringLiteral("    <td height=\"") + AttributeText(cellHeight) + QStringLiteral("\" align=\"center\" valign=\"middle\">") +
            cell + QStringLiteral("</td>"),
        QStringLiteral("  </tr>"),
        QStringLiteral("</table>"),
        QStringLiteral("</body>"),
        QStringLiteral("</html>"),
    };
    try {
        // The lines are joined with a bare carriage return. Only platform::VbError is caught here;
        // any other exception reaches the caller.
        fileio::writeFileAtomic(filePath, HtmlPageBytes(lines.join(QLatin1Char('\r'))));
    } catch (const platform::VbError &) {
        // The preview simply shows nothing new; the caller does not hear of it.
    }
}

} // namespace core
