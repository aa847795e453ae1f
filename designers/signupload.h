#pragma once
// Sending the sign's local pictures to the user's picture space, album "wwwshop": the pending
// table's rows 0 (the baked sign picture), 1 (background), 2 (background animation) and 3 to 12
// (foreground animations 0 to 9); the addresses the service gives replace the local paths in
// the working lists.
#include "designers/signrecord.h"

#include <QString>

#include <functional>
#include <optional>

namespace designers {

// The album the sign's pictures go to.
QString signAlbum();

// True when anything the baked picture shows differs from what it was made from: the
// background, the two texts, the site address's switch, lead and alignment, the 40 style entries.
bool IsSignPictureChanged(const SignRecord &r);

// The status text shown while a row uploads, and the description sent with its picture.
QString uploadStatusText(int row);
QString uploadDescription(int row);

// True when the picture service refused a picture ("ERROR_0004", "ERROR_0005", "ERROR_0007", in
// any letter case).
bool IsUploadRefusal(const QString &reply);
// The picture's address from an upload's answer, once the album's new stamp is stored (the
// picture-space window is unloaded when the stamp went to the account cell, so that it reloads
// its albums); nothing when the answer is no success.
std::optional<QString> TakeUploadAnswer(const QString &reply);

// How a run ended.
struct SignUploadRun {
    bool refused = false;     // the service refused a picture: the run stopped there
    bool bakedUploaded = false; // row 0 went up and was written back
    QString failures;         // "«description»上传失败！" + CR for each row that failed
};

// Uploads the flagged rows in order (row 0 only when withBaked), status(text) before each call.
// A success keeps the row flagged with its address and stores the album stamp (the picture-space
// window is unloaded when the stamp went to the account cell, so that it reloads its albums); a refusal stops the run; any other answer
// fails that row only. The rows uploaded are written back at the end, also after a refusal, so
// that nothing goes up twice; the snapshot is taken again from the written values when the
// baked picture went up.
SignUploadRun UploadSignRows(SignRecord &r, bool withBaked, const std::function<void(const QString &)> &status);

// Writes the uploaded rows back (order 1, 0, 2, 3 to 12; only rows flagged with an address) and
// empties them. True when row 0 was written back.
bool WriteBackUploads(SignRecord &r);

} // namespace designers
