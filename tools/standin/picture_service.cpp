#include "tools/standin/picture_service.h"

#include "tools/standin/keeping.h"
#include "tools/standin/state.h"

#include "core/globals.h"
#include "core/webservice.h"

#include <QBuffer>
#include <QDateTime>
#include <QImage>
#include <QJsonArray>
#include <QMutexLocker>
#include <QPainter>
#include <QUrl>

namespace standin {
namespace {

// Service name under which installPictureService registers every handler except EditPicMemo.
const QString kService = QStringLiteral("shopimgser001");

// Rounds up to whole kilobytes, so a file counts as at least 1 KB unless it is empty: 0 gives "0",
// 1 and 1024 give "1", 1025 gives "2".
QString kilobytes(qint64 bytes) { return QString::number((bytes + 1023) / 1024); }

QString now() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")); }

QString ok(const QString &data) { return QStringLiteral("OK_0001_") + data; }

} // namespace

// Without a state folder, m_list and m_blobs stay default-constructed, and keepBytes() and keep()
// then take their paths that write nothing.
PictureSpace::PictureSpace(StandIn &standIn) : m_standIn(&standIn)
{
    if (const std::shared_ptr<keeping::StateFolder> folder = standIn.stateFolder()) {
        m_list = keeping::StateFile(folder, QStringLiteral("pictures.json"));
        m_blobs = keeping::Blobs(folder, QStringLiteral("pictures"));
        // The list names bytes in that folder: without the folder it is neither read nor written.
        if (m_blobs.refused())
            m_list.refuse(QStringLiteral("the folder of its pictures is refused"));
    }
    // load() runs before the sweep flag is set, so it can mark the list damaged first.
    load();
    // Bytes that a list kept aside names stay for the owner to mend that list with; at a start
    // that could not read its list, no bytes go at all.
    if (!standIn.stateDir().isEmpty())
        m_blobs.spare(keeping::digestsKeptAside(m_list.path()));
    // A damaged list turns sweeping off for the whole run, so keep() never deletes blobs that the
    // damaged file may still name.
    m_sweep = !m_list.damaged();
}

// ---- the state folder -------------------------------------------------------------------------

namespace {

const QString kUploaded = QStringLiteral("uploaded");

// Writes the same keys that unwrittenList() requires and load() reads back. A key added here must
// be added in all three places, or every list written afterwards reads as damaged.
QJsonObject pictureObject(const PictureSpace::Picture &p)
{
    return QJsonObject{{QStringLiteral("album"), p.album},
                       {QStringLiteral("folder"), p.folder},
                       {QStringLiteral("fileName"), p.fileName},
                       {QStringLiteral("description"), p.description},
                       {QStringLiteral("secondField"), p.secondField},
                       {kUploaded, p.uploaded},
                       {QStringLiteral("address"), p.address},
                       {QStringLiteral("width"), p.width},
                       {QStringLiteral("height"), p.height},
                       {QStringLiteral("bytes"), p.bytesKept},
                       {QStringLiteral("thumbnail"), p.thumbnailKept}};
}

} // namespace

// When the list keeps nothing, the picture counts as kept and lives in memory only. Otherwise both
// blobs must be written, but a picture without a thumbnail needs only its bytes.
bool PictureSpace::keepBytes(Picture &p)
{
    if (!m_list.keeps())
        return true;
    p.bytesKept = m_blobs.put(p.bytes);
    p.thumbnailKept = p.thumbnail.isEmpty() ? QString() : m_blobs.put(p.thumbnail);
    if (!p.bytesKept.isEmpty() && (p.thumbnail.isEmpty() || !p.thumbnailKept.isEmpty()))
        return true;
    // Not written: what is given for the run is served all the same, from memory.
    p.bytesKept.clear();
    p.thumbnailKept.clear();
    // After a failed write the kept names are cleared, so the saved list cannot name blobs that
    // were never written. Whether the picture is still taken then depends on the GivenForTheRun
    // guard and on the list's own state.
    return keeping::GivenForTheRun::active() && m_list.notKept();
}

// Rebuilds the whole list from m_spaces on every change, rather than patching it, and collects
// every blob name still in use.
bool PictureSpace::keep()
{
    if (!m_list.keeps())
        return true; // kept in memory only in this run (the log said why)
    QJsonObject spaces;
    QSet<QString> kept;
    for (auto it = m_spaces.cbegin(); it != m_spaces.cend(); ++it) {
        QJsonArray albums;
        for (const Album &a : it->albums) {
            QJsonArray pictures;
            for (const Picture &p : a.pictures) {
                pictures.append(pictureObject(p));
                kept << p.bytesKept << p.thumbnailKept;
            }
            albums.append(QJsonObject{{QStringLiteral("id"), a.id},
                                      {QStringLiteral("created"), a.created},
                                      {QStringLiteral("stamp"), a.stamp},
                                      {QStringLiteral("pictures"), pictures}});
        }
        // The sequence is written as a string, and load() reads it back with
        // toString().toLongLong(). A value that is not digits therefore comes back as 0.
        spaces.insert(it.key(), QJsonObject{{QStringLiteral("sequence"), QString::number(it->sequence)},
                                            {QStringLiteral("albums"), albums}});
    }
    // Bytes no picture names any more (replaced or deleted) go only once a list that no longer
    // names them is in place; while the old list stays, so do they.
    if (!m_list.save(QJsonObject{{QStringLiteral("spaces"), spaces}}))
        return false;
    // Runs only after a successful save. If a blob were swept first and the save then failed, the
    // old list would name bytes that are gone.
    if (m_sweep)
        m_blobs.keepOnly(kept);
    return true;
}

// The caller copies m_spaces before a change. Qt's implicit sharing makes that copy cheap until
// the live map is modified.
bool PictureSpace::keepOrUndo(const QMap<QString, Space> &before)
{
    if (keep())
        return true;
    // What could not be kept is not served either: a restart would not know it.
    m_spaces = before;
    return false;
}

namespace {

// What in the list does not read as the stand-in writes it ("" when all of it does).
QString unwrittenList(const QJsonObject &root)
{
    using keeping::Key;
    // Checks the document from the top down and stops at the first fault. The message gives its
    // 1-based place, for example "picture 2 of album 1 of the space of " followed by the user.
    if (const QString f = keeping::unwritten(root, {{QStringLiteral("spaces"), QJsonValue::Object}}, QStringLiteral("the list"));
        !f.isEmpty())
        return f;
    // Width and height must be JSON numbers. The other keys are checked with keeping::Key's
    // default.
    const QList<Key> spaceKeys{{QStringLiteral("sequence")}, {QStringLiteral("albums"), QJsonValue::Array}};
    const QList<Key> albumKeys{{QStringLiteral("id")},
                               {QStringLiteral("created")},
                               {QStringLiteral("stamp")},
                               {QStringLiteral("pictures"), QJsonValue::Array}};
    const QList<Key> pictureKeys{{QStringLiteral("album")},       {QStringLiteral("folder")},
                                 {QStringLiteral("fileName")},    {QStringLiteral("description")},
                                 {QStringLiteral("secondField")}, {kUploaded},
                                 {QStringLiteral("address")},     {QStringLiteral("width"), QJsonValue::Double},
                                 {QStringLiteral("height"), QJsonValue::Double}, {QStringLiteral("bytes")},
                                 {QStringLiteral("thumbnail")}};
    const QJsonObject spaces = root.value(QStringLiteral("spaces")).toObject();
    for (auto it = spaces.begin(); it != spaces.end(); ++it) {
        const QString space = QStringLiteral("the space of ") + it.key();
        if (const QString f = keeping::unwritten(it.value(), spaceKeys, space); !f.isEmpty())
            return f;
        const QJsonArray albums = it.value().toObject().value(QStringLiteral("albums")).toArray();
        for (qsizetype a = 0; a < albums.size(); ++a) {
            const QString album = QStringLiteral("album %1 of ").arg(a + 1) + space;
            if (const QString f = keeping::unwritten(albums.at(a), albumKeys, album); !f.isEmpty())
                return f;
            const QJsonArray pictures = albums.at(a).toObject().value(QStringLiteral("pictures")).toArray();
            for (qsizetype p = 0; p < pictures.size(); ++p)
                if (const QString f = keeping::unwritten(pictures.at(p), pictureKeys, QStringLiteral("picture %1 of ").arg(p + 1) + album);
                    !f.isEmpty())
                    return f;
        }
    }
    return QString();
}

} // namespace

// A missing or unreadable list returns at once and leaves m_spaces empty. Every user then gets
// fresh default albums on first use.
void PictureSpace::load()
{
    const std::optional<QJsonObject> root = m_list.loadObject();
    if (!root)
        return;
    // A list that does not read as the stand-in writes it is damaged as a whole: none of it is
    // taken (and no bytes are touched), so that nothing written later stands on a part of it.
    if (const QString fault = unwrittenList(*root); !fault.isEmpty()) {
        m_list.damagedAsRead(fault);
        return;
    }
    // Entries that cannot be served are skipped but remembered, so the list is kept aside before
    // the next save leaves them out.
    bool unserved = false; // an entry of the list that cannot be served as it is named
    const QJsonObject spaces = root->value(QStringLiteral("spaces")).toObject();
    QList<Picture> served;
    for (auto it = spaces.begin(); it != spaces.end(); ++it) {
        const QJsonObject o = it.value().toObject();
        Space s;
        s.sequence = o.value(QStringLiteral("sequence")).toString().toLongLong();
        for (const QJsonValue &av : o.value(QStringLiteral("albums")).toArray()) {
            const QJsonObject ao = av.toObject();
            Album a{ao.value(QStringLiteral("id")).toString(), ao.value(QStringLiteral("created")).toString(),
                    ao.value(QStringLiteral("stamp")).toString(), {}};
            // An album without an id is dropped together with all of its pictures.
            if (a.id.isEmpty()) {
                unserved = true;
                continue;
            }
            for (const QJsonValue &pv : ao.value(QStringLiteral("pictures")).toArray()) {
                const QJsonObject po = pv.toObject();
                Picture p;
                p.album = po.value(QStringLiteral("album")).toString();
                p.folder = po.value(QStringLiteral("folder")).toString();
                p.fileName = po.value(QStringLiteral("fileName")).toString();
                p.description = po.value(QStringLiteral("description")).toString();
                p.secondField = po.value(QStringLiteral("secondField")).toString();
                p.uploaded = po.value(kUploaded).toString();
                p.address = po.value(QStringLiteral("address")).toString();
                p.width = po.value(QStringLiteral("width")).toInt();
                p.height = po.value(QStringLiteral("height")).toInt();
                p.bytesKept = po.value(QStringLiteral("bytes")).toString();
                p.thumbnailKept = po.value(QStringLiteral("thumbnail")).toString();
                // Bytes that are gone from the folder, or that no longer match their digest, take
                // the picture with them.
                const std::optional<QByteArray> bytes = m_blobs.get(p.bytesKept);
                // A picture is served only if its bytes come back from the blob store and it still
                // has a file name and an address. Without the address there is no route to serve
                // it under.
                if (!bytes || p.fileName.isEmpty() || p.address.isEmpty()) {
                    unserved = true;
                    continue;
                }
                p.bytes = *bytes;
                const std::optional<QByteArray> thumbnail =
                    p.thumbnailKept.isEmpty() ? QByteArray() : m_blobs.get(p.thumbnailKept);
                if (thumbnail) {
                    p.thumbnail = *thumbnail;
                } else {
                    // A thumbnail gone or changed is made again from the picture's bytes.
                    measure(p, p.fileName.endsWith(QLatin1String(".swf"), Qt::CaseInsensitive));
                    p.thumbnailKept = p.thumbnail.isEmpty() ? QString() : m_blobs.put(p.thumbnail);
                }
                a.pictures.append(p);
                served.append(p);
            }
            s.albums.append(a);
        }
        m_spaces.insert(it.key(), s);
    }
    // The next list written leaves those entries out: the list as it was is kept aside first.
    if (unserved)
        m_list.keepAside(QStringLiteral("it names pictures that cannot be served"));
    // Routes are set only after every space has been read. A list that fails part-way, by
    // returning early, serves nothing.
    for (const Picture &p : served)
        servePicture(p);
}

// ---- the spaces -------------------------------------------------------------------------------

QStringList PictureSpace::defaultAlbums() { return {QStringLiteral("wwwshop"), QStringLiteral("wwwgoods")}; }

// Creates a space on first touch with the default albums, each given a stamp from nextStamp(), so
// the sequence is already 2 after creation. It saves at once, so even a read-only call such as
// GetDirInfo can write the list.
PictureSpace::Space &PictureSpace::space(const QString &user)
{
    auto it = m_spaces.find(user);
    if (it == m_spaces.end()) {
        it = m_spaces.insert(user, Space{});
        for (const QString &id : defaultAlbums())
            it->albums.append(Album{id, now(), nextStamp(*it), {}});
        keep();
    }
    return *it;
}

// Ids match without regard to case, so "WWWSHOP" finds "wwwshop". Callers store and answer the
// album's own id.
PictureSpace::Album *PictureSpace::findAlbum(Space &s, const QString &albumId)
{
    for (Album &a : s.albums)
        if (a.id.compare(albumId, Qt::CaseInsensitive) == 0)
            return &a;
    return nullptr;
}

// A 14-digit local time followed by the space's sequence, incremented first and padded to four
// digits. With sequence 6 the suffix is "0007". Padding does not truncate, so sequence 10000 adds
// five digits.
QString PictureSpace::nextStamp(Space &s)
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss"))
           + QString::number(++s.sequence).rightJustified(4, QLatin1Char('0'));
}

