#pragma once
// File operations shared by the table store, the class registry, the downloads and the picture
// writer: reading a whole file with the system's reason for a failure, the one replacement of a
// file by a temporary sibling and a rename, keeping a damaged file aside before anything
// replaces it, and owner-only folders.
#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace platform::files {

// True when a path may be asked about at all: it holds no NUL and no other control character.
// A path read from a record, a page or a server that holds one names no file the program keeps
// (nor one that Windows could hold, and a NUL would cut the name short), so every test and load
// below treats it as no file without asking the file system.
bool isPlainPath(const QString &path);

// The whole content of the file at path; nothing when no entry is there (ENOENT) or the path is
// not plain (isPlainPath). Every other
// failure (no permission, a folder in its place, a read error) is a numbered file error.
std::optional<QByteArray> readIfPresent(const QString &path);

// Flushes the entries of the folder that holds path, so that a rename into it survives a crash.
// A file system that cannot flush folders is no failure; any other error is a file error.
void syncFolderOf(const QString &path);

// Creates the folder path and every missing folder on the way. A level created inside an
// owner-only folder (no permission for the group or others), or any level when ownerOnly is
// set, is created owner-only (0700), so that a private tree stays private; other levels get the
// usual permissions. Fails with a numbered file
// error; a file standing where a folder belongs fails with 75.
void makeFolders(const QString &path, bool ownerOnly = false);

// Steps of a replacement, for tests that simulate a failure at each step.
enum class WriteStep { OpenTemp, Write, Flush, Rename, SyncFolder };

// One replacement of the file at a path, written piece by piece. The temporary file is created
// at construction beside the target, exclusively and under a name of its own (target name + "."
// + six random characters + ".tmp"), so two writers of one file never share one and nothing
// standing at such a name is followed or truncated. It is appended to, and either committed
// (flushed, renamed over the path, and the folder flushed so that the rename itself survives a
// crash) or abandoned (removed). Dropped without a commit, it is abandoned. Failures are
// numbered file errors naming the path; after one the temporary file is gone and the old file is
// untouched. Once the rename is done the replacement has succeeded: a folder that cannot be
// flushed afterwards does not turn it into a failure.
//
// A replaced file keeps its permissions; a new one gets 0644. In an owner-only folder both are
// narrowed to the owner alone.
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

// Keeps a copy of a damaged file beside it before anything replaces it: path + ".damaged", or
// path + ".damaged2", ".damaged3" ... when earlier copies are there, so that no copy is lost.
// A copy that already holds exactly the file's bytes is not made twice. The file itself stays
// where it is. Nothing is kept for a missing or empty file. Gives the
// copy's path ("" when nothing was kept); a copy that cannot be made is a numbered file error.
QString keepDamagedFile(const QString &path);

// Tests install a hook that may throw at a step to simulate a failure there; the hook gets the
// step and the target path. An empty hook removes it.
void setFailureHook(std::function<void(WriteStep, const QString &)> hook);

} // namespace platform::files
