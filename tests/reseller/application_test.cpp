/*
 * Tests the reseller application flow in three layers. The first layer holds pure checks of form
 * validation and of how a stored application's status maps to the texts shown. The second runs the
 * submit and query calls against the service the ResellerTest fixture provides, which also
 * supplies the logged-in user "tester", captured message boxes and recorded service calls. The
 * third drives the agreement and application windows. The window fixture registers the windows and
 * replaces the modal handler, so opening the application window records its title instead of
 * blocking. Its TearDown unloads both forms, removes their registrations and flushes unloaded
 * forms, so each test starts without leftover instances.
 */
#include "core/machineid.h"
#include "platform/testing/fake_browser.h"
#include "platform/windows.h"
#include "reseller/agentapplication.h"
#include "reseller/agentcalls.h"
#include "reseller/frm代理协议.h"
#include "reseller/frm代理申请.h"
#include "reseller/windowlist.h"
#include "blocks/controls.h"
#include "platform/gui/controls.h"
#include "tests/reseller/reseller_fixture.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace reseller;

namespace {
// Every field is padded with blanks so trimming can be checked: the RegAgent test shows the first
// four fields sent trimmed while email and aboutMe keep their blanks.
ApplicationForm filledForm()
{
    return {QStringLiteral(" shop.market.example/abc "), QStringLiteral(" 掌柜 "), QStringLiteral(" http://x.example/1 "),
            QStringLiteral(" 12345 "), QStringLiteral(" me@x.example "), QStringLiteral(" 你好 ")};
}
// Multi-line status texts are joined with carriage returns, so expected messages are built the
// same way.
const QString kCr = QStringLiteral("\r");
} // namespace

TEST(AgentApplication, FormChecks)
{
    EXPECT_EQ(applicationProblem(filledForm()), QString());
    const QString missing = QStringLiteral("申请信息未填写完整，每一项都是必填项，请您填写完整后再提交。");
    // A pointer-to-member array lets one loop blank each of the six fields in turn; a value of
    // only spaces counts as missing, so the completeness check trims before testing for empty.
    QString ApplicationForm::*fields[] = {&ApplicationForm::shopUrl, &ApplicationForm::wangWang, &ApplicationForm::showUrl,
                                          &ApplicationForm::qq,      &ApplicationForm::email,    &ApplicationForm::aboutMe};
    for (QString ApplicationForm::*f : fields) {
        ApplicationForm form = filledForm();
        form.*f = QStringLiteral("   ");
        EXPECT_EQ(applicationProblem(form), missing);
    }
    ApplicationForm form = filledForm();
    // An address without '@' passes the completeness check and fails only the format check, which
    // has its own message.
    form.email = QStringLiteral("me.x.example");
    EXPECT_EQ(applicationProblem(form), QStringLiteral("E-mail 格式错误，请您修正后再提交。"));
}

TEST(AgentApplication, ViewByStatus)
{
    // One row of eleven columns: the six form fields, the submit time at column 6, the status at
    // column 9 and the refusal reason at column 10.
    StrArray info = testsupport::table({{QStringLiteral("shop"), QStringLiteral("ww"), QStringLiteral("show"), QStringLiteral("qq"),
                                         QStringLiteral("e@x"), QStringLiteral("me"), QStringLiteral("2026-01-02 03:04:05"),
                                         QString(), QString(), QStringLiteral("0"), QStringLiteral("太简单")}});
    // Expected text for status "0" when queried: two lines separated by an empty line, built from
    // kCr.
    const QString stored = QStringLiteral("您的申请信息已经成功提交，请您耐心等待我们的审核。") + kCr + kCr +
                           QStringLiteral("在审核通过之前您可以用代理号：izduq92531，密码：908172 登录试用代理平台。");
    const QString ready = QStringLiteral("您已经提交过申请，请点击“确定”查看审批结果。");
    // Each case gives a status code and the expected message after a submit, on a query, and the
    // info text; status "9" yields empty texts everywhere, while the about line and fields are
    // still filled.
    struct Case {
        QString status;
        QString afterSubmit, query, info;
    } cases[] = {
        {QStringLiteral("0"), QStringLiteral("您已经提交过申请，请您耐心等待我们的审批，谢谢！"), stored, QString()},
        {QStringLiteral("3"), ready, ready, QStringLiteral("很抱歉！您提交的申请没有通过我们的审批。") + kCr + QStringLiteral("原因：太简单")},
        {QStringLiteral("9"), QString(), QString(), QString()},
    };
    // Only column 9 is overwritten per case, so the about line and the six fields, which do not
    // depend on the status, are checked against the same row every time.
    for (const Case &k : cases) {
        info(0, 9) = k.status;
        const ApplicationView a = applicationView(info, ApplicationShown::AfterSubmit);
        const ApplicationView q = applicationView(info, ApplicationShown::StatusQuery);
        EXPECT_EQ(a.message, k.afterSubmit) << k.status.toStdString();
        EXPECT_EQ(q.message, k.query) << k.status.toStdString();
        EXPECT_EQ(a.info, k.info);
        EXPECT_EQ(a.about, QStringLiteral("您已在 2026-01-02 03:04:05 提交如下的申请信息："));
        EXPECT_EQ(a.fields, (QStringList{QStringLiteral("shop"), QStringLiteral("ww"), QStringLiteral("show"), QStringLiteral("qq"),
                                         QStringLiteral("e@x"), QStringLiteral("me")}));
    }
    // Statuses 1, 2 and 4 give the same message from both entry points and an info text that opens
    // with the approval phrase.
    for (const QString &s : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4")}) {
        info(0, 9) = s;
        const ApplicationView a = applicationView(info, ApplicationShown::AfterSubmit);
        EXPECT_EQ(a.message, applicationView(info, ApplicationShown::StatusQuery).message);
        EXPECT_TRUE(a.info.startsWith(QStringLiteral("您的申请已经被审批通过"))) << s.toStdString();
    }
}

