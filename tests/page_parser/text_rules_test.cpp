// The text rules the readers share: the text between two markers, the number test and the
// 16-bit conversion, upper-casing that keeps positions.
#include "page_parser/readers.h"
#include "page_parser/text.h"
#include "page_parser_support.h"

#include <gtest/gtest.h>

using namespace pptest;

TEST(TextRules, DecodeHtmlAppendsTheFixedText)
{
    EXPECT_EQ(u8(lumeth::strDecodeHtml(u"ab")), std::string("ab" "-------------这就是返回串"));
    EXPECT_EQ(u8(lumeth::strDecodeHtml(u"")), "-------------这就是返回串");
    EXPECT_EQ(lumeth::strDecodeHtml(u"<b>&amp;</b>").substr(0, 12), u"<b>&amp;</b>");
}

TEST(TextRules, Between)
{
    EXPECT_EQ(lumeth::strGetBetween(u"<s>x</s>", u"<s>", u"</s>"), u"x");
    EXPECT_EQ(lumeth::strGetBetween(u"<s>x", u"<s>", u"</s>"), u"");
    EXPECT_EQ(lumeth::strGetBetween(u"x</s>", u"<s>", u"</s>"), u"");
    EXPECT_EQ(lumeth::strGetBetween(u"<s", u"<s>", u"</s>"), u"");
    EXPECT_EQ(lumeth::strGetBetween(u"<s></s>", u"<s>", u"</s>"), u"");
    // Both markers are sought from the start: the first end marker counts.
    EXPECT_EQ(lumeth::strGetBetween(u"<s>a</s>b</s>", u"<s>", u"</s>"), u"a");
    // End marker first: no value (the calling step is skipped).
    EXPECT_EQ(lumeth::strGetBetween(u"</s>x<s>", u"<s>", u"</s>"), std::nullopt);
    EXPECT_EQ(lumeth::strGetBetween(u"<s</s>>", u"<s>", u"</s>"), u"");
}

TEST(TextRules, Numbers)
{
    using lumeth::text::isNumeric;
    for (const char16_t *yes : {u"0", u"7", u"12.5", u" 3 ", u"-4", u"+4", u"1,280.00", u".5", u"5.", u"1E3", u"&H1F"})
        EXPECT_TRUE(isNumeric(yes)) << u8(yes);
    for (const char16_t *no : {u"", u" ", u".", u"-", u"1.2.3", u"12a", u"a12", u"1 2", u"\u0661", u"1E", u"1.5,0"})
        EXPECT_FALSE(isNumeric(no)) << u8(no);

    using lumeth::text::toInt16;
    EXPECT_EQ(toInt16(u"2.5"), 2);
    EXPECT_EQ(toInt16(u"3.5"), 4);
    EXPECT_EQ(toInt16(u"-2.5"), -2);
    EXPECT_EQ(toInt16(u"32767.4"), 32767);
    EXPECT_EQ(toInt16(u"32767.5"), std::nullopt);
    EXPECT_EQ(toInt16(u"-32768"), -32768);
    EXPECT_EQ(toInt16(u"99999999999999999999999"), std::nullopt);
    EXPECT_EQ(toInt16(u"x"), std::nullopt);

    // Radix literals as the program reads them: 16-bit signed up to &HFFFF, 32-bit up to
    // &HFFFFFFFF, no sign, nothing wider.
    for (const char16_t *no : {u"&H-1", u"&H100000000", u"&H", u"&O8"})
        EXPECT_FALSE(isNumeric(no)) << u8(no);
    EXPECT_EQ(toInt16(u"&HFFFF"), -1);
    EXPECT_EQ(toInt16(u"&H8000"), -32768);
    EXPECT_EQ(toInt16(u"&H10000"), std::nullopt);
}

TEST(TextRules, UpperKeepsEveryPosition)
{
    const std::u16string s = u"aZ\u00e9\u00ff\u0451\u4e2d\xd800x\uff41";
    const std::u16string u = lumeth::text::upper(s);
    ASSERT_EQ(u.size(), s.size());
    EXPECT_EQ(u, u"AZ\u00c9\u0178\u0401\u4e2d\xd800X\uff21");
}
