#pragma once
// What most tests need: a fresh installation folder, the program-wide values as the start-up
// sets them, and the doubles of every platform seam.
#include "core/strarray.h"
#include "platform/testing/fakes.h"
#include "tests/support/waits.h"

#include <QByteArray>
#include <QWidget>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/types.h>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// Prints QStrings readably in failure messages.
std::string show(const QString &s);

QByteArray readBytes(const QString &path);
void writeBytes(const QString &path, const QByteArray &bytes);

// The number of the error f raises, 0 when it raises none; text, if given, receives its
// description.
int errorOf(const std::function<void()> &f, QString *text = nullptr);

// Saves a picture of a window, rendered by itself, for a look at it when KESTRUNE_SHOTS names a
// folder.
void saveShot(QWidget *w, const QString &name);

// A two-dimensional table of the given rows; every row is as wide as the first.
StrArray table(std::initializer_list<QStringList> rows);

// n bytes of a fixed pseudo-random sequence chosen by seed.
QByteArray randomBytes(qsizetype n, quint32 seed);

// The bytes of a plain picture of the given size in the given format ("JPG", "PNG", ...).
QByteArray imageBytes(int w, int h, const char *format);

// Files that stand where a picture is expected but hold none: text under a picture's name, an
// empty file and a JPEG cut off after 60 % of its bytes (whole, it would be 1000 x 420), each
// written into folder. Pairs of a short label and the file's path.
std::vector<std::pair<std::string, QString>> writeNonPictures(const QString &folder);

// A stand-in for an outside program: an executable script of the given name in a folder of its
// own that notes the arguments of every call and ends with the given status, after a pause of
// pauseMs when asked (kUntilEnded: a pause that only endPauses or the stand-in's end ends).
class StubProgram {
public:
    static constexpr int kUntilEnded = -1;
    StubProgram(const QString &name, int status, int pauseMs = 0);
    // Ends the pauses of calls still at work.
    ~StubProgram();
    StubProgram(const StubProgram &) = delete;
    StubProgram &operator=(const StubProgram &) = delete;
    QString path() const;
    QString folder() const { return m_dir.path(); }
    // One line per call so far: its arguments joined by blanks.
    QStringList calls() const;
    // Waits for a first call (a program started without waiting for it), up to ms.
    QStringList waitForCall(int ms = kHangMs) const;
    // The pauses of calls still at work (a call notes its pause once it has begun it).
    std::vector<pid_t> pauses() const;
    // Waits until a call is in its pause (pauses() is not empty), up to ms; true when one is.
    bool waitForPause(int ms = kHangMs) const;
    // Ends the pauses of calls at work: each call then ends with its status.
    void endPauses() const;

private:
    QTemporaryDir m_dir;
    QString m_name;
};

// The program search path is only the given folder while this lives.
class SearchPathScope {
public:
    explicit SearchPathScope(const QString &folder);
    ~SearchPathScope();
    SearchPathScope(const SearchPathScope &) = delete;
    SearchPathScope &operator=(const SearchPathScope &) = delete;

private:
    QByteArray m_previous;
};

class AppTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The temporary installation folder.
    QString installDir() const { return m_dir->path(); }
    platform::fakes::FakeEnvironment &env() { return *m_env; }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<platform::fakes::FakeEnvironment> m_env;
};

} // namespace testsupport

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE
