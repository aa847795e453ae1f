// The text dialog of the text links and the picture-description dialog.
#include "tests/blocks/blocks_fixture.h"

using namespace blockstest;

namespace {
// Asked on closing the text dialog with pending changes: whether to apply them to the template.
const QString kAskApply = QStringLiteral("是否要把刚才的更改应用到模板中？");

class TextDialogTest : public BlocksTest {
protected:
    // Hands over the stored text and address (the second handed-over value stays empty), then runs
    // the text dialog with act.
    void open(const QString &text, const QString &url, const std::function<void(frm网店编辑文字 &)> &act)
    {
        handOver(text, {url, QString()});
        run<frm网店编辑文字>(act);
    }
};

class DescriptionsTest : public BlocksTest {
protected:
    // Fills gstrPagePara with exactly two entries, the caption number and the captions joined by
    // "{,}". gintDlgState is reset to 0 so that a 1 afterwards can only come from OK.
    void open(const QString &number, const QString &captions, const std::function<void(frm图片描述信息 &)> &act)
    {
        gstrPagePara.Erase();
        gstrPagePara.ReDim(2);
        gstrPagePara(0) = number;
        gstrPagePara(1) = captions;
        gintDlgState = 0;
        run<frm图片描述信息>(act);
    }
};

// n empty captions, each closed by "{,}"; for example, lists(3) is "{,}{,}{,}".
QString lists(int n) { return QString("{,}").repeated(n); }
} // namespace

TEST(TextConversions, SpacesAndBreaksInTheirOrder)
{
    // Stored text turns "&nbsp;" into a space and "<br />" into CRLF; the stored form reverses
    // both.
    EXPECT_EQ(frm网店编辑文字::toPlainText("a&nbsp;&nbsp;b<br />c"), "a  b\r\nc");
    EXPECT_EQ(frm网店编辑文字::toStoredText("x y\r\nz"), "x&nbsp;y<br />z");
    // Only the two exact forms convert; typed HTML passes.
    EXPECT_EQ(frm网店编辑文字::toPlainText("a<BR />b<br>c&NBSP;d&amp;"), "a<BR />b<br>c&NBSP;d&amp;");
    EXPECT_EQ(frm网店编辑文字::toStoredText("<b>x</b>"), "<b>x</b>");
    // A hand-typed "<br />" has its space stored as "&nbsp;", so it no longer reads back as a
    // break.
    EXPECT_EQ(frm网店编辑文字::toStoredText("<br />"), "<br&nbsp;/>");
    EXPECT_EQ(frm网店编辑文字::toPlainText(frm网店编辑文字::toStoredText("a  b\r\nc")), "a  b\r\nc");
}

TEST_F(TextDialogTest, OpensAsPlainTextAndAppliesOnlyWhatChanged)
{
    QString shown, info;
    open("a&nbsp;&nbsp;b<br />c", "http://x", [&](frm网店编辑文字 &w) {
        shown = w.txtTxt->Text();
        info = w.labInfo->text();
        w.cmdOK->click();
    });
    EXPECT_EQ(shown, "a  b\r\nc");
    EXPECT_EQ(info, "请使用您的文字更换下面的文字（注意字数和行数限制）：");
    // OK with nothing changed reports "0", and the label differs depending on whether stored text
    // was handed over.
    EXPECT_EQ(gstrDlgPara(0), "0"); // nothing changed

    // A new address alone: the text goes back byte for byte.
    open("a&nbsp;&nbsp;b<br />c", "", [](frm网店编辑文字 &w) {
        w.txtURL->setText("shop.example");
        w.cmdOK->click();
    });
    EXPECT_EQ(gstrDlgPara(0), "1");
    EXPECT_EQ(gstrDlgPara(1), "a&nbsp;&nbsp;b<br />c");
    EXPECT_EQ(gstrDlgPara(2), "http://shop.example");

    open("", "", [&](frm网店编辑文字 &w) {
        info = w.labInfo->text();
        w.txtTxt->setText("x y\r\nz");
        w.cmdOK->click();
    });
    EXPECT_EQ(info, "请输入您的文字信息（注意限制字数和行数）：");
    EXPECT_EQ(gstrDlgPara(1), "x&nbsp;y<br />z");
    // An empty address stays empty; no scheme is added to nothing.
    EXPECT_EQ(gstrDlgPara(2), "");
    EXPECT_TRUE(env().messageBox.shown.empty());
}

