// The password change on the account service, the recovery page's progress, and the backup and
// restore instructions.
#include "shell/frmChangePassword.h"

#include "core/globals.h"
#include "tests/support/standin_use.h"
#include "core/paths.h"
#include "platform/http.h"
#include "platform/launcher.h"
#include "platform/gui/statusbar.h"
#include "shell/frmDataGuides.h"
#include "shell/frmGetBackPsw.h"
#include "shell/loginlist.h"
#include "shell/passwordchange.h"
#include "tests/shell/mainwindow_fixture.h"
#include "tools/standin/standin.h"

#include <QApplication>
#include <QProgressBar>

using namespace shelltest;
using testsupport::show;

namespace {
const QString kService = QStringLiteral("shopwebser001");
const QString kOperation = QStringLiteral("EditPsw");
} // namespace

// Runs the password-change window against the standIn service with one account, bob, whose stored
// password digest is set to the MD5 hex of "123456". It records every modal window that opens
// instead of letting it block.
class PasswordChangeTest : public MainWindowTest, protected testsupport::StandInUse {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_TRUE(startStandIn());
        standIn.addAccount(bob());
        // Column 5 of the user record holds the MD5 hex of the current password. The refusals are
        // judged against it, and only a successful change replaces it, so later checks compare
        // this column to see whether anything changed.
        gstrUserInfo(0, 5) = standin::md5Hex("123456");
        // The server name comes from column 6 of the same record. The saved login entry in the
        // change test is filed under it.
        gstrServerName = gstrUserInfo(0, 6);
        // Each modal form is logged by its title and then unloaded at once, so no test waits on a
        // modal loop. The size of `opened` is how the unreachable-service case proves that the
        // network-error window appeared.
        platform::FormBase::setModalHandler([this](platform::FormBase &f) {
            opened << f.windowTitle();
            f.Unload();
        });
    }
    void TearDown() override
    {
        // The window is unloaded before the base teardown and before the service stops, so no
        // cleanup step finds the form still bound to them.
        frm修改密码::unload();
        MainWindowTest::TearDown();
        stopStandIn();
    }
    frm修改密码 &ready()
    {
        frm修改密码 &w = frm修改密码::instance();
        w.Show();
        // The form is made the active window because a widget reports hasFocus only inside the
        // active window. The focus checks after each refusal depend on this.
        QApplication::setActiveWindow(&w);
        return w;
    }
    void type(frm修改密码 &w, const QString &old, const QString &new1, const QString &new2)
    {
        w.txtOldPsw->setText(old);
        w.txtNewPsw1->setText(new1);
        w.txtNewPsw2->setText(new2);
    }
    QList<standin::Call> editCalls() const { return standIn.calls(kOperation); }
    // Checks the state after a failed change: the form still exists, the busy picture is hidden,
    // and the OK and Close buttons and all three password boxes are enabled again, so the user can
    // retry.
    void expectOpenForAnotherTry(frm修改密码 &w, const char *what)
    {
        EXPECT_TRUE(frm修改密码::exists()) << what;
        EXPECT_TRUE(w.picNetToService->isHidden()) << what;
        for (QWidget *c : std::initializer_list<QWidget *>{w.cmdOK, w.cmdClose, w.txtOldPsw, w.txtNewPsw1, w.txtNewPsw2})
            EXPECT_TRUE(c->isEnabled()) << what;
    }

    QStringList opened;
};

