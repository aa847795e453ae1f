#pragma once
// The goods categories of the hosted site as the two category dialogs edit them: the category
// list (rebuilding gstrGoodsType, gstrGoodsArea and gstrAllGoods in a new order), the
// sub-categories of the current category with their table for region 25, and their submission.
#include <QString>
#include <QStringList>
#include <functional>

namespace website {

inline constexpr int kMaxCategories = 20;
inline constexpr int kMaxSubCategories = 15;

// The number of categories of a list of boxes: the leading run of filled ones.
int CategoryCount(const QStringList &boxes);

// Rebuilds the three category tables for the names in their new order: gstrGoodsType with one
// row per name and the spare row, gstrGoodsArea with the area rows of the names in that order
// (a name without a row gets none, rows of other names are dropped, at most one row per name
// slot), gstrAllGoods with the goods of the names in their old order.
void RebuildCategoryTables(const QStringList &names);

// The sub-category table of region 25 for up to fifteen names and links.
QString SubCategoryTable(const QStringList &names, const QStringList &links);

// Applies the category list (the dialog's boxes): rebuild, submit, keep or roll back, with the
// dialog's messages. busy(true/false) shows and hides the busy panel.
void ApplyCategoryList(const QStringList &boxes, const std::function<void(bool)> &busy);
// Applies the sub-categories of the current category (gintCurGoodsType).
void ApplySubCategories(const QStringList &names, const QStringList &links, const std::function<void(bool)> &busy);

} // namespace website
