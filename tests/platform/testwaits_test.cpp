// The tests' waits and the guard on what tests run in the event loop: a raise inside the event
// loop (a wait's condition, a timer's action, a step's act) is a failure of the running test with
// its message, and the test program goes on.
#include "platform/error.h"
#include "platform/gui/browser.h"
#include "platform/testing/fake_browser.h"
#include "tests/support/modalchain.h"
#include "tests/support/waits.h"

#include <QTimer>
#include <climits>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

[[noreturn]] void noAnswer() { throw platform::VbError(91, QStringLiteral("the page did not answer")); }

} // namespace

TEST(TestWaits, AConditionThatRaisesFailsTheTestAndEndsTheWait)
{
    // at once, and after the event loop has turned (inside the wait's timer)
    for (const int raiseAt : {1, 5}) {
        SCOPED_TRACE(raiseAt);
        int calls = 0;
        bool answer = true;
        EXPECT_NONFATAL_FAILURE(answer = testsupport::waitUntil([&]() -> bool {
                                    if (++calls == raiseAt)
                                        noAnswer();
                                    return false;
                                }),
                                "error 91 (the page did not answer)");
        EXPECT_FALSE(answer);
        EXPECT_EQ(calls, raiseAt) << "the condition was asked again after it raised";
    }
    int processed = 0;
    EXPECT_NONFATAL_FAILURE(testsupport::waitProcessing([&]() -> bool {
                                if (++processed == 3)
                                    throw std::runtime_error("gone");
                                return false;
                            }),
                            "gone");
    EXPECT_EQ(processed, 3);
}

// A wait whose condition reads a page through pageHolds goes on while the page's answers come too
// late for the control's limit, and holds once one comes in time; a page that never answers ends
// the wait at its own limit, without a failure. Any other raise of the read still fails the test
// and ends the wait.
TEST(TestWaits, APageReadThatIsNotAnsweredInTimeIsNotYet)
{
    platform::fakes::FakeBrowsers browsers;
    platform::WebBrowser web;
    web.setScriptTimeoutMs(20);
    int reads = 0;
    int answerFrom = 4;
    browsers.last()->answer = [&](const QString &) -> std::optional<QVariant> {
        if (++reads < answerFrom)
            return std::nullopt;
        return QStringLiteral("loaded");
    };
    const auto loaded = [&] { return testsupport::pageHolds([&] { return web.documentText() == QStringLiteral("loaded"); }); };
    EXPECT_TRUE(testsupport::waitUntil(loaded));
    EXPECT_EQ(reads, 4);

    answerFrom = INT_MAX;
    EXPECT_FALSE(testsupport::waitUntil(loaded, 200));
    EXPECT_GT(reads, 5) << "the wait did not read again";

    const struct {
        std::function<void()> raise;
        const char *message;
    } others[] = {
        {[] { platform::raiseError(5, QStringLiteral("not a page's answer")); }, "error 5 (not a page's answer)"},
        {[] { throw std::runtime_error("gone"); }, "gone"},
    };
    for (const auto &other : others) {
        SCOPED_TRACE(other.message);
        int calls = 0;
        bool answer = true;
        EXPECT_NONFATAL_FAILURE(answer = testsupport::waitUntil([&] {
                                    return testsupport::pageHolds([&]() -> bool {
                                        ++calls;
                                        other.raise();
                                        return true;
                                    });
                                }),
                                other.message);
        EXPECT_FALSE(answer);
        EXPECT_EQ(calls, 1);
    }
}

TEST(TestWaits, ARaiseFromATimerIsAFailureNotACrash)
{
    bool after = false;
    EXPECT_NONFATAL_FAILURE(
        {
            QTimer::singleShot(0, [] { noAnswer(); });
            QTimer::singleShot(20, [&after] { after = true; });
            testsupport::waitUntil([&] { return after; });
        },
        "an exception reached the event loop");
    EXPECT_TRUE(after) << "the event loop went on";
}

TEST(TestWaits, AStepThatRaisesEndsTheStepsAsAFailure)
{
    int gaveUp = 0;
    bool second = false;
    testsupport::Steps steps;
    steps.then(QStringLiteral("first"), [] { return true; }, [] { noAnswer(); })
        .then(QStringLiteral("second"), [] { return true; }, [&] { second = true; });
    EXPECT_NONFATAL_FAILURE(
        {
            steps.start([&] { ++gaveUp; });
            testsupport::waitUntil([&] { return steps.finished(); });
        },
        "error 91");
    EXPECT_TRUE(steps.failed());
    EXPECT_EQ(gaveUp, 1);
    EXPECT_FALSE(second);
}

// A wait on work outlives its limit as long as the work moves, and ends as soon as it stops: the
// work here takes a few milliseconds a step and a hundred steps, many times the limit in all.
TEST(TestWaits, AWaitOnWorkFailsOnlyOnceTheWorkStopsMoving)
{
    using Wait = bool (*)(const std::function<bool()> &, int);
    for (const Wait wait : {Wait(testsupport::waitUntil), Wait(testsupport::waitProcessing)}) {
        for (const int stopsAt : {1000, 40}) {
            SCOPED_TRACE(stopsAt);
            int steps = 0;
            const auto step = [&]() -> qint64 {
                if (steps < stopsAt) {
                    QThread::msleep(2);
                    ++steps;
                }
                return steps;
            };
            const bool answer = testsupport::waitWhileMoving([&] { return steps >= 100; }, step, 20, wait);
            EXPECT_EQ(answer, stopsAt > 100);
            EXPECT_EQ(steps, std::min(stopsAt, 100));
        }
    }
    // A progress that raises fails the test and ends the wait.
    bool answer = true;
    EXPECT_NONFATAL_FAILURE(answer = testsupport::waitWhileMoving([] { return false; },
                                                                  []() -> qint64 { throw std::runtime_error("lost"); }, 20),
                            "lost");
    EXPECT_FALSE(answer);
}
