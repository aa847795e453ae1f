// The goods-category grids and the whole-site preview.
#include "tests/website/website_fixture.h"

using namespace website;

namespace {

// n categories named c0, c1, ... with the spare row; category i has "i" as region 20's layer text
// and the display code codes[i].
void categories(const QStringList &codes)
{
    // The table has one row more than there are categories: the spare row.
    gstrGoodsArea = StrArray::table(codes.size() + 1, kGoodsAreaCols);
    for (int i = 0; i < codes.size(); ++i) {
        gstrGoodsArea(i, 0) = QStringLiteral("c") + QString::number(i);
        // Region fields sit one column to the right here because column 0 holds the category name.
        gstrGoodsArea(i, 1 + core::kDisplayCode) = codes[i];
        gstrGoodsArea(i, 1 + core::kLayerText) = QStringLiteral("area") + QString::number(i);
    }
}

} // namespace

TEST_F(SiteTest, GridFixesDisplayCodesWhileBuildingAndRestoresTheCategory)
{
    categories({"", "011", "0011"});
    gintCurGoodsType = 1;
    // Columns 201 to 270 of row 0 hold the current category's fields, copied from its columns 1 to
    // 70.
    for (int c = 201; c <= 270; ++c)
        gstrSiteInfo(0, c) = gstrGoodsArea(1, c - 200);
    // The grid builds every category in turn, loading each one into row 0.
    const QString grid = BuildSiteGrid(0);
    // "" -> "1" and "011" -> "1011" switch the regions on; "0011" stays off.
    EXPECT_TRUE(grid.contains(QStringLiteral("<td width=\"100\" height=\"70\">area0</td>")));
    EXPECT_TRUE(grid.contains(QStringLiteral("<td width=\"100\" height=\"70\">area1</td>")));
    EXPECT_FALSE(grid.contains(QStringLiteral("area2")));
    // Three categories give three 1000-wide tables, including the one whose region stays off.
    EXPECT_EQ(grid.count(QStringLiteral("<table width=\"1000\"")), 3);
    EXPECT_TRUE(grid.startsWith(QStringLiteral("\r<table width=\"1000\" border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\">\r  <tr>\r    <td width=\"25\">")));
    // Afterwards the current category and row 0 hold category 1's stored values again: "011", not
    // the "1011" used while building.
    EXPECT_EQ(gintCurGoodsType, 1);
    EXPECT_EQ(gstrSiteInfo(0, 205), QStringLiteral("011"));
    EXPECT_EQ(gstrSiteInfo(0, 206), QStringLiteral("area1"));
    EXPECT_TRUE(env().messageBox.shown.empty());
}

TEST_F(SiteTest, GridSpacerColourAndCategoryWidgets)
{
    categories({"1"});
    // Column 100 is the category's spacer colour, used as bgcolor three times per grid.
    gstrGoodsArea(0, 100) = QStringLiteral("#EEEEEE");
    const QString grid = BuildSiteGrid(0);
    EXPECT_EQ(grid.count(QStringLiteral(" bgcolor=\"#EEEEEE\"")), 3);
    EXPECT_TRUE(grid.contains(QStringLiteral("vorazorc0三图滚动_上")));
    gstrGoodsArea(0, 100).clear();
    // An empty colour leaves out the bgcolor attribute instead of writing it empty.
    EXPECT_FALSE(BuildSiteGrid(0).contains(QStringLiteral("bgcolor=\"\"")));
}

TEST_F(SiteTest, GridOfOnlyTheSpareRowIsEmpty)
{
    categories({});
    gstrSiteInfo(0, 206) = QStringLiteral("kept?");
    EXPECT_EQ(BuildSiteGrid(0), QString());
    // With only the spare row there is no grid, and row 0's copy is reloaded from that row,
    // clearing 206.
    EXPECT_EQ(gstrSiteInfo(0, 206), QString()); // reloaded from the spare row of category 0
}

TEST_F(SiteTest, GridFailureShowsItsMessageAndGoesOn)
{
    categories({"1", "1"});
    // Without column 100 each category fails. Each failure shows one message box, and the grid
    // still holds both tables.
    gstrGoodsArea.ReDimPreserve(2, 99); // no column 100: the spacer colour fails for each category
    const QString grid = BuildSiteGrid(0);
    EXPECT_EQ(grid.count(QStringLiteral("<table width=\"1000\"")), 2);
    ASSERT_EQ(env().messageBox.shown.size(), 2u);
    EXPECT_EQ(env().messageBox.shown[0].text, QStringLiteral("遇到意外误。"));
    EXPECT_EQ(env().messageBox.shown[0].title, QStringLiteral("提示"));
    EXPECT_EQ(env().messageBox.shown[0].icon(), platform::vbInformation);
}

