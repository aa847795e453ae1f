// The generators of the kinds the page builder does not render.
#include "workspace/generators/unrendered.h"

#include "core/flash.h"
#include "platform/error.h"
#include "workspace/generators/generatorbase.h"

#include <gtest/gtest.h>

namespace {

// Builds the Branch_0 instance record used below. Field 0 holds the grid settings c. Field 1 is
// the picture list: extra first, then one item per picture, each with subfields split by "{]}".
// Field 2 is the position row "1,2,3", which the build writes into the table.
QString branchRecord(const QString &c, int pictures, const QString &extra = QString())
{
    QString list = extra;
    // Picture k gets title t0, t1, …, address p0.jpg, p1.jpg, …, an empty third subfield, and 0 in
    // the fourth, the flag that hides a picture when it is 1.
    for (int k = 0; k < pictures; ++k)
        list += QStringLiteral("t%1{]}p%1.jpg{]}{]}0{,}").arg(k);
    return "{**Branch_0}" + c + "</F>" + list + "</F>1,2,3</F>{//Branch_0}";
}

// The cell the build is expected to write for picture k. It is a 50 by 60 cell from settings 1 and
// 2, holding a 40 by 45 image from settings 5 and 6, with the title as alt text.
QString cell(int k)
{
    return QStringLiteral("<td width=\"50\" height=\"60\" align=\"center\" valign=\"middle\"><img src=\"p%1.jpg\" "
                          "width=\"40\" height=\"45\" alt=\"t%1\" border=\"0\" /></td>")
        .arg(k);
}

// A page with Branch region 0 between its start and end markers. A build replaces markers and
// content together, so the A and B around them show that nothing else is touched.
const QString kRegion = "A<!--Branch_Code0_Star-->old<!--Branch_Code0_End-->B";

} // namespace

TEST(Unrendered, BranchGridRowsAndColumns)
{
    // The table width is the cell width times the smaller of the per-row and to-show counts, so 50
    // × 3 gives 150 in most cases.
    const QString open150 = "<table width=\"150\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">";
    // Settings are read in this order: maximum rows, cell width, cell height, pictures per row,
    // pictures to show, image width, image height. Rows needed are the shown count over the
    // per-row count, capped by the maximum unless one row suffices.
    struct Case {
        QString c;
        int pictures;
        QString code;
    } cases[] = {
        // 7 pictures, 3 per row, at most 2 rows: the seventh is not shown.
        {"2{,}50{,}60{,}3{,}7{,}40{,}45{,}", 7,
         open150 + "<tr>" + cell(0) + cell(1) + cell(2) + "</tr><tr>" + cell(3) + cell(4) + cell(5) + "</tr></table>"},
        // Not more pictures than per row: one row, the maximum not consulted.
        {"0{,}50{,}60{,}5{,}3{,}40{,}45{,}", 3, open150 + "<tr>" + cell(0) + cell(1) + cell(2) + "</tr></table>"},
        // Maximum of 0 rows with more than a row of pictures.
        {"0{,}50{,}60{,}3{,}7{,}40{,}45{,}", 7, open150 + "</table>"},
        // Pictures run out: rows still opened and closed.
        {"2{,}50{,}60{,}3{,}6{,}40{,}45{,}", 2, open150 + "<tr>" + cell(0) + cell(1) + "</tr><tr></tr></table>"},
        // No picture to show: the region goes.
        {"2{,}50{,}60{,}3{,}0{,}40{,}45{,}", 2, ""},
        // Fewer than one per row counts as one.
        {"9{,}50{,}60{,}0{,}2{,}40{,}45{,}", 2,
         "<table width=\"50\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\"><tr>" + cell(0) + "</tr><tr>" + cell(1) +
             "</tr></table>"},
    };
    for (const Case &c : cases) {
        QString page = kRegion;
        StrArray table = workspace::NewPositionTable(1);
        workspace::BuildBranchCode(page, table, branchRecord(c.c, c.pictures), 0);
        EXPECT_EQ(page, "A" + c.code + "B") << c.c.toStdString();
        // Field 2 of the record, "1,2,3", lands in row 0 of the table, so column 2 holds 3.
        EXPECT_EQ(table(0, 2), "3");
    }
    // Hidden pictures and pictures without an address are skipped.
    QString page = kRegion;
    StrArray table = workspace::NewPositionTable(1);
    // The hidden picture (flag 1) and the one with no address come first and are passed over,
    // leaving two plain pictures. Two to show at three per row gives a width of 50 × 2 = 100.
    workspace::BuildBranchCode(page, table,
                               branchRecord("1{,}50{,}60{,}3{,}2{,}40{,}45{,}", 2, "h{]}h.jpg{]}{]}1{,}n{]}{]}{]}0{,}"), 0);
    EXPECT_EQ(page, "A" + QStringLiteral("<table width=\"100\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\"><tr>") +
                        cell(0) + cell(1) + "</tr></table>B");
    // Wide widths do not overflow.
    page = kRegion;
    // 40000 × 3 = 120000 must be written whole, a value beyond 16 bits.
    workspace::BuildBranchCode(page, table, branchRecord("1{,}40000{,}60{,}3{,}3{,}40{,}45{,}", 3), 0);
    EXPECT_TRUE(page.contains("width=\"120000\""));
}

