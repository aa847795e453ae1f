// The background-music dialog.
#include "tests/blocks/blocks_fixture.h"
#include "tools/standin/standin.h"
#include "platform/http.h"

using namespace blockstest;

namespace {
// The fixture for the background-music dialog. Each test hands over a record and then plays the
// dialog modally.
class MusicTest : public BlocksTest {
protected:
    // The record becomes the dialog's input through handOver, and run shows the dialog modally.
    // act plays the user inside the modal loop, so every check on the widgets must happen there.
    void open(const QString &record, const std::function<void(frm网店背景音乐设置 &)> &act)
    {
        handOver(record);
        run<frm网店背景音乐设置>(act);
    }
};
} // namespace

TEST_F(MusicTest, OpensWithTheStoredSettingAndOkHandsItBack)
{
    // Each case gives the stored record, whether the play option is checked, the repetition entry
    // shown, the address box text, and the record handed back on OK.
    struct Case {
        QString record;
        bool playing;
        QString entry;
        QString url;
        QString back;
    } cases[] = {
        {"1{,}x{,}3{,}</F>", true, "播放 3 次后停止", "x", "1{,}x{,}3{,}</F>"},
        {"0{,}x{,}{,}</F>k{,}</F>", false, "循环播放", "x", "0{,}x{,}0{,}</F>k{,}</F>"},
        {"2{,}x{,}{,}</F>", true, "循环播放", "x", "1{,}x{,}0{,}</F>"},
        {"1{,}  y  {,}10{,}</F>", true, "播放 10次后停止", "  y  ", "1{,}y{,}10{,}</F>"},
        {"1{,}x{,}11{,}</F>", true, "循环播放", "x", "1{,}x{,}0{,}</F>"},  // outside 0-10
        {"1{,}x{,}-1{,}</F>", true, "循环播放", "x", "1{,}x{,}0{,}</F>"},
        {"1{,}x{,}two{,}</F>", true, "循环播放", "x", "1{,}x{,}0{,}</F>"},
        {"1\r\n{,}x{,}1{,}more{,}</F>", true, "播放 1 次后停止", "x", "1{,}x{,}1{,}more{,}</F>"},
        {"", true, "循环播放", "", "1{,}{,}0{,}</F>"}, // no section: empty boxes
    };
    // The cases show how the record is read and written back. A flag of "2" reads as playing and
    // is written as "1". A repetition outside 0–10 or not a number shows the loop entry and is
    // written as "0". Spaces in the address are shown but trimmed on write. Extra items ("more")
    // and later fields ("k{,}") pass through, and the CR LF after the flag is dropped.
    for (const Case &c : cases) {
        bool playing = false, listShown = false;
        QString entry, url;
        open(c.record, [&](frm网店背景音乐设置 &w) {
            playing = w.optMusic[1]->isChecked();
            listShown = w.cobMusicTimes->isVisible();
            entry = w.cobMusicTimes->currentText();
            url = w.txtMusicURL->Text();
            w.cmdOK->click();
        });
        EXPECT_EQ(playing, c.playing) << testsupport::show(c.record);
        EXPECT_EQ(listShown, c.playing) << testsupport::show(c.record);
        EXPECT_EQ(entry, c.entry) << testsupport::show(c.record);
        EXPECT_EQ(url, c.url) << testsupport::show(c.record);
        // A "1" in gstrDlgPara(0) marks that OK applied the record. The close box and "返回" leave
        // "0".
        EXPECT_EQ(gstrDlgPara(0), "1");
        EXPECT_EQ(gstrDlgPara(1), c.back) << testsupport::show(c.record);
    }
}

TEST_F(MusicTest, TheRepetitionList)
{
    // The list has 11 entries. Index 0 is the loop, and indexes 1 to 10 are counts. The stored
    // repetition number is used directly as the list index.
    const QStringList entries = frm网店背景音乐设置::musicTimesEntries();
    ASSERT_EQ(entries.size(), 11);
    EXPECT_EQ(entries[0], "循环播放");
    EXPECT_EQ(entries[1], "播放 1 次后停止");
    EXPECT_EQ(entries[9], "播放 9 次后停止");
    EXPECT_EQ(entries[10], "播放 10次后停止");
}

