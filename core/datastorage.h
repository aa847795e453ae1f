#pragma once
// The data-storage folder as the windows that need it see it. The folder dialog
// frm数据存储提示 (a shell window) sets it up; any window that finds gstrDataPath empty or naming
// no folder opens that dialog by name and goes on with gstrDataPath afterwards:
//
//   if (!core::isDataStorageFolder(gstrDataPath)) {
//       platform::MsgBox(core::dataStorageMissingMessage(gstrDataPath), platform::vbInformation,
//                        core::dataStorageMessageTitle());   // where the opener shows it
//       core::ShowDataStorageDialog();
//   }
#include <QString>

namespace core {

// The name under which the data-storage folder dialog is registered (platform/windows.h).
inline const QString kDataStorageDialog = QStringLiteral("frm数据存储提示");

// A data-storage folder is a folder: a plain file of that name is not taken for it.
bool isDataStorageFolder(const QString &path);

// "...找不到Kestrune数据存储文件夹“" + path + "”，需要重新设置。"
QString dataStorageMissingMessage(const QString &path);
// The title of the data-storage messages.
QString dataStorageMessageTitle();

// Opens the data-storage folder dialog modally and returns when it closes. False when the
// dialog is not registered (nothing happens then).
bool ShowDataStorageDialog();

// File and folder dialogs that name no folder of their own start in the data-storage folder
// (gstrDataPath as it stands when the dialog opens), or in the home folder while there is none.
void StartDialogsInDataStorage();

} // namespace core
