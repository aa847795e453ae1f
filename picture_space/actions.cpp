/*
 * Builds the texts and table edits behind the delete, copy and pick commands of the picture-space
 * window. Around its delete request the window calls deleteNamesArgument and deleteReplyStamp. It
 * then calls removeGridAddress, removeFileRows and setAlbumStamp to take the deleted files out of
 * the list grid and the in-memory file table, and to record the album's new stamp. The remaining
 * functions give the message texts and thumbnail addresses that the window shows or copies.
 */
#include "picture_space/actions.h"

#include "core/recordtext.h"
#include "core/webservice.h"
#include "picture_space/spacelogic.h"

namespace picture_space {

QString deleteNamesArgument(const QStringList &names)
{
    // e.g. {"a.jpg", "b.gif"} gives "a.jpg:b.gif:", and an empty list gives an empty text.
    QString out;
    for (const QString &n : names)
        out += n + QLatin1Char(':');
    return out;
}

QString nothingToDeleteMessage() { return QStringLiteral("请先择要删除的文件。"); }

QString deleteQuestion(qsizetype count)
{
    // Two carriage returns separate the paragraphs of the question; the count sits in the middle
    // one.
    const QString cr2(2, QChar(13));
    return QStringLiteral("如果您的模板中有引用到选定的图片，删除后在Kestrune软件中调入模板时这些图片将无法显示，删除的图片也无法上传到淘宝店铺中。")
           + cr2 + QStringLiteral("您真的确定要删除选定的这") + QString::number(count) + QStringLiteral("个图片吗？") + cr2
           + QStringLiteral("注意：一旦删除将是无法恢复的哦！");
}

QString deleteSucceededMessage() { return QStringLiteral("删除成功！"); }

QString deleteFailedMessage() { return QStringLiteral("遇到错误：无法返回服务器的操作结果，请您稍后再试。"); }

QString unexpectedErrorMessage() { return QStringLiteral("错误:抱歉！遇到意外错误，请您稍后再试..."); }

std::optional<QString> deleteReplyStamp(const QString &reply)
{
    // The stamp is whatever replyData takes from a reply that isReplyOkWithData accepts; any other
    // reply gives nothing.
    if (!core::isReplyOkWithData(reply))
        return std::nullopt;
    return core::replyData(reply);
}

void removeGridAddress(core::GridTable &grid, const QString &address)
{
    // Rows are walked from the bottom up to row 1, row 0 being the header, so moving the rows
    // below a removed one up never carries an unvisited row past the loop.
    for (qsizetype r = grid.Rows() - 1; r >= 1; --r) {
        // The Rows() test is needed because an earlier pass may have cleared the grid to fewer
        // rows; a grid without column 4 has nothing to match.
        if (r >= grid.Rows() || grid.Cols() <= 4 || grid.TextMatrix(r, 4) != address)
            continue;
        if (grid.Rows() < 3) {
            // The list always keeps its header and one row.
            fillFileGrid(grid, StrArray());
            continue;
        }
        // Each row below moves up one: with rows 0 to 3 and a match at row 2, row 3 is copied into
        // row 2 and the grid shrinks to three rows.
        for (qsizetype below = r + 1; below < grid.Rows(); ++below)
            for (qsizetype c = 0; c < grid.Cols(); ++c)
                grid.setTextMatrix(below - 1, c, grid.TextMatrix(below, c));
        grid.setRows(grid.Rows() - 1);
    }
}

bool removeFileRows(StrArray &fileInfo, const QStringList &addresses)
{
    if (fileInfo.dims() != 2 || core::IsNullTable(fileInfo))
        return false;
    QList<QStringList> kept;
    for (qsizetype r = 0; r < fileInfo.rows(); ++r)
        if (!addresses.contains(fileInfo(r, 0)))
            kept << fileInfo.row(r);
    // When no row's column 0 matched, the table is left exactly as it was.
    if (kept.size() == fileInfo.rows())
        return false;
    const qsizetype cols = fileInfo.cols();
    if (kept.isEmpty()) {
        // The one-row table with "null" in its first cell stands for an album without files.
        fileInfo = StrArray::table(1, cols);
        fileInfo(0, 0) = QStringLiteral("null");
        return true;
    }
    StrArray out = StrArray::table(kept.size(), cols);
    for (qsizetype r = 0; r < kept.size(); ++r)
        for (qsizetype c = 0; c < cols; ++c)
            out(r, c) = kept[r].value(c);
    fileInfo = out;
    return true;
}

bool setAlbumStamp(StrArray &dirInfo, const QString &albumKey, const QString &stamp)
{
    // Column 6 must exist; only the first row whose key matches is changed.
    if (dirInfo.dims() != 2 || dirInfo.cols() < 7 || core::IsNullTable(dirInfo))
        return false;
    for (qsizetype r = 0; r < dirInfo.rows(); ++r) {
        if (dirInfo(r, 0).compare(albumKey, Qt::CaseInsensitive) == 0) {
            dirInfo(r, 6) = stamp;
            return true;
        }
    }
    return false;
}

QString cellThumbnailAddress(const QString &address) { return address + QStringLiteral(".jpg"); }

// The address's own last four characters are appended, so "x.gif" gives "x.gif.gif", while
// cellThumbnailAddress always appends ".jpg".
QString gridThumbnailAddress(const QString &address) { return address + address.right(4); }

QString copiedAddressMessage(const QString &address)
{
    // Two carriage returns put the rest of the message in its own paragraph after the address.
    return QStringLiteral("文件网址：") + address + QString(2, QChar(13))
           + QStringLiteral("成功复制到剪贴板中，您可以使用“粘贴”或 Ctrl+V 调用。");
}

QString copiedCodeMessage() { return QStringLiteral("代码成功复制到剪贴板中，您可以使用“粘贴”或 Ctrl+V 调用。"); }

QString copiedTitle() { return QStringLiteral("复制成功"); }

QString flashThumbnailCopyMessage() { return QStringLiteral("提示：Flash文件不能创建缩略图，请您选择“原图”后再复制。"); }

QString flashRefusedMessage() { return QStringLiteral("抱歉！当前调用的功能无法插入Flash格式的图像。"); }

QString flashThumbnailPickMessage() { return QStringLiteral("提示：Flash文件不能插入缩略图，请您选择“原图”后再插入。"); }

} // namespace picture_space
