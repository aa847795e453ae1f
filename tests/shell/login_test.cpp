// The login button end to end: the request the account service receives, the login record the
// program keeps, the settings and saved entry it writes, and every way a login can fail.
#include "shell/frmLogin.h"

#include "core/fileio.h"
#include "tests/support/standin_use.h"
#include "tests/support/transfer_limits.h"
#include "core/folders.h"
#include "core/globals.h"
#include "core/machineid.h"
#include "core/settings.h"
#include "core/tablestore.h"
#include "platform/http.h"
#include "shell/frmMain.h"
#include "shell/loginlist.h"
#include "shell/loginrequest.h"
#include "tests/shell/shell_fixture.h"
#include "tools/standin/standin.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QWindow>
#include <string_view>

using namespace shelltest;
using platform::FormBase;
using testsupport::show;

namespace {

// The service name and operation that pick which answers and handlers setAnswer and setHandler
// replace and which recorded calls loginCalls returns; the service name also builds the POST path
// "/" + kService + ".asmx" that the transfer limits below are keyed on.
const QString kService = QStringLiteral("shopwebser001");
const QString kOperation = QStringLiteral("LoginSoft2");

// An account row of 25 cells with the cells the program reads.
QStringList accountRow(const QString &user, const QString &label, const QString &product = "3")
{
    // All 25 cells start empty and only those listed here are filled, so a row cut with mid(0, 17)
    // keeps cells 0 to 16, product cell 16 included, and loses 17 to 24.
    QStringList row(25);
    row[0] = user;
    row[3] = "2026-01-02 03:04:05";
    // The MD5 hex of the test password 123456.
    row[5] = standin::md5Hex("123456");
    row[6] = label;
    row[7] = "0";
    row[11] = "10001";
    row[14] = "0";
    // Product cell: the default "3" is accepted, while "2" makes the account another product's and
    // the login is refused.
    row[16] = product;
    row[24] = "1.0";
    return row;
}

// The SysInfo table: five rows (id, switch, payload), the given ones on.
QList<QStringList> sysInfo(const QMap<int, QString> &on = {})
{
    // Always five rows. For example sysInfo({{2, "notice two"}}) gives row 2 as {"2", "1", "notice
    // two"} and every other row as {i, "0", ""}.
    QList<QStringList> rows;
    for (int i = 0; i < 5; ++i)
        rows << QStringList{QString::number(i), on.contains(i) ? "1" : "0", on.value(i)};
    return rows;
}

// A successful answer: the marker followed by the escaped account table and then the escaped
// SysInfo table; the stored copy checked later drops the marker and undoes the escapes.
QString okAnswer(const QStringList &row, const QList<QStringList> &sys)
{
    return "__Login__OK__" + standin::escapedTable("LoginBackInfo", {row}, true) +
           standin::escapedTable("SysInfo", sys, true);
}

// Each test runs against a live service with bob's account. The modal handler records every modal
// window by kind and closes it at once, so a login that opens the network-error or announcement
// window runs to its end without input.
class LoginTest : public ShellTest, protected testsupport::StandInUse {
protected:
    void SetUp() override
    {
        // The shell fixture comes up before the service, and TearDown takes them down in reverse
        // order; if the service fails to start, the test stops here.
        ShellTest::SetUp();
        ASSERT_TRUE(startStandIn());
        standIn.addAccount(bob());
        FormBase::setModalHandler([this](FormBase &w) {
            if (auto *n = dynamic_cast<frmNetError *>(&w)) {
                opened << "frmNetError";
                n->cmdClose_Click();
            } else if (auto *s = dynamic_cast<frmSysInfo *>(&w)) {
                opened << "frmSysInfo";
                // The busy login window is captured only while it still exists.
                if (frmLogin::exists())
                    saveShot(&frmLogin::instance(), "login-busy");
                s->cmdOK_Click();
            } else {
                opened << "other";
            }
        });
    }
    void TearDown() override
    {
        ShellTest::TearDown();
        stopStandIn();
    }

