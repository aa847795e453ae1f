#pragma once
// Small file operations shared by the table store, the class registry and the downloads:
// reading a whole file with the system's reason for a failure, and flushing a folder after a
// rename in it.
#include <QByteArray>
#include <QString>

#include <optional>

namespace platform::files {

// The whole content of the file at path; nothing when no entry is there (ENOENT). Every other
// failure (no permission, a folder in its place, a read error) is a numbered file error.
std::optional<QByteArray> readIfPresent(const QString &path);

// Flushes the entries of the folder that holds path, so that a rename into it survives a crash.
// A file system that cannot flush folders is no failure; any other error is a file error.
void syncFolderOf(const QString &path);

} // namespace platform::files
