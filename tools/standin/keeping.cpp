#include "tools/standin/keeping.h"

#include "platform/error.h"
#include "platform/files.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace standin::keeping {
namespace {

// Other also covers an lstat failure other than ENOENT, so a path that cannot be inspected is
// treated like one that is neither a file nor a folder.
enum class Entry { None, File, Folder, Link, Other };

// What stands at a path, without following a link.
Entry entryAt(const QString &path)
{
    struct stat st {};
    // lstat rather than stat: a link is reported as a link and never resolved, which is how every
    // reader in this file refuses links.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return errno == ENOENT ? Entry::None : Entry::Other;
    if (S_ISLNK(st.st_mode))
        return Entry::Link;
    if (S_ISREG(st.st_mode))
        return Entry::File;
    return S_ISDIR(st.st_mode) ? Entry::Folder : Entry::Other;
}

QString digestOf(const QByteArray &bytes)
{
    // Lower-case hexadecimal, 40 characters: the form that get and digestsKeptAside match with
    // [0-9a-f]{40}.
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
}

void tell(const Log &log, const QString &line)
{
    // A default-constructed Log is empty, and logging then does nothing.
    if (log)
        log(line);
}

} // namespace

// ---- StateFolder ------------------------------------------------------------------------------

StateFolder::StateFolder(QString path, bool readable, Log log)
    : m_path(std::move(path)), m_readable(readable), m_log(std::move(log))
{
}

void StateFolder::log(const QString &line) const { tell(m_log, line); }

QString StateFolder::notKept() const
{
    QMutexLocker lock(&m_mutex);
    return m_notKept;
}

void StateFolder::stopKeeping(const QString &why)
{
    {
        QMutexLocker lock(&m_mutex);
        // Only the first reason is stored and logged; later calls return at once, so the message
        // appears once per run.
        if (!m_notKept.isEmpty())
            return;
        m_notKept = why;
    }
    tell(m_log, why + QStringLiteral("; nothing will be kept in this run: the accounts, agents and demo data given to "
                                     "the stand-in are served from memory, and what the program stores is refused"));
}

namespace {
// Counts the live GivenForTheRun objects on this thread only. Nested ones keep it above zero until
// the outermost ends, and other threads never see it.
thread_local int tGiven = 0;
}

GivenForTheRun::GivenForTheRun() { ++tGiven; }
GivenForTheRun::~GivenForTheRun() { --tGiven; }
bool GivenForTheRun::active() { return tGiven > 0; }

// ---- StateFile --------------------------------------------------------------------------------

StateFile::StateFile(std::shared_ptr<StateFolder> folder, const QString &name)
    : m_folder(std::move(folder)), m_path(m_folder->path() + QLatin1Char('/') + name),
      m_log([f = m_folder.get()](const QString &line) { f->log(line); })
{
}

void StateFile::refuse(const QString &why)
{
    // A default StateFile (empty path) and one already refused log nothing, so each file's refusal
    // is reported once.
    if (m_path.isEmpty() || m_refused)
        return;
    m_refused = true;
    tell(m_log, m_path + QStringLiteral(": ") + why + QStringLiteral("; it is left as it is, and what the stand-in stores "
                                                                     "there in this run is kept in memory only"));
}

void StateFile::keepAside(const QString &why)
{
    // When the folder is not kept, nothing will replace the file, so no copy aside is needed.
    if (!keeps() || notKept())
        return; // nothing replaces the file in this run
    try {
        const QString kept = platform::files::keepDamagedFile(m_path);
        if (!kept.isEmpty())
            tell(m_log, m_path + QStringLiteral(": ") + why + QStringLiteral("; kept as ") + kept);
    } catch (const platform::VbError &e) {
        // Without a copy aside, the original must not be replaced, so the file is refused and its
        // later saves return false.
        refuse(why + QStringLiteral(", and it cannot be kept aside (") + e.description() + QLatin1Char(')'));
    }
}