    frmLogin &ready()
    {
        frmLogin &w = frmLogin::instance();
        // Runs the window's timer steps by hand until the timer stops, so its start-up work is
        // done before the test types; showing and activating the window lets the focus checks
        // hold.
        while (w.Timer1->isActive())
            w.Timer1_Timer();
        w.Show();
        QApplication::setActiveWindow(&w);
        return w;
    }
    // Types the inputs and presses the login button.
    frmLogin &login(const QString &user, const QString &password)
    {
        // Each call reuses the single frmLogin instance, so one test can try several logins on the
        // same window.
        frmLogin &w = ready();
        w.cobUser->setEditText(user);
        w.txtPassword->setText(password);
        w.cmdLogin_Click();
        return w;
    }
    // Only calls of the login operation, in the order the service received them.
    QList<standin::Call> loginCalls() const { return standIn.calls(kOperation); }
    // The volume serial as decimal text, used to build the expected machine mark "1{serial}" and
    // the machine code.
    QString serialText() { return QString::number(core::GetVolumeSerial("c:\\")); }
    // The window is back for another try with the focus in the password box.
    void expectRestoredForPassword(frmLogin &w)
    {
        // The busy panel is hidden, the progress is back at 0 and the inputs are enabled again;
        // the password box has the focus with all its text selected, and no main window was
        // opened.
        EXPECT_FALSE(w.picLoadInfo->isVisible());
        EXPECT_EQ(w.proLogin->Value(), 0);
        EXPECT_TRUE(w.cmdLogin->isEnabled());
        EXPECT_TRUE(w.cobUser->isEnabled());
        EXPECT_TRUE(w.txtPassword->hasFocus());
        EXPECT_EQ(w.txtPassword->selectedText(), w.txtPassword->text());
        EXPECT_FALSE(frmMain::exists());
    }

    // Names of the modal windows the handler saw, in order, with "other" for any kind not listed.
    QStringList opened;
};

} // namespace

TEST_F(LoginTest, SendsTheSixArguments)
{
    // The only random value the fake environment hands out; the sixth argument "3500" checked
    // below depends on it.
    env().random.values = {0.25};
    login(" Bob ", "123456");
    ASSERT_EQ(loginCalls().size(), 1);
    const standin::Call c = loginCalls()[0];
    EXPECT_EQ(c.host, "web" + gstrDomain); // no label saved yet: the default account host
    EXPECT_EQ(c.names, QStringList({"strUserName", "strPassword", "strIP", "strMachineCode", "strVersion",
                                    "strRandom"}));
    // " Bob " as typed goes out trimmed and in lower case.
    EXPECT_EQ(c.arg(0), "bob");
    EXPECT_EQ(c.arg(1), "602be56e057f20f883ee10adc3949ba59ab42");
    EXPECT_EQ(c.arg(2), "192.0.2.10");
    EXPECT_EQ(c.arg(3), core::MakeMachineCode(serialText()));
    EXPECT_EQ(c.arg(4), "5.3");
    EXPECT_EQ(c.arg(5), "3500");
    EXPECT_TRUE(frmMain::exists());
}

TEST_F(LoginTest, InputRefusalsSelectTheirField)
{
    // Per case: typed user and password, the single expected message, whether the focus ends in
    // the user box (otherwise in the password box), and whether the user box text is selected.
    const struct {
        QString user, password;
        QString message;
        bool userFocus;
        bool selected;
    } cases[] = {
        {QString(21, 'a'), "123456", QStringLiteral("用户名太长！(不符合本软件的注册限制)"), true, true},
        {"  ", "123456", QStringLiteral("用户名或密码不能为空。"), true, false},
        {"bob", "  ", QStringLiteral("用户名或密码不能为空。"), false, false},
        {"../bob", "123456", QStringLiteral("用户名或密码输入有误！"), true, true},
        {"a\\b", "123456", QStringLiteral("用户名或密码输入有误！"), true, true},
    };
    // Messages are cleared each round so only this attempt's message is compared; gUserName stays
    // empty because no refused attempt sets a user.
    for (const auto &c : cases) {
        env().messageBox.shown.clear();
        frmLogin &w = login(c.user, c.password);
        ASSERT_EQ(messages(), QStringList{c.message}) << show(c.user);
        EXPECT_EQ(env().messageBox.shown[0].title, QStringLiteral("提示"));
        EXPECT_EQ(env().messageBox.shown[0].icon(), platform::vbInformation);
        EXPECT_EQ(w.cobUser->hasFocus(), c.userFocus) << show(c.user);
        EXPECT_EQ(w.txtPassword->hasFocus(), !c.userFocus) << show(c.user);
        if (c.selected) {
            EXPECT_EQ(w.cobUser->lineEdit()->selectedText(), c.user) << show(c.user);
        }
        EXPECT_TRUE(gUserName.isEmpty()) << show(c.user);
    }
    // None of the five refusals reached the service.
    EXPECT_TRUE(loginCalls().isEmpty());
    // Nothing under the user folders: the refused names touched no file.
    EXPECT_FALSE(QFile::exists(core::paths::userDataDir()));
    // 20 characters pass the checks and reach the service.
    login(QString(20, 'a'), "123456");
    EXPECT_EQ(loginCalls().size(), 1);
}

