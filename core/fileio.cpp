#include "core/fileio.h"

#include "platform/error.h"
#include "platform/files.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace core::fileio {
namespace {

std::function<void(WriteStep, const QString &)> g_hook;

void step(WriteStep s, const QString &path)
{
    if (g_hook)
        g_hook(s, path);
}

} // namespace

void setFailureHook(std::function<void(WriteStep, const QString &)> hook) { g_hook = std::move(hook); }

AtomicFile::AtomicFile(const QString &path)
    : m_path(path), m_target(QFile::encodeName(path)), m_temp(m_target + ".tmp")
{
    // Keep the permissions of a file that is replaced.
    mode_t mode = 0644;
    struct stat st;
    if (::stat(m_target.constData(), &st) == 0)
        mode = st.st_mode & 07777;
    try {
        step(WriteStep::OpenTemp, m_path);
    } catch (...) {
        abandon();
        throw;
    }
    m_fd = ::open(m_temp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (m_fd < 0)
        fail(errno);
}

AtomicFile::~AtomicFile() { abandon(); }

QString AtomicFile::tempPath() const { return QFile::decodeName(m_temp); }

void AtomicFile::fail(int err)
{
    abandon();
    platform::raiseFileError(err, m_path);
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
    if (m_fd < 0)
        fail(EBADF);
    try {
        step(WriteStep::Write, m_path);
    } catch (...) {
        abandon();
        throw;
    }
    while (size > 0) {
        const ssize_t n = ::write(m_fd, data, size_t(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(errno);
        }
        data += n;
        size -= n;
        m_size += n;
    }
}

void AtomicFile::flush()
{
    if (m_fd < 0)
        fail(EBADF);
    try {
        step(WriteStep::Flush, m_path);
        if (::fsync(m_fd) != 0 && errno != EINVAL)
            fail(errno);
        const int fd = m_fd;
        m_fd = -1;
        if (::close(fd) != 0)
            fail(errno);
    } catch (...) {
        abandon();
        throw;
    }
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
    if (m_temp.isEmpty() || ::rename(m_temp.constData(), m_target.constData()) != 0)
        fail(m_temp.isEmpty() ? EBADF : errno);
    m_temp.clear(); // nothing left to remove
    platform::files::syncFolderOf(m_path);
}

void writeFileAtomic(const QString &path, const QByteArray &bytes)
{
    AtomicFile file(path);
    file.append(bytes);
    file.commit();
}

QByteArray readFile(const QString &path)
{
    std::optional<QByteArray> bytes = platform::files::readIfPresent(path);
    if (!bytes)
        platform::raiseFileError(ENOENT, path);
    return std::move(*bytes);
}

bool fileExists(const QString &path)
{
    const QFileInfo fi(path);
    return fi.exists() && fi.isFile();
}

bool folderExists(const QString &path)
{
    const QFileInfo fi(path);
    return fi.exists() && fi.isDir();
}

} // namespace core::fileio