bool PictureSpace::addAlbum(const QString &user, const QString &albumId)
{
    // The copy is taken before space(), so a failed save also undoes a space that this call
    // created.
    QMutexLocker lock(&m_mutex);
    const QMap<QString, Space> before = m_spaces;
    Space &s = space(user);
    if (findAlbum(s, albumId))
        return true;
    s.albums.append(Album{albumId, now(), nextStamp(s), {}});
    return keepOrUndo(before);
}

bool PictureSpace::credentialOk(const Call &call) const
{
    // Argument 0 is the user and argument 1 is compared, as an exact string, with the stored MD5
    // of the password. An unknown user fails.
    const std::optional<Account> a = m_standIn->account(call.arg(0));
    return a && a->passwordMd5 == call.arg(1);
}

void PictureSpace::serve(const QString &path, const QByteArray &bytes, const QByteArray &contentType)
{
    // The lambda captures the bytes by value, so the route keeps serving them after the picture is
    // replaced or removed from m_spaces. Only a new setRoute on the same path changes what is
    // served.
    m_standIn->setRoute(path, [bytes, contentType](const Request &) {
        Reply r;
        r.contentType = contentType;
        r.body = bytes;
        return r;
    });
}

void PictureSpace::servePicture(const Picture &p)
{
    // Only the path is routed, so the host in the address plays no part in which route answers.
    const QString path = QUrl(p.address).path(QUrl::FullyDecoded);
    serve(path, p.bytes, contentTypeOf(p.fileName));
    if (!p.thumbnail.isEmpty()) {
        serve(path + QStringLiteral(".jpg"), p.thumbnail, "image/jpeg");
        // A second thumbnail name repeats the file's last four characters: "a.gif" gets
        // "a.gif.jpg" and "a.gif.gif". For a ".jpg" file both names are the same and the route is
        // set twice.
        serve(path + path.right(4), p.thumbnail, "image/jpeg");
    }
}

