/*
 * Tests the picture generators: the carousel, the scrolling strip and the goods slot, each fed a
 * template instance block and a marked region. The carousel writes both page variants:
 * mstrPageCode gets a marquee table and mstrTBPageCode a slider list. It collapses to one plain
 * element when only one picture is set, and removes the region when none is. ten() builds the
 * ten-slot "{,}" lists the records use, and carousel() wraps pictures, links and alt texts into
 * instance 0 with a 750 by 250 size. Each test checks the exact markup and, where given, the
 * position row.
 */
#include "workspace/generators/pictures.h"

#include "workspace/generators/generatorbase.h"
#include "tests/support/test_support.h"
#include "tests/workspace/fixtures.h"
#include "workspace/template/templatetext.h"

using namespace workspace;
using testsupport::errorOf;
using testsupport::show;

namespace {

// A "{,}" list of ten items with the given ones set.
QString ten(std::initializer_list<std::pair<int, QString>> set)
{
    // Ten empty items; the trailing "{,}" added by join makes the list split into eleven, the last
    // empty. For example, {{3,"P3"}} gives three empty items, "P3", then six more.
    QStringList items(10);
    for (const auto &[k, v] : set)
        items[k] = v;
    return items.join(QStringLiteral("{,}")) + QStringLiteral("{,}");
}

QString carousel(const QString &pics, const QString &links, const QString &alts)
{
    // Field 0 is the position, and field 1 holds the width (750) and height (250) used by every
    // element.
    return QStringLiteral("{**LB_Pic_0}\r\n0{,}7{,}8{,}</F>\r\n750{,}250{,}</F>") + pics + QStringLiteral("</F>") + links +
           QStringLiteral("</F>") + alts + QStringLiteral("</F>{,}</F>{,}</F>{,}</F>{,}</F>{,}</F>{//LB_Pic_0}");
}

// The brackets show that the text around the region survives while its markers go.
const QString kRegion = QStringLiteral("[<!--LBT_Code0_Star-->x<!--LBT_Code0_End-->]");

} // namespace

TEST(Carousel, OnePictureIsTheSameElementInBothVariants)
{
    // A single picture in the first, a middle or the last slot gives one plain element in both
    // variants, with or without a link.
    for (int k : {0, 6, 9}) {
        for (const QString &link : {QString(), QStringLiteral("http://s/a.htm")}) {
            PageState page;
            page.mstrCarouselButPos = NewPositionTable(1);
            page.mstrPageCode = page.mstrTBPageCode = kRegion;
            BuildCarouselCode(page, carousel(ten({{k, "http://p/1.jpg"}}), ten({{k, link}}), ten({{k, "图"}})), 0);
            const QString el = "[" + PictureElement("http://p/1.jpg", link, "图", "750", "250") + "]";
            EXPECT_EQ(page.mstrPageCode, el) << k;
            EXPECT_EQ(page.mstrTBPageCode, el) << k;
            EXPECT_EQ(page.mstrCarouselButPos.row(0), (QStringList{"0", "7", "8", ""}));
        }
    }
    EXPECT_EQ(PictureElement("p", "l", "a", "1", "2"),
              "<a href=\"l\" target=\"_blank\"><img src=\"p\" alt=\"a\" width=\"1\" height=\"2\" border=\"0\" /></a>");
    // An empty link drops the anchor and leaves only the img.
    EXPECT_EQ(PictureElement("p", "", "a", "1", "2"), "<img src=\"p\" alt=\"a\" width=\"1\" height=\"2\" border=\"0\" />");
}

