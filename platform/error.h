#pragma once
// Numbered failures: every routine that fails with a number (5 invalid argument, 6 overflow,
// 9 out of range, file errors with the system's code, 26001 for the JPEG writer, ...) throws
// VbError; window handlers catch it and show the message their window uses.
#include <QString>
#include <stdexcept>

namespace platform {

enum ErrNumber : int {
    errInvalidArgument = 5,
    errOverflow = 6,
    errOutOfRange = 9,
    errFileNotFound = 53,
    errFileAlreadyOpen = 55,
    errDiskFull = 61,
    errInputPastEnd = 62,
    errFileExists = 58,
    errPermissionDenied = 70,
    errPathFileAccess = 75,
    errPathNotFound = 76,
    errJpegWriter = 26001,
};

// The program's file name without its extension: the source of a numbered failure unless the
// raiser names another.
QString programName();

class VbError : public std::runtime_error {
public:
    VbError(int number, const QString &description);
    VbError(int number, const QString &description, const QString &source);
    explicit VbError(int number);

    int number() const noexcept { return m_number; }
    const QString &description() const noexcept { return m_description; }
    // Where the failure was raised: the program's name, or that name with the module's after a dot.
    const QString &source() const noexcept { return m_source; }

    // The classic description of a well-known error number ("Invalid procedure call or argument", ...).
    static QString standardDescription(int number);

private:
    int m_number;
    QString m_description;
    QString m_source;
};

// Raise a numbered failure with its standard description.
[[noreturn]] void raiseError(int number);
[[noreturn]] void raiseError(int number, const QString &description);
[[noreturn]] void raiseError(int number, const QString &description, const QString &source);

// Map an errno value of a failed file operation to the classic file error numbers. A missing
// entry is 53 for the file itself and 76 when a folder on the way to it is missing: give the
// path to tell the two apart.
int fileErrorFromErrno(int err);
int fileErrorFromErrno(int err, const QString &path);
[[noreturn]] void raiseFileError(int err, const QString &path);

} // namespace platform