TEST_F(PasswordChangeTest, RefusalsEmptyTheirBoxesAndSendNothing)
{
    frm修改密码 &w = ready();
    EXPECT_EQ(w.txtName->text(), QStringLiteral("bob"));
    EXPECT_EQ(w.txtOldPsw->echoMode(), QLineEdit::Password);
    // Saves an image of the window for visual inspection, taken before any refusal changes the
    // boxes.
    saveShot(&w, "password-change");
    const QString wrongOld = QStringLiteral("旧密码错误!请您重新输入。");
    const QString tooShort = QStringLiteral("新密码不能少于6位，请您重新输入。");
    const QString tooLong = QStringLiteral("新密码不能大于16位，请您重新输入。");
    const QString mismatch = QStringLiteral("两次输入的新密码不一致，请您重新输入。");
    const struct {
        const char *name;
        QString old, new1, new2;
        QString message;
    } cases[] = {
        {"wrong old", "12345", "abcdef", "abcdef", wrongOld},
        {"empty old", "", "abcdef", "abcdef", wrongOld},
        {"old with a blank", " 123456", "abcdef", "abcdef", wrongOld},
        {"old beyond any length", QString(40000, 'x'), "abcdef", "abcdef", wrongOld},
        {"five", "123456", "abcde", "abcde", tooShort},
        {"seventeen", "123456", QString(17, 'a'), QString(17, 'a'), tooLong},
        {"mismatch", "123456", "abcdef", "abcdeF", mismatch},
        {"mismatch by a blank", "123456", "abcdef", "abcdef ", mismatch},
    };
    // The cases cover several rules. A leading blank or a 40000-character old password is still a
    // wrong old password, so input is neither trimmed nor cut short. Five and seventeen characters
    // fall just outside the accepted 6 to 16. A change of case or a trailing blank counts as a
    // mismatch.
    for (const auto &c : cases) {
        // The message list is cleared per case so that exactly one message per refusal can be
        // demanded.
        env().messageBox.shown.clear();
        type(w, c.old, c.new1, c.new2);
        w.cmdOK_Click();
        // ASSERT rather than EXPECT, so shown[0] below is read only when exactly one message
        // appeared.
        ASSERT_EQ(messages(), QStringList{c.message}) << c.name;
        EXPECT_EQ(env().messageBox.shown[0].icon(), platform::vbExclamation) << c.name;
        EXPECT_EQ(env().messageBox.shown[0].title, QStringLiteral("提示")) << c.name;
        EXPECT_TRUE(w.txtNewPsw1->text().isEmpty()) << c.name;
        EXPECT_TRUE(w.txtNewPsw2->text().isEmpty()) << c.name;
        // Every refusal empties both new-password boxes. The old box is emptied only when the old
        // password was refused, and focus goes to the old box in that case or to the first new box
        // otherwise.
        const bool oldRefused = c.message == wrongOld;
        EXPECT_EQ(w.txtOldPsw->text().isEmpty(), oldRefused) << c.name;
        EXPECT_TRUE((oldRefused ? w.txtOldPsw : w.txtNewPsw1)->hasFocus()) << c.name;
    }
    // No refusal reaches the service, and the stored digest stays that of "123456".
    EXPECT_TRUE(editCalls().isEmpty());
    EXPECT_EQ(gstrUserInfo(0, 5), standin::md5Hex("123456"));
}

TEST_F(PasswordChangeTest, ChangeSendsTheDigestsAndTheNewPasswordLogsIn)
{
    // A remembered login for bob is stored with the digest of the old password, so the test can
    // show the change withdrawing it.
    shell::loginlist::SaveLoginEntry(gstrServerName, standin::loginDigest(standin::md5Hex("123456")), true);
    ASSERT_FALSE(shell::loginlist::savedPasswordFor("bob").digest.isEmpty());

    // Six characters, blanks included, pass; the digest is of the confirmation box.
    frm修改密码 &w = ready();
    const QString fresh = QStringLiteral(" ab c ");
    type(w, "123456", fresh, fresh);
    w.cmdOK_Click();
    ASSERT_EQ(editCalls().size(), 1);
    const standin::Call c = editCalls()[0];
    // The call carries the user name, the MD5 hex of the old password and of the new one, and a
    // fixed last value, in that order. For " ab c " the digest covers the blanks as typed.
    EXPECT_EQ(c.values, (QStringList{"bob", standin::md5Hex("123456"), standin::md5Hex(fresh), "WWW7"}));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("密码修改成功！")});
    EXPECT_EQ(env().messageBox.shown[0].icon(), platform::vbInformation);
    EXPECT_FALSE(frm修改密码::exists());
    // The stored digest now matches the new password, and the form has closed itself after the
    // success message.
    EXPECT_EQ(gstrUserInfo(0, 5), standin::md5Hex(fresh));
    // The saved entry no longer offers the old password's digest.
    const shell::loginlist::SavedPassword saved = shell::loginlist::savedPasswordFor("bob");
    EXPECT_TRUE(saved.digest.isEmpty());
    EXPECT_TRUE(shell::loginlist::savedUsers().contains("bob"));

    // Sixteen characters pass too.
    frm修改密码 &again = ready();
    // The second change types the first new password as the old one. It passes only because the
    // stored digest was updated, and 16 characters is the upper bound accepted.
    type(again, fresh, QString(16, 'z'), QString(16, 'z'));
    again.cmdOK_Click();
    EXPECT_EQ(editCalls().size(), 2);
    EXPECT_EQ(gstrUserInfo(0, 5), standin::md5Hex(QString(16, 'z')));

    // The next login: the user box offers no password, the new one logs in.
    platform::FormBase::setModalHandler({});
    frmMain::unload();
    platform::flushUnloadedForms();
    gUserName.clear();
    frmLogin &login = frmLogin::instance();
    // Timer1 is run by hand until it stops, so the login window finishes its start-up work before
    // the user box is used.
    while (login.Timer1->isActive())
        login.Timer1_Timer();
    login.Show();
    login.cobUser->setEditText("bob");
    login.cobUser_Click();
    EXPECT_TRUE(login.txtPassword->text().isEmpty());
    // Logging in with the 16-character password shows that the digest sent to the service is also
    // what the login accepts. Any message text is printed if the main window fails to appear.
    login.txtPassword->setText(QString(16, 'z'));
    env().messageBox.shown.clear();
    login.cmdLogin_Click();
    EXPECT_TRUE(frmMain::exists()) << show(messages().join('|'));
}

