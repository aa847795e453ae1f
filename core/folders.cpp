#include "core/folders.h"

#include "core/globals.h"
#include "core/paths.h"
#include "platform/error.h"
#include "platform/services.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <optional>
#include <sys/stat.h>

namespace core {
namespace {

// Creates the folders in order, one level each. A plain file (or anything else that is not a
// folder) at one of the paths is remembered as a failure and the walk goes on, so the folders
// that do not lie under it are still made; a folder that cannot be created ends the walk.
// Gives the first failure, if any. New folders get the mode (less the umask).
std::optional<platform::VbError> makeFolders(const QStringList &folders, mode_t mode = 0777)
{
    std::optional<platform::VbError> first;
    for (const QString &path : folders) {
        const QFileInfo fi(path);
        if (fi.isDir())
            continue;
        if (fi.exists() || fi.isSymLink()) {
            if (!first)
                first = platform::VbError(platform::errPathFileAccess,
                                          platform::VbError::standardDescription(platform::errPathFileAccess) +
                                              QStringLiteral(": ") + path);
            continue;
        }
        if (::mkdir(QFile::encodeName(path).constData(), mode) != 0) {
            const int err = errno;
            try {
                platform::raiseFileError(err, path);
            } catch (const platform::VbError &e) {
                if (!first)
                    first = e;
            }
            break;
        }
    }
    return first;
}

} // namespace

void CreateAppFolders()
{
    QStringList folders{paths::dataDir(), paths::dataTempDir(), paths::userDataDir()};
    if (!gUserName.isEmpty()) {
        const QString user = paths::userDir(gUserName);
        folders << user << paths::userUploadPictureDir(user) << paths::userTempDir(user) << paths::userCacheDir(user);
    }
    if (const auto failure = makeFolders(folders, 0700))
        throw *failure;
}

namespace {

// Takes the group's and others' permissions from the entry at path and, for a folder, from
// everything in it. Links are left alone (their targets may lie anywhere). The first failure is
// kept in *first; the walk goes on.
void narrow(const QByteArray &path, int *first)
{
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0) {
        if (errno != ENOENT && !*first)
            *first = errno;
        return;
    }
    if (S_ISLNK(st.st_mode))
        return;
    if ((st.st_mode & 077) != 0 && ::chmod(path.constData(), st.st_mode & 07700) != 0 && !*first)
        *first = errno;
    if (!S_ISDIR(st.st_mode))
        return;
    DIR *dir = ::opendir(path.constData());
    if (!dir) {
        if (!*first)
            *first = errno;
        return;
    }
    QList<QByteArray> entries;
    while (const dirent *e = ::readdir(dir)) {
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
            entries << path + '/' + e->d_name;
    }
    ::closedir(dir);
    for (const QByteArray &entry : entries)
        narrow(entry, first);
}

} // namespace

void NarrowPrivateFolders()
{
    int first = 0;
    QString where;
    for (const QString &root : {paths::dataDir(), paths::userDataDir()}) {
        narrow(QFile::encodeName(root), &first);
        if (first && where.isEmpty())
            where = root;
    }
    if (first)
        platform::raiseFileError(first, where);
}

void CreateDataFolders()
{
    // Anything at the storage path counts as present; a file there makes the base folder fail,
    // which is reported below.
    if (gstrDataPath.isEmpty() || !QFileInfo::exists(gstrDataPath))
        return;
    const QString base = paths::dataStorageUserDir(gstrDataPath, gUserName);
    QStringList folders{base};
    for (paths::DataFolder f : paths::dataFolderLayout())
        folders << paths::dataFolder(base, f);
    if (const auto failure = makeFolders(folders))
        platform::MsgBox(QStringLiteral("遇到错误：") + failure->description(), platform::vbInformation,
                         QStringLiteral("提示"));
}

void CreateUserBaseFolder()
{
    if (gstrDataPath.isEmpty())
        throw platform::VbError(platform::errPathNotFound);
    if (const auto failure = makeFolders({paths::dataStorageUserDir(gstrDataPath, gUserName)}))
        throw *failure;
}

} // namespace core
