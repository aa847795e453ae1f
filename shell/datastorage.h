#pragma once
// The data-storage folder: the one-shot start-up checks of the main window, and the two ways
// the data-storage folder dialog sets a folder up. The dialogs are opened by name through the
// window registry (platform/windows.h); everything here runs without a window.
#include "core/datastorage.h"

#include <QString>

namespace shell {

// The names under which the two start-up dialogs are registered.
using core::kDataStorageDialog;
inline const QString kDisplayAdviceDialog = QStringLiteral("frm显示设置提示");

using core::dataStorageMessageTitle;
using core::dataStorageMissingMessage;
using core::isDataStorageFolder;

// The start-up checks (run once by the main window's first timer tick): the display advice
// when the screen is not at 15 twips per pixel in both directions; gstrDataPath from user
// setting 84; the data-storage dialog when that is empty, or, after a message, when it names
// no folder; then the user's base folder (one level) under gstrDataPath, unless the dialog
// was opened for an empty setting. A base folder that cannot be made is reported
// ("遇到错误：" + the description) and the checks end.
void RunStartupChecks();

// The dialog's default folder: gstrDataPath := the default folder; when nothing is there, make
// that one folder; store it as user setting 84; make the user's tree (CreateDataFolders).
// False when the folder could not be made or the setting not stored (a plain file there counts
// as a failure); gstrDataPath keeps the default, setting 84 is unchanged then.
bool SetDefaultDataStorage();

enum class ChosenStorage {
    Cancelled, // no path: nothing changes
    Refused,   // no folder at the path: nothing changes
    Set,       // stored as setting 84 and gstrDataPath, the user's tree made
};
// A folder chosen in the folder dialog (path "" when cancelled).
ChosenStorage SetChosenDataStorage(const QString &path);

// The messages of the dialog.
QString defaultStorageFailedMessage();
QString chosenStorageFailedMessage();
QString chosenStorageDoneMessage(const QString &path);
// The title of its folder-browse dialog.
QString browseDataFolderTitle();
// The second line of the dialog, naming the default folder: its lead text and the folder.
QString defaultStorageLine();
QString defaultStorageLead();
QString defaultStorageShownPath();

} // namespace shell
