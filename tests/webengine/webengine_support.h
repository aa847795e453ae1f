#pragma once
// Waiting in the browser-engine tests.
#include <QEventLoop>
#include <QTimer>
#include <functional>

namespace webenginetest {

// Runs the event loop until done() or the time is up; true when done.
inline bool waitFor(const std::function<bool()> &done, int ms = 20000)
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
