// The sign designer's editing rules that need no window.
#include "designers/signedit.h"
#include "page_parser/market.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace designers;

namespace {

// D() turns the market's domain constant into a QString, passing its size along with its data, so
// the tests never spell the domain out and follow it if it changes.
QString D() { return QString::fromUtf16(lumeth::market::kDomain.data(), lumeth::market::kDomain.size()); }

} // namespace

// Only the two-character pair CR LF counts as a line break here; each blank becomes its own
// entity, so runs of blanks keep their width on the page.
TEST(SignEdit, TextKeepsBlanksAndLineBreaksAsThePagesShowThem)
{
    // Traced: "a b\r\nc" gives "a", then &nbsp; for the blank, then <br /> for the CR LF pair,
    // then "c".
    EXPECT_EQ(SignTextFromBox(QStringLiteral("a b\r\nc")), u"a&nbsp;b<br />c");
    EXPECT_EQ(SignTextFromBox(QStringLiteral("a\rb\nc")), u"a\rb\nc"); // lone CR or LF pass
    // Two blanks give two entities and are not collapsed, so a box holding only blanks is not
    // stored as empty.
    EXPECT_EQ(SignTextFromBox(QStringLiteral("  ")), u"&nbsp;&nbsp;");
}

// Int16Value gives no value for a null string, trailing letters or anything outside -32768..32767,
// and trims surrounding blanks before reading.
TEST(SignEdit, SixteenBitValues)
{
    EXPECT_EQ(Int16Value(QStringLiteral(" 12 ")), 12);
    // A decimal is accepted rather than refused, and a half goes to the even neighbour, so 2.5
    // gives 2, not 3.
    EXPECT_EQ(Int16Value(QStringLiteral("2.5")), 2); // halves to the even neighbour
    EXPECT_EQ(Int16Value(QStringLiteral("-32768")), -32768);
    // 32768 is one past the top of the range; it is refused rather than wrapped round to a
    // negative number.
    EXPECT_FALSE(Int16Value(QStringLiteral("32768")));
    EXPECT_FALSE(Int16Value(QStringLiteral("12a")));
    EXPECT_FALSE(Int16Value(QString()));
}

// CorrectSearchMargin takes the box text and its bounds as strings, as the form holds them, and
// returns the text to put back and the message to show, which is empty when nothing needs
// correcting.
TEST(SignEdit, SearchMarginCorrectionOnLeavingTheBox)
{
    struct Case {
        // text is what the user left in the box; min and max are the range it is corrected into.
        const char16_t *text, *min, *max;
        // true picks the top-margin wording of the message, false the left-margin wording; the
        // bounds do not depend on it.
        bool top;
        // result is the text written back into the box; a text already in range comes back
        // trimmed, as " 50 " gives "50".
        const char16_t *result, *message;
    } cases[] = {
        {u"120", u"0", u"98", true, u"98", u"搜索框上边距大于范围值，将自动修正为其最大范围值。"},
        {u"abc", u"0", u"98", true, u"0", u"搜索框上边距必须为数字，将自动修正为其最小范围值。"},
        {u"", u"0", u"98", true, u"0", u"搜索框上边距必须为数字，将自动修正为其最小范围值。"},
        {u" 50 ", u"0", u"98", true, u"50", u""},
        {u"5", u"10", u"500", false, u"10", u"搜索框左边距小于范围值，将自动修正为其最小范围值。"},
        {u"900", u"10", u"500", false, u"500", u"搜索框左边距大于范围值，将自动修正为其最大范围值。"},
        {u"99999", u"0", u"98", true, u"98", u"搜索框上边距大于范围值，将自动修正为其最大范围值。"}, // past 16 bits
        {u"x", u"10", u"500", false, u"10", u"搜索框左边距必须为数字，将自动修正为其最小范围值。"},
    };
    // The typed text is streamed after each check so a failure names its case; "99999" shows that
    // a value past 16 bits is reported as too large, not as a non-number.
    for (const Case &c : cases) {
        const MarginCorrection r = CorrectSearchMargin(QString::fromUtf16(c.text), QString::fromUtf16(c.min), QString::fromUtf16(c.max), c.top);
        EXPECT_EQ(r.text, QString::fromUtf16(c.result)) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(r.message, QString::fromUtf16(c.message)) << QString::fromUtf16(c.text).toStdString();
    }
}

TEST(SignEdit, ShopAddressIsNormalisedAndChecked)
{
    // Surrounding blanks, an upper-case scheme and host, and a trailing slash are all removed in
    // one pass.
    const ShopAddress upper = NormaliseShopAddress(QStringLiteral(" HTTP://Shop1.") + D().toUpper() + QStringLiteral("/ "));
    EXPECT_EQ(upper.text, QStringLiteral("http://shop1.") + D());
    EXPECT_TRUE(upper.ok);
    const ShopAddress bare = NormaliseShopAddress(QStringLiteral("shop1.") + D());
    EXPECT_EQ(bare.text, QStringLiteral("http://shop1.") + D());
    const ShopAddress secure = NormaliseShopAddress(QStringLiteral("https://shop1.") + D());
    EXPECT_EQ(secure.text, QStringLiteral("https://shop1.") + D()); // keeps its scheme
    // The slash before a path is dropped but the path itself stays joined to the host, and ok
    // turns false.
    const ShopAddress path = NormaliseShopAddress(QStringLiteral("http://shop1.") + D() + QStringLiteral("/x"));
    EXPECT_EQ(path.text, QStringLiteral("http://shop1.") + D() + QStringLiteral("x"));
    EXPECT_FALSE(path.ok);
    // An address of blanks only normalises to empty text and still counts as ok, so the field may
    // be left blank.
    EXPECT_TRUE(NormaliseShopAddress(QStringLiteral("  ")).ok);
    EXPECT_EQ(NormaliseShopAddress(QStringLiteral("  ")).text, u"");
    // The message is built around the same domain the check uses, so both follow the domain
    // constant.
    EXPECT_EQ(shopAddressMessage(), QStringLiteral("搜索的店铺网址设置有误！淘宝店铺网址应以“.") + D() + QStringLiteral("”结尾，请您重新输入正确的网址。"));
}

