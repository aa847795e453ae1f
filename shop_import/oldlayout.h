#pragma once
// The reader of the marketplace's older shop layouts (扶植版, 标准版, 拓展版): plain functions
// over the text of a page as the import window reads it (the outer HTML of the page's HTML
// element, in the browser's old serialisation: tag names in capitals, attribute values without
// quotes where they hold no blank, quote or ">"). `text` is the page in its own case, `cap` the
// same text upper-cased with every position kept (upperText).
//
// Every step cuts the text between fixed markers; a step whose markers are missing or out of
// order yields nothing and the next step runs.
#include "shop_import/goods.h"

#include <QList>
#include <QString>

namespace shop_import {

// Shop layouts: 0 扶植版, 1 标准版, 2 拓展版, 3 旗舰版 (refused), 4 the newer layout.
enum ShopLayout : int { layout扶植 = 0, layout标准 = 1, layout拓展 = 2, layout旗舰 = 3, layoutNewer = 4 };

// The text upper-cased letter by letter, so that every position stays where it was.
QString upperText(const QString &text);

// The layout a home page uses: 4 unless one of the eight version markers occurs; the later
// marker of the list wins.
int DetectLayout(const QString &text);

// The header block of an older-layout home page: "{*FHEAD}", record 0 as given, records 1 to 3
// read from the page, records 4 to 9 empty, "{/FHEAD}". shopUrl is the text of the address box.
QString ReadOldHeader(const QString &text, const QString &record0, const QString &shopUrl);
// The items of an older-layout home page (exact-address rule).
void ReadOldHomeGoods(const QString &text, GoodsList &goods);

// The page count of goods-list page 1: `current` when the page gives no count it can read.
qint64 ReadOldPageCount(const QString &text, qint64 current);
// The address template of the list pages ("<!--Page-->" in place of the page number).
QString ReadOldPageTemplate(const QString &text, const QString &shopUrl);
// The items of an older-layout goods-list page ("&" rule).
void ReadOldListGoods(const QString &text, GoodsList &goods);

// The contact-button code for a messenger id.
QString ContactButtonCode(const QString &id);

} // namespace shop_import
