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

// One replacement of the file at a path, written piece by piece: the temporary file is created
// at construction, appended to, and either committed (flushed, renamed over the path, and the
// folder flushed so that the rename itself survives a crash) or abandoned (removed). Dropped
// without a commit, it is abandoned. Failures are numbered file errors naming the path; after
// one the temporary file is gone and the old file is untouched.
class AtomicFile {
public:
    explicit AtomicFile(const QString &path);
    ~AtomicFile();
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    void append(const char *data, qsizetype size);
    void append(const QByteArray &bytes) { append(bytes.constData(), bytes.size()); }
    // Flushes and closes the temporary file without renaming it: a caller that must store
    // another file first commits afterwards, or drops it and nothing has changed.
    void flush();
    void commit();
    void abandon();

    const QString &path() const { return m_path; }
    QString tempPath() const;
    qint64 size() const { return m_size; }

private:
    [[noreturn]] void fail(int err);

    QString m_path;
    QByteArray m_target, m_temp;
    int m_fd = -1;
    bool m_flushed = false;
    qint64 m_size = 0;
};

// Writes bytes to path by temporary file and rename (an AtomicFile written at once). Fails with a
// numbered file error; on failure the temporary file is removed and the old file is untouched.
void writeFileAtomic(const QString &path, const QByteArray &bytes);

// Reads a whole file; fails with 53 when it does not exist (76 when its folder does not), other
// file errors with the reason the system gave.
QByteArray readFile(const QString &path);

// True when path exists as a regular file.
bool fileExists(const QString &path);
// True when path exists as a folder.
bool folderExists(const QString &path);

// Tests install a hook that may throw at a step to simulate the process dying there; the hook
// gets the step and the target path. An empty hook removes it.
void setFailureHook(std::function<void(WriteStep, const QString &)> hook);

} // namespace core::fileio
