#pragma once
// The time limits of the program's transfers while a scope lasts. A test of a limit (a server that
// stalls or trickles) shortens it for itself; every other transfer in the tests has limits that
// only a hang reaches, so that an answer on its way on a busy machine is never cut off.
#include "platform/http.h"
#include "tests/support/waits.h"

namespace testsupport {

// Limits that only a hang reaches.
inline platform::http::Timeouts hangOnlyLimits()
{
    platform::http::Timeouts t;
    t.connectMs = kHangMs;
    t.idleMs = kHangMs;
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

} // namespace testsupport