std::optional<QByteArray> StateFile::read()
{
    // A refused or pathless file, or a folder marked unreadable, reads as no file at all, so the
    // service starts from what it was given.
    if (!keeps() || (m_folder && !m_folder->readable()))
        return std::nullopt;
    // The entry is checked before reading, so a link or a folder at the path is refused rather
    // than followed.
    switch (entryAt(m_path)) {
    case Entry::None:
        return std::nullopt;
    case Entry::File:
        break;
    case Entry::Link:
        refuse(QStringLiteral("a symbolic link, which the stand-in does not follow"));
        return std::nullopt;
    default:
        refuse(QStringLiteral("not a file"));
        return std::nullopt;
    }
    try {
        return platform::files::readIfPresent(m_path);
    } catch (const platform::VbError &e) {
        // A read error refuses the file, so no later save replaces content that was never read.
        refuse(QStringLiteral("cannot be read (") + e.description() + QLatin1Char(')'));
        return std::nullopt;
    }
}

std::optional<QJsonValue> StateFile::parse(const QByteArray &bytes, bool array)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    // Both conditions must hold: valid JSON of the other kind (a list where an object is wanted)
    // is also treated as damaged.
    if (error.error == QJsonParseError::NoError && (array ? doc.isArray() : doc.isObject()))
        return array ? QJsonValue(doc.array()) : QJsonValue(doc.object());
    // The reason is the parser's message, or else the kind that was wrong when the JSON itself
    // parsed.
    keepDamaged(error.error != QJsonParseError::NoError ? error.errorString()
                                                        : (array ? QStringLiteral("not a list") : QStringLiteral("not an object")));
    return std::nullopt;
}

void StateFile::damagedAsRead(const QString &why)
{
    // Only a file still kept is set aside; for a refused or default file this does nothing.
    if (keeps())
        keepDamaged(why);
}

void StateFile::keepDamaged(const QString &why)
{
    // The folder is not written, so no copy is made. m_damaged still tells the caller to start
    // afresh, and the file on disk stays untouched.
    if (notKept()) {
        // Nothing is written in this run, a copy aside neither: the file stays as it is, unread.
        m_damaged = true;
        tell(m_log, m_path + QStringLiteral(": damaged (") + why + QStringLiteral("); left as it is, and not read"));
        return;
    }
    // Its bytes are kept aside before anything replaces the file; the copy is made exclusively,
    // so no earlier copy is ever written over.
    QString kept;
    try {
        kept = platform::files::keepDamagedFile(m_path);
    } catch (const platform::VbError &e) {
        // Without a copy the original must not be replaced: it is refused instead of marked
        // damaged, and later saves to it return false.
        refuse(QStringLiteral("damaged (") + why + QStringLiteral("), and it cannot be kept aside (") + e.description() +
               QLatin1Char(')'));
        return;
    }
    // Marked damaged only once the copy exists, so that a following save may replace the original.
    m_damaged = true;
    tell(m_log, kept.isEmpty() ? m_path + QStringLiteral(": empty; started afresh")
                               : m_path + QStringLiteral(": damaged (") + why + QStringLiteral("); kept as ") + kept +
                                     QStringLiteral(", and started afresh"));
}

std::optional<QJsonObject> StateFile::loadObject()
{
    const std::optional<QByteArray> bytes = read();
    if (!bytes)
        return std::nullopt;
    const std::optional<QJsonValue> value = parse(*bytes, false);
    // parse answers only a value of the kind asked for, so the conversion keeps it whole.
    return value ? std::optional<QJsonObject>(value->toObject()) : std::nullopt;
}

std::optional<QJsonArray> StateFile::loadArray()
{
    const std::optional<QByteArray> bytes = read();
    if (!bytes)
        return std::nullopt;
    const std::optional<QJsonValue> value = parse(*bytes, true);
    return value ? std::optional<QJsonArray>(value->toArray()) : std::nullopt;
}

