/*
 * Checks, sends and applies the replacement of one picture-space file. replaceSizeRefused holds
 * the size rule. sendReplacement answers either the service's reply text or one of the local
 * answer strings, checking the type and picture content before any call. isReplaceSuccess judges a
 * reply: replaceReplyMessage turns a failure into text, and applyReplaceReply applies a success by
 * updating the shared gstrDirInfo and gstrFileInfo tables and rewriting their cache files.
 */
#include "picture_space/replacelogic.h"

#include "core/fileio.h"
#include "core/globals.h"
#include "core/paths.h"
#include "core/picturefile.h"
#include "core/picturespace.h"
#include "core/recordtext.h"
#include "core/tablestore.h"
#include "core/webservice.h"

#include <QFileInfo>

#include <cmath>

namespace picture_space {

// nearbyint uses the default rounding, to nearest with ties to even. Example: 513,000 bytes is
// 500.98 - 1 = 499.98, which becomes 500 and is allowed. 513,536 bytes is exactly 501.5 - 1 =
// 500.5, which becomes 500 and is still allowed. 514,560 bytes is 502.5 - 1 = 501.5, which becomes
// 502 and is refused.
qint64 replaceSizeKb(qint64 bytes) { return qint64(std::nearbyint(double(bytes) / 1024.0 - 1.0)); }

bool replaceSizeRefused(qint64 bytes) { return replaceSizeKb(bytes) > kMaxReplaceKb; }

QString replaceMissingAnswer() { return QStringLiteral("文件不存在，上传失败！"); }
QString replaceBadTypeAnswer() { return QStringLiteral("不支持此文件类型上传。"); }
QString replaceFailedAnswer() { return QStringLiteral("Error_0000"); }
QString replaceNotPictureAnswer() { return QStringLiteral("NotAPicture"); }

// Takes the last four characters, which is a three-letter extension with its dot. An extension
// such as ".jpeg" yields "jpeg", which matches none of the accepted types.
QString lowerExtension(const QString &pathOrAddress) { return pathOrAddress.right(4).toLower(); }

QString sendReplacement(const QString &path, const QString &albumId, const QString &fileName, const QString &address)
{
    // Trailing blanks in path are ignored when finding and reading the file. They are not ignored
    // for the extension below, which is taken from path as given.
    const QString file = path.trimmed();
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return replaceMissingAnswer();
    static const QStringList kTypes{QStringLiteral(".jpg"), QStringLiteral(".gif"), QStringLiteral(".png"),
                                    QStringLiteral(".bmp"), QStringLiteral(".swf")};
    const QString ext = lowerExtension(path);
    // The file keeps its name and address: only a file of the same type can take its place.
    if (!kTypes.contains(ext) || ext != lowerExtension(address))
        return replaceBadTypeAnswer();
    try {
        const QByteArray bytes = core::fileio::readFile(file);
        // The bytes about to be sent are what is checked, whatever the path box held when the
        // file was chosen; a Flash file keeps the size and type rules alone.
        if (ext != QLatin1String(".swf") && !core::IsPictureData(bytes, ext.mid(1).toLatin1()))
            return replaceNotPictureAnswer();
        // The arguments are the user name, fields 5 and 6 of the first gstrUserInfo row, the
        // album, the file name, the extension with its dot, the address and the raw bytes. The
        // service's reply is returned without change.
        return core::callWebService(core::pictureServiceAddress(), QStringLiteral("UploadFile02"),
                                    {gUserName, gstrUserInfo(0, 5), gstrUserInfo(0, 6), albumId, fileName, ext, address,
                                     bytes});
    } catch (...) {
        // An exception of any type, from the read or from the call, becomes Error_0000, which
        // replaceReplyMessage shows as a network interruption.
        return replaceFailedAnswer();
    }
}

QString replaceReplyMessage(const QString &reply)
{
    // Each known error code gets its own text. The two local answers are matched so they read as
    // failures too. Any other reply, including NotAPicture and unknown codes, falls through to the
    // error-0006 text.
    if (reply == QLatin1String("Error_0000"))
        return QStringLiteral("错误 0000，上传失败：网络中断，请稍候再试。");
    if (reply == QLatin1String("Error_0001"))
        return QStringLiteral("错误 0001，上传失败。");
    if (reply == QLatin1String("Error_0002"))
        return QStringLiteral("错误 0002，上传失败。");
    if (reply == QLatin1String("Error_0003"))
        return QStringLiteral("错误 0003，上传失败。");
    if (reply == QLatin1String("Error_0004"))
        return QStringLiteral("错误 0004：上传失败！网络空间已满，请您删除部份文件或扩容后再试。");
    if (reply == replaceMissingAnswer())
        return replaceMissingAnswer();
    if (reply == replaceBadTypeAnswer())
        return QStringLiteral("不支持此文件类型上传，上传失败！");
    return QStringLiteral("错误 0006：上传失败！意外错误，请您重新登录本软件再试。");
}

// The comparison ignores case, so a reply starting with "ok_0001_" also counts as a success.
bool isReplaceSuccess(const QString &reply) { return core::isReplyOkWithData(reply, Qt::CaseInsensitive); }

bool applyReplaceReply(const QString &reply, const QString &albumId, const QString &address)
{
    // The columns of NewFile row 0 are copied as follows: 0, 1, 2 and 3 go to gstrFileInfo columns
    // 2, 4, 7 and 8, and column 4 goes to gstrDirInfo column 6.
    const StrArray newFile = core::ParseTable(QStringLiteral("NewFile"), core::UnescapeTerminators(reply.mid(8)));
    if (newFile.dims() != 2 || core::IsNullTable(newFile))
        return false;
    // Only the first album whose id matches is updated. The album list cache is rewritten straight
    // away, inside the loop.
    if (core::DownDirFlag() == QLatin1String("1") && gstrDirInfo.dims() == 2 && gstrDirInfo.cols() > 6
        && !core::IsNullTable(gstrDirInfo)) {
        for (qsizetype r = 0; r < gstrDirInfo.rows(); ++r) {
            if (gstrDirInfo(r, 0).compare(albumId, Qt::CaseInsensitive) == 0) {
                gstrDirInfo(r, 6) = newFile.value(0, 4);
                core::WriteTableFile(gstrDirInfo, core::paths::albumListCacheFile(gstrUserPath), QStringLiteral("DirInfo"));
                break;
            }
        }
    }
    // The file row is found by exact, case-sensitive address, and only the first match changes. A
    // reply whose address matches no row still returns true.
    if (gstrFileInfo.dims() == 2 && gstrFileInfo.cols() > 8 && !core::IsNullTable(gstrFileInfo)) {
        for (qsizetype r = 0; r < gstrFileInfo.rows(); ++r) {
            if (gstrFileInfo(r, 0) == address) {
                gstrFileInfo(r, 2) = newFile.value(0, 0);
                gstrFileInfo(r, 4) = newFile.value(0, 1);
                gstrFileInfo(r, 7) = newFile.value(0, 2);
                gstrFileInfo(r, 8) = newFile.value(0, 3);
                core::WriteTableFile(gstrFileInfo, core::paths::albumCacheFile(gstrUserPath, albumId),
                                     QStringLiteral("FileInfo"));
                break;
            }
        }
    }
    return true;
}

QString replaceMissingFileMessage(const QString &path)
{
    return QStringLiteral("错误！文件：") + path.trimmed() + QStringLiteral(" 不存在。");
}

QString replaceOversizeMessage(const QString &path, bool picture)
{
    // Two CRs separate the error line from the advice line.
    const QString cr2(2, QChar(13));
    return QStringLiteral("错误！文件：") + path + QStringLiteral(" 的大小超出500K。") + cr2
           + (picture ? QStringLiteral("请您先用本软件的“图像编辑”功能把图像缩小并保存成小于500K的文件后再上传。")
                      : QStringLiteral("无法上传此文件。"));
}

QString replaceUploadOversizeText()
{
    return QStringLiteral("上传失败！文件的大小超出500K，请先用本软件的“图像编辑”功能把图像缩小并保存成小于500K的文件后再试。");
}

QString replaceSucceededMessage() { return QStringLiteral("上传成功!"); }

QString replaceFilter(const QString &ext3)
{
    // Example: "jpg" gives a description ending in "(*.jpg)", then "|", then the pattern "*.jpg".
    return QStringLiteral("图像文件(*.") + ext3 + QStringLiteral(")|*.") + ext3;
}

} // namespace picture_space
