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
        {"a{{,}</</F>", "{,}"},
        {"{/{*x}", "{/"},
    };
    for (const auto &[text, sequence] : cases)
        EXPECT_EQ(core::ForbiddenRecordSequence(text), sequence) << testsupport::show(text);
    EXPECT_EQ(core::forbiddenSequenceMessage("{,}"), QStringLiteral("您输入的文字中含有不允许使用的字符：{,}"));
}

// An edit of a text that already holds sequences of the record format: the edited text may keep
// them, each as it was and in their order, wherever it now stands among the rest of the text;
// any other one is brought in by the edit, however many the text held before. A section marker
// counts whole with its name, so a marker typed over another, or a name joined to an old piece,
// is brought in. Of several, the first where the order breaks is named.
TEST(TypedText, SequencesAnEditBringsInAreNamed)
{
    const QString style = QStringLiteral("<style>.clearfix{*zoom:1}</style><style>a{/*ie*/color:red}</style>");
    const std::tuple<QString, QString, QString> cases[] = {
        {style + "<p>x{,}y</p>", style + "<p>x{,}yz</p>", ""},              // typed beside them
        {style + "<p>x{,}y</p>", "<p>y</p>", ""},                           // taken out
        {style, style + "<p>{/HTML_GoodsText_Set}</p>", "{/"},              // one more
        {style, style + "<p>{*</p>", "{*"},
        {style, "<p>{/HTML_GoodsText_Set}</p>", "{/"},                      // typed after the style went
        {"<p>单价{/件}</p>", "<p>单价{/HTML_GoodsText_Set}</p>", "{/"},    // typed over one
        {"<img alt=\"{/图}\">", "<p>{/HTML_GoodsText_Set}</p>", "{/"},    // typed after select-all
        {"<p>{/件}</p>", "<p>{/件x}</p>", "{/"},                           // its name changed
        {"<p>x{/</p>", "<p>x{/HTML_GoodsText_Set}</p>", "{/"},             // a name joined to a bare one
        {"<p>{/}</p>", "<p>{/a}</p>", "{/"},
        {"<p>{/件}{/件}</p>", "<p>{/件}</p>", ""},                         // one of two taken out
        {"<p>{/件}</p>", "<p>{/件}{/件}</p>", "{/"},                       // a copy
        {"<p>a{,}b</p>", "<p>a{,}b{,}</p>", "{,}"},
        {"<p>{</p>", "<p>{*</p>", "{*"},                                    // joined to an old piece
        {"a</F>b", "a</F>b</F>", "</F>"},
        {"a</F>b", "a</f>b", ""},                                           // the readers match capitals
        {"", "x<//R>y<///T>", "<//R>"},                                     // the first one brought in
        {"{/a}{/b}", "{*c}{/a}{/b}{/d}", "{*"},
        {"单价{/件}元", "{/件}单价元", ""},                                  // moved within its text
        {"{*a}{/b}", "{/b}{*a}", "{*"},                                     // moved past another
        {"<style>{*z}</style><p>a{,}b{/件}</p>", "<p>{/件}</p><style>{*z}</style><p>a{,}b</p>", "{/"}, // past two
        {"{*a}", "{/a}", "{/"},                                             // one for another
    };
    for (const auto &[before, after, added] : cases)
        EXPECT_EQ(core::AddedRecordSequence(before, after), added) << testsupport::show(before) << " -> " << testsupport::show(after);

    // Thousands of them changed at both ends: decided by their order all the same.
    const QString many = QStringLiteral("x{,}").repeated(2100);
    EXPECT_EQ(core::AddedRecordSequence("{/a}" + many + "{/b}", many), "");
    EXPECT_EQ(core::AddedRecordSequence("{/a}" + many + "{/b}", many + "{/a}"), "{/");
    EXPECT_EQ(core::AddedRecordSequence("{/a}" + many + "{/b}", "{/b}" + many), "{,}");
}

// A text as the browser engine hands it back after it loaded it: its line ends as LF, its
// references of "&", "<", ">", '"' and the no-break space in its own spelling, every other
// reference as its character. What the text held stays held in that form; a sequence the form
// brings in where the text held none the record reads, or a marker it gives another name, is
// still brought in, and so is what an edit types beside the held ones.
TEST(TypedText, HeldSequencesComeBackInTheEnginesForm)
{
    const std::tuple<QString, QString, QString> cases[] = {
        // style-sheet rules over two lines, CR LF or CR handed back as LF
        {"<style>a{/*ie*/\r\ncolor:red}</style><p>x</p>", "<style>a{/*ie*/\ncolor:red}</style><p>x新</p>", ""},
        {"<style>.c{*zoom:1;\r\n*display:inline}</style>", "<style>.c{*zoom:1;\n*display:inline}</style>新", ""},
        {"<style>a{/*ie*/\rcolor:red}</style>", "<style>a{/*ie*/\ncolor:red}</style>", ""},
        {"<style>a{/*ie*/\r\ncolor:red}</style>", "<style>a{/*ie*/\ncolor:red}</style><p>{/HTML_GoodsText_Set}</p>", "{/"},
        {"<style>a{/*ie*/\r\ncolor:red}</style>", "<p>{*HTML_Sign_Set}</p><style>a{/*ie*/\ncolor:red}</style>", "{*"},
        {"<p>{/\r\nHTML_GoodsText_Set}</p>", "<p>{/HTML_GoodsText_Set}</p>", "{/"}, // a line end taken out of a name
        // references and no-break spaces inside a marker
        {"<p>{*a&#160;b}</p>", "<p>{*a&nbsp;b}</p>", ""},
        {QStringLiteral("<p>{*a\u00a0b}</p>"), "<p>{*a&nbsp;b}</p>", ""},
        {"<p>{/a&#x26;b}</p>", "<p>{/a&amp;b}</p>", ""},
        {"<p>{/a&quot;b&#62;}</p>", "<p>{/a\"b&gt;}</p>", ""},
        {"<p title='{/a\"b}'>x</p>", "<p title=\"{/a&quot;b}\">x</p>", ""},
        {"<p>{*a&nbsp;b}</p>", "<p>{*a&nbsp;b}{*a&nbsp;b}</p>", "{*"},             // a copy
        {"<p>{*a&nbsp;b}</p>", "<p>{*ab}</p>", "{*"},                              // its name changed
        // references the engine reads into a sequence or a marker the record reads
        {"<p>&#123;/x}</p>", "<p>{/x}</p>", "{/"},
        {"<p>&#x7B;*HTML_Sign_Set}</p>", "<p>{*HTML_Sign_Set}</p>", "{*"},
        {"<p>&#123;,}</p>", "<p>{,}</p>", "{,}"},
        {"<p title=\"&lt;/F>\">x</p>", "<p title=\"</F>\">x</p>", "</F>"},
        {"<p>{/HTML&#95;GoodsText_Set}</p>", "<p>{/HTML_GoodsText_Set}</p>", "{/"},
        {"<p>{*a&#125;b}</p>", "<p>{*a}b}</p>", "{*"},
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

    env().messageBox.shown.clear();
    EXPECT_FALSE(core::CheckEditedText("单价{/件}", "单价{/HTML_GoodsText_Set}"));
    ASSERT_EQ(env().messageBox.shown.size(), 1u);
    EXPECT_EQ(env().messageBox.shown[0].text, "您输入的文字中含有不允许使用的字符：{/");
}
