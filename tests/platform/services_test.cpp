#include "platform/error.h"
#include "platform/services.h"
#include "platform/testing/fakes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <sys/stat.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include "platform/gui/real_services.h"

using namespace platform;

TEST(MessageBoxSeam, DoubleRecordsExactlyAndAnswersFromItsQueue)
{
    fakes::FakeEnvironment env;
    env.messageBox.answers = {vbNo};
    EXPECT_EQ(MsgBox(QStringLiteral("a\r\rb"), vbYesNo + vbInformation, QStringLiteral("提示")), vbNo);
    // Queue empty: the default button answers.
    EXPECT_EQ(MsgBox(QStringLiteral("q"), vbYesNoCancel + vbDefaultButton3, QStringLiteral("")), vbCancel);
    EXPECT_EQ(MsgBox(QStringLiteral("x")), vbOK);
    ASSERT_EQ(env.messageBox.shown.size(), 3u);
    EXPECT_EQ(env.messageBox.shown[0].title, QStringLiteral("提示"));
    EXPECT_EQ(env.messageBox.shown[0].text, QStringLiteral("a\r\rb"));
    EXPECT_EQ(env.messageBox.shown[0].icon(), vbInformation);
    EXPECT_EQ(env.messageBox.shown[0].buttons(), vbYesNo);
    EXPECT_EQ(env.messageBox.shown[1].title, QString(""));
    EXPECT_EQ(env.messageBox.shown[2].title, applicationTitle());
}

TEST(MessageBoxSeam, RealBoxShowsCarriageReturnsAsLineBreaks)
{
    EXPECT_EQ(displayLineBreaks(QStringLiteral("a\r\rb\r\nc")), QStringLiteral("a\n\nb\nc"));

    gui::installRealServices();
    QString shownText;
    QTimer::singleShot(0, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible()) {
                shownText = box->text();
                box->button(QMessageBox::No)->click();
            }
    });
    const int answer = MsgBox(QStringLiteral("a\r\rb"), vbYesNo + vbQuestion, QStringLiteral("提示"));
    install(Services{});
    EXPECT_EQ(shownText, QStringLiteral("a\n\nb"));
    EXPECT_EQ(answer, vbNo);
}

// An empty title shows no text, never the program's name (which Qt puts in place of "").
TEST(MessageBoxSeam, RealBoxWithAnEmptyTitleShowsNoTitleText)
{
    gui::installRealServices();
    QStringList titles;
    const QString asked[] = {QString(), QStringLiteral("提示")};
    for (const QString &title : asked) {
        QTimer::singleShot(0, [&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible()) {
                    titles << (box->windowHandle() ? box->windowHandle()->title() : QStringLiteral("no window"));
                    box->button(QMessageBox::Ok)->click();
                }
        });
        MsgBox(QStringLiteral("text"), vbOKOnly, title);
    }
    install(Services{});
    ASSERT_EQ(titles.size(), 2);
    EXPECT_TRUE(titles[0].trimmed().isEmpty()) << titles[0].toStdString();
    EXPECT_FALSE(titles[0].contains(QCoreApplication::applicationName()));
    EXPECT_FALSE(titles[0].isEmpty()); // an empty one would be replaced by the application's name
    EXPECT_EQ(titles[1], QStringLiteral("提示"));
}

TEST(Dialogs, FilterBecomesQtForm)
{
    EXPECT_EQ(gui::qtFilter(QStringLiteral("图片文件(*.jpg;*.gif)|*.jpg;*.gif|所有文件|*.*")),
              QStringLiteral("图片文件 (*.jpg *.gif);;所有文件 (*.*)"));
    fakes::FakeEnvironment env;
    env.dialogs.openAnswers = {QStringLiteral("/tmp/a.jpg")};
    EXPECT_EQ(dialogs().openFile({}), std::optional<QString>(QStringLiteral("/tmp/a.jpg")));
    EXPECT_EQ(dialogs().openFile({}), std::nullopt); // nothing queued: cancelled
    EXPECT_EQ(dialogs().chooseColor(0xFF), std::nullopt);
}

