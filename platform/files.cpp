/*
 * Implements the program's file routines over POSIX calls and turns each errno into a numbered
 * file error through raiseFileError. readIfPresent is the common reader, and keepDamagedFile
 * builds on it to copy a file aside under the first free ".damaged" name. AtomicFile takes one
 * replacement through a fixed order: the constructor creates the temporary sibling and sets its
 * permissions, append writes to it, flush syncs and closes it, and commit renames it over the
 * target and then syncs the folder. abandon closes and unlinks whatever is still open or present.
 * The test hook in g_hook runs before each step, so a throw from it lands where a real failure
 * would.
 */
#include "platform/files.h"

#include "platform/error.h"

#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::files {

bool isPlainPath(const QString &path)
{
    // Only C0 controls (below 0x20) and DEL are refused; every character from 0x80 up passes.
    for (const QChar c : path)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    return true;
}

std::optional<QByteArray> readIfPresent(const QString &path)
{
    if (!isPlainPath(path))
        return std::nullopt;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A missing folder on the way also gives ENOENT, so it counts as absent too.
        if (errno == ENOENT)
            return std::nullopt;
        raiseFileError(errno, path);
    }
    QByteArray out;
    // The descriptor must be closed on every path before an error is raised, so the error is kept
    // in err and raised after the close.
    int err = 0;
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        err = errno;
    } else if (S_ISDIR(st.st_mode)) {
        err = EISDIR;
    } else {
        // The size only reserves room; reading goes on until end of file, so a file that changes
        // size while it is read still gives all the bytes read.
        if (st.st_size > 0)
            out.reserve(qsizetype(st.st_size));
        char block[65536];
        for (;;) {
            const ssize_t n = ::read(fd, block, sizeof block);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                err = errno;
                break;
            }
            if (n == 0)
                break;
            out.append(block, qsizetype(n));
        }
    }
    ::close(fd);
    if (err != 0)
        raiseFileError(err, path);
    return out;
}

void syncFolderOf(const QString &path)
{
    const QByteArray target = QFile::encodeName(path);
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : target.left(slash);
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        raiseFileError(errno, path);
    // EINVAL means the file system cannot sync a folder, which is not a failure. errno is taken
    // before close, which could change it.
    const int err = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
    ::close(fd);
    if (err != 0)
        raiseFileError(err, path);
}

