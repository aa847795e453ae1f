/*
 * Tests the generators that rewrite marked regions of a page's code from template records. They
 * cover the sign, the shop-home, credit and favorites links, background music, page background,
 * online contact, text links and custom areas. Each test gives a PageState a position table from
 * NewPositionTable and puts marked regions into mstrPageCode. It then calls one Build* generator
 * with a record of "</F>"-separated fields, each a "{,}" list, and checks the rewritten code and
 * the row written into the table. errorOf yields the error number a call raises, or 0 when none: 9
 * for too few fields or items, 5 for a missing instance block.
 */
#include "core/pagefuncs.h"
#include "workspace/generators/modules.h"

#include "workspace/generators/generatorbase.h"
#include "tests/support/test_support.h"
#include "tests/workspace/fixtures.h"
#include "workspace/template/templatetext.h"

using namespace workspace;
using testsupport::errorOf;
using testsupport::show;

namespace {

const QString kDomain = QStringLiteral(".kestrune.example");

class ModulesTest : public testsupport::AppTest {
protected:
    PageState page;
    // Starts as "0"; BuildSignCode sets it to "1" through ctx.labSignFlag once it has shown the
    // missing-background warning, and a flag of "1" keeps it from warning again.
    QString signFlag = QStringLiteral("0");
    // One context per test; the cases change its siteLabel in place between calls.
    GeneratorContext ctx = context();
    GeneratorContext context()
    {
        GeneratorContext c;
        c.domain = kDomain;
        // The context holds the flag's address, so what the generator writes to it is visible in
        // signFlag.
        c.labSignFlag = &signFlag;
        return c;
    }
    // A sign record: field 1 item 2 the background, field 2 the code, field 10 item 1 the own-site switch.
    static QString sign(const QString &background, const QString &code, const QString &site = QStringLiteral("1"))
    {
        // Field 0 is the position "0{,}11{,}22{,}" (its leading line break is dropped, giving row
        // {"0","11","22",""}). Field 4's first item is the shop name that replaces the name
        // placeholder in the code. The record has eleven fields in all, which is the least
        // BuildSignCode accepts.
        return QStringLiteral("\r\n0{,}11{,}22{,}</F>\r\n0{,}0{,}") + background + QStringLiteral("{,}</F>") + code +
               QStringLiteral("</F>{,}</F>\r\n小店{,}</F>{,}</F>{,}</F>{,}</F>{,}</F>{,}</F>0{,}") + site + QStringLiteral("{,}</F>");
    }
};

} // namespace

TEST_F(ModulesTest, SignCodeAndOwnSiteMarker)
{
    // The text between the two markers is the template's default sign.
    const QString region = QStringLiteral("<!--Sign_Code_Star-->默认<!--Sign_Code_End-->");
    const QString code = QStringLiteral("<a href=\"http://<!--OfficialWebsiteURL-->/\"><!--*Shop*Name*--></a>");
    const struct {
        QString site, label, expected;
    } cases[] = {
        {"0", "", "<a href=\"http://www.*.kestrune.example/\">小店</a>"},
        {"0", "abc", "<a href=\"http://www.abc.kestrune.example/\">小店</a>"},
        {"1", "abc", "<a href=\"http://<!--OfficialWebsiteURL-->/\">小店</a>"},
    };
    for (const auto &c : cases) {
        page = PageState();
        page.mstrSignButPos = NewPositionTable(1);
        // The region appears twice: every occurrence is replaced, and the text around it is kept.
        page.mstrPageCode = "<p>" + region + "</p>" + region;
        ctx.siteLabel = c.label;
        BuildSignCode(page, sign(QStringLiteral("http://x/s.jpg"), code, c.site), ctx);
        EXPECT_EQ(page.mstrPageCode, "<p>" + c.expected + "</p>" + c.expected) << show(c.site + c.label);
        // The row's fourth item is empty because field 0 ends with "{,}".
        EXPECT_EQ(page.mstrSignButPos.row(0), (QStringList{"0", "11", "22", ""}));
    }
    // An empty code keeps the template's own sign, without its comments.
    page.mstrPageCode = region;
    // Empty code item: the markers are removed and the default content between them is kept.
    BuildSignCode(page, sign(QStringLiteral("http://x/s.jpg"), QString()), ctx);
    EXPECT_EQ(page.mstrPageCode, QStringLiteral("默认"));
    // Fewer than eleven fields: error, the page untouched.
    page.mstrPageCode = region;
    // Five fields are rejected with 9 before anything in the page is rewritten.
    EXPECT_EQ(errorOf([&] { BuildSignCode(page, QStringLiteral("a</F>b</F>c</F>d</F>e</F>"), ctx); }), 9);
    EXPECT_EQ(page.mstrPageCode, region);
}

