#pragma once
// The logic of the picture-space window without the window: the album tree, the file list, the
// page arithmetic and the thumbnail caches, the preview page and the picture code.
#include "core/gridtable.h"
#include "core/strarray.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace picture_space {

// ---- the album tree ----
inline constexpr const char16_t *kGoodsRootKey = u"wwwGoodsBoot";
inline constexpr const char16_t *kShopRootKey = u"wwwShopBoot";
inline constexpr const char16_t *kRootIcon = u"Rool";
inline constexpr const char16_t *kAlbumIcon = u"Type";
inline constexpr const char16_t *kPlaceholderText = u"(无)";
// The caption of labDir before an album is chosen.
inline constexpr const char16_t *kNoAlbum = u"根目录";

struct AlbumNode {
    QString parentKey; // "" for a root
    QString key;
    QString text;
    QString icon;
};

// The nodes of the tree for an album list (table DirInfo), in the order they are added: the
// goods root, the shop root, then one child per shop or goods album and the placeholders.
// folders, when given, receives the thumbnail folder name (the id in lower case) of every album
// whose id can be a folder name.
std::vector<AlbumNode> albumTreeNodes(const StrArray &dirInfo, QStringList *folders = nullptr);

// True for the keys whose click does nothing: the roots and the keys the tree never creates
// (compared exactly).
bool isIgnoredNodeKey(const QString &key);
// What labDir takes for a clicked node: the key when it starts with "www" in any case, else the
// text.
QString albumLabelFor(const QString &key, const QString &text);

// ---- the file list grdFile ----
inline constexpr int kGridCols = 13;
inline constexpr int kPageSize = 15;
// The format string of the list's header.
QString fileGridFormat();
struct GridColumnFormat {
    QString header;
    QChar align; // '<', '^', '>' or 0
};
// The columns a format string describes, column 0 first.
QList<GridColumnFormat> parseGridFormat(const QString &format);

// Fills the list from an album's file table (FileInfo): row 0 the header, one row per file, or
// one empty data row when the table is "null".
void fillFileGrid(core::GridTable &grid, const StrArray &fileInfo);

// The number of files the list holds: data rows up to the first with an empty upload time.
qsizetype countFiles(const core::GridTable &grid);
// The page of a file position counted from 1 (0 for position 0).
qint64 pageOf(qint64 position);

// What one page shows and which paging controls stand.
struct PagePlan {
    qint64 files = 0; // n
    qint64 page = 1;  // p
    qint64 pages = 0; // P
    qint64 first = 1; // first position shown
    qint64 last = 0;  // last position shown (below first when none)
    bool navigation = false; // labGoto, cobPage, cmdGotoPage (and the four commands, below)
    bool goTop = false;      // labGoTop, labPageUp
    bool goEnd = false;      // labPageDown, labGoEnd
};
// The page that holds the position item (a position below 1 counts as 1).
PagePlan planPage(const core::GridTable &grid, qint64 item);

// The first position of the page a typed page number asks for: nothing when the text is not
// numeric; a number below 1 gives page 1, one above the page count the last page.
std::optional<qint64> typedPageFirst(const QString &text, qint64 pages);
// The first position of the last page of n files.
qint64 lastPageFirst(qint64 files);

// ---- thumbnail caches ----
// The folder of an album's thumbnails: userPath "\UpLoadPicture\" + the album key in lower case;
// "" when the key cannot be a folder name.
QString albumThumbnailFolder(const QString &userPath, const QString &albumKey);
// The page view's cache file of a file: the album folder + the file name without its last four
// characters, in lower case, + ".dat" (a name of four characters or fewer: "~" + the whole
// name + ".sdat", so that every name has a file of its own); "" when the album or the name
// cannot be a path component.
QString pageCachePath(const QString &userPath, const QString &albumKey, const QString &fileName);
// The address the page view fetches a thumbnail from: the address with its last len(fileName)
// characters replaced by the file name, followed by ".jpg".
QString pageThumbnailSource(const QString &address, const QString &fileName);
// The list view's cache file of a file: the thumbnail folder, the album's folder unless no album
// is chosen, and the file name as given; "" when a part cannot be a path component.
QString listCachePath(const QString &userPath, const QString &albumLabel, const QString &fileName);
// True when a cached thumbnail must be fetched: no file at the path, a size that is not numeric,
// or a file whose length differs from the size (rounded to a whole number).
bool cacheStale(const QString &path, const QString &size);

// One file of a page as the page view handles it.
struct PageEntry {
    qint64 row = 0;  // row of the list
    int cell = 0;    // cell 0 to 14
    bool flash = false;
    QString cachePath; // "" for Flash files and unsafe names
    QString source;    // thumbnail address
    bool fetch = false;
};
// The files of the positions first to last, stopping at the first row without upload time.
std::vector<PageEntry> pageEntries(const core::GridTable &grid, const PagePlan &plan, const QString &userPath,
                                   const QString &albumKey);

// ---- preview page and picture code ----
// True for an address whose last four characters, lower-cased, are ".swf".
bool isFlashAddress(const QString &address);
// The address as it goes into the preview page: blanks, quotes, apostrophes, angle brackets and
// back quotes percent-encoded; anything else unchanged.
QString pageSafeAddress(const QString &address);
// The text of "\data\VievPhoto.html" for an address (lines joined by CR LF, no line break after
// the last).
QString previewPageText(const QString &address);
// The picture code and the Flash code (lines joined by CR alone) of an address. The address is
// written as the value of a quoted attribute ('"', '<' and '>' escaped; ordinary addresses stay
// byte for byte), so that what a server hands over cannot become markup in the copied code.
// pictureCode puts it in place of "|Replace|" in the pattern, the file panel's hidden
// `labReplaceCode`, which holds pictureCodePattern().
QString pictureCodePattern();
QString pictureCode(const QString &address, const QString &pattern = pictureCodePattern());
QString flashCode(const QString &address);
QString flashPluginAddress();
QString flashPlayerAddress();

// The left edge of the file panel beside cell i (twips): to the left of cells 3, 4, 8, 9, 13, 14,
// to the right of the others.
int fileInfoPanelLeft(int cell, int cellLeft, int cellWidth, int panelWidth);

// ---- texts ----
QString tipText(int id); // tips 43 to 46
QString thumbnailChoiceMessage();
QString nodeClickErrorMessage();
QString pageErrorTitle();
QString windowCaption();
QString previewCaption();
QString advertAddress(); // the maker's page about the picture space, with its query

} // namespace picture_space