// A save dialog's default suffix goes on every name that does not end in it in some case, also
// one with a dot elsewhere (a date, a version, a dotted folder); the double answers by the same rule.
TEST(Dialogs, TheDefaultSuffixGoesOnEveryNameThatLacksIt)
{
    const struct {
        const char *name, *suffix, *result;
    } cases[] = {
        {"/b/备份", "tbd", "/b/备份.tbd"},
        {"/b/店铺备份2024.05.01", "tbd", "/b/店铺备份2024.05.01.tbd"},
        {"/b/v1.2.", "tbd", "/b/v1.2.tbd"},
        {"/b.old/备份", "tbd", "/b.old/备份.tbd"},
        {"/b/备份.tbd", "tbd", "/b/备份.tbd"},
        {"/b/备份.TBD", "tbd", "/b/备份.TBD"},
        {"/b/备份.tbd.bak", "tbd", "/b/备份.tbd.bak.tbd"},
        {"/b/备份.2024", "", "/b/备份.2024"},
        {"/b/", "tbd", "/b/"},
    };
    fakes::FakeEnvironment env;
    for (const auto &c : cases) {
        const QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(withDefaultSuffix(name, QString::fromUtf8(c.suffix)), QString::fromUtf8(c.result)) << c.name;
        env.dialogs.saveAnswers = {name};
        FileDialogRequest request;
        request.defaultSuffix = QString::fromUtf8(c.suffix);
        EXPECT_EQ(dialogs().saveFile(request), std::optional<QString>(QString::fromUtf8(c.result))) << c.name;
    }
}

TEST(Seams, DoublesInstallAndRestore)
{
    Services before = services();
    {
        fakes::FakeEnvironment env;
        env.screen.values.twipsPerPixelX = 12;
        EXPECT_EQ(screen().metrics().twipsPerPixelX, 12);
        End(3);
        EXPECT_EQ(env.exit.codes, std::vector<int>{3});
        EXPECT_EQ(machine().volumeSerial(QLatin1Char('c')), std::optional<quint32>(2468013579u));
        EXPECT_EQ(machine().volumeSerial(QLatin1Char('D')), std::nullopt);
        clipboard().setText(QStringLiteral("剪贴"));
        EXPECT_EQ(clipboard().text(), QStringLiteral("剪贴"));
    }
    EXPECT_EQ(services().exit, before.exit);
    EXPECT_EQ(services().screen, before.screen);
}

TEST(RealMachine, FactsAreStableAndSkipLoopback)
{
    const auto a = realMachine().volumeSerial(QLatin1Char('C'));
    EXPECT_EQ(a, realMachine().volumeSerial(QLatin1Char('C')));
    EXPECT_EQ(realMachine().volumeSerial(QLatin1Char('E')), std::nullopt);
    for (const QString &ip : realMachine().ipv4Addresses())
        EXPECT_FALSE(ip.startsWith(QStringLiteral("127.")));
    const double r = realRandom().next();
    EXPECT_TRUE(r >= 0 && r < 1);
}

TEST(Errors, NumberedFailureCarriesNumberAndText)
{
    try {
        raiseError(errOutOfRange);
        FAIL();
    } catch (const VbError &e) {
        EXPECT_EQ(e.number(), 9);
        EXPECT_EQ(e.description(), QStringLiteral("Subscript out of range"));
    }
    try {
        raiseError(errJpegWriter, QStringLiteral("x"));
        FAIL();
    } catch (const VbError &e) {
        EXPECT_EQ(e.number(), 26001);
        EXPECT_EQ(e.description(), QStringLiteral("x"));
        EXPECT_EQ(e.source(), platform::programName());
    }
    EXPECT_EQ(platform::programName(), QStringLiteral("test_platform"));
    EXPECT_EQ(fileErrorFromErrno(ENOENT), 53);
    EXPECT_EQ(fileErrorFromErrno(ENOENT, QStringLiteral("/tmp/kestrune-missing-file")), 53);
    EXPECT_EQ(fileErrorFromErrno(ENOENT, QStringLiteral("/tmp/kestrune-missing-folder/file")), 76);
    EXPECT_EQ(fileErrorFromErrno(EACCES), 70);
}

TEST(RuntimeFolder, IsTheUsersOwnOwnerOnly)
{
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    const bool wasSet = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");

    // A private runtime folder of the user is taken as it is.
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    EXPECT_EQ(platform::userRuntimeDir(), runtime.path());

    // One that others may enter is not: the program's own folder in the temporary folder.
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                              QFile::ReadOther | QFile::ExeOther);
    const QString own = platform::userRuntimeDir();
    EXPECT_NE(own, runtime.path());
    ASSERT_FALSE(own.isEmpty());
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(own).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(st.st_uid, ::getuid());

    if (wasSet)
        qputenv("XDG_RUNTIME_DIR", saved);
    else
        qunsetenv("XDG_RUNTIME_DIR");
}