TEST(Unrendered, FailuresLeaveThePageButKeepTheRow)
{
    QString page = kRegion;
    StrArray table = workspace::NewPositionTable(1);
    // The cell width x and the per-row y are not numbers, so the build raises a VbError.
    EXPECT_THROW(workspace::BuildBranchCode(page, table, branchRecord("2{,}x{,}60{,}y{,}7{,}40{,}45{,}", 7), 0),
                 platform::VbError);
    // The region is left as it was, yet row 0 has already received "1" from the record's position
    // field.
    EXPECT_EQ(page, kRegion);
    EXPECT_EQ(table(0, 0), "1");
    // An empty section cannot be read for the logo either.
    EXPECT_THROW(workspace::BuildLogoCode(page, table, "", 0), platform::VbError);
    // No region: unchanged, the row still written.
    QString other = "no region";
    StrArray logo = workspace::NewPositionTable(0);
    // The logo's position field is field 1, "7,8,9", so column 1 of the row gets 8.
    workspace::BuildLogoCode(other, logo, "{**Logo_0}80{,}40{,}l.png{,}{,}</F>7,8,9</F>{,}</F>{//Logo_0}", 0);
    EXPECT_EQ(other, "no region");
    EXPECT_EQ(logo(0, 1), "8");
}

TEST(Unrendered, PictureKindsAndFlash)
{
    // The expected Flash markup: lines joined with a bare CR, a transparent wmode parameter, and a
    // closing "</object>".
    const QString flash = core::FlashElement("m.SWF", "width=\"80\" height=\"40\"", true);
    EXPECT_TRUE(flash.contains("\r         <param name=\"wmode\" value=\"transparent\">\r"));
    EXPECT_TRUE(flash.endsWith("\r</object>"));
    // Field 0 of Animation holds width, height, file, an empty item, the link, then a show flag at
    // index 5. A .SWF or .swf file becomes the Flash element; other files become an image linked
    // to item 4. SelectPic adds item 6: when it is 1, field 1 is a template whose SelectPic, Width
    // and Height comments take file, width and height, with CR LF removed. When item 6 is 0, item
    // 5 decides. Logo writes a plain image even for .swf. Weibo writes field 1 without line breaks
    // when item 2 is 1; when item 2 is 0, it writes the picture in item 6 linked to item 7.
    struct Case {
        QString kind, record, code;
    } cases[] = {
        {"Animation", "80{,}40{,}m.SWF{,}{,}http://l{,}1{,}</F>1,2,3</F>", flash},
        {"Animation", "80{,}40{,}a.jpg{,}{,}http://l{,}1{,}</F>1,2,3</F>",
         "<a href=\"http://l\" target=\"_blank\"><img src=\"a.jpg\" width=\"80\" height=\"40\" /></a>"},
        {"Animation", "80{,}40{,}a.jpg{,}{,}{,}0{,}</F>1,2,3</F>", ""},
        {"SelectPic", "80{,}40{,}a.jpg{,}{,}{,}1{,}1{,}</F><p><!--SelectPic-->\r\n<!--Width-->x<!--Height--></p>{,}</F>1,2,3</F>",
         "<p>a.jpg80x40</p>"},
        {"SelectPic", "80{,}40{,}a.jpg{,}{,}{,}0{,}1{,}</F><p><!--SelectPic--><!--Width--></p>{,}</F>1,2,3</F>", "<p>80</p>"},
        {"SelectPic", "80{,}40{,}m.swf{,}{,}http://l{,}1{,}0{,}</F>T{,}</F>1,2,3</F>", QString(flash).replace("m.SWF", "m.swf")},
        {"SelectPic", "80{,}40{,}a.jpg{,}{,}{,}0{,}0{,}</F>T{,}</F>1,2,3</F>", ""},
        {"Logo", "80{,}40{,}l.swf{,}{,}</F>1,2,3</F>{,}</F>", "<img src=\"l.swf\" width=\"80\" height=\"40\" />"},
        {"Weibo", "80{,}40{,}1{,}{,}{,}{,}p.jpg{,}{,}</F>line1\r\nline2</F></F></F>{,}</F>1,2,3</F>", "line1line2"},
        {"Weibo", "80{,}40{,}0{,}{,}{,}{,}p.jpg{,}http://l{,}</F>c</F></F></F>{,}</F>1,2,3</F>",
         "<a href=\"http://l\" target=\"_blank\"><img src=\"p.jpg\" width=\"80\" height=\"40\" border=\"0\" /></a>"},
    };
    for (const Case &c : cases) {
        // Each kind gets its own region 0 markers, named after the kind.
        QString page = "<!--" + c.kind + "_Code0_Star-->x<!--" + c.kind + "_Code0_End-->";
        StrArray table = workspace::NewPositionTable(0);
        const QString section = "{**" + c.kind + "_0}" + c.record + "{//" + c.kind + "_0}";
        if (c.kind == "Animation")
            workspace::BuildAnimationCode(page, table, section, 0);
        else if (c.kind == "SelectPic")
            workspace::BuildSelectPicCode(page, table, section, 0);
        else if (c.kind == "Logo")
            workspace::BuildLogoCode(page, table, section, 0);
        else
            workspace::BuildWeiboCode(page, table, section, 0);
        EXPECT_EQ(page, c.code) << c.kind.toStdString() << " " << c.record.toStdString();
        // Every kind writes its position row, 1 in column 0, whatever code it produced.
        EXPECT_EQ(table(0, 0), "1");
    }
}