TEST_F(LoginTest, SuccessKeepsTheRecordAndOpensTheMainWindow)
{
    QStringList row = accountRow("bob", "www7");
    row[12] = "a&x_;b&d_;c"; // escaped angle brackets inside a cell
    // Text after the two tables is kept as well: the stored record ends with "TailTable<///T>",
    // its "{///T}" written out with angle brackets.
    standIn.setAnswer(kService, kOperation, okAnswer(row, sysInfo()) + "TailTable{///T}");
    QPointer<frmLogin> w = &login("Bob", "123456");
    EXPECT_TRUE(messages().isEmpty()) << show(messages().join("|"));

    // The stored answer: the record text without the marker, escapes undone.
    QStringList plainRow = row;
    plainRow[12] = "a<b>c";
    // Cells are joined with "</F>", each row ends in "</F><//R>", and a table ends with its name
    // and "<///T>"; SysInfo row {"0", "0", ""} becomes "0</F>0</F></F><//R>".
    QString expected = plainRow.join("</F>") + "</F><//R>LoginBackInfo<///T>";
    for (const QStringList &r : sysInfo())
        expected += r.join("</F>") + "</F><//R>";
    expected += "SysInfo<///T>TailTable<///T>";
    EXPECT_EQ(core::ReadDatFileText(core::paths::loginAnswerFile(core::paths::userDir("bob"))), expected);

    EXPECT_EQ(gUserName, "bob");
    EXPECT_EQ(gstrUserPath, core::paths::userDir("bob"));
    EXPECT_EQ(gstrUserInfo(0, 12), "a<b>c");
    EXPECT_EQ(gstrUserInfo(0, 6), "www7");
    EXPECT_EQ(gstrServerName, "www7");
    EXPECT_EQ(gstrSysInfo.rows(), 5);
    EXPECT_TRUE(gblnSmallScreen); // 1024 x 768
    // This 1024 x 768 screen writes the small-screen setting as "0"; after the 1280 x 1024 screen
    // of the second login it is left empty.
    EXPECT_EQ(core::GetGlobalSetting(core::gcsSmallScreen), "0");
    EXPECT_EQ(core::GetGlobalSetting(core::gcsMachineMark), "1{" + serialText() + "}");
    EXPECT_EQ(core::GetGlobalSetting(core::gcsMachineCode), core::MakeMachineCode(serialText()));
    EXPECT_EQ(core::GetGlobalSetting(core::gcsLastHostLabel), "www7");
    EXPECT_EQ(core::GetUserSetting(core::ucsHostLabel), "www7");
    // bob is listed first, followed by one empty entry.
    EXPECT_EQ(shell::loginlist::savedUsers(), QStringList({"bob", ""}));

    ASSERT_FALSE(w.isNull()); // unloaded, not yet deleted
    EXPECT_EQ(w->labState->text(), QStringLiteral("登录成功！"));
    // 300 is the full bar: the 240 seen in the busy test is 80 % of it, and the 40 % used in the
    // on-screen test is 120.
    EXPECT_EQ(w->proLogin->Value(), 300);
    EXPECT_FALSE(frmLogin::exists());
    ASSERT_TRUE(frmMain::exists());
    EXPECT_TRUE(frmMain::instance().isVisible());
    EXPECT_FALSE(frmMain::instance().isModal());
    EXPECT_EQ(frmMain::instance().windowTitle(), QStringLiteral("Kestrune 5.3   欢迎 bob 使用!"));

    // The next login of the same user goes to the host label it saved.
    unloadShellWindows();
    env().screen.values = {1280, 1024, 15, 15};
    // The handler is cleared before the fixed answer for the second login is set.
    standIn.setHandler(kService, kOperation, {});
    standIn.setAnswer(kService, kOperation, okAnswer(accountRow("bob", "www7"), sysInfo()));
    login("bob", "123456");
    ASSERT_EQ(loginCalls().size(), 2);
    // The second login goes to "web7" + domain because the first one saved the label "www7" for
    // bob.
    EXPECT_EQ(loginCalls()[1].host, "web7" + gstrDomain);
    EXPECT_EQ(core::GetGlobalSetting(core::gcsSmallScreen), "");
    EXPECT_TRUE(frmMain::exists());
}

