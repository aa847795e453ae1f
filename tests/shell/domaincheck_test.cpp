// The website panel's domain check: the local rules and the answers of the website service.
#include "core/globals.h"
#include "tests/support/standin_use.h"
#include "core/mainform.h"
#include "platform/http.h"
#include "shell/domaincheck.h"
#include "shell/frmMain.h"
#include "tests/shell/mainwindow_fixture.h"
#include "tools/standin/standin.h"

using namespace shelltest;
using shell::domain::CheckDomainName;
using testsupport::show;

namespace {
// These are pieces of the expected messages: the header, then numbered rules joined by "；\r" and
// ended by "。".
const QString kHeader = QStringLiteral("您要注册的域名有以下方面需要修改才能成功注册：\r\r");
const QString kLength = QStringLiteral("域名的长度必须大于或等于4位");
const QString kWww = QStringLiteral("不能注册前三位字符是“www”的域名(因为有特殊用途)");
const QString kChars = QStringLiteral("域名只能由字母a~z、数字0~9组成");
const QString kBrand = QStringLiteral("域名不能包含“orvane”");
// This is the rule for a three-letter prefix followed only by digits; "web20a" passes because a
// letter follows the digits.
QString prefixRule(const char *p)
{
    return QStringLiteral("不能注册前三位字符是“") + QLatin1String(p) +
           QStringLiteral("”而后面紧跟着数字串的域名(因为有特殊用途)");
}
} // namespace

TEST(CheckDomainName, ListsEveryProblemNumberedInOrder)
{
    struct Case {
        QString name;
        QString expected;
    };
    const QString end = QStringLiteral("。");
    // Names are trimmed and lower-cased before checking: "  MyShop1 " passes and "Orvane2" hits
    // the brand rule. When the list starts with the characters or brand rule, an extra "\r" comes
    // before item 1, but not when it starts with a length or prefix rule.
    const Case cases[] = {
        {"shop", ""},
        {"web20a", ""},
        {"  MyShop1 ", ""},
        {"www", kHeader + "1、" + kLength + end},
        {"a_", kHeader + "1、" + kLength + "；\r2、" + kChars + end},
        {"wwwshop", kHeader + "1、" + kWww + end},
        {"web2012", kHeader + "1、" + prefixRule("web") + end},
        {"bbs1e3", kHeader + "1、" + prefixRule("bbs") + end},
        {"sys-12", kHeader + "1、" + prefixRule("sys") + "；\r2、" + kChars + end},
        {"my-shop-x", kHeader + "\r1、" + kChars + end},
        {"my_orvane", kHeader + "\r1、" + kChars + "；\r2、" + kBrand + end},
        {"Orvane2", kHeader + "\r1、" + kBrand + end},
        {QStringLiteral("店铺abc"), kHeader + "\r1、" + kChars + end},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CheckDomainName(c.name), c.expected) << show(c.name);
}

TEST(CheckDomainName, VeryLongNamesFollowTheSameRules)
{
    // No 16-bit position limit: 40,000 characters are checked like any other name.
    EXPECT_EQ(CheckDomainName(QString(40000, QLatin1Char('a'))), QString());
    // A single character outside a~z and 0~9 at the very end is still found.
    EXPECT_EQ(CheckDomainName(QString(40000, QLatin1Char('a')) + QLatin1Char('-')),
              kHeader + "\r1、" + kChars + QStringLiteral("。"));
}

