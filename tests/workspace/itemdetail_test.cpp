/*
 * Tests for the item-detail page generators. Each Build* function takes a record of
 * "{,}"-separated fields in "</F>"-ended sections, replaces the marked region of
 * state.mstrPageCode, and fills state.panels with geometry and the paths of GBK-encoded pane
 * files. The counts of matching and similar items reach the test through ctx.labDPBB and
 * ctx.labXGBB. FitPane scales a picture size into a preview pane, and the Place* functions read
 * copy-button positions.
 */
#include "workspace/generators/itemdetail.h"

#include "core/paths.h"
#include "platform/gbk.h"
#include "tests/support/test_support.h"
#include "tests/workspace/fixtures.h"
#include "workspace/template/templatetext.h"

#include <QDir>

using namespace workspace;
using testsupport::show;

namespace {

// Builds one "{,}" list of n slots with the given index/value pairs filled and a trailing "{,}".
// For example, list(3, {{1, "a"}}) gives "{,}a{,}{,}". Each index must be below n.
QString list(int n, std::initializer_list<std::pair<int, QString>> set)
{
    QStringList items(n);
    for (const auto &[k, v] : set)
        items[k] = v;
    return items.join(QStringLiteral("{,}")) + QStringLiteral("{,}");
}

class ItemDetailTest : public testsupport::AppTest {
protected:
    // Each test gets a created temp folder for the pane files the generators write. The two labels
    // point at dpbb and xgbb, so the counts the generators report can be compared directly.
    void SetUp() override
    {
        AppTest::SetUp();
        ctx.tempDir = installDir() + "/temp";
        QDir().mkpath(ctx.tempDir);
        ctx.labAboutMe = "2";
        ctx.labViewFlag = "1";
        ctx.labDPBB = &dpbb;
        ctx.labXGBB = &xgbb;
    }
    // Pane files are written GBK-encoded, so they are decoded before their text is searched.
    QString page(const QString &file) { return platform::gbk::decode(testsupport::readBytes(file)); }
    GeneratorContext ctx;
    QString dpbb, xgbb;
    PageState state;
};

} // namespace

// The longer side becomes 100 and the other side is scaled and truncated. For example, 600x450
// gives 450*100/600 = 75, and 300x299 gives 99.67, which becomes 99. A size of 80x60, already
// within 100, is kept.
TEST(FitPane, Truncates)
{
    EXPECT_EQ(FitPane("600", "450"), std::make_pair(QString("100"), QString("75")));
    EXPECT_EQ(FitPane("200", "800"), std::make_pair(QString("25"), QString("100")));
    EXPECT_EQ(FitPane("300", "299"), std::make_pair(QString("100"), QString("99")));
    EXPECT_EQ(FitPane("80", "60"), std::make_pair(QString("80"), QString("60")));
    EXPECT_EQ(FitPane("70000", "35000"), std::make_pair(QString("100"), QString("50"))); // no 16-bit limit
}

TEST_F(ItemDetailTest, ItemPictures)
{
    // Leading fields give the left (10) and height (400) of the picture panel and the width (600)
    // in the size label. The three sections that follow hold eight URLs, eight captions and eight
    // "w,h" sizes.
    const QString rec = "0{,}10{,}20{,}730{,}400{,}600{,}0{,}</F>" + list(8, {{0, "http://p/a.jpg"}, {1, "http://p/b.jpg"}, {2, "http://p/c.jpg"}}) +
                        "</F>" + list(8, {{1, "侧面"}}) + "</F>" + list(8, {{0, "600,450"}, {1, "200,800"}, {2, "wide"}}) + "</F>{,}</F>";
    state.mstrPageCode = "<!--BBPic_Code_Star-->x<!--BBPic_Code_End-->";
    BuildGoodsPicCode(state, rec, ctx);
    const ItemPanels &p = state.panels;
    EXPECT_EQ(p.goodsPic.left, 10);
    EXPECT_EQ(p.goodsPic.height, 400);
    EXPECT_EQ(p.labBBPicInfo, u"尺寸(像素) 宽度：600 高度：不限 [图片大于此范围时将自动对图片进行剪裁]"_qs);
    // Only picture 1 has a caption, so only it gets a font line. Picture 2's size "wide" leaves
    // its img tag without width and height.
    EXPECT_EQ(state.mstrPageCode,
              "<img src=\"http://p/a.jpg\" width=\"600\" height=\"450\" /><br /><br />"
              "<img src=\"http://p/b.jpg\" width=\"200\" height=\"800\" /><br /><font size=\"3\">侧面</font><br /><br />"
              "<img src=\"http://p/c.jpg\" /><br /><br />");
    EXPECT_EQ(p.panes[0].width, "100");
    EXPECT_EQ(p.panes[0].height, "75");
    EXPECT_EQ(p.panes[1].width, "25");
    EXPECT_EQ(p.panes[1].height, "100");
    EXPECT_EQ(p.panes[2].width, ""); // a size that is not two numbers: a pane without size
    // Slot 5 has no URL, so its pane page shows the no-picture text instead of an image.
    EXPECT_TRUE(page(p.panes[5].file).contains(u"没有图片"_qs));
    EXPECT_TRUE(page(p.panes[0].file).contains("http://p/a.jpg"));
}