TEST_F(LoginTest, RefusalsAndFailuresRestoreTheWindow)
{
    // Each case names the failure, arranges it on the service, and gives the one message expected;
    // an empty message means the network-error window opens and no message box appears.
    const struct {
        const char *name;
        std::function<void()> arrange;
        QString message; // "" when the network-error window opens instead
    } cases[] = {
        {"wrong password", [] {}, QStringLiteral("用户名或密码错误！")},
        {"db", [this] { standIn.setAnswer(kService, kOperation, "__Login__DBFalse__"); },
         QStringLiteral("[错误:102]无法连接到Kestrune网络数据库，请您稍后再试。")},
        {"data", [this] { standIn.setAnswer(kService, kOperation, "__Login__Data_Error__"); },
         QStringLiteral("用户名或密码输入有误！")},
        {"unknown answer", [this] { standIn.setAnswer(kService, kOperation, "<html>busy</html>"); }, ""},
        {"unreachable", [this] { standIn.setDescriptionFault(kService, standin::Fault::NotXml); }, ""},
        {"time-out", [this] { standIn.setOperationFault(kService, kOperation, standin::Fault::Stall); },
         QStringLiteral("抱歉，网络繁忙，请稍后再重新登录...")},
    };
    // Every case starts over: windows unloaded, faults cleared, handler removed, and the plain
    // "__Login__False__" answer that gives the wrong-password message, which arrange may then
    // replace.
    for (const auto &c : cases) {
        unloadShellWindows();
        standIn.clearFaults();
        standIn.setHandler(kService, kOperation, {});
        standIn.setAnswer(kService, kOperation, "__Login__False__");
        env().messageBox.shown.clear();
        opened.clear();
        c.arrange();
        // Only the time-out is ended by a limit: a short one, for the stalled call alone; the
        // description before it keeps the fixture's.
        const testsupport::TransferLimitsFor limits("POST", QLatin1Char('/') + kService + QLatin1String(".asmx"),
                                                    std::string_view(c.name) == "time-out" ? platform::http::Timeouts{3000, 1500}
                                                                                           : testsupport::hangOnlyLimits());
        frmLogin &w = login("bob", "wrong");
        if (c.message.isEmpty()) {
            EXPECT_EQ(opened, QStringList{"frmNetError"}) << c.name;
            EXPECT_TRUE(messages().isEmpty()) << c.name << show(messages().join("|"));
        } else {
            EXPECT_EQ(messages(), QStringList{c.message}) << c.name;
            for (const auto &m : env().messageBox.shown) {
                EXPECT_EQ(m.title, QStringLiteral("提示")) << c.name;
                EXPECT_EQ(m.icon(), platform::vbInformation) << c.name;
            }
            EXPECT_TRUE(opened.isEmpty()) << c.name;
        }
        expectRestoredForPassword(w);
        // No failure leaves a login answer file in bob's folder.
        EXPECT_FALSE(QFile::exists(core::paths::loginAnswerFile(core::paths::userDir("bob")))) << c.name;
    }
}

TEST_F(LoginTest, AccountOfAnotherProductIsRefusedWithTheNameAsTyped)
{
    // Product cell "2" instead of "3".
    standIn.setAnswer(kService, kOperation, okAnswer(accountRow("bob", "www7", "2"), sysInfo()));
    frmLogin &w = login(" Bob ", "123456");
    ASSERT_EQ(messages().size(), 1);
    // The message quotes the name exactly as typed, spaces and capital letter included.
    EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("抱歉！“ Bob ”不是『Kestrune』软件 的注册用户，")));
    EXPECT_EQ(messages()[0], shell::login::otherProductMessage(" Bob "));
    EXPECT_FALSE(frmMain::exists());
    EXPECT_TRUE(w.cobUser->hasFocus());
    // Unlike the input refusals, the user box gets the focus with nothing selected.
    EXPECT_TRUE(w.cobUser->lineEdit()->selectedText().isEmpty());
    EXPECT_TRUE(w.cmdLogin->isEnabled());
    EXPECT_FALSE(w.picLoadInfo->isVisible());
    // The refusal comes before the machine mark and the saved-users list are written.
    EXPECT_TRUE(core::GetGlobalSetting(core::gcsMachineMark).isEmpty());
    EXPECT_TRUE(shell::loginlist::savedUsers().isEmpty());
}

