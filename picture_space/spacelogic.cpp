/*
 * Builds what the picture-space window shows: the album tree from the album table, the file grid,
 * the current page of files with the thumbnails it needs, the preview page, the code that inserts
 * a picture or Flash file, and the window's texts. fillFileGrid writes the grid that countFiles,
 * planPage and pageEntries then read. Those three rely on its column layout: column 1 non-empty
 * marks a file row, 4 holds the address, 6 the name, 7 the Flash flag and 11 the size. planPage
 * gives the row range that pageEntries turns into cells and cache decisions.
 */
#include "picture_space/spacelogic.h"

#include "core/globals.h"
#include "core/pagefuncs.h"
#include "core/paths.h"
#include "core/vb.h"
#include "picture_space/hosts.h"

#include <QFileInfo>

namespace picture_space {

namespace {

QString s(const char16_t *text) { return QString::fromUtf16(text); }

bool startsWithNoCase(const QString &text, const QString &prefix)
{
    return text.left(prefix.size()).compare(prefix, Qt::CaseInsensitive) == 0;
}

} // namespace

// ---- the album tree ----

std::vector<AlbumNode> albumTreeNodes(const StrArray &dirInfo, QStringList *folders)
{
    std::vector<AlbumNode> nodes;
    // The two roots come first, each with an empty first field. Every album node added below names
    // one of their keys.
    nodes.push_back({QString(), s(kGoodsRootKey), QStringLiteral("商品图片"), s(kRootIcon)});
    nodes.push_back({QString(), s(kShopRootKey), QStringLiteral("网店装修图片"), s(kRootIcon)});
    bool shop = false;
    bool goods = false;
    // An unallocated table, or one whose first id is "null", adds no albums, so only the roots and
    // their placeholders are built.
    if (dirInfo.isAllocated() && dirInfo.value(0, 0) != QLatin1String("null")) {
        for (qsizetype k = 0; k < dirInfo.rows(); ++k) {
            const QString id = dirInfo.value(k, 0);
            const QString lower = id.toLower();
            // Ids are matched by prefix after lower-casing, and the node key is the lower-cased
            // id. The id "wwwShop" alone becomes the default shop album. An id like "wwwShopNew"
            // is labelled "New", cut from the id as stored so its case is kept. Ids with neither
            // prefix add no node.
            if (lower.left(7) == QLatin1String("wwwshop")) {
                const QString text = lower == QLatin1String("wwwshop") ? QStringLiteral("网店装修素材") : id.mid(7);
                nodes.push_back({s(kShopRootKey), lower, text, s(kAlbumIcon)});
                shop = true;
            } else if (lower.left(8) == QLatin1String("wwwgoods")) {
                const QString text = lower == QLatin1String("wwwgoods") ? QStringLiteral("商品图片") : id.mid(8);
                nodes.push_back({s(kGoodsRootKey), lower, text, s(kAlbumIcon)});
                goods = true;
            }
            // folders receives every id that isSafeName accepts, lower-cased, including ids with
            // neither prefix.
            if (folders && core::paths::isSafeName(id))
                folders->append(lower);
        }
    }
    // A root with no albums gets one placeholder child, keyed "Shop" or "Goods".
    if (!shop)
        nodes.push_back({s(kShopRootKey), QStringLiteral("Shop"), s(kPlaceholderText), s(kAlbumIcon)});
    if (!goods)
        nodes.push_back({s(kGoodsRootKey), QStringLiteral("Goods"), s(kPlaceholderText), s(kAlbumIcon)});
    return nodes;
}

bool isIgnoredNodeKey(const QString &key)
{
    static const QStringList ignored{
        QStringLiteral("wwwGoodsBoot"), QStringLiteral("wwwShopBoot"), QStringLiteral("wwwMyBoot"),
        QStringLiteral("vorAzOrBoot"),  QStringLiteral("wwwSiteBoot"), QStringLiteral("wwwSysBoot"),
        QStringLiteral("wwwMy"),        QStringLiteral("wwwSys"),      QStringLiteral("wwwShop"),
        QStringLiteral("vorAzOr"),      QStringLiteral("wwwSite"),     QStringLiteral("wwwGoods")};
    // Matching is case-sensitive, so only these exact spellings are ignored.
    return ignored.contains(key, Qt::CaseSensitive);
}

QString albumLabelFor(const QString &key, const QString &text)
{
    // A key that starts with "www" in any case labels the album by the key itself. Other keys,
    // such as the placeholders "Shop" and "Goods", use the node text.
    return startsWithNoCase(key, QStringLiteral("www")) ? key : text;
}

// ---- the file list ----

QString fileGridFormat()
{
    return QStringLiteral("|^[   上  传  时  间   ]|<[     描     述     ]|>[ 大小(K) ]|<[                 网                  址                     ]");
}

QList<GridColumnFormat> parseGridFormat(const QString &format)
{
    QList<GridColumnFormat> columns;
    // Example: "|^[a]|<[b]" splits into an empty part, then "[a]" aligned "^", then "[b]" aligned
    // "<". The leading "|" is what gives grid column 0 its empty header.
    for (const QString &part : format.split(QLatin1Char('|'))) {
        GridColumnFormat c;
        c.header = part;
        if (!part.isEmpty() && (part[0] == u'<' || part[0] == u'^' || part[0] == u'>')) {
            c.align = part[0];
            c.header = part.mid(1);
        }
        columns.append(c);
    }
    return columns;
}

void fillFileGrid(core::GridTable &grid, const StrArray &fileInfo)
{
    grid.Clear();
    // The grid starts with a header row and one blank row. countFiles reads the blank row as no
    // files when the table is empty.
    grid.setRows(2);
    grid.setCols(kGridCols);
    const QList<GridColumnFormat> header = parseGridFormat(fileGridFormat());
    // The format has five parts, so only columns 0 to 4 get headers.
    for (qsizetype c = 0; c < header.size() && c < kGridCols; ++c)
        grid.setTextMatrix(0, c, header[c].header);
    if (!fileInfo.isAllocated() || fileInfo.value(0, 0) == QLatin1String("null"))
        return;
    // grid column <- FileInfo column
    static constexpr int from[kGridCols] = {-1, 3, 1, 2, 0, 6, 9, 5, -1, 7, 8, 4, 9};
    const qsizetype rows = fileInfo.rows();
    grid.setRows(rows + 1);
    // Table row i goes to grid row i + 1, below the header. Columns 0 and 8 stay empty, and
    // FileInfo column 9 fills both grid columns 6 and 12.
    for (qsizetype i = 0; i < rows; ++i) {
        for (int c = 0; c < kGridCols; ++c) {
            if (from[c] < 0)
                continue;
            QString v = fileInfo.value(i, from[c]);
            // Example: a size of "120" in FileInfo column 2 shows as "120KB" in grid column 3.
            if (c == 3)
                v += QStringLiteral("KB");
            grid.setTextMatrix(i + 1, c, v);
        }
    }
}

qsizetype countFiles(const core::GridTable &grid)
{
    qsizetype n = 0;
    // Counts from row 1 and stops at the first row whose column 1 is empty, so any gap ends the
    // count.
    for (qsizetype r = 1; r < grid.Rows(); ++r) {
        if (grid.Cols() < 2 || grid.TextMatrix(r, 1).isEmpty())
            break;
        ++n;
    }
    return n;
}

qint64 pageOf(qint64 position)
{
    // This is a ceiling division. Positions 1 to kPageSize are page 1, kPageSize + 1 starts page
    // 2, and 0 files give 0 pages.
    return position / kPageSize + (position % kPageSize != 0 ? 1 : 0);
}

PagePlan planPage(const core::GridTable &grid, qint64 item)
{
    PagePlan plan;
    // Any item below 1 is treated as the first item.
    if (item < 1)
        item = 1;
    plan.files = countFiles(grid);
    plan.page = pageOf(item);
    plan.pages = pageOf(plan.files);
    plan.navigation = plan.pages >= 2;
    // Both buttons need at least two pages. goTop is off on page 1, and goEnd is off on the last
    // page.
    plan.goTop = plan.navigation && plan.page != 1;
    plan.goEnd = plan.navigation && plan.page != plan.pages;
    if (plan.navigation && plan.page == 1)
        plan.goEnd = true;
    plan.first = (plan.page - 1) * kPageSize + 1;
    // Example with a page size of 15: 37 files and item 31 give page 3 of 3, first 31 and last 37.
    // An item past the last file gives a first row beyond last, so the range is empty.
    plan.last = plan.files < plan.first + kPageSize ? plan.files : plan.first + kPageSize - 1;
    return plan;
}

std::optional<qint64> typedPageFirst(const QString &text, qint64 pages)
{
    const QString t = vb::Trim(text);
    if (!vb::IsNumeric(t))
        return std::nullopt;
    // Subtracting 1, rounding half to even and adding 1 back turns "2.5" into 3 and "1.5" into 1.
    // The result is then clamped to 1..pages, so with no pages it is still page 1.
    double page = vb::RoundHalfEven(vb::CDbl(t) - 1) + 1;
    if (page > double(pages))
        page = double(pages);
    if (page < 1)
        page = 1;
    return (qint64(page) - 1) * kPageSize + 1;
}

qint64 lastPageFirst(qint64 files)
{
    // Example with a page size of 15: 30 files give 16 and 31 files give 31. No files give 1.
    return files < 1 ? 1 : ((files - 1) / kPageSize) * kPageSize + 1;
}

// ---- thumbnail caches ----

QString albumThumbnailFolder(const QString &userPath, const QString &albumKey)
{
    // An unsafe album key gives an empty folder, which the path helpers below treat as no cache.
    if (!core::paths::isSafeName(albumKey))
        return QString();
    return core::paths::join(core::paths::userUploadPictureDir(userPath), albumKey.toLower());
}

QString pageCachePath(const QString &userPath, const QString &albumKey, const QString &fileName)
{
    const QString folder = albumThumbnailFolder(userPath, albumKey);
    if (folder.isEmpty() || !core::paths::isSafeName(fileName))
        return QString();
    // Example: "Banner.JPG" in album "wwwShopNew" becomes wwwshopnew/banner.dat under the upload
    // folder. The last four characters are dropped and the stem is lower-cased.
    if (fileName.size() > 4)
        return folder + QLatin1Char('/') + fileName.left(fileName.size() - 4).toLower() + QStringLiteral(".dat");
    // A name of four characters or fewer has no stem left: it keeps the whole name, behind a "~"
    // and under an ending of its own, since a longer name's stem may be anything ("~x.jpg" has
    // the stem "~x") and only this ending is never one of theirs.
    return folder + QStringLiteral("/~") + fileName.toLower() + QStringLiteral(".sdat");
}

QString pageThumbnailSource(const QString &address, const QString &fileName)
{
    return address.left(qMax<qsizetype>(0, address.size() - fileName.size())) + fileName + QStringLiteral(".jpg");
}

QString listCachePath(const QString &userPath, const QString &albumLabel, const QString &fileName)
{
    if (!core::paths::isSafeName(fileName))
        return QString();
    QString folder = core::paths::userUploadPictureDir(userPath);
    // A file outside any album, labelled kNoAlbum, goes directly in the upload folder. Any other
    // file goes in its album's folder.
    if (albumLabel != s(kNoAlbum)) {
        folder = albumThumbnailFolder(userPath, albumLabel);
        if (folder.isEmpty())
            return QString();
    }
    return folder + QLatin1Char('/') + fileName;
}

bool cacheStale(const QString &path, const QString &size)
{
    const QFileInfo info(path);
    // An empty path, a missing file or a size that is not a number all count as stale, so the
    // thumbnail is fetched again.
    if (path.isEmpty() || !info.isFile() || !vb::IsNumeric(size))
        return true;
    // The file's byte count is compared with the rounded grid column 11, which is FileInfo column
    // 4 without the KB suffix.
    return double(info.size()) != vb::RoundHalfEven(vb::CDbl(size));
}

std::vector<PageEntry> pageEntries(const core::GridTable &grid, const PagePlan &plan, const QString &userPath,
                                   const QString &albumKey)
{
    std::vector<PageEntry> entries;
    int cell = 0;
    // Walks the plan's rows, also bounded by the grid, and stops at the first row without column
    // 1. Cells are numbered from 0 in page order.
    for (qint64 r = plan.first; r <= plan.last && r < grid.Rows(); ++r) {
        if (grid.TextMatrix(r, 1).isEmpty())
            break;
        PageEntry e;
        e.row = r;
        e.cell = cell++;
        e.flash = grid.TextMatrix(r, 7) == QLatin1String("1");
        // A Flash entry gets no cache path, no source and no fetch. An unsafe key or name also
        // leaves the entry with none of them.
        if (!e.flash) {
            const QString name = grid.TextMatrix(r, 6);
            e.cachePath = pageCachePath(userPath, albumKey, name);
            if (!e.cachePath.isEmpty()) {
                e.source = pageThumbnailSource(grid.TextMatrix(r, 4), name);
                e.fetch = cacheStale(e.cachePath, grid.TextMatrix(r, 11));
            }
        }
        entries.push_back(e);
    }
    return entries;
}

// ---- preview page and picture code ----

bool isFlashAddress(const QString &address) { return address.right(4).toLower() == QLatin1String(".swf"); }

QString pageSafeAddress(const QString &address)
{
    QString out;
    out.reserve(address.size());
    // Only blanks, quotes, backticks and angle brackets are percent-encoded, so none of them
    // appears literally where the address is placed. Every other character, "%" included, is kept
    // as it is.
    for (const QChar c : address) {
        switch (c.unicode()) {
        case u' ': out += QStringLiteral("%20"); break;
        case u'"': out += QStringLiteral("%22"); break;
        case u'\'': out += QStringLiteral("%27"); break;
        case u'<': out += QStringLiteral("%3C"); break;
        case u'>': out += QStringLiteral("%3E"); break;
        case u'`': out += QStringLiteral("%60"); break;
        default: out += c;
        }
    }
    return out;
}

QString flashPluginAddress()
{
    return QStringLiteral("http://") + s(kFlashPluginHost)
           + QStringLiteral("/pub/shockwave/cabs/flash/swflash.cab#version=7,0,19,0");
}

QString flashPlayerAddress() { return QStringLiteral("http://") + s(kFlashPlayerHost) + QStringLiteral("/go/getflashplayer"); }

QString previewPageText(const QString &rawAddress)
{
    const QString address = pageSafeAddress(rawAddress);
    QStringList content;
    // The Flash check uses the raw address, while the encoded address is what goes into the page.
    if (isFlashAddress(rawAddress)) {
        content << QStringLiteral("<object classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\" codebase=\"")
                       + flashPluginAddress() + QStringLiteral("\" width=\"800\" height=\"500\">")
                << QStringLiteral(" <param name=\"movie\" value=\"") + address + QStringLiteral("\" />")
                << QStringLiteral(" <param name=\"quality\" value=\"high\" />")
                << QStringLiteral(" <param name=\"allowScriptAccess\" value=\"never\">")
                << QStringLiteral(" <param name=\"allowNetworking\" value=\"none\">")
                << QStringLiteral(" <param name=\"allowFullScreen\" value=\"false\">")
                << QStringLiteral("<embed src=\"") + address + QStringLiteral("\" quality=\"high\" pluginspage=\"")
                       + flashPlayerAddress()
                       + QStringLiteral("\" type=\"application/x-shockwave-flash\" width=\"800\" height=\"500\"></embed>")
                << QStringLiteral("</object>")
                << QStringLiteral("<p><font size=2 color=#FF6633>注意：Flash图像可能被放大或缩小</font></p>");
    } else {
        // The img source is inserted without quotes.
        content << QStringLiteral("<img src=") + address + QStringLiteral(" />");
    }
    // The cell tag opens before the first content line and closes after the last, so either branch
    // ends up in one td.
    content.first().prepend(QStringLiteral("<td align=center valign=middle>"));
    content.last().append(QStringLiteral("</td>"));
    QStringList lines{QStringLiteral("<html>"),
                      QStringLiteral("<head>"),
                      QStringLiteral("<title></title>"),
                      QStringLiteral("</head>"),
                      QStringLiteral("<body>"),
                      QStringLiteral("<table width=100% height=100% border=0 cellpadding=0 cellspacing=0>"),
                      QStringLiteral("<tr>")};
    lines << content;
    lines << QStringLiteral("</tr>") << QStringLiteral("</table>") << QStringLiteral("</body>")
          << QStringLiteral("</html>");
    return lines.join(QStringLiteral("\r\n"));
}

QString pictureCodePattern() { return QStringLiteral("<img src=\"|Replace|\" />"); }

QString pictureCode(const QString &address, const QString &pattern)
{
    // The address stands inside a quoted attribute: a quote or a bracket in it stays text.
    return vb::Replace(pattern, QStringLiteral("|Replace|"), core::AttributeText(address));
}

QString flashCode(const QString &rawAddress)
{
    const QString address = core::AttributeText(rawAddress);
    const QStringList lines{
        QStringLiteral("<object classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\" codebase=\"") + flashPluginAddress()
            + QStringLiteral("\" >"),
        QStringLiteral("  <param name=\"movie\" value=\"") + address + QStringLiteral("\" />"),
        QStringLiteral("  <param name=\"quality\" value=\"high\" />"),
        QStringLiteral("  <embed src=\"") + address + QStringLiteral("\" quality=\"high\" pluginspage=\"")
            + flashPlayerAddress() + QStringLiteral("\" type=\"application/x-shockwave-flash\" ></embed>"),
        QStringLiteral("</object>")};
    // Lines are joined with a lone CR, unlike the CR LF joins of the preview page.
    return lines.join(QLatin1Char('\r'));
}

int fileInfoPanelLeft(int cell, int cellLeft, int cellWidth, int panelWidth)
{
    // Cells 3, 4, 8, 9, 13 and 14 open the panel to the left, reaching 278 into the cell; every
    // other cell opens it to the right. Example: a cell at left 600 with a 400-wide panel gives
    // 600 - 400 + 278 = 478.
    switch (cell) {
    case 3: case 4: case 8: case 9: case 13: case 14:
        return cellLeft - panelWidth + 278;
    default:
        return cellLeft + cellWidth - 278;
    }
}

// ---- texts ----

QString tipText(int id)
{
    // Any id other than 43 to 46 gives empty text.
    switch (id) {
    case 43:
        return QStringLiteral("提示：请您先在左边选择一个需要管理的相册。");
    case 44:
        return QStringLiteral("提示：您若想删除图片文件，可先选择要删除的文件(用鼠标点图片左下角的小方框[打勾])，然后再点击此处的“删除选定的文件”按钮。");
    case 45:
        return QStringLiteral("提示：当前文件夹的文件较多，将分成多页来显示(每页最多显示15个)，您可点击此处的“下一页”查看更多的图片。注：图片是按上传的时间排序，最后上传的排在最前面。");
    case 46:
        return QStringLiteral("提示：您只需要点击图片下方的“导入”按钮便可完成把图片插入或导入到相关编辑界面的操作。");
    default:
        return QString();
    }
}

QString thumbnailChoiceMessage()
{
    return QStringLiteral("提示：操作对象为“缩略图”是指在插入或复制网址及代码的图像的大小为缩略图的大小。");
}

QString nodeClickErrorMessage() { return QStringLiteral("抱歉！遇到意外错误，请您退出软件重新登录后再试..."); }
QString pageErrorTitle() { return QStringLiteral("意外错误提示"); }
QString windowCaption() { return QStringLiteral("装修图像管理"); }
QString previewCaption() { return QStringLiteral("图片预览"); }

QString advertAddress()
{
    // kAdvertHost is followed directly by gstrDomain. k1 and k2 are fields 11 and 6 of the first
    // user row, and k3 is gstrVersion.
    return QStringLiteral("http://") + s(kAdvertHost) + gstrDomain + QStringLiteral("/shop5/picmanage.html?k1=")
           + gstrUserInfo.value(0, 11) + QStringLiteral("&k2=") + gstrUserInfo.value(0, 6) + QStringLiteral("&k3=")
           + gstrVersion;
}

} // namespace picture_space
