#include "core/picturespace.h"

#include "core/fileio.h"
#include "core/globals.h"
#include "core/mainform.h"
#include "core/paths.h"
#include "core/recordtext.h"
#include "core/tablestore.h"
#include "core/vb.h"
#include "core/webservice.h"
#include "platform/error.h"
#include "platform/services.h"

#include <QFile>

namespace core {
namespace {


const QString kDirInfo = QStringLiteral("DirInfo");
const QString kFileInfo = QStringLiteral("FileInfo");
const QString kDirTime = QStringLiteral("DirTime");

// The account cells the picture service is called with.
QString credential() { return gstrUserInfo(0, 5); }
QString accountLabel() { return gstrUserInfo(0, 6); }

// One table of a cache file, or nothing when the file is missing or cannot be read as record
// text; a cache that cannot be used is downloaded again rather than reported.
std::optional<StrArray> readCache(const QString &path, const QString &table)
{
    if (!fileio::fileExists(path))
        return std::nullopt;
    try {
        return ReadTableFile(path, table);
    } catch (const platform::VbError &) {
        return std::nullopt;
    }
}

// The successful answer's record text, with the terminator escapes undone ("&x_;" and "&d_;"
// stay as they are).
QString answerText(const QString &answer) { return UnescapeTerminators(answer.mid(8)); }

bool isSuccess(const QString &answer) { return isReplyOkWithData(answer, Qt::CaseSensitive); }

void showReaderMessage(const QString &text)
{
    platform::MsgBox(text, platform::vbInformation, readerMessageTitle());
}

// The one failure rule of both readers.
void reportReaderFailure(const platform::VbError &e)
{
    if (!showNetErrorIfUnreachable(e))
        showReaderMessage(readerErrorMessage());
}

// One list of the picture service (the album list or an album's file list, table `table`): what
// both readers do once they know whether its cache file is current: the table from the cache when
// it is and can be read (false); otherwise the service's answer (true), whose record text is
// written to the cache, and cacheWritten() runs when that write succeeded; on a refusal the
// message and whatever the cache holds (false).
bool readPictureServiceList(StrArray &target, const QString &table, const QString &cacheFile, bool cacheCurrent,
                            const QString &operation, const QList<platform::soap::Arg> &args,
                            const QString &refusedMessage, const std::function<void()> &cacheWritten)
{
    if (cacheCurrent) {
        if (std::optional<StrArray> cached = readCache(cacheFile, table)) {
            target = std::move(*cached);
            return false;
        }
    }

    const QString answer = callWebService(pictureServiceAddress(), operation, args);
    if (isSuccess(answer)) {
        const QString text = answerText(answer);
        target = ParseTable(table, text);
        if (WriteTextFileEnciphered(text, cacheFile))
            cacheWritten();
        return true;
    }

    showReaderMessage(refusedMessage);
    if (std::optional<StrArray> cached = readCache(cacheFile, table))
        target = std::move(*cached);
    return false;
}

// Records in F03.dat that the album's cache belongs to stamp. A file that holds no readable
// DirTime table is written anew with the album's row, the damaged file kept beside it.
void recordAlbumStamp(const QString &albumId, const QString &stamp)
{
    const QString path = paths::albumStampsFile(gstrUserPath);
    std::optional<StrArray> table = readCache(path, kDirTime);
    if (!table || IsNullTable(*table)) {
        fileio::keepDamagedFile(path);
        WriteTextFileEnciphered(albumId + QString::fromUtf16(kFieldEnd) + stamp + QString::fromUtf16(kFieldEnd)
                                    + QString::fromUtf16(kRowEnd) + kDirTime + QString::fromUtf16(kTableEnd),
                                path);
        return;
    }
    StrArray &t = *table;
    for (qsizetype r = 0; r < t.rows(); ++r) {
        if (t(r, 0) == albumId) {
            if (t.cols() < 2)
                t.ReDimPreserve(t.rows() - 1, 1);
            t(r, 1) = stamp;
            WriteTableFile(t, path, kDirTime);
            return;
        }
    }
    const qsizetype row = t.rows();
    t.ReDimPreserve(row, 2);
    t(row, 0) = albumId;
    t(row, 1) = stamp;
    WriteTableFile(t, path, kDirTime);
}

} // namespace

// ---- the download flag ----

QString DownDirFlag() { return mainform::labDownDirFlag.value(); }

void SetDownDirFlag(const QString &value) { mainform::labDownDirFlag.set(value); }

void BindDownDirFlag(std::function<QString()> get, std::function<void(const QString &)> set)
{
    if (get || set)
        mainform::labDownDirFlag.bind(std::move(get), std::move(set));
    else
        mainform::labDownDirFlag.unbind();
}

// ---- texts ----

QString uploadNoFileAnswer() { return QStringLiteral("文件不存在，上传失败！"); }
QString uploadBadTypeAnswer() { return QStringLiteral("不支持此文件类型上传。"); }
QString uploadFailedAnswer() { return QStringLiteral("Error_0000"); }
QString dirInfoRefusedMessage() { return QStringLiteral("读取相册信息失败！无法获得最新的相册信息，请您稍后再试。"); }
QString fileInfoRefusedMessage() { return QStringLiteral("读取文件信息失败！无法获得最新的文件信息，请您稍后再试。"); }
QString readerErrorMessage() { return QStringLiteral("错误:抱歉！遇到意外错误，请您稍后再试..."); }
QString readerMessageTitle() { return QStringLiteral("提示"); }

// ---- upload ----

QString UploadFileToSpace(const QString &filePath, const QString &albumId, const QString &secondField,
                          const QString &thirdField, const QString &description)
{
    try {
        const QString path = vb::Trim(filePath);
        if (path.isEmpty() || !fileio::fileExists(path))
            return uploadNoFileAnswer();
        // The extension must be one of the five exactly; a name ending in ".jpeg" is refused. It is
        // taken from the path as given: the blanks are removed only to find the file.
        static const QStringList kTypes{QStringLiteral(".jpg"), QStringLiteral(".gif"), QStringLiteral(".png"),
                                        QStringLiteral(".bmp"), QStringLiteral(".swf")};
        const QString extension = vb::LCase(vb::Right(filePath, 4));
        if (!kTypes.contains(extension))
            return uploadBadTypeAnswer();
        // Exactly the file's bytes.
        const QByteArray bytes = fileio::readFile(path);
        return callWebService(pictureServiceAddress(), QStringLiteral("UploadFile03"),
                              {gUserName, credential(), accountLabel(), albumId, secondField, thirdField,
                               extension, description, bytes});
    } catch (...) {
        return uploadFailedAnswer();
    }
}

std::optional<UploadedPicture> ReadUploadAnswer(const QString &answer, UploadPrefix prefix)
{
    if (!isReplyOkWithData(answer, Qt::CaseInsensitive))
        return std::nullopt;
    const QString rest = prefix == UploadPrefix::Every ? QString(answer).remove(QStringLiteral("OK_0001_"), Qt::CaseInsensitive)
                                                       : answer.mid(8);
    const StrArray items = SplitString(rest, QStringLiteral("{,}"));
    // Three items and the empty entry after the last.
    if (items.rows() < 4)
        return std::nullopt;
    return UploadedPicture{items(0), items(1), items(2)};
}

QString PictureAddress(const QString &folder, const QString &fileName)
{
    return QStringLiteral("http://") + serviceHostLabel(accountLabel(), HostKind::Picture) + gstrDomain
           + QStringLiteral("/space/") + gstrUserInfo(0, 10) + QLatin1Char('/') + folder + QLatin1Char('/') + fileName;
}

QString ThumbnailAddress(const QString &pictureAddress) { return pictureAddress + vb::Right(pictureAddress, 4); }

bool StoreUploadStamp(const QString &albumId, const QString &stamp)
{
    // A stamp that could not be written into the list is refused before anything changes: in the
    // list in memory it would fail every later write of the list.
    if (HoldsRecordTerminator(stamp))
        platform::raiseError(platform::errInvalidArgument);
    if (DownDirFlag() == QLatin1String("1") && gstrDirInfo.dims() == 2 && !IsNullTable(gstrDirInfo)) {
        for (qsizetype r = 0; r < gstrDirInfo.rows(); ++r) {
            if (gstrDirInfo(r, 0) == albumId) {
                gstrDirInfo(r, 6) = stamp;
                WriteTableFile(gstrDirInfo, paths::albumListCacheFile(gstrUserPath), kDirInfo);
                return true;
            }
        }
    }
    gstrUserInfo(0, 7) = stamp;
    return false;
}

// ---- album list ----

bool LoadDirInfo()
{
    try {
        const QString listFile = paths::albumListCacheFile(gstrUserPath);
        const QString stampFile = paths::albumListStampFile(gstrUserPath);
        const QString accountStamp = gstrUserInfo(0, 7);

        bool download = DownDirFlag() == QLatin1String("0") || !fileio::fileExists(listFile)
                        || !fileio::fileExists(stampFile);
        if (!download) {
            const std::optional<StrArray> recorded = readCache(stampFile, kDirTime);
            download = !recorded || IsNullTable(*recorded) || recorded->value(0, 0) != accountStamp;
        }
        // The stamp is recorded only with the list it belongs to.
        const QString stampText = accountStamp + QString::fromUtf16(kFieldEnd) + QString::fromUtf16(kRowEnd) + kDirTime
                                  + QString::fromUtf16(kTableEnd);
        const bool downloaded = readPictureServiceList(
            gstrDirInfo, kDirInfo, listFile, !download, QStringLiteral("GetDirInfo"),
            {gUserName, credential(), accountLabel()}, dirInfoRefusedMessage(),
            [&] { WriteTextFileEnciphered(stampText, stampFile); });
        if (downloaded)
            SetDownDirFlag(QStringLiteral("1"));
        return downloaded;
    } catch (const platform::VbError &e) {
        reportReaderFailure(e);
        return false;
    }
}

// ---- file list of one album ----

bool LoadDirFileInfo(const QString &albumId)
{
    try {
        if (gstrDirInfo.dims() != 2 || IsNullTable(gstrDirInfo))
            return false;
        qsizetype row = -1;
        for (qsizetype r = 0; r < gstrDirInfo.rows() && row < 0; ++r)
            if (gstrDirInfo(r, 0).compare(albumId, Qt::CaseInsensitive) == 0)
                row = r;
        if (row < 0)
            return false;
        const QString stamp = gstrDirInfo(row, 6);

        const QString cacheFile = paths::albumCacheFile(gstrUserPath, albumId);
        const QString stampsFile = paths::albumStampsFile(gstrUserPath);
        bool download = true;
        if (fileio::fileExists(cacheFile) && fileio::fileExists(stampsFile)) {
            // A damaged F03.dat counts as recording nothing; it is written anew below.
            if (const std::optional<StrArray> stamps = readCache(stampsFile, kDirTime);
                stamps && !IsNullTable(*stamps)) {
                for (qsizetype r = 0; r < stamps->rows(); ++r) {
                    if ((*stamps)(r, 0) == albumId) {
                        download = stamps->value(r, 1) != stamp;
                        break;
                    }
                }
            }
        }
        return readPictureServiceList(gstrFileInfo, kFileInfo, cacheFile, !download, QStringLiteral("GetDirFileInfo"),
                                      {gUserName, credential(), accountLabel(), albumId}, fileInfoRefusedMessage(),
                                      [&] { recordAlbumStamp(albumId, stamp); });
    } catch (const platform::VbError &e) {
        reportReaderFailure(e);
        return false;
    }
}

} // namespace core