TEST_F(LoginTest, ShortOrMissingAccountRowIsTheUnusableAccount)
{
    const QString unusable = QStringLiteral("遇到意外错误，请您稍后再试...");
    // Cells 17 to 24 are missing, so the row is too short although the product cell is present.
    standIn.setAnswer(kService, kOperation, okAnswer(accountRow("bob", "www7").mid(0, 17), sysInfo()));
    frmLogin &w = login("bob", "123456");
    EXPECT_EQ(messages(), QStringList{unusable});
    EXPECT_TRUE(w.cobUser->hasFocus());
    EXPECT_FALSE(frmMain::exists());

    env().messageBox.shown.clear();
    // An answer with no account table at all, tried again on the same window.
    standIn.setAnswer(kService, kOperation, "__Login__OK__" + standin::escapedTable("SysInfo", sysInfo(), true));
    w.cmdLogin_Click();
    EXPECT_EQ(messages(), QStringList{unusable});
    EXPECT_FALSE(frmMain::exists());
}

TEST_F(LoginTest, AnnouncementsShowInOrderAndRowOneEndsTheProgram)
{
    // Rows 0 and 3 carry web addresses and each opens an announcement window; rows 2 and 4 carry
    // text shown in message boxes; row 1 is off.
    standIn.setAnswer(kService, kOperation,
                      okAnswer(accountRow("bob", "www7"),
                               sysInfo({{0, "http://ad.kestrune.example/n0.html"},
                                        {2, "notice two"},
                                        {3, "http://ad.kestrune.example/n3.aspx"},
                                        {4, "notice four"}})));
    login("bob", "123456");
    EXPECT_EQ(opened, QStringList({"frmSysInfo", "frmSysInfo"}));
    EXPECT_TRUE(navigations().contains("http://ad.kestrune.example/n0.html"));
    // Row 3's .aspx address gets the user and label appended as k1 and k2; row 0's .html address
    // goes out unchanged.
    EXPECT_TRUE(navigations().contains("http://ad.kestrune.example/n3.aspx?k1=bob&k2=www7"));
    EXPECT_EQ(messages(), QStringList({"notice two", "notice four"}));
    for (const auto &m : env().messageBox.shown)
        EXPECT_EQ(m.title, QStringLiteral("提示"));
    EXPECT_TRUE(frmMain::exists());

    // Row 1: its message, then the program ends; the list is not updated, the mark is set.
    unloadShellWindows();
    // The saved-logins file is removed so the check below can show that this login never writes it
    // again.
    QFile::remove(core::paths::savedLoginsFile());
    env().messageBox.shown.clear();
    opened.clear();
    standIn.setAnswer(kService, kOperation,
                      okAnswer(accountRow("bob", "www7"), sysInfo({{1, "closed for repairs"}, {2, "after"}})));
    login("bob", "123456");
    EXPECT_EQ(messages(), QStringList{"closed for repairs"});
    EXPECT_TRUE(env().exit.exited());
    EXPECT_FALSE(frmMain::exists());
    EXPECT_FALSE(QFile::exists(core::paths::savedLoginsFile()));
    EXPECT_EQ(core::GetGlobalSetting(core::gcsMachineMark), "1{" + serialText() + "}");
}

TEST_F(LoginTest, MissingAnnouncementRowsAndCellsAreOff)
{
    // Two rows of two fields: nothing to announce, the login completes.
    standIn.setAnswer(kService, kOperation,
                      okAnswer(accountRow("bob", "www7"), {{"0", "0"}, {"1", "0"}}));
    // The two-row, two-cell table lacks rows 2 to 4 and every payload cell, and all of it is
    // treated as off.
    login("bob", "123456");
    EXPECT_TRUE(messages().isEmpty()) << show(messages().join("|"));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(frmMain::exists());
    EXPECT_EQ(shell::loginlist::savedUsers(), QStringList({"bob", ""}));
}

