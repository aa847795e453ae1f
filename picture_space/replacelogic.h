#pragma once
// The replacement of one picture-space file without the window: the size rule, the sending of
// the new bytes, the replies' messages and what a success changes in the album tables.
#include <QString>
#include <QStringList>

namespace picture_space {

inline constexpr qint64 kMaxReplaceKb = 500;

// The size the rule compares: bytes / 1024 - 1, rounded half to even.
qint64 replaceSizeKb(qint64 bytes);
bool replaceSizeRefused(qint64 bytes);

// The local answers of sendReplacement.
QString replaceMissingAnswer();  // "文件不存在，上传失败！"
QString replaceBadTypeAnswer();  // "不支持此文件类型上传。"
QString replaceFailedAnswer();   // "Error_0000"
// The file is no whole picture (core::IsPictureFile); the window shows core::notPictureMessage.
QString replaceNotPictureAnswer();

// The last four characters of a path or address, lower case.
QString lowerExtension(const QString &pathOrAddress);

// Sends the local file's bytes, exactly as on disk, to replace the file fileName (without its
// extension) at address in an album. The local file's extension must be one of ".jpg", ".gif",
// ".png", ".bmp", ".swf" and the same as the address's; otherwise the bad-type answer. The bytes
// read are checked as a picture (not for ".swf") before anything is sent; otherwise the
// not-a-picture answer. Answers the service's text or a local answer; every failure of reading
// or of the call is "Error_0000".
QString sendReplacement(const QString &path, const QString &albumId, const QString &fileName, const QString &address);

// The message for a reply that is not a success.
QString replaceReplyMessage(const QString &reply);
// True when the first eight characters, upper-cased, are "OK_0001_".
bool isReplaceSuccess(const QString &reply);

// Applies a success reply: the table NewFile of the reply without its first eight characters
// updates the album's stamp in gstrDirInfo (with the download flag at "1", the album found
// without regard to case; F01.dat rewritten) and the file's row of gstrFileInfo (columns 2, 4,
// 7, 8; the album's cache rewritten). False, with nothing changed, when the reply holds no
// NewFile row.
bool applyReplaceReply(const QString &reply, const QString &albumId, const QString &address);

// Texts of the dialog.
QString replaceMissingFileMessage(const QString &path);
QString replaceOversizeMessage(const QString &path, bool picture); // picture: .jpg .gif .bmp
QString replaceUploadOversizeText();
QString replaceSucceededMessage();
QString replaceFilter(const QString &ext3);

} // namespace picture_space
