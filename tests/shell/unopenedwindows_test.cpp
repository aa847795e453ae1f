// The windows that nothing in the program opens, driven directly.
#include "core/workspacefields.h"
#include "core/globals.h"
#include "core/settings.h"
#include "shell/frmIE2.h"
#include "shell/frmRefreashInfo.h"
#include "shell/frmSelectCodeFor.h"
#include "shell/frmViewSFMB.h"
#include "shell/frmWaiting.h"
#include "tests/shell/shell_fixture.h"

using namespace shelltest;
using testsupport::show;

class SelectCodeForTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // Starting from "x" lets a cancelled choice show up as a value left untouched.
        core::workspace::labCodeFor.set(QStringLiteral("x"));
    }
    void TearDown() override
    {
        frmSelectCodeFor::unload();
        core::workspace::labCodeFor.reset();
        ShellTest::TearDown();
    }
};

TEST_F(SelectCodeForTest, YesWritesTheChoiceCancelWritesNothing)
{
    struct Case {
        bool other;
        bool yes;
        QString expected;
    };
    // optTaobao starts checked and Yes writes "1"; with optNotTaobao checked Yes writes "0";
    // Cancel leaves "x" whichever option is picked.
    const Case cases[] = {{false, true, "1"}, {true, true, "0"}, {false, false, "x"}, {true, false, "x"}};
    for (const Case &c : cases) {
        // Each case starts again from "x", since a confirmed case overwrites the field.
        core::workspace::labCodeFor.set(QStringLiteral("x"));
        frmSelectCodeFor &w = frmSelectCodeFor::instance();
        w.Show();
        EXPECT_TRUE(w.optTaobao->isChecked());
        if (c.other)
            w.optNotTaobao->setChecked(true);
        (c.yes ? w.cmdYes : w.cmdCancel)->click();
        // The unload the button asks for takes effect once unloaded forms are flushed, so exists()
        // is checked only after this.
        platform::flushUnloadedForms();
        EXPECT_FALSE(frmSelectCodeFor::exists());
        EXPECT_EQ(core::workspace::labCodeFor.value(), c.expected) << c.other << c.yes;
    }
}

class WaitingWindowTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // These become k2 and k3 of the advert address checked below.
        gUserName = QStringLiteral("bob");
        gstrServerName = QStringLiteral("www7");
    }
    void TearDown() override
    {
        frmWaiting::unload();
        ShellTest::TearDown();
    }
};

// Week 1 runs from 1 January up to the first Sunday and every Monday starts the next week, so 31
// December 2026 falls in week 53.
TEST(WaitingRules, WeekOfYearStartsOnMondayWithTheWeekOfFirstJanuary)
{
    using shell::waiting::weekOfYear;
    // 2026-01-01 is a Thursday: Monday 5 January starts week 2.
    EXPECT_EQ(weekOfYear(QDate(2026, 1, 1)), 1);
    EXPECT_EQ(weekOfYear(QDate(2026, 1, 4)), 1);
    EXPECT_EQ(weekOfYear(QDate(2026, 1, 5)), 2);
    EXPECT_EQ(weekOfYear(QDate(2026, 12, 31)), 53);
    // 2024-01-01 is a Monday.
    EXPECT_EQ(weekOfYear(QDate(2024, 1, 7)), 1);
    EXPECT_EQ(weekOfYear(QDate(2024, 1, 8)), 2);
}

TEST(WaitingRules, AdvertIndexAndPaneMoves)
{
    using namespace shell::waiting;
    // The callback supplies the index used when the stored text is no usable number: empty, "0",
    // "abc" and "2.5" all give 3, while "5", "1" and even "-2" are taken as stored.
    const auto three = [] { return 3; };
    const struct {
        const char *stored;
        int n;
    } cases[] = {{"", 3}, {"0", 3}, {"5", 5}, {"1", 1}, {"abc", 3}, {"2.5", 3}, {"-2", -2}};
    for (const auto &c : cases)
        EXPECT_EQ(advertIndex(QString::fromLatin1(c.stored), three), c.n) << c.stored;
    // After pane 5 the next index wraps to "1"; otherwise it is one more.
    EXPECT_EQ(nextAdvertIndex(5), QStringLiteral("1"));
    EXPECT_EQ(nextAdvertIndex(2), QStringLiteral("3"));
    // A pane's top is -30 minus its index times the step, which works out at 3060: -30 - 5 × 3060
    // = -15330, and one step further down wraps back to -30.
    EXPECT_EQ(movedTop(-30, -5 * kPaneStep), -15330);
    EXPECT_EQ(movedTop(-15330, -kPaneStep), -30);
}

TEST_F(WaitingWindowTest, LoadShowsTheStoredPaneAndStoresTheNext)
{
    core::SetGlobalSetting(core::gcsWaitAdvert, QStringLiteral("5"));
    env().clock.current = QDateTime(QDate(2026, 3, 4), QTime(10, 0));
    frmWaiting &w = frmWaiting::instance();
    // Stored index 5 shows the pane at -15330 and stores the index that follows it, "1".
    EXPECT_EQ(w.adTop(), -15330);
    EXPECT_EQ(core::GetGlobalSetting(core::gcsWaitAdvert), QStringLiteral("1"));
    // 4 March 2026 lies in week 10.
    const QString expected = QStringLiteral("http://ad") + gstrDomain +
                             QStringLiteral("/ad/kr/2610/loginad_5.html?k1=v1.0&k2=bob&k3=www7");
    EXPECT_TRUE(navigations().contains(expected)) << show(navigations().join(' '));
    // Loading alone leaves the animation timer stopped.
    EXPECT_FALSE(w.Timer1->isActive());
    saveShot(&w, QStringLiteral("frmWaiting"));

    // Down from the last pane wraps to the first; up at the first pane stays there.
    w.picADDown_Click();
    EXPECT_EQ(w.adTop(), -30);
    w.picADUp_Click();
    EXPECT_EQ(w.adTop(), -30);
    w.picADDown_Click();
    EXPECT_EQ(w.adTop(), -3090);
    w.picADUp_Click();
    EXPECT_EQ(w.adTop(), -30);
}

TEST_F(WaitingWindowTest, TicksAnimateAndTurnThePaneEveryFifteenSeconds)
{
    core::SetGlobalSetting(core::gcsWaitAdvert, QStringLiteral("1"));
    frmWaiting &w = frmWaiting::instance();
    // Stored index 1 puts the pane at -30 - 3060 = -3090.
    ASSERT_EQ(w.adTop(), -3090);
    // frame counts 1 to 11, and the twelfth tick brings it back to 1.
    for (int i = 0; i < 11; ++i)
        w.Timer1_Timer();
    EXPECT_EQ(w.frame(), 11);
    w.Timer1_Timer();
    EXPECT_EQ(w.frame(), 1);
    // These 62 ticks make 74 in all without moving the pane; the 75th moves it one step, to -6150,
    // and restarts adTicks at 0.
    for (int i = 12; i < 74; ++i)
        w.Timer1_Timer();
    EXPECT_EQ(w.adTop(), -3090);
    w.Timer1_Timer();
    EXPECT_EQ(w.adTicks(), 0);
    EXPECT_EQ(w.adTop(), -6150);

    w.Show();
    w.Timer1->start();
    // Cancel stops the timer, resets frame to 0 and hides both buttons and the window, but leaves
    // the window loaded.
    w.cmdCancel_Click();
    EXPECT_FALSE(w.Timer1->isActive());
    EXPECT_EQ(w.frame(), 0);
    EXPECT_FALSE(w.cmdOK->isVisibleTo(&w));
    EXPECT_FALSE(w.cmdCancel->isVisibleTo(&w));
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(frmWaiting::exists());
}

class SiteWindowTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        gstrUserInfo = StrArray::table(1, 25);
        gstrUserInfo(0, 12) = QStringLiteral("myshop");
        gUserName = QStringLiteral("bob");
        gstrUserPath = core::paths::userDir(gUserName);
        // The user folder has to exist, since the test reads back a user setting that the tip
        // writes.
        ASSERT_TRUE(QDir().mkpath(gstrUserPath));
        recorded.clear();
        // Every modal window's title is recorded; the refresh tip gets chkIKnow set from tick and
        // is confirmed with its Yes button.
        platform::FormBase::setModalHandler([this](platform::FormBase &f) {
            recorded << f.windowTitle();
            if (auto *tip = dynamic_cast<frmRefreashInfo *>(&f)) {
                saveShot(tip, QStringLiteral("frmRefreashInfo"));
                tip->chkIKnow->setChecked(tick);
                tip->cmdYes_Click();
            }
        });
    }
    void TearDown() override
    {
        platform::FormBase::setModalHandler({});
        frmIE2::unload();
        frmRefreashInfo::unload();
        frmViewSFMB::unload();
        ShellTest::TearDown();
    }
    QStringList recorded;
    bool tick = false;
};

TEST_F(SiteWindowTest, OneRefreshAfterLoadAndTheTipWhileTheSettingIsEmpty)
{
    const QString site = QStringLiteral("http://www.myshop") + gstrDomain;
    // Round 0 leaves the box unticked, round 1 ticks it, and round 2 runs with the setting already
    // written.
    for (int round = 0; round < 3; ++round) {
        tick = round == 1;
        frmIE2 &w = frmIE2::instance();
        EXPECT_EQ(w.windowTitle(), site);
        // The address box shows the site after three spaces.
        EXPECT_EQ(w.txtURL->text(), QStringLiteral("   ") + site);
        auto *page = browsers().last();
        ASSERT_TRUE(page);
        EXPECT_TRUE(page->silent);
        EXPECT_TRUE(w.Timer1->isActive());
        // One tick reloads the page once and stops the timer; by then the tip has been shown if
        // the setting is empty.
        w.Timer1_Timer();
        EXPECT_FALSE(w.Timer1->isActive());
        EXPECT_EQ(page->reloads, 1);
        // Rounds 0 and 1 show the tip (round 0 unticked leaves the setting empty); round 2 none.
        EXPECT_EQ(recorded.size(), round < 2 ? round + 1 : 2) << round;
        // Ticking the box writes "1"; confirming it unticked writes nothing, so the tip shows
        // again in round 1.
        EXPECT_EQ(core::GetUserSetting(core::ucsNoRefreshNotice), round == 0 ? QString() : QStringLiteral("1"));
        frmIE2::unload();
        platform::flushUnloadedForms();
    }
    EXPECT_EQ(recorded.value(0), QStringLiteral("提示"));
}

TEST_F(SiteWindowTest, ViewInSystemBrowserClosesTheWindowFirst)
{
    frmIE2 &w = frmIE2::instance();
    // Stopping the timer keeps the reload and the tip out of this test.
    w.Timer1->stop();
    // The window is unloaded and the site address is handed to the system launcher.
    w.cmdViewWithIE_Click();
    platform::flushUnloadedForms();
    EXPECT_FALSE(frmIE2::exists());
    ASSERT_FALSE(env().launcher.opened.empty());
    EXPECT_EQ(env().launcher.opened.back(), QStringLiteral("http://www.myshop") + gstrDomain);
}

TEST(SiteWindowLayout, FollowsTheWindowSize)
{
    // A width 15 smaller gives a browserHeight of 9755, a value found nowhere in the wide layout,
    // so the layout depends on the width while the other three inputs stay fixed.
    const shell::SiteWindowLayout wide = shell::siteWindowLayout(15480, 11000, 210, 4500);
    EXPECT_EQ(wide, (shell::SiteWindowLayout{14625, 15420, 9995, 10220, 12420, 13200, 7890}));
    EXPECT_EQ(shell::siteWindowLayout(15465, 11000, 210, 4500).browserHeight, 9755);
}

TEST_F(SiteWindowTest, ViewSFMBNavigatesToTheFrameAddressNotSilently)
{
    gstrWebFrameURL = QStringLiteral("http://ad.example/x.html");
    frmViewSFMB &w = frmViewSFMB::instance();
    // Unlike frmIE2, this window navigates with silent off, to gstrWebFrameURL as given.
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Kestrune"));
    EXPECT_TRUE(navigations().contains(gstrWebFrameURL));
    EXPECT_FALSE(browsers().last()->silent);
}
