#pragma once
// How the stand-in's services keep what the program changes in the state folder, so that a
// stand-in started again on the same folder answers as the last one did.
//
// Each service keeps one JSON file of its own in the folder, replaced whole (temporary file and
// rename) after every change. Bytes (the pictures of the picture space) are kept beside it as
// files named by their SHA-1 digest, written before the file that names them and removed once no
// kept file names them any more, so that a stand-in ended at any moment leaves a file whose
// bytes are all there.
#include <QByteArray>
#include <QJsonObject>
#include <QSet>
#include <QString>
#include <optional>

namespace standin::keeping {

// The JSON object kept at path; nothing when there is no file (or no state folder, path ""). A
// file that cannot be read as one is kept aside (path + ".damaged") and counts as none.
std::optional<QJsonObject> load(const QString &path);
// Replaces the file at path with the object (nothing when path is ""). A failure leaves the
// previous file; the stand-in goes on with what it holds in memory.
void save(const QString &path, const QJsonObject &object);

// A folder of bytes named by their digest.
class Blobs {
public:
    explicit Blobs(const QString &folder) : m_folder(folder) {}
    // Writes the bytes (once) and answers their name; "" when they cannot be written or there
    // is no folder.
    QString put(const QByteArray &bytes) const;
    // The bytes of a name; nothing when the file is missing.
    std::optional<QByteArray> get(const QString &name) const;
    // Removes every file of the folder whose name is not among the names kept.
    void keepOnly(const QSet<QString> &names) const;

private:
    QString m_folder;
};

} // namespace standin::keeping