// Clears the thumbnail and size first, so a Flash file or bytes that do not decode leave width 0,
// height 0 and no thumbnail.
void PictureSpace::measure(Picture &p, bool flash)
{
    p.thumbnail.clear();
    p.width = 0;
    p.height = 0;
    if (flash)
        return;
    const QImage image = QImage::fromData(p.bytes);
    if (image.isNull())
        return;
    p.width = image.width();
    p.height = image.height();
    // Clear parts of a picture come out white, as in the program's own pictures: a JPEG keeps no
    // transparency, and its clear pixels would otherwise turn black.
    const QImage scaled = image.scaled(120, 120, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QImage flat(scaled.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter(&flat).drawImage(0, 0, scaled);
    QBuffer buffer(&p.thumbnail);
    buffer.open(QIODevice::WriteOnly);
    flat.save(&buffer, "JPEG", 85);
}

QString PictureSpace::store(const QString &user, const QString &pictureHost, const QString &albumId,
                            const QString &secondField, const QString &extension, const QString &description,
                            const QByteArray &bytes)
{
    static const QStringList kTypes{QStringLiteral(".jpg"), QStringLiteral(".gif"), QStringLiteral(".png"),
                                    QStringLiteral(".bmp"), QStringLiteral(".swf")};
    // Only the check uses the lower-cased extension. The file name keeps the case it was sent
    // with.
    const QString ext = extension.toLower();
    if (!kTypes.contains(ext) || bytes.isEmpty())
        return QStringLiteral("ERROR_0007");

    Picture p;
    p.bytes = bytes;
    p.description = description;
    p.secondField = secondField;
    p.uploaded = now();
    // Decoding and scaling happen before the lock is taken, so other calls are not held up by
    // image work.
    measure(p, ext == QLatin1String(".swf"));

    QString answer;
    {
        QMutexLocker lock(&m_mutex);
        const QMap<QString, Space> before = m_spaces;
        Space &s = space(user);
        Album *album = findAlbum(s, albumId);
        // Returns with the lock held and no undo. A space created by space() just above has
        // already been saved.
        if (!album)
            return QStringLiteral("ERROR_0005");
        const QString stamp = nextStamp(s);
        p.album = album->id;
        p.folder = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMM"));
        // The stamp, which is unique within the space, becomes the file name, so two uploads to
        // one space never share a name.
        p.fileName = stamp + extension; // in the letter case it was sent with
        p.address = QStringLiteral("http://") + pictureHost + QStringLiteral("/space/") + user + QLatin1Char('/') + p.folder +
                    QLatin1Char('/') + p.fileName;
        album->stamp = stamp;
        const bool bytesKept = keepBytes(p);
        // Prepended, so the album stays newest first for GetDirFileInfo and pictures().
        album->pictures.prepend(p);
        // A picture the state folder did not take is refused as a full space would refuse it.
        if (!bytesKept || !keepOrUndo(before)) {
            m_spaces = before;
            return QStringLiteral("ERROR_0004");
        }
        answer = ok(stamp + QStringLiteral("{,}") + p.folder + QStringLiteral("{,}") + p.fileName + QStringLiteral("{,}"));
    }
    // The route is set outside the lock, from the local picture, which still holds the bytes and
    // thumbnail.
    servePicture(p);
    return answer;
}

void PictureSpace::addDemoPictures(const QString &user, const QString &pictureHost)
{
    const QColor colours[] = {QColor(0xE0, 0x60, 0x40), QColor(0x40, 0x90, 0xD0), QColor(0x50, 0xB0, 0x60),
                              QColor(0xD0, 0xA0, 0x30), QColor(0x90, 0x60, 0xC0)};
    // The picture's colour and its number of white circles both follow n % 5. For example, n = 1
    // and width 340 gives two circles of radius 25 at x = 113 and x = 226.
    auto picture = [&](int n, int width, int height) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colours[n % 5]);
        // No text: the stand-in runs without a GUI application and so without fonts.
        QPainter painter(&image);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xFF, 0xFF, 0xFF, 0xA0));
        for (int i = 0; i <= n % 5; ++i)
            painter.drawEllipse(QPoint(width * (i + 1) / (n % 5 + 2), height / 2), height / 8, height / 8);
        painter.end();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG", 90);
        return bytes;
    };
    const QString shop = defaultAlbums().at(0);
    const QString goods = defaultAlbums().at(1);
    // The four shop pictures measure 300, 340, 380 and 420 by 200. Prepending leaves the last one
    // first in the album.
    for (int n = 0; n < 4; ++n)
        store(user, pictureHost, shop, QStringLiteral("0"), QStringLiteral(".jpg"),
              QStringLiteral("店铺图片 %1").arg(n + 1), picture(n, 300 + 40 * n, 200));
    // These bytes are stored under ".swf", so measure() takes its Flash path and never decodes
    // them.
    store(user, pictureHost, shop, QStringLiteral("0"), QStringLiteral(".swf"), QStringLiteral("Flash"),
          QByteArray("FWS\x06" "demo"));
    // The goods pictures use n + 2, so they show three, four and five circles on 240 x 240
    // squares.
    for (int n = 0; n < 3; ++n)
        store(user, pictureHost, goods, QStringLiteral("0"), QStringLiteral(".jpg"),
              QStringLiteral("宝贝图片 %1").arg(n + 1), picture(n + 2, 240, 240));
}

