#pragma once
// The windows of the reseller zone and the windows it opens, by name.
#include <QString>

namespace reseller {

inline const QString kLoginWindow = QStringLiteral("frm代理专区登录");
inline const QString kAgreementWindow = QStringLiteral("frm代理协议");
inline const QString kApplicationWindow = QStringLiteral("frm代理申请");
inline const QString kPlatformWindow = QStringLiteral("frm代理平台");
inline const QString kProgramLogin = QStringLiteral("frmLogin");

// Registers the zone's windows by name.
void registerWindows();

} // namespace reseller
