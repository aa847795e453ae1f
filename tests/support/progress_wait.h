#pragma once
// A wait for a large amount of work (a transfer of many megabytes, many steps) to finish. How long
// the work takes depends on the pace of the machine, so the wait has no limit on the whole: it
// fails only when the work stops moving, that is when a measure of its progress (bytes gone, steps
// done) has not changed for a time that only a hang reaches.
#include "tests/support/waits.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <functional>

namespace testsupport {

// Runs the event loop until done() holds; true when it held. The limit of stillMs restarts whenever
// progress() answers a value other than the one before: the wait answers false only once progress()
// has stayed the same for stillMs while done() did not hold. done() and progress() may raise: the
// raise is a failure of the test with its message, and the wait ends at once and answers false.
// Nothing of the wait is left behind to fire after it returns.
inline bool waitWhileMoving(const std::function<bool()> &done, const std::function<qint64()> &progress, int stillMs = kHangMs)
{
    bool raised = false;
    bool holds = false;
    qint64 last = 0;
    QElapsedTimer still;
    const auto check = [&] {
        if (raised)
            return false;
        raised = !guarded("the condition of a wait", [&] { holds = done(); });
        if (holds || raised)
            return true;
        qint64 now = 0;
        raised = !guarded("the progress of a wait", [&] { now = progress(); });
        if (raised)
            return true;
        if (!still.isValid() || now != last) {
            last = now;
            still.start();
        }
        return still.elapsed() >= stillMs;
    };
    if (check())
        return holds;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (check())
            loop.quit();
    });
    poll.start(10);
    loop.exec();
    return holds;
}

} // namespace testsupport
