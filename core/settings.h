#pragma once
// The two settings tables: GCS, one per installation ("\Data\g0.dat", table "GCS"), and UCS,
// one per user ("\UserData\" + gUserName + "\u0.dat", table "UCS"). Each is an enciphered table
// file of 501 rows and 3 fields: row i (0 to 499) holds the id i as decimal text, its value
// ("" when not set) and an empty field; row 500 is empty. Nothing is cached: every get reads the
// whole file and every set reads it and writes it back whole.
//
// Failures are numbered errors (platform::VbError) raised to the caller; nothing is shown.
#include <QString>

namespace core {

// Ids of the installation's settings (GCS).
enum GcsId : int {
    gcsMachineMark = 0,   // "1{" + volume serial of drive C + "}": skip the first-run splash
    gcsLoginAdvert = 1,   // next login advert page: "" new, "0" random, else "1" to "5"
    gcsSmallScreen = 2,   // "0" when the screen was small at the last press of the login button
    gcsLastHostLabel = 3, // host label of the last saved login entry
    gcsWaitAdvert = 4,    // next advert page of the waiting window, kept like gcsLoginAdvert
    gcsMachineCode = 5,   // the machine code
};

// Ids of the user's settings (UCS).
enum UcsId : int {
    ucsHostLabel = 0,          // host label under which this user logs in
    ucsAgentZone = 1,          // "3", written by the agent login window
    ucsNoWorkspaceTips = 6,    // "1": the decoration workspace's tips are not shown again
    ucsLastMaterial = 12,      // address of the material picture chosen last
    ucsNoReplaceWarning = 37,  // "1": no warning before a picture-space file is replaced
    ucsNoRefreshNotice = 38,   // "1": the notice after a browser refresh is not shown again
    ucsNoSpaceTip43 = 43,      // "1": picture-space tip 43 is not shown again
    ucsNoSpaceTip44 = 44,      //      ... tip 44
    ucsNoSpaceTip45 = 45,      //      ... tip 45
    ucsNoSpaceTip46 = 46,      //      ... tip 46
    ucsNoMusicTip = 51,        // "1": the site-music window's tip is not shown again
    ucsAgentNumber = 70,       // agent number entered at the last agent login
    ucsRestorePath = 80,       // starting path of the shop-data restore dialogs
    ucsLastTemplateFile = 81,  // template file opened last in the workspace
    ucsShopEdition = 82,       // "1" or "0": the shop edition chosen in the workspace
    ucsDataPath = 84,          // the data-storage folder
};

// The number of rows of a settings table: ids 0 to 499 and one empty row.
inline constexpr int kSettingsRows = 501;

// The value of an id, or "" (not set, no such id, or no readable table: also when a folder or
// anything else that is not a file stands at the file's path). Creates the file when nothing
// stands at its path.
QString GetGlobalSetting(int id);
QString GetUserSetting(int id);
// Stores the value of an id (0 to 500; others fail with 9 before anything is written) and
// writes the table back. A file that holds no usable table is recreated first, the damaged file
// kept beside it (fileio::keepDamagedFile: name + ".damaged"). UCS before the
// user's folder exists fails with the file error of the write.
bool SetGlobalSetting(int id, const QString &value);
bool SetUserSetting(int id, const QString &value);
// Writes a new table. CreateUserSettings writes nothing and answers false when the user's
// folder does not exist. A gUserName that cannot be a folder name (empty, separators, "..")
// reads as "" and fails a set with 5: UCS is never looked for outside the user's folder.
bool CreateGlobalSettings();
bool CreateUserSettings();

} // namespace core
