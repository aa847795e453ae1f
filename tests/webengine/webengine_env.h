#pragma once
// What the real-browser tests share: the engine's settings for running offscreen as any user,
// and a wait that runs the event loop until a condition holds.
#include <QEventLoop>
#include <QTimer>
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
// takes); true when done.
inline bool waitFor(const std::function<bool()> &done, int ms = 60000)
{
    QEventLoop loop;
    QTimer poll;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    poll.start(10);
    limit.start(ms);
    if (!done())
        loop.exec();
    return done();
}

} // namespace webenginetest
