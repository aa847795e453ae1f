#include "core/download.h"

#include "core/fileio.h"
#include "core/gridtable.h"
#include "core/vb.h"
#include "platform/error.h"
#include "platform/http.h"
#include "platform/services.h"

#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <exception>
#include <memory>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace core {
namespace {

// Case-insensitive search for "<html>" in a stream of bytes. The marker is ASCII and holds no
// line break, so looking at the raw bytes gives the same answer as reading the file's lines in
// the code page and upper-casing them: "<" is never the second byte of a double-byte character.
class HtmlMarkerScanner {
public:
    void feed(const char *data, qsizetype n)
    {
        static const char kMarker[] = "<html>";
        constexpr int kLen = 6;
        for (qsizetype i = 0; i < n && !m_found; ++i) {
            char c = data[i];
            if (c >= 'A' && c <= 'Z')
                c = char(c - 'A' + 'a');
            if (c == kMarker[m_matched]) {
                if (++m_matched == kLen)
                    m_found = true;
            } else {
                // "<" occurs only at the start of the marker.
                m_matched = (c == '<') ? 1 : 0;
            }
        }
    }
    bool found() const { return m_found; }

private:
    int m_matched = 0;
    bool m_found = false;
};

std::atomic<long> g_downloadLimitMs{15 * 60 * 1000};

// Streams the body of url into a replacement of path (fileio::AtomicFile). True when the whole
// body arrived with a success status, within the download's time limit, and is in the
// replacement, not yet committed; false leaves the path untouched. The replacement is created
// when the first bytes arrive (or empty after a complete empty body); a file that cannot be
// created or written fails with the file error after the transfer has been stopped.
bool fetchToTemp(const QString &url, const QString &path, std::unique_ptr<fileio::AtomicFile> *stored)
{
    std::unique_ptr<fileio::AtomicFile> file;
    std::exception_ptr localError;
    auto openFile = [&]() -> bool {
        if (file)
            return true;
        try {
            if (path.isEmpty())
                platform::raiseFileError(ENOENT, path);
            file = std::make_unique<fileio::AtomicFile>(path);
        } catch (...) {
            localError = std::current_exception();
        }
        return bool(file);
    };

    platform::http::Request request;
    request.url = url;
    request.timeouts.totalMs = std::max(1L, g_downloadLimitMs.load());
    request.onData = [&](const char *data, qsizetype n) -> bool {
        if (localError || !openFile())
            return false;
        try {
            file->append(data, n);
            return true;
        } catch (...) {
            localError = std::current_exception();
            return false;
        }
    };
    const platform::http::Response response = platform::http::get(request);

    if (!localError && response.ok())
        openFile();
    if (localError) {
        file.reset();
        std::rethrow_exception(localError);
    }
    if (!response.ok())
        return false;
    *stored = std::move(file);
    return true;
}

} // namespace

long downloadLimitMs() { return g_downloadLimitMs.load(); }
void setDownloadLimitMs(long ms) { g_downloadLimitMs.store(ms); }

bool DownloadUrlToFile(const QString &url, const QString &path)
{
    std::unique_ptr<fileio::AtomicFile> file;
    if (!fetchToTemp(url, path, &file))
        return false;
    if (file->size() > 0 && IsDownloadedFileValid(file->tempPath())) {
        file->commit();
        return true;
    }
    file->abandon();
    return false;
}

bool DownloadQueuedFiles(ProgressSink &bar, int endPercent)
{
    const double start = vb::RoundHalfEven(bar.value());
    double end = vb::RoundHalfEven(bar.maximum() * endPercent / 100.0);
    if (end < start)
        end = start + 1;
    bar.setVisible(true);
    bar.repaint();

    GridTable &queue = frmDB::instance().grdT(0);
    const qsizetype lastRow = queue.Rows() - 1;
    QString lastPath;
    for (qsizetype r = 1; r <= lastRow; ++r) {
        const QString url = queue.TextMatrix(r, 0);
        const QString path = queue.TextMatrix(r, 1);
        if (!path.isEmpty())
            lastPath = path;
        const QFileInfo present(path);
        const bool skip = queue.TextMatrix(r, 3) == QLatin1String("1") && !path.isEmpty() && present.isFile()
                          && queue.TextMatrix(r, 2) == QString::number(present.size());
        if (!skip) {
            std::unique_ptr<fileio::AtomicFile> file;
            // An empty body is no file: it is recorded as not stored, and the file that stood
            // at the path stays, as after any other failed download.
            const bool stored = fetchToTemp(url, path, &file) && file->size() > 0;
            if (stored)
                file->commit();
            else if (file)
                file->abandon();
            queue.setTextMatrix(r, 4, stored ? QStringLiteral("1") : QStringLiteral("0"));
        }
        const double v = start + (end - start) * double(r) / double(lastRow);
        if (v <= bar.maximum()) {
            bar.setValue(v);
            bar.repaint();
        }
    }
    if (endPercent == 100)
        bar.setVisible(false);
    return IsDownloadedFileValid(lastPath);
}

bool IsDownloadedFileValid(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    try {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            platform::raiseFileError(errno, path);
        struct Closer {
            int fd;
            ~Closer() { ::close(fd); }
        } closer{fd};
        HtmlMarkerScanner scanner;
        char block[65536];
        for (;;) {
            const ssize_t n = ::read(fd, block, sizeof block);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                platform::raiseFileError(errno, path);
            if (n == 0)
                break;
            scanner.feed(block, n);
            if (scanner.found())
                return false;
        }
        return true;
    } catch (const platform::VbError &e) {
        platform::MsgBox(e.description(), platform::vbInformation, QStringLiteral("错误提示"));
        return false;
    }
}

} // namespace core
