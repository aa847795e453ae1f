// The three link dialogs: item 0 of field 1 edited in one box, the close question, and the
// favourites code.
#include "core/workspacefields.h"
#include "tests/blocks/blocks_fixture.h"

using namespace blockstest;

namespace {
// The question asked when the dialog is closed after its box was edited.
const QString kAskSave = QStringLiteral("是否要把刚才的更改保存？");

class LinkDialogTest : public BlocksTest {
protected:
    // Opens the favourites dialog on the record; act plays the user.
    void open(const QString &record, const std::function<void(frm收藏本店设置 &)> &act)
    {
        // handOver puts the record in place for the dialog, and run shows the dialog and lets act
        // play the user.
        handOver(record);
        run<frm收藏本店设置>(act);
    }
};
} // namespace

TEST_F(LinkDialogTest, RecordsComeBackWithTheEditedItem)
{
    // record is handed over, typed is set in the box, shown is what the box held on opening, and
    // back is gstrDlgPara(1) after OK.
    struct Case {
        QString record;
        const char *typed; // nullptr: the box is not touched
        QString shown;
        QString back;
    } cases[] = {
        {"p{,}</F>x{,}y{,}</F>", nullptr, "x", "p{,}</F>x{,}y{,}</F>"},
        {"p{,}</F>x{,}y{,}</F>", "  z  ", "x", "p{,}</F>z{,}y{,}</F>"},
        {"p{,}</F>x</F>", nullptr, "x", "p{,}</F>x{,}</F>"},
        {"p{,}</F>a\r\nb</F>", nullptr, "ab", "p{,}</F>ab{,}</F>"},
        {"p{,}</F>a</F>", "a\r\nb", "a", "p{,}</F>a\r\nb{,}</F>"}, // a typed line break stays
        {"p{,}</F>x{,}</F>tail</F>", "\tz ", "x", "p{,}</F>\tz{,}</F>tail</F>"},
        {"", nullptr, "", "</F>{,}</F>"}, // no section: an empty box
        {"", "z", "", "</F>z{,}</F>"},
    };
    // The record's sections are split by "</F>" and field 1's items by "{,}": the box shows item 0
    // with stored line breaks removed, spaces are trimmed but a leading tab stays, and a missing
    // separator or section is added on the way back.
    for (const Case &c : cases) {
        QString shown;
        open(c.record, [&](frm收藏本店设置 &w) {
            shown = w.txtCode->Text();
            if (c.typed)
                w.txtCode->setText(QString::fromUtf8(c.typed));
            w.cmdOK->click();
        });
        EXPECT_EQ(shown, c.shown) << testsupport::show(c.record);
        // OK marks the record applied with "1", even when the box was not touched.
        EXPECT_EQ(gstrDlgPara(0), "1") << testsupport::show(c.record);
        EXPECT_EQ(gstrDlgPara(1), c.back) << testsupport::show(c.record);
    }
    // No case asks a question or refuses text, so no message box appears.
    EXPECT_TRUE(env().messageBox.shown.empty());
}

// A line break that was typed is kept in the stored record but is removed from what the box shows
// on the next opening.
TEST_F(LinkDialogTest, TheNextOpeningShowsATypedLineBreakRemoved)
{
    open("p{,}</F>a</F>", [](frm收藏本店设置 &w) {
        w.txtCode->setText("x\r\ny");
        w.cmdOK->click();
    });
    QString shown;
    const QString stored = gstrDlgPara(1);
    open(stored, [&](frm收藏本店设置 &w) {
        shown = w.txtCode->Text();
        w.cmdExit->click();
    });
    EXPECT_EQ(shown, "xy");
    EXPECT_TRUE(env().messageBox.shown.empty());
}

// The first pass uses up its single message; the second opening, with no edit, must close without
// asking, so the count stays at 1.
TEST_F(LinkDialogTest, EveryCloseAfterAnEditAsks)
{
    // No, by the close box: nothing applied; the next opening closes silently.
    env().messageBox.answers = {platform::vbNo};
    open("p{,}</F>x{,}</F>", [](frm收藏本店设置 &w) {
        w.txtCode->setText("z");
        closeBox(w);
    });
    EXPECT_EQ(gstrDlgPara(0), "0");
    ASSERT_EQ(env().messageBox.shown.size(), 1u);
    EXPECT_EQ(env().messageBox.shown[0].text, kAskSave);
    EXPECT_EQ(env().messageBox.shown[0].title, "提示");
    EXPECT_EQ(env().messageBox.shown[0].buttons(), platform::vbYesNoCancel);
    EXPECT_EQ(env().messageBox.shown[0].icon(), platform::vbQuestion);
    open("p{,}</F>x{,}</F>", [](frm收藏本店设置 &w) { closeBox(w); });
    EXPECT_EQ(env().messageBox.shown.size(), 1u);
    EXPECT_FALSE(frm收藏本店设置::exists());

    // Cancel keeps the dialog and the edit; a later OK applies it.
    env().messageBox.answers = {platform::vbCancel};
    // Cancel leaves the dialog open with the typed "z"; gstrDlgPara(0) stays "0" until the OK
    // inside the same run.
    open("p{,}</F>x{,}</F>", [](frm收藏本店设置 &w) {
        w.txtCode->setText("z");
        w.cmdExit->click();
        EXPECT_TRUE(frm收藏本店设置::exists());
        EXPECT_EQ(w.txtCode->Text(), "z");
        EXPECT_EQ(gstrDlgPara(0), "0");
        w.cmdOK->click();
    });
    EXPECT_EQ(gstrDlgPara(1), "p{,}</F>z{,}</F>");
    EXPECT_EQ(gstrDlgPara(0), "1");

    // Yes applies, as OK would.
    env().messageBox.answers = {platform::vbYes};
    // Yes applies the trimmed text and, as with OK, sets the favourites code.
    open("p{,}</F>x{,}</F>", [](frm收藏本店设置 &w) {
        w.txtCode->setText(" w ");
        w.cmdExit->click();
    });
    EXPECT_EQ(gstrDlgPara(0), "1");
    EXPECT_EQ(gstrDlgPara(1), "p{,}</F>w{,}</F>");
    EXPECT_EQ(core::workspace::labFavoritesCode.value(), "w");
}