TEST_F(PasswordChangeTest, AnythingButTheExactAnswerOrAFailedCallChangesNothing)
{
    frm修改密码 &w = ready();
    // An answer that differs from the success reply by a single trailing character counts as a
    // refusal. The user is told the change failed, and all three boxes keep their text.
    standIn.setAnswer(kService, kOperation, "OK_0001x");
    type(w, "123456", "abcdef", "abcdef");
    w.cmdOK_Click();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("遇到意外错误！密码修改失败，请您销后再试。")});
    EXPECT_EQ(env().messageBox.shown[0].icon(), platform::vbInformation);
    EXPECT_EQ(gstrUserInfo(0, 5), standin::md5Hex("123456"));
    expectOpenForAnotherTry(w, "refused");
    EXPECT_EQ(w.txtOldPsw->text(), "123456");
    EXPECT_EQ(w.txtNewPsw2->text(), "abcdef");

    // The operation fails after the description was read: the unexpected-error message.
    env().messageBox.shown.clear();
    // With a broken operation the reply is an HTML error page, which produces the unexpected-error
    // message rather than the network-error window; `opened` stays empty.
    standIn.setOperationFault(kService, kOperation, standin::Fault::HtmlErrorPage);
    w.cmdOK_Click();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("错误:抱歉！遇到意外错误，请您稍后再试...")});
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(gstrUserInfo(0, 5), standin::md5Hex("123456"));
    expectOpenForAnotherTry(w, "failed");

    // The service out of reach: the network-error window, no message, the window back.
    env().messageBox.shown.clear();
    // Stopping the service makes the call unreachable. Only the network-error window opens, no
    // message box is shown, and the stored digest and form state are as before.
    standIn.stop();
    w.cmdOK_Click();
    EXPECT_EQ(opened.size(), 1);
    EXPECT_TRUE(messages().isEmpty()) << show(messages().join('|'));
    EXPECT_EQ(gstrUserInfo(0, 5), standin::md5Hex("123456"));
    expectOpenForAnotherTry(w, "unreachable");
}

// ---- recovery -------------------------------------------------------------------------------

class RecoveryTest : public ShellTest {};

TEST_F(RecoveryTest, PageAndProgress)
{
    frmGetBackPsw &w = frmGetBackPsw::instance();
    // Creating the form alone navigates its browser to the recovery page built from gstrDomain.
    EXPECT_TRUE(navigations().contains("http://www" + gstrDomain + "/getbackpassword.aspx"));
    // A progress of 1 of 8 is 12.5 per cent. It is shown as 12 in both the bar and the first
    // status panel, while the second panel shows the waiting text.
    w.webIE_ProgressChange(1, 8);
    EXPECT_EQ(w.proIE->value(), 12);
    EXPECT_EQ(w.staIE->panelText(1), QStringLiteral("已完成：12%"));
    EXPECT_EQ(w.staIE->panelText(2), QStringLiteral("正在读取网络页面，请您稍候..."));
    w.Show();
    saveShot(&w, "password-recovery");
    // Progress equal to the maximum, negative, or zero each reset the display. Each case first
    // sets 1 of 8, so the reset is seen from a non-zero state.
    for (const auto &[progress, max] : {std::pair{8, 8}, {-1, 8}, {0, 8}}) {
        w.webIE_ProgressChange(1, 8);
        w.webIE_ProgressChange(progress, max);
        EXPECT_EQ(w.proIE->value(), 0) << progress;
        EXPECT_EQ(w.staIE->panelText(1), QStringLiteral("完成")) << progress;
        EXPECT_EQ(w.staIE->panelText(2), QString()) << progress;
    }
    // The control's own events reach the display.
    browsers().last()->progress(25);
    EXPECT_EQ(w.staIE->panelText(1), QStringLiteral("已完成：25%"));
    EXPECT_EQ(w.proIE->value(), 25);
    browsers().last()->finishLoad();
    EXPECT_EQ(w.staIE->panelText(1), QStringLiteral("完成"));
}

