#pragma once
// The goods an import collects, in the order it first meets them, with the two rules by which
// a later page's item is recognised as one already collected: the exact address (the home page
// of the older layouts) and the address with "&" appended unless it ends with one (the list
// pages and the parser's results). Lookups go through hashes, so collecting stays linear.
#include "core/shopdata.h"

#include <QHash>
#include <QList>
#include <QString>

namespace shop_import {

using core::shopdata::GoodsItem;

class GoodsList {
public:
    // How an item met again is taken over.
    enum class Update {
        ListPage, // picture and title replaced, price when the new one is numeric
        Parser,   // title when the stored one is empty or the new one shorter, picture, numeric price
    };

    // Older-layout home page: appended when its price is numeric and no stored item has exactly
    // the same address. True when appended.
    bool addExact(const GoodsItem &item);
    // List pages and parser results: merged into the first stored item with the same address
    // ("&" rule), else appended (the list pages append only a numeric price, the parser any).
    void merge(const GoodsItem &item, Update how);

    const QList<GoodsItem> &items() const { return m_items; }
    qsizetype count() const { return m_items.size(); }
    // The file holds no more rows: collecting stops.
    bool full() const { return m_items.size() >= core::shopdata::kMaxGoods; }
    void clear();

    // The address as the "&" rule compares it.
    static QString ampKey(const QString &address);

private:
    void append(const GoodsItem &item);

    QList<GoodsItem> m_items;
    QHash<QString, qsizetype> m_exact;
    QHash<QString, qsizetype> m_amp;
};

// A goods value from a page made safe for the file (record terminators, list separator and
// section markers removed).
GoodsItem cleanItem(const GoodsItem &item);

} // namespace shop_import
