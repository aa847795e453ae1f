#pragma once
// The shop-sign settings record and the sign designer's working state made from it.
//
// Wire form: 16 (or more) fields, each followed by "</F>", no row terminator, no record name.
// Field k is list k, its items each followed by "{,}"; list 12 is a table of 10 rows whose 10
// entries are each followed by "[,]". Lists 2 and 15 are written with their one item bare.
//
// The working lists keep the splitter's extra empty element at their end, which is never
// written back. Lists 3, 6, 9 and 11's cell travel unchanged in the table of cells.
#include "core/strarray.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace designers {

// Number of the fields a sign record has at least.
inline constexpr int kSignFields = 16;

struct SignRecord {
    StrArray mstrSignTable;         // 1 row x every field read: the cells written back
    QStringList mstrSignOptions;    // list 0: sign-code flag (3), background animation (4 to 6)
    QStringList mstrSignPicture;    // list 1: size, background, baked picture, favourites
    QStringList mstrSignPreviewBody;// list 2: body of the full preview page
    QStringList mstrShopNameText;   // list 4
    QStringList mstrShopNameStyle;  // list 5: 20 style entries
    QStringList mstrSubtitleText;   // list 7
    QStringList mstrSubtitleStyle;  // list 8
    QStringList mstrSiteOptions;    // list 10
    QStringList mstrSiteStyle;      // list 11
    QStringList mstrSearchBox;      // list 13
    QStringList mstrMarquee;        // list 14
    QStringList mstrSignCode;       // list 15: the template's sign code
    StrArray mstrForeAnim;          // list 12: 10 x 10 foreground animations
    StrArray mstrBakedSnapshot;     // 3 x 20: what the baked sign picture was made from
    StrArray mstrPendingUpload;     // 13 x 4: local pictures waiting for upload

    // The first six lists' working list by list number (nullptr for 3, 6, 9, 12 and numbers
    // outside 0 ... 15).
    QStringList *list(int k);
};

// Entry i of a working list, or "" when the list has no such entry.
QString entry(const QStringList &list, qsizetype i);

// Reads a record as handed over by the workspace: the cells, the working lists (first items
// of lists 0, 1, 4, 5, 7, 8, 10, 11, 12, 13 and 14 without CR LF), the foreground table from
// list 12 and the snapshot; the pending table is created empty. A record of fewer than 16
// fields (or no record text at all) gives nothing.
std::optional<SignRecord> ReadSignRecord(const QString &record);

// Fills mstrForeAnim from list 12 as read (its first item without CR LF): row n from item n,
// entry c from its c-th "[,]" piece; what the list lacks stays "".
void FillForeAnim(SignRecord &r);

// Marks the picture slots that hold a file on this computer as waiting for upload (rows 1
// background, 2 background animation, 3 to 12 foreground animations: column 0 "1", column 1
// the path), so that a picture whose upload failed last time is uploaded again.
void MarkLocalPicturesPending(SignRecord &r);

// Fills mstrBakedSnapshot from the background picture, the two texts, the site-address
// entries 1 to 3 of list 10 (row 0 fields 3 to 5) and the two style lists.
void FillBakedSnapshot(SignRecord &r);

// The record text of the working state: lists 0, 1, 4, 5, 7, 8, 10, 13 and 14 each item
// followed by "{,}", lists 2 and 15 their item 0 bare, list 12 from the foreground table,
// the other cells as read; every cell followed by "</F>". The cells are updated in place.
QString WriteSignRecord(SignRecord &r);

} // namespace designers
