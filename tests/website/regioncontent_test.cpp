// Region content with its server widgets.
#include "tests/website/website_fixture.h"

using namespace website;

TEST_F(SiteTest, SwitchedOffRegionGivesOnlyTheClosingBracket)
{
    // Display code "000" switches the region off: only ">" is returned, no styles are added and
    // the existing page file keeps its bytes.
    setBlock(2, 0, {{core::kPicture, "a.jpg"}, {core::kDisplayCode, "000"}, {core::kLayerText, "<b>x</b>"}});
    testsupport::writeBytes(core::SitePagePath(QStringLiteral("2.html")), "old");
    EXPECT_EQ(BuildRegionContent(2, 0), QStringLiteral(">"));
    EXPECT_EQ(styles(), QString());
    EXPECT_EQ(testsupport::readBytes(core::SitePagePath(QStringLiteral("2.html"))), QByteArray("old"));
}

TEST_F(SiteTest, WidgetRegionWithEmptyBlock)
{
    const QString frame = QStringLiteral("<iframe src=\"http://frm3.kestrune.example/photo6list001.aspx?k1=1001&k2=vorazor网店官网六图滚动&k3=WWW3&k4=77\" width=\"300\" height=\"40\" frameborder=\"0\"  scrolling=\"No\"></iframe>");
    // Without a block, type 2 gives ">" followed by the widget iframe. Page 2.html wraps it in a
    // 300 by 40 table with '\r' line ends.
    EXPECT_EQ(BuildRegionContent(2, 0), QStringLiteral(">") + frame);
    EXPECT_EQ(styles(), QString());
    EXPECT_EQ(page(QStringLiteral("2.html")),
              QStringLiteral("<html>\r<head>\r<title>Kestrune[kestrune.example]</title>\r<style type=\"text/css\">\r<!--\rbody {\r"
                             "    margin-left: 0px;\r    margin-top: 0px;\r    margin-right: 0px;\r    margin-bottom: 0px;\r}\r\r\r"
                             "-->\r</style></head>\r<body>\r<table width=\"300\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">\r"
                             "  <tr>\r    <td height=\"40\">\r      ") +
                  frame + QStringLiteral("\r    </td>\r  </tr>\r</table>\r</body>\r</html>"));
}

TEST_F(SiteTest, WidgetsCarryTheirKeys)
{
    // Types 23 and 24 name their widget after column 0 of the area row selected by
    // gintCurGoodsType.
    gstrGoodsArea = StrArray::table(3, kGoodsAreaCols);
    gstrGoodsArea(1, 0) = QStringLiteral("男装");
    gintCurGoodsType = 1;
    const std::pair<int, const char *> cases[] = {
        {5, "/photoslide001.aspx?k1=1001&k2=vorazor网店官网三图滚动&k3=WWW3&k4=77\" width=\"350\" height=\"210\" frameborder=\"0\"  scrolling=\"No\"></iframe>"},
        {6, "/smallboard001.aspx?k1=1001&k2=WWW3&k4=77\" width=\"320\" height=\"210\" frameborder=\"0\"  scrolling=\"No\"></iframe>"},
        {9, "/calendar002.aspx?k1=1001&k2=vorazor网店官网日历&k3=WWW3&k4=77\" width=\"150\" height=\"360\" frameborder=\"0\"  scrolling=\"No\"></iframe>"},
        {11, "/tbloglist001.aspx?k1=1001&k2=WWW3&k4=77\" width=\"320\" height=\"214\" frameborder=\"0\" ></iframe></td>\r  </tr>\r</table>"},
        {15, "/photo10list001.aspx?k1=1001&k2=vorazor网店官网十图滚动&k3=WWW3&k4=77\" width=\"600\" height=\"100\" frameborder=\"0\"  scrolling=\"No\"></iframe></td>\r  </tr>\r</table>"},
        {17, "/albumlist001.aspx?k1=1001&k3=WWW3&k4=77\" width=\"140\" height=\"670\" frameborder=\"0\"  scrolling=\"No\"></iframe>"},
        {18, "/album001.aspx?k1=1001&k2=根目录&k3=WWW3&k4=77\" width=\"670\" height=\"670\" frameborder=\"0\"  scrolling=\"No\"></iframe>"},
        {22, "/bloglist001.aspx?k1=1001&k3=WWW3&k4=77\" width=\"260\" height=\"800\" frameborder=\"0\" ></iframe>"},
        {23, "/photoslide002.aspx?k1=1001&k2=vorazor男装三图滚动_上&k3=WWW3&k4=77\" width=\"100\" height=\"440\" frameborder=\"0\"  scrolling=\"No\"></iframe>"},
        {24, "/photoslide003.aspx?k1=1001&k2=vorazor男装三图滚动_下&k3=WWW3&k4=77\" width=\"100\" height=\"440\" frameborder=\"0\"  scrolling=\"No\"></iframe>"},
    };
    // Each type's content ends with the frame host followed by its path and keys. Types 11 and 15
    // also close a surrounding table.
    for (const auto &[type, tail] : cases)
        EXPECT_TRUE(BuildRegionContent(type, 0).endsWith(QStringLiteral("http://frm3.kestrune.example") + QString::fromUtf8(tail)))
            << type;
    // Type 11 opens with a grey-backed 320-wide table around its iframe.
    EXPECT_TRUE(BuildRegionContent(11, 0).startsWith(QStringLiteral("><table width=\"320\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">\r  <tr>\r    <td width=\"320\" height=\"215\" valign=\"top\" bgcolor=\"#959595\"><iframe src=\"http://")));
    // The album is row 0's column 305, whatever row is built.
    gstrSiteInfo(0, 305) = QStringLiteral("春装");
    EXPECT_TRUE(BuildRegionContent(18, 1).contains(QStringLiteral("&k2=春装&k3=")));
    // Type 3 gives only ">", and the 20th line of its page is the bare six-space indent.
    EXPECT_EQ(BuildRegionContent(3, 0), QStringLiteral(">"));
    EXPECT_EQ(page(QStringLiteral("3.html")).split(QLatin1Char('\r')).at(19), QStringLiteral("      "));
}

