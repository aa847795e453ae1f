// Region pages without widget, the music region and the music block.
#include "tests/website/website_fixture.h"

using namespace website;

// BuildRegionPage returns only the cell part: the attributes still to be added to the td start
// tag, then ">" and the content. The whole page is written to 7.html.
TEST_F(SiteTest, RegionPageOfPictureAndText)
{
    setBlock(7, 0, {{core::kPicture, "p.jpg"}, {core::kPicWidth, "9"}, {core::kPicHeight, "8"}, {core::kDisplayCode, "111"}, {core::kLayerText, "T"}});
    // Layer mode empty counts as "2" here: the text is the positioned layer, the cell is aligned top left.
    EXPECT_EQ(BuildRegionPage(7, 0), QStringLiteral(" align=\"left\" valign=\"top\"><div id=\"Layer7\">T</div>\r<img src=\"p.jpg\" width=\"9\" height=\"8\" />"));
    // The 950 by 50 size is region 7's. The rule uses four-space indents and \r line ends, and its
    // z-index equals the region number.
    EXPECT_EQ(styles(), QStringLiteral("#Layer7 {\r    position:absolute;\r    width:950px;\r    height:50px;\r    z-index:7;\r}"));
    // The page is a fixed head with zero body margins and the img and link rules, then the
    // collected rules. The body is a single 950-wide table whose only cell takes the region's
    // height, the cell attributes and the indented content.
    EXPECT_EQ(page(QStringLiteral("7.html")),
              QStringLiteral("<html>\r<head>\r<title>Kestrune[kestrune.example]</title>\r<style type=\"text/css\">\r<!--\rbody {\r"
                             "    margin-left: 0px;\r    margin-top: 0px;\r    margin-right: 0px;\r    margin-bottom: 0px;\r}\r"
                             "img{border:0}\ra:link{text-decoration: none}\ra:hover{text-decoration: none}\r") +
                  styles() +
                  QStringLiteral("\r-->\r</style></head>\r<body>\r<table width=\"950\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">\r"
                                 "  <tr>\r    <td height=\"50\" align=\"left\" valign=\"top\">\r      <div id=\"Layer7\">T</div>\r"
                                 "<img src=\"p.jpg\" width=\"9\" height=\"8\" />\r    </td>\r  </tr>\r</table>\r</body>\r</html>"));

    // Any other mode: the picture table is the layer, the text follows, no cell alignment.
    setBlock(7, 0, {{core::kLayerMode, "1"}});
    // The picture is centred in a table sized to the whole region, that table is the div, and the
    // text T comes after it.
    EXPECT_EQ(BuildRegionPage(7, 0), QStringLiteral("><div id=\"Layer7\"><table width=\"950\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">\r  <tr>\r"
                                                    "    <td width=\"950\" height=\"50\" align=\"center\" valign=\"middle\"><img src=\"p.jpg\" width=\"9\" height=\"8\" /></td>\r"
                                                    "  </tr>\r</table></div>\rT"));
    // Regions 8, 9, 18 and 25 always make the text the layer.
    for (int t : {8, 9, 18, 25}) {
        // Layer mode "1" is set on purpose: these regions still take the text-as-layer form with
        // left and top alignment.
        setBlock(t, 0, {{core::kPicture, "p.jpg"}, {core::kLayerText, "T"}, {core::kLayerMode, "1"}});
        // Streaming t names the region that failed.
        EXPECT_TRUE(BuildRegionPage(t, 0).startsWith(QStringLiteral(" align=\"left\" valign=\"top\"><div id=\"Layer") + QString::number(t) + QStringLiteral("\">T</div>"))) << t;
    }
}

TEST_F(SiteTest, RegionPageOneLayerOnly)
{
    // With text alone there is no layer and no alignment: the cell is ">" followed by the text.
    setBlock(1, 0, {{core::kLayerText, "T"}});
    EXPECT_EQ(BuildRegionPage(1, 0), QStringLiteral(">T"));
    // An empty layer text with a picture also gives no layer. Missing picture sizes give empty
    // width and height attributes rather than being left out.
    setBlock(1, 0, {{core::kLayerText, ""}, {core::kPicture, "p.jpg"}, {core::kBackground, "b.gif"}});
    EXPECT_EQ(BuildRegionPage(1, 0), QStringLiteral(" background=\"b.gif\"><img src=\"p.jpg\" width=\"\" height=\"\" />"));
    // Without a layer, no rule is added.
    EXPECT_EQ(styles(), QString());
    // With no rules, the style block keeps an empty line where the rules would go.
    EXPECT_TRUE(page(QStringLiteral("1.html")).contains(QStringLiteral("a:hover{text-decoration: none}\r\r-->")));
}

