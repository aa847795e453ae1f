#pragma once
// The time limits of the program's transfers while a scope lasts. A test of a limit (a server that
// stalls or trickles) shortens it for the one transfer that meets the fault; every other transfer
// in the tests, the ones before it in the same case too, has limits that only a hang reaches, so
// that an answer on its way on a busy machine is never cut off.
#include "platform/http.h"
#include "tests/support/waits.h"

namespace testsupport {

// Limits that only a hang reaches.
inline platform::http::Timeouts hangOnlyLimits()
{
    platform::http::Timeouts t;
    t.connectMs = kHangMs;
    t.idleMs = kHangMs;
    t.lowSpeedWindowMs = kHangMs;
    return t;
}

// Limits under which a trickling answer ends only by the slow-transfer rule: fewer than 1,000
// bytes a second over one second. Connecting and the idle time-out get limits that only a hang
// reaches, so a busy machine that holds the server's next byte back for a second is not taken
// for a stall.
inline platform::http::Timeouts slowRuleLimits()
{
    platform::http::Timeouts t = hangOnlyLimits();
    t.lowSpeedBytesPerSec = 1000;
    t.lowSpeedWindowMs = 1000;
    return t;
}

class TransferLimits {
public:
    explicit TransferLimits(const platform::http::Timeouts &limits) : m_saved(platform::http::defaultTimeouts())
    {
        platform::http::setDefaultTimeouts(limits);
    }
    ~TransferLimits() { platform::http::setDefaultTimeouts(m_saved); }
    TransferLimits(const TransferLimits &) = delete;
    TransferLimits &operator=(const TransferLimits &) = delete;

private:
    platform::http::Timeouts m_saved;
};

// Shorter limits for the transfers of one method whose address contains a given text, while the
// scope lasts: a SOAP call is a "POST" to its service's address, and the fetch of the service's
// description before it a "GET" to the same address.
class TransferLimitsFor {
public:
    TransferLimitsFor(const QByteArray &method, const QString &addressPart, const platform::http::Timeouts &limits)
        : m_saved(platform::http::timeoutRule())
    {
        platform::http::setTimeoutRule(platform::http::TimeoutRule{method, addressPart, limits});
    }
    ~TransferLimitsFor() { platform::http::setTimeoutRule(m_saved); }
    TransferLimitsFor(const TransferLimitsFor &) = delete;
    TransferLimitsFor &operator=(const TransferLimitsFor &) = delete;

private:
    std::optional<platform::http::TimeoutRule> m_saved;
};

} // namespace testsupport
