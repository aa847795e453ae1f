/*
 * Holds the window-free rules the sign designer's handlers apply to typed values. It converts sign
 * text to the HTML the pages store and parses numbers through the vb helpers. It clamps search-box
 * margins to the template's ranges, normalises the searched shop address, and sizes foreground
 * animations from a file name, from the file itself, or by fitting them into the preview box. Each
 * function takes the box text and returns the value, plus any message the window should show; none
 * keeps state between calls.
 */
#include "designers/signedit.h"

#include "core/userinput.h"
#include "core/vb.h"
#include "page_parser/market.h"

#include <QImageReader>
#include <cmath>

namespace designers {

// The order matters: blanks become "&nbsp;" before CR LF becomes "<br />", so the blank inside
// "<br />" survives. Example: "a b\r\nc" gives "a&nbsp;b<br />c".
QString SignTextFromBox(const QString &boxText)
{
    QString s = boxText;
    s.replace(QLatin1Char(' '), QStringLiteral("&nbsp;"));
    s.replace(QStringLiteral("\r\n"), QStringLiteral("<br />"));
    return s;
}

// Rounding happens before the range test. "32767.5" rounds to 32768 and is refused, while
// "-32768.5" rounds to -32768 and is accepted.
std::optional<int> Int16Value(const QString &text)
{
    if (!vb::IsNumeric(text))
        return std::nullopt;
    const double v = vb::RoundHalfEven(vb::Val(vb::Trim(text)));
    // The isfinite test refuses a value too large for a double before the range comparison.
    if (!std::isfinite(v) || v < -32768 || v > 32767)
        return std::nullopt;
    return int(v);
}

QString marginWarning() { return QStringLiteral("输入错误！边距必须为数字。"); }

QString searchLeftMarginRefusal() { return QStringLiteral("输入有误：此处必须输入数字！"); }

namespace {

// The value of a numeric text of any size, for comparisons.
std::optional<double> number(const QString &text)
{
    if (!vb::IsNumeric(text))
        return std::nullopt;
    const double v = vb::RoundHalfEven(vb::Val(vb::Trim(text)));
    if (!std::isfinite(v))
        return std::nullopt;
    return v;
}

} // namespace

// The text is trimmed first; a text that stays unchanged returns with an empty message. Example:
// min "0", max "40" and box " 55 " give text "40" with the "大于范围值" message, while "abc" gives "0".
MarginCorrection CorrectSearchMargin(const QString &boxText, const QString &min, const QString &max, bool top)
{
    const QString which = top ? QStringLiteral("搜索框上边距") : QStringLiteral("搜索框左边距");
    MarginCorrection c{vb::Trim(boxText), QString()};
    // A number too large for the box's 16 bits is simply above the range (or below it).
    const auto v = number(c.text);
    // A text that is no number is replaced by min, even when min itself is no number.
    if (!v) {
        c.message = which + QStringLiteral("必须为数字，将自动修正为其最小范围值。");
        c.text = min;
        return c;
    }
    // The upper bound is tested first, so when min exceeds max, a value above max becomes max.
    const auto hi = number(max), lo = number(min);
    if (hi && *v > *hi) {
        c.message = which + QStringLiteral("大于范围值，将自动修正为其最大范围值。");
        c.text = max;
    } else if (lo && *v < *lo) {
        c.message = which + QStringLiteral("小于范围值，将自动修正为其最小范围值。");
        c.text = min;
    }
    return c;
}

// The suffix is rebuilt from the marketplace domain on each call.
QString shopAddressSuffix() { return QStringLiteral(".") + QString::fromUtf16(lumeth::market::kDomain.data(), lumeth::market::kDomain.size()); }

// An empty box returns "" with ok true, so an empty address is accepted without a message.
ShopAddress NormaliseShopAddress(const QString &boxText)
{
    ShopAddress a{vb::LCase(vb::Trim(boxText)), true};
    if (a.text.isEmpty())
        return a;
    // An address typed with another scheme ("https://") keeps it.
    a.text = core::WithHttpScheme(a.text);
    const QString suffix = shopAddressSuffix();
    a.text.replace(suffix + QLatin1Char('/'), suffix);
    // The test comes after the slash removal, so a trailing slash alone does not fail the address.
    a.ok = a.text.endsWith(suffix);
    return a;
}

QString shopAddressMessage()
{
    return QStringLiteral("搜索的店铺网址设置有误！淘宝店铺网址应以“") + shopAddressSuffix() + QStringLiteral("”结尾，请您重新输入正确的网址。");
}

// Example: "a_120x60.gif" gives dot 8, x 5 and underscore 1, so the width is "120" and the height
// "60". Without an underscore the width starts at the first character, so "120x60.gif" also works.
NamedSize SizeFromFileName(const QString &address)
{
    // Scanned from the end: the first "." and the first "x" met, up to the first "_".
    qsizetype dot = -1, ex = -1, under = -1;
    for (qsizetype i = address.size() - 1; i >= 0; --i) {
        const QChar c = address[i];
        if (c == QLatin1Char('_')) {
            under = i;
            break;
        }
        if (c == QLatin1Char('.') && dot < 0)
            dot = i;
        else if ((c == QLatin1Char('x') || c == QLatin1Char('X')) && ex < 0)
            ex = i;
    }
    NamedSize s;
    // A name with no dot or no "x", or whose last "x" lies after its last dot, names no size and
    // returns both parts empty.
    if (dot < 0 || ex < 0 || ex >= dot || under >= ex)
        return s;
    const QString w = address.mid(under + 1, ex - under - 1);
    const QString h = address.mid(ex + 1, dot - ex - 1);
    // Each part is taken on its own; "a_wx60.gif" gives only the height.
    if (vb::IsNumeric(w))
        s.width = w;
    if (vb::IsNumeric(h))
        s.height = h;
    return s;
}

// Example without decimals: 300 x 100 first becomes trunc(300*68/100) = 204 x 68, then 150 x
// trunc(68*150/204) = 150 x 50.
std::pair<QString, QString> FitAnimationPreview(const QString &width, const QString &height, bool keepDecimals)
{
    const auto W = number(width), H = number(height);
    if (!W || !H || *W <= 0 || *H <= 0)
        return {width, height};
    double w = *W, h = *H;
    const auto part = [keepDecimals](double v) { return keepDecimals ? v : std::trunc(v); };
    bool fitted = false;
    // The rounded height is compared, so 68.4 is left alone while 68.5 rounds to 68 by the even
    // rule and is also left alone.
    if (vb::RoundHalfEven(h) > 68) {
        w = part(w * 68 / h);
        h = 68;
        fitted = true;
    }
    if (vb::RoundHalfEven(w) > 150 && w > 0) {
        h = part(h * 150 / w);
        w = 150;
        fitted = true;
    }
    // An unfitted size returns the original texts, not reformatted numbers.
    if (!fitted)
        return {width, height};
    return {vb::CStr(w), vb::CStr(h)};
}

std::optional<std::pair<QString, QString>> MeasureAnimationFile(const QString &path, const QString &maxWidth,
                                                                  const QString &maxHeight)
{
    QImageReader reader(path);
    const QSize size = reader.size();
    // The size comes from the picture's header, and canRead must also hold, so a file with a known
    // size but an unreadable format is refused.
    if (!size.isValid() || !reader.canRead())
        return std::nullopt;
    // Only the last four characters decide the ending, so ".jpeg" and ".png" files take the slot's
    // maximum box.
    const QString ending = vb::LCase(vb::Right(path, 4));
    if (ending == u".jpg" || ending == u".gif" || ending == u".bmp")
        return std::pair{QString::number(size.width()), QString::number(size.height())};
    return std::pair{maxWidth, maxHeight};
}

QString unreadablePictureMessage() { return QStringLiteral("不支持此文件类型上传。"); }

// A description and its patterns, separated by '|'.
QString pictureFileFilter() { return QStringLiteral("图像文件(*.jpg;*.gif;*.bmp;*.png)|*.jpg;*.gif;*.bmp;*.png"); }

} // namespace designers
