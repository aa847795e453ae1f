/*
 * Checks the sign page builders against exact expected markup: margin rows and search box tables
 * built from typed margins, styled text markup, the three-layer text page, the sign code layer
 * with its markers, and the first preview from a stored body. The helpers plain, textInput and
 * codeInput build the style and inputs, and most cases change only one field of them. Expected
 * pages join their lines with a lone CR, so no LF may appear anywhere. The file case writes into
 * an AppTest install directory and checks the GBK bytes on disk.
 */
#include "designers/signpage.h"

#include "designers/signrecord.h"
#include "platform/gbk.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace designers;

namespace {

// Line separator of every generated page; the expected line lists are joined with it, so a page
// never ends in it and holds no LF.
const QString CR = QStringLiteral("\r");

// Base style that every case edits; its colour already carries the '#', so markup cases that
// expect '#FF0000' see it unchanged.
SignTextStyle plain(const QString &top = QStringLiteral("10"), const QString &left = QStringLiteral("20"))
{
    SignTextStyle s;
    s.top = top;
    s.left = left;
    s.size = QStringLiteral("16");
    s.face = QStringLiteral("宋体");
    s.colour = QStringLiteral("#FF0000");
    return s;
}

SignTextInput textInput()
{
    SignTextInput in;
    in.text[0] = QStringLiteral("小店");
    in.text[1] = QStringLiteral("副标题");
    in.style[0] = plain();
    in.style[1] = plain(QStringLiteral("80"), QStringLiteral("20"));
    in.siteLead = QStringLiteral("官网：");
    in.siteAlign = QStringLiteral("1");
    in.siteStyle = plain(QStringLiteral("5"), QStringLiteral("10"));
    in.background = QStringLiteral("http://img.kestrune.example/back.jpg");
    in.storedShopName = QStringLiteral("我的&nbsp;小店");
    in.siteAddress = SignSiteAddress(QString(), QStringLiteral(".kestrune.example"));
    return in;
}

// Sign code input switched on, with an empty 10 by 10 foreground table, a shown marquee whose
// third item is the scroll amount 5, and an eleven-item search box list of empty strings.
SignCodeInput codeInput(const QString &signCode)
{
    SignCodeInput c;
    c.inUse = true;
    c.signCode = signCode;
    c.foreAnim = StrArray::table(10, 10);
    c.marquee = QStringList{QStringLiteral("1"), QStringLiteral("走马灯"), QStringLiteral("5"), QString(), QString()};
    c.searchBox = QStringList(11);
    c.searchBoxPicture = QStringLiteral("http://img.kestrune.example/sc/SearchBox.gif");
    return c;
}

} // namespace

// Width 950 and height 150 are passed for the sign. With align 0, top 10 and left 20, the first
// row holds a 20 by 10 spacer and a 950 - 20 = 930 wide cell, and the text row is 150 - 10 = 140
// high. Align 1 moves the spacer column to the right. A negative margin, an align other than 0 or
// 1, or an empty or fractional margin all give the empty string.
TEST(SignPage, MarginRowsForEveryCase)
{
    struct Case {
        const char *align, *top, *left;
        QStringList lines;
    };
    const QString txt = QStringLiteral("<!--Txt_Code_Info-->");
    const std::vector<Case> cases{
        {"0", "10", "20", {"   <tr>", "     <td width=\"20\" height=\"10\"></td>", "     <td width=\"930\"></td>", "   </tr>", "   <tr>",
                           "     <td height=\"140\"></td>", "     <td align=\"left\" valign=\"top\">" + txt + "</td>", "   </tr>"}},
        {"0", "10", "0", {"   <tr>", "     <td height=\"10\"></td>", "   </tr>", "   <tr>",
                          "     <td height=\"140\" align=\"left\" valign=\"top\">" + txt + "</td>", "   </tr>"}},
        {"0", "0", "20", {"   <tr>", "     <td width=\"20\" height=\"150\"></td>",
                          "     <td width=\"930\" align=\"left\" valign=\"top\">" + txt + "</td>", "   </tr>"}},
        {"0", "0", "0", {"   <tr>", "     <td height=\"150\" align=\"left\" valign=\"top\">" + txt + "</td>", "   </tr>"}},
        {"1", "10", "20", {"   <tr>", "     <td width=\"930\" height=\"10\"></td>", "     <td width=\"20\"></td>", "   </tr>", "   <tr>",
                           "     <td height=\"140\" align=\"right\" valign=\"top\">" + txt + "</td>", "     <td></td>", "   </tr>"}},
        {"1", "10", "0", {"   <tr>", "     <td height=\"10\"></td>", "   </tr>", "   <tr>",
                          "     <td height=\"140\" align=\"right\" valign=\"top\">" + txt + "</td>", "   </tr>"}},
        {"1", "0", "20", {"   <tr>", "     <td width=\"930\" height=\"150\" align=\"right\" valign=\"top\">" + txt + "</td>",
                          "     <td width=\"20\"></td>", "   </tr>"}},
        {"1", "0", "0", {"   <tr>", "     <td height=\"150\" width=\"950\" align=\"right\" valign=\"top\">" + txt + "</td>", "   </tr>"}},
        {"0", "-1", "20", {}},
        {"1", "10", "-5", {}},
        {"2", "10", "20", {}},
        {"0", "", "20", {}},   // an emptied margin box
        {"0", "1.5", "20", {}}, // no whole number
    };
    // Each failure prints its align, top and left, since the cases carry no names.
    for (const Case &c : cases)
        EXPECT_EQ(SignMarginRows(QString::fromUtf8(c.align), QString::fromUtf8(c.top), QString::fromUtf8(c.left), QStringLiteral("950"),
                                 QStringLiteral("150")),
                  c.lines.join(CR))
            << c.align << " " << c.top << " " << c.left;
}