bool StateFile::write(const QByteArray &bytes) const
{
    // A refused or default file writes nothing and reports failure.
    if (!keeps())
        return false;
    // Keeping has stopped: data given for the run counts as stored (it is served from memory), and
    // anything else is refused with false.
    if (notKept())
        return GivenForTheRun::active();
    try {
        // Parent folders are made first, so that a missing folder does not make the write fail.
        platform::files::makeFolders(QFileInfo(m_path).path());
        // The rename replaces whatever stands at the path itself: a link put there meanwhile is
        // replaced, never followed.
        platform::files::writeFileAtomic(m_path, bytes);
    } catch (const platform::VbError &e) {
        const QString why = m_path + QStringLiteral(": cannot be written (") + e.description() + QLatin1Char(')');
        // A failed write of run-given data stops keeping for the whole folder and still reports
        // success, so the data is served from memory. Any other failure affects this file alone,
        // and the earlier file stays.
        if (m_folder && GivenForTheRun::active()) {
            m_folder->stopKeeping(why);
            return true;
        }
        tell(m_log, why + QStringLiteral("; the previous file stays"));
        return false;
    }
    return true;
}

bool StateFile::save(const QJsonObject &object) const
{
    // Objects are written compact and lists indented (toJson's default); both parse the same way
    // on reading.
    return write(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

bool StateFile::save(const QJsonArray &array) const { return write(QJsonDocument(array).toJson()); }

// ---- reading as written -----------------------------------------------------------------------

namespace {

// Words for the types named in unwritten's messages; Null and Undefined both fall to "null".
QString typeName(QJsonValue::Type type)
{
    switch (type) {
    case QJsonValue::String:
        return QStringLiteral("a text");
    case QJsonValue::Double:
        return QStringLiteral("a number");
    case QJsonValue::Array:
        return QStringLiteral("a list");
    case QJsonValue::Object:
        return QStringLiteral("an object");
    case QJsonValue::Bool:
        return QStringLiteral("true or false");
    default:
        return QStringLiteral("null");
    }
}

QString quoted(const QString &text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

} // namespace

QString unwritten(const QJsonValue &value, const QList<Key> &keys, const QString &where)
{
    if (!value.isObject())
        return where + QStringLiteral(" is not an object");
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        const auto key = std::find_if(keys.begin(), keys.end(), [&](const Key &k) { return k.name == it.key(); });
        if (key == keys.end())
            return where + QStringLiteral(" holds the key ") + quoted(it.key()) + QStringLiteral(", which the stand-in does not write");
        // The type must match exactly, so a Double key holding a string, or holding null, fails.
        if (it.value().type() != key->type)
            return where + QStringLiteral(": ") + quoted(it.key()) + QStringLiteral(" is not ") + typeName(key->type);
    }
    // Second pass: keys marked always must be present. Example: with name (String, always) and
    // note (String, optional), {"name":"x"} gives "" and {"note":"y"} gives where + " has no
    // "name"".
    for (const Key &k : keys)
        if (k.always && !object.contains(k.name))
            return where + QStringLiteral(" has no ") + quoted(k.name);
    return QString();
}

QString unwrittenTexts(const QJsonValue &value, const QString &where)
{
    if (!value.isArray())
        return where + QStringLiteral(" is not a list");
    for (const QJsonValue &v : value.toArray())
        if (!v.isString())
            return where + QStringLiteral(" holds something other than a text");
    return QString();
}

QStringList textsOf(const QJsonValue &value)
{
    QStringList out;
    // A non-text element would become an empty text, so callers check with unwrittenTexts first.
    for (const QJsonValue &v : value.toArray())
        out << v.toString();
    return out;
}

QString readTextRows(const QJsonValue &value, const QString &where, const QString &row, qsizetype width,
                     QMap<QString, QList<QStringList>> *out)
{
    // toObject of a non-object gives an empty object, so nothing is read and "" is answered.
    const QJsonObject o = value.toObject();
    for (auto it = o.begin(); it != o.end(); ++it) {
        // Example: where "the site" and key "alice" give "the site of alice"; with row "an
        // upload", each row is named "an upload of the site of alice".
        const QString at = where + QStringLiteral(" of ") + it.key();
        if (!it.value().isArray())
            return at + QStringLiteral(" is not a list");
        const QString rowAt = row + QStringLiteral(" of ") + at;
        QList<QStringList> rows;
        for (const QJsonValue &r : it.value().toArray()) {
            if (const QString fault = unwrittenTexts(r, rowAt); !fault.isEmpty())
                return fault;
            // Example: with width 3, a row of two texts fails with "does not have 3 fields"; width
            // 0 accepts rows of any length.
            if (width != 0 && r.toArray().size() != width)
                return rowAt + QStringLiteral(" does not have %1 fields").arg(width);
            rows << textsOf(r);
        }
        // A key's rows are inserted only once all of them read well, but rows of earlier keys stay
        // in out when a later key fails.
        out->insert(it.key(), rows);
    }
    return QString();
}

// ---- FolderLock -------------------------------------------------------------------------------

namespace {

QString errorText(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

// The process number that the holder of a lock file wrote into it ("" when none).
QString holderOf(int fd)
{
    char buffer[32] = {};
    // At most 31 bytes are read from offset 0, which leaves the buffer zero-terminated; a failed
    // or empty read gives "".
    const ssize_t got = ::pread(fd, buffer, sizeof buffer - 1, 0);
    return QString::fromLatin1(buffer, got > 0 ? int(got) : 0).trimmed();
}

QString inUse(const QString &folder, const QString &holder)
{
    return QStringLiteral("the state folder ") + folder + QStringLiteral(" is in use by another stand-in") +
           (holder.isEmpty() ? QString() : QStringLiteral(" (process ") + holder + QLatin1Char(')')) +
           QStringLiteral("; end that one first, or give this one another state folder");
}

} // namespace

FolderLock::FolderLock(const QString &folder)
{
    const QString path = folder + QStringLiteral("/standin.lock");
    try {
        // The folder must exist before the lock file can be opened in it; if making it fails,
        // m_readable stays false and nothing is read.
        platform::files::makeFolders(folder);
    } catch (const platform::VbError &e) {
        m_unwritable = QStringLiteral("the state folder ") + folder + QStringLiteral(" cannot be created (") + e.description() +
                       QLatin1Char(')');
        return;
    }
    const QByteArray name = QFile::encodeName(path);
    // O_NOFOLLOW makes open fail with ELOOP on a link. O_NONBLOCK keeps open from blocking on a
    // special file, which the fstat check below then rejects.
    int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    bool shared = false;
    if (fd < 0) {
        const int err = errno;
        if (err == ELOOP) {
            m_unwritable = path + QStringLiteral(": a symbolic link, which the stand-in does not follow; the state folder is not used");
            return;
        }
        // Not to be written (a read-only folder or mount, a full disk): the folder is read as it
        // is, under a shared lock when there is a lock file.
        m_unwritable = QStringLiteral("the state folder ") + folder + QStringLiteral(" cannot be written (") + errorText(err) +
                       QLatin1Char(')');
        fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) {
            // No lock file: no stand-in keeps the folder, as one would have made it.
            m_readable = errno == ENOENT;
            return;
        }
        shared = true;
    }
    struct stat st {};
    // A folder or device named standin.lock is not a lock file, so the state folder is not used.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        m_unwritable = path + QStringLiteral(": not a file; the state folder is not used");
        m_readable = false;
        return;
    }
    // LOCK_NB makes a conflicting holder fail at once with EWOULDBLOCK instead of waiting; an
    // exclusive request conflicts with any holder, a shared one only with an exclusive holder.
    if (::flock(fd, (shared ? LOCK_SH : LOCK_EX) | LOCK_NB) != 0) {
        const int err = errno;
        // The holder's number is read through the descriptor before it is closed.
        const QString holder = holderOf(fd);
        ::close(fd);
        if (err == EWOULDBLOCK) {
            m_refusal = inUse(folder, holder);
            m_unwritable.clear();
        } else {
            m_unwritable = path + QStringLiteral(": cannot be locked (") + errorText(err) + QStringLiteral("); the state folder is not used");
            m_readable = false;
        }
        return;
    }
    // The descriptor stays open for the run, and the lock lasts as long as it. Under a shared lock
    // m_unwritable is still set, so held() is false while readable() is true.
    m_fd = fd;
    m_readable = true;
}

void FolderLock::nameHolder()
{
    // Does nothing under a shared lock or without a lock, so only the exclusive holder writes into
    // the file.
    if (!held())
        return;
    // The process number only serves the message of a stand-in refused: the lock is held either way.
    const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
    // Truncated first, so a shorter number leaves no digits of an earlier holder behind; a failure
    // is ignored.
    const bool named = ::ftruncate(m_fd, 0) == 0 && ::pwrite(m_fd, pid.constData(), size_t(pid.size()), 0) == pid.size();
    Q_UNUSED(named);
}

FolderLock::~FolderLock()
{
    if (m_fd >= 0)
        ::close(m_fd); // releases the lock
}

QString writeRefusal(const QString &folder)
{
    try {
        platform::files::AtomicFile probe(folder + QStringLiteral("/standin.probe"));
        // 8 KiB are written and flushed so that a disk too full to take data fails here; the file
        // is then abandoned rather than committed.
        probe.append(QByteArray(8192, '\n'));
        probe.flush();
        probe.abandon();
    } catch (const platform::VbError &e) {
        return QStringLiteral("the state folder ") + folder + QStringLiteral(" cannot be written (") + e.description() +
               QLatin1Char(')');
    }
    return QString();
}

// ---- what a damaged list names ----------------------------------------------------------------

QSet<QString> digestsKeptAside(const QString &path)
{
    QSet<QString> out;
    if (path.isEmpty())
        return out;
    static const QRegularExpression digest(QStringLiteral("[0-9a-f]{40}"));
    const QFileInfo file(path);
    const QDir folder = file.dir();
    // Matches the copies named path.damaged, path.damaged2 and so on in the same folder, hidden
    // ones included.
    for (const QString &name : folder.entryList({file.fileName() + QStringLiteral(".damaged*")}, QDir::Files | QDir::Hidden)) {
        const QString copy = folder.filePath(name);
        // Links and folders among the copies are skipped, never followed, and an unreadable copy
        // is skipped as well.
        if (entryAt(copy) != Entry::File)
            continue;
        std::optional<QByteArray> bytes;
        try {
            bytes = platform::files::readIfPresent(copy);
        } catch (const platform::VbError &) {
            continue;
        }
        if (!bytes)
            continue;
        // Scanned as Latin-1 text, so a copy that no longer parses still yields every 40-digit
        // run. Matches do not overlap: a run of 64 digits yields only its first 40.
        const QString text = QString::fromLatin1(*bytes);
        for (auto it = digest.globalMatch(text); it.hasNext();)
            out.insert(it.next().captured());
    }
    return out;
}

// ---- Blobs ------------------------------------------------------------------------------------

Blobs::Blobs(std::shared_ptr<StateFolder> state, const QString &name)
    : m_state(std::move(state)), m_folder(m_state->path() + QLatin1Char('/') + name),
      m_log([f = m_state.get()](const QString &line) { f->log(line); })
{
    // Nothing is inspected when the state folder is not read.
    if (!m_state->readable())
        return;
    const Entry entry = entryAt(m_folder);
    // A missing folder is accepted here; ready creates it on the first put.
    if (entry == Entry::None || entry == Entry::Folder)
        return;
    m_refused = true;
    tell(m_log, m_folder + (entry == Entry::Link ? QStringLiteral(": a symbolic link, which the stand-in does not follow")
                                                 : QStringLiteral(": not a folder")) +
                    QStringLiteral("; nothing is read, written or removed there"));
}

QString Blobs::pathOf(const QString &name) const { return m_folder + QLatin1Char('/') + name; }

bool Blobs::ready()
{
    // Nothing is written when the folder was refused or the state folder has stopped being kept.
    if (m_folder.isEmpty() || m_refused || (m_state && !m_state->notKept().isEmpty()))
        return false;
    Entry entry = entryAt(m_folder);
    if (entry == Entry::None) {
        try {
            platform::files::makeFolders(m_folder);
        } catch (const platform::VbError &e) {
            failed(m_folder + QStringLiteral(": cannot be created (") + e.description() + QLatin1Char(')'));
            return false;
        }
        // Checked again after creating, so something other than a folder found there is still
        // refused.
        entry = entryAt(m_folder);
    }
    if (entry == Entry::Folder)
        return true;
    m_refused = true;
    tell(m_log, m_folder + QStringLiteral(": not a folder of its own; nothing is read, written or removed there"));
    return false;
}

QString Blobs::put(const QByteArray &bytes)
{
    if (!ready())
        return {};
    const QString name = digestOf(bytes);
    const QString path = pathOf(name);
    try {
        if (entryAt(path) == Entry::File) {
            // The same bytes there already: unless a list read here names them, they may belong
            // to a list that could not be read, so they are not this object's to remove.
            if (platform::files::readIfPresent(path) == bytes)
                return name;
            // The file's content does not match its name: it is copied aside before being
            // overwritten. If copying fails, the catch below runs and nothing is written.
            const QString kept = platform::files::keepDamagedFile(path);
            tell(m_log, path + QStringLiteral(": does not hold the bytes its name stands for; kept as ") + kept +
                            QStringLiteral(" and written again"));
        }
        platform::files::writeFileAtomic(path, bytes);
    } catch (const platform::VbError &e) {
        failed(path + QStringLiteral(": cannot be written (") + e.description() + QLatin1Char(')'));
        return {};
    }
    // Only now does the name count for keepOnly. Equal bytes already present return earlier
    // without this, so this object never removes them.
    m_known.insert(name);
    return name;
}

void Blobs::failed(const QString &why)
{
    // Run-given bytes that cannot be written stop keeping for the whole folder; other failures are
    // only logged.
    if (m_state && GivenForTheRun::active())
        m_state->stopKeeping(why);
    else
        tell(m_log, why);
}

std::optional<QByteArray> Blobs::get(const QString &name)
{
    // Anchored: only exactly 40 lower-case hex digits pass, so a name can hold no slash or dot and
    // cannot reach outside the folder.
    static const QRegularExpression digest(QStringLiteral("^[0-9a-f]{40}$"));
    if (m_folder.isEmpty() || m_refused || (m_state && !m_state->readable()) || !digest.match(name).hasMatch())
        return std::nullopt;
    const QString path = pathOf(name);
    switch (entryAt(path)) {
    case Entry::None:
        return std::nullopt;
    case Entry::File:
        break;
    default:
        tell(m_log, path + QStringLiteral(": not a file of the folder's own (a link?); not read"));
        return std::nullopt;
    }
    std::optional<QByteArray> bytes;
    try {
        bytes = platform::files::readIfPresent(path);
    } catch (const platform::VbError &e) {
        tell(m_log, path + QStringLiteral(": cannot be read (") + e.description() + QLatin1Char(')'));
        return std::nullopt;
    }
    if (!bytes)
        return std::nullopt;
    // The content is checked against its name; a mismatch is not served, even when no copy aside
    // could be made.
    if (digestOf(*bytes) != name) {
        QString kept;
        try {
            kept = platform::files::keepDamagedFile(path);
        } catch (const platform::VbError &e) {
            kept = QStringLiteral("nowhere (") + e.description() + QLatin1Char(')');
        }
        tell(m_log, path + QStringLiteral(": does not hold the bytes its name stands for; kept as ") + kept +
                        QStringLiteral(", and not served"));
        return std::nullopt;
    }
    // A verified read makes the name removable by keepOnly, as a put does.
    m_known.insert(name);
    return bytes;
}

void Blobs::keepOnly(const QSet<QString> &names)
{
    // Nothing is removed when the folder was refused, the state folder is not kept, or the path is
    // no longer a folder.
    if (m_folder.isEmpty() || m_refused || (m_state && !m_state->notKept().isEmpty()) || entryAt(m_folder) != Entry::Folder)
        return;
    for (auto it = m_known.begin(); it != m_known.end();) {
        // Example: with m_known {a, b, c}, names {a} and spared {b}, only c's file is unlinked and
        // c is dropped from m_known.
        if (names.contains(*it) || m_spared.contains(*it)) {
            ++it;
            continue;
        }
        const QByteArray path = QFile::encodeName(pathOf(*it));
        // A file already gone counts as removed; any other failure keeps the name so a later call
        // tries again.
        if (::unlink(path.constData()) != 0 && errno != ENOENT) {
            ++it; // tried again after the next change
            continue;
        }
        it = m_known.erase(it);
    }
}

} // namespace standin::keeping