// Unlike space(), this never creates a space, so the read-only accessors have no side effects for
// unknown users.
const PictureSpace::Album *PictureSpace::existingAlbum(const QString &user, const QString &albumId) const
{
    const auto it = m_spaces.constFind(user);
    if (it == m_spaces.constEnd())
        return nullptr;
    for (const Album &a : it->albums)
        if (a.id.compare(albumId, Qt::CaseInsensitive) == 0)
            return &a;
    return nullptr;
}

bool PictureSpace::hasSpace(const QString &user) const
{
    QMutexLocker lock(&m_mutex);
    return m_spaces.contains(user);
}

QList<PictureSpace::Picture> PictureSpace::pictures(const QString &user, const QString &albumId) const
{
    QMutexLocker lock(&m_mutex);
    const Album *album = existingAlbum(user, albumId);
    return album ? album->pictures : QList<Picture>();
}

QString PictureSpace::albumStamp(const QString &user, const QString &albumId) const
{
    QMutexLocker lock(&m_mutex);
    const Album *album = existingAlbum(user, albumId);
    return album ? album->stamp : QString();
}

// strUserName, strPassword, strServerName, strDirID, strField2, strField3, strExt, strMemo, bytFile
QString PictureSpace::UploadFile03(const Call &call)
{
    if (!credentialOk(call))
        return QStringLiteral("ERROR_0002");
    // Arguments 3, 4, 6 and 7 are the album, second field, extension and description, and argument
    // 8 carries the bytes. Argument 0, the user name, also becomes part of the public address.
    return store(call.arg(0), call.host, call.arg(3), call.arg(4), call.arg(6), call.arg(7), call.bytes(8));
}

