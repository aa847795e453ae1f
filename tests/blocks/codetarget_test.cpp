// The code target question.
#include "core/workspacefields.h"
#include "blocks/windowlist.h"
#include "platform/windows.h"
#include "tests/blocks/blocks_fixture.h"

using namespace blockstest;

namespace {
// Opens the code-target dialog the way a copy command does, so each test sees only what that one
// opening wrote.
class CodeTargetTest : public BlocksTest {
protected:
    // As the copy commands open it: gintDlgState 0 first.
    void open(const std::function<void(frm代码选择 &)> &act)
    {
        // The dialog sets 1 only on Yes, so starting from 0 means a 0 afterwards shows that it was
        // not accepted.
        gintDlgState = 0;
        run<frm代码选择>(act);
    }
};
} // namespace

TEST_F(CodeTargetTest, OkWritesTheChoice)
{
    bool preselected = false;
    open([&](frm代码选择 &w) {
        // Read inside the handler, because run flushes the unloaded window and its buttons are
        // gone once it returns.
        preselected = w.optTaobao->isChecked() && !w.optNotTaobao->isChecked();
        EXPECT_EQ(w.windowTitle(), "请您选择");
        saveShot(&w, "frm代码选择");
        w.cmdYes->click();
    });
    EXPECT_TRUE(preselected);
    // Yes with the preselected choice writes "1" and reports acceptance through gintDlgState.
    EXPECT_EQ(core::workspace::labCodeFor.value(), "1");
    EXPECT_EQ(gintDlgState, 1);

    core::workspace::labCodeFor.set("0"); // the copy command resets it after using a "1"
    open([&](frm代码选择 &w) {
        w.optNotTaobao->click();
        w.cmdYes->click();
    });
    EXPECT_EQ(core::workspace::labCodeFor.value(), "0");
    EXPECT_EQ(gintDlgState, 1);

    // The next opening is back at the design values.
    open([&](frm代码选择 &w) {
        // The previous opening chose the other option, yet the flushed window comes back with
        // optTaobao checked.
        preselected = w.optTaobao->isChecked();
        w.cmdYes->click();
    });
    EXPECT_TRUE(preselected);
    EXPECT_EQ(core::workspace::labCodeFor.value(), "1");
}

TEST_F(CodeTargetTest, CancelEscAndTheCloseBoxWriteNothing)
{
    // Each way ends the dialog without Yes, after the other option has been clicked.
    const std::function<void(frm代码选择 &)> ways[] = {
        [](frm代码选择 &w) { w.cmdCancel->click(); },
        [](frm代码选择 &w) { pressEscape(w); },
        [](frm代码选择 &w) { closeBox(w); },
    };
    for (const auto &way : ways) {
        // A value that is neither "0" nor "1", so any write at all would show.
        core::workspace::labCodeFor.set("as it was");
        open([&](frm代码选择 &w) {
            w.optNotTaobao->click();
            way(w);
        });
        EXPECT_FALSE(frm代码选择::exists());
        EXPECT_EQ(gintDlgState, 0);
        EXPECT_EQ(core::workspace::labCodeFor.value(), "as it was");
    }
    EXPECT_TRUE(env().messageBox.shown.empty());
}

namespace {
class PlacementTest : public BlocksTest {
protected:
    // Where the dialog stands while it is shown, and whether it is centred on the screen.
    template <class T>
    bool opensCentred()
    {
        bool centred = false;
        run<T>([&](T &w) {
            // For example, a 400×300 dialog is centred at (312, 234); odd sizes round down through
            // integer division.
            centred = w.x() == (1024 - w.width()) / 2 && w.y() == (768 - w.height()) / 2;
            // Unloading inside the handler lets the modal Show return.
            w.Unload();
        });
        return centred;
    }
};
} // namespace

TEST_F(PlacementTest, TheSmallDialogsOpenCentredOnTheScreen)
{
    // Fills gstrDlgPara as the opener does: (0) "0", (1) this record, (2) and (3) empty, so every
    // dialog here loads from the same handover.
    handOver("p{,}</F>x{,}</F>", {QString(), QString()});
    gstrPagePara.ReDim(2);
    EXPECT_TRUE(opensCentred<frm信用评价设置>());
    EXPECT_TRUE(opensCentred<frm收藏本店设置>());
    EXPECT_TRUE(opensCentred<frm店铺网址设置>());
    EXPECT_TRUE(opensCentred<frm网店背景音乐设置>());
    EXPECT_TRUE(opensCentred<frm网店编辑文字>());
    EXPECT_TRUE(opensCentred<frm图片描述信息>());
    EXPECT_TRUE(opensCentred<frm代码选择>());
}

TEST_F(CodeTargetTest, OpenedByNameAsACopyCommandOpensIt)
{
    // Makes the windows known by name to platform::windows.
    blocks::registerWindows();
    const QStringList names{"frm信用评价设置", "frm收藏本店设置", "frm店铺网址设置", "frm网店背景音乐设置",
                            "frm网店编辑文字", "frm图片描述信息", "frm代码选择", "frm网店IM设置"};
    for (const QString &name : names)
        EXPECT_TRUE(platform::windows::isRegistered(name)) << testsupport::show(name);

    // The copy command: gintDlgState 0, the question, then the label read only on 1.
    gintDlgState = 0;
    // Set before the show by name and cleared afterwards, so later modal shows run undriven.
    platform::FormBase::setModalHandler([](platform::FormBase &f) {
        auto &w = static_cast<frm代码选择 &>(f);
        w.optNotTaobao->click();
        w.cmdYes->click();
    });
    EXPECT_TRUE(platform::windows::Show("frm代码选择", platform::windows::modal));
    platform::FormBase::setModalHandler({});
    EXPECT_EQ(gintDlgState, 1);
    EXPECT_EQ(core::workspace::labCodeFor.value(), "0");
    EXPECT_FALSE(platform::windows::exists("frm代码选择"));
    // Removing the registrations leaves later tests to register the windows themselves.
    for (const QString &name : names)
        platform::windows::remove(name);
}
