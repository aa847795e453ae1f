#include "platform/http.h"
#include "tests/support/transfer_limits.h"
#include "tools/standin/standin.h"

#include <gtest/gtest.h>

using platform::http::Outcome;

namespace {

class HttpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = platform::http::defaultTimeouts();
        platform::http::setDefaultTimeouts(testsupport::hangOnlyLimits());
        ASSERT_TRUE(standIn.start());
        standIn.setRoute(QStringLiteral("/page.html"), [](const standin::Request &) {
            return standin::Reply{200, "text/html", "<p>hello</p>"};
        });
    }
    void TearDown() override { platform::http::setDefaultTimeouts(m_saved); }

    standin::StandIn standIn;

private:
    platform::http::Timeouts m_saved;
};

TEST_F(HttpTest, GetThroughTheProxyReachesOnlyLoopback)
{
    standin::ScopedProxy proxy(standIn);
    const auto r = platform::http::get(QStringLiteral("http://web7.kestrune.example/page.html"));
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(r.body, QByteArray("<p>hello</p>"));
    EXPECT_EQ(r.contentLength, 12);
    EXPECT_EQ(r.contentType, QByteArray("text/html"));
    EXPECT_EQ(r.remoteAddress, QStringLiteral("127.0.0.1"));

    const auto reqs = standIn.requests();
    ASSERT_EQ(reqs.size(), 1);
    EXPECT_TRUE(reqs[0].absolute);
    EXPECT_EQ(reqs[0].target, QStringLiteral("http://web7.kestrune.example/page.html"));
    EXPECT_EQ(reqs[0].host, QStringLiteral("web7.kestrune.example"));
    EXPECT_EQ(reqs[0].peer, QStringLiteral("127.0.0.1"));
    // One fixed user-agent name, and no cached copy wanted.
    EXPECT_EQ(reqs[0].headers.value(QStringLiteral("user-agent")), platform::http::userAgent());
    EXPECT_EQ(reqs[0].headers.value(QStringLiteral("cache-control")), QStringLiteral("no-cache"));
}

// Error status, short body, broken transfer and time-out must stay apart: a download is judged on them.
TEST_F(HttpTest, OutcomesAreDistinguished)
{
    standin::ScopedProxy proxy(standIn);
    struct Case {
        standin::Fault fault;
        Outcome outcome;
        long status;
    } cases[] = {
        {standin::Fault::NotFound, Outcome::Complete, 404},
        {standin::Fault::HtmlErrorPage, Outcome::Complete, 500},
        {standin::Fault::EmptyBody, Outcome::Complete, 200},
        {standin::Fault::ShortBody, Outcome::ShortBody, 200},
        {standin::Fault::Stall, Outcome::TimedOut, 0},
    };
    for (const Case &c : cases) {
        standIn.setPathFault(QStringLiteral("/f"), c.fault);
        // Only the stall is ended by a limit: a short one.
        const testsupport::TransferLimits limits(c.fault == standin::Fault::Stall ? platform::http::Timeouts{2000, 1000}
                                                                                  : testsupport::hangOnlyLimits());
        const auto r = platform::http::get(QStringLiteral("http://web7.kestrune.example/f"));
        SCOPED_TRACE(platform::http::outcomeName(r.outcome).toStdString() + " " + r.error.toStdString());
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.complete(), c.outcome == Outcome::Complete);
        EXPECT_EQ(r.ok(), c.outcome == Outcome::Complete && c.status == 200);
        EXPECT_EQ(r.error.isEmpty(), c.outcome == Outcome::Complete);
    }
    const auto empty = platform::http::get(QStringLiteral("http://web7.kestrune.example/missing"));
    EXPECT_EQ(empty.status, 404);
}

TEST_F(HttpTest, ShortBodyKeepsWhatArrivedAndTheAnnouncedLength)
{
    standin::ScopedProxy proxy(standIn);
    standIn.setPathFault(QStringLiteral("/f"), standin::Fault::ShortBody);
    const auto r = platform::http::get(QStringLiteral("http://web7.kestrune.example/f"));
    EXPECT_EQ(r.outcome, Outcome::ShortBody);
    EXPECT_EQ(r.contentLength, 1000);
    EXPECT_EQ(r.bytesReceived, 100);
}

// A server that reads the request and never answers: the idle time-out ends the transfer, and its
// error names that limit.
TEST_F(HttpTest, IdleTimeOutEndsAStall)
{
    standin::ScopedProxy proxy(standIn);
    standIn.setPathFault(QStringLiteral("/f"), standin::Fault::Stall);
    const testsupport::TransferLimits limits({2000, 1000});
    const auto r = platform::http::get(QStringLiteral("http://web7.kestrune.example/f"));
    EXPECT_EQ(r.outcome, Outcome::TimedOut);
    EXPECT_EQ(r.error, QStringLiteral("no data moved for 1000 ms"));
    EXPECT_EQ(r.bytesReceived, 0);
    EXPECT_EQ(standIn.requests().size(), 1);
}

