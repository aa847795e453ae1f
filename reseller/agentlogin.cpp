/*
 * Prepares the login window and performs the agent login. startAgentLogin writes the login mark
 * setting and picks the number to prefill from the remembered-agent setting. agentLogin checks the
 * input, calls LoginAgent through callAgent and stores the returned row in gstrAgentInfo. It then
 * tells the user the outcome. When a busy callback is given, it is called with true before the
 * call and with false on every return after it.
 */
#include "reseller/agentlogin.h"

#include "core/globals.h"
#include "core/settings.h"
#include "core/vb.h"
#include "reseller/agentcalls.h"
#include "platform/services.h"

namespace reseller {

namespace {
const QString kLoginFailed = QStringLiteral("登录失败！");
} // namespace

LoginStart startAgentLogin()
{
    // The mark is written on every start, before the remembered number is read.
    core::SetUserSetting(kLoginMarkSetting, QStringLiteral("3"));
    LoginStart s;
    s.number = core::GetUserSetting(kRememberedAgentSetting);
    if (!s.number.isEmpty()) {
        // A remembered number is classed as demo or real, and agentLogin uses that class to decide
        // whether to overwrite the setting.
        s.remembered = isDemoAgent(s.number) ? kDemoRemembered : kRealRemembered;
        s.passwordFirst = true;
    } else {
        s.remembered = kNoneRemembered;
        // With nothing remembered, the number box is prefilled with "agent".
        s.number = QStringLiteral("agent");
    }
    return s;
}

LoginResult agentLogin(const QString &typedNumber, const QString &password, const QString &remembered,
                       const std::function<void(bool)> &busy)
{
    // Only the number is trimmed for this check, so a password of spaces passes.
    if (password.isEmpty() || vb::Trim(typedNumber).isEmpty()) {
        platform::MsgBox(QStringLiteral("错误：代理号或密码不能为空。"), platform::vbCritical, kHint);
        return LoginResult::Refused;
    }
    // The number is sent trimmed and lower-cased, while the mismatch message repeats typedNumber
    // exactly as typed.
    const QString number = agentNumber(typedNumber);
    const QString h = agentPasswordMd5(password);
    const QString digest = agentPasswordDigest(password);
    // Called on every return after busy(true); the empty-field refusal above returns before busy
    // is ever set.
    const auto done = [&busy] {
        if (busy)
            busy(false);
    };
    if (busy)
        busy(true);
    const std::optional<QString> answer =
        callAgent(QString::fromUtf16(kLoginService), QStringLiteral("LoginAgent"),
                  {gUserName, gstrUserInfo.value(0, 5), number, digest});
    if (!answer) {
        done();
        return LoginResult::Failed;
    }
    const bool demo = number == kDemoAgent;
    if (startsWithPrefix(*answer, kOkData)) {
        // The table goes straight into gstrAgentInfo, so even a rejected "null" table replaces the
        // previous contents.
        gstrAgentInfo = unpackTable(*answer, kOkData, QStringLiteral("LoginAgent"));
        if (gstrAgentInfo.value(0, 0) == QLatin1String("null")) {
            platform::MsgBox(kUnexpected, platform::vbInformation, kHint);
            done();
            return LoginResult::Refused;
        }
        // Columns 2 and 3 are overwritten with the normalised number and the lower-case MD5, but
        // only when the row has more than 3 columns.
        if (gstrAgentInfo.cols() > 3) {
            gstrAgentInfo(0, 2) = number;
            gstrAgentInfo(0, 3) = h;
        }
        // Traced case by case: nothing remembered saves the number, demo included. A remembered
        // demo number is replaced by a real agent's number. A remembered real number is never
        // overwritten.
        if ((remembered == kDemoRemembered && !demo) || remembered == kNoneRemembered)
            core::SetUserSetting(kRememberedAgentSetting, number);
        if (demo)
            platform::MsgBox(QStringLiteral("请注意：您当前使用的是演示代理号“izduq92531”，因此您登录后所做的操作仅是模拟操作，并非真实地开通了相关服务。"),
                             platform::vbInformation, kHint);
        done();
        return LoginResult::LoggedIn;
    }
    // For a real number, Error_0003 means the number and the user name do not match. For the demo
    // number it is reported as a wrong number or password, the same as Error_0004.
    if (*answer == QLatin1String("Error_0003") && !demo)
        platform::MsgBox(QStringLiteral("登录失败！代理号：“") + typedNumber + QStringLiteral("”和用户名：“") + gUserName +
                             QStringLiteral("”不匹配。"),
                         platform::vbInformation, kLoginFailed);
    else if (*answer == QLatin1String("Error_0003") || *answer == QLatin1String("Error_0004"))
        platform::MsgBox(QStringLiteral("登录失败！代理号或密码错误。"), platform::vbInformation, kLoginFailed);
    else
        platform::MsgBox(kUnexpected, platform::vbInformation, kHint);
    done();
    return LoginResult::Refused;
}

void showForgottenPassword()
{
    const QString cr = QStringLiteral("\r");
    platform::MsgBox(QStringLiteral("请用您在申请成为代理商时填写的旺旺或QQ联系我们的客服旺旺或QQ在线申请取回密码，") + cr + cr +
                         QStringLiteral("您的申请通过我们的审核后，我们将把密码发到您申请成为代理商时填写的邮箱中。") + cr + cr +
                         QStringLiteral("注：申请时请您向客服说明您的Kestrune会员名、代理号、申请代理商时填写的邮箱。"),
                     platform::vbInformation, QStringLiteral("取回密码提示"));
}

} // namespace reseller
