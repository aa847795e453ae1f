// The sign-up window: its controls at load, the picture code, the year box, the province and
// city lists, and the sign-up request end to end against the stand-in.
#include "shell/frmRegister.h"

#include "core/globals.h"
#include "tests/support/standin_use.h"
#include "tests/support/transfer_limits.h"
#include "core/md5.h"
#include "core/paths.h"
#include "platform/http.h"
#include "shell/captcha.h"
#include "shell/display.h"
#include "shell/frmLogin.h"
#include "shell/loginrequest.h"
#include "tests/shell/shell_fixture.h"
#include "tools/standin/standin.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFile>

using namespace shelltest;
using platform::FormBase;
using platform::gui::twipsRect;
using testsupport::show;

namespace {

const QString kService = QStringLiteral("regser001");
const QString kOperation = QStringLiteral("Register3");

class RegisterTest : public ShellTest, protected testsupport::StandInUse {
protected:
    // The data files must be in place before frmRegister is first made, since its province box is
    // filled from SF.dat; WithoutTheProvinceListTheRequestStops deletes that file first and finds
    // the box empty.
    void SetUp() override
    {
        ShellTest::SetUp();
        for (const char *f : {"SF.dat", "CS.dat"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(SHELL_DATA_DIR "/") + QLatin1String(f),
                                    core::paths::dataDir() + QLatin1Char('/') + QLatin1String(f)));
        ASSERT_TRUE(startStandIn());
        // Only the network-error notice is closed through its button; any other modal window is
        // just logged as "other".
        FormBase::setModalHandler([this](FormBase &w) {
            if (auto *n = dynamic_cast<frmNetError *>(&w)) {
                opened << "frmNetError";
                n->cmdClose_Click();
            } else {
                opened << "other";
            }
        });
    }
    void TearDown() override
    {
        FormBase::setModalHandler({});
        ShellTest::TearDown();
        stopStandIn();
    }

    // The window with every input acceptable (captcha typed in lower case).
    frmRegister &filled(const QString &name = QStringLiteral(" NewMember "))
    {
        frmRegister &w = frmRegister::instance();
        w.txtUserName->setText(name);
        w.txtPassword1->setText("secret12");
        w.txtPassword2->setText("secret12");
        w.cobQuestion->setCurrentIndex(2);
        w.txtAnswer->setText(" red fish ");
        w.txtEmail->setText("new@example.com");
        w.txtYear->setText("1990");
        // Index trace: cobMonth 4 and cobDay 19 give the birth date 1990-05-20. cobCity 1 after
        // choosing the province is 宁波. cobQuestion 2 is the food question, and cobShopType 17 is
        // 其他, which the request sends with code S99.
        w.cobMonth->setCurrentIndex(4);
        w.cobDay->setCurrentIndex(19);
        choose(w.cobShe, "浙江");
        // choose only moves the index; cobShe_Click is what fills cobCity, so it must run before
        // the city is picked.
        w.cobShe_Click();
        w.cobCity->setCurrentIndex(1);
        w.cobShopType->setCurrentIndex(17);
        w.optAgree->setChecked(true);
        // Typing the code in lower case also exercises the case-blind comparison.
        w.txtKey->setText(w.captchaCode().toLower());
        return w;
    }
    static void choose(QComboBox *c, const QString &text)
    {
        // An absent text gives -1 and fails the assertion, which ends only this helper, not the
        // calling test.
        const int i = c->findText(text);
        ASSERT_GE(i, 0) << show(text);
        c->setCurrentIndex(i);
    }
    QList<standin::Call> registerCalls() const { return standIn.calls(kOperation); }
    // Every input as it was filled in, and the same captcha.
    void expectKept(frmRegister &w, const QString &code)
    {
        EXPECT_EQ(w.txtUserName->text(), " NewMember ");
        EXPECT_EQ(w.txtPassword1->text(), "secret12");
        EXPECT_EQ(w.txtAnswer->text(), " red fish ");
        EXPECT_EQ(w.cobCity->currentText(), "宁波");
        EXPECT_TRUE(w.optAgree->isChecked());
        EXPECT_EQ(w.captchaCode(), code);
        EXPECT_EQ(w.txtKey->text(), code.toLower());
        EXPECT_TRUE(w.picRegInfo->isEnabled());
        EXPECT_FALSE(w.picWaiting->isVisible());
    }

    // Class names of the modal windows opened so far, in order; tests clear it between cases.
    QStringList opened;
};

} // namespace

