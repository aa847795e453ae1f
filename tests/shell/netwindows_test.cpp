// The network-error notice and the announcement window.
#include "core/globals.h"
#include "core/neterror.h"
#include "platform/testing/fake_browser.h"
#include "shell/frmNetError.h"
#include "shell/frmSysInfo.h"
#include "shell/netwindows.h"
#include "tests/support/test_support.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>

using platform::FormBase;

namespace {

// Each test starts from a fresh application. TearDown clears the net-error handler and the address
// reader a test may install, and unloads both windows, so no hook or form carries over into the
// next test.
class NetWindowsTest : public testsupport::AppTest {
protected:
    void TearDown() override
    {
        core::setNetErrorHandler({});
        frmSysInfo::readSysInfoURL = {};
        frmNetError::unload();
        frmSysInfo::unload();
        testsupport::AppTest::TearDown();
    }
    // Browser pages made while a test runs are recorded here with every address they were sent to.
    // SysInfoShowsTheAddressTheLabelHoldsAtLoad reads pages and navigations from it.
    platform::fakes::FakeBrowsers browsers;
};

// The texts of the notice from top to bottom.
QStringList shownTexts(const frmNetError &f)
{
    std::vector<QLabel *> labels = f.Label1;
    // Label1 is not kept in screen order: index 13 holds the fifteenth line. Sorting by y is what
    // turns the labels into reading order.
    std::sort(labels.begin(), labels.end(), [](QLabel *a, QLabel *b) { return a->y() < b->y(); });
    QStringList texts;
    for (QLabel *l : labels)
        texts << l->text();
    return texts;
}

} // namespace

TEST_F(NetWindowsTest, NetErrorShowsItsTextsInOrderAtEveryOpening)
{
    const QStringList expected{
        QStringLiteral("遇到错误！"), QStringLiteral("无法连接到Kestrune网络服务器"), QStringLiteral("如果您是安装完Kestrune软件后第一次运行时遇到此问题，"), QStringLiteral("则建议您重新启动电脑后再试一试。"),
        QStringLiteral("可能是由以下原因造成："), QStringLiteral("1、网络拥堵，请您稍后重试；"), QStringLiteral("2、计算机没有连接互联网；"), QStringLiteral("3、需要通过代理上网，但没有设置代理；"),
        QStringLiteral("4、您的电脑安装了个人防火墙；"), QStringLiteral("5、某些杀毒或安全卫士软件可能会限制本机软件连"), QStringLiteral("接到互联网，Kestrune软件在注册、登录验证及"), QStringLiteral("装修网店时需要连网读取相关信息及上传装修图"),
        QStringLiteral("片等操作，因此请在这些杀毒或安全卫士软件的"), QStringLiteral("设置功能下设置允许Kestrune软件连接网络；"),
        QStringLiteral("6、登录Kestrune官网(") + QStringLiteral("http://www.kestrune.example") + QStringLiteral(")获取更多帮助。"),
    };
    int openings = 0;
    // The modal handler stands in for the user. It runs while the notice is shown modally, checks
    // it, and closes it with its own button.
    FormBase::setModalHandler([&](FormBase &w) {
        auto &f = dynamic_cast<frmNetError &>(w);
        ++openings;
        EXPECT_EQ(f.windowTitle(), QStringLiteral("提示"));
        EXPECT_EQ(f.cmdClose->text(), QStringLiteral("&C.关 闭"));
        // 6270 x 6195 twips, centred on the screen
        EXPECT_EQ(f.size(), QSize(418, 413));
        // At 15 twips per pixel, 6270 x 6195 is 418 x 413. The position fits a 1024 x 768 screen:
        // (1024-418)/2 = 303, and (768-413)/2 = 177 with the half dropped.
        EXPECT_EQ(f.pos(), QPoint(303, 177));
        ASSERT_EQ(f.Label1.size(), 15u);
        EXPECT_EQ(shownTexts(f), expected);
        EXPECT_EQ(f.Label1[0]->text(), expected[0]);
        // Array index and vertical order differ: Label1[13] shows the last line, expected[14].
        EXPECT_EQ(f.Label1[13]->text(), expected[14]);
        for (QLabel *l : f.Label1) // every line lies inside the window, above the button
            EXPECT_TRUE(f.rect().contains(l->geometry()) && l->geometry().bottom() < f.cmdClose->y())
                << l->text().toStdString();
        f.cmdClose->click();
    });
    shell::installNetErrorWindow();
    core::showNetError();
    // Closing unloads the notice, so the second showNetError builds and opens a new one; openings
    // counts both.
    EXPECT_FALSE(frmNetError::exists());
    core::showNetError();
    EXPECT_FALSE(frmNetError::exists());
    EXPECT_EQ(openings, 2);
}

TEST_F(NetWindowsTest, SysInfoShowsTheAddressTheLabelHoldsAtLoad)
{
    QString label = QStringLiteral("http://www7.kestrune.example/shop5/sysinfo.aspx?id=3");
    frmSysInfo::readSysInfoURL = [&] { return label; };
    bool shown = false;
    FormBase::setModalHandler([&](FormBase &w) {
        auto &f = dynamic_cast<frmSysInfo &>(w);
        shown = true;
        EXPECT_EQ(f.windowTitle(), QStringLiteral("系统信息 "));
        EXPECT_EQ(f.cmdOk->text(), QStringLiteral("&Y.确 定"));
        EXPECT_EQ(f.size(), QSize(646, 453)); // 9690 x 6795 twips, centred on the screen
        // 9690 x 6795 twips at 15 per pixel is 646 x 453; (1024-646)/2 = 189, and (768-453)/2 =
        // 157 with the half dropped.
        EXPECT_EQ(f.pos(), QPoint(189, 157));
        EXPECT_EQ(f.webSysInfo->geometry(), QRect(0, 0, 646, 405));
        // A change to the reader's value after load must not reach the browser: the single
        // recorded navigation below still holds the first address.
        label = QStringLiteral("http://www7.kestrune.example/other.aspx"); // too late to matter
        f.cmdOk->click();
    });
    frmSysInfo::instance().Show(platform::vbModal);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(frmSysInfo::exists());
    // One page per opening of the window, each with exactly one navigation.
    ASSERT_EQ(browsers.pages.size(), 1u);
    EXPECT_EQ(browsers.pages[0]->navigations,
              std::vector<QUrl>{QUrl(QStringLiteral("http://www7.kestrune.example/shop5/sysinfo.aspx?id=3"))});

    // An empty address leaves the browser blank.
    label.clear();
    FormBase::setModalHandler([](FormBase &w) { dynamic_cast<frmSysInfo &>(w).cmdOk->click(); });
    frmSysInfo::instance().Show(platform::vbModal);
    ASSERT_EQ(browsers.pages.size(), 2u);
    // The second opening creates a second page, and with an empty address that page goes to
    // about:blank.
    EXPECT_EQ(browsers.pages[1]->navigations, std::vector<QUrl>{QUrl(QStringLiteral("about:blank"))});
}