TEST_F(LoginTest, RecordComesFromTheAnswerWhenItsCopyCannotBeWritten)
{
    // An older answer file of another account stays when the new copy cannot be written.
    gUserName = "bob";
    // With gUserName set, the app folders and the answer file path are bob's; an enciphered answer
    // of the other product's "old" account is written there, then the name is cleared so the login
    // starts from nothing.
    core::CreateAppFolders();
    const QString u1 = core::paths::loginAnswerFile(core::paths::userDir("bob"));
    core::WriteTextFileEnciphered(accountRow("old", "www1", "2").join("</F>") + "</F><//R>LoginBackInfo<///T>", u1);
    const QByteArray before = testsupport::readBytes(u1);
    gUserName.clear();
    // Permission is denied only at the rename step for that file, so the new copy never replaces
    // the old one while every other write goes through.
    core::fileio::setFailureHook([u1](core::fileio::WriteStep step, const QString &path) {
        if (step == core::fileio::WriteStep::Rename && path == u1)
            platform::raiseError(platform::errPermissionDenied);
    });
    login("bob", "123456");
    core::fileio::setFailureHook({});
    // The login still completes after the message, with its record taken from this answer rather
    // than from the old file.
    EXPECT_EQ(messages(), QStringList{QStringLiteral("遇到意外错误！请您退出软件后重新登录本软件再试。")});
    EXPECT_EQ(testsupport::readBytes(u1), before);
    EXPECT_EQ(gstrUserInfo(0, 0), "bob"); // this login's record, not the old file's
    EXPECT_EQ(gstrUserInfo(0, 16), "3");
    EXPECT_TRUE(frmMain::exists());
}

TEST_F(LoginTest, SavedDigestIsSentOnlyForItsUser)
{
    // A saved entry for bob on this machine: the saved digest goes out unchanged.
    gUserName = "bob";
    // The saved entry holds the login digest of the MD5 of 123456, with the flag set to true.
    shell::loginlist::SaveLoginEntry("www7", standin::loginDigest(standin::md5Hex("123456")), true);
    gUserName.clear();
    frmLogin &w = ready();
    // Sixteen asterisks stand in the box while the saved digest goes out.
    ASSERT_EQ(w.txtPassword->text(), "****************");
    w.cmdLogin_Click();
    ASSERT_EQ(loginCalls().size(), 1);
    EXPECT_EQ(loginCalls()[0].arg(1), standin::loginDigest(standin::md5Hex("123456")));
    EXPECT_TRUE(frmMain::exists());
    // Ticked at login: the digest is kept with the entry.
    EXPECT_EQ(shell::loginlist::savedPasswordFor("bob").digest, loginCalls()[0].arg(1));

    // Another name typed over the chosen user: the digest is not sent for it.
    unloadShellWindows();
    env().messageBox.shown.clear(); // the main window's exit question
    frmLogin &v = ready();
    // Typing amy over the chosen user gives the empty-input message, and no second call goes out.
    v.cobUser->setEditText("amy");
    v.cmdLogin_Click();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("用户名或密码不能为空。")});
    EXPECT_EQ(loginCalls().size(), 1);
}

TEST_F(LoginTest, EnterInThePasswordBoxLogsIn)
{
    frmLogin &w = ready();
    w.cobUser->setEditText("bob");
    w.txtPassword->setText("123456");
    // The key handler is called directly with key code 13; the second part sends a real Return key
    // event through Qt.
    w.txtPassword_KeyDown(13);
    EXPECT_EQ(loginCalls().size(), 1);
    EXPECT_TRUE(frmMain::exists());

    // The key itself, pressed in the box.
    unloadShellWindows();
    frmLogin &v = ready();
    v.cobUser->setEditText("bob");
    v.txtPassword->setText("123456");
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(v.txtPassword, &press);
    EXPECT_EQ(loginCalls().size(), 2);
    EXPECT_TRUE(frmMain::exists());
}