TEST_F(RegisterTest, OpensWithItsDefaults)
{
    frmLogin &login = frmLogin::instance();
    login.move(40, 30);
    // A new sign-up window opens where the login window stands.
    frmRegister &w = frmRegister::instance();
    EXPECT_EQ(w.windowTitle(), "Kestrune 用户注册");
    EXPECT_EQ(w.pos(), login.pos());
    EXPECT_TRUE(w.optSex[1]->isChecked());
    EXPECT_EQ(w.optSex[1]->text(), "女");
    EXPECT_TRUE(w.Option1->isChecked());
    EXPECT_FALSE(w.optAgree->isChecked());
    EXPECT_EQ(w.cobQuestion->currentText(), "");
    EXPECT_EQ(w.cobQuestion->count(), 11);
    EXPECT_EQ(w.cobShopType->currentText(), "");
    EXPECT_EQ(w.cobShopType->itemText(17), "其他");
    EXPECT_EQ(w.cobMonth->currentText(), "01");
    EXPECT_EQ(w.cobDay->currentText(), "01");
    EXPECT_EQ(w.cobDay->count(), 31);
    EXPECT_EQ(w.txtUserName->maxLength(), 20);
    EXPECT_EQ(w.txtPassword1->maxLength(), 16);
    EXPECT_EQ(w.txtPassword2->maxLength(), 16);
    EXPECT_EQ(w.txtAnswer->maxLength(), 50);
    EXPECT_EQ(w.txtEmail->maxLength(), 50);
    EXPECT_EQ(w.txtYear->maxLength(), 4);
    EXPECT_EQ(w.txtKey->maxLength(), 4);
    EXPECT_EQ(w.txtPassword1->echoMode(), QLineEdit::Password);
    EXPECT_EQ(w.cobShe->count(), 34);
    EXPECT_EQ(w.cobShe->currentText(), "");
    // The picture area is 2370 x 720 twips; the pattern check in CaptchaIsDrawnAndComparedAsTyped
    // uses the same bounds.
    EXPECT_EQ(platform::gui::twipsRect(w.picCode).size(), QSizeF(2370, 720));
    EXPECT_EQ(w.imgCode->picture().size(), QSize(562, 221));
    EXPECT_FALSE(w.picWaiting->isVisible());
    // The busy panel: centred horizontally, 500 twips above the middle.
    const QRectF panel = platform::gui::twipsRect(w.picWaiting), window = platform::gui::twipsRect(&w);
    EXPECT_DOUBLE_EQ(panel.left(), (window.width() - panel.width()) / 2);
    EXPECT_DOUBLE_EQ(panel.top(), (window.height() - panel.height()) / 2 - 500);
    // Loading points the window's browser control at the advertisement page under gstrDomain; its
    // most recent address is checked.
    EXPECT_EQ(navigations().last(), "http://ad" + gstrDomain + "/shop5/regad3.html?k1=5.3");

    // exists() turns false only after flushUnloadedForms has run.
    w.cmdBack_Click();
    platform::flushUnloadedForms();
    EXPECT_FALSE(frmRegister::exists());
}