TEST_F(ItemDetailTest, DisplayBuildLeavesThePageAlone)
{
    // With the view flag at "0", the builders must not touch the page code, yet the matching-item
    // label is still set from the template's record.
    ctx.labViewFlag = "0";
    const QString tpl = wsfixtures::itemDetail();
    state.mstrPageCode = PageCode(tpl);
    const QString before = state.mstrPageCode;
    BuildGoodsPicCode(state, SectionText(tpl, "HTML_GoodsPic_Set"), ctx);
    BuildGoodsTextCode(state, SectionText(tpl, "HTML_GoodsText_Set"), ctx);
    BuildCollocationCode(state, SectionText(tpl, "HTML_Collocation_Goods"), ctx);
    EXPECT_EQ(state.mstrPageCode, before);
    EXPECT_EQ(dpbb, u"已设置 5 个搭配宝贝。"_qs);
}

TEST_F(ItemDetailTest, DescriptionPage)
{
    state.mstrPageCode = "[<!--BBText_Code_Star-->x<!--BBText_Code_End-->]";
    // U+0E01 has no GBK form. The page code keeps the character, while the written description
    // file carries it as &#3585; (0x0E01).
    BuildGoodsTextCode(state, "0{,}10{,}700{,}730{,}300{,}</F><p>描述 \u0E01</p></F>{,}</F>{,}</F>{,}</F>", ctx);
    EXPECT_EQ(state.mstrPageCode, u"[<p>描述 \u0E01</p>]"_qs);
    const ItemPanels &p = state.panels;
    EXPECT_EQ(p.goodsWeb.left, 1);
    EXPECT_EQ(p.goodsWeb.top, 150);
    EXPECT_EQ(p.goodsWeb.width, 728);
    EXPECT_EQ(p.goodsWeb.height, 149);
    // The description file uses lone CR line ends and is compared as GBK bytes.
    EXPECT_EQ(testsupport::readBytes(p.goodsInfoFile),
              platform::gbk::encode(u"<html>\r<head>\r<title>宝贝描述信息</title>\r<style type=\"text/css\">\r<!--\rimg{border:0px}\r"
                                    "a:link{text-decoration: none}\ra:hover{text-decoration: none}\r-->\r</style></head>\r<body>\r"
                                    "<p>描述 "_qs) +
                  "&#3585;</p></body></html>");
    BuildBuyNoteCode(state, "0{,}1{,}2{,}3{,}4{,}</F>须知</F>{,}</F>{,}</F>{,}</F>", ctx);
    EXPECT_TRUE(page(state.panels.noteFile).contains(u"<title>购买须知</title>"_qs));
}

