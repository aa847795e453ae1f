/*
 * Tests BuildPage, which runs every module generator over a template for a WorkspaceModel and a
 * PageState, fills the BuildResult and writes the page file. SetUp prepares the global user name,
 * user path, temp directory and user info table that the builder reads. take() copies the template
 * header and its module counts into the model as the loader does; build() is take() followed by
 * BuildPage. withCounts changes one item of the header's counts list, so the tests can check how
 * each count skips or builds its module kind. The checks cover both page variants, the written
 * file, the position tables, the own-site address, item-detail view builds, partial failure and
 * preview.
 */
#include "workspace/build/pagebuilder.h"

#include "core/globals.h"
#include "core/paths.h"
#include "core/recordtext.h"
#include "platform/gbk.h"
#include "tests/support/test_support.h"
#include "tests/workspace/fixtures.h"
#include "workspace/build/pagefile.h"
#include "workspace/template/loader.h"
#include "workspace/template/templatetext.h"

#include <QDir>

using namespace workspace;
using testsupport::errorOf;
using testsupport::show;

namespace {

class PageBuilderTest : public testsupport::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        gUserName = QStringLiteral("demo");
        gstrUserPath = core::paths::userDir(gUserName);
        QDir().mkpath(core::paths::userTempDir(gstrUserPath));
        // Row 0 with columns 0..30; column 12 supplies the site label for the own-site address
        // (see OwnSiteAddress).
        gstrUserInfo.ReDim(0, 30);
    }
    // Puts a template's header and counts into the model, as the loader does.
    void take(const QString &tpl)
    {
        model.mstrHead = ParseHeader(core::GetMidText(tpl, kHeadStart, kHeadEnd));
        // One count per module kind; BuildPage reads them from the model rather than from the
        // template text.
        model.mintModuleCount = SplitList(model.mstrHead(0, lineCounts));
        // Item itemKind of the version line tells the builder what kind of page this is;
        // ItemDetailDisplayAndViewBuilds sets it to "1" to get shop-home behaviour.
        model.labels.labAboutMe = SplitList(model.mstrHead(0, lineVersion))(itemKind);
    }
    void build(const QString &tpl)
    {
        take(tpl);
        BuildPage(tpl, model, page, result);
    }
    // Takes tpl by value and swaps the whole header block for one rebuilt by HeaderBlock, so only
    // the chosen count item differs.
    static QString withCounts(QString tpl, int index, const QString &value)
    {
        const QString head = core::GetMidText(tpl, kHeadStart, kHeadEnd);
        StrArray h = ParseHeader(head);
        StrArray c = SplitList(h(0, lineCounts));
        c(index) = value;
        h(0, lineCounts) = JoinList(c);
        return tpl.replace(kHeadStart + head + kHeadEnd, HeaderBlock(h));
    }
    WorkspaceModel model;
    PageState page;
    BuildResult result;
};

} // namespace