TEST_F(RegisterTest, CaptchaIsDrawnAndComparedAsTyped)
{
    // The first draws pick the characters 1, 2, 51 and 26 of the set; then come the pattern's
    // place, the background, and six draws for each label.
    env().random.values = {0.0,  0.02, 0.999, 0.5, 0.3, 0.7, 0.45, 0.1, 0.9, 0.5, 0.5, 0.7, 0.2,
                           0.5,  0.3,  0.3,   0.6, 0.2, 0.5, 0.9,  0.6, 0.7, 0.4, 0.8, 0.9, 0.4,
                           0.1,  0.2,  0.5,   0.3, 0.65};
    frmRegister &w = frmRegister::instance();
    // Showing the window is needed for grab() and the screenshot to hold a drawn picture.
    w.Show();
    EXPECT_FALSE(w.grab().isNull());
    saveShot(&w, "register");
    const QString set = QString::fromUtf16(shell::captcha::kCharacters);
    // Set indices are zero-based, so the characters 1, 2, 51 and 26 named above are set[0],
    // set[1], set[50] and set[25].
    EXPECT_EQ(w.captchaCode(), QString() + set[0] + set[1] + set[50] + set[25]);
    // With these draws the code is 23Zw, which the typing checks below rely on.
    EXPECT_EQ(w.captchaCode(), "23Zw");
    for (int i = 0; i < 4; ++i) {
        const auto &l = w.captchaDrawing().labels[size_t(i)];
        EXPECT_EQ(w.labKey[size_t(i)]->text(), QString(w.captchaCode()[i]));
        // Each label's point size lies between 26 and 36, and its colour differs from the
        // background.
        EXPECT_GE(l.points, 26);
        EXPECT_LE(l.points, 36);
        EXPECT_NE(l.colour, w.captchaDrawing().background);
        // Each label sits at the left and top the drawing recorded, in twips.
        EXPECT_EQ(platform::gui::twipsRect(w.labKey[size_t(i)]).topLeft(), QPointF(l.left, l.top));
    }
    // The pattern always covers the area.
    const QRectF image = platform::gui::twipsRect(w.imgCode);
    // The pattern may reach past the picture on any side but never leaves a gap inside its 2370 x
    // 720 twips.
    EXPECT_LE(image.left(), 0);
    EXPECT_GE(image.right(), 2370);
    EXPECT_LE(image.top(), 0);
    EXPECT_GE(image.bottom(), 720);

    // The marks appear only once four characters are typed; with three, the counter reads 3 and
    // neither mark shows.
    w.txtKey->setText("23z");
    EXPECT_EQ(w.txtWordLen->text(), "3");
    EXPECT_FALSE(w.imgOK->isVisibleTo(&w));
    EXPECT_FALSE(w.imgWrong->isVisibleTo(&w));
    // 23zw matches 23Zw, and 23ZW later matches too, so the comparison ignores case; 23ZX shows
    // the wrong mark.
    w.txtKey->setText("23zw");
    EXPECT_EQ(w.txtWordLen->text(), "4");
    EXPECT_TRUE(w.imgOK->isVisibleTo(&w));
    EXPECT_FALSE(w.imgWrong->isVisibleTo(&w));
    w.txtKey->setText("23ZX");
    EXPECT_FALSE(w.imgOK->isVisibleTo(&w));
    EXPECT_TRUE(w.imgWrong->isVisibleTo(&w));
    w.txtKey->setText("23ZW");
    EXPECT_TRUE(w.imgOK->isVisibleTo(&w));

    // A new picture empties the box.
    w.labGetNewPic_Click();
    EXPECT_EQ(w.txtKey->text(), "");
    EXPECT_EQ(w.txtWordLen->text(), "0");
    EXPECT_FALSE(w.imgOK->isVisibleTo(&w));
    EXPECT_FALSE(w.imgWrong->isVisibleTo(&w));
    // The new code comes from draws not in the list, so only its characters are checked against
    // the set.
    for (QChar c : w.captchaCode())
        EXPECT_TRUE(set.contains(c));
}

TEST_F(RegisterTest, YearBoxKeepsDigitsOnly)
{
    frmRegister &w = frmRegister::instance();
    w.txtYear->setText("19a");
    // The refused character is cut, and the cursor is placed at the end of what remains.
    EXPECT_EQ(w.txtYear->text(), "19");
    EXPECT_EQ(w.txtYear->cursorPosition(), 2);
    ASSERT_EQ(messages(), QStringList{"年份只能输入数字。"});
    EXPECT_EQ(env().messageBox.shown[0].title, "提示");
    EXPECT_EQ(env().messageBox.shown[0].icon(), platform::vbInformation);
    // The last character goes even when the bad one is in the middle, so a second message follows.
    env().messageBox.shown.clear();
    w.txtYear->setText("1a9");
    // Trace: 1a9 is refused and loses its last character, leaving 1a. That is refused again and
    // cut to 1, with one message each time.
    EXPECT_EQ(w.txtYear->text(), "1");
    EXPECT_EQ(messages().size(), 2);
}

TEST_F(RegisterTest, ChoosingAProvinceFillsItsCities)
{
    frmRegister &w = frmRegister::instance();
    w.Show();
    // Showing and activating the window lets the city list open its popup and later take focus.
    QApplication::setActiveWindow(&w);
    choose(w.cobShe, "浙江");
    w.cobShe_Click();
    // 浙江 has 11 cities; the first is selected, and the last is 丽水.
    EXPECT_EQ(w.cobCity->count(), 11);
    EXPECT_EQ(w.cobCity->currentText(), "杭州");
    EXPECT_EQ(w.cobCity->itemText(w.cobCity->count() - 1), "丽水");
    // The list is open; once it closes the focus is in it.
    EXPECT_TRUE(w.cobCity->view()->isVisible());
    w.cobCity->hidePopup();
    EXPECT_TRUE(w.cobCity->hasFocus());
    choose(w.cobShe, "上海");
    w.cobShe_Click();
    EXPECT_EQ(w.cobCity->count(), 1);
    // The popup is closed so no open list outlives the test.
    w.cobCity->hidePopup();
}