TEST_F(SiteTest, LayerTextOnlyIsOneLayerOfTheRegionsSize)
{
    // Text with display code "111" becomes one div named after the type, followed by a 690-wide
    // table. The styles gain a single absolute rule of 690 by 120 whose z-index equals the type.
    setBlock(15, 0, {{core::kLayerText, "<p>hi</p>"}, {core::kDisplayCode, "111"}});
    EXPECT_TRUE(BuildRegionContent(15, 0).startsWith(QStringLiteral("><div id=\"Layer15\"><p>hi</p></div><table width=\"690\"")));
    EXPECT_EQ(styles(), QStringLiteral("#Layer15 {\r    position:absolute;\r    width:690px;\r    height:120px;\r    z-index:15;\r}"));
    EXPECT_TRUE(page(QStringLiteral("15.html")).contains(QStringLiteral("    z-index:15;\r}\r\r-->")));
}

TEST_F(SiteTest, PictureAndTextStackByLayerMode)
{
    const QString table = QStringLiteral("<table width=\"350\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">\r  <tr>\r"
                                         "    <td width=\"350\" height=\"210\" align=\"right\" valign=\"bottom\"><img src=\"p.jpg\" width=\"80\" height=\"60\" />"
                                         "</td>\r  </tr>\r</table>");
    // Picture plus text under display code "1022": the picture table nests as Layer105 (type plus
    // 100) inside Layer5, and two style rules are written.
    setBlock(5, 0, {{core::kPicture, "p.jpg"}, {core::kPicWidth, "80"}, {core::kPicHeight, "60"}, {core::kDisplayCode, "1022"}, {core::kLayerText, "T"}, {core::kBackground, "bg.gif"}});
    QString frame = BuildRegionContent(5, 0);
    frame = frame.left(frame.indexOf(QStringLiteral("<iframe")));
    // Layer mode empty: the picture table is the inner layer, the cell carries no alignment.
    EXPECT_EQ(frame, QStringLiteral(" background=\"bg.gif\"><div id=\"Layer5\"><div id=\"Layer105\">") + table +
                         QStringLiteral("</div>\rT</div>"));
    EXPECT_EQ(styles().count(QStringLiteral("z-index:")), 2);
    EXPECT_TRUE(styles().endsWith(QStringLiteral("#Layer105 {\r    position:absolute;\r    width:350px;\r    height:210px;\r    z-index:105;\r}")));
    EXPECT_TRUE(page(QStringLiteral("5.html")).contains(QStringLiteral("z-index:5;\r}\r#Layer105 {")));

    // Layer mode "2x" reverses the stack: the text becomes the inner layer and the picture table
    // follows it. The alignment moves into the prefix before the background.
    setBlock(5, 0, {{core::kLayerMode, "2x"}});
    frame = BuildRegionContent(5, 0);
    EXPECT_TRUE(frame.startsWith(QStringLiteral(" align=\"right\" valign=\"bottom\" background=\"bg.gif\"><div id=\"Layer5\"><div id=\"Layer105\">T</div>\r") + table + QStringLiteral("</div><iframe")));
    EXPECT_EQ(styles().count(QStringLiteral("z-index:")), 4); // a second call appends again

    // Picture only: the picture table is the region's one layer.
    setBlock(5, 0, {{core::kLayerText, ""}});
    EXPECT_TRUE(BuildRegionContent(5, 0).startsWith(QStringLiteral(" background=\"bg.gif\"><div id=\"Layer5\">") + table + QStringLiteral("</div><iframe")));
}

TEST_F(SiteTest, FlashMoviesAndTheirWindowMode)
{
    // An upper-case .SWF picture becomes a Flash object. Display code "1000" adds the transparent
    // window mode, while "1100" leaves wmode out.
    setBlock(23, 0, {{core::kPicture, "http://a.example/M.SWF"}, {core::kPicWidth, "100"}, {core::kPicHeight, "440"}, {core::kDisplayCode, "1000"}});
    const QString transparent = BuildRegionContent(23, 0);
    EXPECT_TRUE(transparent.contains(QStringLiteral("<object classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\" codebase=\"http://download.flash-plugin.example/pub/shockwave/cabs/flash/swflash.cab#version=7,0,19,0\" width=\"100\" height=\"440\">\r"
                                                     "         <param name=\"movie\" value=\"http://a.example/M.SWF\" />\r"
                                                     "         <param name=\"quality\" value=\"high\" />\r"
                                                     "         <param name=\"allowScriptAccess\" value=\"never\">\r"
                                                     "         <param name=\"allowNetworking\" value=\"none\">\r"
                                                     "         <param name=\"allowFullScreen\" value=\"false\">\r"
                                                     "         <param name=\"wmode\" value=\"transparent\">\r"
                                                     "         <embed src=\"http://a.example/M.SWF\" quality=\"high\" pluginspage=\"http://www.flash-player.example/go/getflashplayer\" type=\"application/x-shockwave-flash\" width=\"100\" height=\"440\"></embed>\r"
                                                     "</object>")));
    setBlock(23, 0, {{core::kDisplayCode, "1100"}});
    const QString opaque = BuildRegionContent(23, 0);
    EXPECT_TRUE(opaque.contains(QStringLiteral("<object")));
    EXPECT_FALSE(opaque.contains(QStringLiteral("wmode")));
}
