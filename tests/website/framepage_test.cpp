// The footer of a site page and its frame page.
#include "tests/website/website_fixture.h"

using namespace website;

namespace {

// The owner row appears only when both owner fields are non-empty after cleaning.
const QString kOwnerRowStart = QStringLiteral("主站网址:");

} // namespace

TEST_F(SiteTest, FooterTableLineByLine)
{
    gstrSiteInfo(0, 336) = QStringLiteral("www.owner.example");
    gstrSiteInfo(0, 337) = QStringLiteral("A-123");
    // Region 33 builds the footer; the second argument is the site row.
    const QString footer = BuildRegionFramePage(33, 0);
    // Lines are separated by a bare '\r', and the next check rules out '\n'; a footer with the
    // owner row has 17 lines.
    const QStringList lines = footer.split(QLatin1Char('\r'));
    ASSERT_EQ(lines.size(), 17);
    EXPECT_FALSE(footer.contains(QLatin1Char('\n')));
    EXPECT_EQ(lines[0], QStringLiteral("<table width=\"950\" border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\">"));
    EXPECT_EQ(lines[2], QStringLiteral("       <td height=\"20\" align=\"center\"><font size=\"2\" color=\"#666666\" style=\"BACKGROUND-COLOR: #ffffff\">主站网址:<a href=\"http://www.owner.example\" target=\"_blank\">www.owner.example</a> 备案号:<a href=\"http://filing-register.example\" target=\"_blank\">A-123</a></font></td>"));
    // k1 comes from user column 11 and k4 from user column 15, as the fallback test shows; k3 is
    // the page colour, which is empty here.
    EXPECT_EQ(lines[5], QStringLiteral("       <td height=\"50\" align=\"center\"><iframe src=\"http://frm3.kestrune.example/zorudevavi001.aspx?k1=1001&k2=WWW3&k3=&k4=77\" width=\"950\" height=\"50\" frameborder=\"0\"  scrolling=\"No\" ></iframe></td>"));
    EXPECT_EQ(lines[8], QStringLiteral("       <td height=\"10\" align=\"center\"><img src=\"http://static.kestrune.example/images/orvaneline.gif\" /></td>"));
    EXPECT_EQ(lines[11], QStringLiteral("       <td height=\"20\" align=\"center\"><font size=\"2\" color=\"#666666\" style=\"BACKGROUND-COLOR: #ffffff\">此网站(<a href=\"javascript:addBookmark('网店：www.myshop.kestrune.example','http://www.myshop.kestrune.example')\">添加到收藏夹</a>)由用户通过『Kestrune』软件自助生成，Kestrune(<a href=\"http://www.kestrune.example\" target=\"_blank\">kestrune.example</a>)仅为其提供网络存储服务。[<a href=\"http://www.kestrune.example/velk\" target=\"_blank\">我也要自助建站</a>][<a href=\"http://www.kestrune.example/velkjb\" target=\"_blank\">报告不良信息</a>]</font></td>"));
    EXPECT_EQ(lines[14], QStringLiteral("       <td height=\"20\" align=\"center\"></td>"));
    EXPECT_EQ(lines[16], QStringLiteral("</table>"));

    // The frame page holds the footer in a page of its own.
    const QString page33 = page(QStringLiteral("33.html"));
    // The frame page declares gb2312, sets all margins to zero, and adds no background colour
    // while the page colour is empty.
    EXPECT_TRUE(page33.startsWith(QStringLiteral("<html>\r<head>\r<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\" />\r<title>Kestrune:kestrune.example</title>\r<style type=\"text/css\">\r<!--\rbody {\r    margin-left: 0px;\r    margin-top: 0px;\r    margin-right: 0px;\r    margin-bottom: 0px;\r}\r-->\r</style></head>\r<body>\r<table")));
    EXPECT_TRUE(page33.endsWith(footer + QStringLiteral("\r</body>\r</html>")));
}

// Worked example: the first build puts "FF0000" into k3 as stored, then writes "#FF0000" back and
// uses it in the page's body style; a second build turns that '#' into "--" in k3, and the stored
// value stays "#FF0000".
TEST_F(SiteTest, PageColourIsNormalisedAfterTheFrameAddressUsedItAsStored)
{
    gstrSiteInfo(0, 331) = QStringLiteral("FF0000");
    EXPECT_TRUE(BuildRegionFramePage(33, 0).contains(QStringLiteral("&k3=FF0000&k4=77")));
    EXPECT_EQ(gstrSiteInfo(0, 331), QStringLiteral("#FF0000"));
    EXPECT_TRUE(page(QStringLiteral("33.html")).contains(QStringLiteral("    margin-bottom: 0px;\r    background-color: #FF0000;\r}")));
    EXPECT_TRUE(BuildRegionFramePage(33, 0).contains(QStringLiteral("&k3=--FF0000&k4=77")));
    EXPECT_EQ(gstrSiteInfo(0, 331), QStringLiteral("#FF0000"));
}

TEST_F(SiteTest, FooterKeysFallBackToUserNameAndZero)
{
    // With both columns empty, k1 falls back to the user name "tester" and k4 becomes "0".
    gstrUserInfo(0, 11).clear();
    gstrUserInfo(0, 15).clear();
    EXPECT_TRUE(BuildRegionFramePage(33, 1).contains(QStringLiteral("zorudevavi001.aspx?k1=tester&k2=WWW3&k3=&k4=0\"")));
}

