#pragma once
// The picture service of the stand-in (shopimgser001): every account's picture space. With a
// state folder the space is kept there after every change (pictures.json, and the pictures'
// bytes under pictures/), and a stand-in started again on that folder serves it as it was.
//
//   UploadFile03  stores the uploaded bytes in an album of the user and answers
//                 "OK_0001_" + the album's new stamp + "{,}" + folder + "{,}" + file name + "{,}";
//   GetDirInfo    "OK_0001_" + the tables DirInfo (one row per album: id, name, number of
//                 files, size in KB, creation time, "0", stamp) and HomeAlbum;
//   GetDirFileInfo "OK_0001_" + the table FileInfo of one album, newest first (address,
//                 description, size in KB, upload time, thumbnail length, "1" for Flash, the
//                 upload's second field, width, height, file name), or one "null" row.
//   DelFile       removes the named files (each name followed by ":") from one album and answers
//                 "OK_0001_" + the album's new stamp.
//   UploadFile02  replaces the bytes of one file under its name and address and answers
//                 "OK_0001_" + the escaped table NewFile (size in KB, thumbnail length, width,
//                 height, the album's new stamp); a file type other than the stored one or an
//                 unknown file "Error_0003", a full space "Error_0004" (see setSpaceFull).
// EditPicMemo (of shopwebser002) sets the description of one file and answers "OK_0001".
// A stored picture is served at "/space/" + user + "/" + folder + "/" + file name on the
// picture host, its thumbnail at that address followed by ".jpg" and by its own last four
// characters (a JPEG scaled to fit 120 x 120; Flash files have none).
//
// Refusals: an unknown user or a wrong credential "Error_0002" ("ERROR_0002" for uploads), an
// unknown album "Error_0003" ("ERROR_0005" for uploads), a file type the space does not take or
// an empty file "ERROR_0007". A change the state folder cannot take is refused and not made: an
// upload or a replacement as by a full space ("ERROR_0004", "Error_0004"), a deletion or a new
// description with "Error_0001".
#include "tools/standin/keeping.h"
#include "tools/standin/standin.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <memory>

namespace standin {

class PictureSpace {
public:
    struct Picture {
        QString album;       // the album id as the album list shows it
        QString folder;      // folder segment of the address
        QString fileName;    // stored name, with its extension
        QString description;
        QString secondField; // carried into the file list
        QString uploaded;    // "yyyy-MM-dd hh:mm:ss"
        QString address;     // public address
        QByteArray bytes;
        QByteArray thumbnail; // empty for Flash files
        int width = 0;
        int height = 0;
        // The names under which the state folder keeps bytes and thumbnail ("" when not kept).
        QString bytesKept;
        QString thumbnailKept;
    };

    explicit PictureSpace(StandIn &standIn);

    // The albums every account has from the start.
    static QStringList defaultAlbums(); // "wwwshop", "wwwgoods"

    // Adds an album (ids compare without regard to case); it starts with a fresh stamp. False
    // when the state folder did not take it; it is then not added.
    bool addAlbum(const QString &user, const QString &albumId);
    // Puts a picture into an album as an upload would; answers like UploadFile03.
    QString store(const QString &user, const QString &pictureHost, const QString &albumId, const QString &secondField,
                  const QString &extension, const QString &description, const QByteArray &bytes);

    // Puts a few generated pictures into both default albums of a user (and a Flash file into
    // the shop album), as uploads to the picture host would: for demonstrations.
    void addDemoPictures(const QString &user, const QString &pictureHost);

    // Whether the user has a picture space already (kept from an earlier run, or made in this one).
    bool hasSpace(const QString &user) const;
    QList<Picture> pictures(const QString &user, const QString &albumId) const; // newest first
    QString albumStamp(const QString &user, const QString &albumId) const;      // "" when unknown

    // The operations' handlers.
    QString UploadFile03(const Call &call);
    QString GetDirInfo(const Call &call);
    QString GetDirFileInfo(const Call &call);
    QString DelFile(const Call &call);
    QString UploadFile02(const Call &call);
    QString EditPicMemo(const Call &call);
    // Makes UploadFile02 refuse every replacement as a full space.
    void setSpaceFull(bool full);

private:
    struct Album {
        QString id;
        QString created;
        QString stamp;
        QList<Picture> pictures; // newest first
    };
    struct Space {
        QList<Album> albums;
        qint64 sequence = 0;
    };
    bool credentialOk(const Call &call) const;
    Space &space(const QString &user); // with the mutex held; creates the default albums
    Album *findAlbum(Space &s, const QString &albumId);
    // The album of a user who has a space already, or nullptr; with the mutex held.
    const Album *existingAlbum(const QString &user, const QString &albumId) const;
    QString nextStamp(Space &s);
    void serve(const QString &path, const QByteArray &bytes, const QByteArray &contentType);
    // Serves a picture and its thumbnail under both names the program asks for.
    void servePicture(const Picture &p);
    // The thumbnail and size of stored bytes.
    static void measure(Picture &p, bool flash);
    // Puts the picture's bytes and thumbnail into the state folder (with the mutex held); false
    // when they could not be written.
    bool keepBytes(Picture &p);
    // Writes every space into the state folder (with the mutex held); false when the list could
    // not be written. And reads them back.
    bool keep();
    void load();
    // Keeps the spaces after a change (with the mutex held); when the state folder does not take
    // it, the spaces are put back as they were before the change, and the answer is false.
    bool keepOrUndo(const QMap<QString, Space> &before);

    StandIn *m_standIn;
    mutable QMutex m_mutex;
    QMap<QString, Space> m_spaces; // by user
    bool m_full = false;
    keeping::StateFile m_list; // pictures.json; keeps nothing without a state folder
    keeping::Blobs m_blobs;    // the pictures' bytes and thumbnails, under pictures/
    bool m_sweep = true;       // whether bytes no list names any more are removed
};

// Installs the picture service's handlers on a stand-in and answers the space they use (a new
// one each time).
std::shared_ptr<PictureSpace> installPictureService(StandIn &standIn);

// Adds an account for demonstrations, with the demonstration pictures in its albums on the
// picture host of its host label. An account the stand-in knows already (kept in its state
// folder) stays as it is, and a picture space kept there is not filled again.
void addDemonstrationAccount(StandIn &standIn, PictureSpace &space, const Account &account);

} // namespace standin
