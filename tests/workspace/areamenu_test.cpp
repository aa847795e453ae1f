// Area pages and the drop-down menu.
#include "workspace/generators/areamenu.h"

#include "core/globals.h"
#include "platform/error.h"
#include "workspace/generators/generatorbase.h"

#include <gtest/gtest.h>

namespace {

// An area record: field 0 items, layout code, layer text, field 3, layer mode.
QString area(const QString &picture, const QString &link, const QString &layout, const QString &layer,
             const QString &mode = "1")
{
    // Field 0 holds the width, height, background, picture, picture width and height, link and one
    // more item, separated by "{,}". The later fields are the layout code, the layer text, field
    // 3, the layer mode (default "1") and "4,5,6".
    return "300{,}200{,}bg.jpg{,}" + picture + "{,}100{,}80{,}" + link + "{,}x{,}</F>" + layout + "{,}</F>" + layer +
           "</F>f3</F>" + mode + "</F>4,5,6</F>";
}

struct AreaRun {
    QString code, page;
};

AreaRun run(const QString &record, qint64 i = 1)
{
    // The position table needs a row at index i; after the build, column 0 of that row must read
    // "4", the same value as the first number of the record's last field.
    StrArray table = workspace::NewPositionTable(2);
    workspace::AreaMembers m;
    AreaRun r;
    // The area's own code is returned, and the whole preview page is written to r.page.
    r.code = workspace::CreateAreaHtml(record, i, 0, table, m, &r.page);
    EXPECT_EQ(table(i, 0), "4");
    return r;
}

} // namespace

TEST(AreaMenu, AreaLayersAndPictures)
{
    const QString pic = "<img src=\"p.jpg\" width=\"100\" height=\"80\" />";
    // inner is the expected content of the outer cell, and layerStyle tells whether the page must
    // carry the absolute-position style of AreaLayer1.
    struct Case {
        QString record;
        QString inner;
        bool layerStyle;
    } cases[] = {
        // A picture and an empty layer text: the bare picture, no layer.
        {area("p.jpg", "http://bare", "011", ""), pic, false},
        // With a comma the text before it is the link.
        {area("p.jpg", "http://l,1", "011", ""), "<a href=\"http://l\" target=\"_blank\">" + pic + "</a>", false},
        // No picture: the layer text alone.
        {area("", "", "011", "<p>t</p>"), "<p>t</p>", false},
        // Mode other than 2: the picture table in the layer, then the text.
        {area("p.jpg", "", "000", "<p>t</p>", "1"),
         "<div id=\"AreaLayer1\"><table width=\"300\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">\r  <tr>\r"
         "    <td width=\"300\" height=\"200\" align=\"left\" valign=\"top\">" + pic + "</td>\r  </tr>\r</table></div>\r<p>t</p>",
         true},
        // Mode 2 (also when empty): the text in the layer, then the table; an unknown alignment gives none.
        {area("p.jpg", "", "0x9", "<p>t</p>", ""),
         "<div id=\"AreaLayer1\"><p>t</p></div>\r<table width=\"300\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">\r"
         "  <tr>\r    <td width=\"300\" height=\"200\">" + pic + "</td>\r  </tr>\r</table>",
         true},
    };
    for (const Case &c : cases) {
        const AreaRun r = run(c.record);
        // In every case the same outer table wraps the content; its cell takes the height and
        // background from field 0 and is aligned left and top.
        EXPECT_EQ(r.code, "<table width=\"300\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">\r  <tr>\r"
                          "    <td height=\"200\" align=\"left\" valign=\"top\" background=\"bg.jpg\">\r      " +
                              c.inner + "\r    </td>\r  </tr>\r</table>")
            << c.record.toStdString();
        EXPECT_EQ(r.page.contains("#AreaLayer1 {\r    position:absolute;\r    width:300px;\r    height:200px;\r    z-index:1;\r}"),
                  c.layerStyle);
        // The page title holds gstrDomain without its first character.
        EXPECT_TRUE(r.page.contains("<title>Kestrune[" + gstrDomain.mid(1) + "]</title>"));
    }
    // Layer mode 2 gives the page's cell the top-left alignment; others not.
    EXPECT_TRUE(run(cases[4].record).page.contains("<td height=\"200\" align=\"left\" valign=\"top\" background"));
    // The mode-1 case gives the page's cell no alignment, unlike mode 2 above.
    EXPECT_TRUE(run(cases[3].record).page.contains("<td height=\"200\" background"));
    EXPECT_TRUE(run(cases[0].record).page.contains("a:hover{text-decoration: none}\r\r-->"));
}

