#pragma once
// Waits for tests, and a guard for what a test runs inside the event loop.
//
// A wait runs the event loop until its condition holds, with a limit that only a hang reaches.
// Qt cannot carry an exception through its event handlers (it reports one and the program dies),
// so whatever a test runs from the event loop (a wait's condition, a timer's action, the scripted
// hand on a modal window) is guarded: an exception it raises, such as a script answer that does not
// come or a window that is gone, is a failure of the running test with its message. A condition
// that reads a page does so through pageHolds, so that an answer late on a busy machine is "not
// yet" rather than a failure.
#include "platform/error.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>
#include <exception>
#include <functional>
#include <string>
#include <utility>

namespace testsupport {

// The limit of every wait for a condition: no working program takes this long, only a hang does.
constexpr int kHangMs = 60000;

// The message of the exception being handled; only inside a catch block.
inline std::string currentExceptionText()
{
    try {
        throw;
    } catch (const platform::VbError &e) {
        return "error " + std::to_string(e.number()) + " (" + e.description().toStdString() + ")";
    } catch (const std::exception &e) {
        return e.what();
    } catch (...) {
        return "an exception of an unknown type";
    }
}

// Runs f; true when it returned. An exception f raises does not go on: it is a failure of the
// running test naming what f did and the exception's message, and the answer is false.
template <class F>
bool guarded(const std::string &what, F &&f)
{
    try {
        std::forward<F>(f)();
        return true;
    } catch (...) {
        ADD_FAILURE() << what << " raised " << currentExceptionText();
        return false;
    }
}

// Runs the event loop until done() holds or ms have gone by; true when done() held. done() may
// raise: the raise is a failure of the test with its message, the wait ends at once and answers
// false.
inline bool waitUntil(const std::function<bool()> &done, int ms = kHangMs)
{
    bool raised = false;
    const auto check = [&] {
        bool holds = false;
        if (!raised)
            raised = !guarded("the condition of a wait", [&] { holds = done(); });
        return holds;
    };
    if (check())
        return true;
    if (raised)
        return false;
    bool holds = false;
    QEventLoop loop;
    QTimer poll;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (raised)
            return;
        holds = check();
        if (holds || raised)
            loop.quit();
    });
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    poll.start(10);
    limit.start(ms);
    loop.exec();
    return holds || check();
}

// For a wait's condition that reads a page (a script's value, the document's text, HTML or
// elements, an edit command): what read() answers, or false, "not yet", when the page did not
// answer within its control's limit (error 91). A busy engine may answer one read late: the wait
// reads again on its next turn, and only the wait's own limit ends it. Any other exception goes on
// to the wait, which fails the test with its message.
template <class F>
bool pageHolds(F &&read)
{
    try {
        return std::forward<F>(read)();
    } catch (const platform::VbError &e) {
        if (e.number() != 91)
            throw;
        return false;
    }
}

// As waitUntil, turning the event loop by hand (QCoreApplication::processEvents) as a test's own
// body does, so that what the program deletes later goes while the test waits.
inline bool waitProcessing(const std::function<bool()> &done, int ms = kHangMs)
{
    bool holds = false;
    const auto check = [&] { return guarded("the condition of a wait", [&] { holds = done(); }); };
    QElapsedTimer t;
    t.start();
    while (check() && !holds && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return holds;
}

// As waitUntil (or the wait given, such as waitProcessing), for a large amount of work: the limit
// (by default one only a hang reaches) runs from the last time progress() changed, so the wait
// fails only when the work stops moving, never because the whole takes long on a busy machine.
// progress() is whatever grows or shrinks while the work goes on: bytes moved, items done, items
// left, requests served.
inline bool waitWhileMoving(const std::function<bool()> &done, const std::function<qint64()> &progress, int ms = kHangMs,
                            bool (*wait)(const std::function<bool()> &, int) = waitUntil)
{
    qint64 last = 0;
    if (!guarded("the progress of a wait", [&] { last = progress(); }))
        return false;
    for (;;) {
        bool moved = false;
        qint64 now = last;
        if (wait([&] { return done() || (moved = (now = progress()) != last); }, ms) && !moved)
            return true;
        if (!moved)
            return false;
        last = now;
    }
}

// Runs the event loop for ms, whatever happens meanwhile: a pause before a check that nothing
// more happens, or for a page to paint.
inline void pause(int ms)
{
    waitUntil([] { return false; }, ms);
}

// The time by which the end-to-end support lengthens every picture it takes and every pause it
// makes: the milliseconds that KESTRUNE_TEST_STEP_DELAY_MS gives (0 when it is unset or not a
// count). Set it to find a step that races a program's timer: a road whose windows' notices are
// expected before the step that brings them passes whatever the delay, as it does on a machine
// slowed down by other work.
inline int stepDelayMs()
{
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("KESTRUNE_TEST_STEP_DELAY_MS", &ok);
    return ok && ms > 0 ? ms : 0;
}

// Waits without the event loop (for what another process does) until done() holds or ms have gone
// by; true when done() held.
inline bool waitOutsideLoop(const std::function<bool()> &done, int ms = kHangMs)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() >= ms)
            return done();
        QThread::msleep(10);
    }
    return true;
}

// The processor time (in clock ticks) a running process has used so far; -1 when it cannot be read.
inline qint64 processorTimeOf(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly))
        return -1;
    // The fields after the command's name, which ends with the last ')': utime and stime are the
    // 12th and 13th of them.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 12 ? fields[11].toLongLong() + fields[12].toLongLong() : -1;
}

// Waits without the event loop for a process to end, however long its work takes: the limit runs
// from the last time the process used more processor time, so only a process that has stopped
// moving reaches it. True when the process has ended.
inline bool waitForProcessWhileWorking(QProcess &process, int ms = kHangMs)
{
    qint64 last = processorTimeOf(process.processId());
    QElapsedTimer still;
    still.start();
    while (!process.waitForFinished(100)) {
        if (process.state() == QProcess::NotRunning)
            return false;
        const qint64 now = processorTimeOf(process.processId());
        if (now != last) {
            last = now;
            still.restart();
        } else if (still.elapsed() >= ms) {
            return false;
        }
    }
    return true;
}

} // namespace testsupport