TEST(Unrendered, ApplicationAndCustom)
{
    // The page carries the four application placeholders: head, CSS, JS and body.
    const QString page = "<head><!--Head_Application--></head><style><!--CSS_Application--></style>"
                         "<!--JS_Application--><body><!--Body_Application--></body>";
    // place picks the placeholder the code goes into: 3 the body, 0 the head, and 7 none at all.
    // All four placeholders are removed in every case, and the code gains a trailing CR LF.
    struct Case {
        QString place, result;
    } cases[] = {
        {"3", "<head></head><style></style><body>CODE\r\n</body>"},
        {"0", "<head>CODE\r\n</head><style></style><body></body>"},
        {"7", "<head></head><style></style><body></body>"},
    };
    for (const Case &c : cases) {
        QString p = page;
        // Field 0 of the record holds 1 and the place; field 1 holds the code CODE.
        workspace::BuildApplicationCode(
            p, "{**Application_BaiduShare}1{,}" + c.place + "{,}</F>CODE</F>{,}</F>{,}</F>{,}</F>{//Application_BaiduShare}");
        EXPECT_EQ(p, c.result) << c.place.toStdString();
    }
    QString off = page;
    // With no application section, every placeholder is still removed.
    workspace::BuildApplicationCode(off, "");
    EXPECT_EQ(off, "<head></head><style></style><body></body>");

    // NewPositionTable(1) is used so that row 1 exists for Custom instance 1.
    StrArray right = workspace::NewPositionTable(1);
    // The record's items 4 and 6 go into columns 0 and 2 of row 1.
    workspace::BuildCustomCode(right, "{**Custom_1}4{,}5{,}6{,}</F>{//Custom_1}", 1);
    EXPECT_EQ(right(1, 0), "4");
    EXPECT_EQ(right(1, 2), "6");
}
