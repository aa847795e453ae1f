// The browser control reaches the maker's pages through the proxy named by http_proxy: a page of
// the local stand-in loads through it, and nothing but loopback is contacted.
#include "core/globals.h"
#include "platform/gbk.h"
#include "platform/gui/browser.h"
#include "shell/frmGetBackPsw.h"
#include "shell/loginrules.h"
#include "tests/webengine/webengine_env.h"
#include "tests/webengine/standin_env.h"
#include "tools/standin/standin.h"

#include <QEventLoop>
#include <QNetworkProxy>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The application proxy must be in place before the browser engine starts, so the stand-in is
// started before any test of this program runs.
class StandInEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // The demo pages of scripts/run, so that a test can walk what a first start shows.
        standin::StandIn::Options options;
        options.pagesDir = QStringLiteral(STANDIN_DEMO_PAGES);
        server = std::make_unique<standin::StandIn>(options);
        ASSERT_TRUE(server->start());
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), server->port()));
    }
    void TearDown() override
    {
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
        server.reset();
    }
    std::unique_ptr<standin::StandIn> server;
};

StandInEnvironment *g_standin = static_cast<StandInEnvironment *>(
    ::testing::AddGlobalTestEnvironment(new StandInEnvironment));

// Loads address in web and waits for the document. True when it completed.
bool load(platform::WebBrowser &web, const QString &address)
{
    bool done = false;
    const QMetaObject::Connection c =
        QObject::connect(&web, &platform::WebBrowser::documentComplete, [&] { done = true; });
    web.navigate(address);
    webenginetest::waitFor([&] { return done; });
    QObject::disconnect(c);
    return done;
}

} // namespace

standin::StandIn &webEngineStandIn() { return *g_standin->server; }

TEST(WebEngineThroughProxy, FirstRunPathShowsNoMissingPage)
{
    // Every advert page of the login window (0 on a first start, then 1 to 5) and the page its
    // password-recovery link opens: each is one of the demo pages, in Chinese, none a 404.
    core::setStartupValues();
    standin::StandIn &s = *g_standin->server;
    QStringList addresses;
    for (int n = 0; n <= 5; ++n)
        addresses << shell::loginAdvertUrl(QString::number(n));
    addresses << frmGetBackPsw::recoveryPageUrl();

    platform::WebBrowser web;
    web.resize(488, 130);
    web.show();
    for (const QString &address : addresses) {
        s.clearRecords();
        ASSERT_TRUE(load(web, address)) << address.toStdString();
        const QString path = QUrl(address).path();
        bool answered = false;
        for (const standin::Request &r : s.requests())
            if (r.path == path) {
                answered = true;
                EXPECT_EQ(r.status, 200) << address.toStdString();
            }
        EXPECT_TRUE(answered) << address.toStdString();
        const QString text = web.documentText();
        EXPECT_FALSE(text.contains(QStringLiteral("404"))) << address.toStdString();
        // The page's own Chinese arrived whole: its charset was declared.
        EXPECT_TRUE(text.contains(QStringLiteral("Kestrune")) || text.contains(QStringLiteral("找回密码")))
            << text.toStdString();
        EXPECT_FALSE(text.contains(QChar(0xFFFD))) << text.toStdString();
    }
}

TEST(WebEngineThroughProxy, MakersPageLoadsFromTheStandIn)
{
    core::setStartupValues();
    standin::StandIn &s = *g_standin->server;
    s.setRoute(QStringLiteral("/shop5/loginad_1.html"), [](const standin::Request &) {
        standin::Reply r;
        r.contentType = "text/html; charset=gbk";
        r.body = platform::gbk::encode(QStringLiteral("<html><body>欢迎使用</body></html>"));
        return r;
    });
    s.clearRecords();

    platform::WebBrowser web;
    web.resize(300, 200);
    web.show();
    const QString address = QStringLiteral("http://www") + gstrDomain + QStringLiteral("/shop5/loginad_1.html");
    ASSERT_TRUE(load(web, address));
    EXPECT_EQ(web.documentText(), QStringLiteral("欢迎使用"));

    bool sawPage = false;
    for (const standin::Request &r : s.requests()) {
        EXPECT_TRUE(r.peer.contains(QStringLiteral("127.0.0.1"))) << r.peer.toStdString();
        if (r.absolute && r.host == QStringLiteral("www.kestrune.example") && r.path == QStringLiteral("/shop5/loginad_1.html"))
            sawPage = true;
    }
    EXPECT_TRUE(sawPage);
}