// strUserName, strPassword, strServerName
QString PictureSpace::GetDirInfo(const Call &call)
{
    // This handler answers "Error_0002" in its own letter case. Only the upload through store()
    // uses "ERROR_" codes.
    if (!credentialOk(call))
        return QStringLiteral("Error_0002");
    QMutexLocker lock(&m_mutex);
    // A known user without a space gets one with the default albums here, so the first listing
    // always shows them.
    const Space &s = space(call.arg(0));
    QList<QStringList> rows;
    for (const Album &a : s.albums) {
        qint64 bytes = 0;
        for (const Picture &p : a.pictures)
            bytes += p.bytes.size();
        // The id fills both the id column and the name column. The size adds up each picture's
        // bytes and rounds up once for the album.
        rows << QStringList{a.id, a.id, QString::number(a.pictures.size()), kilobytes(bytes), a.created,
                            QStringLiteral("0"), a.stamp};
    }
    return ok(escapedTable(QStringLiteral("DirInfo"), rows, false)
              + escapedTable(QStringLiteral("HomeAlbum"), {{defaultAlbums().first()}}, false));
}

// strUserName, strPassword, strServerName, strDirID
QString PictureSpace::GetDirFileInfo(const Call &call)
{
    if (!credentialOk(call))
        return QStringLiteral("Error_0002");
    QMutexLocker lock(&m_mutex);
    Space &s = space(call.arg(0));
    const Album *album = findAlbum(s, call.arg(3));
    if (!album)
        return QStringLiteral("Error_0003");
    QList<QStringList> rows;
    for (const Picture &p : album->pictures) {
        // Matches ".swf" with exact case, unlike load(), so this column follows the file name as
        // stored.
        const bool flash = p.fileName.endsWith(QLatin1String(".swf"));
        rows << QStringList{p.address,
                            p.description,
                            kilobytes(p.bytes.size()),
                            p.uploaded,
                            QString::number(p.thumbnail.size()),
                            flash ? QStringLiteral("1") : QStringLiteral("0"),
                            p.secondField,
                            QString::number(p.width),
                            QString::number(p.height),
                            p.fileName};
    }
    // An empty album answers a single "null" row rather than an empty table.
    if (rows.isEmpty())
        rows << QStringList{QStringLiteral("null")};
    return ok(escapedTable(QStringLiteral("FileInfo"), rows, false));
}