// A server that keeps sending a byte now and then never trips the idle time-out; the slow-transfer
// rule ends it. A transfer that stays above the minimum rate for longer than the window completes.
// Both limits are five seconds, so a busy machine that holds the server back for a second or two
// neither ends the trickle as idle nor the steady transfer as slow.
TEST_F(HttpTest, SlowTransferTimesOutButASteadyOneCompletes)
{
    standin::ScopedProxy proxy(standIn);
    platform::http::Timeouts limits;
    limits.connectMs = 2000;
    limits.idleMs = 5000;
    limits.lowSpeedBytesPerSec = 1000;
    limits.lowSpeedWindowMs = 5000;
    platform::http::setDefaultTimeouts(limits);
    const qsizetype bodySize = 1200000;
    standIn.setRoute(QStringLiteral("/big"), [bodySize](const standin::Request &) {
        return standin::Reply{200, "application/octet-stream", QByteArray(bodySize, 'b')};
    });
    standIn.setPathFault(QStringLiteral("/big"), standin::Fault::Trickle);

    standIn.setTrickle(1, 50); // 20 bytes per second
    const auto slow = platform::http::get(QStringLiteral("http://web7.kestrune.example/big"));
    EXPECT_EQ(slow.outcome, Outcome::TimedOut) << slow.error.toStdString();
    EXPECT_EQ(slow.error, QStringLiteral("fewer than 1000 bytes per second moved for 5000 ms"));
    EXPECT_GT(slow.bytesReceived, 0);
    EXPECT_LT(slow.bytesReceived, bodySize);

    standIn.setTrickle(10000, 50); // 200,000 bytes per second for six seconds
    const auto steady = platform::http::get(QStringLiteral("http://web7.kestrune.example/big"));
    EXPECT_TRUE(steady.ok()) << steady.error.toStdString();
    EXPECT_EQ(steady.body.size(), bodySize);
}

// A test's rule shortens the limits of the transfers whose method and address it names, and only
// those: every other transfer keeps the defaults. Here the defaults end a stall too, after a
// different time, so each error names the limits its transfer ran with.
TEST_F(HttpTest, TimeoutRuleCoversOnlyTheTransfersItNames)
{
    standin::ScopedProxy proxy(standIn);
    standIn.setPathFault(QStringLiteral("/f"), standin::Fault::Stall);
    standIn.setPathFault(QStringLiteral("/g"), standin::Fault::Stall);
    const testsupport::TransferLimits defaults({2000, 1500});
    struct Case {
        const char *ruleMethod;
        bool post;
        const char *path;
        long idleMs;
    } cases[] = {
        {"POST", true, "/f", 1000},  // named by both
        {"POST", false, "/f", 1500}, // another method
        {"POST", true, "/g", 1500},  // another address
        {"", false, "/f", 1000},     // any method
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.ruleMethod) + (c.post ? " rule, POST " : " rule, GET ") + c.path);
        const testsupport::TransferLimitsFor rule(c.ruleMethod, QStringLiteral("example/f"), {2000, 1000});
        platform::http::Request req;
        req.url = QStringLiteral("http://web7.kestrune.example") + QLatin1String(c.path);
        const auto r = c.post ? platform::http::post(req, "x", "text/plain") : platform::http::get(req);
        EXPECT_EQ(r.outcome, Outcome::TimedOut);
        EXPECT_EQ(r.error, QStringLiteral("no data moved for %1 ms").arg(c.idleMs));
    }
    EXPECT_FALSE(platform::http::timeoutRule().has_value()); // each scope took its rule away

    // A request's own limit on the whole transfer stays when the rule has none, or a longer one.
    for (long ruleTotalMs : {0L, 30000L}) {
        platform::http::Timeouts limits{2000, 30000};
        limits.totalMs = ruleTotalMs;
        const testsupport::TransferLimitsFor rule("GET", QStringLiteral("/f"), limits);
        platform::http::Request req;
        req.url = QStringLiteral("http://web7.kestrune.example/f");
        req.timeouts.totalMs = 300;
        const auto r = platform::http::get(req);
        EXPECT_EQ(r.outcome, Outcome::TimedOut);
        EXPECT_TRUE(r.error.contains(QLatin1String("timed out after"), Qt::CaseInsensitive)) << r.error.toStdString();
    }
}

TEST_F(HttpTest, TotalLimitEndsATransferThatKeepsMoving)
{
    standin::ScopedProxy proxy(standIn);
    standIn.setRoute(QStringLiteral("/big"), [](const standin::Request &) {
        return standin::Reply{200, "application/octet-stream", QByteArray(8000, 'b')};
    });
    standIn.setPathFault(QStringLiteral("/big"), standin::Fault::Trickle);
    standIn.setTrickle(200, 50);
    platform::http::Request req;
    req.url = QStringLiteral("http://web7.kestrune.example/big");
    req.timeouts.totalMs = 700;
    const auto r = platform::http::get(req);
    EXPECT_EQ(r.outcome, Outcome::TimedOut) << r.error.toStdString();
    // libcurl's words for its limit on the whole transfer; the body (two seconds long) is cut short.
    EXPECT_TRUE(r.error.contains(QLatin1String("timed out after"), Qt::CaseInsensitive)) << r.error.toStdString();
    EXPECT_LT(r.bytesReceived, 8000);
}

