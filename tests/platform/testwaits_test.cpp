// The tests' waits and the guard on what tests run in the event loop: a raise inside the event
// loop (a wait's condition, a timer's action, a step's act) is a failure of the running test with
// its message, and the test program goes on.
#include "platform/error.h"
#include "tests/support/modalchain.h"
#include "tests/support/waits.h"

#include <QTimer>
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