namespace {

// A site with something in most regions.
void filledSite(int row)
{
    categories({"1", "1"});
    gstrGoodsArea(0, 0) = QStringLiteral("新品");
    for (int t = 0; t <= 32; ++t) {
        // GetRegionLayerBase gives the first column of a region's fields, and the core field
        // constants are offsets from it.
        const int base = core::GetRegionLayerBase(t);
        gstrSiteInfo(row, base + core::kDisplayCode) = QStringLiteral("111");
        gstrSiteInfo(row, base + core::kLayerText) = QStringLiteral("<span>区域") + QString::number(t) + QStringLiteral("</span>");
    }
    gstrSiteInfo(row, core::GetRegionLayerBase(0) + core::kPicture) = QStringLiteral("http://img.example/top.jpg");
    // Stored without '#'. The preview adds it in place, as the first check of the preview test
    // shows.
    gstrSiteInfo(row, 331) = QStringLiteral("F0F0E0");
    gstrSiteInfo(row, 333) = QStringLiteral("#DDEEFF");
    gstrSiteInfo(row, 334) = QStringLiteral("#CCCCCC");
    gstrSiteInfo(row, 301) = QStringLiteral("l.gif");
    gstrSiteInfo(row, 311) = QStringLiteral("r.gif");
    gstrSiteInfo(row, 336) = QStringLiteral("owner.example");
    gstrSiteInfo(row, 337) = QStringLiteral("F-1");
    gstrSiteInfo(row, 341) = QStringLiteral("http://m.example/a.mp3");
    gstrSiteInfo(row, 342) = QStringLiteral("0");
    gstrSiteInfo(row, 343) = QStringLiteral("0");
    // Music looping at -1, not switched off, with the player hidden: the preview plays it as a
    // background sound.
    gstrSiteInfo(row, 345) = QStringLiteral("-1,,,,,,,,,,,,,,,");
}

} // namespace

TEST_F(SiteTest, PreviewOfAFilledSite)
{
    filledSite(1);
    const QString preview = BuildSitePreview(1);
    EXPECT_EQ(gstrSiteInfo(1, 331), QStringLiteral("#F0F0E0"));
    // The head holds a gb2312 meta, the page colour in the body rule, and fixed rules for Layer4,
    // Layer1_1 and Layer2_1 with z-index 4 to 6, before the region rules.
    EXPECT_TRUE(preview.startsWith(QStringLiteral(
        "<html>\r<head>\r<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\" />\r<title>Kestrune:kestrune.example</title>\r"
        "<style type=\"text/css\">\r<!--\rbody {\r    margin-left: 0px;\r    margin-top: 0px;\r    margin-right: 0px;\r    margin-bottom: 0px;\r"
        "    background-color: #F0F0E0;\r}\rimg{border:0px}\ra:link{text-decoration: none}\ra:hover{text-decoration: none}\r"
        "#Layer4 {\r  position:absolute;\r  width:750px;\r  height:500px;\r  z-index:4;}\r"
        "#Layer1_1 {\r  position:absolute;\r  width:950px;\r  height:150px;\r  z-index:5;}\r"
        "#Layer2_1 {\r  position:absolute;\r  width:950px;\r  height:150px;\r  z-index:6;}\r")));
    EXPECT_TRUE(preview.contains(QStringLiteral(
        "-->\r</style>\r<script type=\"text/javascript\">\rfunction addBookmark(title,url) {\rif (window.sidebar) {\r"
        "window.sidebar.addPanel(title, url,\"\");\r} else if( document.all ) {\rwindow.external.AddFavorite( url, title);\r"
        "} else if( window.opera && window.print ) {\rreturn true;\r}\r}\r</script></head>\r<body>\r<table width=\"1000\" height=\"690\"")));
    // The rules of the regions follow in the order the page was built; region 9's was replaced.
    EXPECT_TRUE(preview.contains(QStringLiteral("z-index:6;}\r#Layer2 {\r    position:absolute;\r    width:300px;\r    height:40px;\r    z-index:2;\r}\r#Layer0 {\r    position:absolute;\r    width:950px;\r    height:150px;\r    z-index:0;\r}\r#Layer5 {")));
    EXPECT_FALSE(preview.contains(QStringLiteral("#Layer9 {")));
    EXPECT_FALSE(preview.contains(QStringLiteral("<!--$*#LayerHtml*$-->")));
    // Layout details.
    EXPECT_EQ(preview.count(QStringLiteral("<td height=\"15\"></td>")), 3);
    EXPECT_TRUE(preview.contains(QStringLiteral("<td width=\"190\" height=\"500\" align=\"center\" valign=\"middle\" bgcolor=\"#DDEEFF\">")));
    EXPECT_EQ(preview.count(QStringLiteral("<td height=\"10\" colspan=\"3\" align=\"center\" valign=\"middle\" bgcolor=\"#CCCCCC\"></td>")), 2);
    EXPECT_TRUE(preview.contains(QStringLiteral("<td width=\"750\" align=\"left\" valign=\"top\"><div id=\"Layer4\">")));
    EXPECT_TRUE(preview.contains(QStringLiteral("</table></div><span>区域9</span></td>")));
    // Two layout tables plus one grid table for each of the two categories.
    EXPECT_EQ(preview.count(QStringLiteral("<table width=\"1000\" border=\"0\" align=\"center\"")), 2 + 2);
    EXPECT_TRUE(preview.contains(QStringLiteral("background=\"l.gif\"></td>\r    <td width=\"950\" height=\"50\"><span>区域27</span></td>")));
    EXPECT_TRUE(preview.contains(QStringLiteral("主站网址:<a href=\"http://owner.example\"")));
    // The page colour goes into the query with its '#' replaced by "--".
    EXPECT_TRUE(preview.contains(QStringLiteral("&k3=--F0F0E0&k4=77")));
    // The background sound loops -1 and comes after the last table, followed by three empty
    // paragraphs.
    EXPECT_TRUE(preview.endsWith(QStringLiteral("</table>\r<bgsound src=\"http://m.example/a.mp3\" loop=-1>\r<p>&nbsp;</p>\r<p>&nbsp;</p>\r<p>&nbsp;</p></body>\r</html>")));
    EXPECT_TRUE(env().messageBox.shown.empty());
    EXPECT_FALSE(pageExists(QStringLiteral("view.html")));
    // Outside view mode, region pages such as 33.html are written, but view.html is not.
    EXPECT_TRUE(pageExists(QStringLiteral("33.html")));
}

