#include "core/fileio.h"

#include "platform/error.h"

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

class Fd {
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    int get() const { return m_fd; }
    int release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }

private:
    int m_fd;
};

} // namespace

void setFailureHook(std::function<void(WriteStep, const QString &)> hook) { g_hook = std::move(hook); }

void writeFileAtomic(const QString &path, const QByteArray &bytes)
{
    const QByteArray target = QFile::encodeName(path);
    const QByteArray temp = target + ".tmp";
    // Keep the permissions of a file that is replaced.
    mode_t mode = 0644;
    struct stat st;
    if (::stat(target.constData(), &st) == 0)
        mode = st.st_mode & 07777;

    auto cleanup = [&] { ::unlink(temp.constData()); };
    try {
        step(WriteStep::OpenTemp, path);
        Fd fd(::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode));
        if (fd.get() < 0)
            platform::raiseFileError(errno, path);
        step(WriteStep::Write, path);
        const char *p = bytes.constData();
        qsizetype left = bytes.size();
        while (left > 0) {
            const ssize_t n = ::write(fd.get(), p, size_t(left));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                platform::raiseFileError(errno, path);
            }
            p += n;
            left -= n;
        }
        step(WriteStep::Flush, path);
        if (::fsync(fd.get()) != 0 && errno != EINVAL)
            platform::raiseFileError(errno, path);
        if (::close(fd.release()) != 0)
            platform::raiseFileError(errno, path);
        step(WriteStep::Rename, path);
        if (::rename(temp.constData(), target.constData()) != 0)
            platform::raiseFileError(errno, path);
    } catch (...) {
        cleanup();
        throw;
    }
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!QFileInfo(path).isFile())
        platform::raiseFileError(QFileInfo::exists(path) ? EISDIR : ENOENT, path);
    if (!f.open(QIODevice::ReadOnly))
        platform::raiseFileError(EACCES, path);
    return f.readAll();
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
