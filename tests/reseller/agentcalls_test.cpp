/*
 * Tests the reseller agent helpers and the agentLogin flow, run against answers set on standIn by
 * the ResellerTest fixture. The pure helpers come first: the password digest, recognition of the
 * demo number, normalising of agent numbers, unpacking a prefixed answer into a table, and the
 * choice of failure text by error description. AgentLoginTest then drives agentLogin with a busy
 * callback that it logs. For success, refusals, empty fields and an unreachable service it checks
 * the call sent, gstrAgentInfo, the remembered-number setting, the message boxes and netErrors.
 * Last, startAgentLogin must read the remembered number back and write the login mark.
 */
#include "reseller/agentcalls.h"
#include "reseller/agentlogin.h"
#include "tests/reseller/reseller_fixture.h"

#include <gtest/gtest.h>

using namespace reseller;

TEST(AgentDigest, IsThirtySevenCharactersAndKeepsSpaces)
{
    EXPECT_EQ(agentPasswordDigest(QStringLiteral("908172")), QStringLiteral("2b116a1de330fd0760f0bef84a37052452d18"));
    // A leading space changes the digest, so the password is not trimmed before hashing, unlike
    // the agent number.
    EXPECT_NE(agentPasswordDigest(QStringLiteral(" 908172")), agentPasswordDigest(QStringLiteral("908172")));
    // A lone space, one letter and a long mixed text all give 37 characters, so the length does
    // not follow the input's length.
    for (const QString &p : {QStringLiteral(" "), QStringLiteral("a"), QStringLiteral("密码很长很长很长的密码 with words")})
        EXPECT_EQ(agentPasswordDigest(p).size(), 37) << p.toStdString();
    // The stand-in checks the same digest from the password's MD5.
    EXPECT_EQ(standin::Agents::passwordDigest(agentPasswordMd5(QStringLiteral("pw-1"))),
              agentPasswordDigest(QStringLiteral("pw-1")));
}

TEST(AgentDemo, RecognisedInAnyCaseAndWithSpaces)
{
    EXPECT_TRUE(isDemoAgent(QStringLiteral(" IZDUQ92531 ")));
    EXPECT_TRUE(isDemoAgent(QStringLiteral("izduq92531")));
    // A number one character short is not the demo number, so this is not a prefix match.
    EXPECT_FALSE(isDemoAgent(QStringLiteral("izduq9253")));
    // This trimmed, lower-case form is what LoginAgent receives and what the setting stores.
    EXPECT_EQ(agentNumber(QStringLiteral(" ABC123 ")), QStringLiteral("abc123"));
}

TEST(AgentUnpack, PrefixIsExactAndOnlyTheLeadingOneGoes)
{
    // Two rows are split by {/F}, and a {//R}LoginAgent{///T} tail names the method.
    const QString answer = QStringLiteral("OK_0001_a{/F}OK_0001_b{/F}{//R}LoginAgent{///T}");
    EXPECT_TRUE(startsWithPrefix(answer, kOkData));
    // The prefix check is case-sensitive.
    EXPECT_FALSE(startsWithPrefix(QStringLiteral("ok_0001_x"), kOkData));
    const StrArray t = unpackTable(answer, kOkData, QStringLiteral("LoginAgent"));
    EXPECT_EQ(t.value(0, 0), QStringLiteral("a"));
    // Only the leading prefix is removed, so the second row keeps its own "OK_0001_".
    EXPECT_EQ(t.value(0, 1), QStringLiteral("OK_0001_b"));
    // An answer with nothing after the prefix still gives a cell, holding "null".
    EXPECT_EQ(unpackTable(QStringLiteral("OK_0001_"), kOkData, QStringLiteral("LoginAgent")).value(0, 0), QStringLiteral("null"));
}

TEST(AgentFailure, MessagesByDescription)
{
    // This description gives an empty text, so nothing is shown. Any other code gets its number
    // and description joined with no separator: 7 and "boom" give "错误:7boom".
    EXPECT_EQ(failureMessage(platform::VbError(5, QStringLiteral("WSDLReader: no"))), QString());
    EXPECT_EQ(failureMessage(platform::VbError(5, QStringLiteral("Connection Time Out"))),
              QStringLiteral("抱歉，网络繁忙，请稍后再试..."));
    EXPECT_EQ(failureMessage(platform::VbError(7, QStringLiteral("boom"))),
              QStringLiteral("错误:7boom\r\r遇到错误，请您稍后再试..."));
}

