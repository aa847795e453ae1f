#pragma once
// What every window of the reseller zone shares: the agent services' addresses, the way a call is
// made and its answer unpacked, the agent password digest and the demo agent.
//
// A call disables the button that started it and shows the window's busy panel (repainted at
// once, since the call blocks); afterwards the panel is hidden and the button enabled again.
// Every call of the zone traps transport failures the same way: a failure whose description
// holds "WSDLReader" opens the network-error window, a time-out says the network is busy, any
// other failure names its number and text.
#include "core/strarray.h"
#include "platform/error.h"
#include "platform/soap.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace reseller {

inline constexpr const char16_t *kLoginService = u"shopagent001";
inline constexpr const char16_t *kPlatformService = u"shopagent002";

// The demo agent anyone may log in with to try the platform.
inline const QString kDemoAgent = QStringLiteral("izduq92531");
inline const QString kDemoPassword = QStringLiteral("908172");

// Answer prefixes, compared exactly (letter case counts).
inline const QString kOkData = QStringLiteral("OK_0001_");
inline const QString kOk = QStringLiteral("OK_0001");
inline const QString kOkNone = QStringLiteral("OK_0002");
inline const QString kExists = QStringLiteral("Error_0003_");

inline const QString kUnexpected = QStringLiteral("遇到意外错误，请您稍后再试...");
inline const QString kHint = QStringLiteral("提示");

// The WSDL address of an agent service on the fixed agent host.
QString agentAddress(const QString &service);
// A page on the agent host: "http://" + agent host + path.
QString agentPage(const QString &path);

// The agent number as it is sent and stored: trimmed, lower case.
QString agentNumber(const QString &typed);
// True for the demo agent's number, typed in any case and with spaces around it.
bool isDemoAgent(const QString &number);

// The 37-character digest of the password (exactly as typed) that the agent login sends.
QString agentPasswordDigest(const QString &password);
// The lower-case MD5 of the password, kept in the agent record after login.
QString agentPasswordMd5(const QString &password);

// The answer starts with the prefix, with regard to case.
bool startsWithPrefix(const QString &answer, const QString &prefix);
// The named table of an answer that starts with the prefix: the leading prefix removed (the same
// text inside a field survives), the transport escapes undone, the table read ("null" table when
// it is missing, and when its name stands without rows).
StrArray unpackTable(const QString &answer, const QString &prefix, const QString &table);

// The marker an agreement page carries.
inline const QString kAgreementMarker = QStringLiteral("<!--***Kestrune代理协议***-->");
// True when the outer HTML of the agreement's root element holds the marker.
bool agreementAccepted(const QString &rootOuterHtml);

// The message of a transport failure; "" when the failure opens the network-error window.
QString failureMessage(const platform::VbError &e);
// Tells the user of a transport failure: the network-error window, or the message.
void reportFailure(const platform::VbError &e);

// One call of the zone; a transport failure is reported (reportFailure) and answers nothing.
// The caller shows its busy panel before and hides it after it has dealt with the answer.
std::optional<QString> callAgent(const QString &service, const QString &operation, const QList<platform::soap::Arg> &args);

} // namespace reseller
