#pragma once
// For test fixtures that talk to the in-process stand-in of the maker's servers: the stand-in on
// a free port, http_proxy pointing at it and network time-outs that only a hang reaches while it
// runs (a test of a time-out shortens it for itself); stopping puts the proxy and the time-outs
// back.
#include "core/globals.h"
#include "core/paths.h"
#include "platform/http.h"
#include "tests/support/transfer_limits.h"
#include "tools/standin/standin.h"

#include <QDir>
#include <memory>

namespace testsupport {

class StandInUse {
protected:
    // Starts the stand-in (accounts and services may be added before or after).
    bool startStandIn(platform::http::Timeouts timeouts = testsupport::hangOnlyLimits())
    {
        m_savedTimeouts = platform::http::defaultTimeouts();
        m_timeoutsSet = true;
        platform::http::setDefaultTimeouts(timeouts);
        if (!standIn.start())
            return false;
        proxy = std::make_unique<standin::ScopedProxy>(standIn);
        return true;
    }
    void stopStandIn()
    {
        proxy.reset();
        standIn.stop();
        if (m_timeoutsSet)
            platform::http::setDefaultTimeouts(m_savedTimeouts);
        m_timeoutsSet = false;
    }
    // The account "bob" with the password "123456" on the host label "www7".
    static standin::Account bob()
    {
        standin::Account a = standin::Account::withPassword("bob", "123456");
        a.hostLabel = "www7";
        return a;
    }

    standin::StandIn standIn;
    std::unique_ptr<standin::ScopedProxy> proxy;

private:
    platform::http::Timeouts m_savedTimeouts{};
    bool m_timeoutsSet = false;
};

// The account of a user of the picture service (password "a", host label WWW7 unless given).
inline standin::Account pictureAccount(const QString &user, const QString &hostLabel = QStringLiteral("WWW7"))
{
    standin::Account a;
    a.user = user;
    a.passwordMd5 = QStringLiteral("0cc175b9c0f1b6a831c399e269772661");
    a.hostLabel = hostLabel;
    return a;
}

// Logs the account's user in as the services read it: the user name and folder (with its cache
// and temp folders made), the credential and host label in the login values, cell 7 "0" and
// cell 10 the picture-space user (the account's user when empty).
inline bool logInUser(const standin::Account &account, const QString &spaceUser = QString(), int cells = 25)
{
    gUserName = account.user;
    gstrUserPath = core::paths::userDir(gUserName);
    gstrUserInfo = StrArray::table(1, cells);
    gstrUserInfo(0, 5) = account.passwordMd5;
    gstrUserInfo(0, 6) = account.hostLabel;
    gstrUserInfo(0, 7) = QStringLiteral("0");
    gstrUserInfo(0, 10) = spaceUser.isEmpty() ? account.user : spaceUser;
    return QDir().mkpath(core::paths::userCacheDir(gstrUserPath)) && QDir().mkpath(core::paths::userTempDir(gstrUserPath));
}

} // namespace testsupport
