/*
 * Tests how the account's host label becomes web service addresses. It also follows a SOAP call
 * through a proxy to the in-process loopback server standIn, and checks how failure descriptions
 * and reply strings are classified. The WebServiceTest fixture sets hang-only HTTP limits, counts
 * network-error callbacks instead of opening a window, and puts the host label into the account
 * row. TearDown undoes those steps in reverse. failingCall passes each thrown VbError through
 * showNetErrorIfUnreachable, the same check the callers use, so netErrors rises only for failures
 * that count as unreachable.
 */
#include "core/globals.h"
#include "core/neterror.h"
#include "core/webservice.h"
#include "platform/http.h"
#include "tests/support/test_support.h"
#include "tests/support/transfer_limits.h"
#include "tools/standin/standin.h"

using platform::VbError;
using platform::soap::Arg;

namespace {

TEST(WebServiceAddress, HostLabelRules)
{
    using core::HostKind;
    struct Case {
        const char *label;
        HostKind kind;
        const char *host;
    } cases[] = {
        {"WWW7", HostKind::Account, "web7"},   {"WWW7", HostKind::Picture, "img7"},
        {"WWW7", HostKind::Website, "www7"},   {"shop7", HostKind::Account, "shop7"},
        {"Shop7", HostKind::Picture, "shop7"}, {"wwwwww3", HostKind::Account, "webweb3"},
        {"aWwWb", HostKind::Picture, "aimgb"}, {"", HostKind::Account, ""},
    };
    // Every "www", in any case, is replaced by a word chosen by the kind: web for Account, img for
    // Picture and www for Website. So "wwwwww3" becomes "webweb3". Labels without it pass through
    // lowercased, as "Shop7" shows.
    for (const Case &c : cases)
        EXPECT_EQ(core::serviceHostLabel(QString::fromUtf8(c.label), c.kind), QString::fromUtf8(c.host)) << c.label;
}

class WebServiceTest : public testsupport::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // The process defaults are saved before being replaced, so TearDown can put them back.
        m_saved = platform::http::defaultTimeouts();
        platform::http::setDefaultTimeouts(testsupport::hangOnlyLimits());
        // Stands in for the network error window with a counter that the tests compare.
        core::setNetErrorHandler([this] { ++netErrors; });
        gstrUserInfo = StrArray::table(1, 25);
        // Column 6 of the first account row is the label that every address function reads.
        gstrUserInfo(0, 6) = QStringLiteral("WWW7");
    }
    void TearDown() override
    {
        core::setNetErrorHandler({});
        platform::http::setDefaultTimeouts(m_saved);
        AppTest::TearDown();
    }

    // Runs a call under the failure rule as the callers do; answers the failure's text.
    QString failingCall(const QString &address, const QString &op, const QList<Arg> &args)
    {
        // Answers the description of the thrown error; a call that returns normally is reported as
        // a test failure and gives an empty string.
        try {
            core::callWebService(address, op, args);
            ADD_FAILURE() << "the call answered";
        } catch (const VbError &e) {
            core::showNetErrorIfUnreachable(e);
            return e.description();
        }
        return {};
    }

    // Compared with the number of failures expected to count as unreachable.
    int netErrors = 0;
    // Started by each test that needs it, not by SetUp.
    standin::StandIn standIn;

private:
    platform::http::Timeouts m_saved;
};

TEST_F(WebServiceTest, AddressesOfTheAccountsServices)
{
    // The label WWW7 maps to web7, img7 and www7 by service; the registration and agent addresses
    // do not read it.
    EXPECT_EQ(core::accountServiceAddress(), QStringLiteral("http://web7.kestrune.example/services/shopwebser001.asmx?WSDL"));
    EXPECT_EQ(core::pictureServiceAddress(), QStringLiteral("http://img7.kestrune.example/services/shopimgser001.asmx?WSDL"));
    EXPECT_EQ(core::websiteServiceAddress(), QStringLiteral("http://www7.kestrune.example/services/shopwwwser001.asmx?WSDL"));
    EXPECT_EQ(core::registrationServiceAddress(), QStringLiteral("http://web.kestrune.example/services/regser001.asmx?WSDL"));
    EXPECT_EQ(core::agentServiceAddress(QStringLiteral("shopagent001")),
              QStringLiteral("http://agent.kestrune.example/services/shopagent001.asmx?WSDL"));

    // A label without www is used as it stands for both services.
    gstrUserInfo(0, 6) = QStringLiteral("shop7");
    EXPECT_EQ(core::accountServiceAddress(), QStringLiteral("http://shop7.kestrune.example/services/shopwebser001.asmx?WSDL"));
    EXPECT_EQ(core::pictureServiceAddress(), QStringLiteral("http://shop7.kestrune.example/services/shopimgser001.asmx?WSDL"));

    // Before a login there is no account row to read.
    gstrUserInfo = StrArray();
    try {
        core::accountServiceAddress();
        ADD_FAILURE();
    } catch (const VbError &e) {
        EXPECT_EQ(e.number(), platform::errOutOfRange);
    }
}

