// The music items, the dialog's preview page and the publication of the site.
#include "core/md5.h"
#include "tests/website/publish_fixture.h"

using namespace website;

namespace {

// Short name for the i-th music item in gstrPicPara, which DeriveMusicItems fills from the
// dialog's controls.
QString &it(int i) { return gstrPicPara(i); }

} // namespace

TEST_F(MusicTest, LyricsCounterAndLimit)
{
    EXPECT_EQ(LyricsCounterText(QString()), QStringLiteral("[歌词代码最多3000字节,当前0字节]"));
    // A line break counts as "<br>", a Chinese character two bytes.
    EXPECT_EQ(LyricsCounterText(QStringLiteral("中a\r\nb")), QStringLiteral("[歌词代码最多3000字节,当前8字节]"));
    // 2996 x characters plus a line break counted as "<br>" (4 bytes) come to exactly the 3000
    // limit.
    EXPECT_EQ(LyricsByteCount(LyricsCheckCode(QString(2996, QLatin1Char('x')) + QStringLiteral("\r\n"))), 3000);
    EXPECT_EQ(LyricsTooLongMessage(3001),
              QStringLiteral("错误：歌词代码最多3000字节，当前为3001字节，已超出限制字节，请修正后再继续..."));
    // LyricsCheckCode turns a script tag into an img tag before counting.
    EXPECT_EQ(LyricsCheckCode(QStringLiteral("<script>")), QStringLiteral("<img>"));
    // 40000 characters at 2 bytes each give 80000, which is more than 16 bits can hold, and the
    // count is still exact.
    EXPECT_EQ(LyricsByteCount(QString(40000, QChar(0x4E2D))), 80000); // no 16-bit limit
}

TEST_F(MusicTest, ItemDerivationInBothForms)
{
    MusicControls c;
    c.loop = false;
    c.playTimes = QStringLiteral("3");
    c.opacity = QStringLiteral("70%");
    c.filter = QStringLiteral("由右向左");
    c.interval = QStringLiteral("2.5秒");
    c.hint = true;
    c.hidePlayer = true;
    c.lyricsHidden = true;
    c.lyrics = QStringLiteral("a<b>{/F}\r\nc{//R}");
    c.address = QStringLiteral("  http://m.example/a.wma ");
    it(kItemAddress) = QStringLiteral("as typed");
    it(kItemLyricsColour) = QStringLiteral("FFFF80");
    // In publication form the address item keeps what was typed rather than the control's text.
    // "70%" becomes 70, "由右向左" becomes filter 3 and "2.5秒" becomes 2500 ms. Hint and lyrics are
    // escaped, the lyric markers are dropped and the line break becomes <br>. The true hide flags
    // store "0" in the shown items.
    DeriveMusicItems(c, MusicUse::Publication);
    EXPECT_EQ(it(kItemAddress), QStringLiteral("as typed"));
    EXPECT_EQ(it(kItemPlayCount), QStringLiteral("3"));
    EXPECT_EQ(it(kItemOpacity), QStringLiteral("70"));
    EXPECT_EQ(it(kItemFilter), QStringLiteral("3"));
    EXPECT_EQ(it(kItemInterval), QStringLiteral("2500"));
    EXPECT_EQ(it(kItemHint), QStringLiteral("<font size=2 color=red>&lt;移入鼠标可暂停歌词&gt;</font><br>"));
    EXPECT_EQ(it(kItemPlayerShown), QStringLiteral("0"));
    EXPECT_EQ(it(kItemMusicOff), QStringLiteral("0"));
    EXPECT_EQ(it(kItemLyricsShown), QStringLiteral("0"));
    EXPECT_EQ(it(kItemLyrics), QStringLiteral("a&lt;b&gt;<br>c"));
    EXPECT_EQ(it(kItemLyricsColour), QStringLiteral("FFFF80"));

    c.loop = true;
    c.musicOff = true;
    // In preview form the address comes from the control, trimmed. Looping gives a play count of
    // -1, the hint and lyrics stay unescaped, and musicOff stores "1".
    DeriveMusicItems(c, MusicUse::Preview);
    EXPECT_EQ(it(kItemAddress), QStringLiteral("http://m.example/a.wma"));
    EXPECT_EQ(it(kItemPlayCount), QStringLiteral("-1"));
    EXPECT_EQ(it(kItemHint), QStringLiteral("<font size=2 color=red><移入鼠标可暂停歌词></font><br>"));
    EXPECT_EQ(it(kItemLyrics), QStringLiteral("a<b><br>c"));
    EXPECT_EQ(it(kItemMusicOff), QStringLiteral("1"));
    c.hint = false;
    DeriveMusicItems(c, MusicUse::Preview);
    EXPECT_EQ(it(kItemHint), QString());

    for (auto [text, code] : {std::pair{"整体", "0"}, std::pair{"中间向两边", "2"}, std::pair{"由左向右", "1"}, std::pair{"?", "0"}})
        EXPECT_EQ(FilterCodeOf(QString::fromUtf8(text)), QString::fromLatin1(code)) << text;
    // Seconds are multiplied by 1000: 0.5 gives 500 and 5.0 gives 5000.
    EXPECT_EQ(IntervalItemOf(QStringLiteral("0.5秒")), QStringLiteral("500"));
    EXPECT_EQ(IntervalItemOf(QStringLiteral("5.0秒")), QStringLiteral("5000"));
}