namespace {

// Empty in normal runs, so step does nothing.
std::function<void(WriteStep, const QString &)> g_hook;

void step(WriteStep s, const QString &path)
{
    if (g_hook)
        g_hook(s, path);
}

QByteArray folderPart(const QByteArray &target)
{
    const qsizetype slash = target.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : target.left(slash);
}

bool privateFolder(const QByteArray &folder)
{
    struct stat st {};
    // lstat makes a symbolic link to a folder not count; mode 0700 passes, while 0750 fails
    // because 0750 & 077 is 050.
    return ::lstat(folder.constData(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & 077) == 0;
}

// Writes all bytes to fd; false with errno set on a failure.
bool writeAll(int fd, const char *data, qsizetype size)
{
    while (size > 0) {
        // write may store fewer bytes than asked, so the loop advances by what was written until
        // everything is out.
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

} // namespace

void setFailureHook(std::function<void(WriteStep, const QString &)> hook) { g_hook = std::move(hook); }

void makeFolders(const QString &path, bool ownerOnly)
{
    const QByteArray target = QFile::encodeName(path);
    // Each level from the top; the ones present are passed by.
    for (qsizetype at = target.indexOf('/', 1);; at = target.indexOf('/', at + 1)) {
        const QByteArray level = at < 0 ? target : target.left(at);
        // Doubled or trailing slashes give a level ending in '/' ("a//b" gives "a/"), which is
        // skipped because "a" was handled already.
        if (!level.isEmpty() && !level.endsWith('/')) {
            struct stat st {};
            if (::stat(level.constData(), &st) == 0) {
                if (!S_ISDIR(st.st_mode))
                    throw VbError(errPathFileAccess, VbError::standardDescription(errPathFileAccess)
                                                         + QStringLiteral(": ") + QFile::decodeName(level));
            } else {
                // A new level is private when that is asked for or when its parent already is, so
                // privacy spreads down a tree built over several calls.
                const mode_t mode = ownerOnly || privateFolder(folderPart(level)) ? 0700 : 0777;
                // EEXIST is tolerated because another process may create the level between the
                // stat and the mkdir.
                if (::mkdir(level.constData(), mode) != 0 && errno != EEXIST)
                    raiseFileError(errno, QFile::decodeName(level));
            }
        }
        if (at < 0)
            break;
    }
}

AtomicFile::AtomicFile(const QString &path) : m_path(path), m_target(QFile::encodeName(path))
{
    // A replaced file keeps its permissions; in an owner-only folder nobody else gets any.
    mode_t mode = 0644;
    struct stat st {};
    if (::stat(m_target.constData(), &st) == 0 && S_ISREG(st.st_mode))
        mode = st.st_mode & 07777;
    if (privateFolder(folderPart(m_target)))
        mode &= ~mode_t(077);
    step(WriteStep::OpenTemp, m_path);
    // mkostemps replaces the six X characters and keeps the four-character ".tmp" suffix. It
    // creates the file with mode 0600, so fchmod below sets the intended mode.
    QByteArray name = m_target + ".XXXXXX.tmp";
    m_fd = ::mkostemps(name.data(), 4, O_CLOEXEC);
    if (m_fd < 0)
        fail(errno);
    // m_temp is set only after creation succeeds, so an earlier failure leaves abandon nothing to
    // unlink.
    m_temp = name;
    if (::fchmod(m_fd, mode) != 0)
        fail(errno);
}

AtomicFile::~AtomicFile() { abandon(); }

QString AtomicFile::tempPath() const { return QFile::decodeName(m_temp); }

void AtomicFile::fail(int err)
{
    // abandon runs first, so the temporary file is already gone when the error reaches the caller.
    abandon();
    raiseFileError(err, m_path);
}

void AtomicFile::abandon()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_temp.isEmpty())
        ::unlink(m_temp.constData());
    m_temp.clear();
}

void AtomicFile::append(const char *data, qsizetype size)
{
    // After flush or abandon the descriptor is -1, so a later append fails with EBADF and removes
    // any temporary file.
    if (m_fd < 0)
        fail(EBADF);
    try {
        // A throw from the test hook is handled like a failed write: the temporary file is removed
        // before the throw goes on.
        step(WriteStep::Write, m_path);
    } catch (...) {
        abandon();
        throw;
    }
    if (!writeAll(m_fd, data, size))
        fail(errno);
    m_size += size;
}

void AtomicFile::flush()
{
    if (m_fd < 0)
        fail(EBADF);
    try {
        step(WriteStep::Flush, m_path);
        if (::fsync(m_fd) != 0 && errno != EINVAL)
            fail(errno);
        // m_fd is cleared before close so that abandon, run by fail if close fails, does not close
        // the same descriptor again.
        const int fd = m_fd;
        m_fd = -1;
        if (::close(fd) != 0)
            fail(errno);
    } catch (...) {
        abandon();
        throw;
    }
    // Set only when both sync and close succeeded; commit then skips the flush.
    m_flushed = true;
}

void AtomicFile::commit()
{
    if (!m_flushed)
        flush();
    try {
        step(WriteStep::Rename, m_path);
    } catch (...) {
        abandon();
        throw;
    }
    // m_temp is empty after an abandon, so committing an abandoned file fails with EBADF.
    if (m_temp.isEmpty())
        fail(EBADF);
    // rename replaces the target in one step, so readers see either the old file or the new one.
    if (::rename(m_temp.constData(), m_target.constData()) != 0)
        fail(errno);
    m_temp.clear(); // nothing left to remove
    // A temporary file of the fixed name that earlier versions used, left by a crash.
    ::unlink((m_target + ".tmp").constData());
    // The new file is in place: the replacement has succeeded. Flushing the folder only makes
    // the rename survive a crash of the system, so a failure to flush it is no failure of the
    // write.
    try {
        step(WriteStep::SyncFolder, m_path);
        // Only VbError is swallowed; a throw of any other type, from the hook or elsewhere, still
        // propagates.
        syncFolderOf(m_path);
    } catch (const VbError &) {
    }
}

void writeFileAtomic(const QString &path, const QByteArray &bytes)
{
    // If append or commit throws, the destructor abandons the temporary file.
    AtomicFile file(path);
    file.append(bytes);
    file.commit();
}

namespace {

// True when a regular file (no link followed) holds exactly bytes.
bool holdsExactly(const QByteArray &name, const QByteArray &bytes)
{
    struct stat st;
    // The size is compared first, so a copy of another length is rejected without being read.
    if (::lstat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size != bytes.size())
        return false;
    try {
        // A copy that has vanished gives nullopt and compares unequal.
        return readIfPresent(QFile::decodeName(name)) == bytes;
    } catch (const VbError &) {
        return false;
    }
}

} // namespace

QString keepDamagedFile(const QString &path)
{
    const std::optional<QByteArray> bytes = readIfPresent(path);
    if (!bytes || bytes->isEmpty())
        return QString();
    const QByteArray base = QFile::encodeName(path) + ".damaged";
    // The bare ".damaged" name comes first, then ".damaged2" and on. The loop ends only at a free
    // name, a matching copy or an error.
    for (int n = 1;; ++n) {
        const QByteArray name = n == 1 ? base : base + QByteArray::number(n);
        // Created exclusively and owner-only: an earlier copy is never written over.
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            // A symbolic link at the name also gives EEXIST. It fails holdsExactly because it is
            // no regular file, so the next number is tried.
            if (errno != EEXIST)
                raiseFileError(errno, QFile::decodeName(name));
            // The same damage found again (a window opened twice on the file) is kept once.
            if (holdsExactly(name, *bytes))
                return QFile::decodeName(name);
            continue;
        }
        const bool written =
            writeAll(fd, bytes->constData(), bytes->size()) && (::fsync(fd) == 0 || errno == EINVAL);
        // errno is kept before close can overwrite it; it holds the error of whichever of write or
        // fsync failed.
        const int err = errno;
        ::close(fd);
        if (!written) {
            ::unlink(name.constData());
            raiseFileError(err, QFile::decodeName(name));
        }
        return QFile::decodeName(name);
    }
}

} // namespace platform::files