// ---- backup and restore instructions --------------------------------------------------------

class DataGuideTest : public MainWindowTest {
protected:
    void TearDown() override
    {
        // Both guide windows are unloaded in every teardown, since a single test opens either or
        // both.
        frm数据备份::unload();
        frm数据还原::unload();
        MainWindowTest::TearDown();
    }
};

TEST_F(DataGuideTest, TextsNameTheFolderAndTheUserAfreshAtEachOpening)
{
    // The folder name contains a blank, and the label must show the path exactly as stored.
    gstrDataPath = folder(QStringLiteral("my data"));
    frm数据备份 &b = frm数据备份::instance();
    EXPECT_EQ(b.windowTitle(), QStringLiteral("数据备份—操作说明"));
    // Neither guide window offers a close button in its title bar, so cmdClose is the only way
    // out.
    EXPECT_FALSE(b.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(b.labPath->text(), gstrDataPath);
    EXPECT_EQ(b.labCopyName->text(), QStringLiteral("件夹“bob”拷贝出来即可。"));
    b.Show();
    saveShot(&b, "data-backup");

    frm数据还原 &r = frm数据还原::instance();
    EXPECT_EQ(r.windowTitle(), QStringLiteral("数据还原—操作说明"));
    EXPECT_FALSE(r.windowFlags() & Qt::WindowCloseButtonHint);
    // The path and the user name are woven into text fragments split across labels. The fragments
    // begin and end mid-word because each label continues the previous one.
    EXPECT_EQ(r.labPath1->text(), QStringLiteral("据存储文件夹(") + gstrDataPath + QStringLiteral(")中。"));
    QStringList names;
    for (QLabel *l : r.labName)
        names << l->text();
    EXPECT_EQ(names, (QStringList{
                         QStringLiteral("2、在打开的文件夹里查找子文件夹“bob”，找到后"),
                         QStringLiteral("把此子文件重新命名为“bob_old”。"),
                         QStringLiteral("3、把之前备份出来的文件夹“bob”拷贝到打开的数"),
                         QStringLiteral("误，删除步骤2中所修改名称的子文件夹“bob_old”。"),
                         QStringLiteral("注：若发现还原有误，则可删除子文件夹“bob”，然后把子文件"),
                         QStringLiteral("夹“bob_old”重命为“bob”，以便恢复数据。"),
                         QStringLiteral("夹“bob”，在步骤4时只需退出重新登录即可。"),
                     }));
    r.Show();
    saveShot(&r, "data-restore");

    // Closed and opened again: the present folder and user.
    b.cmdClose_Click();
    r.cmdClose_Click();
    EXPECT_FALSE(frm数据备份::exists());
    EXPECT_FALSE(frm数据还原::exists());
    gstrDataPath.clear();
    gUserName = QStringLiteral("amy");
    EXPECT_EQ(frm数据备份::instance().labPath->text(), QString());
    EXPECT_EQ(frm数据备份::instance().labCopyName->text(), QStringLiteral("件夹“amy”拷贝出来即可。"));
    EXPECT_EQ(frm数据还原::instance().labPath1->text(), QStringLiteral("据存储文件夹()中。"));
    EXPECT_EQ(frm数据还原::instance().labName[1]->text(), QStringLiteral("把此子文件重新命名为“amy_old”。"));
}

TEST_F(DataGuideTest, OpenFolderButtonLaunchesTheWholePathOrReports)
{
    // A path with blanks, an ampersand, a hash and a literal "%20" must reach the launcher as one
    // unaltered argument.
    const QString odd = folder(QStringLiteral("my data & #1 %20"));
    const struct {
        const char *name;
        QString path;
        bool opens;
    } cases[] = {
        {"blanks and signs", odd, true},
        {"empty", QString(), false},
        {"missing", home() + QStringLiteral("/gone"), false},
    };
    for (const auto &c : cases) {
        // Each case runs through both the backup and the restore form. Both forms are unloaded
        // after every run, so each click starts from a fresh form.
        for (int restore : {0, 1}) {
            env().launcher.folders.clear();
            env().messageBox.shown.clear();
            gstrDataPath = c.path;
            if (restore)
                frm数据还原::instance().imgSet2_Click();
            else
                frm数据备份::instance().imgSet2_Click();
            if (c.opens) {
                EXPECT_EQ(env().launcher.folders, QStringList{c.path}) << c.name;
                EXPECT_TRUE(messages().isEmpty()) << c.name;
            } else {
                EXPECT_TRUE(env().launcher.folders.isEmpty()) << c.name;
                // An empty or missing folder is not launched. Instead one information message with
                // the usual title is shown.
                ASSERT_EQ(messages(), QStringList{QStringLiteral("遇到错误！打开数据存储文件夹失败。")}) << c.name;
                EXPECT_EQ(env().messageBox.shown[0].icon(), platform::vbInformation);
                EXPECT_EQ(env().messageBox.shown[0].title, QStringLiteral("提示"));
            }
            // The form stays open whether the folder opened or not.
            EXPECT_TRUE(restore ? frm数据还原::exists() : frm数据备份::exists()) << c.name;
            frm数据备份::unload();
            frm数据还原::unload();
        }
    }
}

// The desktop's own launcher behind the open-folder button, with a stand-in opener on the search
// path: a folder no file manager takes goes to the clipboard with a message that names it.
TEST_F(DataGuideTest, OpenFolderButtonGoesByWhatTheDesktopsOpenerReports)
{
    const QString path = folder(QStringLiteral("my data"));
    // The exit status of the fake xdg-open decides the outcome: 0 counts as opened, and 4, being
    // non-zero, as failed.
    for (int status : {0, 4}) {
        for (int restore : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "opener status " << status << (restore ? ", restore" : ", backup"));
            testsupport::StubProgram opener(QStringLiteral("xdg-open"), status);
            // The scope puts the fake opener's folder on the search path, so the desktop launcher
            // finds this xdg-open first.
            const testsupport::SearchPathScope search(opener.folder());
            // The opener ends at once: a wait that only a hang uses up.
            platform::DesktopLauncher launcher(opener.folder() + QStringLiteral("/x-www-browser"), 60000);
            platform::Services s = platform::services();
            s.launcher = &launcher;
            platform::install(s);
            // The clipboard is preset so that an untouched clipboard can be told apart from one
            // that received the path.
            env().clipboard.setText(QStringLiteral("old"));
            env().messageBox.shown.clear();
            gstrDataPath = path;
            if (restore)
                frm数据还原::instance().imgSet2_Click();
            else
                frm数据备份::instance().imgSet2_Click();
            // The opener receives the bare path as its only argument in every case.
            EXPECT_EQ(opener.calls(), QStringList{path});
            if (status == 0) {
                EXPECT_EQ(env().clipboard.text(), QStringLiteral("old"));
                EXPECT_TRUE(messages().isEmpty());
            } else {
                // On a non-zero status the path is copied to the clipboard, and the message quotes
                // the same path.
                EXPECT_EQ(env().clipboard.text(), path);
                ASSERT_EQ(messages(), QStringList{QStringLiteral("调用文件管理器打开数据存储文件夹失败，文件夹的路径：“") + path +
                                                  QStringLiteral("”已复制到剪贴板，若需要打开此文件夹，请您手动打开文件管理器然后粘贴路径打开。")});
                EXPECT_EQ(env().messageBox.shown[0].icon(), platform::vbInformation);
                EXPECT_EQ(env().messageBox.shown[0].title, QStringLiteral("提示"));
            }
            frm数据备份::unload();
            frm数据还原::unload();
        }
    }
}

TEST_F(DataGuideTest, OpenFolderButtonHighlightsUnderThePointer)
{
    frm数据备份 &b = frm数据备份::instance();
    b.Show();
    // Only one of the two images is visible at a time. imgSet2 starts hidden, moving over imgSet1
    // swaps in imgSet2, and moving over Image2 swaps them back.
    EXPECT_TRUE(b.imgSet2->isHidden());
    b.imgSet1_MouseMove();
    EXPECT_FALSE(b.imgSet2->isHidden());
    EXPECT_TRUE(b.imgSet1->isHidden());
    b.Image2_MouseMove();
    EXPECT_TRUE(b.imgSet2->isHidden());
    EXPECT_FALSE(b.imgSet1->isHidden());
}
