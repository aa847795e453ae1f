#pragma once
// The agent login without its window: what the window shows when it loads, and the login steps.
#include <QString>
#include <functional>

namespace reseller {

// Settings of the member used by the login.
inline constexpr int kLoginMarkSetting = 1;     // set to "3" each time the login window loads
inline constexpr int kRememberedAgentSetting = 70; // the remembered agent number

// The remembered-number state, fixed when the window loads.
inline const QString kNoneRemembered = QStringLiteral("0");
inline const QString kRealRemembered = QStringLiteral("1");
inline const QString kDemoRemembered = QStringLiteral("2");

struct LoginStart {
    QString number;      // the agent number box: the remembered number, or "agent"
    QString remembered;  // kNoneRemembered, kRealRemembered or kDemoRemembered
    bool passwordFirst = false; // a number is remembered: the password box takes the focus
};
// Sets setting 1 to "3" and reads the remembered number.
LoginStart startAgentLogin();

enum class LoginResult {
    Refused,  // empty fields, a refusal or an unexpected answer: told, the boxes keep their text
    Failed,   // the call failed in transport: told; the password box is to be emptied
    LoggedIn, // gstrAgentInfo filled, the number remembered, the demo notice shown
};

// Login steps: checks the boxes, calls LoginAgent, fills gstrAgentInfo and remembers the number.
// busy(true) is called before the call, busy(false) once its messages are closed.
LoginResult agentLogin(const QString &typedNumber, const QString &password, const QString &remembered,
                       const std::function<void(bool)> &busy);

// The forgotten-password note.
void showForgottenPassword();

} // namespace reseller
