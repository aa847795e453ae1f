/*
 * Sets up and checks the data-storage folder without needing a window. RunStartupChecks reads the
 * data-path setting into gstrDataPath and opens the dialogs by name when the screen scale or the
 * folder is wrong. SetDefaultDataStorage and SetChosenDataStorage are the dialog's two ways to
 * store a folder, and each makes the user's data folders on success. The message functions supply
 * the dialog's texts.
 */
#include "shell/datastorage.h"

#include "core/folders.h"
#include "core/globals.h"
#include "core/paths.h"
#include "core/settings.h"
#include "platform/error.h"
#include "platform/services.h"
#include "platform/windows.h"

#include <QDir>
#include <QFileInfo>

namespace shell {

QString defaultStorageFailedMessage() { return QStringLiteral("创建Kestrune数据存储文件夹失败，请您点击“设置”按钮手工设置。"); }
QString chosenStorageFailedMessage() { return QStringLiteral("遇到错误！手工设置数据存储文件夹失败。"); }
QString chosenStorageDoneMessage(const QString &path)
{
    return QStringLiteral("成功设置数据存储文件夹：“") + path + QStringLiteral("”。");
}
QString browseDataFolderTitle() { return QStringLiteral("请选择Kestrune数据存储文件夹："); }
QString defaultStorageLead() { return QStringLiteral("数据存储文件夹将默认设置为："); }

// The default folder is shown with the platform's native separators.
QString defaultStorageShownPath() { return QDir::toNativeSeparators(core::paths::defaultDataStorage()); }

QString defaultStorageLine() { return defaultStorageLead() + defaultStorageShownPath(); }

void RunStartupChecks()
{
    const platform::ScreenMetrics m = platform::screen().metrics();
    // Both axes must be 15 twips per pixel. Any other value opens the advice dialog modally, and
    // the folder checks go on afterwards.
    if (m.twipsPerPixelX != 15 || m.twipsPerPixelY != 15)
        platform::windows::Show(kDisplayAdviceDialog, platform::windows::modal);

    gstrDataPath = core::GetUserSetting(core::ucsDataPath);
    if (gstrDataPath.isEmpty()) {
        core::ShowDataStorageDialog();
        // Returning here skips making the base folder and leaves the folder setup to the dialog.
        return;
    }
    if (!isDataStorageFolder(gstrDataPath)) {
        platform::MsgBox(dataStorageMissingMessage(gstrDataPath), platform::vbInformation, dataStorageMessageTitle());
        // Unlike the empty case, the checks go on after the dialog and make the base folder.
        core::ShowDataStorageDialog();
    }
    try {
        core::CreateUserBaseFolder();
    } catch (const platform::VbError &e) {
        platform::MsgBox(QStringLiteral("遇到错误：") + e.description(), platform::vbInformation,
                         dataStorageMessageTitle());
    }
}

bool SetDefaultDataStorage()
{
    // gstrDataPath takes the default before anything can fail, so it keeps the default on every
    // false return.
    gstrDataPath = core::paths::defaultDataStorage();
    try {
        const QFileInfo fi(gstrDataPath);
        // mkdir is tried only when nothing is at the path, a dangling symlink included. An
        // existing file or folder goes on to the next check.
        if (!fi.exists() && !fi.isSymLink() && !QDir().mkdir(gstrDataPath))
            return false;
        if (!isDataStorageFolder(gstrDataPath))
            return false;
        if (!core::SetUserSetting(core::ucsDataPath, gstrDataPath))
            return false;
    } catch (const platform::VbError &) {
        return false;
    }
    // CreateDataFolders runs outside the try, only after the setting has been stored.
    core::CreateDataFolders();
    return true;
}

ChosenStorage SetChosenDataStorage(const QString &path)
{
    if (path.isEmpty())
        return ChosenStorage::Cancelled;
    if (!isDataStorageFolder(path))
        return ChosenStorage::Refused;
    try {
        if (!core::SetUserSetting(core::ucsDataPath, path))
            return ChosenStorage::Refused;
    } catch (const platform::VbError &) {
        return ChosenStorage::Refused;
    }
    // gstrDataPath changes only after the setting is stored, so Cancelled and Refused leave it as
    // it was.
    gstrDataPath = path;
    core::CreateDataFolders();
    return ChosenStorage::Set;
}

} // namespace shell