// Switching to "不播放" hides the list but keeps its index, so switching back shows 3 again. The
// index chosen while playing (5) still reaches the record when playing is off at OK, together with
// the address.
TEST_F(MusicTest, EditsKeepWhatIsHiddenAndOnlyOkApplies)
{
    // "不播放" keeps address and repetition; "播放" again shows the earlier choice.
    open("1{,}x{,}3{,}</F>", [](frm网店背景音乐设置 &w) {
        w.optMusic[0]->click();
        EXPECT_FALSE(w.cobMusicTimes->isVisible());
        w.optMusic[1]->click();
        EXPECT_TRUE(w.cobMusicTimes->isVisible());
        EXPECT_EQ(w.cobMusicTimes->currentIndex(), 3);
        w.cobMusicTimes->setCurrentIndex(5);
        w.optMusic[0]->click();
        w.cmdOK->click();
    });
    EXPECT_EQ(gstrDlgPara(1), "0{,}x{,}5{,}</F>");

    // The close box and "返回" discard silently.
    open("1{,}x{,}3{,}</F>", [](frm网店背景音乐设置 &w) {
        w.txtMusicURL->setText("changed");
        closeBox(w);
    });
    // Discarding leaves gstrDlgPara(0) at "0" and unloads the form. The typed address is lost.
    EXPECT_EQ(gstrDlgPara(0), "0");
    EXPECT_FALSE(frm网店背景音乐设置::exists());
    open("1{,}x{,}3{,}</F>", [](frm网店背景音乐设置 &w) {
        w.optMusic[0]->click();
        w.cmdQuit->click();
    });
    EXPECT_EQ(gstrDlgPara(0), "0");
    // "返回" asks nothing, even after an edit, and the handed-back record stays as handed over.
    EXPECT_EQ(gstrDlgPara(1), "1{,}x{,}3{,}</F>");
    EXPECT_TRUE(env().messageBox.shown.empty());
}

// Paste replaces the whole address box with the clipboard text instead of inserting it at the
// caret.
TEST_F(MusicTest, PasteReplacesTheWholeAddressAndClearEmptiesIt)
{
    env().clipboard.setText("http://m.example/new.mp3");
    open("1{,}http://old.example/a.mp3{,}0{,}</F>", [](frm网店背景音乐设置 &w) {
        w.cmdPastMusic->click();
        EXPECT_EQ(w.txtMusicURL->Text(), "http://m.example/new.mp3");
        w.cmdOK->click();
    });
    EXPECT_EQ(gstrDlgPara(1), "1{,}http://m.example/new.mp3{,}0{,}</F>");

    env().clipboard.clear();
    open("1{,}keep{,}0{,}</F>", [](frm网店背景音乐设置 &w) {
        // With an empty clipboard, paste leaves the box as it was.
        w.cmdPastMusic->click(); // nothing on the clipboard
        EXPECT_EQ(w.txtMusicURL->Text(), "keep");
        w.cmdClear->click();
        w.cmdOK->click();
    });
    EXPECT_EQ(gstrDlgPara(1), "1{,}{,}0{,}</F>");
}

// "</F>" would end the record's field early, so OK shows a message and stays open. Focus returns
// to the address box, and nothing is applied.
TEST_F(MusicTest, AnAddressThatWouldBreakTheRecordIsRefused)
{
    open("1{,}x{,}0{,}</F>", [](frm网店背景音乐设置 &w) {
        w.txtMusicURL->setText("http://a/b</F>c.mp3");
        w.cmdOK->click();
        EXPECT_TRUE(frm网店背景音乐设置::exists());
        EXPECT_EQ(w.focusWidget(), w.txtMusicURL);
    });
    EXPECT_EQ(gstrDlgPara(0), "0");
    EXPECT_EQ(messages(), QStringList{"您输入的文字中含有不允许使用的字符：</F>"});
}

TEST_F(MusicTest, TheHelpLinkOpensTheMakersPage)
{
    // The help address is built from gstrDomain. The test compares it with the dialog's own
    // address and with the one the launcher opens.
    const QString help = "http://www" + gstrDomain + "/halp/howtogetmusicurl.html";
    EXPECT_EQ(frm网店背景音乐设置::musicHelpUrl(), help);
    open("1{,}x{,}0{,}</F>", [](frm网店背景音乐设置 &w) {
        EXPECT_EQ(w.labHowToGetMusicURL->text().contains("如何获取音乐的网址链接？&lt;-请点击查看..."), true);
        w.labHowToGetMusicURL_Click();
        saveShot(&w, "frm网店背景音乐设置");
        w.cmdQuit->click();
    });
    EXPECT_EQ(env().launcher.opened, QStringList{help});

    // The stand-in serves the page from its demo pages.
    standin::StandIn standIn(standin::StandIn::Options{{}, QStringLiteral(KESTRUNE_DEMO_PAGES)});
    // The ScopedProxy sends HTTP requests to standIn for as long as it lives. The response body
    // must match the demo file byte for byte.
    ASSERT_TRUE(standIn.start());
    standin::ScopedProxy proxy(standIn);
    const platform::http::Response r = platform::http::get(help);
    EXPECT_TRUE(r.ok());
    const QByteArray page = testsupport::readBytes(QStringLiteral(KESTRUNE_DEMO_PAGES "/halp/howtogetmusicurl.html"));
    ASSERT_FALSE(page.isEmpty());
    EXPECT_EQ(r.body, page);
}
