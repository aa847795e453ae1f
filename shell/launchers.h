#pragma once
// What the main window's launch buttons hand to the windows they open, the data-folder change,
// the folder opening of the backup and restore instructions, and the clean-up at exit. Plain
// functions: the main window and the instruction windows only show their results.
#include <QString>

namespace shell {

// The names under which the windows the main window opens are registered (platform/windows.h).
namespace launch {
inline const QString workspace = QStringLiteral("frm网店旺铺装修");
inline const QString categoryMaker = QStringLiteral("frm宝贝分类制作");
inline const QString pictureEditor = QStringLiteral("frm图像编辑");
inline const QString pictureSpace = QStringLiteral("frmMyUploadFiles");
inline const QString agentLogin = QStringLiteral("frm代理专区登录");
inline const QString passwordChange = QStringLiteral("frm修改密码");
inline const QString webFrame = QStringLiteral("frmWebFrame");
inline const QString backupGuide = QStringLiteral("frm数据备份");
inline const QString restoreGuide = QStringLiteral("frm数据还原");
} // namespace launch

// The page hand-off of a decoration button: gstrPagePara becomes three empty elements, and
// buttons 0 (shop home page) and 4 (item-detail page) fill in the page kind and the workspace's
// caption text.
void SetDecorationPagePara(int index);

// The suggestion page for the logged-in user (the version as the last value but one).
QString suggestionPageAddress();

// The message of the buttons whose function comes with a later version.
QString laterVersionMessage();

// The data-folder change: the question naming the present folder, the refusal, and the
// message after a change, which tells the user to copy their own sub-folder by hand.
QString dataFolderChangeQuestion(const QString &current);
QString dataFolderChangeFailedMessage();
QString dataFolderChangedMessage(const QString &path, const QString &user);

// Opens the data-storage folder in the file manager. False (nothing launched) when the path is
// empty or nothing exists there; the path goes to the launcher whole, blanks and signs included.
// When no file manager takes the folder, its path goes to the clipboard with a message naming it
// (core::OpenFolderOrReport).
bool OpenDataStorageFolder(const QString &path);
QString openDataFolderFailedMessage();

// The exit question and its title.
QString exitQuestion();
QString exitQuestionTitle();
// Deletes the files directly in the logged-in user's temp folder; sub-folders and their files
// stay. Failures (a missing folder, a locked file) are passed over.
void DeleteUserTempFiles();

} // namespace shell