TEST_F(ItemDetailTest, MatchingItemsInRows)
{
    // Builds a collocation record with twenty slots per list; only the used indices get a URL, a
    // name and a price. The "columns" argument sets the items per row, and 720 is the table width.
    const auto rec = [](const QString &columns, std::initializer_list<int> used) {
        QStringList urls(20), pics(20), names(20), prices(20), reasons(20);
        for (int k : used) {
            urls[k] = "u" + QString::number(k);
            names[k] = "n" + QString::number(k);
            prices[k] = "128.00";
        }
        const auto join = [](const QStringList &l) { return l.join("{,}") + "{,}"; };
        return "0{,}1{,}2{,}3{,}4{,}</F>{,}{,}160{,}160{,}" + columns + "{,}720{,}</F><div><!--Collocation_Code--></div></F>"
               "<tr><!--Goods_Code1--><!--Goods_Code2--><!--Goods_Code3--><!--Goods_Code4--></tr></F>"
               "<td><!--Name-->/<!--Price-->/<!--Sell_URL--></td></F>" +
               join(urls) + "</F>" + join(pics) + "</F>" + join(names) + "</F>" + join(prices) + "</F>" + join(reasons) + "</F>";
    };
    const QString region = "<!--Collocation_Code_Star-->x<!--Collocation_Code_End-->";
    state.mstrPageCode = region;
    // Five items at four per row make two rows. The short second row keeps its unused
    // Goods_Code2..4 markers.
    BuildCollocationCode(state, rec("4", {0, 1, 2, 3, 4}), ctx);
    EXPECT_EQ(state.mstrPageCode,
              "<div><table width=\"720\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">"
              "<tr><td>n0/128.oo/u0</td><td>n1/128.oo/u1</td><td>n2/128.oo/u2</td><td>n3/128.oo/u3</td></tr>"
              "<tr><td>n4/128.oo/u4</td><!--Goods_Code2--><!--Goods_Code3--><!--Goods_Code4--></tr></table></div>");
    EXPECT_EQ(dpbb, u"已设置 5 个搭配宝贝。"_qs);

    state.mstrPageCode = region;
    // Filled slots are packed into neighbouring cells, so slot 15 follows slot 0 with no empty
    // cells between.
    BuildCollocationCode(state, rec("4", {0, 15}), ctx);
    EXPECT_TRUE(state.mstrPageCode.contains("<tr><td>n0/128.oo/u0</td><td>n15/128.oo/u15</td><!--Goods_Code3-->"));

    // A column count that is not a positive number counts as 1.
    for (const char *bad : {"0", "", "x", "-2"}) {
        state.mstrPageCode = region;
        BuildCollocationCode(state, rec(QString::fromLatin1(bad), {0, 1}), ctx);
        EXPECT_EQ(state.mstrPageCode.count("<tr>"), 2) << bad;
    }

    state.mstrPageCode = region;
    // With no filled slots, the region, markers included, is left as it was, and the label still
    // reports 0.
    BuildCollocationCode(state, rec("4", {}), ctx);
    EXPECT_EQ(state.mstrPageCode, region);
    EXPECT_EQ(dpbb, u"已设置 0 个搭配宝贝。"_qs);

    // Lists shorter than twenty entries read the rest as empty.
    state.mstrPageCode = "<!--Similar_Code_Star-->x<!--Similar_Code_End-->";
    // Each list here has one entry, and the table-width field is empty, so the table's width
    // attribute is empty too.
    BuildSimilarCode(state, "0{,}1{,}2{,}3{,}4{,}</F>{,}</F><!--Similar_Code--></F><tr><!--Goods_Code1--></tr></F><!--Name--></F>u{,}</F>p{,}</F>n{,}</F>1.005{,}</F>", ctx);
    EXPECT_EQ(xgbb, u"已设置 1 个相关宝贝。"_qs);
    EXPECT_EQ(state.mstrPageCode, "<table width=\"\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\"><tr>n</tr></table>");
}

TEST_F(ItemDetailTest, CopyButtonsSkipWhatCannotBeRead)
{
    // Fields 1 and 2 hold left and top. One that does not parse, such as "x", or is absent in an
    // empty record, leaves that optional unset while the other is still read.
    PlaceCopyTopCodeButton(state, "0{,}700{,}20{,}</F>");
    EXPECT_EQ(state.panels.copyTopLeft, 700);
    EXPECT_EQ(state.panels.copyTopTop, 20);
    PlaceCopyGMXZCodeButton(state, "0{,}x{,}30{,}</F>");
    EXPECT_FALSE(state.panels.copyGMXZLeft.has_value());
    EXPECT_EQ(state.panels.copyGMXZTop, 30);
    PlaceCopyPicXQCodeButton(state, "");
    EXPECT_FALSE(state.panels.copyPicXQTop.has_value());
}
