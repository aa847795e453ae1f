// The main window's launchers and its exit: what each button hands over and opens, the change
// of the data-storage folder, and the question and clean-up when the window closes.
#include "shell/frmMain.h"

#include "core/folders.h"
#include "core/mainform.h"
#include "core/settings.h"
#include "shell/frmChangePassword.h"
#include "shell/frmDataGuides.h"
#include "shell/frmWebFrame.h"
#include "shell/launchers.h"
#include "core/pagefuncs.h"
#include "platform/gui/real_services.h"
#include "platform/launcher.h"
#include "tests/shell/mainwindow_fixture.h"
#include "tests/support/modalchain.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

using namespace shelltest;
using testsupport::show;

namespace {

// What a stand-in window saw when it was opened.
struct Opening {
    QString name;
    int mode = -1;
    QStringList pagePara;
    int dlgState = 0;
    bool busyShown = false;
};

// The message box on top, when there is one.
QMessageBox *messageBoxOnTop() { return qobject_cast<QMessageBox *>(QApplication::activeModalWidget()); }

QStringList elements(const StrArray &a)
{
    QStringList out;
    if (a.dims() == 1)
        for (qsizetype i = 0; i <= a.UBound(); ++i)
            out << a(i);
    return out;
}

} // namespace

class LauncherTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        for (const QString &name : {shell::launch::workspace, shell::launch::categoryMaker,
                                    shell::launch::pictureEditor, shell::launch::pictureSpace,
                                    shell::launch::agentLogin})
            standInWindow(name);
        gstrPagePara.ReDim(5);
        gstrPagePara(0) = QStringLiteral("old");
        // A data-storage folder in place, so that the start-up checks open nothing; any window
        // shown modally all the same is recorded and closed.
        ASSERT_TRUE(core::SetUserSetting(core::ucsDataPath, folder(QStringLiteral("store"))));
        act = [](platform::FormBase &f) { f.Unload(); };
        recordModals();
    }
    void TearDown() override
    {
        frm修改密码::unload();
        frm数据备份::unload();
        frm数据还原::unload();
        frmWebFrame::unload();
        MainWindowTest::TearDown();
    }
    // A window registered under name that records how it was opened; the picture space hides
    // the busy panel as it loads, as the real one does.
    void standInWindow(const QString &name)
    {
        platform::windows::Entry e;
        e.show = [this, name](int mode) {
            openings.push_back({name, mode, elements(gstrPagePara), gintDlgState,
                                core::mainform::picNetToService.value()});
            if (name == shell::launch::pictureSpace)
                core::mainform::picNetToService.set(false);
        };
        e.load = [] {};
        e.exists = [] { return false; };
        e.unload = [] { return true; };
        platform::windows::add(name, e);
    }
    frmMain &ready()
    {
        frmMain &w = frmMain::instance();
        w.Timer1_Timer();
        return w;
    }
    std::vector<Opening> openings;
};

TEST_F(LauncherTest, DecorationButtonsHandOverThePageAndOpenTheirWindowsModally)
{
    frmMain &w = ready();
    const QString empty;
    const struct {
        int index;
        QString window; // "" when nothing opens
        QStringList pagePara;
        QString message;
    } cases[] = {
        {0, shell::launch::workspace, {"1", QStringLiteral("网店装修 [旺铺首页装修] 版本：5.3"), empty}, empty},
        {4, shell::launch::workspace, {"2", QStringLiteral("网店装修 [宝贝详情页装修（电脑端）] 版本：5.3"), empty}, empty},
        {1, empty, {empty, empty, empty}, QStringLiteral("此功能将在后续版本中提供，敬请期待……")},
        {5, empty, {empty, empty, empty}, QStringLiteral("此功能将在后续版本中提供，敬请期待……")},
        {8, shell::launch::categoryMaker, {empty, empty, empty}, empty},
        {9, shell::launch::pictureEditor, {empty, empty, empty}, empty},
        {10, shell::launch::pictureSpace, {empty, empty, empty}, empty},
        {7, empty, {empty, empty, empty}, empty},
    };
    for (const auto &c : cases) {
        openings.clear();
        env().messageBox.shown.clear();
        gstrPagePara.ReDim(5);
        gintDlgState = 0;
        w.imgWP_Click(c.index);
        EXPECT_EQ(elements(gstrPagePara), c.pagePara) << c.index;
        if (c.window.isEmpty()) {
            EXPECT_TRUE(openings.empty()) << c.index;
        } else {
            ASSERT_EQ(openings.size(), 1u) << c.index;
            EXPECT_EQ(openings[0].name, c.window);
            EXPECT_EQ(openings[0].mode, platform::windows::modal);
            EXPECT_EQ(openings[0].pagePara, c.pagePara);
        }
        if (c.message.isEmpty()) {
            EXPECT_TRUE(messages().isEmpty()) << c.index;
        } else {
            ASSERT_EQ(messages(), QStringList{c.message}) << c.index;
            EXPECT_EQ(env().messageBox.shown[0].title, QStringLiteral("提示"));
            EXPECT_EQ(env().messageBox.shown[0].icon(), platform::vbInformation);
        }
    }
    // The picture space saw the busy panel and the shop album state; it hid the panel.
    w.imgWP_Click(10);
    ASSERT_EQ(openings.size(), 1u);
    EXPECT_TRUE(openings[0].busyShown);
    EXPECT_EQ(openings[0].dlgState, 2);
    EXPECT_TRUE(w.picNetToService->isHidden());
}

TEST_F(LauncherTest, AWindowNotInTheProgramOpensNothingAndLeavesNoBusyPanel)
{
    frmMain &w = ready();
    for (const QString &name : {shell::launch::workspace, shell::launch::pictureSpace, shell::launch::agentLogin})
        platform::windows::remove(name);
    w.imgWP_Click(0);
    w.imgWP_Click(10);
    w.imgDL_Click();
    EXPECT_TRUE(openings.empty());
    EXPECT_TRUE(w.picNetToService->isHidden());
    EXPECT_EQ(gintDlgState, 2);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(LauncherTest, AgentButtonOpensTheAgentLoginAndAPressedButtonHasItsBorderUntilRelease)
{
    frmMain &w = ready();
    w.Show();
    shell::PictureButton *b = w.imgDL;
    const QPointF at(b->width() / 2.0, b->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, b->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(b, &press);
    EXPECT_TRUE(b->isPressed());
    EXPECT_TRUE(openings.empty());
    saveShot(&w, "main-pressed");
    QMouseEvent release(QEvent::MouseButtonRelease, at, b->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(b, &release);
    EXPECT_FALSE(b->isPressed());
    ASSERT_EQ(openings.size(), 1u);
    EXPECT_EQ(openings[0].name, shell::launch::agentLogin);
    EXPECT_EQ(openings[0].mode, platform::windows::modal);
    // The decoration launchers and the system launchers have the same look.
    for (shell::PictureButton *l : {w.imgWP[0], w.imgSys[0]}) {
        QMouseEvent p(QEvent::MouseButtonPress, at, l->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(l, &p);
        EXPECT_TRUE(l->isPressed());
    }
}

TEST_F(LauncherTest, SystemButtonsOpenTheirWindowsModally)
{
    frmMain &w = ready();
    QStringList seen;
    platform::FormBase::setModalHandler([&](platform::FormBase &f) {
        seen << f.windowTitle();
        f.Unload();
    });
    w.imgSys_Click(0);
    w.imgSys_Click(2);
    w.imgSys_Click(3);
    w.imgSys_Click(4);
    w.imgSys_Click(1);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("修改密码"), QStringLiteral("Kestrune"),
                                 QStringLiteral("数据备份—操作说明"), QStringLiteral("数据还原—操作说明")}));
    const QString address =
        QStringLiteral("http://www.kestrune.example/suggest.aspx?k1=10001&k2=WWW7&k3=5.3&k4=0");
    EXPECT_EQ(gstrWebFrameURL, address);
    EXPECT_TRUE(navigations().contains(address)) << show(navigations().join(' '));
}

class DataFolderChangeTest : public LauncherTest {
protected:
    void SetUp() override
    {
        LauncherTest::SetUp();
        old = folder(QStringLiteral("old store"));
        gstrDataPath = old;
        ASSERT_TRUE(core::SetUserSetting(core::ucsDataPath, old));
    }
    void expectUnchanged(const char *what)
    {
        EXPECT_EQ(gstrDataPath, old) << what;
        EXPECT_EQ(core::GetUserSetting(core::ucsDataPath), old) << what;
    }
    QString old;
};

TEST_F(DataFolderChangeTest, QuestionThenFolderThenStoredWithTheCopyNote)
{
    frmMain &w = ready();
    const QString marker = core::paths::dataStorageUserDir(old, QStringLiteral("bob")) + "/mine.txt";
    testsupport::writeBytes(marker, "x");
    const QString chosen = folder(QStringLiteral("new store #1"));
    env().dialogs.folderAnswers.push_back(chosen);
    w.imgSys_Click(5);

    ASSERT_EQ(env().messageBox.shown.size(), 2u);
    const auto &q = env().messageBox.shown[0];
    EXPECT_EQ(q.text, QStringLiteral("您当前的Kestrune数据存储文件夹为“") + old + QStringLiteral("”，您确定要修改吗？"));
    EXPECT_EQ(q.buttons(), platform::vbOKCancel);
    EXPECT_EQ(q.icon(), platform::vbQuestion);
    EXPECT_EQ(q.title, QStringLiteral("提示"));
    EXPECT_EQ(env().dialogs.folderRequests, QStringList{QStringLiteral("请选择Kestrune数据存储文件夹：")});
    const auto &done = env().messageBox.shown[1];
    EXPECT_EQ(done.text, QStringLiteral("修改成功！新的数据存储文件夹为：“") + chosen +
                             QStringLiteral("”。\r\r注：您若需要之前的数据则需要您手工把之前的数据存储文件夹下的子文\r件夹“bob”拷贝到新的数据存储文件夹下。"));
    EXPECT_EQ(done.icon(), platform::vbInformation);
    EXPECT_EQ(gstrDataPath, chosen);
    EXPECT_EQ(core::GetUserSetting(core::ucsDataPath), chosen);
    EXPECT_TRUE(QFileInfo(core::paths::dataStorageUserDir(chosen, QStringLiteral("bob"))).isDir());
    // Nothing is copied or moved from the old folder.
    EXPECT_TRUE(QFile::exists(marker));
    EXPECT_FALSE(QFile::exists(core::paths::dataStorageUserDir(chosen, QStringLiteral("bob")) + "/mine.txt"));
}

TEST_F(DataFolderChangeTest, CancelOrAPathWithoutAFolderChangesNothing)
{
    frmMain &w = ready();
    // Cancel at the question: no folder dialog, no message after it.
    env().messageBox.answers.push_back(platform::vbCancel);
    w.imgSys_Click(5);
    EXPECT_TRUE(env().dialogs.folderRequests.isEmpty());
    EXPECT_EQ(messages().size(), 1);
    expectUnchanged("question cancelled");

    // Cancel in the folder dialog: silence.
    env().messageBox.shown.clear();
    w.imgSys_Click(5);
    EXPECT_EQ(env().dialogs.folderRequests.size(), 1);
    EXPECT_EQ(messages().size(), 1);
    expectUnchanged("folder cancelled");

    // A path where nothing is, and a plain file: the failure message.
    for (const QString &path : {home() + QStringLiteral("/gone"), plainFile(home() + QStringLiteral("/a file"))}) {
        env().messageBox.shown.clear();
        env().dialogs.folderAnswers.push_back(path);
        w.imgSys_Click(5);
        ASSERT_EQ(messages().size(), 2) << show(path);
        EXPECT_EQ(messages()[1], QStringLiteral("遇到错误！修改数据存储文件夹失败。"));
        EXPECT_EQ(env().messageBox.shown[1].icon(), platform::vbInformation);
        expectUnchanged("no folder");
    }
}

class ExitTest : public LauncherTest {
protected:
    QString temp() const { return core::paths::userTempDir(gstrUserPath); }
};

TEST_F(ExitTest, NoKeepsTheProgramRunning)
{
    frmMain &w = ready();
    w.Show();
    QDir().mkpath(temp());
    testsupport::writeBytes(temp() + QStringLiteral("/page.html"), "x");
    env().messageBox.answers.push_back(platform::vbNo);
    EXPECT_FALSE(w.close());
    ASSERT_EQ(env().messageBox.shown.size(), 1u);
    const auto &q = env().messageBox.shown[0];
    EXPECT_EQ(q.text, QStringLiteral("您真的要退出Kestrune软件系统吗？"));
    EXPECT_EQ(q.title, QStringLiteral("退出系统提示"));
    EXPECT_EQ(q.buttons(), platform::vbYesNo);
    EXPECT_EQ(q.icon(), platform::vbInformation);
    EXPECT_TRUE(frmMain::exists());
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(env().exit.exited());
    EXPECT_TRUE(QFile::exists(temp() + QStringLiteral("/page.html")));
}

TEST_F(ExitTest, YesDeletesTheTempFilesAndEndsTheProgram)
{
    frmMain &w = ready();
    QDir().mkpath(temp() + QStringLiteral("/sub"));
    for (const char *f : {"/page.html", "/a b.jpg", "/.hidden", "/sub/kept.txt"})
        testsupport::writeBytes(temp() + QString::fromLatin1(f), "x");
    env().messageBox.answers.push_back(platform::vbYes);
    w.Unload();
    EXPECT_EQ(env().exit.codes, std::vector<int>{0});
    EXPECT_EQ(QDir(temp()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("sub")});
    EXPECT_TRUE(QFile::exists(temp() + QStringLiteral("/sub/kept.txt")));
}

TEST_F(ExitTest, YesWithoutATempFolderStillEndsTheProgram)
{
    frmMain &w = ready();
    ASSERT_FALSE(QFileInfo::exists(temp()));
    env().messageBox.answers.push_back(platform::vbYes);
    w.close();
    EXPECT_EQ(env().exit.codes, std::vector<int>{0});
}

// The exit question comes up while an open waits for the desktop's answer (the main window is
// closed through the window system as the wait begins). It takes its answer, a click on 否 or
// Escape, while the wait lasts and after the wait has run out, and the main window stays; a press
// of the button that asked for the open while the wait lasts opens nothing more. The program's
// own message box, modal loops and launcher; input through the window system.
TEST_F(ExitTest, TheExitQuestionTakesItsAnswerWhileAnOpenWaits)
{
    const QString url = QStringLiteral("http://www.kestrune.example/vhelp/lesson1.html");
    const platform::Services fakes = platform::services();
    platform::gui::installRealServices();
    platform::Services mixed = fakes;
    mixed.messageBox = platform::services().messageBox;
    platform::install(fakes);

    frmMain &main = ready();
    main.Show();
    QPushButton button(QStringLiteral("打开"));
    button.resize(120, 40);
    button.show();
    QApplication::processEvents();

    constexpr int kHour = 3600 * 1000;
    const struct {
        const char *name;
        bool escape;
        bool runsOut; // the wait runs out while the question is up (else it lasts until the opener answers)
    } runs[] = {
        {"否 clicked while the wait lasts", false, false},
        {"Escape while the wait lasts", true, false},
        {"否 clicked after the wait has run out", false, true},
        {"Escape after the wait has run out", true, true},
    };
    for (const auto &r : runs) {
        SCOPED_TRACE(r.name);
        // The desktop's opener holds the open until the test lets it go.
        const testsupport::StubProgram opener(QStringLiteral("xdg-open"), 0, kHour);
        const testsupport::SearchPathScope path(opener.folder());
        platform::DesktopLauncher launcher(opener.folder() + QStringLiteral("/x-www-browser"), r.runsOut ? 200 : kHour);
        mixed.launcher = &launcher;
        platform::install(mixed);

        int presses = 0;
        bool returned = false;
        const QMetaObject::Connection pressed = QObject::connect(&button, &QPushButton::clicked, [&] {
            ++presses;
            core::OpenWebPage(url);
            returned = true;
        });
        const auto answer = [&] {
            QMessageBox *box = messageBoxOnTop();
            if (r.escape)
                testsupport::keyThroughWindow(box, Qt::Key_Escape);
            else
                testsupport::clickThroughWindow(box->button(QMessageBox::No));
        };
        bool askedInTheWait = false;
        testsupport::Steps steps;
        steps.then(QStringLiteral("the exit question"), [&] {
            const QMessageBox *box = messageBoxOnTop();
            return box && box->isVisible() && box->text() == QStringLiteral("您真的要退出Kestrune软件系统吗？");
        }, [&] {
            askedInTheWait = !returned;
            if (!r.runsOut)
                answer();
        });
        if (r.runsOut)
            steps.then(QStringLiteral("the end of the wait"), [&] { return testsupport::keyReachesWindow(main); }, answer);
        steps.then(QStringLiteral("the question answered, the opener at work"),
                   [&] { return !messageBoxOnTop() && !opener.pauses().empty(); }, [&] {
                 EXPECT_TRUE(frmMain::exists() && main.isVisible());
                 // Still in the wait: a press of the button that asked for the open is dropped.
                 if (!r.runsOut)
                     testsupport::clickThroughWindow(&button);
                 opener.endPauses();
             })
            .then(QStringLiteral("the open's return"), [&] { return returned; });
        steps.start([&] {
            if (QMessageBox *box = messageBoxOnTop())
                box->done(QMessageBox::No);
            opener.endPauses();
        });
        // The close box of the main window, clicked as the wait begins.
        QTimer::singleShot(0, main.windowHandle(), [&main] { main.windowHandle()->close(); });
        testsupport::clickThroughWindow(&button);
        while (!steps.finished())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QObject::disconnect(pressed);
        platform::install(fakes);

        EXPECT_TRUE(askedInTheWait) << "the question came after the open had returned";
        EXPECT_EQ(presses, 1);
        EXPECT_EQ(opener.calls(), QStringList{url});
        EXPECT_TRUE(frmMain::exists() && main.isVisible());
        EXPECT_FALSE(env().exit.exited());
        if (steps.failed())
            break; // the next runs would hang the same way
    }
}
