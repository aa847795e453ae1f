#pragma once
// The seams through which the program reaches the outside world. Each seam has a real
// implementation (installed by the program at start-up) and a test double (platform/testing).
// This header needs only QtCore and QtGui, so the core library can use the seams without
// linking Qt Widgets.
#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace platform {

// ---- message box ---------------------------------------------------------------------------
// Style flags and answers with the classic values, so that a style is "buttons + icon + default".
enum MsgStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};
enum MsgAnswer : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

inline int msgButtons(int style) { return style & 0x0F; }
inline int msgIcon(int style) { return style & 0x70; }
inline int msgDefaultButton(int style) { return style & 0x300; }

class MessageBoxSeam {
public:
    virtual ~MessageBoxSeam() = default;
    // Shows a modal message; returns the answer (vbOK, vbYes, ...).
    virtual int show(const QString &text, int style, const QString &title) = 0;
};

// The title used when a caller gives none.
QString applicationTitle();
int MsgBox(const QString &text, int style = vbOKOnly);
int MsgBox(const QString &text, int style, const QString &title);

// Text as a message box displays it: CR LF and lone CR or LF all become one line break.
QString displayLineBreaks(const QString &text);

// ---- open / save / colour / folder dialogs --------------------------------------------------
struct FileDialogRequest {
    QString title;
    // Filter in the "description|pattern|description|pattern" form, patterns separated by ";".
    QString filter;
    int filterIndex = 1; // 1-based, as the common dialog counts
    QString initialDir;
    QString fileName;
    // Save dialogs: the extension (without the dot) a chosen name gets when its file name does not
    // end in it already (in any case), also when the name holds a dot elsewhere, before the dialog
    // asks whether an existing file may be replaced. Empty: the name is returned as chosen.
    QString defaultSuffix;
};

// A chosen name with the default suffix of a save dialog: name + "." + suffix unless suffix is
// empty, the file name (the part after the last "/") is empty, or it ends in "." + suffix in any
// case; a file name that ends in a dot gets suffix alone.
QString withDefaultSuffix(const QString &name, const QString &suffix);

class DialogSeam {
public:
    virtual ~DialogSeam() = default;
    virtual std::optional<QString> openFile(const FileDialogRequest &request) = 0;
    virtual std::optional<QString> saveFile(const FileDialogRequest &request) = 0;
    // Colours are the platform's colour values: red in the low byte, then green, then blue.
    virtual std::optional<quint32> chooseColor(quint32 initial) = 0;
    virtual std::optional<QString> chooseFolder(const QString &title, const QString &initialDir) = 0;
};

// ---- clipboard ------------------------------------------------------------------------------
class ClipboardSeam {
public:
    virtual ~ClipboardSeam() = default;
    virtual void clear() = 0;
    virtual void setText(const QString &text) = 0;
    virtual QString text() const = 0;
    virtual void setImage(const QImage &image) = 0;
    virtual QImage image() const = 0;
};

// ---- launcher ------------------------------------------------------------------------------
class LauncherSeam {
public:
    virtual ~LauncherSeam() = default;
    // Opens a page address or a local file or folder with the desktop's default action.
    virtual bool openDefault(const QString &target) = 0;
    // Starts the fall-back web browser on an address.
    virtual bool startBrowser(const QString &url) = 0;
    // Opens a folder in the file manager.
    virtual bool openFolder(const QString &path) = 0;
};

// ---- process exit ---------------------------------------------------------------------------
class ExitSeam {
public:
    virtual ~ExitSeam() = default;
    // Ends the process at once. The test double records the call and returns, so callers
    // must return right after it.
    virtual void exitProcess(int code) = 0;
};
void End(int code = 0);

// ---- screen metrics -------------------------------------------------------------------------
struct ScreenMetrics {
    int widthPx = 1024;
    int heightPx = 768;
    int twipsPerPixelX = 15;
    int twipsPerPixelY = 15;
    int widthTwips() const { return widthPx * twipsPerPixelX; }
    int heightTwips() const { return heightPx * twipsPerPixelY; }
};

class ScreenSeam {
public:
    virtual ~ScreenSeam() = default;
    virtual ScreenMetrics metrics() const = 0;
    // Names of the installed fonts.
    virtual QStringList fonts() const = 0;
};

// ---- machine facts --------------------------------------------------------------------------
class MachineSeam {
public:
    virtual ~MachineSeam() = default;
    // The serial number of a volume by its drive letter, or nothing when there is none.
    virtual std::optional<quint32> volumeSerial(QChar drive) const = 0;
    // IPv4 addresses of the network adapters that are up, loopback excluded, in adapter order.
    virtual QStringList ipv4Addresses() const = 0;
};

