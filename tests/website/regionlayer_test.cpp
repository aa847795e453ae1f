// One region of a hosted-site page rendered on its own.
#include "tests/website/website_fixture.h"
#include "website/regionlayer.h"

using RegionLayerTest = SiteTest;

TEST_F(RegionLayerTest, PictureOnlyHiddenAndFlash)
{
    // setBlock is called three times for region 5, and later calls change only the fields they
    // list: the picture set here is still rendered after the display code and link change.
    QString styles;
    // Display code "1000" shows the region. The link has no comma, so no anchor wraps the picture:
    // only the text before a first comma becomes the href.
    setBlock(5, 0, {{core::kPicture, "p.jpg"}, {core::kPicWidth, "80"}, {core::kPicHeight, "40"},
                    {core::kDisplayCode, "1000"}, {core::kLink, "http://bare"}});
    // styles is passed by reference and collects layer rules across calls. With no layer text the
    // region adds no rule, so layerRule stays empty.
    website::RegionLayerResult r = website::BuildRegionLayerPage(5, 0, styles);
    EXPECT_EQ(r.cell, "><img src=\"p.jpg\" width=\"80\" height=\"40\" />");
    EXPECT_EQ(r.layerRule, "");
    // The returned page text is exactly what was written to 5.html.
    EXPECT_EQ(page("5.html"), r.page);
    // With no layer rules collected, the style block has an empty line between the hover rule and
    // the comment close.
    EXPECT_TRUE(r.page.contains("a:hover{text-decoration: none}\r\r-->"));

    setBlock(5, 0, {{core::kDisplayCode, "0011"}, {core::kLink, "http://l,x"}});
    // Removing the page first shows that a switched-off region still writes its page.
    QFile::remove(core::SitePagePath("5.html"));
    r = website::BuildRegionLayerPage(5, 0, styles);
    EXPECT_EQ(r.cell, ">");
    EXPECT_TRUE(pageExists("5.html"));
    EXPECT_TRUE(r.page.contains("<a href=\"http://l\" target=\"_blank\"><img src=\"p.jpg\""));

    setBlock(5, 0, {{core::kPicture, "m.SWF"}, {core::kDisplayCode, "1100"}});
    r = website::BuildRegionLayerPage(5, 0, styles);
    EXPECT_TRUE(r.cell.contains("<object classid="));
    EXPECT_FALSE(r.cell.contains("wmode"));
    EXPECT_FALSE(r.cell.contains("http://l"));
}

TEST_F(RegionLayerTest, LayersModesMusicAndPageColour)
{
    QString styles;
    // Layer mode "1": the picture, centred in a table of the region's full size, becomes the
    // positioned layer, and the layer text follows after the div.
    setBlock(6, 0, {{core::kPicture, "p.jpg"}, {core::kPicWidth, "80"}, {core::kPicHeight, "40"},
                    {core::kDisplayCode, "1011"}, {core::kLayerText, "<p>t</p>"}, {core::kLayerMode, "1"},
                    {core::kBackground, "bg.gif"}});
    // The expected strings take region 6's size from core, so they follow whatever width and
    // height it has.
    const QString W = QString::number(core::GetRegionWidth(6)), H = QString::number(core::GetRegionHeight(6));
    website::RegionLayerResult r = website::BuildRegionLayerPage(6, 0, styles);
    EXPECT_EQ(r.cell, " background=\"bg.gif\"><div id=\"Layer6\"><table width=\"" + W +
                          "\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">\r  <tr>\r    <td width=\"" + W + "\" height=\"" + H +
                          "\" align=\"center\" valign=\"middle\"><img src=\"p.jpg\" width=\"80\" height=\"40\" /></td>\r  </tr>\r"
                          "</table></div>\r<p>t</p>");
    // The rule is absolutely positioned, sized to the region in px, and has a z-index equal to the
    // region number, 6.
    EXPECT_EQ(styles, "#Layer6 {\r    position:absolute;\r    width:" + W + "px;\r    height:" + H + "px;\r    z-index:6;\r}");
    // Mode "2" swaps the roles: the text is the layer, the cell is aligned left and top, and the
    // picture follows the div.
    setBlock(6, 0, {{core::kLayerMode, "2"}});
    r = website::BuildRegionLayerPage(6, 0, styles);
    EXPECT_EQ(r.cell, " align=\"left\" valign=\"top\" background=\"bg.gif\"><div id=\"Layer6\"><p>t</p></div>\r"
                      "<img src=\"p.jpg\" width=\"80\" height=\"40\" />");
    // Rules accumulate in styles: the second build appends a second #Layer6 rule rather than
    // replacing the first.
    EXPECT_EQ(styles.count("#Layer6"), 2);

    // Region 4 with the lyrics shown: the music player in the layer, mode 2.
    gstrSiteInfo(0, website::kColLyricsShown) = "1";
    gstrSiteInfo(0, website::kColLyrics) = "歌词";
    // With lyrics shown, region 4's layer is the music block built with autoplay "1", and the
    // region's own layer text is dropped.
    setBlock(4, 0, {{core::kPicture, "p.jpg"}, {core::kLayerText, "ignored"}, {core::kLayerMode, "1"}});
    r = website::BuildRegionLayerPage(4, 0, styles);
    EXPECT_FALSE(r.cell.contains("ignored"));
    EXPECT_TRUE(r.cell.contains("<div id=\"Layer4\">" + website::BuildMusicPlayerHtml(0, "1") + "</div>"));

    // The page colour only for regions 28 to 32 or row 1.
    gstrSiteInfo(0, website::kColPageColour) = "#FF0000";
    // Region 28 gets the page colour in its body rule, but region 5 in row 0 does not.
    EXPECT_TRUE(website::BuildRegionLayerPage(28, 0, styles).page.contains("    background-color: #FF0000;\r}"));
    EXPECT_FALSE(website::BuildRegionLayerPage(5, 0, styles).page.contains("background-color"));
    // Regions 30 and 31 with a background get the extra row.
    setBlock(30, 0, {{core::kBackground, "b.gif"}});
    // Region 30 with a background gets an extra row 50 high carrying that background after its
    // main row.
    EXPECT_TRUE(website::BuildRegionLayerPage(30, 0, styles).page.contains(
        "  </tr><tr><td height=\"50\" background=\"b.gif\"></td></tr>\r</table>"));
}