TEST(SignEdit, SizeFromALibraryFileName)
{
    // The size is read from the file name only; the underscore in the "a_b" directory does not
    // disturb it.
    const NamedSize both = SizeFromFileName(QStringLiteral("http://mb.kestrune.example/velk/a_b/abc_120x60.gif"));
    EXPECT_EQ(both.width, QStringLiteral("120"));
    EXPECT_EQ(both.height, QStringLiteral("60"));
    // Both the size separator and the extension are matched without regard to case.
    EXPECT_EQ(SizeFromFileName(QStringLiteral("http://mb.kestrune.example/velk/abc_120X60.GIF")).width, QStringLiteral("120"));
    const NamedSize none = SizeFromFileName(QStringLiteral("http://mb.kestrune.example/velk/abc.gif"));
    EXPECT_FALSE(none.width);
    EXPECT_FALSE(none.height);
    // Each half is read on its own: "w" is no number, so width is empty while height still reads
    // 60.
    const NamedSize half = SizeFromFileName(QStringLiteral("http://h/abc_wx60.gif"));
    EXPECT_FALSE(half.width);
    EXPECT_EQ(half.height, QStringLiteral("60"));
    // The size must be followed by a dot, so a name with no extension gives no width.
    EXPECT_FALSE(SizeFromFileName(QStringLiteral("http://h/abc_120x60")).width); // no dot after the x
}

// FitAnimationPreview scales a width and height given as strings into 150 by 68 without changing
// their proportions; the third argument allows a fractional result.
TEST(SignEdit, AnimationPreviewFitsInto150By68)
{
    // 150/300 = 0.5 and 68/100 = 0.68; the smaller factor 0.5 gives 150 by 50.
    EXPECT_EQ(FitAnimationPreview(QStringLiteral("300"), QStringLiteral("100"), false), std::pair(QStringLiteral("150"), QStringLiteral("50")));
    // A size that already fits comes back unchanged and is never enlarged.
    EXPECT_EQ(FitAnimationPreview(QStringLiteral("100"), QStringLiteral("40"), false), std::pair(QStringLiteral("100"), QStringLiteral("40")));
    // 150/100 = 1.5 and 68/90 ≈ 0.756, so the height sets the scale: 100 × 68/90 ≈ 75.56, which is
    // cut to 75, not rounded to 76.
    EXPECT_EQ(FitAnimationPreview(QStringLiteral("100"), QStringLiteral("90"), false), std::pair(QStringLiteral("75"), QStringLiteral("68")));
    const auto decimals = FitAnimationPreview(QStringLiteral("100"), QStringLiteral("90"), true);
    EXPECT_EQ(decimals.second, u"68");
    EXPECT_TRUE(decimals.first.startsWith(QStringLiteral("75.5"))) << decimals.first.toStdString();
    // With no width there is nothing to scale: width comes back null and height passes through as
    // 90, even though it is above 68.
    EXPECT_EQ(FitAnimationPreview(QStringLiteral(""), QStringLiteral("90"), false), std::pair(QString(), QStringLiteral("90")));
}

TEST(SignEdit, AnimationFilesAreMeasuredOrTakeTheMaximum)
{
    // The directory and the three files in it are removed when dir goes out of scope at the end of
    // the test.
    QTemporaryDir dir;
    const QString gif = dir.filePath(QStringLiteral("a.gif")), png = dir.filePath(QStringLiteral("a.png")),
                  bad = dir.filePath(QStringLiteral("b.gif"));
    QImage img(88, 31, QImage::Format_RGB32);
    img.fill(Qt::red);
    // When no GIF writer is present, BMP bytes are saved under the .gif name; the 88 by 31 size is
    // still expected because the file is recognised by its content.
    ASSERT_TRUE(img.save(gif, "GIF") || img.save(gif, "BMP")); // the reader goes by content
    ASSERT_TRUE(img.save(png, "PNG"));
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    f.close();
    EXPECT_EQ(MeasureAnimationFile(gif, QStringLiteral("150"), QStringLiteral("68")), std::pair(QStringLiteral("88"), QStringLiteral("31")));
    // A readable PNG is not measured; the given maximum of 150 by 68 comes back instead.
    EXPECT_EQ(MeasureAnimationFile(png, QStringLiteral("150"), QStringLiteral("68")), std::pair(QStringLiteral("150"), QStringLiteral("68")));
    // A file that is no picture, like a missing file below, gives no value at all.
    EXPECT_FALSE(MeasureAnimationFile(bad, QStringLiteral("150"), QStringLiteral("68")));
    EXPECT_FALSE(MeasureAnimationFile(dir.filePath(QStringLiteral("gone.gif")), QStringLiteral("150"), QStringLiteral("68")));
}
