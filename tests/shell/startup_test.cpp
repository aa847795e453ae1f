// The start-up routine and the first-run splash.
#include "shell/startup.h"

#include "core/paths.h"
#include "core/settings.h"
#include "core/globals.h"
#include "shell/display.h"
#include "tests/shell/shell_fixture.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <cstdio>

using namespace shelltest;
using testsupport::show;
using platform::FormBase;

namespace {

class StartupTest : public ShellTest {
protected:
    QString serialText() { return QString::number(qint32(env().machine.serials[QLatin1Char('C')])); }
    // Runs Main; a modal splash is driven tick by tick. Returns the splash's ticks seen.
    int runMain(bool &result)
    {
        int modalShows = 0;
        FormBase::setModalHandler([&](FormBase &w) {
            ++modalShows;
            auto *splash = dynamic_cast<frmNetToOrvane *>(&w);
            ASSERT_NE(splash, nullptr);
            EXPECT_TRUE(splash->Timer1->isActive());
            EXPECT_EQ(splash->Timer1->interval(), 100);
            for (int tick = 1; tick < shell::kSplashTicks; ++tick) {
                splash->Timer1_Timer();
                EXPECT_EQ(splash->pbarNet->Value(), 10 * tick);
                EXPECT_FALSE(frmLogin::exists()) << tick;
            }
            splash->Timer1_Timer();
            EXPECT_FALSE(frmNetToOrvane::exists());
            EXPECT_FALSE(splash->Timer1->isActive());
            EXPECT_EQ(splash->pbarNet->Value(), 300);
        });
        result = shell::Main();
        return modalShows;
    }
};

} // namespace

TEST_F(StartupTest, SplashUntilALoginSucceededOnThisMachine)
{
    const QString here = "1{" + serialText() + "}";
    ASSERT_TRUE(serialText().startsWith('-')); // the double's serial has its top bit set
    const struct {
        QString setting;
        bool splash;
    } cases[] = {
        {"", true},
        {"0", true},
        {"1{12345}", true},
        {here, false},
        {"{" + serialText() + "}1", false},
        {here + "{" + serialText() + "}", false},
    };
    for (const auto &c : cases) {
        if (!c.setting.isEmpty())
            core::SetGlobalSetting(0, c.setting);
        bool result = false;
        const int modal = runMain(result);
        EXPECT_TRUE(result);
        EXPECT_EQ(modal, c.splash ? 1 : 0) << show(c.setting);
        ASSERT_TRUE(frmLogin::exists()) << show(c.setting);
        EXPECT_TRUE(frmLogin::instance().isVisible());
        EXPECT_FALSE(frmLogin::instance().isModal());
        EXPECT_FALSE(frmNetToOrvane::exists());
        EXPECT_EQ(gstrVersion, "5.3");
        EXPECT_EQ(gstrFileKey.size(), 35);
        EXPECT_TRUE(messages().isEmpty()) << show(messages().join("|"));
        unloadShellWindows();
    }
}

// A second copy, and a check that has no folder of the user's own for its lock, both end the
// process after their notice, before anything is read or written.
TEST_F(StartupTest, SecondCopyShowsTheNoticeAndTouchesNothing)
{
    const struct {
        platform::InstanceLockResult lock;
        QString text;
    } cases[] = {
        {platform::InstanceLockResult::HeldElsewhere,
         QStringLiteral("☆Kestrune☆软件已经运行了！\r\r注：若此时您无法找到软件运行的界面，"
                        "请您销注或重新启动电脑后再试。")},
        {platform::InstanceLockResult::NoPrivatePlace, shell::noLockPlaceText()},
    };
    EXPECT_TRUE(shell::noLockPlaceText().contains(platform::fallbackRuntimeDir()));
    for (const auto &c : cases) {
        env().instanceLock.result = c.lock;
        env().messageBox.shown.clear();
        env().exit.codes.clear();
        core::resetGlobals();
        EXPECT_FALSE(shell::Main());
        ASSERT_EQ(env().messageBox.shown.size(), 1u);
        const auto &m = env().messageBox.shown[0];
        EXPECT_EQ(m.text, c.text);
        EXPECT_EQ(m.title, "");
        EXPECT_EQ(m.icon(), platform::vbInformation);
        EXPECT_TRUE(env().exit.exited());
        EXPECT_FALSE(QFile::exists(core::paths::globalSettingsFile()));
        EXPECT_FALSE(frmLogin::exists());
        EXPECT_FALSE(frmNetToOrvane::exists());
        EXPECT_TRUE(gstrFileKey.isEmpty());
    }
}

TEST_F(StartupTest, StartUpMakesSavedLoginsAndSettingsTheOwnersAlone)
{
    core::SetGlobalSetting(0, "0");
    testsupport::writeBytes(core::paths::savedLoginsFile(), "digests");
    for (const QString &p : {core::paths::dataDir(), core::paths::globalSettingsFile(), core::paths::savedLoginsFile()})
        QFile::setPermissions(p, QFile::permissions(p) | QFile::ReadGroup | QFile::ReadOther);
    bool result = false;
    runMain(result);
    EXPECT_TRUE(result);
    for (const QString &p : {core::paths::globalSettingsFile(), core::paths::savedLoginsFile()})
        EXPECT_EQ(QFile::permissions(p) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions()) << show(p);
    EXPECT_EQ(QFile::permissions(core::paths::dataDir()) & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeOther),
              QFile::Permissions());
    EXPECT_TRUE(messages().isEmpty()) << show(messages().join("|"));
    unloadShellWindows();
}