TEST_F(PageBuilderTest, SampleShopHome)
{
    const QString tpl = wsfixtures::shopHome();
    build(tpl);
    EXPECT_EQ(result.width, 950);
    EXPECT_EQ(result.height, 1800);
    EXPECT_TRUE(result.display);
    // A display build writes temp.html into the user's temp directory.
    EXPECT_EQ(result.pageFile, core::paths::join(core::paths::userTempDir(gstrUserPath), "temp.html"));
    // The file holds pageText encoded as GBK with one trailing "\r\n".
    EXPECT_EQ(platform::gbk::decode(testsupport::readBytes(result.pageFile)), result.pageText + "\r\n");

    // Every generated region is gone from the display variant; the wrappers stay there.
    for (const char *gone : {"Sign_Code", "LBT_Code", "Txt_Code", "IM_Code", "ScrollPic_Code", "Goods_Code",
                             "<!--ShopHomeURL_Code-->", "<!--FavoritesURL_Code-->", "BackgroundColor"})
        EXPECT_FALSE(page.mstrPageCode.contains(QString::fromLatin1(gone))) << gone;
    // Generated regions lose their markers, but the Bottom wrapper and the custom-area markers
    // stay in the display variant.
    EXPECT_TRUE(page.mstrPageCode.contains("<!--Bottom-Star-->"));
    EXPECT_TRUE(page.mstrPageCode.contains("<!--Custom_WP_Code0_Star-->"));
    EXPECT_TRUE(page.mstrPageCode.contains("<bgsound src=\"http://img.kestrune.example/mb/music.mp3\" loop=3>"));
    EXPECT_TRUE(page.mstrPageCode.contains("<div class=\"sign\" style=\"background:url(http://img.kestrune.example/mb/sign.jpg)\"><a href=\"http://www.*.kestrune.example/\">示例店铺</a></div>"));
    EXPECT_TRUE(page.mstrPageCode.contains("<a href=\"http://rate.market.example/0.htm\">信用评价</a>"));
    // The variants differ only in the carousels.
    EXPECT_TRUE(page.mstrTBPageCode.contains("slider-promo"));
    // The display variant gets the marquee carousel; the slider form appears only in
    // mstrTBPageCode.
    EXPECT_TRUE(page.mstrPageCode.contains("<marquee scrollamount=\"750\""));
    // The page text lacks the wrappers and the markers of the counted custom areas.
    for (const char *gone : {"<!--Bottom-", "<!--Custom_", "<!--Bgsound_"})
        EXPECT_FALSE(result.pageText.contains(QString::fromLatin1(gone))) << gone;
    // Position tables: rows 0..n.
    EXPECT_EQ(page.mstrGoodsButPos.UBound(1), 3);
    // Row 2 is the third goods instance's position, copied from its record.
    EXPECT_EQ(page.mstrGoodsButPos.row(2), (QStringList{"0", "800", "1100", ""}));
    EXPECT_EQ(page.mstrCarouselButPos(1, 2), "560");
    EXPECT_EQ(page.mstrSignButPos.UBound(1), 1);
    EXPECT_EQ(page.mstrCustomRightButPos.row(1), (QStringList{"0", "900", "420", ""}));
    EXPECT_EQ(page.mstrIMButPos(0, 1), "30");
}

TEST_F(PageBuilderTest, CountsSkipOrBuildTheirKind)
{
    const QString tpl = wsfixtures::shopHome();
    // A count of "0", an empty one or a non-number all skip the kind: its table is left
    // unallocated and its regions keep their markers.
    for (const char *skip : {"0", "", "abc"}) {
        build(withCounts(tpl, kindText, QString::fromLatin1(skip)));
        EXPECT_TRUE(page.mstrPageCode.contains("<!--Txt_Code0_Star-->")) << skip;
        EXPECT_FALSE(page.mstrTextButPos.isAllocated()) << skip; // cleared, not rebuilt
    }
    // A count of 1 builds instance 0 only, so the table has rows 0..1 and instance 1's region
    // keeps its markers.
    build(withCounts(tpl, kindText, "1"));
    EXPECT_EQ(page.mstrTextButPos.UBound(1), 1);
    EXPECT_TRUE(page.mstrPageCode.contains("<!--Txt_Code1_Star-->"));
    // A count list of 25 items: the build fails reading item 26.
    QString shortList = tpl;
    // Strips the last two count items at the end of the header so that the counts list is too
    // short.
    shortList.replace("0{,}0{,}</F>\r\n{/FHEAD}", "</F>\r\n{/FHEAD}");
    take(shortList);
    EXPECT_EQ(model.mintModuleCount.UBound(), 25);
    // Reading a missing count item fails with 9, as with other short lists.
    EXPECT_EQ(errorOf([&] { BuildPage(shortList, model, page, result); }), 9);
}

TEST_F(PageBuilderTest, EmptyLinkSectionLeavesItsTableWithoutRows)
{
    const QString tpl = wsfixtures::shopHome();
    build(tpl);
    EXPECT_TRUE(page.mstrCreditButPos.isAllocated());
    QString noCredit = tpl;
    // Empties the credit section but keeps its start marker, so the section exists with no
    // instance text.
    noCredit.replace(SectionStart("HTML_CreditURL_Set") + SectionText(tpl, "HTML_CreditURL_Set"), SectionStart("HTML_CreditURL_Set"));
    build(noCredit);
    EXPECT_FALSE(page.mstrCreditButPos.isAllocated());
}