TEST_F(MusicTest, OptionListOfEmptyItemsIsFourteenCommas)
{
    // Fifteen empty items joined by commas give 14 commas.
    EXPECT_EQ(MusicOptionList(), QString(14, QLatin1Char(',')));
    it(0) = QStringLiteral("-1");
    it(8) = QStringLiteral("h");
    // Items 0 and 8 land in the first and ninth places.
    EXPECT_EQ(MusicOptionList(), QStringLiteral("-1,,,,,,,,h,,,,,,"));
}

TEST_F(MusicTest, PreviewPageUsesTheItemsAsTheyStand)
{
    // The stored address differs from the item's, so each check shows which of the two a part
    // uses.
    gstrSiteInfo(0, 341) = QStringLiteral("http://stored.example/s.mp3");
    setBlock(4, 0, {{core::kDisplayCode, "0"}, {core::kPicture, "p.jpg"}});
    it(kItemAddress) = QStringLiteral("http://m.example/a.mp3");
    it(kItemMusicOff) = QStringLiteral("0");
    it(kItemPlayerShown) = QStringLiteral("1");
    it(kItemLyricsShown) = QStringLiteral("1");
    it(kItemLyrics) = QStringLiteral("L");
    it(kItemLyricsColour) = QStringLiteral("FFFF80");
    it(kItemPlayCount) = QStringLiteral("-1");
    // The preview reads the items, not the stored settings. It shows region 4 even when it is
    // switched off, and writes setpic.html.
    const QString cell = BuildMusicPreviewPage(false);
    // Switched off in the site, but the preview shows it; the rule stays out of the site's styles.
    EXPECT_TRUE(cell.startsWith(QStringLiteral("><div id=\"Layer4\"><table width=\"280\"")));
    EXPECT_EQ(styles(), QString());
    // The preview adds '#' to the colour item in place.
    EXPECT_EQ(it(kItemLyricsColour), QStringLiteral("#FFFF80"));
    const QString page = this->page(QStringLiteral("setpic.html"));
    EXPECT_TRUE(page.contains(QStringLiteral("COLOR: #FFFF80; FONT-SIZE: 15px\">L</font>")));
    // Items left unset, such as interval, opacity and filter, come out as empty attributes with no
    // defaults.
    EXPECT_TRUE(page.contains(QStringLiteral("scrolldelay=\"\"")));
    EXPECT_TRUE(page.contains(QStringLiteral("style=\"FILTER: alpha (opacity=,style=)\"><embed src=http://m.example/a.mp3 width=280 height=42 type=audio/mpeg loop=\"-1\" autostart=\"false\"")));
    EXPECT_TRUE(page.contains(QStringLiteral("    margin-bottom: 0px;\r}\r#Layer4 {")));
    EXPECT_TRUE(page.endsWith(QStringLiteral("</table>\r</body>\r</html>")));

    // Lyrics hidden with the player shown: an empty lyric cell, the player row stays.
    it(kItemLyricsShown) = QStringLiteral("0");
    // With the lyrics hidden and the player shown, the lyric cell is empty and the 42-high player
    // row remains.
    EXPECT_TRUE(BuildMusicPreviewPage(true).contains(QStringLiteral("<td width=\"240\"></td>\r     <td width=\"20\"></td>\r   </tr>\r   <tr>\r     <td height=\"42\"")));

    // Player hidden and 试听: the stored address as background sound before "</body>".
    it(kItemPlayerShown) = QStringLiteral("0");
    it(kItemLyricsShown) = QStringLiteral("1");
    BuildMusicPreviewPage(true);
    // With the player hidden and true passed, a bgsound with the stored address, not the item's,
    // goes just before "</body>" with loop -1.
    EXPECT_TRUE(this->page(QStringLiteral("setpic.html")).endsWith(QStringLiteral("</table>\r<bgsound src=\"http://stored.example/s.mp3\" loop=-1></body>\r</html>")));
    // With the player hidden, the lyric row takes the full 210.
    EXPECT_TRUE(this->page(QStringLiteral("setpic.html")).contains(QStringLiteral("height=\"210\" width=\"240\"")));
    BuildMusicPreviewPage(false);
    EXPECT_FALSE(this->page(QStringLiteral("setpic.html")).contains(QStringLiteral("bgsound")));

    // Neither picture nor music: region 4's own text alone.
    setBlock(4, 0, {{core::kPicture, ""}, {core::kLayerText, "own"}});
    it(kItemLyricsShown) = QStringLiteral("0");
    it(kItemAddress).clear();
    // With no picture, no lyrics and no address, the cell is region 4's own text with no layer.
    EXPECT_EQ(BuildMusicPreviewPage(false), QStringLiteral(">own"));
}