// Only a local background path that names no existing file warns, and only once while signFlag is
// "0".
TEST_F(ModulesTest, MissingLocalSignBackgroundWarnsOncePerWindow)
{
    const QString missing = installDir() + QStringLiteral("/gone.jpg");
    const QString present = installDir() + QStringLiteral("/here.jpg");
    testsupport::writeBytes(present, "x");
    // Quiet cases: no path, web addresses whose scheme is matched without regard to case, and a
    // file that exists.
    for (const QString &quiet : {QString(), QStringLiteral("HTTP://X/a.jpg"), QStringLiteral("http://x/a.jpg"), present}) {
        page.mstrSignButPos = NewPositionTable(1);
        BuildSignCode(page, sign(quiet, QString()), ctx);
        EXPECT_TRUE(env().messageBox.shown.empty()) << show(quiet);
    }
    page.mstrSignButPos = NewPositionTable(1);
    BuildSignCode(page, sign(missing, QString()), ctx);
    ASSERT_EQ(env().messageBox.shown.size(), 1u);
    EXPECT_EQ(env().messageBox.shown[0].text, SignBackgroundMissingMessage(missing));
    EXPECT_EQ(env().messageBox.shown[0].title, QStringLiteral("提示"));
    EXPECT_EQ(env().messageBox.shown[0].icon(), platform::vbInformation);
    // Showing the warning sets the shared flag, which silences the next call below.
    EXPECT_EQ(signFlag, QStringLiteral("1"));
    BuildSignCode(page, sign(missing, QString()), ctx);
    EXPECT_EQ(env().messageBox.shown.size(), 1u);
    // The path is placed into the message text; the "\r\r" line breaks are part of it as written.
    EXPECT_TRUE(SignBackgroundMissingMessage("p").startsWith(QStringLiteral("提示：在此台电脑上找不到店铺招牌背景图文件：p，\r\r     可能")));
}

TEST_F(ModulesTest, LinksReplaceTheirPlaceholders)
{
    page.mstrShopHomeButPos = NewPositionTable(1);
    page.mstrCreditButPos = NewPositionTable(1);
    page.mstrFavoritesButPos = NewPositionTable(1);
    page.mstrPageCode = QStringLiteral("<!--ShopHomeURL_Code-->|<!--CreditURL_Code-->|<!--FavoritesURL_Code-->|<!--ShopHomeURL_Code-->");
    // Line breaks inside the link code are removed: the first item "<a>首\r\n页</a>" becomes
    // "<a>首页</a>". The second item "x\r\ny" does not appear in the page.
    BuildShopHomeURLCode(page, QStringLiteral("\r\n0{,}5{,}6{,}</F>\r\n<a>首\r\n页</a>{,}x\r\ny{,}</F>"));
    // The credit record's code item is empty, so its placeholder is replaced by nothing, leaving
    // "||".
    BuildCreditURLCode(page, QStringLiteral("0{,}7{,}8{,}</F>{,}</F>"));
    BuildFavoritesURLCode(page, QStringLiteral("0{,}9{,}10{,}</F><b>收藏</b>{,}</F>"));
    // The shop-home placeholder occurs twice and both copies are filled.
    EXPECT_EQ(page.mstrPageCode, QStringLiteral("<a>首页</a>||<b>收藏</b>|<a>首页</a>"));
    EXPECT_EQ(page.mstrShopHomeButPos.row(0), (QStringList{"0", "5", "6", ""}));
    // Column 2 of row 0 is the third position item, "10".
    EXPECT_EQ(page.mstrFavoritesButPos(0, 2), QStringLiteral("10"));
    // A credit record with only one field fails with 9.
    EXPECT_EQ(errorOf([&] { BuildCreditURLCode(page, QStringLiteral("0{,}1{,}2{,}</F>")); }), 9);
}

