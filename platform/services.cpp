#include "platform/services.h"

#include "platform/error.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <arpa/inet.h>
#include <cstdio>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <random>
#include <cerrno>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

class NullMessageBox final : public MessageBoxSeam {
public:
    int show(const QString &text, int style, const QString &title) override
    {
        std::fprintf(stderr, "[message] %s: %s\n", qPrintable(title), qPrintable(displayLineBreaks(text)));
        // The answer is the first button of the style's set; for example, vbYesNo + vbQuestion
        // (36) masks to 4 and answers vbYes.
        switch (msgButtons(style)) {
        case vbOKCancel: return vbOK;
        case vbAbortRetryIgnore: return vbAbort;
        case vbYesNoCancel:
        case vbYesNo: return vbYes;
        case vbRetryCancel: return vbRetry;
        // vbOKOnly and any button value from 6 to 15 answer OK.
        default: return vbOK;
        }
    }
};

class NullDialogs final : public DialogSeam {
public:
    // Every dialog behaves as if the user cancelled it.
    std::optional<QString> openFile(const FileDialogRequest &) override { return std::nullopt; }
    std::optional<QString> saveFile(const FileDialogRequest &) override { return std::nullopt; }
    std::optional<quint32> chooseColor(quint32) override { return std::nullopt; }
    std::optional<QString> chooseFolder(const QString &, const QString &) override { return std::nullopt; }
};

// Text and image are kept apart: setting one leaves the other in place, and only clear() empties
// both.
class MemoryClipboard final : public ClipboardSeam {
public:
    void clear() override
    {
        m_text.clear();
        m_image = QImage();
    }
    void setText(const QString &text) override { m_text = text; }
    QString text() const override { return m_text; }
    void setImage(const QImage &image) override { m_image = image; }
    QImage image() const override { return m_image; }

private:
    QString m_text;
    QImage m_image;
};

class NullLauncher final : public LauncherSeam {
public:
    bool openDefault(const QString &) override { return false; }
    bool startBrowser(const QString &) override { return false; }
    bool openFolder(const QString &) override { return false; }
};

class FixedScreen final : public ScreenSeam {
public:
    // Default metrics: 1024 by 768 pixels at 15 twips per pixel, with no fonts.
    ScreenMetrics metrics() const override { return {}; }
    QStringList fonts() const override { return {}; }
};

class RealMachine final : public MachineSeam {
public:
    std::optional<quint32> volumeSerial(QChar drive) const override
    {
        // Linux has no drive letters: the system volume "C" gets a stable number derived
        // from the machine's identity; the other letters have no volume.
        if (drive.toUpper() != QLatin1Char('C'))
            return std::nullopt;
        // The dbus copy is tried only when the first file cannot be opened, is shorter than 8
        // characters, or does not start with hex digits.
        for (const char *path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
            QFile f(QString::fromLatin1(path));
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QByteArray id = f.readAll().trimmed();
            if (id.size() < 8)
                continue;
            bool ok = false;
            // The first 8 hex digits make the 32-bit serial; an id beginning "3f2a9c01" gives
            // 0x3F2A9C01.
            const quint32 v = id.left(8).toUInt(&ok, 16);
            if (ok)
                return v;
        }
        return std::nullopt;
    }

    QStringList ipv4Addresses() const override
    {
        QStringList out;
        ifaddrs *list = nullptr;
        // When getifaddrs fails, the result is an empty list and nothing needs freeing.
        if (getifaddrs(&list) != 0)
            return out;
        for (ifaddrs *a = list; a; a = a->ifa_next) {
            if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET)
                continue;
            if (!(a->ifa_flags & IFF_UP) || (a->ifa_flags & IFF_LOOPBACK))
                continue;
            char buf[INET_ADDRSTRLEN] = {};
            const auto *sin = reinterpret_cast<const sockaddr_in *>(a->ifa_addr);
            if (inet_ntop(AF_INET, &sin->sin_addr, buf, sizeof buf))
                out << QString::fromLatin1(buf);
        }
        // The list is freed only after the loop, because the address strings are copied out of it
        // first.
        freeifaddrs(list);
        return out;
    }
};

class RealClock final : public ClockSeam {
public:
    // The timer starts when realClock() is first called, so tickMs counts from that moment.
    RealClock() { m_timer.start(); }
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    qint64 tickMs() const override { return m_timer.elapsed(); }

private:
    QElapsedTimer m_timer;
};