TEST_F(SiteTest, PreviewBackgroundSoundCount)
{
    filledSite(0);
    // The loop count is the first field only when the list has a comma and that field is a number:
    // "-1," gives -1 and "3,x," gives 3. "3" has no comma and "abc," is not a number, so like ""
    // they give 1.
    const std::pair<const char *, const char *> cases[] = {{"-1,", "-1"}, {"3,x,", "3"}, {"3", "1"}, {"abc,", "1"}, {"", "1"}};
    for (const auto &[options, loop] : cases) {
        gstrSiteInfo(0, 345) = QString::fromLatin1(options);
        EXPECT_TRUE(BuildSitePreview(0).contains(QStringLiteral("<bgsound src=\"http://m.example/a.mp3\" loop=") + QLatin1String(loop) + QStringLiteral(">\r")))
            << options;
    }
    // Switching the music off, or showing the player, removes the background sound.
    for (auto [off, player] : {std::pair{"1", "0"}, std::pair{"0", "1"}}) {
        gstrSiteInfo(0, 342) = QString::fromLatin1(off);
        gstrSiteInfo(0, 343) = QString::fromLatin1(player);
        EXPECT_FALSE(BuildSitePreview(0).contains(QStringLiteral("<bgsound")));
    }
}

TEST_F(SiteTest, PreviewStepErrorsAreReportedAndLeftOut)
{
    filledSite(0);
    // Tables this narrow make some steps fail. Each failure is reported in a message box and its
    // part is left out, yet the page stays a complete html document.
    gstrGoodsArea = StrArray::table(2, 50); // too narrow: region 23's category name is there, column 100 is not
    gstrUserInfo = StrArray::table(1, 7);   // no user id: the widgets and the footer fail
    const QString preview = BuildSitePreview(0);
    EXPECT_TRUE(preview.startsWith(QStringLiteral("<html>")));
    EXPECT_TRUE(preview.endsWith(QStringLiteral("</html>")));
    ASSERT_FALSE(env().messageBox.shown.empty());
    EXPECT_TRUE(env().messageBox.shown.front().text.startsWith(QStringLiteral("提示：\r遇到错误：")));
    EXPECT_FALSE(preview.contains(QStringLiteral("主站网址")));
}

TEST_F(SiteTest, PreviewInViewModeWritesTheViewPageOnly)
{
    filledSite(0);
    gintSiteViewMode = 1;
    // View mode reads categories from gstrGoodsAreaView and writes only view.html, identical to
    // the returned preview, with no region pages.
    gstrGoodsAreaView = gstrGoodsArea;
    gstrGoodsAreaView(1, 1 + core::kLayerText) = QStringLiteral("viewed");
    const QString preview = BuildSitePreview(0);
    EXPECT_TRUE(preview.contains(QStringLiteral(">viewed</td>")));
    EXPECT_EQ(page(QStringLiteral("view.html")), preview);
    EXPECT_FALSE(pageExists(QStringLiteral("33.html")));
    EXPECT_FALSE(pageExists(QStringLiteral("0.html")));
    EXPECT_TRUE(env().messageBox.shown.empty());
}