TEST_F(RegisterTest, FaultsAreListedInOneMessage)
{
    frmRegister &w = frmRegister::instance();
    // With nothing filled in, every check fails at once and all faults go into one numbered
    // message. The form stays enabled, and no call is made.
    w.cmdRegister_Click();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0],
              "您的注册信息有以下方面需要修改才能继续提交：\r\r1、会员名的长度必须大于4位；\r2、密码的位数必须在6-16个字符之间；\r"
              "3、忘记密码的提示问题不能为空；\r4、忘记密码的问题答案必须大于或等于2个字符；\r5、电子邮箱不能为空；\r"
              "6、出生日期的年份填写错误(必须是4位数的数字)；\r7、网店类型不能为空；\r8、验证字符与图片中的文字不相符。");
    EXPECT_EQ(env().messageBox.shown[0].title, "提示");
    EXPECT_TRUE(w.picRegInfo->isEnabled());
    EXPECT_TRUE(registerCalls().isEmpty());

    // The agreement is asked after the fault list.
    env().messageBox.shown.clear();
    filled();
    // Checking Option1 takes the agreement away, so with every fault cleared, the agreement
    // refusal is the only message.
    w.Option1->setChecked(true);
    w.cmdRegister_Click();
    EXPECT_EQ(messages(), QStringList{"您必须无条件接收服务条款才能够注册为会员。"});
    EXPECT_TRUE(registerCalls().isEmpty());

    // A reserved word stops the request before the call.
    env().messageBox.shown.clear();
    w.optAgree->setChecked(true);
    // The answer holds the reserved word select, so the request ends with error 203 before any
    // call.
    w.txtAnswer->setText("select 1");
    w.cmdRegister_Click();
    EXPECT_EQ(messages(), QStringList{"[错误:203]抱歉！注册信息中含有保留字符，请修正后再继续..."});
    EXPECT_TRUE(registerCalls().isEmpty());
    EXPECT_TRUE(w.picRegInfo->isEnabled());
}

TEST_F(RegisterTest, WithoutTheProvinceListTheRequestStops)
{
    // SF.dat goes before the window is made, so its province box stays empty. Every other input
    // passes the fault list, which leaves error 205 as the refusal.
    QFile::remove(core::paths::dataDir() + "/SF.dat");
    frmRegister &w = frmRegister::instance();
    EXPECT_EQ(w.cobShe->count(), 0);
    w.txtUserName->setText("NewMember");
    w.txtPassword1->setText("secret12");
    w.txtPassword2->setText("secret12");
    w.cobQuestion->setCurrentIndex(0);
    w.txtAnswer->setText("ab");
    w.txtEmail->setText("a@b.c");
    w.txtYear->setText("1990");
    w.cobShopType->setCurrentIndex(0);
    w.optAgree->setChecked(true);
    w.txtKey->setText(w.captchaCode());
    w.cmdRegister_Click();
    EXPECT_EQ(messages(), QStringList{"[错误:205]省份信息错误，请修正后再继续..."});
    EXPECT_TRUE(registerCalls().isEmpty());
}