// The one-copy lock file: its folder made owner-only when missing, the file owner-only; a
// second lock on it is refused while the first holds. A lock file that is not a plain file of
// this user (another user's, a link) is refused as a file error, so that nobody else's lock
// can stand for the owner's copy or keep it out.
TEST(OneCopyLock, IsAnOwnerOnlyFileThatOneHolderHasAtATime)
{
    QTemporaryDir program;
    ASSERT_TRUE(program.isValid());
    const QString folder = program.path() + "/Data";
    const QString path = folder + "/kestrune.lock";
    struct stat st {};
    {
        platform::FileInstanceLock first, second;
        EXPECT_EQ(first.acquire(path), InstanceLockResult::Acquired);
        EXPECT_EQ(first.acquire(path), InstanceLockResult::Acquired); // held already
        EXPECT_EQ(second.acquire(path), InstanceLockResult::HeldElsewhere);
        ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
    platform::FileInstanceLock again; // the first one ended with its holder
    EXPECT_EQ(again.acquire(path), InstanceLockResult::Acquired);

    const QString elsewhere = program.path() + "/elsewhere";
    QFile::remove(path);
    ASSERT_TRUE(QFile::link(elsewhere, path));
    platform::FileInstanceLock linked;
    EXPECT_THROW(linked.acquire(path), platform::VbError);
    EXPECT_FALSE(QFile::exists(elsewhere));
    QFile::remove(path);
    if (::getuid() == 0) {
        { QFile planted(path); ASSERT_TRUE(planted.open(QIODevice::WriteOnly)); }
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
        platform::FileInstanceLock foreign;
        EXPECT_EQ(foreign.acquire(path), InstanceLockResult::ForeignFile); // refused, left as it is
        QFile::remove(path);
    }
    platform::FileInstanceLock noFolder;
    EXPECT_THROW(noFolder.acquire(program.path() + "/no/such/kestrune.lock"), platform::VbError);
}

// The fallback runtime folder serves only when it is the user's own and nobody else may write
// into it.
TEST(RuntimeFolder, AFallbackFolderOthersMayWriteIntoIsNotUsed)
{
    QTemporaryDir tmp, open;
    ASSERT_TRUE(tmp.isValid() && open.isValid());
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR"), savedTmp = qgetenv("TMPDIR");
    const bool runtimeSet = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"), tmpSet = qEnvironmentVariableIsSet("TMPDIR");
    ::chmod(QFile::encodeName(open.path()).constData(), 0755); // a runtime folder others may enter
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(open.path()));
    qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    const QString fallback = fallbackRuntimeDir();
    ASSERT_TRUE(fallback.startsWith(tmp.path() + QStringLiteral("/kestrune-runtime-")));
    const QByteArray f = QFile::encodeName(fallback);
    struct stat st {};

    // Made here: owner-only, and used.
    EXPECT_EQ(userRuntimeDir(), fallback);
    ASSERT_EQ(::lstat(f.constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // Readable by others only: narrowed and used.
    ::chmod(f.constData(), 0755);
    EXPECT_EQ(userRuntimeDir(), fallback);
    ASSERT_EQ(::lstat(f.constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // Writable by others (files of theirs could stand there): not used.
    for (mode_t mode : {mode_t(0777), mode_t(01777), mode_t(0770)}) {
        ::chmod(f.constData(), mode);
        EXPECT_EQ(userRuntimeDir(), QString()) << std::oct << mode;
        ASSERT_EQ(::lstat(f.constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, mode); // left as it was found
    }
    // Another user's folder, or a link in its place: not used.
    ::chmod(f.constData(), 0700);
    if (::getuid() == 0) {
        ASSERT_EQ(::chown(f.constData(), 65534, 65534), 0);
        EXPECT_EQ(userRuntimeDir(), QString());
        ASSERT_EQ(::chown(f.constData(), 0, 0), 0);
    }
    ::rmdir(f.constData());
    ASSERT_TRUE(QFile::link(open.path(), fallback));
    EXPECT_EQ(userRuntimeDir(), QString());

    runtimeSet ? qputenv("XDG_RUNTIME_DIR", savedRuntime) : qunsetenv("XDG_RUNTIME_DIR");
    tmpSet ? qputenv("TMPDIR", savedTmp) : qunsetenv("TMPDIR");
}

// The classic Chinese font names count as installed: they are mapped onto the CJK fonts here.
TEST(RealScreen, ClassicChineseFontNamesAreOffered)
{
    gui::installRealServices();
    const QStringList fonts = screen().fonts();
    install(Services{});
    for (const char16_t *name : {u"宋体", u"黑体", u"隶书", u"楷体", u"微软雅黑", u"新宋体", u"华文彩云"})
        EXPECT_EQ(fonts.count(QString::fromUtf16(name)), 1) << QString::fromUtf16(name).toStdString();
}
