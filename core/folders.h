#pragma once
// The folders in which the program keeps its data. Both operations only create what is
// missing; they never delete, move or empty anything.
namespace core {

// "\Data", "\Data\Temp", "\UserData" under the installation folder and, when gUserName is
// set, the user folder with its "\UpLoadPicture", "\temp" and "\data". They hold saved logins,
// settings and login answers, so they are created owner-only (0700), and what is written in
// them is owner-only too (platform/files). A folder that cannot be created, or a plain file
// standing where one of them belongs, fails with a numbered error.
void CreateAppFolders();

// Narrows "\Data" and "\UserData" under the installation folder, and everything in them, to
// their owner: folders lose every permission of the group and others (0700), files too (0600
// for a file that was 0644). Links are not followed. Run at start-up, so that files an earlier
// version left open to other users are closed. Goes on past an entry it cannot change and
// fails afterwards with the first such failure.
void NarrowPrivateFolders();

// The user's tree under the data-storage folder gstrDataPath: the base folder
// gstrDataPath + "\" + gUserName and its ten sub-folders. Does nothing when gstrDataPath is
// empty or names nothing that exists. A failure (also a plain file standing where a folder
// belongs, the storage folder included) is shown in a notice.
void CreateDataFolders();

// The user's base folder gstrDataPath + "\" + gUserName alone, one level (its sub-folders are
// CreateDataFolders' work). Nothing happens when it is a folder already. Fails with a numbered
// error when it cannot be made: an empty gstrDataPath (76), a plain file at its place (75), or
// the file system's refusal.
void CreateUserBaseFolder();

} // namespace core
