#pragma once
// The picture-service client: uploads into the user's picture space, and the album list
// (gstrDirInfo) and the file list of one album (gstrFileInfo) with their enciphered caches in
// the user folder's "\data":
//   F01.dat  the album list as the service sent it (tables DirInfo and HomeAlbum), or after an
//            upload the table DirInfo alone;
//   F02.dat  table DirTime, one field: the album-list stamp (account cell 7) of that list;
//   F03.dat  table DirTime, one row per cached album: album id, the album's stamp of its cache;
//   <album id>.dat  the file list of that album (table FileInfo).
// A list is downloaded again only when the stamps say it changed; the album list also once
// after each login.
#include "core/strarray.h"

#include <QString>

#include <functional>
#include <optional>

namespace core {

// ---- the download flag ----
// The main window's hidden label labDownDirFlag: "0" until the album list has been downloaded
// since login, "1" afterwards. Shorthands of the named field core::mainform::labDownDirFlag
// (core/mainform.h), which the main window binds to its label when it is created; until then
// the value lives in the holder, starting with the label's design text "0".
QString DownDirFlag();
void SetDownDirFlag(const QString &value);
// Binds the flag to a field; empty functions put the built-in value back in force (set to "0").
void BindDownDirFlag(std::function<QString()> get, std::function<void(const QString &)> set);

// ---- upload ----
// The local answers of UploadFileToSpace.
QString uploadNoFileAnswer();  // no file at the path
QString uploadBadTypeAnswer(); // a file type the service does not take
QString uploadFailedAnswer();  // "Error_0000"

// Sends a local picture into an album of the user's picture space and answers the service's
// text unchanged: "OK_0001_" + new album stamp + "{,}" + folder + "{,}" + file name + "{,}", or
// a status code. Local answers: no file at the (trimmed) path, an extension (the last four
// characters of the path as given) other than .jpg, .gif, .png, .bmp, .swf (any letter case),
// and "Error_0000" for every failure of reading the
// file or of the call. Shows nothing and changes no program state. Every caller passes "0" as
// the second field and "" as the third.
QString UploadFileToSpace(const QString &filePath, const QString &albumId, const QString &secondField,
                          const QString &thirdField, const QString &description);

// The items of a success answer of an upload.
struct UploadedPicture {
    QString stamp;    // the album's new change stamp
    QString folder;   // folder segment of the stored picture
    QString fileName; // name under which the service stored it
};
// How the success prefix leaves an upload answer before its items are split: the first eight
// characters, or every "OK_0001_" in the answer (the designers' uploads; in any letter case, as
// the prefix is recognised, so that a lower-case prefix does not stay in the stamp).
enum class UploadPrefix { Leading, Every };
// The items of an answer whose first eight characters are "OK_0001_" in any letter case;
// nothing for any other answer or one with fewer than three items.
std::optional<UploadedPicture> ReadUploadAnswer(const QString &answer, UploadPrefix prefix = UploadPrefix::Leading);

// "http://" + picture host + gstrDomain + "/space/" + path segment (account cell 10) + "/" +
// folder + "/" + file name; the picture host is the account's label (cell 6), lower-cased, with
// "www" replaced by "img".
QString PictureAddress(const QString &folder, const QString &fileName);
// A thumbnail's address: the picture's address followed by its own last four characters.
QString ThumbnailAddress(const QString &pictureAddress);

// Keeps the caches current after a successful upload into an album: with the flag at "1" and a
// row of gstrDirInfo whose field 0 is the album id, its field 6 takes the new stamp and F01.dat
// is rewritten from gstrDirInfo as the table DirInfo alone; otherwise account cell 7 takes the
// stamp. Either way the next read finds a stamp that differs from its cache's and downloads.
// True when the album's row took it, false when the account cell did (the caller then unloads
// the picture-space window, so that it reloads its albums). A stamp holding a record terminator
// fails with 5 before anything changes. File errors go to the caller.
bool StoreUploadStamp(const QString &albumId, const QString &stamp);

// ---- album list and file lists ----
// Fills gstrDirInfo: from the service when the flag reads "0", when F01.dat or F02.dat is
// missing or F02.dat's stamp differs from account cell 7 (then the caches are rewritten and
// the flag set to "1"), otherwise from F01.dat. True only when the list was downloaded. A
// refused answer shows its message and falls back to F01.dat where there is one; a failure of
// the call opens the network-error window (service unreachable) or shows the unexpected-error
// message. gstrDirInfo changes only when a whole new list is at hand.
bool LoadDirInfo();

// Fills gstrFileInfo with the files of one album (found in gstrDirInfo without regard to
// case; nothing happens for an album that is not there): from the album's cache file when
// F03.dat records the album's current stamp (field 6 of its row) for it, otherwise from the
// service (then the cache and F03.dat are rewritten). True only when the list was downloaded.
// Failures as for LoadDirInfo; a damaged F03.dat is recreated.
bool LoadDirFileInfo(const QString &albumId);

// The messages of the two readers.
QString dirInfoRefusedMessage();  // the album list was refused
QString fileInfoRefusedMessage(); // a file list was refused
QString readerErrorMessage();     // any other failure of a reader
QString readerMessageTitle();     // the title of their messages

} // namespace core