TEST_F(TextDialogTest, TheAddressRule)
{
    const std::pair<QString, QString> cases[] = {
        {"abc", "http://abc"},       {"  abc ", "http://abc"},  {"HTTP://abc", "HTTP://abc"},
        {"https://abc", "https://abc"}, {"", ""},
    };
    for (const auto &[typed, stored] : cases) {
        open("t", "", [&](frm网店编辑文字 &w) {
            w.txtURL->setText(typed);
            w.cmdOK->click();
        });
        EXPECT_EQ(gstrDlgPara(0), typed.isEmpty() ? "0" : "1") << testsupport::show(typed);
        if (!typed.isEmpty()) {
            EXPECT_EQ(gstrDlgPara(2), stored) << testsupport::show(typed);
        }
    }
    // An address that only lacks the scheme applies although nothing was typed.
    open("t", "abc", [](frm网店编辑文字 &w) { w.cmdOK->click(); });
    EXPECT_EQ(gstrDlgPara(0), "1");
    EXPECT_EQ(gstrDlgPara(2), "http://abc");
}

TEST_F(TextDialogTest, TheCloseQuestion)
{
    env().messageBox.answers = {platform::vbNo};
    open("t", "", [](frm网店编辑文字 &w) {
        w.txtTxt->setText("u");
        // Closing with a change asks kAskApply as a Yes/No question; No discards the change and
        // reports "0".
        closeBox(w);
    });
    EXPECT_EQ(gstrDlgPara(0), "0");
    ASSERT_EQ(env().messageBox.shown.size(), 1u);
    EXPECT_EQ(env().messageBox.shown[0].text, kAskApply);
    EXPECT_EQ(env().messageBox.shown[0].title, "提示");
    EXPECT_EQ(env().messageBox.shown[0].buttons(), platform::vbYesNo);
    EXPECT_EQ(env().messageBox.shown[0].icon(), platform::vbQuestion);

    env().messageBox.answers = {platform::vbYes};
    open("t", "", [](frm网店编辑文字 &w) {
        w.txtTxt->setText("u v");
        w.txtURL->setText("abc");
        // Yes on Quit applies the change, converted to the stored form, with the address
        // normalised.
        w.cmdQuit->click();
    });
    EXPECT_EQ(gstrDlgPara(0), "1");
    EXPECT_EQ(gstrDlgPara(1), "u&nbsp;v");
    EXPECT_EQ(gstrDlgPara(2), "http://abc");

    // An edit undone by hand is no change; OK after a change asks nothing.
    env().messageBox.shown.clear();
    open("t", "", [](frm网店编辑文字 &w) {
        w.txtTxt->setText("u");
        // The text is back to its stored value, so closing finds no change and asks nothing.
        w.txtTxt->setText("t");
        closeBox(w);
    });
    open("t", "", [](frm网店编辑文字 &w) {
        w.txtTxt->setText("u");
        w.cmdOK->click();
    });
    EXPECT_TRUE(env().messageBox.shown.empty());
}

TEST_F(TextDialogTest, RefusedTextKeepsTheDialogOpen)
{
    // Yes answers the apply question on close; OK acknowledges the refusal message that follows.
    env().messageBox.answers = {platform::vbYes, platform::vbOK};
    open("t", "", [](frm网店编辑文字 &w) {
        // "{*" in the address is refused even after Yes, and the dialog stays open with focus on
        // the address.
        w.txtURL->setText("http://a/{*x}");
        closeBox(w);
        EXPECT_TRUE(frm网店编辑文字::exists());
        EXPECT_EQ(w.focusWidget(), w.txtURL);
        w.txtURL->setText("");
        // "<//R>" in the text is refused on OK, with focus moved to the text box; nothing is
        // applied, so the result stays "0".
        w.txtTxt->setText("a<//R>");
        w.cmdOK->click();
        EXPECT_EQ(w.focusWidget(), w.txtTxt);
    });
    EXPECT_EQ(gstrDlgPara(0), "0");
    EXPECT_EQ(messages(), (QStringList{kAskApply, "您输入的文字中含有不允许使用的字符：{*",
                                       "您输入的文字中含有不允许使用的字符：<//R>"}));
}

TEST_F(TextDialogTest, OpeningOnAStoredTextSelectsItsFirstLine)
{
    QString selected;
    open("first&nbsp;line<br />second", "", [&](frm网店编辑文字 &w) {
        w.activateWindow();
        QApplication::processEvents();
        // Activating the dialog selects the first line of the converted text, with "&nbsp;"
        // already shown as a space.
        selected = w.txtTxt->textCursor().selectedText();
        w.cmdQuit->click();
    });
    EXPECT_EQ(selected, "first line");
}

