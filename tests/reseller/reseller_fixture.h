/*
 * Sets up a logged-in member "tester" against a local standin::StandIn that has the agent services
 * installed, with requests routed through a ScopedProxy and network errors counted. SetUp creates
 * the user's settings and temp folder and registers the account. It starts the StandIn before
 * building the proxy, and TearDown undoes these steps in reverse. Tests read the recorded calls
 * per operation, add an agent and collect the texts of shown message boxes.
 */
#pragma once
// A logged-in member "tester" with the agent services of the stand-in.
#include "core/globals.h"
#include "core/neterror.h"
#include "core/paths.h"
#include "core/settings.h"
#include "platform/http.h"
#include "tests/support/test_support.h"
#include "tests/support/transfer_limits.h"
#include "tools/standin/agents.h"
#include "tools/standin/standin.h"

#include <QDir>
#include <memory>

class ResellerTest : public testsupport::AppTest {
protected:
    // The account's password hash and the logged-in user's stored credential use this same value,
    // so the two agree.
    static constexpr const char *kCredential = "0c9669ec677a29edba9daea8a68227df";
    void SetUp() override
    {
        // Saved before any step can end the set-up, since the tear-down puts them back.
        m_timeouts = platform::http::defaultTimeouts();
        platform::http::setDefaultTimeouts(testsupport::hangOnlyLimits());
        AppTest::SetUp();
        gUserName = QStringLiteral("tester");
        gstrUserPath = core::paths::userDir(gUserName);
        QDir().mkpath(core::paths::userTempDir(gstrUserPath));
        ASSERT_TRUE(core::CreateUserSettings());
        // The handler captures this fixture, so TearDown clears it before the fixture goes away.
        core::setNetErrorHandler([this] { ++netErrors; });
        standin::Account account;
        account.user = QStringLiteral("tester");
        account.passwordMd5 = QString::fromLatin1(kCredential);
        standIn.addAccount(account);
        agents = standin::installAgents(standIn);
        // A failed ASSERT returns from SetUp early, leaving proxy empty.
        ASSERT_TRUE(standIn.start());
        proxy = std::make_unique<standin::ScopedProxy>(standIn);
        gstrUserInfo.ReDim(0, 24);
        gstrUserInfo(0, 5) = QString::fromLatin1(kCredential);
        gstrAgentInfo = StrArray();
    }
    void TearDown() override
    {
        // The proxy goes first, while the StandIn it wraps still runs.
        proxy.reset();
        standIn.stop();
        core::setNetErrorHandler({});
        platform::http::setDefaultTimeouts(m_timeouts);
        gstrAgentInfo = StrArray();
        AppTest::TearDown();
    }
    QList<standin::Call> calls(const QString &operation) const
    {
        // Keeps the matching calls in the order the StandIn recorded them.
        QList<standin::Call> out;
        for (const standin::Call &c : standIn.calls())
            if (c.operation == operation)
                out << c;
        return out;
    }
    // An agent "abc123" of the member, password "pw-1".
    void addAgent(const QString &member = QStringLiteral("tester"))
    {
        standin::Agents::Agent a;
        a.number = QStringLiteral("abc123");
        a.passwordMd5 = standin::md5Hex(QStringLiteral("pw-1"));
        a.member = member;
        a.balance = QStringLiteral("88.5");
        agents->addAgent(a);
    }
    QStringList messages()
    {
        QStringList out;
        for (const auto &m : env().messageBox.shown)
            out << m.text;
        return out;
    }

    standin::StandIn standIn;
    std::shared_ptr<standin::Agents> agents;
    std::unique_ptr<standin::ScopedProxy> proxy;
    int netErrors = 0;

private:
    platform::http::Timeouts m_timeouts;
};
