/*
 * Tests the agent-zone login window. Showing it fills the user name, the agent number and the
 * remembered-number label, writes a login mark setting and loads an advertising page into its
 * browser. A transport failure on login clears the password and keeps the window open. A
 * successful login unloads it, opens the platform window and remembers the number, trimmed and
 * lower-cased.
 */
#include "platform/testing/fake_browser.h"
#include "platform/windows.h"
#include "reseller/agentcalls.h"
#include "reseller/agentlogin.h"
#include "reseller/frm代理专区登录.h"
#include "reseller/frm代理平台.h"
#include "reseller/windowlist.h"
#include "platform/gui/controls.h"
#include "tests/reseller/reseller_fixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace reseller;

class LoginWindowTest : public ResellerTest {
protected:
    void SetUp() override
    {
        ResellerTest::SetUp();
        // Windows are registered so a successful login can open the platform window by name.
        reseller::registerWindows();
    }
    void TearDown() override
    {
        // Both forms are unloaded because a successful login leaves the platform window open.
        frm代理专区登录::unload();
        frm代理平台::unload();
        platform::windows::remove(kLoginWindow);
        platform::windows::remove(kPlatformWindow);
        platform::flushUnloadedForms();
        ResellerTest::TearDown();
    }
    platform::fakes::FakeBrowsers browsers;
};

TEST_F(LoginWindowTest, LoadsAndLogsInToThePlatform)
{
    // The service needs an agent for the login to succeed later.
    addAgent();
    frm代理专区登录 &w = frm代理专区登录::instance();
    w.Show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("登录代理专区"));
    EXPECT_EQ(w.txtUserName->text(), QStringLiteral("tester"));
    EXPECT_EQ(w.txtDLSN->text(), QStringLiteral("agent"));
    EXPECT_EQ(w.labUCS->text(), kNoneRemembered);
    // Showing the window writes "3" to the login mark setting.
    EXPECT_EQ(core::GetUserSetting(kLoginMarkSetting), QStringLiteral("3"));
    ASSERT_NE(browsers.last(), nullptr);
    EXPECT_TRUE(browsers.last()->currentUrl.toString().endsWith(QStringLiteral("/ad/ad1.html")));
    // Focus on the number box moves the cursor to the end of "agent", position 5.
    w.txtDLSN->setCursorPosition(0);
    w.txtDLSN_GotFocus();
    EXPECT_EQ(w.txtDLSN->cursorPosition(), 5);
    // Focus on the demo box selects the whole demo number so it can be copied.
    w.txtTest_GotFocus();
    EXPECT_EQ(w.txtTest->selectedText(), kDemoAgent);
    testsupport::saveShot(&w, QStringLiteral("frm代理专区登录"));

    // The service down: the password box is emptied, the window stays.
    standIn.setDescriptionFault(QStringLiteral("shopagent001"), standin::Fault::NotFound);
    // The number is typed with blanks and in capitals; after success it is remembered as "abc123".
    w.txtDLSN->setText(QStringLiteral(" ABC123 "));
    w.txtPsw->setText(QStringLiteral("pw-1"));
    // The failure is counted once, the password box is emptied, the button is enabled again and
    // the busy panel is hidden.
    w.cmdLogin_Click();
    EXPECT_EQ(netErrors, 1);
    EXPECT_TRUE(w.txtPsw->text().isEmpty());
    EXPECT_TRUE(w.cmdLogin->isEnabled());
    EXPECT_FALSE(w.picNetToService->isVisible());

    standIn.clearFaults();
    w.txtPsw->setText(QStringLiteral("pw-1"));
    w.cmdLogin_Click();
    EXPECT_FALSE(frm代理专区登录::exists());
    ASSERT_TRUE(frm代理平台::exists());
    // The platform window shows the balance from the login answer with the 元 suffix.
    EXPECT_EQ(frm代理平台::instance().labMoney->text(), QStringLiteral("88.5元"));
    EXPECT_EQ(core::GetUserSetting(kRememberedAgentSetting), QStringLiteral("abc123"));
}

TEST_F(LoginWindowTest, RememberedNumberPutsThePasswordFirst)
{
    // With a remembered number the label changes and focus goes to the password box.
    core::SetUserSetting(kRememberedAgentSetting, kDemoAgent);
    frm代理专区登录 &w = frm代理专区登录::instance();
    w.Show();
    EXPECT_EQ(w.txtDLSN->text(), kDemoAgent);
    EXPECT_EQ(w.labUCS->text(), kDemoRemembered);
    // Either the tab order or the current focus may show that the password box comes first.
    EXPECT_EQ(w.txtPsw->nextInFocusChain() == w.txtDLSN || w.focusWidget() == w.txtPsw, true);
    // The forgotten-password link shows one message box with its own title.
    w.labForgetPSW_Click();
    ASSERT_EQ(env().messageBox.shown.size(), 1u);
    EXPECT_EQ(env().messageBox.shown[0].title, QStringLiteral("取回密码提示"));
}