// strUserName, strPassword, strServerName, strDirID, strFileNames ("a.jpg:b.gif:")
QString PictureSpace::DelFile(const Call &call)
{
    if (!credentialOk(call))
        return QStringLiteral("Error_0002");
    // "a.jpg:b.gif:" splits into two names. Empty pieces are skipped, so a trailing or doubled
    // colon adds no empty name. Names match file names exactly, case included.
    const QStringList names = call.arg(4).split(QLatin1Char(':'), Qt::SkipEmptyParts);
    QStringList gone;
    QString stamp;
    {
        QMutexLocker lock(&m_mutex);
        const QMap<QString, Space> before = m_spaces;
        Space &s = space(call.arg(0));
        Album *album = findAlbum(s, call.arg(3));
        if (!album)
            return QStringLiteral("Error_0003");
        // Walking backwards lets removeAt() drop an entry without shifting the entries still to be
        // visited. Every picture whose name matches is removed, not just the first.
        for (qsizetype i = album->pictures.size() - 1; i >= 0; --i) {
            if (names.contains(album->pictures.at(i).fileName)) {
                gone << QUrl(album->pictures.at(i).address).path();
                album->pictures.removeAt(i);
            }
        }
        // The album gets a new stamp even when no name matched.
        stamp = nextStamp(s);
        album->stamp = stamp;
        // A deletion the state folder did not take is refused: the pictures stay served.
        if (!keepOrUndo(before))
            return QStringLiteral("Error_0001");
    }
    // A deleted picture and its thumbnails are no longer served.
    const auto notFound = [](const Request &) {
        Reply r;
        r.status = 404;
        return r;
    };
    // Each removed picture's own path and both thumbnail names are answered with 404. This happens
    // only after the list without them was saved.
    for (const QString &path : gone)
        for (const QString &p : {path, path + QStringLiteral(".jpg"), path + path.right(4)})
            m_standIn->setRoute(p, notFound);
    return ok(stamp);
}

