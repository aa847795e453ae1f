#pragma once
// Template picture links: the logic behind the window that pairs each picture of a decoration
// template with its address in the user's marketplace picture space.
//
// The input table gstrMBPicURL holds one row per template picture: (0) kind, "0" a template
// picture, "1" one of the user's own (other kinds are shown, never saved); (1) the file name in
// the picture folder; (2) the address in the template, the key of a link row (rows without it
// get no cell); (3)/(4) width/height in pixels; (5)/(6) carried along; (7) the marketplace link.
//
// The links are kept in two enciphered files of the shop-data folder, one per kind, each one
// section of rows in record-text form; rows a save adds follow the earlier ones after CR LF.
#include "core/strarray.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace picture_space {

// ---- cells ----

inline constexpr int kMaxLinkCells = 100;
inline constexpr int kLinkBoxSide = 82;      // a picture box
inline constexpr int kLinkPictureSide = 80;  // the picture fitted into it
inline constexpr int kLinkViewSide = 390;    // the enlarged view
inline constexpr int kLinkAreaTop = 76;      // picAllPic's top when not scrolled
inline constexpr int kLinkAreaMinHeight = 522;
inline constexpr int kLinkCellWidth = 483;
inline constexpr int kLinkCellHeight = 118;

// A picture of width x height fitted into limit x limit: first a width over the limit brings
// the width to the limit and the height in proportion (whole part), then a height over the
// limit the same way. Smaller pictures keep their size.
QSize FitInside(double width, double height, int limit);
// The left/top of a fitted picture centred in its box.
inline int CentredIn(int box, int size) { return (box - size) / 2; }

// The rows that get cells, in cell order: rows with a non-empty column 2, at most 100.
std::vector<qsizetype> CellRows(const StrArray &urls);
// The frame of cell n inside the scrolled area: two columns, each cell 3 below the one two
// places before it.
QRect CellFrame(int n);
// The scrolled area's height for n cells (at least 522) and the scroll bar's maximum.
int LinkAreaHeight(int cells);
int LinkScrollMaximum(int areaHeight);

// ---- marketplace copies ----

// The cache file name of a link: lower case, "http://" removed, "/" made "_".
QString MarketCacheName(const QString &link);
// The cache folder: gstrDataPath + "\" + user + "\淘宝图片缓存".
QString MarketCacheDir();
// The cache file of a link, or nothing when its name cannot be one file name.
std::optional<QString> MarketCacheFile(const QString &link);
// The cached marketplace copy of a link, fetched once into the cache (the folder is made when
// missing); nothing when the link is empty, unsafe or cannot be fetched.
std::optional<QString> MarketCopy(const QString &link);

// ---- saving ----

struct LinkKind {
    QString kind;       // "0" or "1"
    QString fileName;   // in the shop-data folder
    QString startMarker;
    QString endMarker;
};
const std::vector<LinkKind> &LinkKinds();
// The link file of a kind in the user's shop-data folder.
QString LinkFilePath(const LinkKind &kind);

// Puts the typed links of the cells into column 7 of their own rows (trimmed, without record
// terminators or section markers); rows without a cell keep their link.
void ApplyTypedLinks(StrArray &urls, const std::vector<qsizetype> &cellRows, const QStringList &typed);

// The new text of a link file for one kind. oldSection is the section text of an existing file
// (nothing when there is no file): a row whose key is found replaces field 7 of the first
// stored row with that key, other rows are added after CR LF. A stored section that does not
// parse fails with its number.
QString LinkFileText(const StrArray &urls, const LinkKind &kind, const std::optional<QString> &oldSection);

enum class LinkSave { Saved, EmptySection, Failed };
struct LinkSaveResult {
    LinkSave result = LinkSave::Saved;
    QString path; // the file whose section was empty
};
// Saves both kinds (a kind without rows counts as written); stops at a file with an empty
// section. A failed write has shown the store's own message.
LinkSaveResult SavePictureLinks(const StrArray &urls);

// The messages of a save.
QString LinksSavedMessage();
QString LinksFailedMessage();
QString LinkFileEmptyMessage(const QString &path);

} // namespace picture_space
