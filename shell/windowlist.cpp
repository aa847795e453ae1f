/*
 * Registers each shell window class with the platform form registry, pairing it with the name that
 * registerForm stores it under. Most names are string literals equal to the class names. The
 * data-storage, display-advice, password-change, backup and restore windows use constants from
 * their own headers instead.
 */
#include "shell/windowlist.h"

#include "platform/gui/formregistry.h"
#include "shell/datastorage.h"
#include "shell/frmGetBackPsw.h"
#include "shell/frmIE.h"
#include "shell/frmLogin.h"
#include "shell/frmMain.h"
#include "shell/frmNetError.h"
#include "shell/frmNetToOrvane.h"
#include "shell/frmRegister.h"
#include "shell/frmSysInfo.h"
#include "shell/frmWebFrame.h"
#include "shell/frmDataStoragePrompt.h"
#include "shell/frmDisplayAdvice.h"
#include "shell/frmChangePassword.h"
#include "shell/frmDataGuides.h"
#include "shell/launchers.h"
#include "shell/frm代码使用提示.h"
#include "shell/sitewindows.h"
#include "shell/uploadtutorials.h"

namespace shell {

void registerWindows()
{
    using platform::registerForm;
    registerForm<frmLogin>(QStringLiteral("frmLogin"));
    registerForm<frmMain>(QStringLiteral("frmMain"));
    registerForm<frmNetToOrvane>(QStringLiteral("frmNetToOrvane"));
    registerForm<frmRegister>(QStringLiteral("frmRegister"));
    registerForm<frmGetBackPsw>(QStringLiteral("frmGetBackPsw"));
    registerForm<frmNetError>(QStringLiteral("frmNetError"));
    registerForm<frmSysInfo>(QStringLiteral("frmSysInfo"));
    registerForm<frmWebFrame>(QStringLiteral("frmWebFrame"));
    registerForm<frmIE>(QStringLiteral("frmIE"));
    // From here the names come from constants, so they need not match the class names.
    registerForm<frm数据存储提示>(kDataStorageDialog);
    registerForm<frm显示设置提示>(kDisplayAdviceDialog);
    registerForm<frm修改密码>(launch::passwordChange);
    registerForm<frm数据备份>(launch::backupGuide);
    registerForm<frm数据还原>(launch::restoreGuide);
    // The code-usage help, the upload hub and its three tutorials are registered under their class
    // names.
    registerForm<frm代码使用提示>(QStringLiteral("frm代码使用提示"));
    registerForm<frm如何上传到淘宝>(QStringLiteral("frm如何上传到淘宝"));
    registerForm<frm如何上传店铺招牌>(QStringLiteral("frm如何上传店铺招牌"));
    registerForm<frm如何上传自定义区>(QStringLiteral("frm如何上传自定义区"));
    registerForm<frm如何上传宝贝描述模板>(QStringLiteral("frm如何上传宝贝描述模板"));
    // The domain-registration and site-preview windows come last.
    registerForm<frmRegDomain>(QStringLiteral("frmRegDomain"));
    registerForm<frmSitePreview>(QStringLiteral("frmSitePreview"));
}

} // namespace shell