TEST_F(RegisterTest, SuccessHandsTheMemberToTheLoginWindow)
{
    frmLogin &login = frmLogin::instance();
    // Old login state that a successful sign-up must clear.
    login.txtPassword->setText("old");
    login.cheSavePsw->setChecked(true);
    frmRegister &w = filled();
    // A password with outer spaces is kept as typed, as the login takes it.
    w.txtPassword1->setText(" secret1 ");
    w.txtPassword2->setText(" secret1 ");
    w.cmdRegister_Click();

    ASSERT_EQ(registerCalls().size(), 1);
    const standin::Call c = registerCalls()[0];
    // The call goes to the web host under gstrDomain.
    EXPECT_EQ(c.host, "web" + gstrDomain);
    // qint32 turns 2468013579 into its signed 32-bit value, -1826953717, and that text is what the
    // request carries.
    const QString serial = QString::number(qint32(2468013579u));
    // Field order: the name trimmed and in lower case, then the hash of the untrimmed password,
    // the question and the answer as typed. Next come the birth date, the e-mail, province and its
    // code, city and its code, the sex word and digit, and the shop type and its code. Two further
    // fields close the list.
    const QStringList first16{"newmember", core::MD5Hex(" secret1 ", 32), "您最爱吃菜的菜名是？", " red fish ",
                              "1990-05-20", "new@example.com", "浙江", "33", "宁波", "3302", "女", "0",
                              "其他", "S99", "192.0.2.10", serial};
    EXPECT_EQ(c.values.mid(0, 16), first16);
    QString joined = first16.join(' ');
    // Every space becomes 37, including those inside the answer. The trimmed name in upper case is
    // appended, and characters 8 to 26 of the digest form argument 16.
    joined.replace(' ', "37");
    EXPECT_EQ(c.arg(16), core::MD5Hex(joined + "NEWMEMBER", 32).mid(7, 19));
    EXPECT_EQ(c.arg(17), "3");
    EXPECT_EQ(c.arg(18), "5.3");
    ASSERT_TRUE(standIn.account("newmember").has_value());
    // The new member logs in with the password as typed.
    EXPECT_EQ(standin::loginDigest(standIn.account("newmember")->passwordMd5), shell::login::passwordDigest(" secret1 "));

    // The greeting shows the name untrimmed between spaces, hence the double spaces. The mask of
    // the nine-character password keeps its outer characters (here spaces) and stars the seven
    // others.
    EXPECT_EQ(messages(), QStringList{"新会员注册成功！欢迎  NewMember  加入Kestrune的大家庭！\r\r"
                                      "请在返回登录界面后输入您的注册密码[ ******* ]登录本软件。\r\r"});
    // The session name is the trimmed, lower-case one, and its user folder now exists.
    EXPECT_EQ(gUserName, "newmember");
    EXPECT_TRUE(QFile::exists(core::paths::userDir("newmember")));
    // The login box gets the trimmed name with its case kept, and the old password and save choice
    // are cleared.
    EXPECT_EQ(login.cobUser->currentText(), "NewMember");
    EXPECT_EQ(login.txtPassword->text(), "");
    EXPECT_FALSE(login.cheSavePsw->isChecked());
    platform::flushUnloadedForms();
    EXPECT_FALSE(frmRegister::exists());
    // No network-error notice was opened on the way.
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(RegisterTest, AnswerWordsShowTheirMessages)
{
    const struct {
        QString answer;
        QString message; // "" for the network-error window
        // Whether the window unloads itself after this answer.
        bool closes;
        // Whether the name box gets focus with its whole text selected.
        bool nameSelected;
    } cases[] = {
        {"__Reg__Can_Not_Name__", "抱歉！您不能注册会员名：“ NewMember ”，请重新输入新的会员名。", false, true},
        {"__Reg_Next_Hour__2026/01/02 15[192.0.2.*]",
         "非常抱歉！在当前的小时内(02 15)已有IP地址前3段与您的IP(192.0.2.*)\r"
         "相同的用户进行了注册，为了防止暴力注册，本系统在此种情况下(每小时)只允许注册一位用户。\r"
         "请您在下一个整点开始后再注册或者断网重新拨号(更换IP地址)后再试，由此给您带来的不便，我们深表歉意！",
         false, false},
        {"__Reg__Data_NotSafe__", "您的注册销信息中含有对服务器操作的关键字（英文单词），请您检查修改后再继续。", false, false},
        {"__Reg__DB_Error__", "连接Kestrune网络数据库失败，请您稍后再试...", false, false},
        {"whatever", "", false, false},
        {"x__Reg__OK__", "", false, false},
        {"__Reg__Error0000__", "抱歉！遇到意外错误，请您在退出此界面后重新进行注册操作。", true, false},
    };
    for (const auto &c : cases) {
        env().messageBox.shown.clear();
        opened.clear();
        standIn.setAnswer(kService, kOperation, c.answer);
        frmRegister &w = filled();
        const QString code = w.captchaCode();
        w.Show();
        QApplication::setActiveWindow(&w);
        w.cmdRegister_Click();
        // Answers without a message of their own open the network-error notice instead; that
        // includes the OK word when it does not open the answer.
        if (c.message.isEmpty()) {
            EXPECT_TRUE(messages().isEmpty()) << show(c.answer);
            EXPECT_EQ(opened, QStringList{"frmNetError"}) << show(c.answer);
        } else {
            EXPECT_EQ(messages(), QStringList{c.message}) << show(c.answer);
            EXPECT_EQ(env().messageBox.shown[0].title, "提示");
        }
        platform::flushUnloadedForms();
        EXPECT_EQ(frmRegister::exists(), !c.closes) << show(c.answer);
        if (!c.closes) {
            expectKept(w, code);
            if (c.nameSelected) {
                EXPECT_TRUE(w.txtUserName->hasFocus());
                EXPECT_EQ(w.txtUserName->selectedText(), " NewMember ");
            }
            // A window that stays is closed here, so filled() makes a new one for the next case.
            w.cmdBack_Click();
            platform::flushUnloadedForms();
        }
        // None of these answers logs the member in.
        EXPECT_TRUE(gUserName.isEmpty()) << show(c.answer);
    }
    // None of these answers creates the user data folder.
    EXPECT_FALSE(QFile::exists(core::paths::userDataDir()));

    // A success answer's note follows the welcome; its area is cut off.
    env().messageBox.shown.clear();
    // Trace: the text between the OK word and the Area marker is dropped, so the note 会员号：10002
    // follows the welcome. The mask of secret12 is s******2.
    standIn.setAnswer(kService, kOperation, "__Reg__OK__www9__Area__会员号：10002");
    filled("Second1").cmdRegister_Click();
    EXPECT_EQ(messages(), QStringList{"新会员注册成功！欢迎 Second1 加入Kestrune的大家庭！\r\r"
                                      "请在返回登录界面后输入您的注册密码[s******2]登录本软件。\r\r会员号：10002"});
    EXPECT_EQ(gUserName, "second1");
    EXPECT_EQ(frmLogin::instance().cobUser->currentText(), "Second1");
}

TEST_F(RegisterTest, TakenNameIsRefusedByTheService)
{
    standIn.addAccount(standin::Account::withPassword("newmember", "xyz123"));
    frmRegister &w = filled();
    const QString code = w.captchaCode();
    w.cmdRegister_Click();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith("抱歉！会员名：“ NewMember ”已经被注册，请重新输入新的会员名。\r\r注：本平台(kestrune.example)"))
        << show(messages()[0]);
    expectKept(w, code);

    EXPECT_EQ(registerCalls().size(), 1);
}