TEST(Carousel, PicturesAtThreeAndSeven)
{
    PageState page;
    page.mstrCarouselButPos = NewPositionTable(1);
    page.mstrPageCode = page.mstrTBPageCode = kRegion;
    // Two pictures, at slots 3 and 7, with a link only for slot 3.
    BuildCarouselCode(page, carousel(ten({{3, "P3"}, {7, "P7"}}), ten({{3, "L3"}}), ten({{3, "A3"}, {7, "A7"}})), 0);
    // Display variant: a table whose background is the first picture, and a marquee whose
    // scrollamount equals the width (750). It holds one element per picture in slot order.
    EXPECT_EQ(page.mstrPageCode,
              "[<table width=\"750\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\"><tr><td height=\"250\" background=\"P3\">"
              "<marquee scrollamount=\"750\" scrolldelay=\"1000\" behavior=\"alternate\" direction=\"left\" height=\"250\" width=\"750\">"
              "<a href=\"L3\" target=\"_blank\"><img src=\"P3\" alt=\"A3\" width=\"750\" height=\"250\" border=\"0\" /></a>"
              "<img src=\"P7\" alt=\"A7\" width=\"750\" height=\"250\" border=\"0\" /></marquee></td></tr></table>]");
    // Slider variant: one li per picture, with "\r" line breaks. The second picture keeps an
    // anchor with href="" even though it has no link, unlike the display variant.
    EXPECT_EQ(page.mstrTBPageCode,
              "[<table width=\"750\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\">\r<tr><td  align=\"left\" valign=\"top\" "
              "height=\"250\"><DIV style=\"WIDTH: 750px; HEIGHT: 250px\" class=\"slider-promo J_Slider J_TWidget\" "
              "data-widget-config=\"{'effect':'fade','contentCls': 'lst-main', 'navCls': 'lst-trigger', 'activeTriggerCls': "
              "'current'}\" data-widget-type=\"Slide\" data-type=\"fade\">\r<ul class=lst-main>\r"
              "<li><A style=\"WIDTH: 750px; HEIGHT: 250px\" href=\"L3\" target=_blank><img src=\"P3\" alt=\"A3\"></A></li>"
              "<li><A style=\"WIDTH: 750px; HEIGHT: 250px\" href=\"\" target=_blank><img src=\"P7\" alt=\"A7\"></A></li>"
              "\r</ul></DIV></td></tr>\r</table>]");
}

TEST(Carousel, NoPictureRemovesTheRegionFromBothVariants)
{
    PageState page;
    page.mstrCarouselButPos = NewPositionTable(1);
    page.mstrPageCode = page.mstrTBPageCode = kRegion;
    // With no pictures the region and its markers are removed from both variants. The next check
    // passes a list of only three items (a, b and an empty one), so reading item 9 fails with 9.
    BuildCarouselCode(page, carousel(ten({}), ten({}), ten({})), 0);
    EXPECT_EQ(page.mstrPageCode, "[]");
    EXPECT_EQ(page.mstrTBPageCode, "[]");
    // A picture list that does not reach item 9 stops the generator.
    EXPECT_EQ(errorOf([&] { BuildCarouselCode(page, carousel("a{,}b{,}", ten({}), ten({})), 0); }), 9);
}

TEST(ScrollPictures, StripAndLinks)
{
    // Field 0 holds the position (0,1,2), the picture size 120 by 90 and the strip size 750 by
    // 130; the alt list sets only slot 4.
    const auto strip = [](const QString &pics, const QString &links) {
        return QStringLiteral("{**ScrollPic_2}0{,}1{,}2{,}120{,}90{,}750{,}130{,}</F>") + pics + "</F>" + links + "</F>" +
               ten({{4, "四"}}) + "</F>{//ScrollPic_2}";
    };
    PageState page;
    page.mstrScrollPicButPos = NewPositionTable(3);
    page.mstrPageCode = "<!--ScrollPic_Code2_Star-->x<!--ScrollPic_Code2_End-->";
    // Pictures in slots 0 and 4: slot 0 gets an empty alt and no anchor, slot 4 the link and its
    // alt, and the marquee scrolls by 1.
    BuildScrollPicCode(page, strip(ten({{0, "A"}, {4, "B"}}), ten({{4, "http://l/4"}})), 2);
    EXPECT_EQ(page.mstrPageCode,
              "<table width=\"750\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\"><tr><td height=\"130\"><marquee "
              "scrollamount=\"1\" behavior=\"alternate\" direction=\"left\" height=\"130\" width=\"750\">"
              "<img src=\"A\" alt=\"\" width=\"120\" height=\"90\" border=\"0\" />"
              "<a href=\"http://l/4\" target=\"_blank\"><img src=\"B\" alt=\"四\" width=\"120\" height=\"90\" border=\"0\" /></a>"
              "</marquee></td></tr></table>");
    // Row 2 matches instance 2; column 1 is the second position item.
    EXPECT_EQ(page.mstrScrollPicButPos(2, 1), "1");
    page.mstrPageCode = "a<!--ScrollPic_Code2_Star-->x<!--ScrollPic_Code2_End-->b";
    // No pictures removes the region with its markers.
    BuildScrollPicCode(page, strip(ten({}), ten({})), 2);
    EXPECT_EQ(page.mstrPageCode, "ab");
}