// ---- publication ------------------------------------------------------------------------------

TEST_F(PublishTest, FirstPublicationSendsTheSiteAndMakesItThePublishedCopy)
{
    it(kItemAddress) = QStringLiteral("http://m.example/a.mp3");
    controls.lyrics = QStringLiteral("x<y");
    publish();
    // One upload request with twelve arguments.
    ASSERT_EQ(uploads().size(), 1);
    const standin::Call call = uploads().front();
    ASSERT_EQ(call.count(), 12);
    EXPECT_EQ(call.host, QStringLiteral("www3.kestrune.example"));
    EXPECT_EQ(call.arg(0), QStringLiteral("tester"));
    EXPECT_EQ(call.arg(1), QStringLiteral("K2"));
    EXPECT_EQ(call.arg(2), QString::fromLatin1(kCredential));
    // The check text is characters 7 to 18 of the lowercase MD5 hex of the decimal length of the
    // trimmed page. A 1234-character page hashes the text "1234".
    EXPECT_EQ(call.arg(3), core::MD5Hex(QString::number(call.arg(9).trimmed().size())).toLower().mid(7, 12));
    EXPECT_EQ(call.arg(4), QStringLiteral("WWW3"));
    EXPECT_EQ(call.arg(5), QStringLiteral("myshop"));
    EXPECT_EQ(call.arg(6), QStringLiteral("77"));
    EXPECT_EQ(call.arg(7), QStringLiteral("0"));
    // The lyrics are sent escaped and framed by {/F} markers.
    EXPECT_TRUE(call.arg(8).startsWith(QStringLiteral("{/F}")));
    EXPECT_TRUE(call.arg(8).contains(QStringLiteral("{/F}x&lt;y{/F}")));
    // The page is sent with its angle brackets replaced by &x_; and &d_;, so no '<' is left.
    EXPECT_TRUE(call.arg(9).startsWith(QStringLiteral("&x_;html&d_;\r&x_;head&d_;")));
    EXPECT_FALSE(call.arg(9).contains(QLatin1Char('<')));
    EXPECT_EQ(call.arg(10), QString());
    EXPECT_EQ(call.arg(11), QStringLiteral("5.3"));

    EXPECT_EQ(messages(), QStringList{QStringLiteral("网站更新成功！")});
    // On success the dialog state becomes 99 and row 0 gets 340 set to "2", the address, the
    // default option list and the escaped lyrics. Row 2 becomes a copy of row 1.
    EXPECT_EQ(gintDlgState, 99);
    EXPECT_EQ(gstrSiteInfo(0, 340), QStringLiteral("2"));
    EXPECT_EQ(gstrSiteInfo(0, 341), QStringLiteral("http://m.example/a.mp3"));
    EXPECT_EQ(gstrSiteInfo(0, 345), QStringLiteral("-1,50,0,,,,3000,,,,,,,,"));
    EXPECT_EQ(gstrSiteInfo(0, 346), QStringLiteral("x&lt;y"));
    EXPECT_EQ(gstrSiteInfo.row(2), gstrSiteInfo.row(1));
    EXPECT_TRUE(sites->site(QStringLiteral("tester")).has_value());

    // Unchanged: success without a request.
    gintDlgState = 0;
    // With nothing changed, publishing reports success again without sending a request.
    publish();
    EXPECT_EQ(uploads().size(), 1);
    EXPECT_EQ(messages().size(), 2);
    EXPECT_EQ(messages().back(), QStringLiteral("网站更新成功！"));

    // Changed again: the service hears that the site was published before.
    controls.lyrics = QStringLiteral("new");
    publish();
    ASSERT_EQ(uploads().size(), 2);
    // A site that was published before is sent with "1" in the eighth argument.
    EXPECT_EQ(uploads().back().arg(7), QStringLiteral("1"));
}

