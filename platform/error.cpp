/*
 * Builds and throws the runtime's error exceptions: a VbError holds a number, a description and a
 * source that defaults to the executable's name. A number given without text takes its description
 * from standardDescription. File failures turn an errno value into a file error number, refining a
 * missing file into a missing folder when the path's folder is absent, then throw with the
 * standard text plus the path.
 */
#include "platform/error.h"
#include "platform/files.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

namespace platform {

QString programName()
{
    // Computed once, on the first call: the link target of /proc/self/exe without its last suffix,
    // so /usr/bin/kestrune-regsvr gives kestrune-regsvr; an unreadable link leaves it empty and
    // the fixed name is used.
    static const QString name = [] {
        const QString exe = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
        const QString base = QFileInfo(exe).completeBaseName();
        return base.isEmpty() ? QStringLiteral("Kestrune") : base;
    }();
    return name;
}

VbError::VbError(int number, const QString &description) : VbError(number, description, programName()) {}

VbError::VbError(int number, const QString &description, const QString &source)
    : std::runtime_error(description.toStdString()), m_number(number), m_description(description), m_source(source)
{
}

// Takes the standard text for the number, so VbError(13) carries Type mismatch.
VbError::VbError(int number) : VbError(number, standardDescription(number)) {}

QString VbError::standardDescription(int number)
{
    switch (number) {
    case errInvalidArgument: return QStringLiteral("Invalid procedure call or argument");
    case errOverflow: return QStringLiteral("Overflow");
    case 7: return QStringLiteral("Out of memory");
    case errOutOfRange: return QStringLiteral("Subscript out of range");
    case 11: return QStringLiteral("Division by zero");
    case 13: return QStringLiteral("Type mismatch");
    case 52: return QStringLiteral("Bad file name or number");
    case errFileNotFound: return QStringLiteral("File not found");
    case errFileAlreadyOpen: return QStringLiteral("File already open");
    case 57: return QStringLiteral("Device I/O error");
    case errFileExists: return QStringLiteral("File already exists");
    case errDiskFull: return QStringLiteral("Disk full");
    case errInputPastEnd: return QStringLiteral("Input past end of file");
    case errPermissionDenied: return QStringLiteral("Permission denied");
    case errPathFileAccess: return QStringLiteral("Path/File access error");
    case errPathNotFound: return QStringLiteral("Path not found");
    case 91: return QStringLiteral("Object variable or With block variable not set");
    case 429: return QStringLiteral("ActiveX component can't create object");
    // Any number not listed, such as 1000, gets the generic text.
    default: return QStringLiteral("Application-defined or object-defined error");
    }
}

void raiseError(int number) { throw VbError(number); }
void raiseError(int number, const QString &description) { throw VbError(number, description); }
void raiseError(int number, const QString &description, const QString &source)
{
    throw VbError(number, description, source);
}

int fileErrorFromErrno(int err)
{
    switch (err) {
    case ENOENT: return errFileNotFound;
    case ENOTDIR: return errPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS: return errPermissionDenied;
    case ENOSPC:
    case EDQUOT: return errDiskFull;
    case EEXIST: return errFileExists;
    case EISDIR: return errPathFileAccess;
    case EBUSY:
    case ETXTBSY: return errFileAlreadyOpen;
    // Any other errno value becomes 57, the device I/O error.
    default: return 57;
    }
}

int fileErrorFromErrno(int err, const QString &path)
{
    // A path that is not plain is no file, whatever folder it names: nothing is asked of it.
    if (err == ENOENT && !path.isEmpty() && files::isPlainPath(path)) {
        // For /a/b/c.txt missing while /a/b is absent too, the answer is path not found rather
        // than file not found.
        const QFileInfo file(path);
        if (!file.absoluteDir().exists())
            return errPathNotFound;
    }
    return fileErrorFromErrno(err);
}

void raiseFileError(int err, const QString &path)
{
    const int number = fileErrorFromErrno(err, path);
    // The path is appended to the description, as in File not found: /x/y; an empty path leaves
    // the bare text.
    QString text = VbError::standardDescription(number);
    if (!path.isEmpty())
        text += QStringLiteral(": ") + path;
    throw VbError(number, text);
}

} // namespace platform