// ---- the login steps against the stand-in ----

class AgentLoginTest : public ResellerTest {
protected:
    LoginResult login(const QString &number, const QString &password, const QString &remembered)
    {
        // Clearing the log per call lets each test check a single login's on and off sequence.
        busyLog.clear();
        return agentLogin(number, password, remembered, [this](bool on) { busyLog << on; });
    }
    QList<bool> busyLog;
};

TEST_F(AgentLoginTest, SuccessFillsTheRecordAndRemembersPerState)
{
    addAgent();
    // The spaced, upper-case number is sent lower-cased, along with the digest and not the MD5.
    ASSERT_EQ(login(QStringLiteral(" ABC123 "), QStringLiteral("pw-1"), kNoneRemembered), LoginResult::LoggedIn);
    const QList<standin::Call> c = calls(QStringLiteral("LoginAgent"));
    ASSERT_EQ(c.size(), 1);
    EXPECT_EQ(c[0].values, (QStringList{QStringLiteral("tester"), QString::fromLatin1(kCredential), QStringLiteral("abc123"),
                                        agentPasswordDigest(QStringLiteral("pw-1"))}));
    EXPECT_EQ(gstrAgentInfo.value(0, 0), QStringLiteral("tester"));
    EXPECT_EQ(gstrAgentInfo.value(0, 2), QStringLiteral("abc123"));
    // The record keeps the password's MD5, while the call sent the digest.
    EXPECT_EQ(gstrAgentInfo.value(0, 3), agentPasswordMd5(QStringLiteral("pw-1")));
    EXPECT_EQ(gstrAgentInfo.value(0, 4), QStringLiteral("88.5"));
    // Busy goes on once and off once, even on success.
    EXPECT_EQ(busyLog, (QList<bool>{true, false}));
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(core::GetUserSetting(kRememberedAgentSetting), QStringLiteral("abc123"));

    // "1": nothing written; "2" with a real number: written; "2" with the demo number: not.
    struct Case {
        QString stored, remembered, number, password, after;
    } cases[] = {
        {QStringLiteral("zzz"), kRealRemembered, QStringLiteral("abc123"), QStringLiteral("pw-1"), QStringLiteral("zzz")},
        {kDemoAgent, kDemoRemembered, QStringLiteral("ABC123"), QStringLiteral("pw-1"), QStringLiteral("abc123")},
        {kDemoAgent, kDemoRemembered, QStringLiteral("izduq92531"), kDemoPassword, kDemoAgent},
        {QString(), kNoneRemembered, QStringLiteral(" IZDUQ92531"), kDemoPassword, kDemoAgent},
    };
    // Each case stores a value first, so the value after shows whether login wrote. Case four:
    // nothing remembered plus the demo number stores kDemoAgent.
    for (const Case &k : cases) {
        core::SetUserSetting(kRememberedAgentSetting, k.stored);
        EXPECT_EQ(login(k.number, k.password, k.remembered), LoginResult::LoggedIn) << k.number.toStdString();
        EXPECT_EQ(core::GetUserSetting(kRememberedAgentSetting), k.after) << k.number.toStdString();
    }
    // The demo logins showed the notice.
    EXPECT_EQ(messages().size(), 2);
    EXPECT_TRUE(messages().value(0).startsWith(QStringLiteral("请注意：您当前使用的是演示代理号")));
}

