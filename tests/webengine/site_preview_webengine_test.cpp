// The whole-site preview of the hosted-site generator, rendered by the real browser engine.
#include "core/globals.h"
#include "core/paths.h"
#include "platform/gui/browser.h"
#include "tests/support/test_support.h"
#include "website/createhtmlfiles.h"
#include "core/siteregions.h"
#include "core/sitepage.h"
#include "website/sitetables.h"

#include "tests/webengine/webengine_env.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// Runs during static initialisation, before any test body creates a browser page, so the engine's
// variables are already set when it first reads them.
const bool g_previewEnv = webenginetest::setUpEnvironment();

class SitePreviewEngine : public testsupport::AppTest {};

} // namespace

TEST_F(SitePreviewEngine, FilledSiteRendersItsRegions)
{
    ASSERT_TRUE(g_previewEnv);
    using namespace website;
    gUserName = QStringLiteral("tester");
    // A one-row user table; in the footer tests, column 11 feeds the frame address's k1 key and
    // column 6 feeds its k2 key.
    gstrUserInfo = StrArray::table(1, 25);
    gstrUserInfo(0, 6) = QStringLiteral("www3");
    gstrUserInfo(0, 11) = QStringLiteral("1001");
    gstrSiteInfo = StrArray::table(kSiteInfoRows, kSiteInfoCols);
    gstrGoodsArea = StrArray::table(2, kGoodsAreaCols);
    gstrGoodsArea(0, 0) = QStringLiteral("新品");
    // The text layer's markup is bold, but the document text holds only the words, so the test
    // later looks for them without the tags.
    gstrGoodsArea(0, 1 + core::kLayerText) = QStringLiteral("<b>新品分类</b>");
    gstrGoodsArea(0, 100) = QStringLiteral("#E0F0FF");
    // Gives every region from 0 to 32 of site row 1 a text layer whose words end in its own
    // number, so finding "区域9" shows that region 9 reached the preview.
    for (int t = 0; t <= 32; ++t)
        gstrSiteInfo(1, core::GetRegionLayerBase(t) + core::kLayerText) =
            QStringLiteral("<span style=\"font-size:12px;color:#336\">区域") + QString::number(t) + QStringLiteral("</span>");
    // Stored without '#', as in the footer tests, where the generator adds it; the body's computed
    // colour then reads FF, F8, E8 as rgb(255, 248, 232).
    gstrSiteInfo(1, 331) = QStringLiteral("FFF8E8");
    gstrSiteInfo(1, 333) = QStringLiteral("#FFE0C0");
    gstrSiteInfo(1, 334) = QStringLiteral("#C0C0C0");
    // Both owner fields are non-empty and have no spaces to clean, so the footer keeps its owner
    // row, which starts with "主站网址:".
    gstrSiteInfo(1, 336) = QStringLiteral("owner.example");
    gstrSiteInfo(1, 337) = QStringLiteral("F-1");
    // The preview is written into the user's temp folder, which is created first so the write has
    // a place to go.
    const QString dir = core::paths::userTempDir(core::paths::userDir(gUserName));
    QDir().mkpath(dir);

    // Builds row 1, the row filled above.
    const QString html = BuildSitePreview(1);
    const QString path = dir + QStringLiteral("/preview.html");
    core::WriteSitePage(path, html);

    platform::WebBrowser web;
    web.resize(1000, 1400);
    web.show();
    bool done = false;
    // Connected before navigate, so a load that completes at once is not missed.
    QObject::connect(&web, &platform::WebBrowser::documentComplete, [&] { done = true; });
    web.navigate(path);
    ASSERT_TRUE(webenginetest::waitFor([&] { return done; }, 60000));

    QString text;
    // The result of this wait is not asserted; the checks below report a page that never showed
    // the owner row, using the last text captured.
    webenginetest::waitFor([&] {
        return testsupport::pageHolds([&] { return (text = web.documentText()).contains(QStringLiteral("主站网址:")); });
    });
    EXPECT_TRUE(text.contains(QStringLiteral("区域9")));
    EXPECT_TRUE(text.contains(QStringLiteral("新品分类")));
    EXPECT_TRUE(text.contains(QStringLiteral("主站网址:")));
    EXPECT_EQ(web.evaluate(QStringLiteral("getComputedStyle(document.getElementById('Layer4')).position")).toString(),
              QStringLiteral("absolute"));
    EXPECT_EQ(web.evaluate(QStringLiteral("getComputedStyle(document.body).backgroundColor")).toString(),
              QStringLiteral("rgb(255, 248, 232)"));

    // The picture is taken once the engine has painted the page: its background shows.
    QImage shown;
    // Samples every fourth pixel of every fourth row, a sixteenth of the grab, and treats any
    // exact match with the page colour as proof that the engine has painted.
    EXPECT_TRUE(webenginetest::waitFor([&] {
        shown = web.grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < shown.height(); y += 4)
            for (int x = 0; x < shown.width(); x += 4)
                if (shown.pixel(x, y) == qRgb(255, 248, 232))
                    return true;
        return false;
    }));
    const QString shots = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(shots);
    // The image from the last poll is saved even when the colour was never found.
    EXPECT_TRUE(shown.save(shots + QStringLiteral("/site_preview.png")));
}
