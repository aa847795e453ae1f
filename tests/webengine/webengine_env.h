#pragma once
// What the real-browser tests share: the engine's settings for running offscreen as any user,
// and a wait that runs the event loop until a condition holds.
#include "tests/support/waits.h"

#include <functional>

namespace webenginetest {

// Chromium reads these when the first page is created; ctest sets them too. True once set.
inline bool setUpEnvironment()
{
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --no-sandbox");
    return true;
}

// Runs the event loop until done() or the time is up (by default a minute, which only a hang
// takes); true when done. A condition that raises fails the test with its message (see
// tests/support/waits.h).
inline bool waitFor(const std::function<bool()> &done, int ms = testsupport::kHangMs)
{
    return testsupport::waitUntil(done, ms);
}

} // namespace webenginetest