class RealRandom final : public RandomSeam {
public:
    // This is seeded once; realRandom() keeps a single instance, so every caller draws from one
    // sequence.
    RealRandom() : m_engine(std::random_device{}()) {}
    double next() override { return std::uniform_real_distribution<double>(0.0, 1.0)(m_engine); }

private:
    std::mt19937_64 m_engine;
};

class RealExit final : public ExitSeam {
public:
    void exitProcess(int code) override
    {
        // _exit skips destructors and atexit handlers, so buffered stdio output is flushed by hand
        // or it would be lost.
        std::fflush(nullptr);
        ::_exit(code);
    }
};

NullMessageBox g_nullMessageBox;
NullDialogs g_nullDialogs;
MemoryClipboard g_memoryClipboard;
NullLauncher g_nullLauncher;
FixedScreen g_fixedScreen;

// Every pointer stays null until install() sets it, so each accessor starts out on its fallback.
Services g_services;

template <class T>
T &pick(T *installed, T &fallback)
{
    return installed ? *installed : fallback;
}

} // namespace

MachineSeam &realMachine()
{
    static RealMachine m;
    return m;
}
ClockSeam &realClock()
{
    static RealClock c;
    return c;
}
RandomSeam &realRandom()
{
    static RealRandom r;
    return r;
}
ExitSeam &realExit()
{
    static RealExit e;
    return e;
}
InstanceLockSeam &realInstanceLock()
{
    static FileInstanceLock l;
    return l;
}

namespace {
// A folder of this user, not a link.
bool isOwnDir(const QByteArray &path, struct stat &st)
{
    // lstat does not follow a link, so a link to a folder fails the folder test here.
    return ::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid();
}

std::function<QString()> &userFilesProvider()
{
    static std::function<QString()> provider;
    return provider;
}
} // namespace

void setUserFilesFolder(std::function<QString()> provider) { userFilesProvider() = std::move(provider); }

QString userFilesFolder()
{
    const QString folder = userFilesProvider() ? userFilesProvider()() : QString();
    // A provider folder that does not exist, such as a removed data folder, falls back to the home
    // folder.
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

// For uid 1000 this gives "<temp>/kestrune-runtime-1000".
QString fallbackRuntimeDir() { return QDir::tempPath() + QStringLiteral("/kestrune-runtime-%1").arg(::getuid()); }

QString userRuntimeDir()
{
    struct stat st {};
    const QByteArray xdg = qgetenv("XDG_RUNTIME_DIR");
    // XDG_RUNTIME_DIR is used only when no group or other bits are set, i.e. (mode & 077) == 0.
    if (!xdg.isEmpty() && isOwnDir(xdg, st) && (st.st_mode & 077) == 0)
        return QFile::decodeName(xdg);
    const QString own = fallbackRuntimeDir();
    const QByteArray path = QFile::encodeName(own);
    // EEXIST is accepted because an existing folder is checked just below.
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return QString();
    // A folder someone else made under this name first, or one that others may write into (and
    // so may have put a lock file of their own there), is not ours to use. One that others may
    // only read is narrowed to the owner.
    if (!isOwnDir(path, st) || (st.st_mode & 022) != 0)
        return QString();
    // A folder with mode 0755 passes the write check (0755 & 022 == 0) and is narrowed to 0700; a
    // folder with mode 0775 is refused earlier.
    if ((st.st_mode & 077) != 0 && ::chmod(path.constData(), 0700) != 0)
        return QString();
    return own;
}

FileInstanceLock::~FileInstanceLock()
{
    // Closing the descriptor also releases the flock.
    if (m_fd >= 0)
        ::close(m_fd);
}

InstanceLockResult FileInstanceLock::acquire(const QString &path)
{
    // Asking again for the lock already held returns at once without reopening the file.
    if (m_fd >= 0 && path == m_path)
        return InstanceLockResult::Acquired;
    const QFileInfo info(path);
    const QByteArray folder = QFile::encodeName(info.path());
    const QByteArray name = QFile::encodeName(info.fileName());
    // Only one level is made, so the folder's parent must already exist.
    if (::mkdir(folder.constData(), 0700) != 0 && errno != EEXIST)
        raiseFileError(errno, info.path());
    // The folder is opened without following a link: through a link the lock, the settings and
    // the logins would go into some other folder, which would be narrowed for them.
    const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir < 0) {
        // errno is saved first because lstat may overwrite it. O_NOFOLLOW makes a link fail the
        // open, and lstat then tells a link apart from other failures.
        const int err = errno;
        struct stat link {};
        if (::lstat(folder.constData(), &link) == 0 && S_ISLNK(link.st_mode))
            return InstanceLockResult::LinkedFolder;
        raiseFileError(err, info.path());
    }
    struct stat st {};
    // fstat on the open descriptor checks the very folder that was opened, not whatever the name
    // points to now.
    if (::fstat(dir, &st) != 0) {
        const int err = errno;
        ::close(dir);
        raiseFileError(err, info.path());
    }
    // Another user's folder: whatever its mode, its owner can put files there at any time.
    if (st.st_uid != ::getuid()) {
        ::close(dir);
        return InstanceLockResult::ForeignFolder;
    }
    // A folder left open to others (an old installation, a copied folder) is closed before the
    // lock file is looked at, so from here on no one else can put a lock file of theirs there.
    if ((st.st_mode & 077) != 0 && ::fchmod(dir, st.st_mode & 07700) != 0) {
        // Reached when narrowing failed. The mask 07700 keeps the owner and special bits, so 0755
        // would have become 0700.
        const int err = errno;
        ::close(dir);
        raiseFileError(err, info.path());
    }
    // openat works inside the folder already checked, so renaming the folder afterwards cannot
    // redirect the file; O_NOFOLLOW refuses a link as the file itself.
    const int fd = ::openat(dir, name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    // errno is captured before close can change it.
    const int openErr = errno;
    ::close(dir);
    if (fd < 0)
        raiseFileError(openErr, path);
    // Anything other than a plain file at the path, such as a folder or FIFO, is reported as a
    // file error.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        raiseFileError(EACCES, path);
    }
    // A lock file that someone else made while the folder was open to them is not this user's
    // lock: whoever holds it must not keep the owner out, nor stand for the owner's copy.
    if (st.st_uid != ::getuid()) {
        ::close(fd);
        return InstanceLockResult::ForeignFile;
    }
    // LOCK_NB makes a lock held by another copy fail at once instead of blocking.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return InstanceLockResult::HeldElsewhere;
    }
    (void)::fchmod(fd, 0600);
    // An earlier lock on another path is released only after the new one is held.
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = fd;
    m_path = path;
    return InstanceLockResult::Acquired;
}

