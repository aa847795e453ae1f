// The check of text the user types into a record, and the scheme rule of a typed address.
#include "core/userinput.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

TEST(TypedText, RecordSequencesAreNamed)
{
    const std::pair<QString, QString> cases[] = {
        {"plain text, {x} </f> <br />", ""},
        {"a{,}b", "{,}"},
        {"a</F>", "</F>"},
        {"x<//R>", "<//R>"},
        {"x<///T>", "<///T>"},
        {"{*HTML_Sign_Set}", "{*"},
        {"x{/y", "{/"},
        {"a{/b{,}", "{/"}, // the first one in the text
    };
    for (const auto &[text, sequence] : cases)
        EXPECT_EQ(core::ForbiddenRecordSequence(text), sequence) << testsupport::show(text);
    EXPECT_EQ(core::forbiddenSequenceMessage("{,}"), QStringLiteral("您输入的文字中含有不允许使用的字符：{,}"));
}

// An edit of a text that already holds sequences of the record format: only one the edit added
// counts, however many the text held before, wherever they stand.
TEST(TypedText, OnlySequencesAnEditAddedAreNamed)
{
    const QString style = QStringLiteral("<style>.clearfix{*zoom:1}</style><style>a{/*ie*/color:red}</style>");
    const std::tuple<QString, QString, QString> cases[] = {
        {style + "<p>x{,}y</p>", style + "<p>x{,}yz</p>", ""},              // typed beside them
        {style + "<p>x{,}y</p>", "<p>y</p>", ""},                           // taken out
        {style, style + "<p>{/HTML_GoodsText_Set}</p>", "{/"},              // one more
        {style, style + "<p>{*</p>", "{*"},
        {"<p>a{,}b</p>", "<p>a{,}b{,}</p>", "{,}"},
        {"<p>{</p>", "<p>{*</p>", "{*"},                                    // joined to an old piece
        {"a</F>b", "a</F>b</F>", "</F>"},
        {"", "x<//R>y<///T>", "<//R>"},                                     // the first added one
        {"{/a}{/b}", "{*c}{/a}{/b}{/d}", "{*"},
        {"{*a}{/b}", "{/b}{*a}", ""},                                       // moved, not added
        {"{*a}", "{/a}", "{/"},                                             // one for another
    };
    for (const auto &[before, after, added] : cases)
        EXPECT_EQ(core::AddedRecordSequence(before, after), added) << testsupport::show(before) << " -> " << testsupport::show(after);
}

TEST(TypedAddress, HttpOnlyBeforeAnAddressWithoutScheme)
{
    const std::pair<QString, QString> cases[] = {
        {"", ""},
        {"abc", "http://abc"},
        {"www.x.com/a?b=c://d", "http://www.x.com/a?b=c://d"},
        {"HTTP://abc", "HTTP://abc"},
        {"https://abc", "https://abc"},
        {"ftp://abc", "ftp://abc"},
        {"mailto:a@b", "http://mailto:a@b"},
        {"://abc", "http://://abc"},
        {"1x://abc", "http://1x://abc"},
    };
    for (const auto &[typed, stored] : cases)
        EXPECT_EQ(core::WithHttpScheme(typed), stored) << testsupport::show(typed);
}

namespace {
class TypedTextCheck : public testsupport::AppTest {};
} // namespace

TEST_F(TypedTextCheck, RefusalIsShownOnce)
{
    EXPECT_TRUE(core::CheckTypedText("http://a/b?c={x}"));
    EXPECT_TRUE(env().messageBox.shown.empty());
    EXPECT_FALSE(core::CheckTypedText("a<//R>b"));
    ASSERT_EQ(env().messageBox.shown.size(), 1u);
    EXPECT_EQ(env().messageBox.shown[0].text, "您输入的文字中含有不允许使用的字符：<//R>");
    EXPECT_EQ(env().messageBox.shown[0].title, "提示");
    EXPECT_EQ(env().messageBox.shown[0].icon(), platform::vbInformation);

    env().messageBox.shown.clear();
    EXPECT_TRUE(core::CheckEditedText("a{*b", "a{*bc"));
    EXPECT_TRUE(env().messageBox.shown.empty());
    EXPECT_FALSE(core::CheckEditedText("a{*b", "a{*b{*"));
    ASSERT_EQ(env().messageBox.shown.size(), 1u);
    EXPECT_EQ(env().messageBox.shown[0].text, "您输入的文字中含有不允许使用的字符：{*");
    EXPECT_EQ(env().messageBox.shown[0].title, "提示");
}
