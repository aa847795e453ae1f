#pragma once
// How the stand-in's services keep what the program changes in the state folder, so that a
// stand-in started again on the same folder answers as the last one did.
//
// Each service keeps one JSON file of its own in the folder, replaced whole (temporary file and
// rename) after every change. Bytes (the pictures of the picture space) are kept beside it as
// files named by their SHA-1 digest, written before the file that names them, so that a stand-in
// ended at any moment leaves a file whose bytes are all there.
//
// What the owner stored is never lost to damage: a file that cannot be read as it was written (not
// JSON, or JSON whose keys and values are not those the stand-in writes) is kept aside (name +
// ".damaged", ".damaged2", ...) before anything replaces it, and the log says so; a copy kept
// aside is never written over. Only entries of the state folder itself are read or written: a
// symbolic link standing where a state file or the pictures folder belongs is refused, never
// followed. One stand-in at a time keeps a state folder: it holds the lock of the folder
// (FolderLock) before it reads or writes anything there.
//
// A state folder that can be read but not written (a read-only folder or mount, a full disk) is
// read, and nothing is written there in that run (StateFolder::notKept); the log says so once.
// What the one who runs the stand-in gives it for the run (the demo accounts, agents and
// pictures: GivenForTheRun) is then served from memory; what the program stores is refused.
#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QMap>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace standin::keeping {

// Where the stand-in tells the one who runs it what it found in its state folder.
using Log = std::function<void(const QString &)>;

// The state folder of one stand-in as this run uses it, shared by its state files: whether its
// files may be read, and whether it is written.
class StateFolder {
public:
    StateFolder(QString path, bool readable, Log log);

    const QString &path() const { return m_path; }
    // False when the folder is not read at all (it cannot be made, or its lock is a link).
    bool readable() const { return m_readable; }
    void log(const QString &line) const;
    // Why nothing is written into the folder in this run; "" while it is written.
    QString notKept() const;
    // From now on nothing is written into the folder in this run (a write failed, the folder is
    // read-only); the log says so, and why, the first time only.
    void stopKeeping(const QString &why);

private:
    QString m_path;
    bool m_readable = true;
    Log m_log;
    mutable QMutex m_mutex;
    QString m_notKept;
};

// While one lives on a thread, what that thread stores is given for the run by the one who runs
// the stand-in (the accounts and agents of its command line, the demo data): it is served even
// when the state folder does not take it. The first such store that the folder does not take
// stops the keeping for the run (StateFolder::stopKeeping).
class GivenForTheRun {
public:
    GivenForTheRun();
    ~GivenForTheRun();
    GivenForTheRun(const GivenForTheRun &) = delete;
    GivenForTheRun &operator=(const GivenForTheRun &) = delete;
    static bool active();
};

// One state file: read once when its service starts, replaced whole after every change.
class StateFile {
public:
    StateFile() = default; // keeps nothing
    // The file of that name in the state folder.
    StateFile(std::shared_ptr<StateFolder> folder, const QString &name);

    bool keeps() const { return !m_path.isEmpty() && !m_refused; }
    // True when the state folder is not written in this run: a save then succeeds only for what
    // is given for the run, and writes nothing.
    bool notKept() const { return m_folder && !m_folder->notKept().isEmpty(); }
    const QString &path() const { return m_path; }

    // The kept object (or array); nothing when there is no file. A file that is not JSON of that
    // kind is damaged: it is kept aside and counts as none (damaged() tells). A link at the path,
    // a file that cannot be read, or a damaged one that cannot be kept aside is refused: nothing
    // is read from it and nothing written over it while this stand-in runs.
    std::optional<QJsonObject> loadObject();
    std::optional<QJsonArray> loadArray();
    bool damaged() const { return m_damaged; }
    // A file that parses but does not read as the stand-in writes it (why says where): damaged
    // as one that does not parse, so the caller starts afresh from what it was given, and the
    // file as it was is kept aside first (refused when it cannot be).
    void damagedAsRead(const QString &why);

    // Replaces the file; false (and the log says why) when it was not written, and then the
    // previous file stays. Nothing is written for a file that keeps nothing.
    bool save(const QJsonObject &object) const;
    bool save(const QJsonArray &array) const;

    // Keeps a copy of the file as it is aside (as a damaged file) before it is next replaced,
    // saying why; when no copy can be made, the file is refused.
    void keepAside(const QString &why);
    // Stops keeping the file for this run: the log gives the reason.
    void refuse(const QString &why);

private:
    std::optional<QByteArray> read();
    // The bytes if they parse as JSON of the kind asked for; otherwise the file is kept aside.
    std::optional<QJsonValue> parse(const QByteArray &bytes, bool array);
    void keepDamaged(const QString &why);
    bool write(const QByteArray &bytes) const;

