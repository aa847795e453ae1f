/*
 * Supplies the picture editor's fixed lists and the checks and texts behind its controls: the
 * preset target sizes and their shapes, font sizes and styles, the screen fonts offered for
 * overlays, checks on custom pixel sizes and on millimetre, move and zoom entries, file names for
 * the JPEG save, and the error and help texts. The only state the functions keep is their
 * function-local static lists, built on first use and returned by reference. Numbers are read
 * through ReadNumber from the crop layout, and millimetres turn into twips at 56.7 each.
 */
#include "picture_tools/editorlogic.h"

#include "core/globals.h"
#include "core/paths.h"
#include "core/vb.h"
#include "picture_tools/croplayout.h"
#include "picture_tools/hosts.h"

#include <QFileInfo>
#include <cmath>

namespace picture_tools::editor {

const QStringList &SizeEntries()
{
    // The order matters: entry i here is the size at index i in PresetSize, and the last entry,
    // for another size, has no preset.
    static const QStringList entries{
        QStringLiteral("600×600 (像素)"), QStringLiteral("600×450 (像素)"), QStringLiteral("450×600 (像素)"),
        QStringLiteral("500×500 (像素)"), QStringLiteral("500×375 (像素)"), QStringLiteral("375×500 (像素)"),
        QStringLiteral("500×250 (像素)"), QStringLiteral("350×210 (像素)"), QStringLiteral("300×300 (像素)"),
        QStringLiteral("250×185 (像素)"), QStringLiteral("160×160 (像素)"), QStringLiteral("150×115 (像素)"),
        QStringLiteral("139×120 (像素)"), QStringLiteral("115×150 (像素)"), QStringLiteral("100×100 (像素)"),
        QStringLiteral("80×80 (像素)"),   QStringLiteral("其它大小")};
    return entries;
}

std::optional<QSize> PresetSize(int entry)
{
    static const QSize sizes[] = {{600, 600}, {600, 450}, {450, 600}, {500, 500}, {500, 375}, {375, 500},
                                  {500, 250}, {350, 210}, {300, 300}, {250, 185}, {160, 160}, {150, 115},
                                  {139, 120}, {115, 150}, {100, 100}, {80, 80}};
    // Negative entries and entries at or past kOtherSizeEntry give nothing; entry 0 gives 600 ×
    // 600.
    if (entry < 0 || entry >= kOtherSizeEntry)
        return std::nullopt;
    return sizes[entry];
}

const QStringList &FontSizeEntries()
{
    static const QStringList entries{QStringLiteral("8"),  QStringLiteral("9"),  QStringLiteral("10"), QStringLiteral("11"),
                                     QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("16"), QStringLiteral("18"),
                                     QStringLiteral("20"), QStringLiteral("22"), QStringLiteral("24"), QStringLiteral("26"),
                                     QStringLiteral("28"), QStringLiteral("36"), QStringLiteral("42"), QStringLiteral("48"),
                                     QStringLiteral("54"), QStringLiteral("60"), QStringLiteral("66"), QStringLiteral("72"),
                                     QStringLiteral("78")};
    return entries;
}

const QStringList &FontTypeEntries()
{
    static const QStringList entries{QStringLiteral("常规"), QStringLiteral("斜体"), QStringLiteral("粗体"),
                                     QStringLiteral("粗斜体")};
    return entries;
}

std::optional<FontType> ReadFontType(const QString &entry)
{
    const int i = FontTypeEntries().indexOf(vb::Trim(entry));
    if (i < 0)
        return std::nullopt;
    // The list order encodes the style: indexes 2 and 3 are bold, 1 and 3 italic; a trimmed text
    // that is not in the list gives nothing.
    return FontType{i >= 2, i == 1 || i == 3};
}

QString FontTypeEntry(bool bold, bool italic)
{
    // The reverse of ReadFontType: bold with italic picks index 3, and italic alone picks index 1.
    return FontTypeEntries().at(bold ? (italic ? 3 : 2) : (italic ? 1 : 0));
}

QStringList OverlayFonts(const QStringList &screenFonts)
{
    QStringList out;
    for (const QString &name : screenFonts) {
        const QString upper = vb::UCase(name);
        // Names are compared in upper case, so a name containing cpi or point in any case is left
        // out.
        if (!upper.contains(QStringLiteral("CPI")) && !upper.contains(QStringLiteral("POINT")))
            out << name;
    }
    return out;
}

QString AdvertAddress(const QString &page, const QString &userId, const QString &hostLabel, const QString &version)
{
    // Joins a fixed host, the global domain, the shop path and the page, then appends user, host
    // label and version as the query values k1, k2 and k3.
    return QStringLiteral("http://") + QString::fromUtf16(kAdvertHost) + gstrDomain + QStringLiteral("/shop5/") + page +
           QStringLiteral("?k1=") + userId + QStringLiteral("&k2=") + hostLabel + QStringLiteral("&k3=") + version;
}

QString MaximumText(int windowTwips, int marginTwips)
{
    // The window size minus the margin, in pixels of 15 twips, held in single precision and
    // written with up to seven significant digits: 9000 - 600 gives "560".
    const float v = float(double(windowTwips - marginTwips) / 15.0);
    return QString::number(double(v), 'g', 7);
}

CustomSize CheckCustomSize(const QString &width, const QString &height, const QString &maxWidth,
                           const QString &maxHeight)
{
    CustomSize r;
    r.widthText = vb::Trim(width);
    r.heightText = vb::Trim(height);
    const std::optional<double> w = ReadNumber(r.widthText);
    const std::optional<double> h = ReadNumber(r.heightText);
    if (!w)
        r.fault = QStringLiteral("宽度必须是数字；");
    if (!h)
        r.fault += QStringLiteral("高度必须是数字；");
    // Both number faults are gathered before returning, so they can be shown in one message.
    if (!r.fault.isEmpty())
        return r;
    // Rounded sides against rounded maxima; a maximum that is no number admits nothing.
    const double rw = vb::RoundHalfEven(*w);
    const double rh = vb::RoundHalfEven(*h);
    const double mw = vb::RoundHalfEven(ReadNumber(maxWidth).value_or(0));
    const double mh = vb::RoundHalfEven(ReadNumber(maxHeight).value_or(0));
    // Example: width "700" against maximum "600" fails with a fault naming "600" as typed; because
    // of half-even rounding, "600.5" passes as 600.
    if (rw <= 0)
        r.fault = QStringLiteral("宽度必须大于0；");
    else if (mw < rw)
        r.fault = QStringLiteral("宽度不能大于") + maxWidth + QStringLiteral("；");
    if (rh <= 0)
        r.fault += QStringLiteral("高度必须大于0；");
    else if (mh < rh)
        r.fault += QStringLiteral("高度不能大于") + maxHeight + QStringLiteral("；");
    // Width and height are set only when every check passes; after any fault they keep their
    // defaults.
    if (r.fault.isEmpty()) {
        r.width = qint32(rw);
        r.height = qint32(rh);
    }
    return r;
}

QString CustomSizeMessage(const QString &fault)
{
    // Drops the last character of the gathered faults, the separator that each fault text ends
    // with, before closing the sentence.
    return QStringLiteral("错误：") + fault.left(fault.size() - 1) + QStringLiteral("，请您重新输入。");
}

QString CustomSizeLabel(const QString &width, const QString &height)
{
    return width + QStringLiteral("×") + height + QStringLiteral(" (像素)");
}

int ShapeEntry(int width, int height)
{
    // The result picks among the first three presets by shape: square gives 0, wide gives 1, tall
    // gives 2.
    if (height > width)
        return 2;
    if (width > height)
        return 1;
    return 0;
}

QString ProposedSaveName(const QString &previous)
{
    // The extension after the last dot is cut only from names longer than three characters:
    // "pic.jpg" gives "pic", "a.b.jpg" gives "a.b", and "a.b" stays as it is.
    if (previous.size() > 3 && previous.contains(QLatin1Char('.')))
        return previous.left(previous.lastIndexOf(QLatin1Char('.')));
    return previous;
}

QString JpegFileName(const QString &chosen)
{
    // The test ignores case, so "x.JPG" stays as it is, while "x.jpeg" becomes "x.jpeg.jpg".
    if (vb::LCase(vb::Right(chosen, 4)) != QStringLiteral(".jpg"))
        return chosen + QStringLiteral(".jpg");
    return chosen;
}

QString SaveWorkFile(const QString &tempVariable)
{
    // An empty TEMP value, or one that is not a folder, falls back to the program's data folder.
    if (!tempVariable.isEmpty() && QFileInfo(tempVariable).isDir())
        return core::paths::join(tempVariable, QStringLiteral("\\~temp.tmp"));
    return core::paths::app(QStringLiteral("\\data\\~temp.tmp"));
}

QString ErrorMessage(int number, const QString &text)
{
    // The number and the text are separated by two carriage returns.
    return QStringLiteral("错误：") + QString::number(number) + QStringLiteral("\r\r") + text;
}

Millimetres CheckMillimetres(const QString &text, bool height)
{
    Millimetres r;
    r.text = text;
    // Each failed check drops the last character and tries again, adding one message per drop:
    // "12a" gives a number message, then "12" is taken as floor(12 x 56.7) = 680 twips. An empty
    // text ends the loop at once and leaves twips untouched.
    while (!r.text.isEmpty()) {
        const std::optional<double> v = ReadNumber(r.text);
        if (!v) {
            r.messages << (height ? QStringLiteral("高度必须是数字！") : QStringLiteral("宽度必须是数字！"));
            r.text.chop(1);
            continue;
        }
        // The value is rounded half to even and a negative one becomes 0 before the limit check.
        const double mm = std::max(0.0, vb::RoundHalfEven(*v));
        if (mm > kNoteMaximumMillimetres) {
            r.messages << (height ? QStringLiteral("高度不能大于158毫米。") : QStringLiteral("宽度不能大于158毫米。"));
            r.text.chop(1);
            continue;
        }
        r.twips = int(std::floor(mm * kTwipsPerMillimetre));
        break;
    }
    return r;
}

std::optional<int> MoveStep(const QString &text)
{
    const std::optional<double> mm = ReadNumber(text);
    // Zero, negatives, NaN and anything over a million millimetres give nothing; 2 mm gives
    // floor(113.4) = 113 twips.
    if (!mm || !(*mm > 0) || *mm > 1e6)
        return std::nullopt;
    return int(std::floor(*mm * kTwipsPerMillimetre));
}

std::optional<double> ZoomFactor(const QString &text)
{
    const std::optional<double> f = ReadNumber(text);
    // Only a finite positive number is a factor; the negated comparison also turns away NaN.
    if (!f || !(*f > 0) || !std::isfinite(*f))
        return std::nullopt;
    return f;
}

// Integer division of the offset's size by the step, counted from page 1: an offset of -2400 with
// a step of 1200 gives page 3.
int AdvertPage(int offsetTwips, int stepTwips) { return std::abs(offsetTwips) / stepTwips + 1; }

// The help panel's lines, each with its continuation when it has one.
const QList<QStringList> &HelpLines()
{
    static const QList<QStringList> lines{
        {QStringLiteral("超级简单的图像编辑方式：缩放、剪裁、加水印、加边框、加小图片、插入文字")},
        {QStringLiteral("第一步：点击打开“    ”按钮，打开要编辑的图像。")},
        {QStringLiteral("说明：图像打开后是按原始尺寸显示，您可以点击左侧的“缩小”、“放大”按钮对图"), QStringLiteral("像进行缩放操作，也可以用鼠标拖动按钮下面的滑块进行快速缩放操作。")},
        {QStringLiteral("第二步：设置要保存的图像大小（宽度和高度）。")},
        {QStringLiteral("说明：白色虚线框是默认的图像大小，您也可以设置成其它的大小。")},
        {QStringLiteral("第三步：用鼠标拖拽图像，使您希望保留的部份套在白色虚线框内（您也可以点击向上、"), QStringLiteral("下、左、右按钮来完成这个操作），然后点击“剪裁图像”按钮即可。")},
        {QStringLiteral("第四步：点击“设置水印”、“插入边框”、“插入图片”、“插入文字说明”按钮可以"), QStringLiteral("弹出相关界面让您进行操作。")},
        {QStringLiteral("说明：所插入的水印、图片、文字说明都可以用鼠标拖拽到图像中的其它位置。")},
        {QStringLiteral("若想插入更多的水印、图片、文字说明可以点击“合并图层”按钮后继续操作。")},
        {QStringLiteral("第五步：点击保存“    ”按钮把编辑好的图像保存到您的计算机中。")},
    };
    return lines;
}

QString WaterMarkNote()
{
    return QStringLiteral("说明：在上面的文本框中输入相关的水印文字后，会在图片的相关位置生成文字水印。把鼠标移到生成的文字水印上并按住左键即可把水印拖放到您想放置的位置。要想清除水印只需点击输入框右边的“清除”按钮即可。");
}

} // namespace picture_tools::editor
