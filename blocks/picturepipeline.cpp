/*
 * Carries a slot's picture from the open-file dialog through the 500 KB limit, the picture check,
 * measuring and the size prompt to a pending upload path and a preview page, and later uploads
 * every pending file. PickPicture fills gstrCropPara, shows the prompt modally, and reads the
 * answer from (1) to (5) once the modal window returns, so the prompt must leave its answer there
 * before it closes. UploadPending walks the pending list by index and clears each entry that was
 * stored.
 */
#include "blocks/picturepipeline.h"

#include "blocks/frm图片尺寸设置.h"
#include "core/globals.h"
#include "core/pagefuncs.h"
#include "core/paths.h"
#include "core/picturefile.h"
#include "core/picturespace.h"
#include "core/vb.h"
#include "platform/error.h"
#include "platform/picture.h"
#include "platform/services.h"
#include "platform/windows.h"

#include <QFileInfo>
#include <QImageReader>

#include <cmath>

namespace blocks {

namespace {
// The limit is in the units SizeInKB counts, so it is compared only against that function's
// result.
constexpr int kSizeLimitKB = 500;

bool croppable(const QString &extension)
{
    // The extension is the last four characters, lowercased. For "a.jpeg" that is "jpeg", which is
    // not croppable.
    return extension == QLatin1String(".jpg") || extension == QLatin1String(".bmp");
}

} // namespace

// Example: 513024 bytes is 501 - 1 = 500, which is not over the limit. A file is refused only when
// bytes / 1024 is above 501.5, since 500.5 rounds half to even down to 500.
qint64 SizeInKB(qint64 bytes) { return qint64(vb::RoundHalfEven(double(bytes) / 1024.0 - 1.0)); }

QString OversizeMessage(OversizeText kind, const QString &path)
{
    const QString p = vb::Trim(path);
    if (kind == OversizeText::Short)
        return QStringLiteral("错误！文件：") + p + QStringLiteral(" 的大小超出500K！");
    // Short has already returned, so only Long (抱歉) and LongError (错误) reach this line. Both carry
    // the compression note.
    const QString start = kind == OversizeText::Long ? QStringLiteral("抱歉！文件：") : QStringLiteral("错误！文件：");
    return start + p + QStringLiteral(" 的大小超出500K，无法上传。") + QStringLiteral("\r\r")
           + QStringLiteral("注：为了不影响网页的打开速度，只支持小于500K的图片上传。本软件会自动让您")
           + QStringLiteral("\r\r") + QStringLiteral("    压缩和剪裁大于500K的图片(仅限于.jpg和.bmp格式)以便上传。");
}

QString PictureFilter() { return QStringLiteral("图像文件(*.jpg;*.gif;*.bmp;*.png)|*.jpg;*.gif;*.bmp;*.png"); }

std::pair<QString, QString> PreviewSize(const QString &width, const QString &height, int side)
{
    // Text within the box is returned as given. Only a fitted side is rewritten through CStr.
    double w = vb::Val(width);
    double h = vb::Val(height);
    QString ws = width;
    QString hs = height;
    // Example, side 150: 600 x 300 gives h = trunc(300 / 4) = 75 and w = 150, so the result is
    // ("150", "75").
    if (w > side) {
        h = std::trunc(h / (w / side));
        w = side;
        ws = vb::CStr(w);
        hs = vb::CStr(h);
    }
    // The height check runs on the width-fitted values. Example: 100 x 400 gives w = trunc(100 /
    // (400/150)) = trunc(37.5) = 37 and h = 150.
    if (h > side) {
        w = std::trunc(w / (h / side));
        h = side;
        ws = vb::CStr(w);
        hs = vb::CStr(h);
    }
    return {ws, hs};
}

QString SlotPreviewPage(int slot)
{
    return core::paths::join(core::paths::userTempDir(gstrUserPath), QStringLiteral("picview%1.html").arg(slot));
}

QString SlotCropFile(int slot)
{
    return core::paths::join(core::paths::userTempDir(gstrUserPath), QStringLiteral("picview%1.jpg").arg(slot));
}

QString PreviewBackground() { return QStringLiteral("#EBE9EE"); }

void WriteSlotPreview(const QString &picture, const QString &targetWidth, const QString &targetHeight, int side,
                      const QString &pagePath)
{
    // The page box is side x side, and the picture inside it is the target size fitted into that
    // box.
    const auto [w, h] = PreviewSize(targetWidth, targetHeight, side);
    const QString b = QString::number(side);
    core::WritePicViewPage(picture, b, b, w, h, PreviewBackground(), pagePath);
}

QString SizePromptName() { return QStringLiteral("frm图片尺寸设置"); }

QSize MeasurePicture(const QString &path)
{
    const QSize size = QImageReader(path).size();
    return size.isValid() ? size : QSize();
}

SlotPick PickPicture(const PickOrder &order, SlotPick slot)
{
    // previewed and size are reset on every pick. txtPic, uploadPath and passed keep their old
    // values until a later step changes them.
    slot.previewed = false;
    slot.size = QSize();
    platform::FileDialogRequest request;
    request.filter = PictureFilter();
    request.filterIndex = 0;
    const std::optional<QString> chosen = platform::dialogs().openFile(request);
    // A cancelled dialog returns at once and keeps the earlier choice.
    if (!chosen)
        return slot;
    slot.txtPic = *chosen;
    const QString path = vb::Trim(slot.txtPic);
    if (path.isEmpty())
        return slot;
    const QFileInfo info(path);
    if (!info.isFile())
        return slot; // the length cannot be read: the pick ends
    const qint64 kb = SizeInKB(info.size());
    const QString extension = vb::LCase(vb::Right(path, 4));
    // An oversize .jpg or .bmp passes this check because the crop can shrink it. The stretch
    // answer checks it again below.
    if (!croppable(extension) && kb > kSizeLimitKB) {
        platform::MsgBox(OversizeMessage(order.oversize, path), platform::vbInformation, QStringLiteral("提示"));
        slot.txtPic.clear();
        return slot;
    }
    // A file that is no whole picture is refused like an oversize one: nothing becomes pending.
    if (!core::CheckPictureFile(path)) {
        slot.txtPic.clear();
        return slot;
    }
    // passed is set only after the type, size and picture checks. Until the prompt answers, the
    // pending file is the chosen one.
    slot.passed = true;
    slot.uploadPath = slot.txtPic;
    if (!croppable(extension))
        slot.size = MeasurePicture(path);

    if (croppable(extension)) {
        platform::Picture picture;
        try {
            // When loading fails, the chosen file stays pending with an invalid size and no
            // preview page.
            picture = platform::LoadPicture(path);
        } catch (const platform::VbError &) {
            return slot;
        }
        if (!picture || picture->Handle().isNull())
            return slot;
        const QSize measured(picture->widthPx(), picture->heightPx());
        slot.size = measured;
        // Without needsPrompt every croppable picture is prompted. A picture the predicate rejects
        // keeps the original file pending at its measured size.
        if (!order.needsPrompt || order.needsPrompt(measured)) {
            const QSize target = order.fitTarget ? order.fitTarget(measured) : QSize();
            // The array is rebuilt from scratch. Setting (1) to "0" makes a prompt that closes
            // without answering count as a cancel.
            gstrCropPara.Erase();
            gstrCropPara.ReDim(6);
            gstrCropPara(0) = order.callerCode;
            gstrCropPara(1) = QStringLiteral("0");
            gstrCropPara(2) = order.fitTarget ? QString::number(target.width()) : order.targetWidth;
            gstrCropPara(3) = order.fitTarget ? QString::number(target.height()) : order.targetHeight;
            gstrCropPara(4) = slot.uploadPath;
            gstrCropPara(5) = order.cropFile.isEmpty() ? SlotCropFile(order.slot) : order.cropFile;
            if (order.promptWindow.isEmpty())
                frm图片尺寸设置::instance().Show(platform::vbModal);
            else
                platform::windows::Show(order.promptWindow, platform::windows::modal);
            const QString answer = gstrCropPara.value(1);
            if (answer == QLatin1String("1")) {
                slot.uploadPath = gstrCropPara.value(5);
                // The crop wrote the picture at the target the chain ended with.
                slot.size = QSize(int(vb::Val(gstrCropPara.value(2))), int(vb::Val(gstrCropPara.value(3))));
            } else if (answer == QLatin1String("2") && order.stretch) {
                // Stretch keeps the original file, so here an oversize .jpg or .bmp is refused.
                // For example, a 600 KB .jpg answered with stretch is refused.
                if (kb > kSizeLimitKB) {
                    platform::MsgBox(OversizeMessage(order.oversize, path), platform::vbInformation,
                                     QStringLiteral("提示"));
                    slot.txtPic.clear();
                    slot.uploadPath.clear();
                    return slot;
                }
                // The stretched upload is whatever file (4) holds when the prompt returns.
                slot.uploadPath = gstrCropPara.value(4);
            } else {
                // Any other answer, including the untouched "0" or a stretch the order does not
                // allow, leaves nothing pending. txtPic still shows the path.
                slot.uploadPath.clear();
                slot.size = QSize();
            }
        }
    }

    // A preview is written only when something is pending. previewed then tells the dialog to
    // refresh the page and enable OK.
    if (!slot.uploadPath.isEmpty() && order.writePreview) {
        WriteSlotPreview(slot.uploadPath, order.targetWidth, order.targetHeight, order.previewSide,
                         order.previewPage.isEmpty() ? SlotPreviewPage(order.slot) : order.previewPage);
        slot.previewed = true;
    }
    return slot;
}

QString CutDescription(const QString &text)
{
    const QString t = vb::Trim(text);
    // Example: a trimmed text of 35 characters becomes its first 27 plus "...", which is 30
    // characters.
    if (t.size() > 30)
        return t.left(27) + QStringLiteral("...");
    return t;
}

QString UploadPending(QStringList &pending, const UploadOrder &order)
{
    QString failures;
    // The index is the slot. It reaches the callbacks as is and appears 1-based in the failure
    // text.
    for (int i = 0; i < pending.size(); ++i) {
        if (pending[i].isEmpty())
            continue;
        if (order.showStatus)
            order.showStatus(i);
        const QString description = order.description ? order.description(i) : QString();
        const QString answer = core::UploadFileToSpace(pending[i], order.album, QStringLiteral("0"), QString(), description);
        const std::optional<core::UploadedPicture> stored = core::ReadUploadAnswer(answer);
        // An answer that ReadUploadAnswer cannot read counts as a failure, and that slot's file
        // stays pending.
        if (!stored) {
            failures += QStringLiteral("第 ") + QString::number(i + 1) + QStringLiteral(" 张图片上传失败！") + QLatin1Char('\r');
            continue;
        }
        // The address is still set when StoreUploadStamp returns false. Only the picture-space
        // window is unloaded.
        if (!core::StoreUploadStamp(order.album, stored->stamp))
            platform::windows::Unload(QStringLiteral("frmMyUploadFiles"));
        if (order.setAddress)
            order.setAddress(i, core::PictureAddress(stored->folder, stored->fileName));
        // Clearing the entry means a later apply does not upload it again. Failed entries stay, so
        // the next apply retries only them.
        pending[i].clear();
    }
    return failures;
}

} // namespace blocks
