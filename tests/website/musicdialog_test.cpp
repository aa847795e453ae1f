// The site music dialog.
#include "core/settings.h"
#include "core/userinput.h"
#include "platform/testing/fake_browser.h"
#include "tests/website/website_fixture.h"
#include "website/frm背景音乐设置.h"
#include "website/sitemusic.h"

#include <QCoreApplication>

using namespace website;

namespace {

// Returns a reference into gstrPicPara, so a test can set items before the dialog loads and read
// what the dialog writes back.
QString &it(int i) { return gstrPicPara(i); }

} // namespace

class MusicDialogTest : public SiteTest {
protected:
    void SetUp() override
    {
        SiteTest::SetUp();
        // The music items must exist before the dialog loads. The fake browsers record what the
        // dialog's preview view is asked to load.
        gstrPicPara.ReDim(kMusicItemCount - 1);
        browsers = std::make_unique<platform::fakes::FakeBrowsers>();
    }
    void TearDown() override
    {
        frm背景音乐设置::unload();
        platform::flushUnloadedForms();
        // The fake browsers are dropped only after the dialog has been unloaded and flushed.
        browsers.reset();
        SiteTest::TearDown();
    }
    frm背景音乐设置 &dialog() { return frm背景音乐设置::instance(); }
    QString lastMessage() { return env().messageBox.shown.empty() ? QString() : env().messageBox.shown.back().text; }
    // Same as the goods test's screenshot helper, but it always captures the music dialog.
    void saveShot(const QString &name)
    {
        const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
        QDir().mkpath(dir);
        dialog().show();
        dialog().grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
    std::unique_ptr<platform::fakes::FakeBrowsers> browsers;
};

TEST_F(MusicDialogTest, LoadFillsTheControlsFromTheItems)
{
    // Empty items fall back to defaults. The lyrics colour becomes FFFF80 and is written back into
    // the item, and a leading '#' is dropped from the back colour, so #00FF00 becomes 00FF00.
    it(kItemPlayCount) = QString();
    it(kItemInterval) = QStringLiteral("750");
    it(kItemLyricsColour) = QString();
    it(kItemLyricsBackColour) = QStringLiteral("#00FF00");
    it(kItemOpacity) = QStringLiteral("70");
    // Index-coded items pick combo entries: filter 3, font style 2 and art style 1 select the
    // matching positions. Player-shown "0" ticks the hide option.
    it(kItemFilter) = QStringLiteral("3");
    it(kItemFontStyle) = QStringLiteral("2");
    it(kItemArtStyle) = QStringLiteral("1");
    it(kItemPlayerShown) = QStringLiteral("0");
    // Stored lyrics use HTML escapes and <br>. The box shows them decoded, with CRLF line breaks.
    it(kItemLyrics) = QStringLiteral("&lt;a&gt;<br>中");
    it(kItemAddress) = QStringLiteral("http://m.example/a.wma");
    frm背景音乐设置 &d = dialog();
    EXPECT_TRUE(d.optMusic[0]->isChecked());
    EXPECT_EQ(d.cobRow->currentText(), QStringLiteral("3.0秒"));
    EXPECT_EQ(it(kItemLyricsColour), QStringLiteral("FFFF80"));
    EXPECT_EQ(d.labFontColor->palette().color(QPalette::Window), QColor(0xFF, 0xFF, 0x80));
    EXPECT_EQ(it(kItemLyricsBackColour), QStringLiteral("00FF00"));
    EXPECT_FALSE(d.chkFontBackColor->isChecked());
    EXPECT_EQ(d.cobTM->currentText(), QStringLiteral("70%"));
    EXPECT_EQ(d.cobWH->currentText(), QStringLiteral("由右向左"));
    EXPECT_EQ(d.cobFontType->currentText(), QStringLiteral("粗体"));
    EXPECT_EQ(d.cobTX1->currentIndex(), 1);
    EXPECT_TRUE(d.optHidePlayer->isChecked());
    EXPECT_EQ(d.lyricsText(), QStringLiteral("<a>\r\n中"));
    EXPECT_EQ(d.labCodeNum->text(), QStringLiteral("[歌词代码最多3000字节,当前9字节]")); // the counter of the filled box
    EXPECT_EQ(d.txtMusicURL->text(), QStringLiteral("http://m.example/a.wma"));
    EXPECT_TRUE(d.picOpeMsg->isHidden());
    // The preview browser is created silent and navigates to the local preview page path.
    ASSERT_NE(browsers->last(), nullptr);
    EXPECT_TRUE(browsers->last()->silent);
    ASSERT_FALSE(browsers->last()->navigations.empty());
    EXPECT_EQ(browsers->last()->navigations.back(), QUrl::fromLocalFile(MusicPreviewPagePath()));
    EXPECT_FALSE(pageExists(QStringLiteral("setpic.html"))); // no preview at load
    EXPECT_TRUE(d.isLoaded());
}

TEST_F(MusicDialogTest, TipOfTheSwitchedOffMusicUntilTheUserSaysNoMore)
{
    // With the music switched off, the tip box appears at a fixed position, the address box is
    // disabled and the clear button is hidden.
    it(kItemMusicOff) = QStringLiteral("1");
    {
        frm背景音乐设置 &d = dialog();
        EXPECT_FALSE(d.picOpeMsg->isHidden());
        EXPECT_EQ(d.labOpeMsg->text(), QStringLiteral("提示：\r    您设置了取消背景音乐，若要恢复请把此处的勾去掉。"));
        EXPECT_EQ(d.picOpeMsg->geometry().topLeft(), QPoint(54, 125));
        EXPECT_FALSE(d.txtMusicURL->isEnabled());
        EXPECT_TRUE(d.cmdClear->isHidden());
        saveShot(QStringLiteral("frm背景音乐设置_tip"));
        // Ticking the confirmation box before closing the tip stores "1" in user setting 51 once
        // the dialog has unloaded. The next instance then keeps the tip hidden.
        d.chkIKnowOpe->setChecked(true);
        d.cmdClosOpeMsg_Click();
        EXPECT_TRUE(d.picOpeMsg->isHidden());
        // Unticking the none box re-enables the address and shows the clear button again.
        d.chkNull->setChecked(false);
        EXPECT_TRUE(d.txtMusicURL->isEnabled());
        EXPECT_FALSE(d.cmdClear->isHidden());
    }
    frm背景音乐设置::unload();
    platform::flushUnloadedForms();
    EXPECT_EQ(core::GetUserSetting(51), QStringLiteral("1"));
    EXPECT_TRUE(dialog().picOpeMsg->isHidden());
}

TEST_F(MusicDialogTest, CounterAndLyricsLimitOfThePreview)
{
    frm背景音乐设置 &d = dialog();
    // Exactly at the limit: 2995 x's, one line break and a y read as 3000 bytes, so the line break
    // counts as four bytes here.
    d.txtLyrics->setPlainText(QString(2995, QLatin1Char('x')) + QStringLiteral("\n") + QStringLiteral("y"));
    EXPECT_EQ(d.labCodeNum->text(), QStringLiteral("[歌词代码最多3000字节,当前3000字节]"));
    // At the limit no message appears, the preview page is written and the browser reloads once.
    d.cmdView_Click();
    EXPECT_TRUE(env().messageBox.shown.empty());
    EXPECT_TRUE(pageExists(QStringLiteral("setpic.html")));
    EXPECT_EQ(browsers->last()->reloads, 1);
    // One byte over the limit brings up the error, and the lyrics item keeps its previous value.
    d.txtLyrics->setPlainText(QString(3001, QLatin1Char('x')));
    const QString before = it(kItemLyrics);
    d.cmdView_Click();
    EXPECT_EQ(lastMessage(), QStringLiteral("错误：歌词代码最多3000字节，当前为3001字节，已超出限制字节，请修正后再继续..."));
    EXPECT_EQ(it(kItemLyrics), before);
    d.txtLyrics->clear();
    EXPECT_EQ(d.labCodeNum->text(), QStringLiteral("[歌词代码最多3000字节,当前0字节]"));
}

TEST_F(MusicDialogTest, PlayerChoiceColoursAndTheNoneBox)
{
    frm背景音乐设置 &d = dialog();
    // Choosing hide sets the item to "0" and shows the hidden-state label. Changing the opacity
    // switches back to showing the player, sets the item to "1" and leaves OK enabled.
    d.optHidePlayer->setChecked(true);
    EXPECT_EQ(it(kItemPlayerShown), QStringLiteral("0"));
    EXPECT_FALSE(d.labNowSetHide->isHidden());
    d.cobTM->setCurrentIndex(3);
    EXPECT_TRUE(d.optShowPlayer->isChecked());
    EXPECT_EQ(it(kItemPlayerShown), QStringLiteral("1"));
    EXPECT_TRUE(d.cmdOK->isEnabled());

    // A cancelled colour choice changes nothing.
    env().dialogs.colorAnswers.push_back(std::nullopt);
    it(kItemLyricsColour) = QStringLiteral("FFFF80");
    d.cmdSetFontColor_Click();
    EXPECT_EQ(it(kItemLyricsColour), QStringLiteral("FFFF80"));
    ASSERT_EQ(env().dialogs.colorRequests.size(), 1u);
    EXPECT_EQ(env().dialogs.colorRequests[0], 0x808080u);
    // The answer is stored as #RRGGBB, so 0x0000FF becomes #FF0000.
    env().dialogs.colorAnswers.push_back(0x0000FFu); // red in the low byte
    d.cmdSetFontColor_Click();
    EXPECT_EQ(it(kItemLyricsColour), QStringLiteral("#FF0000"));

    // "无" keeps the colour aside and gives it back.
    env().dialogs.colorAnswers.push_back(0x00FF00u);
    d.cmdSetFontBackColor_Click();
    EXPECT_EQ(it(kItemLyricsBackColour), QStringLiteral("#00FF00"));
    // Ticking the none box empties the item and hides the swatch; unticking restores the kept
    // #00FF00.
    d.chkFontBackColor->setChecked(true);
    EXPECT_EQ(it(kItemLyricsBackColour), QString());
    EXPECT_TRUE(d.labFontBackColor->isHidden());
    d.chkFontBackColor->setChecked(false);
    EXPECT_EQ(it(kItemLyricsBackColour), QStringLiteral("#00FF00"));
    // A colour chosen while "无" is ticked is kept and the box cleared.
    d.chkFontBackColor->setChecked(true);
    env().dialogs.colorAnswers.push_back(0x0000FFu);
    d.cmdSetFontBackColor_Click();
    EXPECT_FALSE(d.chkFontBackColor->isChecked());
    EXPECT_EQ(it(kItemLyricsBackColour), QStringLiteral("#FF0000"));

    // Both style combos write their selected index into the item as text.
    d.cobFontType->setCurrentIndex(3);
    EXPECT_EQ(it(kItemFontStyle), QStringLiteral("3"));
    d.cobTX1->setCurrentIndex(2);
    EXPECT_EQ(it(kItemArtStyle), QStringLiteral("2"));
}

TEST_F(MusicDialogTest, PasteHelpPageAndApplyChecks)
{
    frm背景音乐设置 &d = dialog();
    // Paste copies the clipboard text into the address item, and clear empties it.
    env().clipboard.setText(QStringLiteral("http://m.example/b.mp3"));
    d.cmdPastMusic_Click();
    EXPECT_EQ(it(kItemAddress), QStringLiteral("http://m.example/b.mp3"));
    d.cmdClear_Click();
    EXPECT_EQ(it(kItemAddress), QString());

    // The help link builds gstrWebFrameURL and opens it through the launcher.
    d.labHowToGetMusicURL_Click();
    EXPECT_EQ(gstrWebFrameURL, QStringLiteral("http://www.kestrune.example/music.html?k1=1001&k2=WWW3"));
    EXPECT_EQ(env().launcher.opened.back(), gstrWebFrameURL);

    // Without a domain in gstrUserInfo(0, 12), apply stops after exactly one message.
    gstrUserInfo(0, 12).clear();
    d.cmdOK_Click();
    EXPECT_EQ(lastMessage(), QStringLiteral("抱歉！您尚未注册网站域名，请您先注册网站域名，开通网站后才能进行网站的相关操作。"));
    EXPECT_EQ(env().messageBox.shown.size(), 1u);

    gstrUserInfo(0, 12) = QStringLiteral("myshop");
    // An address with a leading space and a non-http scheme is refused, and OK stays enabled.
    d.txtMusicURL->setText(QStringLiteral(" ftp://x"));
    d.cmdOK_Click();
    EXPECT_EQ(lastMessage(), QStringLiteral("错误的音乐网址（注：网址必须是以“http://”为开头的）。"));
    EXPECT_TRUE(d.cmdOK->isEnabled());
    // An address holding a record marker is refused before anything is published.
    for (const QString &marker : {QStringLiteral("{/F}"), QStringLiteral("</F>"), QStringLiteral("{*")}) {
        // A snapshot of the site table proves that a refused address writes nothing.
        const QStringList before = gstrSiteInfo.toList();
        d.txtMusicURL->setText(QStringLiteral("http://m.example/a") + marker + QStringLiteral("b.mp3"));
        d.cmdOK_Click();
        // The message ends with the sequence core::ForbiddenRecordSequence reports for that
        // marker.
        EXPECT_EQ(lastMessage(), QStringLiteral("您输入的文字中含有不允许使用的字符：") + core::ForbiddenRecordSequence(marker))
            << testsupport::show(marker);
        EXPECT_TRUE(d.cmdOK->isEnabled());
        EXPECT_TRUE(d.picNetToService->isHidden());
        EXPECT_EQ(gstrSiteInfo.toList(), before);
    }

    // An empty address passes to the publication; here the site has not changed.
    d.txtMusicURL->clear();
    // Columns 341 to 346 of site row 2 first get placeholders, then the values DeriveMusicItems
    // gives for publication. The stored music then matches what apply would send.
    for (int c = 341; c <= 346; ++c)
        gstrSiteInfo(2, c) = QStringLiteral("x");
    DeriveMusicItems(d.controlValues(), MusicUse::Publication);
    gstrSiteInfo(2, 341) = it(kItemAddress);
    gstrSiteInfo(2, 342) = it(kItemMusicOff);
    gstrSiteInfo(2, 343) = it(kItemPlayerShown);
    gstrSiteInfo(2, 344) = it(kItemLyricsShown);
    gstrSiteInfo(2, 345) = MusicOptionList();
    gstrSiteInfo(2, 346) = it(kItemLyrics);
    d.cmdOK_Click();
    EXPECT_EQ(lastMessage(), QStringLiteral("网站更新成功！"));
    EXPECT_TRUE(d.picNetToService->isHidden());
    EXPECT_TRUE(d.cmdOK->isEnabled());
}

TEST_F(MusicDialogTest, ClosingRebuildsTheMusicRegionAndErrorsAreReported)
{
    frm背景音乐设置 &d = dialog();
    saveShot(QStringLiteral("frm背景音乐设置"));
    gstrSiteInfo = StrArray(); // the site tables are gone
    // Previewing with no site tables shows the generic unexpected-error message.
    d.cmdView_Click();
    EXPECT_EQ(lastMessage(), QStringLiteral("抱歉！遇到意外错误，请您稍后再试..."));
    gstrSiteInfo = StrArray::table(kSiteInfoRows, kSiteInfoCols);
    // Closing rebuilds region 4 from its block: 4.html contains the layer text indented by six
    // spaces, and the dialog no longer exists.
    setBlock(4, 0, {{core::kLayerText, "own"}});
    d.cmdCloseSound_Click();
    EXPECT_FALSE(frm背景音乐设置::exists());
    EXPECT_TRUE(page(QStringLiteral("4.html")).contains(QStringLiteral("      own\r")));
}