    std::shared_ptr<StateFolder> m_folder;
    QString m_path;
    Log m_log;
    bool m_refused = false;
    bool m_damaged = false;
};

// How one JSON object of a state file reads as the stand-in writes it: the keys it may hold, each
// with the type of its value, and whether the stand-in always writes it.
struct Key {
    QString name;
    QJsonValue::Type type = QJsonValue::String;
    bool always = true;
};
// What in a value does not read as an object of those keys ("" when all of it does): a key the
// stand-in does not write, a key it always writes that is missing, a value of another type.
// where names the value in the answer.
QString unwritten(const QJsonValue &value, const QList<Key> &keys, const QString &where);
// The same for a list of texts.
QString unwrittenTexts(const QJsonValue &value, const QString &where);
// The texts of a list that reads as one (unwrittenTexts).
QStringList textsOf(const QJsonValue &value);
// Reads an object of lists of text rows, one list under each key, into out; answers what does
// not read as the stand-in writes it ("" when all of it does). where names the object's lists
// ("the site" names the list of alice "the site of alice"), row names a row ("an upload"), and
// a width other than 0 is the number of texts of every row.
QString readTextRows(const QJsonValue &value, const QString &where, const QString &row, qsizetype width,
                     QMap<QString, QList<QStringList>> *out);

// The lock that one stand-in holds on its state folder while it runs: an exclusive lock (flock)
// on the file standin.lock in the folder. The lock file is opened without following a link; the
// folder is created when it is missing. Taking the lock writes nothing into the file.
//
// A folder where the lock file cannot be opened for writing (read-only, full) is read without
// being written: a shared lock is held on the lock file when there is one, so that no stand-in
// writes there meanwhile; when there is none, no stand-in keeps the folder (it would have made
// one).
class FolderLock {
public:
    explicit FolderLock(const QString &folder);
    ~FolderLock();
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

    // The exclusive lock: the folder is read and written.
    bool held() const { return m_fd >= 0 && m_unwritable.isEmpty(); }
    // Writes the number of this process into the lock file, for the message of a stand-in
    // refused later; once the stand-in is sure to keep the folder.
    void nameHolder();
    // Another stand-in keeps the folder: why ("" when none does).
    const QString &refusal() const { return m_refusal; }
    // Why the folder is not written in this run, when no other stand-in keeps it ("" when the
    // lock is held); readable() tells whether it is read all the same.
    const QString &unwritable() const { return m_unwritable; }
    bool readable() const { return m_readable; }

private:
    int m_fd = -1;
    QString m_refusal;
    QString m_unwritable;
    bool m_readable = false;
};

// Whether a folder takes a write: a temporary file of a few kilobytes written, flushed to the disk
// and removed. Answers why not ("" when it does).
QString writeRefusal(const QString &folder);

// The digests (40 hexadecimal digits) that the copies of a state file kept aside name, read as
// plain text since a damaged copy may not parse.
QSet<QString> digestsKeptAside(const QString &path);

// A folder of bytes named by their digest.
class Blobs {
public:
    Blobs() = default; // keeps nothing
    // The folder of that name in the state folder; a link at its path is refused (see refused()).
    Blobs(std::shared_ptr<StateFolder> state, const QString &name);

    // True when a link (or anything not a folder) stands at the folder's path: nothing is read,
    // written or removed there.
    bool refused() const { return m_refused; }

    // Writes the bytes (once) and answers their name; "" when they cannot be written or nothing
    // is kept. A file of that name that does not hold them is kept aside first. Only bytes
    // written here (or read through get) count as read or written for keepOnly.
    QString put(const QByteArray &bytes);
    // The bytes of a name, checked against it; nothing when the file is missing, refused (a
    // link), or does not hold the bytes its name stands for (then it is kept aside, and the log
    // says so).
    std::optional<QByteArray> get(const QString &name);
    // Names whose files are never removed: the bytes that a list kept aside names.
    void spare(const QSet<QString> &names) { m_spared += names; }
    // Removes the files of names that were read or written through this object and are neither
    // among the names kept nor spared. Call it only once a list naming exactly the kept names has
    // been written: bytes that no list read or written here has named (left by a list that was
    // damaged, say) are never removed.
    void keepOnly(const QSet<QString> &names);

private:
    QString pathOf(const QString &name) const;
    // Creates the folder when it is missing; false when it cannot be used.
    bool ready();
    // A write failed: for what is given for the run, the folder is not kept any more in this
    // run; otherwise the log says so.
    void failed(const QString &why);

    std::shared_ptr<StateFolder> m_state;
    QString m_folder;
    Log m_log;
    bool m_refused = false;
    QSet<QString> m_known; // names read or written here, whose files may go once unnamed
    QSet<QString> m_spared;
};

} // namespace standin::keeping