// With font type 3, the flags nest as font, then bold and italic, then underline, with
// line-through innermost; colours typed without '#' gain it.
TEST(SignPage, MarkupNestsInItsOrderAndRepairsColours)
{
    SignTextStyle s = plain();
    s.strike = s.underline = true;
    s.fontType = 3;
    s.colour = QStringLiteral("00FF00");
    s.back = QStringLiteral("123456");
    EXPECT_EQ(MarkupSignText(QStringLiteral("T"), s),
              QStringLiteral("<font style=\"BACKGROUND-COLOR: #123456; FONT-FAMILY: 宋体; COLOR: #00FF00; FONT-SIZE: 16px\">"
                             "<STRONG><EM><span style=\"text-decoration: underline;\"><span style=\"text-decoration: line-through;\">T"
                             "</span></span></EM></STRONG></font>"));
    // The style is taken by reference and its repaired colours are stored back, so later calls see
    // them with the '#'.
    EXPECT_EQ(s.colour, u"#00FF00"); // written back where it came from
    EXPECT_EQ(s.back, u"#123456");

    // Effect 1 draws a shadow in the back colour, or in the text colour when back is empty; effect
    // 2 glows in #00CCCC with strength 3 whatever the colours; 0 and the unknown 5 fall back to
    // plain font markup.
    struct Case {
        int effect;
        const char *back;
        const char *expected;
    };
    const Case cases[] = {
        {1, "", "<DIV style=\"FONT-SIZE: 16px; FILTER: shadow(color=#FF0000); WIDTH: 100%; COLOR: #FF0000; LINE-HEIGHT: 150%; FONT-FAMILY: 宋体\">T</DIV>"},
        {1, "#0000FF", "<DIV style=\"FONT-SIZE: 16px; FILTER: shadow(color=#0000FF); WIDTH: 100%; COLOR: #FF0000; LINE-HEIGHT: 150%; FONT-FAMILY: 宋体\">T</DIV>"},
        {2, "", "<SPAN style=\"DISPLAY: inline-block; FILTER: glow(color=#00CCCC,strength=3); COLOR:#FF0000; LINE-HEIGHT: 1.3em; FONT-SIZE: 16px; FONT-FAMILY: 宋体\">T</SPAN>"},
        {0, "", "<font style=\"FONT-FAMILY: 宋体; COLOR: #FF0000; FONT-SIZE: 16px\">T</font>"},
        {5, "", "<font style=\"FONT-FAMILY: 宋体; COLOR: #FF0000; FONT-SIZE: 16px\">T</font>"},
    };
    for (const Case &c : cases) {
        SignTextStyle st = plain();
        st.effect = c.effect;
        st.back = QString::fromUtf8(c.back);
        EXPECT_EQ(MarkupSignText(QStringLiteral("T"), st), QString::fromUtf8(c.expected)) << c.effect;
    }
}

