// The preview of the first demo template, filled with the demo shop imported, in the real browser
// engine: its official-site link and its chat link open the stand-in's pages, the chat page
// naming the shop's seller.
#include "core/globals.h"
#include "core/paths.h"
#include "core/recordtext.h"
#include "platform/com.h"
#include "platform/gbk.h"
#include "platform/gui/browser.h"
#include "shop_import/gate.h"
#include "shop_import/importstate.h"
#include "shop_import/pagetext.h"
#include "tests/support/demo_preview.h"
#include "tests/support/test_support.h"
#include "tests/webengine/standin_env.h"
#include "tests/webengine/webengine_env.h"
#include "tools/standin/marketplace.h"
#include "tools/standin/standin.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

const bool g_env = webenginetest::setUpEnvironment();

class PreviewLinksEngine : public testsupport::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        core::setStartupValues();
        platform::com::setRegistryPath((installDir() + QStringLiteral("/classes.reg")).toStdString());
        platform::com::registerServer(LUMETH_LIBRARY);
        gUserName = QStringLiteral("demo");
        gstrUserPath = core::paths::userDir(gUserName);
        QDir().mkpath(core::paths::userTempDir(gstrUserPath));
        gstrUserInfo.ReDim(0, 30); // an account without a site of its own: its site link stays "www.*"
        web.resize(960, 700);
        web.show();
    }
    void TearDown() override
    {
        platform::com::unregisterServer(LUMETH_LIBRARY);
        platform::com::setRegistryPath({});
        AppTest::TearDown();
    }

    // Loads an address and waits for its document; true once it has completed.
    bool load(const QString &address)
    {
        return follow([&] { web.navigate(address); });
    }
    // Runs what starts a navigation and waits for the document it opens.
    bool follow(const std::function<void()> &start)
    {
        bool done = false;
        const QMetaObject::Connection c = QObject::connect(&web, &platform::WebBrowser::documentComplete, [&] { done = true; });
        start();
        webenginetest::waitFor([&] { return done; }, 60000);
        QObject::disconnect(c);
        return done;
    }

    // The demo shop imported as the import window imports it: its pages read from the engine,
    // through the registered page-parser library.
    QString importShop(const QString &typed)
    {
        const shop_import::ShopAddress address = shop_import::CheckShopAddress(typed);
        shop_import::ImportState import;
        const auto read = [&](const QString &url) {
            EXPECT_TRUE(load(url)) << url.toStdString();
            return shop_import::readPageText(web);
        };
        const shop_import::ImportContext context{address.address, address.address, QStringLiteral("stamp"), gUserName};
        EXPECT_EQ(demopreview::importPages(import, context, read), shop_import::ImportState::Start::Paging);
        return import.fileText();
    }

    // The preview page of a demo template from the catalogue, filled with the shop data.
    QString previewFile(const QString &source, const QString &shopData)
    {
        return demopreview::filledPreviewFile(QStringLiteral(STANDIN_DEMO_PAGES) + QStringLiteral("/../templates/") + source, shopData)
            .value_or(QString());
    }

    // The request the stand-in answered at a path, as it arrived.
    static std::optional<standin::Request> requestFor(const QString &path)
    {
        for (const standin::Request &r : webEngineStandIn().requests())
            if (r.path == path)
                return r;
        return std::nullopt;
    }

    platform::WebBrowser web;
};

} // namespace

// The preview is a GB2312 page: the engine asks for the chat link with the seller's name in GBK,
// and for the site link "http://www.*.kestrune.example/" with its "*" percent-encoded. Each opens
// its page, not a 404, and the chat page names the seller as the preview does.
TEST_F(PreviewLinksEngine, SiteAndChatLinksOfThePreviewOpenTheirPages)
{
    ASSERT_TRUE(g_env);
    const QString shopData = importShop(standin::newerShopHost());
    ASSERT_TRUE(shopData.contains(QStringLiteral("快乐小王店"))) << shopData.toStdString();
    const QString preview = previewFile(QStringLiteral("home1001.tpl"), shopData);
    ASSERT_FALSE(preview.isEmpty());

    const struct {
        const char *link; // a selector of the link on the preview
        QString path;     // the path the stand-in is asked for
        QString shows;    // what the page it opens shows
    } links[] = {
        {"a[href^=\"http://www.*\"]", QStringLiteral("/"), QStringLiteral("演示页：店铺还没有自己的网站")},
        {"a[href*=\"/webww/ww.php\"]", QStringLiteral("/webww/ww.php"), QStringLiteral("与卖家 快乐小王店 在线交谈")},
    };
    for (const auto &l : links) {
        SCOPED_TRACE(l.link);
        ASSERT_TRUE(load(preview));
        webEngineStandIn().clearRecords();
        // The user's click, in this window rather than a new one.
        const QString click = QStringLiteral("(function () { var a = document.querySelector('%1'); if (!a) return false;"
                                             " a.removeAttribute('target'); a.click(); return true; })()")
                                  .arg(QString::fromLatin1(l.link));
        bool clicked = false;
        ASSERT_TRUE(follow([&] { clicked = web.evaluate(click).toBool(); }));
        ASSERT_TRUE(clicked);
        const QString text = web.documentText();
        EXPECT_TRUE(text.contains(l.shows)) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("404"))) << text.toStdString();

        const std::optional<standin::Request> r = requestFor(l.path);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->status, 200);
        if (l.path == QLatin1String("/")) {
            // The host as the engine writes it, in the request line and the Host header.
            EXPECT_EQ(r->target, QStringLiteral("http://www.%2A.kestrune.example/"));
            EXPECT_EQ(r->headers.value(QStringLiteral("host")), QStringLiteral("www.%2A.kestrune.example"));
            EXPECT_EQ(r->host, QStringLiteral("www.*.kestrune.example"));
        } else {
            // The seller's name in the page's GBK.
            EXPECT_TRUE(r->target.contains(QStringLiteral("touid=")
                                           + QString::fromLatin1(platform::gbk::encode(QStringLiteral("快乐小王店")).toPercentEncoding())))
                << r->target.toStdString();
        }
    }
}
