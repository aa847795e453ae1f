/*
 * Lays out the link cells of the template-picture window, keeps downloaded marketplace copies of
 * linked pictures in a per-user cache, and writes the typed links back to one file per kind.
 * CellRows picks the rows that get cells, and CellFrame and LinkAreaHeight place those cells.
 * ApplyTypedLinks copies cell n's text into row cellRows[n], so it needs the row list CellRows
 * built from the same table. SavePictureLinks then handles each kind that has rows: it reads that
 * kind's section from the existing file, merges the rows through LinkFileText and writes the
 * result enciphered.
 */
#include "picture_space/piclinks.h"

#include "core/download.h"
#include "core/fileio.h"
#include "core/globals.h"
#include "core/paths.h"
#include "core/recordtext.h"
#include "core/shopdata.h"
#include "core/tablestore.h"
#include "core/vb.h"
#include "platform/error.h"

#include <QDir>
#include <cmath>

namespace picture_space {

// Example with limit 80: 400 x 200 becomes floor(200 / 5) = 40 high and 80 wide, and the height
// check then passes. A 60 x 300 picture passes the width check and becomes floor(60 / 3.75) = 16
// wide and 80 high.
QSize FitInside(double width, double height, int limit)
{
    if (width > limit) {
        height = std::floor(height / (width / limit));
        width = limit;
    }
    if (height > limit) {
        width = std::floor(width / (height / limit));
        height = limit;
    }
    return QSize(int(width), int(height));
}

std::vector<qsizetype> CellRows(const StrArray &urls)
{
    std::vector<qsizetype> rows;
    // A table that is not two-dimensional gets no cells.
    if (urls.dims() != 2)
        return rows;
    // Stops once kMaxLinkCells rows are kept, so later rows with an address get no cell and keep
    // their stored link. The index in the result is the cell number.
    for (qsizetype k = 0; k < urls.rows() && int(rows.size()) < kMaxLinkCells; ++k)
        if (!urls.value(k, 2).isEmpty())
            rows.push_back(k);
    return rows;
}

QRect CellFrame(int n)
{
    // Even cells go in the left column at x 6 and odd cells at x 495. Each pair steps down 118 + 3
    // = 121, so cells 4 and 5 both sit at top 242.
    const int left = n % 2 == 0 ? 6 : 495;
    const int top = (n / 2) * (kLinkCellHeight + 3);
    return QRect(left, top, kLinkCellWidth, kLinkCellHeight);
}

int LinkAreaHeight(int cells)
{
    int height = 0;
    // Example: with 10 cells the last one, cell 9, is at top 4 * 121 = 484, and its bottom() is
    // 484 + 117 = 601. The height is then 601 + 1 + 30 = 632, which is above the 522 minimum.
    if (cells >= 1)
        height = CellFrame(cells - 1).bottom() + 1 + 3 * cells;
    return std::max(height, kLinkAreaMinHeight);
}

int LinkScrollMaximum(int areaHeight)
{
    // The scroll range is the area above the minimum height. An area at or below the minimum gives
    // 1 rather than 0 or a negative value.
    const int maximum = areaHeight - kLinkAreaMinHeight;
    return maximum > 0 ? maximum : 1;
}

// ---- marketplace copies ----

QString MarketCacheName(const QString &link)
{
    return vb::Replace(vb::Replace(vb::LCase(link), QStringLiteral("http://"), QString()), QStringLiteral("/"),
                       QStringLiteral("_"));
}

QString MarketCacheDir()
{
    return core::paths::join(core::paths::dataStorageUserDir(gstrDataPath, gUserName), QStringLiteral("\\淘宝图片缓存"));
}

std::optional<QString> MarketCacheFile(const QString &link)
{
    const QString name = MarketCacheName(link);
    // A name that isSafeName rejects gets no cache file, so MarketCopy gives nothing for that link
    // and does not download it.
    if (!core::paths::isSafeName(name))
        return std::nullopt;
    return core::paths::join(MarketCacheDir(), name);
}

std::optional<QString> MarketCopy(const QString &link)
{
    if (link.isEmpty())
        return std::nullopt;
    const std::optional<QString> file = MarketCacheFile(link);
    if (!file)
        return std::nullopt;
    // An existing cache file is returned as it is, without checking its age or content. Only
    // missing copies are downloaded.
    if (core::fileio::fileExists(*file))
        return file;
    if (!QDir().mkpath(MarketCacheDir()))
        return std::nullopt;
    // A VbError thrown by the download is caught and reported as no copy, the same as a false
    // return.
    try {
        if (core::DownloadUrlToFile(link, *file))
            return file;
    } catch (const platform::VbError &) {
    }
    return std::nullopt;
}

// ---- saving ----

const std::vector<LinkKind> &LinkKinds()
{
    // This list sets the save order. Each entry pairs a column 0 kind code with its file name and
    // the markers that bound its section in that file.
    static const std::vector<LinkKind> kinds = {
        {QStringLiteral("0"), QStringLiteral("模板图片链接数据.dat"), QStringLiteral("{*MBPicture_Link}"),
         QStringLiteral("{/MBPicture_Link}")},
        {QStringLiteral("1"), QStringLiteral("我的图片链接数据.dat"), QStringLiteral("{*UserPicture_Link}"),
         QStringLiteral("{/UserPicture_Link}")},
    };
    return kinds;
}

QString LinkFilePath(const LinkKind &kind)
{
    const QString shopData = core::paths::dataFolder(core::paths::dataStorageUserDir(gstrDataPath, gUserName),
                                                     core::paths::DataFolder::ShopData);
    return core::paths::join(shopData, kind.fileName);
}

void ApplyTypedLinks(StrArray &urls, const std::vector<qsizetype> &cellRows, const QStringList &typed)
{
    // Column 7 must exist; a narrower table, or one that is not two-dimensional, is left
    // untouched.
    if (urls.dims() != 2 || urls.cols() < 8)
        return;
    // Stops at the shorter of the two lists, so extra typed entries and extra cells are both
    // ignored.
    for (size_t n = 0; n < cellRows.size() && qsizetype(n) < typed.size(); ++n)
        urls(cellRows[n], 7) = core::CleanRecordValue(vb::Trim(typed.at(qsizetype(n))));
}

namespace {

// Each field is closed by </F> and each row by <//R>. LinkFileText later parses stored sections in
// this same record form.
QString rowText(const QStringList &fields)
{
    QString text;
    for (const QString &f : fields)
        text += f + QStringLiteral("</F>");
    return text + QStringLiteral("<//R>");
}

} // namespace

QString LinkFileText(const StrArray &urls, const LinkKind &kind, const std::optional<QString> &oldSection)
{
    QList<QStringList> table;
    QList<QStringList> added;
    if (oldSection) {
        // The CR LF pairs are dropped, including the one in front of rows added by an earlier
        // save. The table terminator with its name is then appended, so ParseTable reads the whole
        // section as one table.
        const QString text = QString(*oldSection).remove(QStringLiteral("\r\n")) + QStringLiteral("Picture_Link<///T>");
        const StrArray stored = core::ParseTable(QStringLiteral("Picture_Link"), text);
        // Field 7 is overwritten below, so a section with fewer than 8 columns raises error 9.
        // SavePictureLinks turns that error into a failed save.
        if (stored.cols() < 8)
            throw platform::VbError(9, QStringLiteral("Subscript out of range"));
        for (qsizetype r = 0; r < stored.rows(); ++r)
            table.append(stored.row(r));
    }
    for (qsizetype k = 0; k < urls.rows(); ++k) {
        if (urls.value(k, 0) != kind.kind)
            continue;
        const QStringList row = urls.row(k);
        if (!oldSection) {
            table.append(row);
            continue;
        }
        // Rows are matched on column 2, the address. Only the first stored row with that key
        // changes, and only in its link field.
        auto it = std::find_if(table.begin(), table.end(), [&](const QStringList &t) { return t.at(2) == row.at(2); });
        if (it != table.end())
            (*it)[7] = row.at(7);
        else
            added.append(row);
    }
    QString text = kind.startMarker;
    for (const QStringList &row : table)
        text += rowText(row);
    // New rows follow a CR LF. The next save strips that CR LF, so these rows join the stored
    // table, and that save's new rows get a fresh CR LF of their own.
    if (!added.isEmpty()) {
        text += QStringLiteral("\r\n");
        for (const QStringList &row : added)
            text += rowText(row);
    }
    return text + kind.endMarker;
}

LinkSaveResult SavePictureLinks(const StrArray &urls)
{
    // Every row needs column 7; otherwise nothing is written.
    if (urls.dims() != 2 || urls.cols() < 8)
        return {LinkSave::Failed, {}};
    for (const LinkKind &kind : LinkKinds()) {
        bool any = false;
        // A kind with no row in the table is skipped and its file is left as it is.
        for (qsizetype k = 0; k < urls.rows() && !any; ++k)
            any = urls.value(k, 0) == kind.kind;
        if (!any)
            continue;
        const QString path = LinkFilePath(kind);
        std::optional<QString> section;
        try {
            if (core::fileio::fileExists(path)) {
                // An existing file whose section is empty ends the whole save with its path. A
                // kind written earlier in the loop stays written.
                section = core::GetMidText(core::ReadDatFileText(path), kind.startMarker, kind.endMarker);
                if (section->isEmpty())
                    return {LinkSave::EmptySection, path};
            }
            const QString text = LinkFileText(urls, kind, section);
            if (!core::WriteTextFileEnciphered(text, path))
                return {LinkSave::Failed, {}};
        } catch (const platform::VbError &) {
            // Read, parse and write errors all end the save as Failed, with no path.
            return {LinkSave::Failed, {}};
        }
    }
    return {LinkSave::Saved, {}};
}

QString LinksSavedMessage()
{
    return QStringLiteral("图片链接信息保存成功！") + QStringLiteral("\r\r")
           + QStringLiteral("注：建议您把店铺数据文件备份到U盘等设备上，以便在其他电脑或需要时进行数据恢复。");
}

QString LinksFailedMessage() { return QStringLiteral("图片链接信息保存失败!请稍后重试..."); }

QString LinkFileEmptyMessage(const QString &path)
{
    return QStringLiteral("打开文件失败！") + QStringLiteral("\r\r") + path;
}

} // namespace picture_space
