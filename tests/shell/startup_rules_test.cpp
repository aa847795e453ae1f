// The start-up's decisions that need no window: the splash-skip mark and the splash's ticks.
#include "shell/startup.h"

#include "tests/support/test_support.h"

using shell::splashSkipMark;
using testsupport::show;

TEST(SplashSkipMark, FollowsTheSettingAndThisMachinesSerial)
{
    const QString s = QStringLiteral("2468013579");
    const struct {
        QString setting;
        QString serial;
        QString mark;
    } cases[] = {
        {"", s, "0"},
        {"0", s, "0"},
        {"1{2468013579}", s, "1"},
        {"{2468013579}1", s, "1"},                // the token after the 1
        {"1{2468013579}{2468013579}", s, "1"},    // every occurrence is removed
        {"1{1357924680}", s, "0"},                // another machine's serial
        {"1{-1826953717}", "-1826953717", "1"},   // a serial with its top bit set
        {"1{1826953717}", "-1826953717", "0"},    // the minus sign belongs to the token
        {"2{2468013579}", s, "2"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(splashSkipMark(c.setting, c.serial), c.mark) << show(c.setting);
}

TEST(SplashTick, MovesTenPerTickAndFinishesOnTheThirtiethTick)
{
    int counter = 0, value = 0;
    for (int tick = 1; tick < shell::kSplashTicks; ++tick) {
        const shell::SplashTick t = shell::splashTick(counter, value, 300);
        EXPECT_FALSE(t.done) << tick;
        EXPECT_EQ(t.value, 10 * tick);
        counter = t.counter;
        value = t.value;
    }
    EXPECT_EQ(value, 290);
    const shell::SplashTick last = shell::splashTick(counter, value, 300);
    EXPECT_TRUE(last.done);
    EXPECT_EQ(last.value, 300);
    // The bar never passes its maximum before the last tick.
    EXPECT_EQ(shell::splashTick(3, 295, 300).value, 295);
}