// The second text checks how runs of spaces and CR LF are escaped; the first checks that its
// colour is repaired in the caller's own input.
TEST(SignPage, TextPageHasItsThreeLayersInOrder)
{
    SignTextInput in = textInput();
    in.text[1] = QStringLiteral("x  y\r\nz");
    in.style[0].colour = QStringLiteral("ABCDEF");
    const QString page = BuildSignTextPage(in);
    EXPECT_FALSE(page.contains(QLatin1Char('\n')));
    EXPECT_FALSE(page.endsWith(CR));
    EXPECT_TRUE(page.contains(QStringLiteral("#LayerSign3 {")));
    EXPECT_FALSE(page.contains(QStringLiteral("#LayerSign4")));
    EXPECT_TRUE(page.contains(QStringLiteral(">x&nbsp;&nbsp;y<br />z</font>")));
    EXPECT_EQ(in.style[0].colour, u"#ABCDEF");
    // The layers must appear in the order 1, 2, 3, each after the page header; LayerSign3 gets a
    // style rule, but a text-only page writes no LayerSign4.
    const qsizetype l1 = page.indexOf(QStringLiteral("<div id=\"LayerSign1\">"));
    const qsizetype l2 = page.indexOf(QStringLiteral("<div id=\"LayerSign2\">"));
    const qsizetype l3 = page.indexOf(QStringLiteral("<div id=\"LayerSign3\">"));
    ASSERT_GT(l1, 0);
    EXPECT_LT(l1, l2);
    EXPECT_LT(l2, l3);
    // The lead text stands outside the wrappers; the site address with "*" for no own site.
    EXPECT_TRUE(page.contains(QStringLiteral("官网：<font style=\"FONT-FAMILY: 宋体; COLOR: #FF0000; FONT-SIZE: 16px\">www.*.kestrune.example</font>")));
    EXPECT_TRUE(page.contains(QStringLiteral("我的&nbsp;小店")));
    EXPECT_FALSE(page.contains(QStringLiteral("<!--*Shop*Name*-->")));
    EXPECT_TRUE(page.endsWith(QStringLiteral("</td></tr></table>\r</body>\r</html>")));
    // Rebuilt from fresh inputs with the same edits, the page must come out identical, so the
    // build depends only on its input.
    SignTextInput again = textInput();
    again.text[1] = in.text[1];
    again.style[0].colour = QStringLiteral("ABCDEF");
    EXPECT_EQ(BuildSignTextPage(again), page); // same inputs, same page
}

