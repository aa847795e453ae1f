#pragma once
// File replacement that never leaves a half-written file: the new content goes to a sibling
// temporary file (path + ".tmp"), is flushed to disk, and is renamed over the path. At every
// moment either the old or the new file is whole at the path.
#include <QByteArray>
#include <QString>
#include <functional>

namespace core::fileio {

// Steps of a replacement, for tests that simulate a failure at each step.
enum class WriteStep { OpenTemp, Write, Flush, Rename };

// Writes bytes to path by temporary file and rename. Fails with a numbered file error; on
// failure the temporary file is removed and the old file is untouched.
void writeFileAtomic(const QString &path, const QByteArray &bytes);

// Reads a whole file; fails with 53 when it does not exist, other file errors as they come.
QByteArray readFile(const QString &path);

// True when path exists as a regular file.
bool fileExists(const QString &path);
// True when path exists as a folder.
bool folderExists(const QString &path);

// Tests install a hook that may throw at a step to simulate the process dying there; the hook
// gets the step and the target path. An empty hook removes it.
void setFailureHook(std::function<void(WriteStep, const QString &)> hook);

} // namespace core::fileio