TEST_F(LoginTest, BusyDisplayWhileTheLoginRuns)
{
    // One address announcement makes a frmSysInfo open mid-login, and the handler below inspects
    // the login window at that moment.
    standIn.setAnswer(kService, kOperation,
                      okAnswer(accountRow("bob", "www7"), sysInfo({{0, "http://ad.kestrune.example/n0.html"}})));
    bool seen = false;
    FormBase::setModalHandler([&](FormBase &f) {
        auto *s = dynamic_cast<frmSysInfo *>(&f);
        ASSERT_NE(s, nullptr);
        const frmLogin &w = frmLogin::instance();
        seen = true;
        EXPECT_TRUE(w.picLoadInfo->isVisible());
        EXPECT_TRUE(w.proLogin->isVisible());
        EXPECT_EQ(w.labState->text(), QStringLiteral("正在登录，请您稍候..."));
        EXPECT_EQ(w.proLogin->Value(), 240); // 80 % once the account row is accepted
        EXPECT_FALSE(w.cmdLogin->isEnabled());
        EXPECT_FALSE(w.cobUser->isEnabled());
        // Only the login button and the user box are disabled; the password box stays enabled.
        EXPECT_TRUE(w.txtPassword->isEnabled());
        s->cmdOK_Click();
    });
    login("bob", "123456");
    EXPECT_TRUE(seen);
    EXPECT_TRUE(frmMain::exists());
}

TEST(LoginRequestBuild, AFailureSendsNothing)
{
    // Empty callbacks: only the request-building step is exercised.
    struct Ui : shell::login::LoginUi {
        void progress(int) override {}
        void showSysInfo(const QString &) override {}
        void saveLoginEntry(const QString &, const QString &) override {}
        void loggedIn() override {}
    } ui;
    platform::fakes::FakeEnvironment env;
    // A password too long for the digest fails while the request is built.
    EXPECT_THROW(shell::login::buildRequest("bob", QString(40000, 'x'), "", "", "", ui), platform::VbError);
}

TEST_F(LoginTest, BusyDisplayIsOnTheScreenWhileTheCallWaits)
{
    // Taken from the stand-in's own thread while the program's thread waits for the answer:
    // what the screen holds then is what the user sees during the call.
    frmLogin &w = ready();
    // Waits at most 100 rounds of 10 ms for the window to be exposed before anything is grabbed.
    for (int i = 0; i < 100 && !(w.windowHandle() && w.windowHandle()->isExposed()); ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    QApplication::processEvents(); // painted once, as a window on the screen is
    // The handler runs on the service's thread, so only the window id is taken into it.
    const WId window = w.winId();
    QImage onScreen;
    // Grabs the screen during the call and answers with a refusal, so the window returns to the
    // password state checked just after.
    standIn.setHandler(kService, kOperation, [&](const standin::Call &) {
        onScreen = QGuiApplication::primaryScreen()->grabWindow(window).toImage();
        return QStringLiteral("__Login__False__");
    });
    w.cobUser->setEditText("bob");
    w.txtPassword->setText("123456");
    w.cmdLogin_Click();
    ASSERT_FALSE(onScreen.isNull());
    expectRestoredForPassword(w);

    // The busy display as it should look at that moment (40 % once the call is on its way).
    const QRect panel = w.picLoadInfo->geometry();
    // Rebuilds the busy display by hand on the restored window, at 40 % of the maximum, to get the
    // image the grab should match.
    w.picLoadInfo->show();
    w.picLoadInfo->raise();
    w.proLogin->setValue(w.proLogin->Max() * 0.4);
    w.labState->setText(QStringLiteral("正在登录，请您稍候..."));
    const QImage expected = w.grab(panel).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage seen = onScreen.copy(panel).convertToFormat(QImage::Format_RGB32);
    // When KESTRUNE_SHOTS names a folder, both images are saved there for inspection.
    if (qEnvironmentVariableIsSet("KESTRUNE_SHOTS")) {
        seen.save(qEnvironmentVariable("KESTRUNE_SHOTS") + "/login-busy-on-screen.png");
        expected.save(qEnvironmentVariable("KESTRUNE_SHOTS") + "/login-busy-expected.png");
    }
    ASSERT_EQ(seen.size(), expected.size());
    qsizetype differing = 0;
    for (int y = 0; y < seen.height(); ++y)
        for (int x = 0; x < seen.width(); ++x) {
            const QRgb a = seen.pixel(x, y), b = expected.pixel(x, y);
            // A pixel counts as differing when its red, green and blue differences sum to over 48;
            // on a 200 x 100 panel, fewer than 200 of the 20000 pixels may differ.
            if (std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) > 48)
                ++differing;
        }
    EXPECT_LT(differing, seen.width() * seen.height() / 100) << differing << " pixels differ";
    // And the status text is really drawn there: dark pixels in its place.
    const QRect state = w.labState->geometry().translated(panel.topLeft());
    qsizetype ink = 0;
    for (int y = state.top(); y <= state.bottom(); ++y)
        for (int x = state.left(); x <= state.right(); ++x)
            if (qGray(onScreen.pixel(x, y)) < 100)
                ++ink;
    EXPECT_GT(ink, 50);
}