class ApplicationTest : public ResellerTest {};

TEST_F(ApplicationTest, SubmitSendsElevenArgumentsThenShowsTheExistingApplication)
{
    // The version global becomes the eleventh RegAgent argument, so it is fixed here to be
    // compared.
    gstrVersion = QStringLiteral("5.3");
    // A first submission returns no row: there is no earlier application to show, and a success
    // message is the only box shown.
    EXPECT_FALSE(submitApplication(filledForm()).has_value());
    const QList<standin::Call> c = calls(QStringLiteral("RegAgent"));
    ASSERT_EQ(c.size(), 1);
    // Argument order: user, credential, the four trimmed fields, email and about text untrimmed,
    // the client address, the machine code, the version.
    EXPECT_EQ(c[0].values,
              (QStringList{QStringLiteral("tester"), QString::fromLatin1(kCredential), QStringLiteral("shop.market.example/abc"),
                           QStringLiteral("掌柜"), QStringLiteral("http://x.example/1"), QStringLiteral("12345"),
                           QStringLiteral(" me@x.example "), QStringLiteral(" 你好 "), QStringLiteral("192.0.2.10"),
                           core::MakeMachineCode(QStringLiteral("-1826953717")), QStringLiteral("5.3")}));
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("您的申请信息已经成功提交")));

    // A second application: the stored one comes back.
    const std::optional<StrArray> again = submitApplication(filledForm());
    // The second submission finds the application the first one stored and returns that row, with
    // status "0" as the service recorded it.
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->value(0, 0), QStringLiteral("shop.market.example/abc"));
    EXPECT_EQ(again->value(0, 9), QStringLiteral("0"));
    EXPECT_EQ(agents->application(QStringLiteral("tester"))->fields.value(9), QStringLiteral("0"));

    // Other answers and a missing table: the unexpected-error message.
    env().messageBox.shown.clear();
    // An unknown error code and a malformed one ("Error_0003_") both end in the generic unexpected
    // message and return no row.
    for (const QString &answer : {QStringLiteral("Error_0009"), QStringLiteral("Error_0003_")}) {
        standIn.setAnswer(QStringLiteral("shopagent001"), QStringLiteral("RegAgent"), answer);
        EXPECT_FALSE(submitApplication(filledForm()).has_value());
    }
    EXPECT_EQ(messages(), (QStringList{kUnexpected, kUnexpected}));
}

TEST_F(ApplicationTest, StatusQueryAnswers)
{
    // Before anything is submitted, the query returns nothing and tells the user so in one
    // message.
    EXPECT_FALSE(queryApplication().has_value());
    EXPECT_EQ(messages(), QStringList{QStringLiteral("您尚未提交代理申请信息。")});
    // A stored one-field row is returned as the service holds it, even when its value itself
    // starts with "OK_0001".
    agents->setApplication(QStringLiteral("tester"), {QStringLiteral("OK_0001_shop")});
    const std::optional<StrArray> info = queryApplication();
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->value(0, 0), QStringLiteral("OK_0001_shop"));

    env().messageBox.shown.clear();
    // An OK answer without a table, a lower-case code and an error code are each reported with the
    // unexpected message.
    for (const QString &answer : {QStringLiteral("OK_0001"), QStringLiteral("ok_0002"), QStringLiteral("Error_0001")}) {
        standIn.setAnswer(QStringLiteral("shopagent001"), QStringLiteral("ViewAgent"), answer);
        EXPECT_FALSE(queryApplication().has_value());
    }
    EXPECT_EQ(messages(), (QStringList{kUnexpected, kUnexpected, kUnexpected}));

    // A transport failure is told as the login tells it.
    env().messageBox.shown.clear();
    // A fault on the service description is counted in netErrors and produces no message box of
    // its own.
    standIn.setDescriptionFault(QStringLiteral("shopagent001"), standin::Fault::NotFound);
    EXPECT_FALSE(queryApplication().has_value());
    EXPECT_EQ(netErrors, 1);
    EXPECT_TRUE(messages().isEmpty());
}

