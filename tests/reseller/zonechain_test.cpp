// The agent zone's windows through the real modal loop, as the main window's agent button opens
// them: the login, the agreement over it (its page appears in the window once it is shown), the
// application that replaces the agreement, and the login on top again once the application closes.
#include "platform/testing/fake_browser.h"
#include "platform/windows.h"
#include "reseller/agentcalls.h"
#include "reseller/frm代理专区登录.h"
#include "reseller/frm代理协议.h"
#include "reseller/frm代理申请.h"
#include "reseller/windowlist.h"
#include "tests/reseller/reseller_fixture.h"
#include "tests/support/modalchain.h"

#include <QCheckBox>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace reseller;
using testsupport::clickThroughWindow;

class ZoneChainTest : public ResellerTest {
protected:
    void SetUp() override
    {
        ResellerTest::SetUp();
        reseller::registerWindows();
        platform::FormBase::setModalHandler({});
    }
    void TearDown() override
    {
        for (const QString &n : {kApplicationWindow, kAgreementWindow, kLoginWindow, kPlatformWindow}) {
            platform::windows::Unload(n);
            platform::windows::remove(n);
        }
        platform::flushUnloadedForms();
        ResellerTest::TearDown();
    }
    platform::fakes::FakeBrowsers browsers;
};

TEST_F(ZoneChainTest, AgreementTickApplyThenBackToTheLogin)
{
    testsupport::ModalChain chain;
    chain.then<frm代理专区登录>(QStringLiteral("agent login"), [](frm代理专区登录 &w) { clickThroughWindow(w.cmdAgent); })
        // The agreement has been downloaded: its page finishes loading in the shown window.
        .then<frm代理协议>(
            QStringLiteral("agreement, page loading"),
            [this](frm代理协议 &) {
                platform::fakes::FakeBrowserPage *page = browsers.last();
                page->answer = [](const QString &) -> std::optional<QVariant> {
                    return QVariantList{QVariantList{QStringLiteral("HTML"),
                                                     QStringLiteral("<html>") + kAgreementMarker + QStringLiteral("<body>x</body></html>"),
                                                     QString()}};
                };
                page->finishLoad();
            },
            [](frm代理协议 &w) { return w.webXY->isVisible(); })
        .then<frm代理协议>(
            QStringLiteral("agreement, shown"),
            [](frm代理协议 &w) {
                clickThroughWindow(w.cheOK);
                EXPECT_TRUE(w.cmdOK->isEnabled());
                clickThroughWindow(w.cmdOK);
            },
            [](frm代理协议 &w) { return w.cheOK->isEnabled(); })
        .then<frm代理申请>(QStringLiteral("application"), [](frm代理申请 &w) {
            EXPECT_FALSE(frm代理协议::exists());
            clickThroughWindow(w.cmdQuit);
        })
        .then<frm代理专区登录>(QStringLiteral("agent login again"), [](frm代理专区登录 &w) { clickThroughWindow(w.cmdQuit); });
    EXPECT_TRUE(chain.run([] { platform::windows::Show(kLoginWindow, platform::windows::modal); }));
    EXPECT_FALSE(frm代理专区登录::exists());
    EXPECT_FALSE(frm代理申请::exists());
    EXPECT_TRUE(messages().isEmpty());
}