TEST_F(PublishTest, RefusalRollsTheMusicBack)
{
    gstrSiteInfo(1, 341) = QStringLiteral("old");
    gstrSiteInfo(0, 341) = QStringLiteral("working");
    it(kItemAddress) = QStringLiteral("http://m.example/new.mp3");
    // The service answers Error_0009, which is treated as a refusal.
    standIn.setAnswer(QStringLiteral("ruzovadeza002"), QStringLiteral("UploadWebsite"), QStringLiteral("Error_0009"));
    publish();
    EXPECT_EQ(uploads().size(), 1);
    // After the refusal, row 0's address is restored from row 1 and 340 is cleared in row 0. Row 2
    // stays empty, the dialog state is unchanged, and the busy indicator is not hidden.
    EXPECT_EQ(messages(), QStringList{QStringLiteral("抱歉！网站更新失败，请您稍后再试...")});
    EXPECT_EQ(gstrSiteInfo(1, 341), QStringLiteral("old"));
    EXPECT_EQ(gstrSiteInfo(0, 341), QStringLiteral("old"));
    EXPECT_EQ(gstrSiteInfo(1, 340), QStringLiteral("2"));
    EXPECT_EQ(gstrSiteInfo(0, 340), QString());
    EXPECT_EQ(gstrSiteInfo(2, 341), QString());
    EXPECT_EQ(gintDlgState, 0);
    EXPECT_EQ(busyHidden, 0);
    // The retry still says "not published before".
    standIn.setHandler(QStringLiteral("ruzovadeza002"), QStringLiteral("UploadWebsite"),
                       [this](const standin::Call &c) { return sites->UploadWebsite(c); });
    publish();
    // The refusal left row 2 empty, so the retry again sends "0" as "not published before".
    EXPECT_EQ(uploads().back().arg(7), QStringLiteral("0"));
    EXPECT_EQ(messages().back(), QStringLiteral("网站更新成功！"));
}

TEST_F(PublishTest, StandInChecksCredentialAndCheckText)
{
    // A wrong credential in user column 5 makes the service refuse, which gives the failure
    // message.
    gstrUserInfo(0, 5) = QStringLiteral("wrong");
    it(kItemAddress) = QStringLiteral("a");
    publish();
    EXPECT_EQ(messages().back(), QStringLiteral("抱歉！网站更新失败，请您稍后再试..."));
    standin::Call forged = uploads().back();
    forged.values[2] = QString::fromLatin1(kCredential);
    forged.values[3] = QStringLiteral("000000000000");
    // A check text that does not match the page gives Error_0003. The one computed by checkText
    // gives OK_0001.
    EXPECT_EQ(sites->UploadWebsite(forged), QStringLiteral("Error_0003"));
    forged.values[3] = standin::HostedSites::checkText(forged.arg(9));
    EXPECT_EQ(sites->UploadWebsite(forged), QStringLiteral("OK_0001"));
}

TEST_F(PublishTest, FailuresAndTheMissingSite)
{
    // Without a domain in user column 12, publishing shows the message, sends nothing and stores
    // nothing in 345.
    gstrUserInfo(0, 12).clear();
    publish();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("抱歉！您尚未注册Kestrune网站域名，请您先注册域名后再设置您的网站。")});
    EXPECT_TRUE(uploads().isEmpty());
    EXPECT_EQ(gstrSiteInfo(0, 345), QString());

    gstrUserInfo(0, 12) = QStringLiteral("myshop");
    it(kItemAddress) = QStringLiteral("a");
    // When the description fetch returns an HTML error page, one network error is counted and busy
    // is hidden with no further message. Row 2 is not updated, so the site is sent again next
    // time.
    standIn.setDescriptionFault(QStringLiteral("ruzovadeza002"), standin::Fault::HtmlErrorPage);
    publish();
    EXPECT_EQ(netErrors, 1);
    EXPECT_EQ(busyHidden, 1);
    EXPECT_EQ(messages().size(), 1);
    EXPECT_EQ(gstrSiteInfo(1, 340), QStringLiteral("2"));
    EXPECT_EQ(gstrSiteInfo(2, 341), QString()); // sent again next time

    standIn.clearFaults();
    // An empty goods-type table gives the generic error message and hides busy again.
    gstrGoodsType = StrArray(); // a site table missing
    publish();
    EXPECT_EQ(messages().back(), QStringLiteral("错误:抱歉！遇到意外错误，请您稍后再试..."));
    EXPECT_EQ(busyHidden, 2);
}
