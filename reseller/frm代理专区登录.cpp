/*
 * Builds the reseller zone's login window and hands its actions to the login steps that work
 * without a window. Form_Load fills the member name and the agent box from startAgentLogin, keeps
 * the remembered state in the hidden labUCS, and sets the tab order and focus from it. The login
 * button passes both boxes' text and that state to agentLogin, together with a busy function that
 * disables the button and shows picNetToService. The result decides whether the password is
 * emptied, or the window unloads and the platform window opens. Focus entering the agent box and
 * the demo box reaches the window through eventFilter.
 */
#include "reseller/frm代理专区登录.h"

#include "core/globals.h"
#include "platform/gui/browser.h"
#include "platform/windows.h"
#include "reseller/agentcalls.h"
#include "reseller/agentlogin.h"
#include "reseller/windowlist.h"
#include "reseller/windowparts.h"

#include <QEvent>
#include <QTimer>

using namespace reseller;

namespace {
// The window's size, in the same units as every rectangle placed below.
constexpr int kWidth = 9900;
constexpr int kHeight = 6900;
} // namespace

frm代理专区登录::frm代理专区登录()
{
    setUpWindow(this, QStringLiteral("登录代理专区"), kWidth, kHeight);

    // The advert of the agent host across the top; the browser's border lies outside the box.
    picLogin = platform::gui::placeControl(new platform::gui::PictureBox(this), platform::gui::kind::pictureBox, QRectF(0, 0, kWidth, 1500));
    webLogin = platform::gui::placeControl(new platform::WebBrowser(picLogin), platform::gui::kind::webBrowser, QRectF(-30, -30, kWidth + 60, 1560));
    webLogin->setSilent(true);

    Frame1 = placeFrame(this, QStringLiteral("欢迎代理[Kestrune]相关业务"), QRectF(120, 1620, 4800, 1500));
    platform::gui::placeLabel(Frame1, QStringLiteral("只要您具备以下条件即可成为[Kestrune]代理商："), QRectF(180, 360, 4500, 255));
    platform::gui::placeLabel(Frame1, QStringLiteral("■ 成功在淘宝网上开设店铺。"), QRectF(180, 720, 4500, 255));
    platform::gui::placeLabel(Frame1, QStringLiteral("■ 熟练掌握Kestrune软件的操作技能。"), QRectF(180, 1080, 4500, 255));

    Frame2 = placeFrame(this, QStringLiteral("[Kestrune]可代理的相关业务"), QRectF(120, 3240, 4800, 3480));
    const QStringList business{
        QStringLiteral("■ 代理销售Kestrune软件的会员服务。"),
        QStringLiteral("■ 出售您自己设计的店铺装修模板。"),
        QStringLiteral("■ 为淘宝卖家提供店铺装修服务。"),
        QStringLiteral("代理商的收入按代理折扣从预付款中结算，"),
        QStringLiteral("所有记录均可在代理平台中查询。"),
    };
    // The labels step down 420 at a time from 360, so the fifth sits at 360 + 4 x 420 = 2040.
    for (int i = 0; i < business.size(); ++i)
        platform::gui::placeLabel(Frame2, business[i], QRectF(180, 360 + i * 420, 4500, 255));

    // The login box.
    platform::gui::placeLabel(this, QStringLiteral("会员名"), QRectF(5280, 1800, 900, 255));
    txtUserName = placeBox(this, QRectF(6240, 1740, 3000, 330));
    // The member name comes from gUserName at load and cannot be edited here.
    txtUserName->setReadOnly(true);
    platform::gui::placeLabel(this, QStringLiteral("代理号"), QRectF(5280, 2340, 900, 255));
    txtDLSN = placeBox(this, QRectF(6240, 2280, 3000, 330));
    // Form_Load overwrites this with the number from startAgentLogin.
    txtDLSN->setText(QStringLiteral("agent"));
    platform::gui::placeLabel(this, QStringLiteral("密  码"), QRectF(5280, 2880, 900, 255));
    txtPsw = placeBox(this, QRectF(6240, 2820, 3000, 330));
    txtPsw->setEchoMode(QLineEdit::Password);
    cmdLogin = placeButton(this, QStringLiteral("&L.登 录"), QRectF(6240, 3420, 1380, 420));
    cmdQuit = placeButton(this, QStringLiteral("&Q.退 出"), QRectF(7860, 3420, 1380, 420));
    labForgetPSW = platform::gui::placeControl(new platform::gui::ClickLabel(QStringLiteral("忘记密码"), this), platform::gui::kind::label, QRectF(8400, 3960, 840, 255));
    labForgetPSW->setStyleSheet(QStringLiteral("color:#0000FF;text-decoration:underline"));
    labForgetPSW->setCursor(Qt::PointingHandCursor);
    cmdAgent = placeButton(this, QStringLiteral("申请成为代理商"), QRectF(6240, 4380, 3000, 480));

    // The demo agent, for trying the platform.
    const QStringList demo{QStringLiteral("在您未通过审核成为代理商之前可以通过如下代理号和"),
                           QStringLiteral("密码登录代理平台进行模拟试用。"),
                           QStringLiteral("代理号：                密码："), kDemoAgent, kDemoPassword};
    // There is one place for each text in demo, in the same order, five of each.
    const QRectF places[] = {QRectF(5160, 5160, 4680, 255), QRectF(5160, 5460, 4680, 255), QRectF(5160, 5880, 4680, 255),
                             QRectF(5160, 6240, 1320, 255), QRectF(7020, 6240, 900, 255)};
    for (int i = 0; i < demo.size(); ++i)
        Label8.push_back(platform::gui::placeLabel(this, demo[i], places[i]));
    Label8[3]->hide(); // the demo number is shown in txtTest, where it can be selected and copied
    txtTest = placeBox(this, QRectF(5160, 6180, 1500, 330));
    txtTest->setText(kDemoAgent);
    txtTest->setReadOnly(true);

    // This label is never shown; it only carries the remembered state from Form_Load to
    // agentLogin.
    labUCS = platform::gui::placeLabel(this, QStringLiteral("0"), QRectF(5280, 6480, 300, 255));
    labUCS->hide();
    picNetToService = busyPanel(this, QStringLiteral("正在登录，请您稍候..."), QRectF(5160, 2160, 4200, 900), &labStatus);

    // QLineEdit gives no signal when it gains focus, so both boxes are watched and eventFilter
    // sends FocusIn to their handlers.
    txtDLSN->installEventFilter(this);
    txtTest->installEventFilter(this);
    connect(cmdLogin, &QPushButton::clicked, this, [this] { cmdLogin_Click(); });
    connect(cmdAgent, &QPushButton::clicked, this, [this] { cmdAgent_Click(); });
    connect(cmdQuit, &QPushButton::clicked, this, [this] { cmdQuit_Click(); });
    labForgetPSW->onClick = [this] { labForgetPSW_Click(); };
}