// Starts the standIn service with one account whose site label "taken1" counts as registered,
// resets gintDlgState and records the modal windows opened.
class DomainCheckTest : public MainWindowTest, protected testsupport::StandInUse {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_TRUE(startStandIn());
        standin::Account account = bob();
        account.siteLabel = "taken1";
        standIn.addAccount(account);
        gintDlgState = 0;
        recordModals();
    }
    void TearDown() override
    {
        // The main window is torn down before the service stops.
        MainWindowTest::TearDown();
        stopStandIn();
    }
    // Types the name, clicks the check and answers the one message it showed ("" for none).
    QString check(const QString &typed)
    {
        // After each check the button is enabled again and picNetToService is off. At most one
        // message box is expected, titled as below.
        frmMain &w = frmMain::instance();
        w.txtDomainName->setText(typed);
        const auto before = env().messageBox.shown.size();
        w.cmdTestDomainName_Click();
        EXPECT_TRUE(w.cmdTestDomainName->isEnabled());
        EXPECT_FALSE(core::mainform::picNetToService.value());
        const auto &shown = env().messageBox.shown;
        if (shown.size() == before)
            return QString();
        EXPECT_EQ(shown.size(), before + 1);
        EXPECT_EQ(shown.back().title, QStringLiteral("提示"));
        return shown.back().text;
    }
    QList<standin::Call> testCalls() const { return standIn.calls(QStringLiteral("TestDomain")); }
};

TEST_F(DomainCheckTest, FreeNameIsNormalisedCheckedAndSetsTheDialogState)
{
    // The box gets the trimmed, lower-cased name, and only that name is sent, in one TestDomain
    // call to the www7 host. A free name sets gintDlgState to 99.
    const QString text = check(QStringLiteral("  MyShop9 "));
    EXPECT_EQ(frmMain::instance().txtDomainName->text(), QStringLiteral("myshop9"));
    EXPECT_EQ(text, QStringLiteral("恭喜！恭喜！\r\r域名：www.myshop9") + gstrDomain +
                        QStringLiteral(" 还没有被注册，您可以注册此域名。"));
    EXPECT_EQ(gintDlgState, 99);
    const QList<standin::Call> calls = testCalls();
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].arg(0), QStringLiteral("myshop9"));
    EXPECT_EQ(calls[0].host, QStringLiteral("www7") + gstrDomain);
}

TEST_F(DomainCheckTest, EmptyAndRefusedNamesMakeNoCall)
{
    // Blank input and locally refused names stop before the service: no call is made, gintDlgState
    // stays 0, and the box still gets the normalised text.
    EXPECT_EQ(check(QStringLiteral("   ")),
              QStringLiteral("错误：域名不能为空。请您先在域名输入框中输入您的域名后再试。"));
    EXPECT_EQ(frmMain::instance().txtDomainName->text(), QString());
    EXPECT_EQ(check(QStringLiteral("WWW")), kHeader + "1、" + kLength + QStringLiteral("。"));
    EXPECT_EQ(frmMain::instance().txtDomainName->text(), QStringLiteral("www"));
    EXPECT_TRUE(testCalls().isEmpty());
    EXPECT_EQ(gintDlgState, 0);
}

TEST_F(DomainCheckTest, AnswersMapToTheirMessages)
{
    EXPECT_EQ(check(QStringLiteral("taken1")),
              QStringLiteral("抱歉！域名“taken1”已经被注册，您不能注册此域名。"));
    // Each answer is set on the service before the check. Only Error_0001 and Error_0002 have
    // messages of their own; every other answer gets the unexpected-error text.
    const QString service = QStringLiteral("shopwwwser001");
    const QString op = QStringLiteral("TestDomain");
    const QString unexpected = QStringLiteral("抱歉！遇到意外错误，请您稍后再试。");
    const struct {
        const char *answer;
        QString message;
    } cases[] = {
        {"Error_0001", QStringLiteral("抱歉！域名“shopx”中包含系统关键字，不能被注册。")},
        {"Error_0002", QStringLiteral("抱歉！您不能注册域名“shopx”。")},
        {"Error_0004", unexpected},
        {"ok_0001", unexpected},
        {"whatever", unexpected},
    };
    for (const auto &c : cases) {
        standIn.setAnswer(service, op, QString::fromLatin1(c.answer));
        EXPECT_EQ(check(QStringLiteral("shopx")), c.message) << c.answer;
    }
    EXPECT_EQ(gintDlgState, 0);
}

TEST_F(DomainCheckTest, UnreachableServiceOpensTheNetworkErrorWindow)
{
    // With the service stopped, no message box shows; one modal window opens instead.
    standIn.stop();
    EXPECT_EQ(check(QStringLiteral("shopx")), QString());
    EXPECT_EQ(modalWindows.size(), 1) << show(modalWindows.join(' '));
}