TEST(GoodsSlot, TemplateFilledInOrder)
{
    const auto slot = [](const QString &name, const QString &price, const QString &tpl) {
        // Field 1 holds the name and price, field 2 the picture, field 3 the sell address, and
        // field 5 the slot template.
        return "{**Goods_0}0{,}1{,}2{,}</F>" + name + "{,}" + price + "{,}</F>http://p/g.jpg{,}</F>http://s/g.htm{,}</F>{,}</F>" +
               tpl + "{,}</F>{,}</F>{,}</F>{,}</F>{,}</F>{//Goods_0}";
    };
    // Line breaks in the slot template are kept, and each placeholder may appear more than once.
    const QString tpl = "<a href=\"<!--Sell_URL-->\"><img src=\"<!--Picture-->\"></a>\r\n<!--Name-->|<!--Name-->|<!--Price-->";
    const struct {
        QString name, price, out;
    } cases[] = {
        {"裙", "99.00", "<a href=\"http://s/g.htm\"><img src=\"http://p/g.jpg\"></a>\r\n裙|裙|99.oo"},
        {"裙", "99.5", "<a href=\"http://s/g.htm\"><img src=\"http://p/g.jpg\"></a>\r\n裙|裙|99.5"},
        {"特价<!--Price-->", "1.00", "<a href=\"http://s/g.htm\"><img src=\"http://p/g.jpg\"></a>\r\n特价1.oo|特价1.oo|1.oo"},
    };
    for (const auto &c : cases) {
        PageState page;
        page.mstrGoodsButPos = NewPositionTable(1);
        page.mstrPageCode = "<!--Goods_Code0_Star-->x<!--Goods_Code0_End-->";
        BuildGoodsCode(page, slot(c.name, c.price, tpl), 0);
        EXPECT_EQ(page.mstrPageCode, c.out) << show(c.name + c.price);
    }
}

TEST(PictureGenerators, FixtureInstancesBuild)
{
    const QString tpl = wsfixtures::shopHome();
    PageState page;
    page.mstrPageCode = PageCode(tpl);
    page.mstrGoodsButPos = NewPositionTable(3);
    page.mstrScrollPicButPos = NewPositionTable(2);
    page.mstrCarouselButPos = NewPositionTable(2);
    for (int i = 0; i < 3; ++i)
        BuildGoodsCode(page, SectionText(tpl, "HTML_Goods_Set"), i);
    for (int i = 0; i < 2; ++i)
        BuildScrollPicCode(page, SectionText(tpl, "HTML_ScrollPic_Set"), i);
    // The carousel rewrites both variants, so the second variant is seeded from the code after the
    // goods and strip passes.
    page.mstrTBPageCode = page.mstrPageCode;
    for (int i = 0; i < 2; ++i)
        BuildCarouselCode(page, SectionText(tpl, "HTML_LB_Pic"), i);
    // Instance text from the fixture: a ".00" goods price, both carousel regions gone, and the
    // slider only in the second variant.
    EXPECT_TRUE(page.mstrPageCode.contains("99.oo"));
    EXPECT_FALSE(page.mstrPageCode.contains("Goods_Code"));
    EXPECT_FALSE(page.mstrPageCode.contains("LBT_Code"));
    EXPECT_TRUE(page.mstrTBPageCode.contains("slider-promo"));
    EXPECT_FALSE(page.mstrPageCode.contains("slider-promo"));
    EXPECT_TRUE(page.mstrPageCode.contains("lb3.jpg"));
}