void PictureSpace::setSpaceFull(bool full)
{
    QMutexLocker lock(&m_mutex);
    // Takes the lock because UploadFile02 reads m_full under it, from whichever thread calls the
    // handler.
    m_full = full;
}

// strUserName, strPassword, strServerName, strDirID, strFileName (no extension), strExt,
// strFileURL, bytFile
QString PictureSpace::UploadFile02(const Call &call)
{
    if (!credentialOk(call))
        return QStringLiteral("Error_0002");
    const QByteArray bytes = call.bytes(7);
    Picture copy;
    QString stamp;
    {
        QMutexLocker lock(&m_mutex);
        // A full space refuses before space() runs, so no space is created for the user.
        if (m_full)
            return QStringLiteral("Error_0004");
        const QMap<QString, Space> before = m_spaces;
        Space &s = space(call.arg(0));
        Album *album = findAlbum(s, call.arg(3));
        if (!album)
            return QStringLiteral("Error_0003");
        Picture *found = nullptr;
        // Both the name and the address must match, and a later match overrides an earlier one.
        // Because the name includes arg 5, asking with a different extension finds nothing.
        for (Picture &p : album->pictures)
            // The service's file names compare without regard to case, as on its own system.
            if (p.fileName.compare(call.arg(4) + call.arg(5), Qt::CaseInsensitive) == 0 && p.address == call.arg(6))
                found = &p;
        if (!found || bytes.isEmpty())
            return QStringLiteral("Error_0003");
        found->bytes = bytes;
        // Tests the extension with exact case: ".SWF" is measured as an image and ends with width
        // 0, height 0 and no thumbnail.
        measure(*found, call.arg(5) == QLatin1String(".swf"));
        stamp = nextStamp(s);
        album->stamp = stamp;
        // Bytes the state folder did not take are refused as a full space refuses them; the
        // picture stays as it was.
        if (!keepBytes(*found) || !keepOrUndo(before)) {
            m_spaces = before;
            return QStringLiteral("Error_0004");
        }
        // Copied under the lock so the route and the answer use this version even if another call
        // changes the album later.
        copy = *found;
    }
    servePicture(copy);
    return ok(escapedTable(QStringLiteral("NewFile"),
                           {{kilobytes(copy.bytes.size()), QString::number(copy.thumbnail.size()),
                             QString::number(copy.width), QString::number(copy.height), stamp}},
                           false));
}