// Record items are the on switch, the address and the loop count.
TEST_F(ModulesTest, BackgroundMusic)
{
    // The a/b around the region show that only the markers and what lies between them are
    // rewritten.
    const QString region = QStringLiteral("a<!--Bgsound_Star-->old<!--Bgsound_End-->b");
    const struct {
        // An empty or "0" loop count gives loop=-1, and an empty switch still plays. Switch "0" or
        // an empty address removes the region and its markers. Quotes in the address become
        // &quot;.
        const char *record, *page;
    } cases[] = {
        {"1{,}http://m/a.mp3{,}{,}</F>", "a<bgsound src=\"http://m/a.mp3\" loop=-1>b"},
        {"1{,}http://m/a.mp3{,}0{,}</F>", "a<bgsound src=\"http://m/a.mp3\" loop=-1>b"},
        {"1{,}http://m/a.mp3{,}3{,}</F>", "a<bgsound src=\"http://m/a.mp3\" loop=3>b"},
        {"{,}http://m/a.mp3{,}{,}</F>", "a<bgsound src=\"http://m/a.mp3\" loop=-1>b"},
        {"1{,}http://m/\"a\".mp3{,}{,}</F>", "a<bgsound src=\"http://m/&quot;a&quot;.mp3\" loop=-1>b"},
        {"0{,}http://m/a.mp3{,}3{,}</F>", "ab"},
        {"1{,}{,}3{,}</F>", "ab"},
    };
    for (const auto &c : cases) {
        page.mstrPageCode = region;
        // Converted from UTF-8 because the cases are plain char literals.
        BuildBgsoundCode(page, QString::fromUtf8(c.record));
        EXPECT_EQ(page.mstrPageCode, QString::fromUtf8(c.page)) << c.record;
    }
}

TEST_F(ModulesTest, PageBackground)
{
    const QString body = QStringLiteral("<body style=\"<!--BackgroundColor_Star-->c<!--BackgroundColor_End--><!--BackgroundPic_Star-->p<!--BackgroundPic_End-->\">");
    page.mstrPageCode = body;
    // Field 0 holds the colour item, then the picture item. An empty colour removes the colour
    // region with its markers, while the picture region becomes a background-image rule.
    BuildBackgroundCode(page, QStringLiteral("{,}http://p/bg.jpg{,}</F>{,}</F>"));
    EXPECT_EQ(page.mstrPageCode, QStringLiteral("<body style=\"background-image: url(http://p/bg.jpg);\">"));
    page.mstrPageCode = body;
    // A leading line break in the record is ignored; a colour without a picture removes the
    // picture region.
    BuildBackgroundCode(page, QStringLiteral("\r\n#F0F0F0{,}{,}</F>{,}</F>"));
    EXPECT_EQ(page.mstrPageCode, QStringLiteral("<body style=\"background-color: #F0F0F0;\">"));
}

TEST_F(ModulesTest, OnlineContactInBothModes)
{
    // Field 1 holds the mode item, then "ww", then the name. Field 2 holds the contact code, and
    // field 3 the text items: text, size, family, colour and link.
    const auto im = [](const QString &mode, const QString &name, const QString &text) {
        return QStringLiteral("{**IM_1}0{,}3{,}4{,}</F>") + mode + QStringLiteral("{,}ww{,}") + name +
               QStringLiteral("{,}</F><img src=x></F>") + text + QStringLiteral("</F>{,}</F>{//IM_1}");
    };
    // Instance 10's region must survive untouched, so the IM_Code1 markers must not match the
    // IM_Code10 ones.
    const QString region = QStringLiteral("<!--IM_Code1_Star-->x<!--IM_Code1_End--><!--IM_Code10_Star-->y<!--IM_Code10_End-->");
    // Style used when text mode's size, family and colour items are empty: 12px, the first font
    // name and #000000.
    const QString defaults = QStringLiteral("<font style=\"FONT-FAMILY: 宋体; COLOR: #000000; FONT-SIZE: 12px\">");
    const struct {
        // Mode "1" is code mode: the name and &nbsp; go in a size-2 font, followed by field 2's
        // code. Any other mode, including empty, is text mode. In text mode a link item wraps the
        // text in an anchor whose address is escaped.
        QString mode, name, text, code;
    } cases[] = {
        {"1", "客服", "t{,}", "<font size=\"2\">客服&nbsp;</font><img src=x>"},
        {"1", "", "t{,}", "<font size=\"2\">&nbsp;</font><img src=x>"},
        {"0", "n", "联系{,}{,}{,}{,}{,}", defaults + "联系</font>"},
        {"2", "n", "联系{,}{,}{,}{,}{,}", defaults + "联系</font>"},
        {"", "n", "联系{,}{,}{,}{,}{,}", defaults + "联系</font>"},
        {"0", "n", "联系{,}14px{,}黑体{,}#FF0000{,}http://s/\"q\"{,}",
         "<font style=\"FONT-FAMILY: 黑体; COLOR: #FF0000; FONT-SIZE: 14px\"><a href=\"http://s/&quot;q&quot;\" target=\"_blank\">联系</a></font>"},
    };
    for (const auto &c : cases) {
        // Eleven instance rows are allocated because the instance number indexes the row directly
        // (instance 1 writes row 1).
        page.mstrIMButPos = NewPositionTable(11);
        page.mstrPageCode = region;
        BuildIMCode(page, im(c.mode, c.name, c.text), 1);
        EXPECT_EQ(page.mstrPageCode, c.code + "<!--IM_Code10_Star-->y<!--IM_Code10_End-->") << show(c.mode + c.name);
        EXPECT_EQ(page.mstrIMButPos.row(1), (QStringList{"0", "3", "4", ""}));
    }
    // Text mode needs item 4 of field 3 (the spare item counts); code mode does not.
    page.mstrPageCode = region;
    EXPECT_EQ(errorOf([&] { BuildIMCode(page, im("0", "n", "a{,}b{,}c{,}"), 1); }), 9);
    // Five items reach item 4, so the same record builds without error.
    EXPECT_EQ(errorOf([&] { BuildIMCode(page, im("0", "n", "a{,}b{,}c{,}d{,}"), 1); }), 0);
    // A missing instance block: an empty record cannot be parsed.
    EXPECT_EQ(errorOf([&] { BuildIMCode(page, im("1", "n", "t"), 2); }), 5);
}