// The favourites code changes only when this dialog applies: not after No, and not on a close
// without edits.
TEST_F(LinkDialogTest, FavouritesCodeOnEveryApplyOnly)
{
    core::workspace::labFavoritesCode.set("before");
    env().messageBox.answers = {platform::vbNo};
    open("p{,}</F>x{,}</F>", [](frm收藏本店设置 &w) {
        w.txtCode->setText("z");
        w.cmdExit->click();
    });
    open("p{,}</F>x{,}</F>", [](frm收藏本店设置 &w) { w.cmdExit->click(); });
    EXPECT_EQ(core::workspace::labFavoritesCode.value(), "before");

    // Even untouched, OK sets the code to the trimmed item, "code".
    open("p{,}</F>  code  </F>", [](frm收藏本店设置 &w) { w.cmdOK->click(); }); // untouched
    EXPECT_EQ(core::workspace::labFavoritesCode.value(), "code");

    // The other two dialogs leave it alone.
    handOver("p{,}</F>x{,}</F>");
    // These two dialogs edit the same item of the record but never change labFavoritesCode.
    run<frm信用评价设置>([](frm信用评价设置 &w) {
        EXPECT_EQ(w.windowTitle(), "信用评价设置");
        EXPECT_EQ(w.Label1->text(), "您的店铺的信用评价链接网址：");
        w.cmdOK->click();
    });
    handOver("p{,}</F>y{,}</F>");
    run<frm店铺网址设置>([](frm店铺网址设置 &w) {
        EXPECT_EQ(w.windowTitle(), "店铺网址设置");
        EXPECT_EQ(w.Label1->text(), "店铺首页网址：");
        w.txtCode->setText("http://shop");
        w.cmdOK->click();
    });
    EXPECT_EQ(gstrDlgPara(1), "p{,}</F>http://shop{,}</F>");
    EXPECT_EQ(core::workspace::labFavoritesCode.value(), "code");
}

// "{,}" is the item separator, so text holding it is refused and the dialog stays open with the
// focus in the box.
TEST_F(LinkDialogTest, TextThatWouldBreakTheRecordIsRefused)
{
    // By OK, and by Yes to the close question: the dialog stays, the focus in the box.
    for (bool byQuestion : {false, true}) {
        env().messageBox.shown.clear();
        env().messageBox.answers = {platform::vbYes, platform::vbOK};
        bool stayed = false;
        open("p{,}</F>x{,}</F>", [&](frm收藏本店设置 &w) {
            w.activateWindow();
            w.txtCode->setText("a{,}b");
            if (byQuestion)
                closeBox(w);
            else
                w.cmdOK->click();
            stayed = frm收藏本店设置::exists() && w.focusWidget() == w.txtCode;
        });
        EXPECT_TRUE(stayed);
        EXPECT_EQ(gstrDlgPara(0), "0");
        ASSERT_FALSE(env().messageBox.shown.empty());
        const auto &refusal = env().messageBox.shown.back();
        EXPECT_EQ(refusal.text, "您输入的文字中含有不允许使用的字符：{,}");
        EXPECT_EQ(refusal.title, "提示");
        // The dialog is still open after run returns, so its instance can be reached to put in
        // acceptable text and apply it.
        frm收藏本店设置::instance().txtCode->setText("ok");
        frm收藏本店设置::instance().cmdOK->click();
        EXPECT_EQ(gstrDlgPara(1), "p{,}</F>ok{,}</F>");
    }
}

// Captions carry "&" accelerators; the screenshots record both dialogs as shown.
TEST_F(LinkDialogTest, Screenshots)
{
    handOver("p{,}</F>http://rate.marketplace.example/user-rate-1.htm{,}</F>");
    run<frm信用评价设置>([](frm信用评价设置 &w) {
        EXPECT_EQ(w.cmdOK->text(), "&Y.确 定");
        EXPECT_EQ(w.cmdExit->text(), "&E.退 出");
        saveShot(&w, "frm信用评价设置");
        w.cmdExit->click();
    });
    handOver("p{,}</F>x{,}</F>");
    run<frm收藏本店设置>([](frm收藏本店设置 &w) {
        saveShot(&w, "frm收藏本店设置");
        w.cmdExit->click();
    });
}
