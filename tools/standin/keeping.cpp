#include "tools/standin/keeping.h"

#include "platform/error.h"
#include "platform/files.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRegularExpression>

namespace standin::keeping {

std::optional<QJsonObject> load(const QString &path)
{
    if (path.isEmpty())
        return std::nullopt;
    std::optional<QByteArray> bytes;
    try {
        bytes = platform::files::readIfPresent(path);
    } catch (const platform::VbError &) {
        return std::nullopt;
    }
    if (!bytes)
        return std::nullopt;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(*bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        try {
            platform::files::keepDamagedFile(path);
        } catch (const platform::VbError &) {
        }
        return std::nullopt;
    }
    return doc.object();
}

void save(const QString &path, const QJsonObject &object)
{
    if (path.isEmpty())
        return;
    try {
        platform::files::makeFolders(QFileInfo(path).path());
        platform::files::writeFileAtomic(path, QJsonDocument(object).toJson(QJsonDocument::Compact));
    } catch (const platform::VbError &) {
        // The state folder keeps its previous file.
    }
}

QString Blobs::put(const QByteArray &bytes) const
{
    if (m_folder.isEmpty())
        return {};
    const QString name = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
    const QString path = m_folder + QLatin1Char('/') + name;
    if (QFileInfo(path).size() == bytes.size() && QFileInfo(path).isFile())
        return name; // the same bytes are there already
    try {
        platform::files::makeFolders(m_folder);
        platform::files::writeFileAtomic(path, bytes);
    } catch (const platform::VbError &) {
        return {};
    }
    return name;
}

std::optional<QByteArray> Blobs::get(const QString &name) const
{
    static const QRegularExpression digest(QStringLiteral("^[0-9a-f]{40}$"));
    if (m_folder.isEmpty() || !digest.match(name).hasMatch())
        return std::nullopt;
    try {
        return platform::files::readIfPresent(m_folder + QLatin1Char('/') + name);
    } catch (const platform::VbError &) {
        return std::nullopt;
    }
}

void Blobs::keepOnly(const QSet<QString> &names) const
{
    if (m_folder.isEmpty())
        return;
    QDir dir(m_folder);
    for (const QString &file : dir.entryList(QDir::Files))
        if (!names.contains(file))
            dir.remove(file);
}

} // namespace standin::keeping