TEST_F(RegisterTest, FailedCalls)
{
    frmRegister &w = filled();
    const QString code = w.captchaCode();
    // A broken service description opens the network-error notice and shows no message.
    standIn.setDescriptionFault(kService, standin::Fault::NotXml);
    w.cmdRegister_Click();
    EXPECT_EQ(opened, QStringList{"frmNetError"});
    EXPECT_TRUE(messages().isEmpty());
    expectKept(w, code);

    standIn.clearFaults();
    // A call that never answers ends on the short limits below and gives the busy-network message.
    standIn.setOperationFault(kService, kOperation, standin::Fault::Stall);
    {
        // Short limits for the stalled call alone; the description before it keeps the fixture's.
        const testsupport::TransferLimitsFor limits("POST", QLatin1Char('/') + kService + QLatin1String(".asmx"), {3000, 1500});
        // The limits object lives only within this block.
        w.cmdRegister_Click();
    }
    EXPECT_EQ(messages(), QStringList{"抱歉，网络繁忙，请稍后再试..."});

    env().messageBox.shown.clear();
    standIn.clearFaults();
    // An HTML error page in place of an answer gives the reg0001 message.
    standIn.setOperationFault(kService, kOperation, standin::Fault::HtmlErrorPage);
    w.cmdRegister_Click();
    EXPECT_EQ(messages(), QStringList{"错误[reg0001]:抱歉！遇到意外错误，请您稍后再试..."});
    expectKept(w, code);
    // Only the first failure opened the notice; the other two showed messages.
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(RegisterTest, BusyOnlyWhileTheCallRuns)
{
    QList<bool> busy;
    const auto record = [&busy](bool b) { busy << b; };
    // The callback records each change of the busy state that signup::submit reports.
    shell::signup::Inputs in = filled().inputs();
    in.agreed = false;
    // A refusal before the call never turns the busy state on.
    EXPECT_EQ(shell::signup::submit(in, record), shell::signup::Outcome::Refused);
    EXPECT_TRUE(busy.isEmpty());
    in.agreed = true;
    standIn.setAnswer(kService, kOperation, "__Reg__DB_Error__");
    EXPECT_EQ(shell::signup::submit(in, record), shell::signup::Outcome::Stays);
    // A call that returns turns it on once and off once, in that order.
    EXPECT_EQ(busy, QList<bool>({true, false}));
}
