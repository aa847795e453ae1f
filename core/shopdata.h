#pragma once
// The user's shop-data file "tbdata.tbd": the shop's header records and its imported goods, as
// the marketplace import writes them. This module is the one place that knows the file's path
// and layout; everything else reads and writes the file through it.
//
// Layout of the deciphered text:
//   "{*FHEAD}" shop records, each a "{,}" list followed by "</F>", "{/FHEAD}"
//   "{*TB_Goods}" the rows of table "GoodsDB", then "GoodsDB<///T>", "{/TB_Goods}"
// Shop record 1: item 1 the shop name, item 3 the shop's address, item 4 its credit-rating
// page, item 5 its introduction page. Record 2 item 0: the favourites code. Record 3 item 0:
// the contact-button code. Goods columns: 0 purchase address, 1 picture, 2 name, 3 price.
#include "core/strarray.h"

#include <QString>

namespace core::shopdata {

// Columns of the goods table.
enum GoodsColumn : int { colSellUrl = 0, colPicture = 1, colName = 2, colPrice = 3 };

// dataPath + "\" + user + "\店铺数据\tbdata.tbd".
QString ShopDataPath(const QString &dataPath, const QString &user);
// The path of the logged-in user (gstrDataPath, gUserName).
QString ShopDataPath();

// The deciphered text of the file; "" when it does not exist or is empty.
QString ReadShopDataText(const QString &path);

// The shop header of a shop-data text as the one-row table "HEAD" (line breaks kept: a record
// may begin with the CR LF written after the previous "</F>"). The "null" table when the text
// has no header block. A malformed header fails as ParseTable does.
StrArray ReadShopHeader(const QString &text);
// Shop record k of a header table split at "{,}" (with the spare empty element of the split);
// an empty list (one empty item) when the header has no such record.
StrArray ShopRecord(const StrArray &header, qsizetype k);
// Item k of a shop record, "" past its end.
QString ShopItem(const StrArray &record, qsizetype k);

// True when a shop-data text is damaged: its readers would see less than it holds, so it is
// never written over before a copy of it is kept. Damage is any of the section markers
// "{*FHEAD}", "{/FHEAD}", "{*TB_Goods}", "{/TB_Goods}" without its partner (a start with no end
// after it, an end with no start before it), a marker met twice, two sections crossing each
// other, text outside the sections (a text cut inside a marker leaves such a piece), or goods
// text from which no goods table can be read. Spaces, tabs and line ends
// around the sections are no damage; neither is a text without a goods section (an import
// without goods), an empty goods section (a rewrite of such a file) or an empty text.
bool IsDamagedText(const QString &text);
// What the manager says when it opens a damaged shop-data file at path: the file is damaged,
// where its copy was kept (copy; "" when none could be made), that edits are not saved until the
// data is restored or imported again, and how to do that.
QString damagedMessage(const QString &path, const QString &copy);
// What the manager says when it refuses to save an edit over a damaged file.
QString damagedSaveMessage(const QString &path, const QString &copy);
// What the import says before it replaces a damaged file, once the copy is kept.
QString damagedReplacedMessage(const QString &path, const QString &copy);
// Keeps a copy of the file at path beside it (name + ".damaged", or the copy made earlier of the
// same bytes) when its text is damaged or cannot be read; the copy's path, "" when the file is
// whole, empty or missing. A copy that cannot be made fails with the file error.
QString KeepIfDamaged(const QString &path);

// The goods table "GoodsDB" of a shop-data text; an unallocated array when the goods part is
// missing, empty or holds no goods table. A malformed goods table fails as ParseTable does.
StrArray ReadGoods(const QString &text);

// ----- writers ---------------------------------------------------------------------------------

// One item of the collected goods: the four values a goods row stores.
struct GoodsItem {
    QString sellUrl;
    QString picUrl;
    QString name;
    QString price;
};

// The most goods rows one file holds.
inline constexpr qsizetype kMaxGoods = 32767;

// Header record 0 of a new file: "1.0", the login's time stamp, the owner, seven empty items.
QString HeaderRecord0(const QString &stamp, const QString &user);
// A record of ten empty items.
QString EmptyRecord();
// The goods section "{*TB_Goods}" rows "GoodsDB<///T>{/TB_Goods}": each row the four values and
// sixteen empty fields. "" when there are no goods (an import without goods writes no section).
QString GoodsSection(const QList<GoodsItem> &goods);
// The text an import writes: its header block followed by the goods section.
QString ImportText(const QString &headerBlock, const QList<GoodsItem> &goods);
// A header block "{*FHEAD}" ... "{/FHEAD}" with every item of every record made safe by
// CleanRecordValue, its records and items otherwise as they stand: whatever the items held, the
// block then reads back whole with the records and items it was written with. A text that is
// not one header block comes back unchanged.
QString CleanHeaderBlock(const QString &block);
// The text the manager writes after an edit: every field of the header row followed by "</F>"
// inside the header markers, then the goods part exactly as it was read (always with its
// markers, possibly empty between them).
QString RewriteText(const QStringList &headerRecords, const QString &goodsInside);
// The goods part of a file's text as the manager keeps it for the rewrite.
QString GoodsInside(const QString &text);

// Writes the text enciphered to path, creating its folder ("店铺数据") when missing; a damaged
// file there is kept beside it first (KeepIfDamaged). False after the writer's own message when
// the file could not be written or the damaged file could not be kept.
bool WriteShopData(const QString &text, const QString &path);

} // namespace core::shopdata

namespace core {

// A value from a web page, a server or a file made safe for a record field: every record
// terminator ("</F>", "<//R>", "<///T>"), list separator ("{,}") and section-marker start
// ("{*", "{/") is removed, repeatedly until none is left (removing one may join the pieces of
// another). Ordinary text comes back unchanged. One pass, in time linear in the value's length.
QString CleanRecordValue(const QString &value);

} // namespace core