TEST(AreaMenu, AreaSwitchedOffFlashAndFailures)
{
    // A layer text that starts with "0" switches the area off, so its code is empty, yet
    // gstrPicPara is still filled from the record.
    const AreaRun off = run(area("p.jpg", "", "011", "0abc"));
    EXPECT_EQ(off.code, "");
    EXPECT_EQ(gstrPicPara(0), "1");
    EXPECT_EQ(gstrPicPara(4), "p.jpg");
    EXPECT_EQ(gstrPicPara(8), "0abc");
    EXPECT_EQ(gstrPicPara(12), "x");
    // A Flash picture gets the wmode parameter with layout "001" but not with "011".
    EXPECT_FALSE(run(area("m.swf", "", "011", "")).code.contains("wmode"));
    EXPECT_TRUE(run(area("m.swf", "", "001", "")).code.contains("wmode"));

    QString page = "a<!--Area_Code0_Star-->x<!--Area_Code0_End-->b";
    StrArray table = workspace::NewPositionTable(0);
    workspace::AreaMembers m;
    // A width of 70000 is copied through unchanged.
    EXPECT_TRUE(run(QString(area("p.jpg", "", "011", "")).replace("300{,}", "70000{,}")).code.contains("width=\"70000\""));
    // A width that is not a number makes BuildAreaCode throw, and the page keeps its markers and
    // text as they were.
    const QString bad = QString(area("p.jpg", "", "011", "")).replace("300{,}", "wide{,}");
    EXPECT_THROW(workspace::BuildAreaCode(page, table, m, "{**Area_0}" + bad + "{//Area_0}", 0), platform::VbError);
    EXPECT_EQ(page, "a<!--Area_Code0_Star-->x<!--Area_Code0_End-->b");
    // A switched-off area removes its markers and everything between them from the page.
    workspace::BuildAreaCode(page, table, m, "{**Area_0}" + area("p.jpg", "", "011", "0") + "{//Area_0}", 0);
    EXPECT_EQ(page, "ab");
}

TEST(AreaMenu, MenuListsAndStyle)
{
    // Top-level items sit in M1 and second-level items in M2-1, each written as "name{<link>}"; in
    // the expected output the M2-1 items hang under the second top item. An empty link gives "#",
    // a non-empty one opens in a new window, and an item with no link part appears as an empty
    // link.
    const QString items = "{**M1}首页{<>}{,}店铺{<http://s>}{,}空{,}{//M1}{**M2-1}甲{<http://a>}{,}乙{<>}{,}{//M2-1}";
    // sw is the switch value inside the first field: "0" builds the menu and "1" leaves the page
    // as it is. Later fields hold the pictures, "7,8,9", a style template with placeholders, and
    // the style start and end markers followed by the menu's div id.
    auto record = [&](const QString &sw) {
        return "{**MENU_0}900,30,12,x," + sw + "</F>0,120,0,140,#fff,0,5</F>" + items +
               "</F>d.png{,}b.png{,}a.png{,}</F>7,8,9</F>"
               ".m{width:<!--Witdh-->;margin:<!--Margin-->;bg:<!--BG_Pic-->;td:<!--M1_Tab_Witdh-->;c:<!--M2_BG_Color-->}</F>"
               "/*S*/{,}/*E*/{,}menu{,}</F>t</F>{,}</F>{,}</F>{//MENU_0}";
    };
    const QString page = "<style>/*S*/old/*E*/</style><!--Menu_Code0_Star-->x<!--Menu_Code0_End-->";
    QString on = page;
    StrArray table = workspace::NewPositionTable(0);
    workspace::BuildMenuCode(on, table, record("0"), 0);
    // The placeholders are filled as follows: width 900px from field 1, margin 5px from the last
    // number of field 2, the second picture, 120 as the tab width and #fff as the colour. The old
    // style between the markers and the code markers is replaced.
    EXPECT_EQ(on, "<style>.m{width:900px;margin:5px;bg:b.png;td:120;c:#fff}</style>"
                  "<div id=\"menu\"><ul>\r\n"
                  "<li><a href=\"#\" id=\"current\">首页</a><ul>\r\n</ul></li>\r\n"
                  "<li><a href=\"http://s\" target=\"_blank\">店铺</a><ul>\r\n"
                  "<li><a href=\"http://a\" target=\"_blank\">甲</a></li>\r\n<li><a href=\"#\">乙</a></li>\r\n</ul></li>\r\n"
                  "<li><a href=\"#\"></a><ul>\r\n</ul></li>\r\n</ul></div>");
    QString off = page;
    StrArray table2 = workspace::NewPositionTable(0);
    workspace::BuildMenuCode(off, table2, record("1"), 0);
    // Switched off, the page is untouched, yet row 0 column 1 of the position table still gets
    // "8", the middle value of "7,8,9".
    EXPECT_EQ(off, page);
    EXPECT_EQ(table2(0, 1), "8");
}
