#pragma once
// Generators of the Area kind (a picture or Flash movie in a table, with an optional positioned
// layer, also written as a page of its own on request) and of the MENU kind (a two-level
// drop-down menu with its style).
#include "core/strarray.h"

#include <QString>

namespace workspace {

// The last area's record, split: fields 0 and 1 at "{,}", 2 to 4 at "</F>", 5 at ",".
struct AreaMembers {
    StrArray mstrAreaDB, mstrAreaF0, mstrAreaF1, mstrAreaF2, mstrAreaF3, mstrAreaF4, mstrAreaF5;
};

// The area record's table code (see the area page); fills row i of the area table, the members
// and gstrPicPara (cells 0 to 13). With write 1 the whole page is also written to setpic.html in
// the user's temporary folder, replaced whole or not at all; a failed write is passed over.
// page, when given, receives the whole page text.
QString CreateAreaHtml(const QString &record, qint64 i, int write, StrArray &areaTable, AreaMembers &members,
                       QString *page = nullptr);

// Area instance i of the section into the display variant; unchanged when the record fails.
void BuildAreaCode(QString &pageCode, StrArray &areaTable, AreaMembers &members, const QString &section, qint64 i);

// MENU instance i: the style region filled from the record's template and the menu's region
// replaced by the menu, unless its switch is "1"; the position row is always written.
void BuildMenuCode(QString &pageCode, StrArray &menuTable, const QString &section, qint64 i);

} // namespace workspace