void frm代理专区登录::Form_Load()
{
    centreAboveMiddle();
    txtUserName->setText(gUserName);
    // startAgentLogin also sets setting 1 to "3" each time this window loads.
    const LoginStart start = startAgentLogin();
    txtDLSN->setText(start.number);
    labUCS->setText(start.remembered);
    // A remembered number: the password box is first in the tab order and takes the focus.
    if (start.passwordFirst) {
        // setTabOrder(a, b) puts b after a, so Tab moves from the password box to the agent box.
        setTabOrder(txtPsw, txtDLSN);
        txtPsw->setFocus();
    } else {
        setTabOrder(txtDLSN, txtPsw);
        txtDLSN->setFocus();
    }
    webLogin->navigate(agentPage(QStringLiteral("/ad/ad1.html")));
    // Unloads the window that kProgramLogin names, once this window has loaded.
    platform::windows::Unload(kProgramLogin);
}

bool frm代理专区登录::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == txtDLSN)
            txtDLSN_GotFocus();
        else if (watched == txtTest)
            txtTest_GotFocus();
    }
    // The event is not consumed, so the base filter still sees it and the box takes its focus as
    // usual.
    return platform::Form<frm代理专区登录>::eventFilter(watched, event);
}

void frm代理专区登录::txtDLSN_GotFocus()
{
    // This acts only on the untouched "agent" text: end(false) puts the caret at its end with
    // nothing selected.
    if (txtDLSN->text() == QLatin1String("agent"))
        txtDLSN->end(false);
}

void frm代理专区登录::txtTest_GotFocus()
{
    // After the click that gave the focus has placed its caret.
    QTimer::singleShot(0, txtTest, [box = txtTest] { box->selectAll(); });
    txtTest->selectAll();
}

void frm代理专区登录::cmdLogin_Click()
{
    // While the call runs the login button is disabled, so a second login cannot start; false
    // brings the button back once the panel is hidden.
    const LoginResult result = agentLogin(txtDLSN->text(), txtPsw->text(), labUCS->text(), [this](bool on) {
        if (on) {
            cmdLogin->setEnabled(false);
            showBusy(picNetToService);
        } else {
            picNetToService->hide();
            cmdLogin->setEnabled(true);
        }
    });
    // Refused leaves both boxes as they were typed; Failed empties only the password and puts the
    // focus there for a new try.
    if (result == LoginResult::Failed) {
        txtPsw->clear();
        txtPsw->setFocus();
    } else if (result == LoginResult::LoggedIn) {
        // This window unloads first, then the platform opens modeless beside the main window.
        Unload();
        platform::windows::Show(kPlatformWindow, platform::windows::modeless);
    }
}

// The agreement opens modal, so the login window waits until it closes.
void frm代理专区登录::cmdAgent_Click() { platform::windows::Show(kAgreementWindow, platform::windows::modal); }

void frm代理专区登录::cmdQuit_Click() { Unload(); }

void frm代理专区登录::labForgetPSW_Click() { showForgottenPassword(); }
