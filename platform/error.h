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

class VbError : public std::runtime_error {
public:
    VbError(int number, const QString &description);
    explicit VbError(int number);

    int number() const noexcept { return m_number; }
    const QString &description() const noexcept { return m_description; }

    // The classic description of a well-known error number ("Invalid procedure call or argument", ...).
    static QString standardDescription(int number);

private:
    int m_number;
    QString m_description;
};

// Raise a numbered failure with its standard description.
[[noreturn]] void raiseError(int number);
[[noreturn]] void raiseError(int number, const QString &description);

// Map an errno value of a failed file operation to the classic file error numbers.
int fileErrorFromErrno(int err);
[[noreturn]] void raiseFileError(int err, const QString &path);

} // namespace platform
