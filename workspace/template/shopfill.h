#pragma once
// The shop-data fill: before a catalogue template is stored, the user's shop name, addresses,
// favourites and contact codes and imported goods are written into its settings records. Only
// settings records change, never the header block or the page code. A step that fails (a
// missing part, field or list item of the shop data or of the template) is skipped and the
// fill goes on with the next one; nothing is reported.
#include "workspace/template/model.h"

#include <QString>

namespace workspace {

// The shop name as the sign shows it: names of 1 to 10 UTF-16 units get "&nbsp;&nbsp;" (fewer
// than 6 units) or "&nbsp;" (6 to 10) after every character but the last, never between the two
// halves of a character outside the basic plane; longer names stay as they are. Blanks of the
// name itself become "&nbsp;", as the sign's text keeps them.
QString SpaceShopName(const QString &name);

// Fills the shop-data text into the template text and returns the filled text; sets
// labShopURL and labFavoritesCode of the labels. counts is the template's count list.
QString FillShopDataText(const QString &tpl, const StrArray &counts, const QString &shopDataText,
                         WorkspaceLabels &labels);

// The fill as the loader runs it: reads the user's "tbdata.tbd"; without the file the text
// comes back unchanged and nothing else happens.
QString FillShopData(const QString &tpl, const StrArray &counts, WorkspaceLabels &labels);

} // namespace workspace
