#pragma once
// For test fixtures that talk to the in-process stand-in of the maker's servers: the stand-in on
// a free port, http_proxy pointing at it and short network time-outs while it runs; stopping
// puts the proxy and the time-outs back.
#include "platform/http.h"
#include "tools/standin/standin.h"

#include <memory>

namespace testsupport {

class StandInUse {
protected:
    // Starts the stand-in (accounts and services may be added before or after).
    bool startStandIn(platform::http::Timeouts timeouts = {3000, 1500})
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

} // namespace testsupport