TEST_F(SiteTest, PictureLinkIsTheTextBeforeTheFirstComma)
{
    // A link without a comma yields no anchor.
    setBlock(10, 0, {{core::kPicture, "p.jpg"}, {core::kLink, "http://a"}});
    EXPECT_EQ(BuildRegionPage(10, 0), QStringLiteral("><img src=\"p.jpg\" width=\"\" height=\"\" />"));
    setBlock(10, 0, {{core::kLink, "http://a,x"}});
    EXPECT_EQ(BuildRegionPage(10, 0), QStringLiteral("><a href=\"http://a\" target=\"_blank\"><img src=\"p.jpg\" width=\"\" height=\"\" /></a>"));
    // A ".swf" picture is not wrapped in the anchor even though a link is set.
    setBlock(10, 0, {{core::kPicture, "m.swf"}});
    EXPECT_FALSE(BuildRegionPage(10, 0).contains(QStringLiteral("<a href")));
}

TEST_F(SiteTest, SwitchedOffRegionPageStillWritesItsPageAndRule)
{
    // A display code starting with 0 empties the returned cell, yet the layer rule is still added
    // and 9.html is still written.
    setBlock(9, 0, {{core::kDisplayCode, "011"}, {core::kPicture, "p.jpg"}, {core::kLayerText, "T"}, {core::kBackground, "b.gif"}});
    EXPECT_EQ(BuildRegionPage(9, 0), QStringLiteral(">"));
    EXPECT_TRUE(styles().contains(QStringLiteral("#Layer9 {")));
    EXPECT_TRUE(pageExists(QStringLiteral("9.html")));
    // Region 9's cell attributes and content are also kept on modCreateHtmlFiles(), in the mode-2
    // form with its background, even though the returned cell is empty.
    EXPECT_EQ(modCreateHtmlFiles().mstrRegion9Cell, QStringLiteral(" align=\"left\" valign=\"top\" background=\"b.gif\">"));
    EXPECT_EQ(modCreateHtmlFiles().mstrRegion9Content, QStringLiteral("<div id=\"Layer9\">T</div>\r<img src=\"p.jpg\" width=\"\" height=\"\" />"));
}

TEST_F(SiteTest, PageColourOnEveryPageOfRowOneButOnlyTheSidesOfRowZero)
{
    for (int row : {0, 1}) {
        // Column 331 of the row is copied into the body rule as it stands, without a '#' being
        // added.
        gstrSiteInfo(row, 331) = QStringLiteral("ABCDEF"); // taken as stored
        for (int t : {0, 27, 28, 29, 30, 31, 32}) {
            BuildRegionPage(t, row);
            const bool coloured = page(QString::number(t) + QStringLiteral(".html")).contains(QStringLiteral("    background-color: ABCDEF;\r}"));
            // Row 1 colours every listed region, while row 0 colours only 28 to 32. For example,
            // row 0 leaves region 27 plain but colours region 28.
            EXPECT_EQ(coloured, row == 1 || t >= 28) << row << " " << t;
        }
    }
}

TEST_F(SiteTest, FillerRowOfTheCategorySideColumns)
{
    setBlock(30, 0, {{core::kBackground, "s.gif"}});
    BuildRegionPage(30, 0);
    // Region 30 with a background closes its table only after an extra row 50 high with that
    // background.
    EXPECT_TRUE(page(QStringLiteral("30.html")).contains(QStringLiteral("  </tr><tr><td height=\"50\" background=\"s.gif\"></td></tr>\r</table>")));
    setBlock(31, 0, {});
    BuildRegionPage(31, 0);
    // Region 31 without a background closes right after its normal row.
    EXPECT_TRUE(page(QStringLiteral("31.html")).contains(QStringLiteral("    </td>\r  </tr>\r</table>")));
    setBlock(29, 0, {{core::kBackground, "s.gif"}});
    BuildRegionPage(29, 0);
    // Region 29 never gets the extra row, even with a background.
    EXPECT_FALSE(page(QStringLiteral("29.html")).contains(QStringLiteral("<tr><td height")));
}