TEST_F(AgentLoginTest, RefusalsAndFailures)
{
    // The agent belongs to another user, so the service refuses. The message quotes the number as
    // typed, spaces and case kept.
    addAgent(QStringLiteral("someone"));
    EXPECT_EQ(login(QStringLiteral(" ABC123 "), QStringLiteral("pw-1"), kNoneRemembered), LoginResult::Refused);
    ASSERT_EQ(env().messageBox.shown.size(), 1u);
    EXPECT_EQ(env().messageBox.shown[0].text, QStringLiteral("登录失败！代理号：“ ABC123 ”和用户名：“tester”不匹配。"));
    EXPECT_EQ(env().messageBox.shown[0].title, QStringLiteral("登录失败！"));
    EXPECT_EQ(env().messageBox.shown[0].icon(), platform::vbInformation);

    env().messageBox.shown.clear();
    // Error_0003 and Error_0004 both give the wrong-password text. A lower-case prefix or an empty
    // body gives kUnexpected instead.
    standIn.setAnswer(QStringLiteral("shopagent001"), QStringLiteral("LoginAgent"), QStringLiteral("Error_0003"));
    EXPECT_EQ(login(kDemoAgent, kDemoPassword, kNoneRemembered), LoginResult::Refused);
    standIn.setAnswer(QStringLiteral("shopagent001"), QStringLiteral("LoginAgent"), QStringLiteral("Error_0004"));
    EXPECT_EQ(login(QStringLiteral("x"), QStringLiteral("y"), kNoneRemembered), LoginResult::Refused);
    standIn.setAnswer(QStringLiteral("shopagent001"), QStringLiteral("LoginAgent"), QStringLiteral("ok_0001_x"));
    EXPECT_EQ(login(QStringLiteral("x"), QStringLiteral("y"), kNoneRemembered), LoginResult::Refused);
    standIn.setAnswer(QStringLiteral("shopagent001"), QStringLiteral("LoginAgent"), QStringLiteral("OK_0001_"));
    EXPECT_EQ(login(QStringLiteral("x"), QStringLiteral("y"), kNoneRemembered), LoginResult::Refused);
    // The empty answer's table is written into the record even though the login was refused.
    EXPECT_EQ(gstrAgentInfo.value(0, 0), QStringLiteral("null"));
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("登录失败！代理号或密码错误。"), QStringLiteral("登录失败！代理号或密码错误。"),
                                       kUnexpected, kUnexpected}));
    // No refused login stored the number.
    EXPECT_EQ(core::GetUserSetting(kRememberedAgentSetting), QString());

    // Empty fields: the error icon, nothing sent.
    env().messageBox.shown.clear();
    // The count is taken first so the two empty-field refusals can be shown to send nothing.
    const qsizetype sent = calls(QStringLiteral("LoginAgent")).size();
    // A whitespace-only number counts as empty, but a whitespace password does not: the call below
    // reaches the service.
    EXPECT_EQ(login(QStringLiteral("   "), QStringLiteral("p"), kNoneRemembered), LoginResult::Refused);
    EXPECT_EQ(login(QStringLiteral("abc"), QString(), kNoneRemembered), LoginResult::Refused);
    EXPECT_EQ(calls(QStringLiteral("LoginAgent")).size(), sent);
    ASSERT_EQ(env().messageBox.shown.size(), 2u);
    EXPECT_EQ(env().messageBox.shown[0].text, QStringLiteral("错误：代理号或密码不能为空。"));
    EXPECT_EQ(env().messageBox.shown[0].icon(), platform::vbCritical);

    // The service down: the network-error window, then the panel goes.
    env().messageBox.shown.clear();
    // With the service description not found, the login Fails rather than being Refused. netErrors
    // counts the network window, and busy is still switched off.
    standIn.setDescriptionFault(QStringLiteral("shopagent001"), standin::Fault::NotFound);
    EXPECT_EQ(login(QStringLiteral("abc"), QStringLiteral("   "), kNoneRemembered), LoginResult::Failed);
    EXPECT_EQ(netErrors, 1);
    EXPECT_EQ(busyLog, (QList<bool>{true, false}));
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(AgentLoginTest, StartReadsTheRememberedNumber)
{
    struct Case {
        QString stored, number, remembered;
        bool passwordFirst;
    } cases[] = {
        {QString(), QStringLiteral("agent"), kNoneRemembered, false},
        {QStringLiteral("abc123"), QStringLiteral("abc123"), kRealRemembered, true},
        {kDemoAgent, kDemoAgent, kDemoRemembered, true},
    };
    for (const Case &k : cases) {
        core::SetUserSetting(kRememberedAgentSetting, k.stored);
        // The mark is reset on every pass so that the "3" checked below must come from
        // startAgentLogin itself.
        core::SetUserSetting(kLoginMarkSetting, QString());
        // With nothing stored, the number defaults to "agent" and the password field is not first.
        // A stored number, the demo one included, comes back with passwordFirst set.
        const LoginStart s = startAgentLogin();
        EXPECT_EQ(s.number, k.number);
        EXPECT_EQ(s.remembered, k.remembered);
        EXPECT_EQ(s.passwordFirst, k.passwordFirst);
        EXPECT_EQ(core::GetUserSetting(kLoginMarkSetting), QStringLiteral("3"));
    }
}
