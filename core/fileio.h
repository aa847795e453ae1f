#pragma once
// File replacement that never leaves a half-written file, and the other whole-file operations
// of the program's data: the routines of platform/files, under the names the program uses.
// The new content goes to a temporary sibling created exclusively under a name of its own, is
// flushed to disk, and is renamed over the path. At every moment either the old or the new file
// is whole at the path.
#include "platform/files.h"

#include <QByteArray>
#include <QString>

namespace core::fileio {

using platform::files::AtomicFile;
using platform::files::keepDamagedFile;
using platform::files::makeFolders;
using platform::files::setFailureHook;
using platform::files::writeFileAtomic;
using platform::files::WriteStep;

// Reads a whole file; fails with 53 when it does not exist (76 when its folder does not), other
// file errors with the reason the system gave.
QByteArray readFile(const QString &path);

// A path that is not plain (platform::files::isPlainPath: a control character in it) is no
// file, no folder and no entry here: none of these asks the file system about it.
using platform::files::isPlainPath;
// True when path exists as a regular file.
bool fileExists(const QString &path);
// True when path exists as a folder.
bool folderExists(const QString &path);
// True when anything (a file, a folder, a link, even a dangling one) stands at path.
bool entryExists(const QString &path);

} // namespace core::fileio