TEST_F(SiteTest, RegionPageWriteFailureIsPassedOver)
{
    // Removing the output directory makes the page writes fail. Both builders still return their
    // cells.
    QDir(tempDir).removeRecursively();
    setBlock(3, 0, {{core::kLayerText, "T"}});
    EXPECT_EQ(BuildRegionPage(3, 0), QStringLiteral(">T"));
    // With region 4 unset, the music region of row 0 returns just ">".
    EXPECT_EQ(BuildMusicRegionPage(0, 0), QStringLiteral(">"));
}

// ---- music ----------------------------------------------------------------------------------

namespace {

// Fills the music settings that later checks read: the address in 341, 342 "0", 343 "1", the
// option list in 345 and the lyrics in 346.
void worked(int row)
{
    gstrSiteInfo(row, 341) = QStringLiteral("http://m.example/a.mp3");
    gstrSiteInfo(row, 342) = QStringLiteral("0");
    gstrSiteInfo(row, 343) = QStringLiteral("1");
    // Read by position in the expected block below: field 0 gives loop -1, field 1 opacity 80,
    // field 2 filter style 2, field 3 the lyric colour, field 5 the emphasis (1 is em), field 6 a
    // scroll delay of 2000, and field 7 the wrapper (2 is a glowing SPAN).
    gstrSiteInfo(row, 345) = QStringLiteral("-1,80,2,FFFF80,,1,2000,2,,,,,,,,");
    gstrSiteInfo(row, 346) = QStringLiteral("la la");
}

} // namespace

TEST_F(SiteTest, MusicBlockOfTheWorkedCase)
{
    worked(0);
    // The block is 280 wide. The lyric row is 168 high, with a 240-wide marquee between two
    // 20-wide cells, and the player row below it is 42 high. Autoplay "1" gives autostart true.
    EXPECT_EQ(BuildMusicPlayerHtml(0, QStringLiteral("1")),
              QStringLiteral("<table width=\"280\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">\r   <tr>\r"
                             "     <td width=\"20\" height=\"168\"></td>\r"
                             "     <td width=\"240\"><marquee align=\"left\" behavior=\"scroll\" direction=\"up\" height=\"168\" width=\"240\" scrollamount=\"15\" scrolldelay=\"2000\" onMouseOut=\"this.start()\" onMouseOver=\"this.stop()\">"
                             "<SPAN style=\"DISPLAY: inline-block; FILTER: glow(color=#00CCCC,strength=3); COLOR:#FFFF80; LINE-HEIGHT: 1.3em; FONT-SIZE: 15px; FONT-FAMILY: 宋体\"><em>la la</em></SPAN></marquee></td>\r"
                             "     <td width=\"20\"></td>\r   </tr>\r   <tr>\r"
                             "     <td height=\"42\" colspan=\"3\" style=\"FILTER: alpha (opacity=80,style=2)\"><embed src=http://m.example/a.mp3 width=280 height=42 type=audio/mpeg loop=\"-1\" autostart=\"true\" volume=\"0\"></td>\r"
                             "     </tr>\r</table>"));
    // Setting 343 to "0" hides the player. Its 42-high row goes and the lyric row takes the whole
    // 168 + 42 = 210, leaving a single row and no embed.
    gstrSiteInfo(0, 343) = QStringLiteral("0");
    const QString hidden = BuildMusicPlayerHtml(0, QStringLiteral("1"));
    EXPECT_TRUE(hidden.contains(QStringLiteral("<td width=\"20\" height=\"210\"></td>")));
    EXPECT_TRUE(hidden.contains(QStringLiteral("height=\"210\" width=\"240\"")));
    EXPECT_FALSE(hidden.contains(QStringLiteral("<embed")));
    EXPECT_EQ(hidden.count(QStringLiteral("<tr>")), 1);
}