TEST_F(TextDialogTest, FocusSelectsTheFirstLineOfAnUneditedText)
{
    open("first&nbsp;line<br />second", "http://x", [](frm网店编辑文字 &w) {
        // Focus on an unedited text selects its first line, and focus on the address selects the
        // whole address.
        w.txtTxt_GotFocus();
        EXPECT_EQ(w.txtTxt->textCursor().selectedText(), "first line");
        w.txtURL_GotFocus();
        EXPECT_EQ(w.txtURL->textCursor().selectedText(), "http://x");
        saveShot(&w, "frm网店编辑文字");
        w.txtTxt->setText("changed\r\nagain");
        w.txtTxt->moveCursor(QTextCursor::End);
        // Once the text has been edited, focus leaves the cursor where it is and selects nothing.
        w.txtTxt_GotFocus();
        EXPECT_EQ(w.txtTxt->textCursor().selectedText(), "");
        // The clear button empties the text and puts focus back in it; OK then stores an empty
        // text.
        w.cmdClearTxt->click();
        EXPECT_EQ(w.txtTxt->Text(), "");
        EXPECT_EQ(w.focusWidget(), w.txtTxt);
        w.cmdOK->click();
    });
    EXPECT_EQ(gstrDlgPara(1), "");
}

TEST_F(DescriptionsTest, TheChosenCaptionAmongTen)
{
    struct Case {
        QString number;
        QString captions;
        QString shown;
        const char *typed;
        QString back;
    } cases[] = {
        {"3", "a{,}b{,}c{,}d{,}" + lists(6), "d", "e", "a{,}b{,}c{,}e{,}" + lists(6)},
        {"2", "", "", "x", "{,}{,}x{,}" + lists(7)},
        {"0", "a{,}b{,}c{,}d{,}e{,}f{,}g{,}h{,}i{,}j{,}k{,}l{,}", "a", nullptr, "a{,}b{,}c{,}d{,}e{,}f{,}g{,}h{,}i{,}j{,}"},
        {"1", "a{,}", "", "b ", "a{,}b {,}" + lists(8)}, // a short list is padded to ten
        {"12", "a{,}", "", "lost", "a{,}" + lists(9)},   // a number that names no caption
    };
    for (const Case &c : cases) {
        QString shown;
        open(c.number, c.captions, [&](frm图片描述信息 &w) {
            shown = w.txtBBText->Text();
            if (c.typed)
                w.txtBBText->setText(QString::fromUtf8(c.typed));
            w.cmdOK->click();
        });
        EXPECT_EQ(shown, c.shown) << testsupport::show(c.captions);
        // OK sets gintDlgState to 1 and leaves the caption number as handed over.
        EXPECT_EQ(gintDlgState, 1);
        EXPECT_EQ(gstrPagePara(1), c.back) << testsupport::show(c.captions);
        EXPECT_EQ(gstrPagePara(0), c.number);
    }
}

TEST_F(DescriptionsTest, LeavingChangesNothingAndTheBoxStopsAtSixty)
{
    const QString captions = "a{,}b{,}" + lists(8);
    open("1", captions, [](frm图片描述信息 &w) {
        EXPECT_EQ(w.windowTitle(), "图片描述信息");
        w.cmdClearTxt->click();
        EXPECT_EQ(w.txtBBText->Text(), "");
        w.cmdQuit->click();
    });
    // Quit and the close box both leave gintDlgState at 0 and the captions untouched, and unlike
    // the text dialog they ask nothing.
    open("1", captions, [](frm图片描述信息 &w) {
        w.txtBBText->setText("z");
        closeBox(w);
    });
    EXPECT_EQ(gintDlgState, 0);
    EXPECT_EQ(gstrPagePara(1), captions);
    EXPECT_TRUE(env().messageBox.shown.empty());

    open("0", "", [](frm图片描述信息 &w) {
        w.txtBBText->setText(QString(60, QChar(u'字')));
        w.txtBBText->moveCursor(QTextCursor::End);
        // The box holds 60 characters, so a 61st is not inserted.
        w.txtBBText->insertPlainText("x");
        EXPECT_EQ(w.txtBBText->Text(), QString(60, QChar(u'字')));
        saveShot(&w, "frm图片描述信息");
        w.cmdOK->click();
    });
    // Slot 0 takes the 60 characters, followed by its "{,}" and nine empty captions, which
    // together make lists(10).
    EXPECT_EQ(gstrPagePara(1), QString(60, QChar(u'字')) + lists(10));
}

TEST_F(DescriptionsTest, ACaptionThatWouldBreakTheRecordIsRefused)
{
    open("0", "", [](frm图片描述信息 &w) {
        // A caption containing "{,}" would add a slot to the list, so OK refuses it and the dialog
        // stays open.
        w.txtBBText->setText("a{,}b");
        w.cmdOK->click();
        EXPECT_TRUE(frm图片描述信息::exists());
    });
    EXPECT_EQ(gintDlgState, 0);
    EXPECT_EQ(messages(), QStringList{"您输入的文字中含有不允许使用的字符：{,}"});
}
