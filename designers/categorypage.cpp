/*
 * Builds the category picture's HTML page and holds the maker's rules that need no window: gallery
 * parsing and value checks, messages, save names, JPEG writing and upload. BuildCategoryPage
 * writes a fixed head and lays out the margin rows around a placeholder cell. It then replaces
 * that placeholder with the marked-up text. WriteCategoryJpeg goes through a bitmap work file
 * before the JPEG encoder. UploadCategoryPicture maps the upload reply to one of three outcomes.
 */
#include "designers/categorypage.h"

#include "core/dibsection.h"
#include "core/fileio.h"
#include "core/globals.h"
#include "core/jpegwriter.h"
#include "core/pagefuncs.h"
#include "core/paths.h"
#include "core/picturespace.h"
#include "core/recordtext.h"
#include "core/vb.h"
#include "designers/hosts.h"
#include "designers/signedit.h"
#include "designers/signupload.h"
#include "platform/error.h"
#include "platform/picture.h"

#include <QBuffer>
#include <QDir>
#include <memory>

namespace designers {

namespace {

const QChar CR(u'\r');
// The row layout leaves this placeholder where the text goes. BuildCategoryPage swaps it for the
// marked-up text afterwards, so the layout code never sees the text itself.
const QString kTextCell = QStringLiteral("<!--Txt_Code_Info-->");

QString pictureHostAddress(const QString &path)
{
    return QStringLiteral("http://") + QString::fromUtf16(kPictureHost) + gstrDomain + path;
}

// The margin rows of the page: the sign pages' left-aligned rows, except that the single-cell
// case (both margins 0) writes the height box's text as typed and needs neither width nor
// height to be numbers.
QString categoryRows(const QString &top, const QString &left, const QString &width, const QString &height)
{
    const auto t = Int16Value(top), l = Int16Value(left);
    // The one-cell shortcut needs both margins read as numbers equal to 0. Any other top or left,
    // including non-numeric text, goes to SignMarginRows with the raw texts.
    if (t && l && *t == 0 && *l == 0)
        return QStringLiteral("   <tr>") + CR + QStringLiteral("     <td height=\"") + core::AttributeText(height)
            + QStringLiteral("\" align=\"left\" valign=\"top\">") + kTextCell + QStringLiteral("</td>") + CR
            + QStringLiteral("   </tr>");
    return SignMarginRows(QStringLiteral("0"), top, left, width, height);
}

} // namespace

QString BuildCategoryPage(CategoryPageInput &in)
{
    const QStringList head{
        QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
                       "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\"> "),
        QStringLiteral("<html xmlns=\"http://www.w3.org/1999/xhtml\">"),
        QStringLiteral("<head>"),
        QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\" />"),
        QStringLiteral("<title>无标题文档</title>"),
        QStringLiteral("<style type=\"text/css\">"),
        QStringLiteral("<!--"),
        QStringLiteral("body {"),
        QStringLiteral("    margin-left: 0px;"),
        QStringLiteral("    margin-top: 0px;"),
        QStringLiteral("    margin-right: 0px;"),
        QStringLiteral("    margin-bottom: 0px;"),
        QStringLiteral("}"),
        QStringLiteral("-->"),
        QStringLiteral("</style></head>"),
        QStringLiteral("<body>"),
        QStringLiteral(" <table width=\"") + core::AttributeText(in.width)
            + QStringLiteral("\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\" background=\"") + PageAddress(in.background)
            + QStringLiteral("\">"),
    };
    QString rows = categoryRows(in.style.top, in.style.left, in.width, in.height);
    // The user's CR LF breaks become "<br />" before markup, so they cannot be confused with the
    // lone-CR separators of the page.
    const QString text = vb::Replace(in.text, QStringLiteral("\r\n"), QStringLiteral("<br />"));
    rows = vb::Replace(rows, kTextCell, MarkupSignText(text, in.style));
    // The head lines and the rows are joined with a lone CR, as the rest of the page is.
    return head.join(CR) + CR + rows + CR + QStringLiteral(" </table>") + CR + QStringLiteral("</body>") + CR
        + QStringLiteral("</html>");
}

QString categoryGalleryAddress() { return pictureHostAddress(QStringLiteral("/sc/type001.aspx")); }

QString categoryGalleryPicture(const QString &fileName) { return pictureHostAddress(QStringLiteral("/sc/type/") + fileName); }

GalleryChoice ReadGalleryChoice(const QString &pageText)
{
    GalleryChoice c;
    // "}}}" is tested first, so a page holding both markers counts as Chosen. A page with neither
    // stays NotLoaded, the default.
    if (pageText.contains(QStringLiteral("}}}"))) {
        c.kind = GalleryChoice::Chosen;
        // Only the last "{{{"…"}}}" pair is read; earlier pairs in the page are ignored.
        c.values = core::SplitString(core::GetLastMidText(pageText, QStringLiteral("{{{"), QStringLiteral("}}}")),
                                     QStringLiteral(","))
                       .toList();
    } else if (pageText.contains(QStringLiteral("[[[]]]"))) {
        c.kind = GalleryChoice::NothingChosen;
    }
    return c;
}

std::optional<QString> galleryValue(const GalleryChoice &c, int i)
{
    // The splitter's extra empty element at the end is no value of the choice.
    if (i < 0 || i >= c.values.size() - 1)
        return std::nullopt;
    return c.values[i];
}