TEST_F(SiteTest, MusicOptionsDefaultsEffectsAndAutoplay)
{
    gstrSiteInfo(0, 343) = QStringLiteral("1");
    gstrSiteInfo(0, 346) = QStringLiteral("L");
    // Fewer than nine commas: the missing fields are empty and take their defaults.
    for (const char *options : {"", "5", ",,,,,,,,,"}) {
        gstrSiteInfo(0, 345) = QString::fromLatin1(options);
        // Each of these lists gives the same defaults: a 3000 delay, a plain font in colour FFFF80
        // at 15px, opacity 50 with style 0, loop 1 and an empty src. Even "5" is not read as a
        // loop count of 5. Autoplay "0" gives autostart false.
        const QString block = BuildMusicPlayerHtml(0, QStringLiteral("0"));
        EXPECT_TRUE(block.contains(QStringLiteral("scrolldelay=\"3000\""))) << options;
        EXPECT_TRUE(block.contains(QStringLiteral("<font style=\"FONT-FAMILY: 宋体; COLOR: #FFFF80; FONT-SIZE: 15px\">L</font>"))) << options;
        EXPECT_TRUE(block.contains(QStringLiteral("opacity=50,style=0)\"><embed src= width=280"))) << options;
        EXPECT_TRUE(block.contains(QStringLiteral("loop=\"1\" autostart=\"false\""))) << options;
    }
    // Field 5 picks the emphasis: 1 is em, 2 is strong, 3 is both. Field 7 picks the wrapper:
    // empty or 0 is a font using field 4 as the background colour, 1 is a DIV with a shadow of
    // field 4 (default #FF0000). Field 8 is put before the lyrics. Field 3 gets a '#' added, while
    // field 4 keeps a '#' it already has.
    const std::pair<const char *, const char *> cases[] = {
        {",,,,,2,,1,", "<DIV style=\"FONT-SIZE: 15px; FILTER: shadow(color=#FF0000); WIDTH: 100%; COLOR: #FFFF80; LINE-HEIGHT: 150%; FONT-FAMILY: 宋体\"><strong>L</strong></DIV>"},
        {",,,123456,654321,3,,0,<i>p</i>,", "<i>p</i><font style=\"BACKGROUND-COLOR: #654321; FONT-FAMILY: 宋体; COLOR: #123456; FONT-SIZE: 15px\"><em><strong>L</strong></em></font>"},
        {",,,,#00FF00,,,1,", "FILTER: shadow(color=#00FF00)"},
    };
    for (const auto &[options, expected] : cases) {
        gstrSiteInfo(0, 345) = QString::fromUtf8(options);
        EXPECT_TRUE(BuildMusicPlayerHtml(0, QStringLiteral("x")).contains(QString::fromUtf8(expected))) << options;
    }
    // Of the shown values only "0" turns autoplay off: "1", empty and "yes" all give autostart
    // true.
    for (const char *autoplay : {"1", "", "yes"})
        EXPECT_TRUE(BuildMusicPlayerHtml(0, QString::fromLatin1(autoplay)).contains(QStringLiteral("autostart=\"true\""))) << autoplay;
}

TEST_F(SiteTest, MusicSwitchedOffWithHiddenPlayerShowsTheRegionsOwnText)
{
    // 342 "1" with the player hidden gives no marquee and no player. Column 46's text fills the
    // 240-wide cell, and the row keeps the full 210 height.
    gstrSiteInfo(0, 342) = QStringLiteral("1");
    gstrSiteInfo(0, 343) = QStringLiteral("0");
    gstrSiteInfo(0, 46) = QStringLiteral("own text");
    EXPECT_EQ(BuildMusicPlayerHtml(0, QStringLiteral("1")),
              QStringLiteral("<table width=\"280\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">\r   <tr>\r"
                             "     <td width=\"20\" height=\"210\"></td>\r     <td width=\"240\">own text</td>\r"
                             "     <td width=\"20\"></td>\r   </tr>\r</table>"));
}

