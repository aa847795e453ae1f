#pragma once
// The picture pipeline of the picture slot dialogs: picking a local picture for a slot (open
// dialog, size limit, measuring, the size prompt and the crop dialog), the slot's preview page,
// and the upload of every slot's pending picture when the dialog applies its record.
//
// The size chain works on gstrCropPara: (0) caller code, (1) "0" -> "1" cropped, "2" stretch,
// (2)/(3) target width/height, (4) chosen file, (5) cropped JPEG. gstrDlgPara, where the
// dialog's record waits, is never touched.
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

namespace blocks {

// The three wordings of the oversize refusal.
enum class OversizeText {
    Long,      // "抱歉！文件：" ... with the note on compression
    LongError, // the same beginning "错误！文件："
    Short,     // "错误！文件：" ... " 的大小超出500K！"
};

// The file length counted as the dialogs count it: bytes / 1024 - 1, rounded half to even.
qint64 SizeInKB(qint64 bytes);
// The refusal of a picture over 500 KB (the path trimmed).
QString OversizeMessage(OversizeText kind, const QString &path);
// The filter of the open-file dialog.
QString PictureFilter();

// The preview's picture size: the target size fitted into a B x B box (width first, then
// height, integer parts), as text.
std::pair<QString, QString> PreviewSize(const QString &width, const QString &height, int side);

// The slot's work files in the user's temporary folder.
QString SlotPreviewPage(int slot); // "picview" + slot + ".html"
QString SlotCropFile(int slot);    // "picview" + slot + ".jpg"
// The preview background of the slot dialogs.
QString PreviewBackground();

// Writes a slot's preview page: the picture (address or local file, "" = the "none" page)
// at the target size fitted into side x side.
void WriteSlotPreview(const QString &picture, const QString &targetWidth, const QString &targetHeight, int side,
                      const QString &pagePath);

// What a dialog tells the pick.
struct PickOrder {
    QString callerCode;       // the crop chain's caller code
    int slot = 0;             // the slot index (names the crop file and preview page)
    QString targetWidth;      // (2) and (3) of the size chain, and the preview's size
    QString targetHeight;
    int previewSide = 150;    // B
    OversizeText oversize = OversizeText::Long;
    // True when a measured .jpg/.bmp picture needs the size prompt.
    std::function<bool(QSize measured)> needsPrompt;
    // A one-picture dialog's own work files ("" = the slot's).
    QString cropFile = {};
    QString previewPage = {};
    // The dialogs whose target follows the picture: the prompt's target from the measured size
    // (targetWidth/targetHeight are then not used for the prompt).
    std::function<QSize(QSize measured)> fitTarget = {};
    // The prompt window shown by name ("" = the slot dialogs' size prompt).
    QString promptWindow = {};
    // False: a stretch answer leaves no picture pending, as a cancel does.
    bool stretch = true;
    // False: no preview page (the dialog shows the picture itself, or nothing).
    bool writePreview = true;
};

// The slot's state that the pick changes.
struct SlotPick {
    QString txtPic;         // the chosen path as shown
    QString uploadPath;     // the pending local file, "" = none
    bool passed = false;    // the file passed the type and size check
    bool previewed = false; // the preview page was rewritten (the dialog refreshes it and enables OK)
    // The pending picture's pixel size: as measured (every readable type), or the crop's target
    // after a crop; invalid when unknown.
    QSize size = QSize();
};

// The pixel size of a picture file of any type; invalid when it cannot be read.
QSize MeasurePicture(const QString &path);

// The picture pick of one slot. The first failure of a step (a cancelled dialog, a file that
// cannot be read) ends it without a message, keeping what earlier steps set.
SlotPick PickPicture(const PickOrder &order, SlotPick slot);

// The name of the size prompt window.
QString SizePromptName();

// ---- upload on apply ----
// A description as sent: trimmed, and over 30 characters cut to its first 27 + "...".
QString CutDescription(const QString &text);

struct UploadOrder {
    QString album = QStringLiteral("wwwshop");
    std::function<QString(int slot)> description;  // the description sent for a slot
    std::function<void(int slot)> showStatus;      // the progress text before a slot's upload
    std::function<void(int slot, const QString &address)> setAddress; // a slot's new address
};
// Uploads every pending file in slot order; a success clears the slot's pending file and gives
// it the new address, keeps the album caches current (and unloads the picture-space window when
// the account stamp took it); a failure adds "第 n 张图片上传失败！" + CR. Answers the failures.
QString UploadPending(QStringList &pending, const UploadOrder &order);

} // namespace blocks