TEST_F(LoginTest, ARequestThatCannotBeBuiltSendsNothingAndRestoresTheWindow)
{
    frmLogin &w = ready();
    // Clears the service's records so that requests() below shows only what this attempt sent.
    standIn.clearRecords();
    // A password too long for the digest fails while the request is built.
    w.txtPassword->setMaxLength(40000);
    w.cobUser->setEditText("bob");
    w.txtPassword->setText(QString(40000, 'x'));
    w.cmdLogin_Click();
    EXPECT_TRUE(standIn.requests().isEmpty());
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("错误:6"))) << show(messages()[0]);
    expectRestoredForPassword(w);
}

TEST(LoginDigest, ASavedDigestGoesOnlyToItsOwnUser)
{
    platform::fakes::FakeEnvironment env;
    const QString saved = standin::loginDigest(standin::md5Hex("123456"));
    // The digest sent when the saved one is not used, built from the typed "secret".
    const QString typed = shell::login::passwordDigest("secret");
    const struct {
        const char *userText;
        const char *savedFor;
        bool digestSaved;
        bool owns;
    } cases[] = {
        {"bob", "bob", true, true},
        {" BOB ", "bob", true, true}, // the user box as typed: trimmed, lower case
        {"amy", "bob", true, false},  // another name typed over the chosen user
        {"bobby", "bob", true, false},
        {"bob", "", true, false},     // a digest nobody chose
        {"", "", true, false},
        {"bob", "bob", false, true},  // nothing saved: the typed password goes out
    };
    // The saved digest goes out only when the typed name owns it and a digest was saved; in every
    // other case the typed password's digest goes out, for example "amy" over bob's entry sends
    // the typed one.
    for (const auto &c : cases) {
        EXPECT_EQ(shell::login::ownsSavedDigest(c.userText, c.savedFor), c.owns) << c.userText << " / " << c.savedFor;
        const QString sent = shell::login::digestFor(shell::login::userNameOf(c.userText),
                                                     c.digestSaved ? saved : QString(), c.savedFor, "secret");
        EXPECT_EQ(sent, c.owns && c.digestSaved ? saved : typed) << c.userText << " / " << c.savedFor;
    }
}

// A plain shell fixture with no service: startLogin is checked on its own.
class LoginStartTest : public ShellTest {};

TEST_F(LoginStartTest, FirstStepsCheckTheInputsAndReadTheSavedHost)
{
    // A small screen is noted before the inputs are looked at, also when they are refused.
    env().screen.values.widthPx = 1024;
    env().screen.values.heightPx = 768;
    gUserName = "before";
    // A 21-character name is refused, yet the small screen has already been noted and gUserName is
    // left as it was.
    shell::login::Start s = shell::login::startLogin(QString(21, 'a'), "123456");
    EXPECT_FALSE(s.input.ok);
    EXPECT_TRUE(gblnSmallScreen);
    EXPECT_EQ(core::GetGlobalSetting(core::gcsSmallScreen), "0");
    EXPECT_EQ(gUserName, "before"); // nothing else was done

    // Accepted: the user name as it is sent, and this user's saved host label.
    env().screen.values.widthPx = 1280;
    env().screen.values.heightPx = 1024;
    gUserName = "bob";
    // The host label is written into bob's settings while gUserName is bob, then the name is
    // cleared so startLogin has to set it.
    QDir().mkpath(core::paths::userDir("bob"));
    core::SetUserSetting(core::ucsHostLabel, "www9");
    gUserName.clear();
    s = shell::login::startLogin(" Bob ", "123456");
    EXPECT_TRUE(s.input.ok);
    EXPECT_FALSE(gblnSmallScreen);
    EXPECT_EQ(core::GetGlobalSetting(core::gcsSmallScreen), "");
    EXPECT_EQ(gUserName, "bob");
    EXPECT_EQ(s.savedLabel, "www9");
    // amy has no saved settings, so her label is empty.
    EXPECT_EQ(shell::login::startLogin("amy", "123456").savedLabel, ""); // nothing saved for amy
}
