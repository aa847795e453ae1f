#pragma once
// The picture actions of the picture-space window without the window: the delete request and
// what a deleted file takes out of the lists, the addresses and texts of the copy commands, and
// the refusals of a pick.
#include "core/gridtable.h"
#include "core/strarray.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace picture_space {

// ---- delete ----
// The file names as the service takes them: each name followed by ":".
QString deleteNamesArgument(const QStringList &names);
QString nothingToDeleteMessage();
QString deleteQuestion(qsizetype count);
QString deleteSucceededMessage();
QString deleteFailedMessage();   // a reply other than the success reply
QString unexpectedErrorMessage(); // a failure of the request or of the updates
// The album's new stamp when the reply's first eight characters are exactly "OK_0001_".
std::optional<QString> deleteReplyStamp(const QString &reply);
// Removes from the list every data row whose address (column 4) is the given one; while the list
// has fewer than three rows it is cleared to its header and one empty row instead.
void removeGridAddress(core::GridTable &grid, const QString &address);
// Removes the rows of a file table (FileInfo) whose address (column 0) is one of the given ones;
// a table left without rows becomes the one-row "null" table. True when a row went.
bool removeFileRows(StrArray &fileInfo, const QStringList &addresses);
// Puts a new stamp into column 6 of the album's row of an album table (DirInfo), the album found
// without regard to case. False when no row is the album's.
bool setAlbumStamp(StrArray &dirInfo, const QString &albumKey, const QString &stamp);

// ---- copy ----
// The thumbnail address of a page cell or of the file panel, and of the list grid.
QString cellThumbnailAddress(const QString &address);
QString gridThumbnailAddress(const QString &address);
QString copiedAddressMessage(const QString &address);
QString copiedCodeMessage();
QString copiedTitle();
QString flashThumbnailCopyMessage();

// ---- pick ----
QString flashRefusedMessage();        // the opener takes no Flash picture
QString flashThumbnailPickMessage();  // a Flash picture at thumbnail size

} // namespace picture_space
