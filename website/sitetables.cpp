/*
 * Serialises the site tables into one transport text: each cell is followed by "{/F}", each row by
 * "{//R}", and each table by its name and "{///T}". gstrSiteInfo contributes only row 1,
 * gstrGoodsAreaMode only row 0, and the other tables every row. The escaping runs once over the
 * joined text.
 */
#include "website/sitetables.h"

#include "core/globals.h"
#include "core/vb.h"

namespace website {
namespace {

QString rowText(const StrArray &table, qsizetype row)
{
    QString out;
    const qsizetype lastCol = table.UBound(2);
    // Each row gets a field for every column up to UBound(2): the row ["a","b"] gives
    // "a{/F}b{/F}{//R}".
    for (qsizetype c = 0; c <= lastCol; ++c)
        out += table(row, c) + QStringLiteral("{/F}");
    return out + QStringLiteral("{//R}");
}

QString oneRowTable(const StrArray &table, qsizetype row, const QString &name)
{
    return rowText(table, row) + name + QStringLiteral("{///T}");
}

QString wholeTable(const StrArray &table, const QString &name)
{
    QString out;
    const qsizetype lastRow = table.UBound(1);
    for (qsizetype r = 0; r <= lastRow; ++r)
        out += rowText(table, r);
    return out + name + QStringLiteral("{///T}");
}

} // namespace

QString BuildSiteUploadText()
{
    // Row 1 is the copy being published; rows 0 and 2 stay local.
    QString text = oneRowTable(gstrSiteInfo, 1, QStringLiteral("SiteInfo"));
    text += wholeTable(gstrHotInfo, QStringLiteral("HotInfo"));
    text += wholeTable(gstrShopInfo, QStringLiteral("ShopInfo"));
    text += wholeTable(gstrGoodsInfo, QStringLiteral("GoodsInfo"));
    text += oneRowTable(gstrGoodsAreaMode, 0, QStringLiteral("GoodsAreaMode"));
    text += wholeTable(gstrGoodsArea, QStringLiteral("GoodsArea"));
    text += wholeTable(gstrAllGoods, QStringLiteral("AllGoods"));
    text += wholeTable(gstrGoodsType, QStringLiteral("GoodsType"));
    text = vb::Replace(text, QStringLiteral("<"), QStringLiteral("&x_;"));
    text = vb::Replace(text, QStringLiteral(">"), QStringLiteral("&d_;"));
    // Quotes are doubled after the bracket escapes: "it's" becomes "it''s".
    return vb::Replace(text, QStringLiteral("'"), QStringLiteral("''"));
}

} // namespace website