TEST_F(PageBuilderTest, OwnSiteAddress)
{
    const QString tpl = wsfixtures::shopHome();
    build(tpl);
    // With no site label the address keeps "*" in both the page text and the second variant.
    EXPECT_TRUE(result.pageText.contains("http://www.*.kestrune.example/"));
    EXPECT_TRUE(page.mstrTBPageCode.contains("http://www.*.kestrune.example/"));
    // Column 12 of the user info is the site label, so "abc" goes into every own-site address.
    gstrUserInfo(0, 12) = "abc";
    build(tpl);
    for (const QString *t : {&result.pageText, &page.mstrPageCode, &page.mstrTBPageCode}) {
        EXPECT_TRUE(t->contains("http://www.abc.kestrune.example/"));
        EXPECT_FALSE(t->contains("www.*"));
    }
}

TEST_F(PageBuilderTest, ItemDetailDisplayAndViewBuilds)
{
    const QString tpl = wsfixtures::itemDetail();
    build(tpl);
    // A display build keeps every item region with its markers.
    for (const char *kept : {"<!--BBPic_Code_Star-->", "<!--BBText_Code_Star-->", "<!--Notes_Code_Star-->",
                             "<!--Collocation_Code_Star-->", "<!--Similar_Code_Star-->", "<!--GoodsTemplate_Code_Star-->"})
        EXPECT_TRUE(page.mstrPageCode.contains(QString::fromLatin1(kept))) << kept;
    EXPECT_FALSE(result.pageText.contains("<!--GoodsTemplate_Code_Star-->"));
    // The labels report the collocation and related item counts taken from the fixture.
    EXPECT_EQ(model.labels.labDPBB, u"已设置 5 个搭配宝贝。"_qs);
    EXPECT_EQ(model.labels.labXGBB, u"已设置 1 个相关宝贝。"_qs);
    EXPECT_TRUE(page.panels.goodsPic.placed);
    // The item-detail picture area places its panel and records the top it copies, 290.
    EXPECT_EQ(page.panels.copyPicXQTop, 290);

    // A view flag of "1" makes BuildPage do a view build. That build is not shown, is written to
    // view.html, and fills the item regions so that their markers go.
    model.labels.labViewFlag = "1";
    BuildPage(tpl, model, page, result);
    EXPECT_FALSE(result.display);
    EXPECT_TRUE(result.pageFile.endsWith("/view.html"));
    for (const char *gone : {"BBPic_Code", "BBText_Code", "Notes_Code", "Collocation_Code", "Similar_Code"})
        EXPECT_FALSE(page.mstrPageCode.contains(QString::fromLatin1(gone))) << gone;
    EXPECT_TRUE(page.mstrPageCode.contains("<p>这里是宝贝的详细描述。</p>"));
    // In a view build both variants come out the same.
    EXPECT_EQ(page.mstrTBPageCode, page.mstrPageCode);

    // A view build of a shop home page does not insert item code.
    model.labels.labAboutMe = "1";
    // With the page kind set to "1" the view build leaves the item regions as markers.
    BuildPage(tpl, model, page, result);
    EXPECT_TRUE(page.mstrPageCode.contains("<!--BBText_Code_Star-->"));
}

// Only the exact text "1" turns the item picture area on; "01" and "1.0" do not, so the count is
// compared as text rather than as a number.
TEST_F(PageBuilderTest, ItemAreasOnlyForExactlyOne)
{
    const QString tpl = wsfixtures::itemDetail();
    for (const char *c : {"01", "1.0", "0", ""}) {
        // Reset each time because copyPicXQTop is optional and would otherwise keep the previous
        // build's value.
        page = PageState();
        build(withCounts(tpl, kindPicXQArea, QString::fromLatin1(c)));
        EXPECT_FALSE(page.panels.copyPicXQTop.has_value()) << c;
    }
}

TEST_F(PageBuilderTest, HugeCountFailsAtTheFirstMissingInstanceWithoutHugeTables)
{
    // A count of two billion for custom left areas.
    const QString tpl = withCounts(wsfixtures::shopHome(), kindCustomLeft, "2000000000");
    take(tpl);
    // The build stops with 5 at the first instance with no block, and the table holds only the
    // rows built so far (0..2), not two billion.
    EXPECT_EQ(errorOf([&] { BuildPage(tpl, model, page, result); }), 5);
    EXPECT_EQ(page.mstrCustomLeftButPos.UBound(1), 2);
    EXPECT_EQ(page.mstrCustomLeftButPos(1, 2), "600");
}