TEST_F(SiteTest, OwnerFieldsAreCleanedAndWrittenBack)
{
    struct Case {
        const char *site, *filing, *siteAfter, *filingAfter;
    };
    // Spaces are removed; a site equal to the domain of the footer's own links is cleared, and
    // that domain text is cut out of longer names; the long filing number is cleared; matching
    // keeps letter case.
    const Case cases[] = {
        {"my site .com", "A 1", "mysite.com", "A1"},
        {"kestrune.example", "B2", "", "B2"},
        {"a.kestrune_example.b", "KX-ICP-00000000", "a..b", ""},
        {"x kestrune。example", "C3", "x", "C3"},
        {"KESTRUNE.EXAMPLE", "D4", "KESTRUNE.EXAMPLE", "D4"}, // case-sensitive
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.site);
        gstrSiteInfo(1, 336) = QString::fromUtf8(c.site);
        gstrSiteInfo(1, 337) = QString::fromUtf8(c.filing);
        const QString footer = BuildRegionFramePage(33, 1);
        EXPECT_EQ(gstrSiteInfo(1, 336), QString::fromUtf8(c.siteAfter));
        EXPECT_EQ(gstrSiteInfo(1, 337), QString::fromUtf8(c.filingAfter));
        // The owner row takes three lines, so the footer has 17 lines when both fields survive
        // cleaning and 14 when either is empty.
        EXPECT_EQ(footer.contains(kOwnerRowStart), *c.siteAfter && *c.filingAfter);
        EXPECT_EQ(footer.split(QLatin1Char('\r')).size(), *c.siteAfter && *c.filingAfter ? 17 : 14);
    }
}

TEST_F(SiteTest, OwnerLinkGetsHttpUnlessItStartsSoInAnyCase)
{
    gstrSiteInfo(0, 337) = QStringLiteral("F1");
    const std::pair<const char *, const char *> cases[] = {
        {"HtTp://a.example", "HtTp://a.example"},
        {"a.example", "http://a.example"},
        {"https://a.example", "http://https://a.example"},
    };
    for (const auto &[stored, link] : cases) {
        gstrSiteInfo(0, 336) = QString::fromLatin1(stored);
        EXPECT_TRUE(BuildRegionFramePage(33, 0).contains(QStringLiteral("<a href=\"") + QLatin1String(link) + QStringLiteral("\" target")))
            << stored;
    }
}

// The page file is named after the region number: region 7 writes 7.html and not 33.html.
TEST_F(SiteTest, FramePageNamedByItsNumberAndNotWrittenInViewMode)
{
    BuildRegionFramePage(7, 0);
    EXPECT_TRUE(pageExists(QStringLiteral("7.html")));
    EXPECT_FALSE(pageExists(QStringLiteral("33.html")));

    // In view mode 1, no page is written and the page colour is left without its '#'.
    gintSiteViewMode = 1;
    gstrSiteInfo(0, 331) = QStringLiteral("00FF00");
    BuildRegionFramePage(33, 0);
    EXPECT_FALSE(pageExists(QStringLiteral("33.html")));
    EXPECT_EQ(gstrSiteInfo(0, 331), QStringLiteral("00FF00"));
}

TEST_F(SiteTest, FramePageWriteFailureReachesTheCallerAndKeepsTheOldPage)
{
    testsupport::writeBytes(core::SitePagePath(QStringLiteral("33.html")), "old");
    // The hook raises error 70 at the rename step of the write, after the new content is ready.
    core::fileio::setFailureHook([](core::fileio::WriteStep step, const QString &) {
        if (step == core::fileio::WriteStep::Rename)
            platform::raiseError(70);
    });
    gstrSiteInfo(0, 336) = QStringLiteral("a b");
    EXPECT_EQ(testsupport::errorOf([] { BuildRegionFramePage(33, 0); }), 70);
    core::fileio::setFailureHook({});
    // The earlier page is still in place, so the write replaces the file only through the rename
    // that failed here.
    EXPECT_EQ(testsupport::readBytes(core::SitePagePath(QStringLiteral("33.html"))), QByteArray("old"));
    // The owner site is cleaned before the write, so "a b" is stored as "ab" even though the write
    // failed.
    EXPECT_EQ(gstrSiteInfo(0, 336), QStringLiteral("ab")); // the cleaning stays
}

TEST_F(SiteTest, PagesAreGbkWithCharactersGbkLacksAsReferences)
{
    // Characters GBK holds become GBK bytes; others become decimal references: U+1F600 is 128512
    // and U+D55C is 54620.
    EXPECT_EQ(core::EncodeHtmlGbk(QStringLiteral("a中")), QByteArray("a\xD6\xD0"));
    EXPECT_EQ(core::EncodeHtmlGbk(QStringLiteral("x\U0001F600y한?")), QByteArray("x&#128512;y&#54620;?"));
    // Region 3's text layer mixes a character GBK holds with one it lacks, so 3.html holds GBK
    // bytes followed by a reference.
    setBlock(3, 0, {{core::kLayerText, QStringLiteral("店한")}});
    BuildRegionPage(3, 0);
    EXPECT_TRUE(testsupport::readBytes(core::SitePagePath(QStringLiteral("3.html"))).contains(QByteArray("\xB5\xEA&#54620;")));
}