// ---- clock and random numbers ---------------------------------------------------------------
class ClockSeam {
public:
    virtual ~ClockSeam() = default;
    virtual QDateTime now() const = 0;
    // Milliseconds since an arbitrary start, for measuring spans.
    virtual qint64 tickMs() const = 0;
};

class RandomSeam {
public:
    virtual ~RandomSeam() = default;
    // The next number r with 0 <= r < 1, from one process-wide generator seeded once.
    virtual double next() = 0;
};

// ---- one running copy -----------------------------------------------------------------------
enum class InstanceLockResult {
    Acquired,      // this process holds the lock: no other copy runs
    HeldElsewhere, // another copy holds it
    ForeignFolder, // the lock's folder belongs to another user: refused, nothing was changed
    ForeignFile,   // a file of another user stands at the lock's path: refused, left as it is
    LinkedFolder,  // the lock's folder is a symbolic link: refused, nothing was changed
};

class InstanceLockSeam {
public:
    virtual ~InstanceLockSeam() = default;
    // Takes the lock on the file at path. The lock ends with the process, also when it is
    // killed. Throws VbError (a file error) when the lock file cannot be made or opened.
    virtual InstanceLockResult acquire(const QString &path) = 0;
};

// Where file and folder dialogs start when their caller names no folder: the folder the program
// keeps the user's files in, as the provider says (the program gives the data-storage folder),
// or the home folder when there is no provider or its folder does not exist.
void setUserFilesFolder(std::function<QString()> provider);
QString userFilesFolder();

// The user's own runtime folder, for the files of a session (the browser engine's runtime
// files, the font configuration): $XDG_RUNTIME_DIR when it is a folder of this user that only
// the user may enter, otherwise fallbackRuntimeDir(), created owner-only. The fallback is used
// only when it is a folder (not a link) owned by the user that nobody else may write into; one
// that others may only read is narrowed to the owner. "" when neither is usable.
QString userRuntimeDir();
// The runtime folder the program makes for itself: "kestrune-runtime-<uid>" in the temporary
// folder.
QString fallbackRuntimeDir();

// The one-copy lock on a file: an advisory lock that the kernel drops when the process ends in
// any way, so a killed copy never leaves it behind. The file's folder is made owner-only when it
// is missing (one level); an existing folder of this user is narrowed to the owner before the
// file is opened, so nobody else can put a file there from then on, and a folder of another user
// is refused. A folder that is a symbolic link is refused before anything is changed or written
// through it, wherever it leads. The file is created owner-only and never followed through a
// symbolic link; a file of another user there is refused, one that is not a plain file is a file
// error.
class FileInstanceLock final : public InstanceLockSeam {
public:
    FileInstanceLock() = default;
    ~FileInstanceLock() override;
    FileInstanceLock(const FileInstanceLock &) = delete;
    FileInstanceLock &operator=(const FileInstanceLock &) = delete;
    InstanceLockResult acquire(const QString &path) override;

private:
    QString m_path;
    int m_fd = -1;
};

// ---- the set of seams -----------------------------------------------------------------------
struct Services {
    MessageBoxSeam *messageBox = nullptr;
    DialogSeam *dialogs = nullptr;
    ClipboardSeam *clipboard = nullptr;
    LauncherSeam *launcher = nullptr;
    ExitSeam *exit = nullptr;
    ScreenSeam *screen = nullptr;
    MachineSeam *machine = nullptr;
    ClockSeam *clock = nullptr;
    RandomSeam *random = nullptr;
    InstanceLockSeam *instanceLock = nullptr;
};

// The seams in force. Those nobody installed answer with the real non-visual implementations
// (machine, clock, random, lock, exit) or, for the visual ones, a silent stand-in that writes
// to standard error and gives the default answer.
Services &services();
// Replace the seams in force; returns the previous set.
Services install(const Services &s);

MessageBoxSeam &messageBox();
DialogSeam &dialogs();
ClipboardSeam &clipboard();
LauncherSeam &launcher();
ExitSeam &exitSeam();
ScreenSeam &screen();
MachineSeam &machine();
ClockSeam &clock();
RandomSeam &random();
InstanceLockSeam &instanceLock();

// Real non-visual implementations.
MachineSeam &realMachine();
ClockSeam &realClock();
RandomSeam &realRandom();
ExitSeam &realExit();
InstanceLockSeam &realInstanceLock();

} // namespace platform
