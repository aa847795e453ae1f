// The start-up routine and the first-run splash.
#include "shell/startup.h"

#include "core/paths.h"
#include "core/settings.h"
#include "core/globals.h"
#include "platform/testing/fakes.h"
#include "shell/display.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/scoped_env.h"
#include "tests/support/waits.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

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

// A second copy, and a lock that cannot be taken, both end the process after their notice,
// before anything is read or written. The lock asked for is the program folder's own.
TEST_F(StartupTest, SecondCopyShowsTheNoticeAndTouchesNothing)
{
    const platform::VbError denied(70, QStringLiteral("Permission denied: ") + core::paths::instanceLockFile());
    const struct {
        platform::InstanceLockResult lock;
        std::optional<platform::VbError> failure;
        QString text;
    } cases[] = {
        {platform::InstanceLockResult::HeldElsewhere, std::nullopt,
         QStringLiteral("☆Kestrune☆软件已经运行了！\r\r注：若此时您无法找到软件运行的界面，"
                        "请您销注或重新启动电脑后再试。")},
        {platform::InstanceLockResult::Acquired, denied, denied.description() + QStringLiteral("\r\r70")},
    };
    for (const auto &c : cases) {
        env().instanceLock.result = c.lock;
        env().instanceLock.failure = c.failure;
        env().instanceLock.paths.clear();
        env().messageBox.shown.clear();
        env().exit.codes.clear();
        core::resetGlobals();
        EXPECT_FALSE(shell::Main());
        EXPECT_EQ(env().instanceLock.paths, QStringList{installDir() + QStringLiteral("/Data/kestrune.lock")});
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

// A copy of the program in a process of its own: this test program started again to run only
// the helper below, which runs the start-up with the real lock in the program folder given by
// KESTRUNE_LOCK_PROGRAM and then waits to be killed.
TEST(InstanceLockHelper, RunAsACopyUntilKilled)
{
    if (qEnvironmentVariable("KESTRUNE_LOCK_HOLDER") != QLatin1String("1"))
        GTEST_SKIP() << "runs only as the other copy of the one-copy tests";
    platform::fakes::FakeEnvironment fakes;
    platform::FileInstanceLock lock;
    platform::services().instanceLock = &lock;
    core::paths::setInstallDir(qEnvironmentVariable("KESTRUNE_LOCK_PROGRAM"));
    FormBase::setModalHandler([](FormBase &) {});
    const bool started = shell::Main();
    std::printf("%s\n", started ? "locked" : "busy");
    std::fflush(stdout);
    QThread::sleep(60);
}

namespace {

// Starts the other copy on the program folder with the environment's changes; true once its
// start-up has taken the lock.
bool startOtherCopy(QProcess &copy, const QString &programDir, const QMap<QString, QString> &changes = {})
{
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert("KESTRUNE_LOCK_HOLDER", "1");
    e.insert("KESTRUNE_LOCK_PROGRAM", programDir);
    for (auto it = changes.begin(); it != changes.end(); ++it)
        it.value().isNull() ? e.remove(it.key()) : e.insert(it.key(), it.value());
    copy.setProcessEnvironment(e);
    copy.start(QCoreApplication::applicationFilePath(),
               {"--gtest_filter=InstanceLockHelper.RunAsACopyUntilKilled", "--gtest_also_run_disabled_tests"});
    if (!copy.waitForStarted(testsupport::kHangMs))
        return false;
    QByteArray out;
    while (!out.contains("locked") && !out.contains("busy") && copy.waitForReadyRead(60000))
        out += copy.readAllStandardOutput();
    return out.contains("locked");
}

// A private folder for a session's runtime files.
QString privateFolder(QTemporaryDir &dir)
{
    ::chmod(QFile::encodeName(dir.path()).constData(), 0700);
    return dir.path();
}

} // namespace

// The one-copy lock: a copy that is killed leaves no lock behind.
TEST_F(StartupTest, AKilledCopyLeavesNoLock)
{
    QProcess copy;
    ASSERT_TRUE(startOtherCopy(copy, installDir()));
    platform::FileInstanceLock lock;
    EXPECT_EQ(lock.acquire(core::paths::instanceLockFile()), platform::InstanceLockResult::HeldElsewhere); // it runs
    copy.kill(); // SIGKILL: no clean-up of its own
    ASSERT_TRUE(copy.waitForFinished(testsupport::kHangMs));
    EXPECT_EQ(lock.acquire(core::paths::instanceLockFile()), platform::InstanceLockResult::Acquired);
}

// Two copies of one program folder started in different sessions (each with a runtime folder
// of its own): the second is refused with the notice and touches nothing; once the first has
// ended, a copy starts.
TEST_F(StartupTest, OneCopyPerProgramFolderWhateverTheSession)
{
    QTemporaryDir first, second;
    ASSERT_TRUE(first.isValid() && second.isValid());
    QProcess copy;
    ASSERT_TRUE(startOtherCopy(copy, installDir(), {{"XDG_RUNTIME_DIR", privateFolder(first)}}));

    platform::FileInstanceLock lock;
    platform::services().instanceLock = &lock;
    for (const QByteArray &session : {QFile::encodeName(privateFolder(second)), QByteArray()}) {
        SCOPED_TRACE(session.isNull() ? "no runtime folder" : "another runtime folder");
        const testsupport::ScopedEnv runtime("XDG_RUNTIME_DIR", session);
        env().messageBox.shown.clear();
        env().exit.codes.clear();
        core::resetGlobals();
        EXPECT_FALSE(shell::Main());
        EXPECT_EQ(messages(), QStringList{shell::alreadyRunningText()});
        EXPECT_TRUE(env().exit.exited());
        EXPECT_FALSE(frmLogin::exists());
        EXPECT_FALSE(frmNetToOrvane::exists());
        EXPECT_TRUE(gstrFileKey.isEmpty());
    }

    copy.kill();
    ASSERT_TRUE(copy.waitForFinished(testsupport::kHangMs));
    env().messageBox.shown.clear();
    const testsupport::ScopedEnv runtime("XDG_RUNTIME_DIR", QFile::encodeName(privateFolder(second)));
    bool result = false;
    runMain(result);
    EXPECT_TRUE(result);
    EXPECT_TRUE(messages().isEmpty()) << show(messages().join("|"));
    EXPECT_TRUE(frmLogin::exists());
    unloadShellWindows();
}

// Another local user who makes the program's runtime folder in the shared temporary folder
// first, with a lock file of theirs in it, changes nothing: the program starts, and their
// folder is left as it was.
TEST_F(StartupTest, AFolderPlantedInTheTemporaryFolderChangesNothing)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "planting a folder as another user needs root";
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const testsupport::ScopedEnv tmpdir("TMPDIR", QFile::encodeName(tmp.path()));
    const testsupport::ScopedEnv runtime("XDG_RUNTIME_DIR", QByteArray());
    const QString planted = platform::fallbackRuntimeDir();
    ASSERT_TRUE(planted.startsWith(tmp.path()));
    ASSERT_TRUE(QDir().mkpath(planted));
    testsupport::writeBytes(planted + "/kestrune.lock", "theirs");
    for (const QString &p : {planted + "/kestrune.lock", planted})
        ASSERT_EQ(::chown(QFile::encodeName(p).constData(), 65534, 65534), 0);
    ::chmod(QFile::encodeName(planted).constData(), 0755);

    platform::FileInstanceLock lock;
    platform::services().instanceLock = &lock;
    bool result = false;
    runMain(result);
    EXPECT_TRUE(result);
    EXPECT_TRUE(messages().isEmpty()) << show(messages().join("|"));
    EXPECT_TRUE(frmLogin::exists());
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(planted).constData(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_mode & 07777, 0755u);
    EXPECT_EQ(QDir(planted).entryList(QDir::Files), QStringList{"kestrune.lock"});
    unloadShellWindows();
}

// A "Data" folder left open to everyone, where another user put a lock file of theirs: the folder
// is closed to others before the lock is looked at, and the owner is told which file to remove;
// once it is gone the owner starts. A "Data" folder of another user is refused with its own
// notice and left as it is.
TEST_F(StartupTest, ALockPlantedByAnotherUserIsNamedForRemoval)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "planting a file as another user needs root";
    const QString data = core::paths::dataDir();
    const QString lockFile = core::paths::instanceLockFile();
    const QByteArray dataName = QFile::encodeName(data);
    platform::FileInstanceLock lock;
    platform::services().instanceLock = &lock;
    struct stat st {};

    ASSERT_EQ(::chmod(dataName.constData(), 0777), 0);
    testsupport::writeBytes(lockFile, "theirs");
    ASSERT_EQ(::chown(QFile::encodeName(lockFile).constData(), 65534, 65534), 0);
    core::resetGlobals();
    EXPECT_FALSE(shell::Main());
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0], shell::foreignLockText(lockFile));
    EXPECT_TRUE(messages()[0].contains(QStringLiteral("“") + lockFile + QStringLiteral("”")));
    EXPECT_TRUE(env().exit.exited());
    EXPECT_FALSE(frmLogin::exists());
    ASSERT_EQ(::stat(dataName.constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u); // closed before the lock was looked at
    EXPECT_EQ(testsupport::readBytes(lockFile), "theirs"); // left for the owner to remove

    ASSERT_TRUE(QFile::remove(lockFile));
    env().messageBox.shown.clear();
    env().exit.codes.clear();
    bool result = false;
    runMain(result);
    EXPECT_TRUE(result);
    EXPECT_TRUE(messages().isEmpty()) << show(messages().join("|"));
    EXPECT_TRUE(frmLogin::exists());
    unloadShellWindows();

    // an open folder without a planted lock: closed, and the owner starts
    platform::FileInstanceLock fresh;
    platform::services().instanceLock = &fresh;
    ASSERT_TRUE(QFile::remove(lockFile));
    ASSERT_EQ(::chmod(dataName.constData(), 0777), 0);
    env().messageBox.shown.clear();
    runMain(result);
    EXPECT_TRUE(result);
    EXPECT_TRUE(messages().isEmpty()) << show(messages().join("|"));
    ASSERT_EQ(::stat(dataName.constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    unloadShellWindows();

    // another user's folder
    platform::FileInstanceLock third;
    platform::services().instanceLock = &third;
    ASSERT_TRUE(QFile::remove(lockFile));
    ASSERT_EQ(::chmod(dataName.constData(), 0777), 0);
    ASSERT_EQ(::chown(dataName.constData(), 65534, 65534), 0);
    env().messageBox.shown.clear();
    core::resetGlobals();
    EXPECT_FALSE(shell::Main());
    EXPECT_EQ(messages(), QStringList{shell::foreignLockFolderText(data)});
    ASSERT_EQ(::stat(dataName.constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0777u);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_FALSE(QFile::exists(lockFile));
    ASSERT_EQ(::chown(dataName.constData(), 0, 0), 0);
}

// A "Data" in the program folder that is a symbolic link (to another folder of the owner, open
// or shared, or to nothing) is refused with its notice before anything goes through it: the
// folder it leads to keeps its mode and gets no lock, settings or logins, and no folder is made
// where a dangling link leads. Once the link is gone, the program starts with a folder of its own.
TEST_F(StartupTest, ADataFolderThatIsALinkIsRefusedAndLeftAsItIs)
{
    const QString data = core::paths::dataDir();
    const QByteArray dataName = QFile::encodeName(data);
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const struct {
        const char *name;
        mode_t mode; // 0: the link leads to nothing
    } cases[] = {{"open", 0755}, {"shared", 01777}, {"missing", 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString target = elsewhere.filePath(QString::fromLatin1(c.name));
        const QByteArray targetName = QFile::encodeName(target);
        if (c.mode != 0) {
            ASSERT_TRUE(QDir().mkpath(target));
            ASSERT_EQ(::chmod(targetName.constData(), c.mode), 0);
        }
        QDir(data).removeRecursively();
        ASSERT_TRUE(QFile::link(target, data));

        platform::FileInstanceLock lock;
        platform::services().instanceLock = &lock;
        env().messageBox.shown.clear();
        env().exit.codes.clear();
        core::resetGlobals();
        EXPECT_FALSE(shell::Main());
        EXPECT_EQ(messages(), QStringList{shell::linkedLockFolderText(data)});
        EXPECT_TRUE(messages().value(0).contains(QStringLiteral("“") + data + QStringLiteral("”")));
        EXPECT_TRUE(env().exit.exited());
        EXPECT_FALSE(frmLogin::exists());
        EXPECT_FALSE(frmNetToOrvane::exists());
        EXPECT_TRUE(gstrFileKey.isEmpty());
        struct stat st {};
        ASSERT_EQ(::lstat(dataName.constData(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode));
        if (c.mode != 0) {
            ASSERT_EQ(::stat(targetName.constData(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, c.mode);
            EXPECT_EQ(QDir(target).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                      QStringList());
        } else {
            EXPECT_FALSE(QFileInfo::exists(target));
        }
        ASSERT_TRUE(QFile::remove(data));
    }

    platform::FileInstanceLock lock;
    platform::services().instanceLock = &lock;
    env().messageBox.shown.clear();
    bool result = false;
    runMain(result);
    EXPECT_TRUE(result);
    EXPECT_TRUE(messages().isEmpty()) << show(messages().join("|"));
    EXPECT_TRUE(QFileInfo(data).isDir() && !QFileInfo(data).isSymLink());
    EXPECT_TRUE(QFile::exists(core::paths::instanceLockFile()));
    unloadShellWindows();
}
