#pragma once
// The item-pictures record of an item-detail template (section "{*HTML_GoodsPic_Set}"): the
// slot commands and the item import rewrite its lists in the template text; the picture panes
// show each slot's picture fitted into 100 x 100.
#include "core/strarray.h"

#include <QString>
#include <QStringList>
#include <map>
#include <optional>

namespace workspace {

inline constexpr int kPictureSlots = 8;

// The fields of the item-pictures record (row 0), or nothing when the template has no such
// section. Field 1 addresses, 2 descriptions, 3 sizes "w,h"; field 0 item 5 the largest width.
std::optional<QStringList> GoodsPicFields(const QString &tpl);

// The template with the item-pictures record's fields replaced (each field written followed by
// "</F>", every occurrence of the old block replaced). Fails with 9 when the section is missing.
QString WithGoodsPicFields(const QString &tpl, const std::map<int, QString> &fields);

// A "{,}" list with item index set. The list keeps its number of items; a list shorter than
// index + 1 is padded with empty items first.
QString WithListItem(const QString &list, qsizetype index, const QString &value);
// The items of a "{,}" list (the empty piece after the last separator left off).
QStringList ListItems(const QString &list);

// A pane's picture size: the picture's size fitted into 100 x 100 (FitPane), or nothing when the
// size is not two numbers (the pane then shows the picture without a size).
struct PaneSize {
    QString width, height;
};
std::optional<PaneSize> PaneFit(const QString &width, const QString &height);

// The lists an item import writes: field 1 the read addresses, field 3 their sizes (limited to
// the largest width, keeping proportions), field 2 ten empty descriptions. pictures holds one
// row per picture read: address, width, height.
struct ImportedLists {
    QString addresses, sizes, descriptions;
};
ImportedLists ImportLists(const QStringList &fields, const StrArray &pictures, qsizetype pictureCount);

// Messages.
QString removePictureQuestion();
QString importDoneMessage();

} // namespace workspace