Services &services() { return g_services; }

// The whole set is swapped at once; the caller can restore the previous seams with install(old).
// Pointers are only stored, never owned.
Services install(const Services &s)
{
    Services old = g_services;
    g_services = s;
    return old;
}

MessageBoxSeam &messageBox() { return pick(g_services.messageBox, static_cast<MessageBoxSeam &>(g_nullMessageBox)); }
DialogSeam &dialogs() { return pick(g_services.dialogs, static_cast<DialogSeam &>(g_nullDialogs)); }
ClipboardSeam &clipboard() { return pick(g_services.clipboard, static_cast<ClipboardSeam &>(g_memoryClipboard)); }
LauncherSeam &launcher() { return pick(g_services.launcher, static_cast<LauncherSeam &>(g_nullLauncher)); }
ExitSeam &exitSeam() { return pick(g_services.exit, realExit()); }
ScreenSeam &screen() { return pick(g_services.screen, static_cast<ScreenSeam &>(g_fixedScreen)); }
MachineSeam &machine() { return pick(g_services.machine, realMachine()); }
ClockSeam &clock() { return pick(g_services.clock, realClock()); }
RandomSeam &random() { return pick(g_services.random, realRandom()); }
InstanceLockSeam &instanceLock() { return pick(g_services.instanceLock, realInstanceLock()); }

QString withDefaultSuffix(const QString &name, const QString &suffix)
{
    // When the name has no "/", lastIndexOf gives -1, so the file name is the whole name.
    const QString fileName = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    const QString dotted = QLatin1Char('.') + suffix;
    if (suffix.isEmpty() || fileName.isEmpty() || fileName.endsWith(dotted, Qt::CaseInsensitive))
        return name;
    // With suffix "txt": "docs/report" becomes "docs/report.txt", "report." becomes "report.txt",
    // and "REPORT.TXT" or "docs/" stay as they are.
    return fileName.endsWith(QLatin1Char('.')) ? name + suffix : name + dotted;
}

QString applicationTitle() { return QStringLiteral("Kestrune"); }

int MsgBox(const QString &text, int style) { return messageBox().show(text, style, applicationTitle()); }
int MsgBox(const QString &text, int style, const QString &title) { return messageBox().show(text, style, title); }

QString displayLineBreaks(const QString &text)
{
    QString out = text;
    // CR LF is replaced first; done the other way round, "a\r\nb" would end up with two line
    // breaks.
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

// Returns only when the installed exit seam returns.
void End(int code) { exitSeam().exitProcess(code); }

} // namespace platform
