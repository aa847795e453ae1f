#include "shell/startup.h"

#include "core/folders.h"
#include "core/globals.h"
#include "core/paths.h"
#include "core/machineid.h"
#include "core/settings.h"
#include "core/steps.h"
#include "core/vb.h"
#include "platform/gui/form.h"
#include "platform/services.h"
#include "shell/frmLogin.h"
#include "shell/frmNetToOrvane.h"
#include "shell/startuperror.h"

#include <QFileInfo>

namespace shell {

QString splashSkipMark(const QString &setting0, const QString &serialText)
{
    if (setting0.isEmpty())
        return QStringLiteral("0");
    const QString token = QLatin1Char('{') + serialText + QLatin1Char('}');
    if (vb::InStr(setting0, token) > 0)
        return vb::Replace(setting0, token, QString());
    return QStringLiteral("0");
}

SplashTick splashTick(int counter, int value, int maximum)
{
    SplashTick t{counter + 1, value, false};
    if (t.counter >= kSplashTicks) {
        t.value = maximum;
        t.done = true;
    } else if (maximum >= value + 10) {
        t.value = value + 10;
    }
    return t;
}

QString alreadyRunningText()
{
    return QStringLiteral("☆Kestrune☆软件已经运行了！") + QStringLiteral("\r\r") + QStringLiteral("注：若此时您无法找到软件运行的界面，请您销注或重新启动电脑后再试。");
}

QString foreignLockText(const QString &lockFile)
{
    return QStringLiteral("☆Kestrune☆软件无法启动：文件“") + lockFile
        + QStringLiteral("”不是您本人的文件，可能是其他用户放置的，它使本软件无法运行。") + QStringLiteral("\r\r")
        + QStringLiteral("注：请您删除此文件后再启动本软件。");
}

QString foreignLockFolderText(const QString &folder)
{
    return QStringLiteral("☆Kestrune☆软件无法启动：文件夹“") + folder
        + QStringLiteral("”不属于您本人，其他用户可以在其中放置文件，阻止本软件运行。") + QStringLiteral("\r\r")
        + QStringLiteral("注：请您把此文件夹的所有者改为您本人后再启动本软件。");
}

QString linkedLockFolderText(const QString &folder)
{
    return QStringLiteral("☆Kestrune☆软件无法启动：文件夹“") + folder
        + QStringLiteral("”是指向其他位置的链接，本软件不会把设置和登录信息写到链接所指的文件夹中。") + QStringLiteral("\r\r")
        + QStringLiteral("注：请您删除此链接，或用一个真正的文件夹替换它后再启动本软件。");
}

bool Main()
{
    // One running copy per program folder: the lock lies in the program's own data folder,
    // beside the settings and logins it guards, so every session (whatever its environment)
    // meets the same lock and no other user can take it. It ends with the process that holds
    // it, also when it is killed.
    platform::InstanceLockResult lock = platform::InstanceLockResult::Acquired;
    try {
        lock = platform::instanceLock().acquire(core::paths::instanceLockFile());
    } catch (const platform::VbError &e) {
        // Without the lock no other copy could be seen: reported, and the program ends.
        platform::MsgBox(startupErrorText(e.number(), e.description()), platform::vbInformation, QString());
        platform::End();
        return false;
    }
    if (lock != platform::InstanceLockResult::Acquired) {
        QString text = alreadyRunningText();
        if (lock == platform::InstanceLockResult::ForeignFile)
            text = foreignLockText(core::paths::instanceLockFile());
        else if (lock == platform::InstanceLockResult::ForeignFolder)
            text = foreignLockFolderText(QFileInfo(core::paths::instanceLockFile()).path());
        else if (lock == platform::InstanceLockResult::LinkedFolder)
            text = linkedLockFolderText(QFileInfo(core::paths::instanceLockFile()).path());
        platform::MsgBox(text, platform::vbInformation, QString());
        platform::End();
        return false;
    }
    core::runStep([] { core::setStartupValues(); }); // a failure here is passed over silently
    // Saved logins and settings are the owner's alone, also those an earlier version left open.
    startupStep([] { core::NarrowPrivateFolders(); });
    QString mark = QStringLiteral("0");
    QString setting0;
    startupStep([&] { setting0 = core::GetGlobalSetting(core::gcsMachineMark); });
    if (!setting0.isEmpty())
        startupStep([&] {
            mark = splashSkipMark(setting0, QString::number(core::GetVolumeSerial(QStringLiteral("c:\\"))));
        });
    if (mark == QLatin1String("1")) {
        startupStep([] { frmLogin::instance().Show(platform::vbModeless); });
        return true;
    }
    startupStep([] { frmNetToOrvane::instance().Show(platform::vbModal); });
    return true;
}

} // namespace shell