// A text of only spaces counts as empty; with both texts empty and the site hidden, no layer div
// is written, only the background cell.
TEST(SignPage, EmptyTextsAndHiddenSiteLeaveTheEmptyCell)
{
    SignTextInput in = textInput();
    in.text[0] = QStringLiteral("   ");
    in.text[1].clear();
    in.siteShown = false;
    const QString page = BuildSignTextPage(in);
    EXPECT_TRUE(page.contains(QStringLiteral("background=\"http://img.kestrune.example/back.jpg\"></td></tr></table>")));
    EXPECT_FALSE(page.contains(QStringLiteral("<div")));

    // Site align 2 is neither 0 nor 1, so the site's margin rows come out empty and LayerSign1
    // keeps an empty table between two CRs.
    SignTextInput odd = textInput();
    odd.siteAlign = QStringLiteral("2");
    const QString oddPage = BuildSignTextPage(odd);
    EXPECT_TRUE(oddPage.contains(QStringLiteral("<div id=\"LayerSign1\"><table width=\"950\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">\r\r</table></div>")));
}

// Web addresses only have the HTML special characters escaped; local paths become file URLs, with
// each UTF-8 byte, space and quote percent-encoded and backslashes turned into slashes.
TEST(SignPage, AddressesInAttributes)
{
    EXPECT_EQ(PageAddress(QStringLiteral("http://img.kestrune.example/a b/c.jpg?x=1&y=2")),
              u"http://img.kestrune.example/a b/c.jpg?x=1&y=2"); // ordinary addresses byte for byte
    EXPECT_EQ(PageAddress(QStringLiteral("http://x/\"><script>")), u"http://x/&quot;&gt;&lt;script&gt;");
    EXPECT_EQ(PageAddress(QStringLiteral("/home/u/我的 图.jpg")), u"file:///home/u/%E6%88%91%E7%9A%84%20%E5%9B%BE.jpg");
    EXPECT_EQ(PageAddress(QStringLiteral("/tmp/a\"b.jpg")), u"file:///tmp/a%22b.jpg");
    EXPECT_EQ(PageAddress(QStringLiteral("C:\\图片\\a.jpg")), u"file:///C:/%E5%9B%BE%E7%89%87/a.jpg");
    EXPECT_EQ(PageAddress(QString()), u"");
}

// With the sign code off, the preview page still declares the LayerSign4 rule at the sign's 950 by
// 150. The stored body has no such layer and keeps its shop name and site placeholders, which only
// the shown page fills.
TEST(SignPage, PreviewWithoutSignCode)
{
    SignTextInput in = textInput();
    SignCodeInput code = codeInput(QStringLiteral("<!--{*GIF_0*}-->"));
    code.inUse = false;
    const SignPreview p = BuildSignPreviewPage(in, code);
    EXPECT_TRUE(p.page.contains(QStringLiteral("#LayerSign4 {\r    position:absolute;\r    width:950px;\r    height:150px;\r    z-index:1;\r}\rbody {")));
    EXPECT_FALSE(p.body.contains(QStringLiteral("LayerSign4")));
    EXPECT_TRUE(p.body.contains(QStringLiteral("<!--*Shop*Name*-->"))); // the stored body keeps its placeholders
    EXPECT_TRUE(p.body.contains(QStringLiteral("<!--OfficialWebsiteURL-->")));
    EXPECT_FALSE(p.page.contains(QStringLiteral("<!--*Shop*Name*-->")));
    EXPECT_TRUE(p.body.endsWith(QStringLiteral("</td></tr></table>")));
}

// The sign code carries every marker between '|' separators. The shown back animation becomes its
// file URL at TD_GIF, TABLE_GIF and the plain Marquee markers come out empty, and the sign marquee
// block takes its text, scroll amount 5 and colour red from the marquee list.
TEST(SignPage, SignCodeLayerFillsItsMarkers)
{
    SignTextInput in = textInput();
    SignCodeInput code = codeInput(QStringLiteral("[{*TD_GIF*}|{*TABLE_GIF*}|<!--SignMarquee_Star--><m s=\"{*SignMarquee_Scrollamount*}\" "
                                                  "c=\"{*SignMarquee_FontColor*}\"><!--{*SignMarquee_Text*}--></m><!--SignMarquee_End-->|"
                                                  "<!--OfficialWebsiteURL-->|<!--*Shop*Name*-->|<!--{*Marquee_Text*}-->{*Marquee_Scrollamount*}]"));
    code.backAnim = QStringLiteral("/home/u/动画.gif");
    code.backAnimShown = true;
    const SignPreview p = BuildSignPreviewPage(in, code);
    EXPECT_TRUE(p.page.contains(QStringLiteral("<div id=\"LayerSign4\">[file:///home/u/%E5%8A%A8%E7%94%BB.gif||<m s=\"5\" c=\"red\">走马灯</m>|"
                                               "www.*.kestrune.example|我的&nbsp;小店|]</div>")));

    // With the marquee and the back animation off, BuildSignCodeLayer alone drops the block's
    // outer markers but leaves its inner markers and an empty colour.
    code.marquee[0] = QStringLiteral("0");
    code.backAnimShown = false;
    const QString hidden = BuildSignCodeLayer(code);
    EXPECT_TRUE(hidden.startsWith(QStringLiteral("[||<m s=\"{*SignMarquee_Scrollamount*}\" c=\"\"><!--{*SignMarquee_Text*}--></m>|")));
}

// Hidden favourites lose the whole block; shown ones wrap the text in a link with its href
// escaped, or keep the bare text when no link is given.
TEST(SignPage, FavouritesBlock)
{
    const QString s = QStringLiteral("a<!--SignFavorites_Star-->收藏<!--SignFavorites_End-->b");
    EXPECT_EQ(FillFavourites(s, false, QStringLiteral("http://f")), u"ab");
    EXPECT_EQ(FillFavourites(s, true, QStringLiteral("http://f?a=1&b=\"2\"")),
              u"a<a href=\"http://f?a=1&b=&quot;2&quot;\" target=\"_blank\">收藏</a>b");
    EXPECT_EQ(FillFavourites(s, true, QString()), u"a收藏b");
    // A block whose end marker comes first stays as it is.
    const QString reversed = QStringLiteral("<!--SignFavorites_End-->x<!--SignFavorites_Star-->");
    EXPECT_EQ(FillFavourites(reversed, false, QString()), reversed);
    // The marquee filler likewise leaves an end-before-start pair untouched.
    const QString marquee = QStringLiteral("<!--SignMarquee_End-->x<!--SignMarquee_Star-->");
    EXPECT_EQ(FillMarquee(marquee, {QStringLiteral("1"), QStringLiteral("t")}), marquee);
}

// Row items used: 0 shown, 1 picture, 2 and 3 its width and height, 7 link, 8 and 9 the slot size.
// A 300 by 200 picture in a 150 by 68 slot scales by the smaller ratio 68/200 = 0.34 to 102 by 68.
// A 120 by 90 picture in a 100 by 100 slot scales by 100/120 to 100 by 75. A zero width keeps only
// the height, fitted to 68. Sizes that are not numbers, in the picture or the slot, let the
// picture's own values through.
TEST(SignPage, ForegroundAnimationsAreFittedIntoTheirSlots)
{
    struct Case {
        QStringList row;
        const char *expected;
    };
    const std::vector<Case> cases{
        {{"1", "http://a/0.gif", "300", "200", "", "", "", "", "150", "68"}, "<img src=\"http://a/0.gif\" width=\"102\" height=\"68\"  border=\"0\" />"},
        {{"1", "http://a/0.gif", "120", "90", "", "", "", "", "100", "100"}, "<img src=\"http://a/0.gif\" width=\"100\" height=\"75\"  border=\"0\" />"},
        {{"1", "http://a/0.gif", "0", "200", "", "", "", "", "150", "68"}, "<img src=\"http://a/0.gif\" height=\"68\"  border=\"0\" />"},
        {{"1", "http://a/0.gif", "", "", "", "", "", "http://l/\"x\"", "150", "68"},
         "<a href=\"http://l/&quot;x&quot;\" target=\"_blank\"><img src=\"http://a/0.gif\"  border=\"0\" /></a>"},
        {{"1", "http://a/0.gif", "300", "200", "", "", "", "", "", "abc"}, "<img src=\"http://a/0.gif\" width=\"300\" height=\"200\"  border=\"0\" />"},
        {{"1", "http://a/0.gif", "3x", "200", "", "", "", "", "150", "68"}, "<img src=\"http://a/0.gif\" width=\"3x\" height=\"200\"  border=\"0\" />"},
    };
    for (const Case &c : cases) {
        StrArray a = StrArray::table(10, 10);
        for (int k = 0; k < c.row.size(); ++k)
            a(0, k) = c.row[k];
        EXPECT_EQ(ForeAnimElement(a, 0), QString::fromUtf8(c.expected)) << c.row.join(u',').toStdString();
    }
    // Row 0 is shown but has no picture and row 1 has a picture but is hidden, so both slots end
    // empty once leftover markers are removed; only row 2 yields an image.
    StrArray a = StrArray::table(10, 10);
    a(0, 0) = QStringLiteral("1");           // shown without picture
    a(1, 1) = QStringLiteral("http://a/1.gif"); // hidden
    a(2, 0) = QStringLiteral("1");
    a(2, 1) = QStringLiteral("http://a/2.gif");
    const QString s = RemoveLeftoverMarkers(FillForeAnims(QStringLiteral("<!--{*GIF_0*}-->|<!--{*GIF_1*}-->|<!--{*GIF_2*}-->"), a));
    EXPECT_EQ(s, u"||<img src=\"http://a/2.gif\"  border=\"0\" />");
}

// The box list holds shown, top, left, the top and left minimums, and two further sizes. Each
// offset is the margin minus its minimum: top 12 - 2 = 10 and left 30 - 10 = 20 size the spacer
// cell, and a zero offset in one direction drops that row or column.
TEST(SignPage, SearchBoxPlacementInTheTablesOrder)
{
    const QString p = QStringLiteral("P");
    auto box = [](const char *t, const char *l, const char *tMin, const char *lMin) {
        return QStringList{QStringLiteral("1"), QString::fromUtf8(t), QString::fromUtf8(l), QString::fromUtf8(tMin), QStringLiteral("60"),
                           QString::fromUtf8(lMin), QStringLiteral("500")};
    };
    EXPECT_EQ(SearchBoxPlacement(p, box("12", "30", "2", "10")),
              QStringList({"<table width=\"242\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">", "  <tr>",
                           "    <td width=\"20\" height=\"10\"></td>", "    <td width=\"222\"></td>", "  </tr>", "  <tr>",
                           "    <td height=\"22\"></td>", "    <td align=\"left\" valign=\"top\">P</td>", "  </tr>", "</table>"})
                  .join(CR));
    EXPECT_EQ(SearchBoxPlacement(p, box("0", "30", "2", "10")),
              QStringList({"<table width=\"242\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">", "  <tr>",
                           "    <td width=\"20\" height=\"22\"></td>", "    <td width=\"222\" align=\"left\" valign=\"top\">P</td>",
                           "  </tr>", "</table>"})
                  .join(CR));
    EXPECT_EQ(SearchBoxPlacement(p, box("10", "0", "5", "0")),
              QStringList({"<table width=\"222\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">", "  <tr>", "    <td height=\"5\"></td>",
                           "  </tr>", "  <tr>", "    <td height=\"25\" align=\"left\" valign=\"top\">P</td>", "  </tr>", "</table>"})
                  .join(CR));
    // All-zero, negative or half-typed margins place nothing, so the picture markup comes back as
    // it is.
    EXPECT_EQ(SearchBoxPlacement(p, box("0", "0", "0", "0")), u"P");
    EXPECT_EQ(SearchBoxPlacement(p, box("-3", "30", "2", "10")), u"P");
    EXPECT_EQ(SearchBoxPlacement(p, box("1", "", "2", "10")), u"P"); // half-typed margin: P alone

    // Item 9 is a template whose SearchBoxCode marker takes the box's image; the filled template
    // then replaces the SearchBox marker in the page.
    const QStringList wrapped{QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QString(),
                              QStringLiteral("0"), QString(), QString(), QString(), QStringLiteral("<i><!--{*SearchBoxCode*}--></i>")};
    EXPECT_EQ(FillSearchBox(QStringLiteral("[<!--{*SearchBox*}-->]"), wrapped, QStringLiteral("http://img/s.gif")),
              u"[<i><img src=\"http://img/s.gif\" border=\"0\" /></i>]");
}

// With the second flag false, no LayerSign4 rule is written and both placeholders are filled; with
// the third flag false, the site placeholder stays.
TEST(SignPage, FirstPreviewFromTheStoredBody)
{
    const QString body = QStringLiteral("<b><!--*Shop*Name*--><!--OfficialWebsiteURL--></b>");
    const QString page = FirstSignPreviewPage(body, false, true, QStringLiteral("www.s.kestrune.example"), QStringLiteral("店"));
    EXPECT_FALSE(page.contains(QStringLiteral("#LayerSign4")));
    EXPECT_TRUE(page.endsWith(QStringLiteral("<body>\r<b>店www.s.kestrune.example</b>\r</body>\r</html>")));
    EXPECT_TRUE(FirstSignPreviewPage(body, true, false, QString(), QString()).contains(QStringLiteral("<!--OfficialWebsiteURL-->")));
}

class SignPageFile : public testsupport::AppTest {};

// Characters outside GBK become decimal numeric references to their code points, 54620 and 128512
// here, while the CR passes through as a byte. The old content is replaced, and no .tmp file is
// left behind.
TEST_F(SignPageFile, WrittenInGbkWithReferencesForWhatItLacks)
{
    const QString path = installDir() + QStringLiteral("/picview.html");
    testsupport::writeBytes(path, QByteArray("old old old old"));
    WriteSignPage(path, QStringLiteral("店\r한😀"));
    const QByteArray bytes = testsupport::readBytes(path);
    EXPECT_EQ(bytes, platform::gbk::encode(QStringLiteral("店")) + QByteArray("\r&#54620;&#128512;"));
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".tmp")));
}