// ---- the windows ----

class AgreementWindowTest : public ResellerTest {
protected:
    void SetUp() override
    {
        ResellerTest::SetUp();
        // The windows are registered before the modal handler is replaced, so the agreement window
        // can open the application window by name.
        reseller::registerWindows();
        // The application window opens modally: the test only looks at it.
        platform::FormBase::setModalHandler([this](platform::FormBase &w) { modalShown << w.windowTitle(); });
    }
    void TearDown() override
    {
        // The handler captures this, so it is cleared first, before any later test could open a
        // modal form through it.
        platform::FormBase::setModalHandler({});
        frm代理协议::unload();
        frm代理申请::unload();
        for (const QString &n : {kAgreementWindow, kApplicationWindow, kLoginWindow, kPlatformWindow})
            platform::windows::remove(n);
        // Unloaded forms are destroyed here, before the base teardown removes the service and user
        // state they refer to.
        platform::flushUnloadedForms();
        ResellerTest::TearDown();
    }
    // The page's root element as the browser reports it.
    void answerRoot(const QString &tag, const QString &outer)
    {
        // Replaces the answer of the most recently created fake browser, so it must be called
        // after the window has made its browser; the form reads the root's tag and outer HTML from
        // the first inner list.
        browsers.last()->answer = [tag, outer](const QString &) -> std::optional<QVariant> {
            return QVariantList{QVariantList{tag, outer, QString()}};
        };
    }
    // The downloaded agreement is written to the user's temporary directory as xy.html.
    QString agreementFile() const { return core::paths::userTempDir(gstrUserPath) + QStringLiteral("/xy.html"); }
    platform::fakes::FakeBrowsers browsers;
    QStringList modalShown;
};

