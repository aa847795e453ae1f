/*
 * Checks the VB-style helpers in namespace vb against the VB rules they copy. These cover trimming
 * that removes spaces only, half-to-even rounding, numeric parsing shared by IsNumeric, Val and
 * CDbl, one-based positions counted in UTF-16 units, double-byte character codes and number
 * formatting. Failures surface as VbError, and errorOf answers the error number a lambda raises,
 * so each edge takes a single expectation.
 */
#include "core/vb.h"
#include "tests/support/test_support.h"

#include <optional>

using namespace vb;
using testsupport::errorOf;

TEST(Vb, TrimRemovesSpacesOnly)
{
    // Tab and newline stay; only the space character is stripped.
    EXPECT_EQ(Trim(QStringLiteral(" \tA ")), QStringLiteral("\tA"));
    EXPECT_EQ(LTrim(QStringLiteral("  a ")), QStringLiteral("a "));
    EXPECT_EQ(RTrim(QStringLiteral(" a\n ")), QStringLiteral(" a\n"));
}

TEST(Vb, RoundingHalfToEvenAndFloor)
{
    const struct {
        double in;
        int out;
    } cases[] = {{2.5, 2}, {3.5, 4}, {12.5, 12}, {-2.5, -2}, {0.5, 0}, {1.5, 2}, {2.6, 3}, {-0.4, 0}};
    for (auto c : cases)
        EXPECT_EQ(CInt(c.in), c.out) << c.in;
    // Int floors toward minus infinity, while Fix truncates toward zero.
    EXPECT_EQ(Int(-1.5), -2);
    EXPECT_EQ(Fix(-1.5), -1);
    // 32767.6 rounds to 32768, one past the 16-bit maximum, so CInt raises 6 instead of wrapping.
    EXPECT_EQ(errorOf([] { CInt(32767.6); }), 6);
    EXPECT_EQ(CLng(QStringLiteral(" 70000 ")), 70000);
    EXPECT_EQ(errorOf([] { CInt(QStringLiteral("abc")); }), 13);
}

TEST(Vb, IsNumericAndVal)
{
    // Thousands separators, a leading sign or dot, an exponent with digits and &H literals all
    // pass; a bare dot, an exponent without digits or a doubled sign do not.
    for (const char *yes : {"1", " 12 ", "-3.5", "+.5", "1e3", "1,000", "&HFF"})
        EXPECT_TRUE(IsNumeric(QString::fromLatin1(yes))) << yes;
    for (const char *no : {"", " ", "abc", "1a", "1e", ".", "--1"})
        EXPECT_FALSE(IsNumeric(QString::fromLatin1(no))) << no;
    // Val skips spaces between digits and stops at the first other character: " 1 2 3abc" gives
    // 123.
    EXPECT_EQ(Val(QStringLiteral(" 1 2 3abc")), 123);
    EXPECT_EQ(Val(QStringLiteral("-4.5e1x")), -45);
    EXPECT_EQ(Val(QStringLiteral("&HFF")), 255);
    // A literal that fits 16 bits is read as signed, so &HFFFF gives -1.
    EXPECT_EQ(Val(QStringLiteral("&HFFFF")), -1);
    EXPECT_EQ(Val(QStringLiteral("abc")), 0);
    EXPECT_EQ(Val(QStringLiteral("12px")), 12);
}

TEST(Vb, SubstringsCountUtf16UnitsFromOne)
{
    // Each Chinese character is one UTF-16 unit here, so it counts as one position.
    const QString s = QStringLiteral("中文abc");
    EXPECT_EQ(Left(s, 3), QStringLiteral("中文a"));
    EXPECT_EQ(Right(s, 10), s);
    EXPECT_EQ(Mid(s, 2, 2), QStringLiteral("文a"));
    // A start past the end gives an empty string, but a start of 0 or a negative length raises 5.
    EXPECT_EQ(Mid(s, 9), QString());
    EXPECT_EQ(errorOf([&] { Mid(s, 0); }), 5);
    EXPECT_EQ(errorOf([&] { Left(s, -1); }), 5);
    EXPECT_EQ(InStr(s, QStringLiteral("b")), 4);
    // In "中文abc", "b" sits at 4, before the start of 5, so nothing is found.
    EXPECT_EQ(InStr(5, s, QStringLiteral("b")), 0);
    // An empty search text answers the start while the start is within the five units, and 0
    // beyond them.
    EXPECT_EQ(InStr(3, s, QString()), 3);
    EXPECT_EQ(InStr(9, s, QString()), 0);
    EXPECT_EQ(InStrRev(QStringLiteral("a,b,c"), QStringLiteral(",")), 4);
    // With a start of 3, InStrRev looks only at "a,b" and finds the comma at 2.
    EXPECT_EQ(InStrRev(QStringLiteral("a,b,c"), QStringLiteral(","), 3), 2);
    // Replace is case-sensitive; an empty find text leaves the string unchanged.
    EXPECT_EQ(Replace(QStringLiteral("aXbx"), QStringLiteral("x"), QStringLiteral("-")), QStringLiteral("aXb-"));
    EXPECT_EQ(Replace(QStringLiteral("ab"), QString(), QStringLiteral("-")), QStringLiteral("ab"));
}

