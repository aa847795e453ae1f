/*
 * Reads whole files and answers existence checks. Each check refuses a path that is not plain
 * before asking the file system.
 */
#include "core/fileio.h"

#include "platform/error.h"

#include <QFileInfo>

#include <cerrno>

namespace core::fileio {

QByteArray readFile(const QString &path)
{
    // readIfPresent gives no value for a missing file, which is raised as ENOENT and so reported
    // as a file error.
    std::optional<QByteArray> bytes = platform::files::readIfPresent(path);
    if (!bytes)
        platform::raiseFileError(ENOENT, path);
    return std::move(*bytes);
}

bool fileExists(const QString &path)
{
    if (!platform::files::isPlainPath(path))
        return false;
    const QFileInfo fi(path);
    return fi.exists() && fi.isFile();
}

bool folderExists(const QString &path)
{
    if (!platform::files::isPlainPath(path))
        return false;
    const QFileInfo fi(path);
    return fi.exists() && fi.isDir();
}

bool entryExists(const QString &path)
{
    if (!platform::files::isPlainPath(path))
        return false;
    const QFileInfo fi(path);
    // isSymLink also counts a dangling link, for which exists() answers false.
    return fi.exists() || fi.isSymLink();
}

} // namespace core::fileio