// strUserName, strPassword, strServerName, strDirID, strFileName, strMemo
QString PictureSpace::EditPicMemo(const Call &call)
{
    if (!credentialOk(call))
        return QStringLiteral("Error_0002");
    QMutexLocker lock(&m_mutex);
    const QMap<QString, Space> before = m_spaces;
    Space &s = space(call.arg(0));
    Album *album = findAlbum(s, call.arg(3));
    if (!album)
        return QStringLiteral("Error_0003");
    for (Picture &p : album->pictures) {
        // Only the first picture with exactly this name, case included, gets the new description.
        if (p.fileName == call.arg(4)) {
            p.description = call.arg(5);
            return keepOrUndo(before) ? QStringLiteral("OK_0001") : QStringLiteral("Error_0001");
        }
    }
    return QStringLiteral("Error_0003");
}

std::shared_ptr<PictureSpace> installPictureService(StandIn &standIn)
{
    // Each handler captures the shared pointer, so the space lives as long as any handler that can
    // reach it.
    auto space = std::make_shared<PictureSpace>(standIn);
    standIn.setHandler(kService, QStringLiteral("UploadFile03"),
                       [space](const Call &c) { return space->UploadFile03(c); });
    standIn.setHandler(kService, QStringLiteral("GetDirInfo"), [space](const Call &c) { return space->GetDirInfo(c); });
    standIn.setHandler(kService, QStringLiteral("GetDirFileInfo"),
                       [space](const Call &c) { return space->GetDirFileInfo(c); });
    standIn.setHandler(kService, QStringLiteral("DelFile"), [space](const Call &c) { return space->DelFile(c); });
    standIn.setHandler(kService, QStringLiteral("UploadFile02"),
                       [space](const Call &c) { return space->UploadFile02(c); });
    // Registered under a different service name, but it uses the same space and therefore the same
    // state folder.
    standIn.setHandler(QStringLiteral("shopwebser002"), QStringLiteral("EditPicMemo"),
                       [space](const Call &c) { return space->EditPicMemo(c); });
    return space;
}

void addDemonstrationAccount(StandIn &standIn, PictureSpace &space, const Account &account)
{
    // The guard is held until the function returns, so the account and every demonstration upload
    // below happen within its lifetime.
    const keeping::GivenForTheRun given;
    const std::optional<Account> known = standIn.account(account.user);
    if (!known)
        standIn.addAccount(account);
    // A known account is used as stored, so its host label, not the one passed in, picks the
    // picture host.
    const Account &a = known ? *known : account;
    // A space loaded from the state folder blocks refilling, so a restart does not add the
    // demonstration pictures a second time.
    if (!space.hasSpace(a.user))
        space.addDemoPictures(a.user, core::serviceHostLabel(a.hostLabel, core::HostKind::Picture) +
                                          QString::fromUtf16(core::kDomain));
}

} // namespace standin
