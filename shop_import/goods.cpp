/*
 * Holds the collected goods in first-met order in m_items, with two hashes from address to index:
 * m_exact for the exact sell URL and m_amp for the "&" key. append is the only place that grows
 * the list and the hashes, so every stored index points into m_items. addExact and merge both
 * clean the incoming item first, so every lookup compares cleaned addresses.
 */
#include "shop_import/goods.h"

#include "core/vb.h"

namespace shop_import {

QString GoodsList::ampKey(const QString &address)
{
    // For example, "a?id=1" and "a?id=1&" both give the key "a?id=1&" and count as the same item.
    return address.endsWith(QLatin1Char('&')) ? address : address + QLatin1Char('&');
}

void GoodsList::clear()
{
    m_items.clear();
    m_exact.clear();
    m_amp.clear();
}

void GoodsList::append(const GoodsItem &item)
{
    const qsizetype i = m_items.size();
    m_items.append(item);
    m_exact.insert(item.sellUrl, i);
    const QString key = ampKey(item.sellUrl);
    // A later item with the same key keeps the earlier index, so merges always go to the first
    // item stored under that key.
    if (!m_amp.contains(key))
        m_amp.insert(key, i); // the first stored item is the one a later match finds
}

bool GoodsList::addExact(const GoodsItem &raw)
{
    if (full())
        return false;
    const GoodsItem item = cleanItem(raw);
    if (!vb::IsNumeric(item.price) || m_exact.contains(item.sellUrl))
        return false;
    append(item);
    return true;
}

void GoodsList::merge(const GoodsItem &raw, Update how)
{
    const GoodsItem item = cleanItem(raw);
    const auto found = m_amp.constFind(ampKey(item.sellUrl));
    const bool numeric = vb::IsNumeric(item.price);
    if (found != m_amp.constEnd()) {
        GoodsItem &stored = m_items[*found];
        // An empty new title or picture never replaces a stored one.
        if (!item.picUrl.isEmpty())
            stored.picUrl = item.picUrl;
        if (!item.name.isEmpty()) {
            // ListPage takes any non-empty new title. Parser takes it only to fill an empty title
            // or when it is shorter: a stored "cup 500ml" stays over "cup 500ml new".
            if (how == Update::ListPage || stored.name.isEmpty() || item.name.size() < stored.name.size())
                stored.name = item.name;
        }
        if (numeric)
            stored.price = item.price;
        return;
    }
    // An unmatched item is added only below kMaxGoods; a list page also drops an item whose price
    // is not numeric.
    if (full() || (how == Update::ListPage && !numeric))
        return;
    append(item);
}

GoodsItem cleanItem(const GoodsItem &item)
{
    return {core::CleanRecordValue(item.sellUrl), core::CleanRecordValue(item.picUrl),
            core::CleanRecordValue(item.name), core::CleanRecordValue(item.price)};
}

} // namespace shop_import
