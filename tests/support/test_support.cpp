/*
 * Implements the shared test helpers: file input and output, error capture, table and byte
 * builders, a stub executable that logs its calls, a search-path override and the AppTest fixture.
 * StubProgram writes a shell script into its own temporary folder. Each call appends its arguments
 * to a ".calls" file beside the script, and a call asked to pause starts a sleep child whose
 * process number goes to ".pauses". calls(), pauses(), the waits and endPauses all read those
 * files from outside the event loop. AppTest::SetUp makes a fresh installation folder before
 * resetting the globals, and TearDown undoes its steps in reverse order.
 */
#include "tests/support/test_support.h"

#include "core/globals.h"
#include "core/paths.h"
#include "platform/error.h"
#include "platform/gui/form.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QRandomGenerator>
#include <QThread>

#include <csignal>
#include <sys/types.h>

namespace testsupport {

std::string show(const QString &s) { return s.toStdString(); }

void saveShot(QWidget *w, const QString &name)
{
    // With the variable unset no picture is grabbed, so ordinary runs pay nothing for shots.
    const QString dir = qEnvironmentVariable("KESTRUNE_SHOTS");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    // A missing or unreadable file reads as empty bytes, like an empty file, so calls() and
    // pauses() answer empty before any call has written its log.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // Truncate stops a shorter write from leaving the tail of an earlier file; the throw keeps a
    // test from going on without the file it needs.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write " + path.toStdString());
    f.write(bytes);
}

int errorOf(const std::function<void()> &f, QString *text)
{
    // Only VbError is caught; any other exception goes on to the test.
    try {
        f();
    } catch (const platform::VbError &e) {
        if (text)
            *text = e.description();
        return e.number();
    }
    return 0;
}

StrArray table(std::initializer_list<QStringList> rows)
{
    // The column count comes from the first row; a shorter later row leaves its remaining cells as
    // the table created them.
    StrArray t = StrArray::table(qsizetype(rows.size()), rows.begin()->size());
    qsizetype r = 0;
    for (const QStringList &row : rows) {
        for (qsizetype c = 0; c < row.size(); ++c)
            t(r, c) = row[c];
        ++r;
    }
    return t;
}

QByteArray randomBytes(qsizetype n, quint32 seed)
{
    // A generator seeded this way repeats its sequence, so randomBytes(4, 1) answers the same four
    // bytes on every call.
    QRandomGenerator gen(seed);
    QByteArray b(n, '\0');
    for (qsizetype i = 0; i < n; ++i)
        b[i] = char(gen.bounded(256));
    return b;
}

QByteArray imageBytes(int w, int h, const char *format)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

std::vector<std::pair<std::string, QString>> writeNonPictures(const QString &folder)
{
    // The cut keeps integer 6/10 of the bytes: a 10,000-byte JPEG keeps its first 6,000, so its
    // header reads but its data ends early.
    const QByteArray wide = imageBytes(1000, 420, "JPG");
    const std::pair<const char *, QByteArray> files[] = {
        {"fake.jpg", QStringLiteral("这不是图片，只是一段文字。").toUtf8()},
        {"empty.jpg", QByteArray()},
        {"cut.jpg", wide.left(wide.size() * 6 / 10)},
    };
    std::vector<std::pair<std::string, QString>> out;
    for (const auto &[name, bytes] : files) {
        const QString path = core::paths::join(folder, QString::fromLatin1(name));
        writeBytes(path, bytes);
        out.emplace_back(name, path);
    }
    return out;
}

StubProgram::StubProgram(const QString &name, int status, int pauseMs) : m_name(name)
{
    // $0 is the script's own path, so the log lands at path() + ".calls"; "$*" joins the arguments
    // by single blanks, one line per call.
    QString script = QStringLiteral("#!/bin/sh\necho \"$*\" >> \"$0.calls\"\n");
    // The pause runs as a child whose number is noted, so that the stand-in can end it early.
    // A pause until ended lasts an hour, which no test takes, so that a pause the stand-in could
    // not end (its number not yet noted) does not outlive the test run by much.
    if (pauseMs > 0 || pauseMs == kUntilEnded)
        script += QStringLiteral("/bin/sleep %1 &\necho $! >> \"$0.pauses\"\nwait $!\n")
                      .arg(pauseMs == kUntilEnded ? 3600.0 : pauseMs / 1000.0);
    // The status is returned only after any pause, so a call that is ended early still exits with
    // it.
    script += QStringLiteral("exit %1\n").arg(status);
    writeBytes(path(), script.toUtf8());
    // Owner read, write and execute only, so the script can be started by its path or through a
    // search path.
    QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

StubProgram::~StubProgram()
{
    // A call still in its pause is ended, so that no stand-in outlives the test.
    for (const pid_t pid : pauses())
        ::kill(pid, SIGKILL);
}

std::vector<pid_t> StubProgram::pauses() const
{
    std::vector<pid_t> pids;
    // One process number per line; the empty piece after the final newline fails toLongLong and is
    // skipped.
    for (const QByteArray &line : readBytes(path() + QStringLiteral(".pauses")).split('\n')) {
        bool ok = false;
        const pid_t pid = pid_t(line.trimmed().toLongLong(&ok));
        // Only the pause itself: the number may have gone to another process since.
        if (ok && pid > 0 && readBytes(QStringLiteral("/proc/%1/cmdline").arg(pid)).startsWith("/bin/sleep"))
            pids.push_back(pid);
    }
    return pids;
}

void StubProgram::endPauses() const
{
    for (const pid_t pid : pauses())
        ::kill(pid, SIGTERM);
}

// The script lives in the QTemporaryDir, which is removed together with its logs when the
// StubProgram is destroyed.
QString StubProgram::path() const { return m_dir.path() + QLatin1Char('/') + m_name; }

QStringList StubProgram::calls() const
{
    QString text = QString::fromUtf8(readBytes(path() + QStringLiteral(".calls")));
    // Dropping the final newline keeps split from adding an empty last call; with no log the
    // answer is an empty list.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

QStringList StubProgram::waitForCall(int ms) const
{
    // The caller is another process, so polling the log is done without the event loop; after the
    // limit it still answers whatever calls exist, possibly none.
    waitOutsideLoop([this] { return !calls().isEmpty(); }, ms);
    return calls();
}

bool StubProgram::waitForPause(int ms) const
{
    return waitOutsideLoop([this] { return !pauses().empty(); }, ms);
}

SearchPathScope::SearchPathScope(const QString &folder) : m_previous(qgetenv("PATH"))
{
    // PATH is replaced, not extended, so only programs in folder are found by name.
    qputenv("PATH", QFile::encodeName(folder));
}

SearchPathScope::~SearchPathScope() { qputenv("PATH", m_previous); }

void AppTest::SetUp()
{
    // Each test gets its own folder; a failed ASSERT in SetUp ends SetUp, and GoogleTest then
    // skips the test body.
    m_dir = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(m_dir->isValid());
    // The new folder is in force before the globals and start-up values are set.
    core::paths::setInstallDir(m_dir->path());
    core::resetGlobals();
    core::setStartupValues();
    m_env = std::make_unique<platform::fakes::FakeEnvironment>();
}

void AppTest::TearDown()
{
    // The modal handler is cleared and unloaded forms are flushed while the fake environment still
    // exists; the remaining steps undo SetUp in reverse.
    platform::FormBase::setModalHandler({});
    platform::flushUnloadedForms();
    m_env.reset();
    core::resetGlobals();
    core::paths::setInstallDir(QString());
    m_dir.reset();
}

} // namespace testsupport