TEST_F(StartupTest, UnreadableSettingsAreReportedAndTheSplashShows)
{
    // No data folder: the settings cannot be created; the start-up reports it and goes on.
    QDir(core::paths::dataDir()).removeRecursively();
    bool result = false;
    EXPECT_EQ(runMain(result), 1);
    ASSERT_GE(env().messageBox.shown.size(), 1u);
    EXPECT_EQ(env().messageBox.shown[0].title, "");
    EXPECT_TRUE(env().messageBox.shown[0].text.contains("\r\r"));
    EXPECT_TRUE(frmLogin::exists());
}

TEST_F(StartupTest, SplashScalesAwayFromFifteenTwipsPerPixel)
{
    env().screen.values.twipsPerPixelX = env().screen.values.twipsPerPixelY = 12;
    gdblScaleX = gdblScaleY = 1;
    frmNetToOrvane &s = frmNetToOrvane::instance();
    EXPECT_DOUBLE_EQ(gdblScaleX, 0.8);
    EXPECT_DOUBLE_EQ(gdblScaleY, 0.8);
    EXPECT_EQ(platform::gui::twipsRect(&s).width(), 6300 * 0.8);
    EXPECT_EQ(platform::gui::twipsRect(s.pbarNet).width(), 5700 * 0.8);
    EXPECT_EQ(platform::gui::twipsRect(s.Label1).width(), 5700); // labels move only
    EXPECT_EQ(platform::gui::twipsRect(s.Label1).top(), 3000 * 0.8);
    EXPECT_EQ(s.Label1->font().pointSizeF(), s.font().pointSizeF() - 1);
    saveShot(&s, "splash-120dpi");
    frmNetToOrvane::unload();
    platform::flushUnloadedForms();

    env().screen.values.twipsPerPixelX = env().screen.values.twipsPerPixelY = 15;
    gdblScaleX = gdblScaleY = 0.5; // kept as they are
    frmNetToOrvane &t = frmNetToOrvane::instance();
    EXPECT_EQ(gdblScaleX, 0.5);
    EXPECT_EQ(t.width(), 420);
    EXPECT_EQ(t.windowTitle(), QStringLiteral("连接Kestrune网络"));
    EXPECT_EQ(t.Label1->text(), QStringLiteral("正在准备连接到Kestrune网络服务器，请您稍候..."));
    EXPECT_EQ(t.pbarNet->Max(), 300);
    t.pbarNet->setValue(120);
    saveShot(&t, "splash");
}

TEST_F(StartupTest, ClosingTheSplashLeavesNoProcessBehind)
{
    // The user closes the first-run splash with its close box before it opens the login window:
    // no window is left, so the program ends instead of holding the one-copy lock.
    int ended = 0;
    platform::setLastFormUnloadedHandler([&] { ++ended; });
    FormBase::setModalHandler([](FormBase &w) {
        QCloseEvent close;
        QApplication::sendEvent(&w, &close);
    });
    EXPECT_TRUE(shell::Main());
    EXPECT_FALSE(frmNetToOrvane::exists());
    EXPECT_FALSE(frmLogin::exists());
    EXPECT_EQ(platform::loadedFormCount(), 0);
    QApplication::processEvents();
    EXPECT_EQ(ended, 1);

    // The splash that runs its course hands over to the login window: the program goes on.
    ended = 0;
    bool result = false;
    runMain(result);
    QApplication::processEvents();
    EXPECT_TRUE(frmLogin::exists());
    EXPECT_EQ(ended, 0);
    platform::setLastFormUnloadedHandler({});
}

// The one-copy lock: a copy that is killed leaves no lock behind. The holder is this test
// program itself, started again to run only the helper below.
TEST(InstanceLockHelper, HoldTheLockUntilKilled)
{
    if (qEnvironmentVariable("KESTRUNE_LOCK_HOLDER") != QLatin1String("1"))
        GTEST_SKIP() << "runs only as the holder process of AKilledCopyLeavesNoLock";
    const bool got = platform::realInstanceLock().acquire() == platform::InstanceLockResult::Acquired;
    std::printf("%s\n", got ? "locked" : "busy");
    std::fflush(stdout);
    QThread::sleep(60);
}

TEST(InstanceLock, AKilledCopyLeavesNoLock)
{
    QProcess holder;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert("KESTRUNE_LOCK_HOLDER", "1");
    holder.setProcessEnvironment(e);
    holder.start(QCoreApplication::applicationFilePath(),
                 {"--gtest_filter=InstanceLockHelper.HoldTheLockUntilKilled", "--gtest_also_run_disabled_tests"});
    ASSERT_TRUE(holder.waitForStarted());
    QByteArray out;
    while (!out.contains("locked") && !out.contains("busy") && holder.waitForReadyRead(10000))
        out += holder.readAllStandardOutput();
    if (!out.contains("locked")) {
        holder.kill();
        holder.waitForFinished();
        GTEST_SKIP() << "another copy of the program holds the lock";
    }
    EXPECT_EQ(platform::realInstanceLock().acquire(), platform::InstanceLockResult::HeldElsewhere); // the holder runs
    holder.kill();                                        // SIGKILL: no clean-up of its own
    ASSERT_TRUE(holder.waitForFinished());
    EXPECT_EQ(platform::realInstanceLock().acquire(), platform::InstanceLockResult::Acquired);
}