TEST(Vb, SplitAndCodes)
{
    // An empty string splits into no items, while doubled and trailing delimiters keep their empty
    // items.
    EXPECT_TRUE(Split(QString(), QStringLiteral(",")).isEmpty());
    EXPECT_EQ(Split(QStringLiteral("a,,b,"), QStringLiteral(",")), (QStringList{"a", "", "b", ""}));
    // Asc of a double-byte character is negative, a signed 16-bit code, and Chr takes that same
    // negative value back.
    EXPECT_EQ(Asc(QStringLiteral("中")), -10544);
    EXPECT_EQ(Chr(-10544), QStringLiteral("中"));
    EXPECT_EQ(Chr(13), QStringLiteral("\r"));
    EXPECT_EQ(errorOf([] { Asc(QString()); }), 5);
}

TEST(Vb, NumbersAsText)
{
    EXPECT_EQ(CStr(3.0), QStringLiteral("3"));
    EXPECT_EQ(CStr(2.5), QStringLiteral("2.5"));
    EXPECT_EQ(CStr(-0.25), QStringLiteral("-0.25"));
    // Large values switch to VB's exponent form.
    EXPECT_EQ(CStr(1e16), QStringLiteral("1E+16"));
    EXPECT_EQ(CStr(qint64(-7)), QStringLiteral("-7"));
    EXPECT_EQ(Hex(255), QStringLiteral("FF"));
    // A negative value prints as its 32-bit two's complement: -2147483648 + 15 shows as 8000000F.
    EXPECT_EQ(Hex(-2147483633), QStringLiteral("8000000F"));
}

TEST(Vb, NumbersFollowTheRuleThePageParserShares)
{
    // The same rule decides in the page-parser library (its own tests hold the same edges).
    const struct {
        const char16_t *text;
        std::optional<double> value; // nothing: not a number
    } cases[] = {
        {u"&HFF", 255},          {u"&hff", 255},           {u"&H7FFF", 32767},
        {u"&H8000", -32768},     {u"&HFFFF", -1},          {u"&H10000", 65536},
        {u"&H7FFFFFFF", 2147483647.0}, {u"&H80000000", -2147483648.0}, {u"&HFFFFFFFF", -1},
        {u"&H100000000", std::nullopt}, {u"&H-1", std::nullopt}, {u"&H", std::nullopt},
        {u"&O177777", -1},       {u"&O8", std::nullopt},   {u" &H1F ", 31},
        {u"\uff11\uff12", std::nullopt}, {u"\u0661", std::nullopt}, // digits of other scripts
        {u"1e400", std::nullopt}, {u"1,280.5", 1280.5},     {u"+.5", 0.5},
    };
    // IsNumeric and CDbl must agree. A literal within 16 bits is signed 16-bit (&H8000 is -32768),
    // a larger one up to 32 bits is signed 32-bit (&H10000 stays 65536), and a wider one is no
    // number. Fullwidth and Arabic-Indic digits and values past a double's range are refused too.
    for (const auto &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(IsNumeric(text), c.value.has_value()) << text.toStdString();
        if (c.value) {
            EXPECT_EQ(CDbl(text), *c.value) << text.toStdString();
        }
    }
    // Val reads a radix literal up to its first other character; one wider than 32 bits is 0.
    EXPECT_EQ(Val(QStringLiteral("&HFFFFx")), -1);
    // A sign right after &H leaves no digits to read, so the result is 0.
    EXPECT_EQ(Val(QStringLiteral("&H-1")), 0);
    EXPECT_EQ(Val(QStringLiteral("&H100000000")), 0);
    EXPECT_EQ(Val(QStringLiteral("&H10000")), 65536);
}