std::optional<QString> galleryColour(const QString &value)
{
    // Trimming and upper-casing come first, so " ff " passes as "FF".
    const QString v = value.trimmed().toUpper();
    if (v.isEmpty() || v.size() > 6)
        return std::nullopt;
    for (QChar ch : v)
        if (!((ch >= u'0' && ch <= u'9') || (ch >= u'A' && ch <= u'F')))
            return std::nullopt;
    // For example "ff" gives "#0000FF". A seven-digit value such as "1234567" was already refused
    // by the length check.
    return QLatin1Char('#') + v.rightJustified(6, QLatin1Char('0'));
}

std::optional<bool> galleryFlag(const QString &value)
{
    const auto v = Int16Value(value);
    // Only 0 and 1 are accepted; "2" or a non-numeric text gives nothing.
    if (!v || (*v != 0 && *v != 1))
        return std::nullopt;
    return *v == 1;
}

QString galleryNothingChosenMessage()
{
    return QStringLiteral("您尚未选择要调用的图片或图片尚未加载完成，请您稍后再试...") + CR + CR
        + QStringLiteral("注：1、需要用鼠标点击图片的“选择”选项。") + CR + CR
        + QStringLiteral("    2、您若已点击“选择”选项，则请稍等几秒后再点击“调用背景图”按钮。");
}

QString galleryNotLoadedMessage()
{
    return QStringLiteral("图片数据尚未加载完成！请您稍后再试...") + CR + CR
        + QStringLiteral("注：您若已点击“选择”选项，则请稍等几秒后再点击此按钮。");
}

QString categoryWidthWarning() { return QStringLiteral("输入错误！宽度必须是数字。"); }

QString categoryHeightWarning() { return QStringLiteral("输入错误！高度必须是数字。"); }

QString categoryLocalPictureFilter() { return QStringLiteral("图像文件(*.jpg;*.gif;*.bmp;*.png)|*.jpg;*.gif;*.bmp;*.png"); }

bool isMeasuredPicture(const QString &path)
{
    const QString ending = vb::LCase(vb::Right(vb::Trim(path), 4));
    // The size check keeps short paths such as "jpg" from matching as substrings. ".png" is not in
    // the list, so PNG backgrounds are not measured.
    return ending.size() == 4 && QStringLiteral("(*.jpg;*.gif;*.bmp)").contains(ending);
}

QString categorySaveName(const QString &text)
{
    QString name = QStringLiteral("宝贝分类_") + vb::Trim(text) + QStringLiteral(".jpg");
    // Trim removes spaces only, so a two-line text "A\r\nB" becomes "宝贝分类_A__B.jpg"; "A/B" becomes
    // "宝贝分类_A_B.jpg".
    for (QChar &ch : name)
        if (ch == u'\r' || ch == u'\n' || QStringLiteral("\\/:*?\"<>|").contains(ch))
            ch = u'_';
    return name;
}

QString categorySaveFilter() { return QStringLiteral("jpg 文件(*.jpg)|*.jpg"); }

QString withJpgEnding(const QString &path)
{
    // The test is on the lower-cased path, so "x.JPG" is kept as typed, while "x.jpeg" becomes
    // "x.jpeg.jpg".
    return vb::LCase(path).endsWith(QLatin1String(".jpg")) ? path : path + QStringLiteral(".jpg");
}

QString categorySaveFailedMessage() { return QStringLiteral("遇到意外错误！"); }

bool WriteCategoryJpeg(const QImage &picture, const QString &workFile, const QString &target)
{
    if (picture.isNull())
        return false;
    try {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // The picture is converted to 24-bit RGB and encoded as BMP in memory. The work file must
        // be complete before LoadPicture reads it back, because CreateFromPicture takes a loaded
        // platform picture, not a QImage.
        if (!picture.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP"))
            return false;
        core::fileio::writeFileAtomic(workFile, bytes);
        const platform::Picture loaded = platform::LoadPicture(workFile);
        if (!loaded || loaded->Handle().isNull())
            return false;
        // This sets the process-wide current directory and does not restore it. A relative target
        // therefore resolves against the install folder, and so does any later relative path.
        QDir::setCurrent(core::paths::installDir());
        core::cDIBSection dib;
        return dib.CreateFromPicture(loaded) && core::SaveDIBToJPG(dib, target, 95);
    } catch (const platform::VbError &) {
        return false;
    }
}

CategoryUpload UploadCategoryPicture(const QString &path)
{
    CategoryUpload out;
    const QString reply = core::UploadFileToSpace(path, signAlbum(), QStringLiteral("0"), QString(), QStringLiteral("宝贝分类图片"));
    if (const auto address = TakeUploadAnswer(reply)) {
        out.kind = CategoryUpload::Uploaded;
        out.link = *address;
    } else {
        // Without an address the reply counts as Refused when IsUploadRefusal recognises it,
        // otherwise as Failed; in both cases link stays empty.
        out.kind = IsUploadRefusal(reply) ? CategoryUpload::Refused : CategoryUpload::Failed;
    }
    return out;
}

QString categoryUploadStatus() { return QStringLiteral("正在上传宝贝分类图片..."); }

QString categoryUploadFailedMessage() { return QStringLiteral("宝贝分类图片上传失败！请您稍后再试...") + CR; }

QString categoryUploadFileName() { return QStringLiteral("bbfl.jpg"); }

QString categoryLinkCopiedMessage()
{
    return QStringLiteral("图片链接成功复制到剪贴板中，请在网店平台的相关编辑处") + CR + CR
        + QStringLiteral("单击鼠标右键后选择“粘贴”或按“Ctrl+V”键引用。");
}

} // namespace designers