// The whole path of a call: the proxy gets absolute requests for the service host, and nothing
// but the loopback stand-in is contacted.
TEST_F(WebServiceTest, CallGoesThroughTheProxyToLoopbackOnly)
{
    ASSERT_TRUE(standIn.start());
    // Routes the process's HTTP through standIn for the rest of this scope.
    standin::ScopedProxy proxy(standIn);
    standIn.addAccount(standin::Account::withPassword(QStringLiteral("demo"), QStringLiteral("123456")));
    const QString old = standin::md5Hex(QStringLiteral("123456"));
    // Arguments in EditPsw's order: user, old password digest, new password digest, host label.
    const QString answer = core::callWebService(
        core::accountServiceAddress(), QStringLiteral("EditPsw"),
        {Arg(QStringLiteral("demo")), Arg(old), Arg(standin::md5Hex(QStringLiteral("654321"))), Arg(gstrUserInfo(0, 6))});
    EXPECT_TRUE(core::isReplyOk(answer));

    const auto reqs = standIn.requests();
    // Exactly two requests: a GET of the description at the full address, then a POST to the same
    // address without its query.
    ASSERT_EQ(reqs.size(), 2);
    EXPECT_EQ(reqs[0].method, QStringLiteral("GET"));
    EXPECT_EQ(reqs[0].target, core::accountServiceAddress());
    EXPECT_EQ(reqs[1].method, QStringLiteral("POST"));
    EXPECT_EQ(reqs[1].target, QStringLiteral("http://web7.kestrune.example/services/shopwebser001.asmx"));
    // Each request arrives in absolute form for the service host, and its only peer is the
    // loopback address.
    for (const auto &r : reqs) {
        EXPECT_TRUE(r.absolute);
        EXPECT_EQ(r.host, QStringLiteral("web7.kestrune.example"));
        EXPECT_EQ(r.peer, QStringLiteral("127.0.0.1"));
    }
    // The fourth argument reaches the service unchanged.
    EXPECT_EQ(standIn.calls().at(0).values.at(3), QStringLiteral("WWW7"));
    EXPECT_EQ(netErrors, 0);
}

TEST_F(WebServiceTest, UnreachableServiceOpensTheNetworkErrorWindowOnly)
{
    ASSERT_TRUE(standIn.start());
    standin::ScopedProxy proxy(standIn);

    // A description that is not XML fails while it is read; the text names WSDLReader and counts
    // as unreachable.
    standIn.setDescriptionFault(QStringLiteral("shopwebser001"), standin::Fault::NotXml);
    EXPECT_TRUE(failingCall(core::accountServiceAddress(), QStringLiteral("EditPsw"), {}).contains(QLatin1String("WSDLReader")));
    EXPECT_EQ(netErrors, 1);

    // With nothing listening the failure is the same kind and counts again, and no message box is
    // shown alongside it.
    standIn.stop(); // nothing listening
    EXPECT_TRUE(failingCall(core::accountServiceAddress(), QStringLiteral("EditPsw"), {}).contains(QLatin1String("WSDLReader")));
    EXPECT_EQ(netErrors, 2);
    EXPECT_TRUE(env().messageBox.shown.empty());
}

TEST_F(WebServiceTest, StallIsATimeOutNotANetworkError)
{
    ASSERT_TRUE(standIn.start());
    standin::ScopedProxy proxy(standIn);
    standIn.setOperationFault(QStringLiteral("shopwebser001"), QStringLiteral("EditPsw"), standin::Fault::Stall);
    // Short limits for the stalled call alone; the description before it keeps the fixture's.
    const testsupport::TransferLimitsFor limits("POST", QStringLiteral("/shopwebser001.asmx"), {2000, 1000});
    const QString d = failingCall(core::accountServiceAddress(), QStringLiteral("EditPsw"),
                                  {QString(), QString(), QString(), QString()});
    // A stalled operation ends as a time-out, which is not an unreachable failure, so no network
    // error is counted.
    EXPECT_TRUE(core::isTimeOutFailure(d)) << d.toStdString();
    EXPECT_FALSE(core::isUnreachableFailure(d));
    EXPECT_EQ(netErrors, 0);
}

TEST(WebServiceReply, FailureWords)
{
    // Both checks match their marker text exactly and with case; lowercase or reworded text is not
    // recognised.
    EXPECT_TRUE(core::isUnreachableFailure(QStringLiteral("x WSDLReader: y")));
    EXPECT_FALSE(core::isUnreachableFailure(QStringLiteral("wsdlreader"))); // exactly so
    EXPECT_TRUE(core::isTimeOutFailure(QStringLiteral("Connector: Connection Time Out")));
    EXPECT_FALSE(core::isTimeOutFailure(QStringLiteral("connection timed out")));
}

TEST(WebServiceReply, StatusFamily)
{
    // isReplyOk needs the whole reply to equal OK_0001, so a trailing space or underscore fails.
    EXPECT_TRUE(core::isReplyOk(QStringLiteral("OK_0001")));
    EXPECT_FALSE(core::isReplyOk(QStringLiteral("OK_0001_")));
    EXPECT_FALSE(core::isReplyOk(QStringLiteral("ok_0001")));
    EXPECT_FALSE(core::isReplyOk(QStringLiteral("OK_0001 ")));

    // The OK_0001_ prefix is enough, with or without data after it; case is ignored only when
    // asked.
    EXPECT_TRUE(core::isReplyOkWithData(QStringLiteral("OK_0001_a{/F}{//R}T{///T}")));
    EXPECT_TRUE(core::isReplyOkWithData(QStringLiteral("OK_0001_")));
    EXPECT_FALSE(core::isReplyOkWithData(QStringLiteral("OK_0001")));
    EXPECT_FALSE(core::isReplyOkWithData(QStringLiteral("ok_0001_x")));
    EXPECT_TRUE(core::isReplyOkWithData(QStringLiteral("ok_0001_x"), Qt::CaseInsensitive));
    EXPECT_FALSE(core::isReplyOkWithData(QStringLiteral("Error_0004"), Qt::CaseInsensitive));

    // replyData answers what follows the prefix, and an empty string when nothing does.
    EXPECT_EQ(core::replyData(QStringLiteral("OK_0001_12{,}f{,}")), QStringLiteral("12{,}f{,}"));
    EXPECT_EQ(core::replyData(QStringLiteral("OK_0001_")), QString());
}

} // namespace
