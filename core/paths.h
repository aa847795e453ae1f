#pragma once
// Every folder and file name the program uses is spelled here once. The program's paths are
// written with "\" separators and folder names in any letter case ("\data" and "\Data" are one
// folder); join() turns them into real paths with one spelling per name, so nothing splits into
// two folders on a case-sensitive file system.
#include <QList>
#include <QString>

namespace core::paths {

// The installation folder: the program's own folder, or the folder a test sets.
QString installDir();
void setInstallDir(const QString &dir);

// base + rel, where rel uses "\" or "/" separators; known folder names get their one spelling.
QString join(const QString &base, const QString &rel);
// installDir() joined with rel.
QString app(const QString &rel);
// The one spelling of a path component (unchanged when it is not one of the known names).
QString spell(const QString &component);

// Folders under the installation folder.
QString dataDir();     // "\Data"
QString dataTempDir(); // "\Data\Temp"
QString userDataDir(); // "\UserData"
QString userDir(const QString &user); // "\UserData\" + user

// Files under the installation folder.
QString globalSettingsFile(); // "\Data\g0.dat"
QString savedLoginsFile();    // "\Data\g1.dat"
QString blankPageFile();      // "\Data\Temp.html"
QString parserVersionFile();  // "dozez.dat" beside the program
QString parserLibraryFile();  // the page-parser library beside the program
QString parserDownloadFile(); // "\Data\v.gif", a downloaded page-parser library
// "\Data\kestrune.lock": the one-copy lock, beside the settings and logins it guards, so that
// one program folder runs as one copy whatever the session.
QString instanceLockFile();

// Files and folders of a user folder.
QString userSettingsFile(const QString &userDir); // "\u0.dat"
QString loginAnswerFile(const QString &userDir);  // "\u1.dat"
QString userUploadPictureDir(const QString &userDir); // "\UpLoadPicture", the thumbnail cache
QString userTempDir(const QString &userDir);          // "\temp", temporary pages and pictures
QString userCacheDir(const QString &userDir);         // "\data", the user's cache files

// The user's tree under the data-storage folder: the base folder dataPath + "\" + user and
// the folders inside it.
QString dataStorageUserDir(const QString &dataPath, const QString &user);
enum class DataFolder {
    ShopData,               // "\店铺数据"
    Templates,              // "\模板"
    HomeTemplates,          // "\模板\店铺首页模板"
    HomeTemplatesDesktop,   // ... "\电脑端"
    HomeTemplatesMobile,    // ... "\手机端"
    DetailTemplates,        // "\模板\宝贝详情页模板"
    DetailTemplatesDesktop, // ... "\电脑端"
    DetailTemplatesMobile,  // ... "\手机端"
    DetailMobilePictures,   // "\宝贝详情页手机端图片"
    HomeMobilePictures,     // "\店铺首页手机端图片"
};
// A folder of the tree inside the user's base folder.
QString dataFolder(const QString &userBase, DataFolder folder);
// Every folder of the tree in the order of creation (each parent before its children).
const QList<DataFolder> &dataFolderLayout();

// The data-storage folder proposed when the user has chosen none.
QString defaultDataStorage();

// True when a name may become one component of a path: not empty, no "/", "\", "..",
// control characters or the characters Windows refuses (\ / : * ? " < > |).
bool isSafeName(const QString &name);

// The picture-service caches in a user folder's "\data".
QString albumListCacheFile(const QString &userDir); // "\data\F01.dat", the album list
QString albumListStampFile(const QString &userDir); // "\data\F02.dat", its album-list stamp
QString albumStampsFile(const QString &userDir);    // "\data\F03.dat", the stamp of each album cache
// "\data\" + album id + ".dat", the file list of one album. An album id that cannot be one
// component of a path (see isSafeName) fails with 52 (bad file name).
QString albumCacheFile(const QString &userDir, const QString &albumId);

} // namespace core::paths