TEST_F(AgreementWindowTest, MarkerEnablesTheTickAndOkOpensTheApplication)
{
    // Older content is left in the file to show that the download overwrites it.
    testsupport::writeBytes(agreementFile(), "old");
    frm代理协议 &w = frm代理协议::instance();
    w.Show();
    // Before the download, a finished document is passed over.
    w.webXY_DocumentComplete();
    EXPECT_FALSE(w.cheOK->isEnabled());
    // The timer tick stops the timer, downloads the agreement into the file, then shows the
    // browser with the busy panel over it.
    w.Timer1_Timer();
    EXPECT_FALSE(w.Timer1->isActive());
    EXPECT_TRUE(testsupport::readBytes(agreementFile()).contains("Kestrune"));
    EXPECT_TRUE(w.webXY->isVisible());
    EXPECT_TRUE(w.picNetToService->isVisible());
    // The marker inside the html root enables the tick box and hides both panels; OK stays
    // disabled until the box is ticked.
    answerRoot(QStringLiteral("html"), QStringLiteral("<html>") + kAgreementMarker + QStringLiteral("<body>x</body></html>"));
    w.webXY_DocumentComplete();
    EXPECT_TRUE(w.cheOK->isEnabled());
    EXPECT_FALSE(w.picNetToService->isVisible());
    EXPECT_FALSE(w.pic->isVisible());
    EXPECT_FALSE(w.cmdOK->isEnabled());

    // Each click toggles OK with the tick: on, off, then on again before OK is pressed.
    w.cheOK->click();
    EXPECT_TRUE(w.cmdOK->isEnabled());
    w.cheOK->click();
    EXPECT_FALSE(w.cmdOK->isEnabled());
    w.cheOK->click();
    testsupport::saveShot(&w, QStringLiteral("frm代理协议"));
    // OK unloads the agreement window and opens the application window modally, which the
    // fixture's handler records by title.
    w.cmdOK->click();
    EXPECT_FALSE(frm代理协议::exists());
    EXPECT_EQ(modalShown, QStringList{QStringLiteral("申请代理Kestrune")});
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(AgreementWindowTest, FailuresCloseTheWindow)
{
    const QString failed = QStringLiteral("加载代理协议失败，请您稍后再试...");
    // A page that carries an html tag in any case fails the download.
    standIn.setRoute(QStringLiteral("/xy/xy.jpg"), [](const standin::Request &) {
        return standin::Reply{200, "text/html", QByteArray("<HtMl><body>") + kAgreementMarker.toUtf8() + "</body></HtMl>"};
    });
    // The tick runs without Show; a failed download unloads the window and shows the load-failure
    // message.
    frm代理协议::instance().Timer1_Timer();
    EXPECT_FALSE(frm代理协议::exists());
    EXPECT_EQ(messages(), QStringList{failed});

    // Downloaded, but the marker lies outside the root element.
    agents = standin::installAgents(standIn);
    // With the agents installed again, the download succeeds and the window survives the tick.
    frm代理协议 &w = frm代理协议::instance();
    w.Timer1_Timer();
    ASSERT_TRUE(frm代理协议::exists());
    // A marker found only under a HEAD root is not accepted, so the window closes with a second
    // failure message.
    answerRoot(QStringLiteral("HEAD"), QStringLiteral("<head>") + kAgreementMarker + QStringLiteral("</head>"));
    w.webXY_DocumentComplete();
    EXPECT_FALSE(frm代理协议::exists());
    EXPECT_EQ(messages(), (QStringList{failed, failed}));
}

TEST_F(AgreementWindowTest, ApplicationWindowSubmitsAndShowsTheStatus)
{
    // The stored application is refused (status "3") with a reason, which the status panel must
    // show.
    agents->setApplication(QStringLiteral("tester"),
                           {QStringLiteral("shop"), QStringLiteral("ww"), QStringLiteral("show"), QStringLiteral("qq"),
                            QStringLiteral("e@x"), QStringLiteral("me"), QStringLiteral("2026-01-02"), QString(), QString(),
                            QStringLiteral("3"), QStringLiteral("链接打不开")});
    frm代理申请 &w = frm代理申请::instance();
    w.Show();
    // The user name comes from the login and is locked against editing.
    EXPECT_EQ(w.txtUserName->text(), QStringLiteral("tester"));
    EXPECT_FALSE(w.txtUserName->isEnabled());
    // The show-URL box holds at most 200 characters: the inserted "b" is dropped.
    w.txtShowURL->setText(QString(200, QLatin1Char('a')));
    w.txtShowURL->insertPlainText(QStringLiteral("b"));
    EXPECT_EQ(w.txtShowURL->Text(), QString(200, QLatin1Char('a')));

    // Empty fields: nothing is sent.
    w.cmdOK->click();
    // The first click with blank fields sends nothing and shows the missing-fields message,
    // message 0.
    EXPECT_TRUE(calls(QStringLiteral("RegAgent")).isEmpty());
    w.txtTBShopURL->setText(QStringLiteral("s"));
    w.txtWW->setText(QStringLiteral("w"));
    w.txtQQ->setText(QStringLiteral("1"));
    w.txtEmail->setText(QStringLiteral("a@b"));
    w.txtAboutMe->setText(QStringLiteral("hi"));
    testsupport::saveShot(&w, QStringLiteral("frm代理申请"));
    // With all fields filled, one RegAgent call is made; since an application is already stored,
    // the window fills the info panel from that stored row.
    w.cmdOK->click();
    EXPECT_EQ(calls(QStringLiteral("RegAgent")).size(), 1);
    EXPECT_TRUE(w.cmdOK->isEnabled());
    EXPECT_TRUE(w.picAgentInfo->isVisible());
    EXPECT_EQ(w.txtTBShopURL1->text(), QStringLiteral("shop"));
    EXPECT_EQ(w.txtAboutMe1->Text(), QStringLiteral("me"));
    // The status text uses "\r" line breaks, converted by displayLineBreaks for the label.
    EXPECT_EQ(w.labInfo->text(), platform::displayLineBreaks(QStringLiteral("很抱歉！您提交的申请没有通过我们的审批。\r原因：链接打不开")));
    EXPECT_EQ(messages().value(1), QStringLiteral("您已经提交过申请，请点击“确定”查看审批结果。"));
    testsupport::saveShot(&w, QStringLiteral("frm代理申请-状态"));
    w.cmdCloseAgentInfo->click();
    EXPECT_FALSE(w.picAgentInfo->isVisible());

    // The status line is emptied before the message is shown.
    env().messageBox.onShow = [&w](const platform::fakes::ShownMessage &) { EXPECT_TRUE(w.labInfo->text().isEmpty()); };
    // The status-query button; the onShow hook checks that the status label was emptied before its
    // message appears.
    w.cmdSHZT->click();
    env().messageBox.onShow = {};
    EXPECT_TRUE(w.picAgentInfo->isVisible());
    EXPECT_TRUE(w.cmdSHZT->isEnabled());
}