TEST(PageFile, OwnSiteAndMarkers)
{
    EXPECT_EQ(OwnSiteAddresses("www.*.d www.*.e", "", ".d"), "www.*.d www.*.e");
    EXPECT_EQ(OwnSiteAddresses("www.*.d www.*.e", "abc", ".d"), "www.abc.d www.*.e");
    // Item 12 of this counts list is 2, so Custom_Right instances 0 and 1 count as built.
    const StrArray counts = SplitList("0{,}0{,}0{,}0{,}0{,}0{,}0{,}0{,}0{,}0{,}0{,}0{,}2{,}0{,}0{,}0{,}");
    // Markers of instances 0 and 1 and the Bottom wrapper are removed. "Code2" lies beyond the
    // count and "Code01" is not an exact number, so both stay.
    EXPECT_EQ(PageFileText("<!--Custom_Right_Code0_Star-->a<!--Custom_Right_Code0_End--><!--Custom_Right_Code1_End-->"
                           "<!--Custom_Right_Code2_Star--><!--Custom_Right_Code01_Star--><!--Bottom-Star-->",
                           counts),
              "a<!--Custom_Right_Code2_Star--><!--Custom_Right_Code01_Star-->");
}

TEST_F(PageBuilderTest, FailingInstanceKeepsWhatWasBuiltBeforeIt)
{
    QString tpl = wsfixtures::shopHome();
    // Rebuilds instance 1's block exactly as it appears in the text section, so removing it leaves
    // instance 1 with no block.
    const QString text1 = InstanceStart("Text", 1) + InstanceText(SectionText(tpl, "HTML_Text_Set"), "Text", 1) + InstanceEnd("Text", 1);
    tpl.replace(text1, QString());
    // Instance 0's region appears twice in the page: both occurrences are replaced.
    tpl.replace("<!--Txt_Code1_Star-->文字 1<!--Txt_Code1_End-->",
                "<!--Txt_Code1_Star-->文字 1<!--Txt_Code1_End--><!--Txt_Code0_Star-->文字 0<!--Txt_Code0_End-->");
    take(tpl);
    // Building instance 1 fails with 5, but instance 0 was already applied to both copies of its
    // region.
    EXPECT_EQ(errorOf([&] { BuildPage(tpl, model, page, result); }), 5);
    const QString link = "<a href=\"http://shop0.market.example/new.htm\" target=\"_blank\">新品上架</a>";
    EXPECT_EQ(page.mstrPageCode.count(link), 2);
    EXPECT_TRUE(page.mstrPageCode.contains("<!--Txt_Code1_Star-->"));
    EXPECT_EQ(page.mstrTextButPos.UBound(1), 1);
    // No batch is left set after the failed build.
    EXPECT_EQ(page.batch, nullptr);
}

TEST_F(PageBuilderTest, Preview)
{
    // With no template, preview returns nothing and shows an exclamation message box.
    EXPECT_EQ(PreviewPageFile(model, page), std::nullopt);
    ASSERT_EQ(env().messageBox.shown.size(), 1u);
    EXPECT_EQ(env().messageBox.shown[0].text, NoTemplateToPreviewMessage());
    EXPECT_EQ(env().messageBox.shown[0].icon(), platform::vbExclamation);

    // A shop home page previews the file of its last display build.
    model.mstrTemplate = wsfixtures::shopHome();
    build(model.mstrTemplate);
    // Shop-home preview reuses the file of the last display build without building again.
    EXPECT_EQ(PreviewPageFile(model, page), result.pageFile);

    // An item-detail page is built again in view mode.
    model.mstrTemplate = wsfixtures::itemDetail();
    build(model.mstrTemplate);
    // Item-detail preview does a view build, returns view.html, and afterwards sets the view flag
    // back to "0".
    const auto file = PreviewPageFile(model, page);
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->endsWith("/view.html"));
    EXPECT_EQ(model.labels.labViewFlag, "0");
    EXPECT_TRUE(testsupport::readBytes(*file).contains("<p>"));

    // A failing view build still leaves view mode.
    model.mintModuleCount = SplitList("0{,}");
    // A counts list too short for the view build makes it fail, and the flag is still reset to
    // "0".
    EXPECT_NE(errorOf([&] { PreviewPageFile(model, page); }), 0);
    EXPECT_EQ(model.labels.labViewFlag, "0");
}