TEST_F(SiteTest, RegionFourCarriesTheMusicBlockAsItsLayer)
{
    worked(0);
    // With music set, region 4's layer is the music block, aligned left and top even though the
    // mode is "1". The picture follows the div, linked by the text before the comma, and the
    // region's own layer text is dropped.
    setBlock(4, 0, {{core::kPicture, "p.jpg"}, {core::kDisplayCode, "122"}, {core::kLayerText, "ignored"}, {core::kLayerMode, "1"}, {core::kLink, "http://l,"}});
    gstrSiteInfo(0, 331) = QStringLiteral("#123456");
    const QString cell = BuildRegionPage(4, 0);
    EXPECT_TRUE(cell.startsWith(QStringLiteral(" align=\"left\" valign=\"top\"><div id=\"Layer4\"><table width=\"280\"")));
    EXPECT_TRUE(cell.contains(QStringLiteral("autostart=\"true\"")));
    EXPECT_TRUE(cell.endsWith(QStringLiteral("</div>\r<a href=\"http://l\" target=\"_blank\"><img src=\"p.jpg\" width=\"\" height=\"\" /></a>")));
    EXPECT_FALSE(cell.contains(QStringLiteral("ignored")));

    // The music page: own alignment, no link, no colour, no picture rules, autoplay as asked.
    modCreateHtmlFiles().mstrLayerStyles.clear();
    // The music page differs from BuildRegionPage: the cell is aligned right and bottom, autoplay
    // is off, and the picture is unlinked. Its head has no img or link rules and no page colour,
    // and its cell is 210 high.
    const QString music = BuildMusicRegionPage(0, 0);
    EXPECT_TRUE(music.startsWith(QStringLiteral(" align=\"right\" valign=\"bottom\"><div id=\"Layer4\">")));
    EXPECT_TRUE(music.contains(QStringLiteral("autostart=\"false\"")));
    EXPECT_TRUE(music.endsWith(QStringLiteral("</div>\r<img src=\"p.jpg\" width=\"\" height=\"\" />")));
    EXPECT_TRUE(styles().startsWith(QStringLiteral("#Layer4 {")));
    const QString page4 = page(QStringLiteral("4.html"));
    EXPECT_TRUE(page4.contains(QStringLiteral("    margin-bottom: 0px;\r}\r#Layer4 {")));
    EXPECT_FALSE(page4.contains(QStringLiteral("img{border:0}")));
    EXPECT_FALSE(page4.contains(QStringLiteral("#123456")));
    EXPECT_TRUE(page4.contains(QStringLiteral("<td height=\"210\" align=\"right\" valign=\"bottom\">")));

    // Without music or lyrics region 4 is like any other region.
    gstrSiteInfo(0, 341).clear();
    // With no address and lyrics not shown, region 4 falls back to the normal mode-1 layout with
    // its own text.
    EXPECT_TRUE(BuildRegionPage(4, 0).endsWith(QStringLiteral("</table></div>\rignored")));
    // Showing the lyrics alone is enough to bring the music block back.
    gstrSiteInfo(0, 344) = QStringLiteral("1"); // lyrics shown
    EXPECT_TRUE(BuildRegionPage(4, 0).contains(QStringLiteral("<marquee")));
}

TEST_F(SiteTest, SwitchedOffMusicRegionGivesNothingElse)
{
    worked(0);
    setBlock(4, 0, {{core::kDisplayCode, "0"}, {core::kPicture, "p.jpg"}});
    // A display code of "0" makes the music page return ">" and write neither a rule nor 4.html,
    // unlike switched-off ordinary regions, which still write both.
    EXPECT_EQ(BuildMusicRegionPage(0, 1), QStringLiteral(">"));
    EXPECT_EQ(styles(), QString());
    EXPECT_FALSE(pageExists(QStringLiteral("4.html")));
}

TEST_F(SiteTest, ValuesInAttributesCannotLeaveThem)
{
    setBlock(10, 0, {{core::kPicture, "p.jpg\" onload=\"x"}, {core::kLink, "http://a/?q=<b>,"}, {core::kBackground, "b\".gif"}});
    // Quotes become &quot; and angle brackets become &lt; and &gt;, so none of the values can end
    // its attribute. The link is still cut at its comma.
    EXPECT_EQ(BuildRegionPage(10, 0), QStringLiteral(" background=\"b&quot;.gif\"><a href=\"http://a/?q=&lt;b&gt;\" target=\"_blank\"><img src=\"p.jpg&quot; onload=&quot;x\" width=\"\" height=\"\" /></a>"));
    gstrSiteInfo(0, 341) = QStringLiteral("http://m.example/a b\">.mp3");
    gstrSiteInfo(0, 343) = QStringLiteral("1");
    // The embed src is unquoted and only escaped, so the space stays in the address.
    EXPECT_TRUE(BuildMusicPlayerHtml(0, QStringLiteral("1")).contains(QStringLiteral("<embed src=http://m.example/a b&quot;&gt;.mp3 width=280")));
}