TEST_F(ModulesTest, TextLinkWithAndWithoutAddress)
{
    // Field 2 is the list: its first item is the text and its second the address.
    const auto text = [](const QString &list) {
        return QStringLiteral("{**Text_0}\r\n0{,}1{,}2{,}</F>t</F>") + list + QStringLiteral("</F>{,}</F>{,}</F>{//Text_0}");
    };
    const QString region = QStringLiteral("[<!--Txt_Code0_Star-->old<!--Txt_Code0_End-->]");
    const struct {
        const char *list, *page;
    } cases[] = {
        {"新品&nbsp;上架{,}http://s/new.htm{,}", "[<a href=\"http://s/new.htm\" target=\"_blank\">新品&nbsp;上架</a>]"},
        {"说明<br />文字{,}{,}", "[说明<br />文字]"},
        {"{,}{,}", "[]"},
        {"x{,}http://s/?a=<b>{,}", "[<a href=\"http://s/?a=&lt;b&gt;\" target=\"_blank\">x</a>]"},
    };
    for (const auto &c : cases) {
        page.mstrTextButPos = NewPositionTable(1);
        page.mstrPageCode = region;
        BuildTextCode(page, text(QString::fromUtf8(c.list)), 0);
        EXPECT_EQ(page.mstrPageCode, QString::fromUtf8(c.page)) << c.list;
        // Column 1 of the instance's row is the position's second item, "1".
        EXPECT_EQ(page.mstrTextButPos(0, 1), QStringLiteral("1"));
    }
}

// Custom right and WP areas only fill their position tables from the fixture; the page code must
// come out identical.
TEST_F(ModulesTest, CustomAreasRecordPositionsOnly)
{
    const QString tpl = wsfixtures::shopHome();
    // PageCode takes the page part of the template that the generators rewrite.
    page.mstrPageCode = PageCode(tpl);
    const QString before = page.mstrPageCode;
    page.mstrCustomRightButPos = NewPositionTable(2);
    page.mstrCustomWPButPos = NewPositionTable(2);
    for (int i = 0; i < 2; ++i) {
        BuildCustomRightCode(page, SectionText(tpl, "Custom_Right_Area_Set"), i);
        BuildCustomWPCode(page, SectionText(tpl, "Custom_WP_Area_Set"), i);
    }
    EXPECT_EQ(page.mstrPageCode, before);
    EXPECT_EQ(page.mstrCustomRightButPos.row(0), (QStringList{"0", "900", "700", ""}));
    EXPECT_EQ(page.mstrCustomRightButPos.row(1), (QStringList{"0", "900", "420", ""}));
    // Only two instances are built, so row 2 of the table stays empty.
    EXPECT_EQ(page.mstrCustomRightButPos.row(2), (QStringList{"", "", "", ""}));
    EXPECT_EQ(page.mstrCustomWPButPos(1, 2), QStringLiteral("560"));
}

TEST(AttributeText, EscapesOnlyWhatBreaksAnAttribute)
{
    // '&' and non-ASCII text are left alone; only characters that would end the attribute or open
    // a tag are escaped.
    EXPECT_EQ(core::AttributeText(QStringLiteral("http://s.example/a?b=1&c=中")), QStringLiteral("http://s.example/a?b=1&c=中"));
    EXPECT_EQ(core::AttributeText(QStringLiteral("\"><script>")), QStringLiteral("&quot;&gt;&lt;script&gt;"));
}
