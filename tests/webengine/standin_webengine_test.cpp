// The browser control reaches the maker's pages through the proxy named by http_proxy: a page of
// the local stand-in loads through it, and nothing but loopback is contacted.
#include "core/globals.h"
#include "platform/gbk.h"
#include "platform/gui/browser.h"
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
        server = std::make_unique<standin::StandIn>();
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

} // namespace

standin::StandIn &webEngineStandIn() { return *g_standin->server; }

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
    bool done = false;
    QObject::connect(&web, &platform::WebBrowser::documentComplete, [&] { done = true; });
    const QString address = QStringLiteral("http://www") + gstrDomain + QStringLiteral("/shop5/loginad_1.html");
    web.navigate(address);
    QEventLoop loop;
    QTimer poll, limit;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done)
            loop.quit();
    });
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    poll.start(10);
    limit.start(20000);
    loop.exec();
    ASSERT_TRUE(done);
    EXPECT_EQ(web.documentText(), QStringLiteral("欢迎使用"));

    bool sawPage = false;
    for (const standin::Request &r : s.requests()) {
        EXPECT_TRUE(r.peer.contains(QStringLiteral("127.0.0.1"))) << r.peer.toStdString();
        if (r.absolute && r.host == QStringLiteral("www.kestrune.example") && r.path == QStringLiteral("/shop5/loginad_1.html"))
            sawPage = true;
    }
    EXPECT_TRUE(sawPage);
}