// A body larger than the request's bound ends the transfer as too large, announced or not, and
// what arrived is not kept past the bound.
TEST_F(HttpTest, BodyPastTheBoundIsTooLarge)
{
    standin::ScopedProxy proxy(standIn);
    standIn.setRoute(QStringLiteral("/big"), [](const standin::Request &) {
        return standin::Reply{200, "application/octet-stream", QByteArray(300000, 'b')};
    });
    for (qint64 bound : {qint64(299999), qint64(1000)}) {
        platform::http::Request req;
        req.url = QStringLiteral("http://web7.kestrune.example/big");
        req.maxBodyBytes = bound;
        const auto r = platform::http::get(req);
        EXPECT_EQ(r.outcome, Outcome::TooLarge) << r.error.toStdString();
        EXPECT_LE(r.body.size(), bound);
    }
    platform::http::Request exact;
    exact.url = QStringLiteral("http://web7.kestrune.example/big");
    exact.maxBodyBytes = 300000;
    EXPECT_EQ(platform::http::get(exact).body.size(), 300000);
}

// Addresses taken from pages and file names hold blanks and Chinese text; they go out
// percent-encoded as a browser sends them, and what is encoded already stays as it is.
TEST_F(HttpTest, AddressesArePercentEncodedBeforeTheyAreRequested)
{
    standin::ScopedProxy proxy(standIn);
    struct Case {
        QString asGiven;
        QByteArray sent;
    } cases[] = {
        {QStringLiteral(u"http://web7.kestrune.example/a b/模板 1.html?q=x y&n=中"),
         "http://web7.kestrune.example/a%20b/%E6%A8%A1%E6%9D%BF%201.html?q=x%20y&n=%E4%B8%AD"},
        {QStringLiteral("http://web7.kestrune.example/a%20b.html?x=%E4%B8%AD"),
         "http://web7.kestrune.example/a%20b.html?x=%E4%B8%AD"},
        {QStringLiteral("http://web7.kestrune.example/page.html"), "http://web7.kestrune.example/page.html"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(platform::http::encodedAddress(c.asGiven), c.sent);
        standIn.clearRecords();
        const auto r = platform::http::get(c.asGiven);
        EXPECT_TRUE(r.complete()) << r.error.toStdString();
        ASSERT_EQ(standIn.requests().size(), 1);
        EXPECT_EQ(standIn.requests()[0].target, QString::fromLatin1(c.sent));
    }
}

TEST_F(HttpTest, NothingListeningIsAConnectFailure)
{
    standin::ScopedProxy proxy(standIn);
    standIn.stop();
    const auto r = platform::http::get(QStringLiteral("http://web7.kestrune.example/page.html"));
    EXPECT_EQ(r.outcome, Outcome::ConnectFailed);
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.error.isEmpty());
}

TEST_F(HttpTest, BodyCanBeTakenBlockByBlockAndStopped)
{
    standin::ScopedProxy proxy(standIn);
    const QByteArray big(300000, 'k');
    standIn.setRoute(QStringLiteral("/big.bin"), [big](const standin::Request &) {
        return standin::Reply{200, "application/octet-stream", big};
    });
    platform::http::Request req;
    req.url = QStringLiteral("http://web7.kestrune.example/big.bin");
    QByteArray got;
    int blocks = 0;
    req.onData = [&](const char *d, qsizetype n) {
        got.append(d, n);
        ++blocks;
        return true;
    };
    auto r = platform::http::get(req);
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r.body.isEmpty());
    EXPECT_EQ(got, big);
    EXPECT_EQ(r.bytesReceived, big.size());
    EXPECT_GT(blocks, 1);

    req.onData = [](const char *, qsizetype) { return false; };
    r = platform::http::get(req);
    EXPECT_EQ(r.outcome, Outcome::Broken);
}

TEST_F(HttpTest, PostSendsItsBodyAndType)
{
    standin::ScopedProxy proxy(standIn);
    QByteArray seen, type;
    standIn.setRoute(QStringLiteral("/post"), [&](const standin::Request &rq) {
        seen = rq.body;
        type = rq.headers.value(QStringLiteral("content-type")).toUtf8();
        return standin::Reply{200, "text/plain", "done"};
    });
    QByteArray body(5000, '\0');
    body[10] = 'a';
    platform::http::Request req;
    req.url = QStringLiteral("http://web7.kestrune.example/post");
    const auto r = platform::http::post(req, body, "application/octet-stream");
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.body, QByteArray("done"));
    EXPECT_EQ(seen, body);
    EXPECT_EQ(type, QByteArray("application/octet-stream"));
}

} // namespace
