/*
 * Checks and opens the data-storage folder for the other windows; a path counts only when it is
 * non-empty and names an existing folder.
 */
#include "core/datastorage.h"

#include "core/globals.h"
#include "platform/services.h"
#include "platform/windows.h"

#include <QFileInfo>

namespace core {

bool isDataStorageFolder(const QString &path) { return !path.isEmpty() && QFileInfo(path).isDir(); }

QString dataStorageMissingMessage(const QString &path)
{
    return QStringLiteral("遇到错误：找不到Kestrune数据存储文件夹“") + path + QStringLiteral("”，需要重新设置。");
}

QString dataStorageMessageTitle() { return QStringLiteral("提示"); }

bool ShowDataStorageDialog() { return platform::windows::Show(kDataStorageDialog, platform::windows::modal); }

void StartDialogsInDataStorage()
{
    // The lambda runs each time a dialog opens, so it sees gstrDataPath as it is then, and it
    // returns an empty path while that is no folder.
    platform::setUserFilesFolder([] { return isDataStorageFolder(gstrDataPath) ? gstrDataPath : QString(); });
}

} // namespace core
