/*
 * Uploads the flagged pending rows one by one and keeps each address the service returns in that
 * row's column 2. It then copies those addresses into the sign picture, option and foreground
 * lists and empties the rows. IsSignPictureChanged compares the current lists with the baked
 * snapshot, which is taken again after the baked picture has gone up.
 */
#include "designers/signupload.h"

#include "core/picturespace.h"
#include "platform/error.h"
#include "platform/windows.h"

namespace designers {

namespace {

// Unlike SetEntry, this grows a short list with empty entries so the index always exists; with
// size 2 and i 4, entries 2 and 3 are added empty first.
void setEntry(QStringList &list, int i, const QString &v)
{
    while (list.size() <= i)
        list << QString();
    list[i] = v;
}

} // namespace

bool IsUploadRefusal(const QString &reply)
{
    // Upper-casing first makes a reply such as "error_0004" match as well.
    const QString u = reply.toUpper();
    return u == u"ERROR_0004" || u == u"ERROR_0005" || u == u"ERROR_0007";
}

std::optional<QString> TakeUploadAnswer(const QString &reply)
{
    const auto up = core::ReadUploadAnswer(reply, core::UploadPrefix::Every);
    if (!up)
        return std::nullopt;
    // The picture is up whatever becomes of the stamp; a stamp that could not be written only
    // makes the album list load again later.
    bool albumRow = false;
    try {
        albumRow = core::StoreUploadStamp(signAlbum(), up->stamp);
    } catch (const platform::VbError &) {
    }
    if (!albumRow)
        platform::windows::Unload(QStringLiteral("frmMyUploadFiles"));
    return core::PictureAddress(up->folder, up->fileName);
}

QString signAlbum() { return QStringLiteral("wwwshop"); }

bool IsSignPictureChanged(const SignRecord &r)
{
    const StrArray &s = r.mstrBakedSnapshot;
    // Row 0 of the snapshot holds the background address, both texts and site options 1 to 3 in
    // columns 0 to 5; rows 1 and 2 hold the first 20 style entries of the shop name and the
    // subtitle.
    if (entry(r.mstrSignPicture, 2) != s.value(0, 0) || entry(r.mstrShopNameText, 0) != s.value(0, 1)
        || entry(r.mstrSubtitleText, 0) != s.value(0, 2))
        return true;
    for (int i = 1; i <= 3; ++i)
        if (entry(r.mstrSiteOptions, i) != s.value(0, 2 + i))
            return true;
    for (int i = 0; i < 20; ++i)
        if (entry(r.mstrShopNameStyle, i) != s.value(1, i) || entry(r.mstrSubtitleStyle, i) != s.value(2, i))
            return true;
    return false;
}

QString uploadStatusText(int row)
{
    // Row 0, the baked picture, shares the background's texts.
    if (row <= 1)
        return QStringLiteral("正在上传背景图片...");
    if (row == 2)
        return QStringLiteral("正在上传背景动画片图...");
    // The number shown is row minus 2, so row 3 reads 1 and row 12 reads 10.
    return QStringLiteral("正在上传第") + QString::number(row - 2) + QStringLiteral("张前景动画图片...");
}

QString uploadDescription(int row)
{
    if (row <= 1)
        return QStringLiteral("店铺招牌背景图");
    if (row == 2)
        return QStringLiteral("店铺招牌背景动画图");
    return QStringLiteral("店铺招牌前景动画图");
}

bool WriteBackUploads(SignRecord &r)
{
    StrArray &p = r.mstrPendingUpload;
    bool baked = false;
    for (int row : {1, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}) {
        // A flagged row without an address was never sent or failed; it is skipped here and stays
        // pending.
        if (p.value(row, 0) != u"1" || p.value(row, 2).isEmpty())
            continue;
        const QString address = p.value(row, 2);
        if (row == 1)
            setEntry(r.mstrSignPicture, 2, address);
        else if (row == 0) {
            setEntry(r.mstrSignPicture, 4, address);
            baked = true;
        } else if (row == 2)
            setEntry(r.mstrSignOptions, 4, address);
        else
            r.mstrForeAnim(row - 3, 1) = address;
        // Emptying all three columns keeps a written-back row from being uploaded again.
        for (int f = 0; f < 3; ++f)
            p(row, f).clear();
    }
    return baked;
}

SignUploadRun UploadSignRows(SignRecord &r, bool withBaked, const std::function<void(const QString &)> &status)
{
    SignUploadRun run;
    StrArray &p = r.mstrPendingUpload;
    for (int row = 0; row <= 12; ++row) {
        if (p.value(row, 0) != u"1" || (row == 0 && !withBaked))
            continue;
        if (status)
            status(uploadStatusText(row));
        const QString reply = core::UploadFileToSpace(p.value(row, 1), signAlbum(), QStringLiteral("0"), QString(),
                                                      uploadDescription(row));
        if (const auto address = TakeUploadAnswer(reply)) {
            p(row, 2) = *address;
            continue;
        }
        // A failed row keeps its flag but gets no address, so the write-back skips it and the next
        // run tries it again.
        run.failures += uploadDescription(row) + QStringLiteral("上传失败！\r");
        if (IsUploadRefusal(reply)) {
            run.refused = true;
            // Rows after the refused one are not tried and stay flagged.
            break;
        }
    }
    run.bakedUploaded = WriteBackUploads(r);
    if (run.bakedUploaded)
        FillBakedSnapshot(r);
    return run;
}

} // namespace designers
