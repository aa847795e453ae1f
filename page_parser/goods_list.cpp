// The goods a shop page shows, the number of goods-list pages and their address pattern.
#include "page_parser/readers.h"
#include "page_parser/recordvalue.h"
#include "page_parser/text.h"

#include <array>
#include <unordered_map>
#include <vector>

namespace lumeth {

using namespace text;

namespace {

// Where the first marker stands in s (sought in capitals), or the second when the first is
// nowhere; found, if given, receives the marker sought last.
Pos findUpperEither(View s, View first, View second, View *found = nullptr)
{
    View used = first;
    Pos p = findUpper(s, first);
    if (p == 0) {
        used = second;
        p = findUpper(s, second);
    }
    if (found)
        *found = used;
    return p;
}

} // namespace

std::int16_t intGetPages(std::u16string_view strHtmlFile1)
{
    const View P = strHtmlFile1;
    Pos s = find(P, u"<SPAN CLASS=PAGE-INFO>");
    Pos off = 23;
    if (s == 0) {
        s = find(P, u"<SPAN CLASS=\"PAGE-INFO\">");
        off = 25;
    }
    if (s == 0)
        return 10;
    // The span's text within the 50 characters from the marker: "1/" + the page count.
    const View w = *mid(P, s, 50);
    const Pos e = findUpper(w, u"</SPAN>");
    std::u16string n;
    if (auto v = mid(w, off, e - off))
        n = *v;
    n = std::u16string(trim(replaceAll(n, u"1/", u"")));
    if (!isNumeric(n))
        return 10;
    // A count that does not fit the result leaves it at 0.
    return toInt16(n).value_or(0);
}

std::u16string strGetPageURL(std::u16string_view strHtmlFile)
{
    const View P = strHtmlFile;
    const Pos c = findUpperEither(P, u"<A CLASS=PAGE-CUR>", u"<A CLASS=\"PAGE-CUR\">");
    if (c == 0)
        return {};

    // The first protocol-relative link in the 300 characters from the current-page marker.
    constexpr View kHref = u"HREF=\"//";
    const View s = *mid(P, c, 300);
    const Pos h = findUpper(s, kHref);
    if (h == 0)
        return {};
    const Pos q = find(*mid(s, h + len(kHref), len(s) - h), u'"');
    if (q == 0)
        return {};
    const std::u16string u = unescapeAmpersands(*mid(s, h + len(kHref), q - 1));

    // The page key as the link writes it, and the digits after it.
    View k;
    const Pos g = findUpperEither(u, u"PAGENO=", u"PAGENUM=", &k);
    if (g == 0)
        return u"http://" + u;
    Pos e = g + len(k);
    while (e <= len(u) && isDigit(u[static_cast<std::size_t>(e - 1)]))
        ++e;
    const View digits = *mid(u, g + len(k), e - g - len(k));
    const std::u16string key(*mid(u, g, len(k)));
    return u"http://" + replaceAll(u, key + std::u16string(digits), key + u"<!--Page-->");
}

namespace {

struct Goods {
    std::u16string sell, pic, name, price;
};

// The item markers in the order they are tried: a later marker is used only when the earlier
// ones do not occur at all from the search start on. Each marker's next occurrence is kept, so
// that the whole page is scanned once per marker however many items it holds.
class ItemMarkers {
public:
    explicit ItemMarkers(View page) : m_page(page) {}

    Pos next(Pos start)
    {
        for (std::size_t i = 0; i < kMarkers.size(); ++i) {
            if (m_next[i] != kNever && m_next[i] < start) {
                m_next[i] = findUpper(m_page, kMarkers[i], start);
                if (m_next[i] == 0)
                    m_next[i] = kNever; // absent from start on, so absent from every later start
            }
            if (m_next[i] != kNever)
                return m_next[i];
        }
        return 0;
    }

private:
    static constexpr Pos kNever = -1;
    static constexpr std::array<View, 3> kMarkers = {
        View(u"<DL CLASS=\"ITEM "),
        View(u"<DIV CLASS=ITEM"),
        View(u"<DIV CLASS=\"ITEM\""),
    };
    View m_page;
    std::array<Pos, 3> m_next = {0, 0, 0};
};

// A price read from the price element, or rebuilt from the digits near the yen sign or before
// the yuan sign; always a number.
std::u16string fallbackPrice(View B)
{
    std::u16string v;
    const Pos y = find(B, u"￥");
    const View afterYen = *mid(B, y + 1, 15);
    for (char16_t c : afterYen)
        if (isDigit(c) || c == u'.')
            v += c;
    if (isNumeric(v))
        return v;
    v.clear();
    Pos y2 = find(B, u"元");
    if (y2 < 31)
        y2 = 31;
    const View beforeYuan = *mid(B, y2 - 30, 30);
    for (char16_t c : beforeYuan)
        if (isDigit(c) || c == u'.')
            v += c;
    if (isNumeric(v))
        return v;
    return u"0.00";
}

// A value read from the page, ready for a table field: a record terminator, the list separator
// or a section marker in it would split the tables the values are joined into and give one
// item's texts to another, so each is removed until none is left. The terminators go in either
// case, as they do from the header's texts.
std::u16string cleanValue(const std::u16string &value)
{
    return recordvalue::cleaned(value, recordvalue::Letters::EitherCase);
}

// One item from its block B (markers in capitals sought in its upper-cased form); nothing when
// the block has no link of its own. Every value is clean (cleanValue).
std::optional<Goods> readItem(View B)
{
    Goods g;

    // Item address: the first absolute link, else the first protocol-relative href.
    View key;
    Pos a = findUpperEither(B, u"HTTP://", u"HREF=\"//", &key);
    if (a == 0)
        return std::nullopt;
    const Pos z = find(B, u'"', a + len(key));
    if (z == 0)
        return std::nullopt;
    g.sell = unescapeAmpersands(*mid(B, a, z - a));
    g.sell = replaceAll(g.sell, u"href=\"//", u"http://");
    g.sell = cleanValue(replaceAll(g.sell, u"HREF=\"//", u"HTTP://"));

    // Picture address: the next absolute address, else the next protocol-relative src.
    Pos q;
    a = findUpper(B, u"HTTP://", z + 1);
    if (a > 0) {
        q = find(B, u'"', a + 7);
        if (q > 0)
            g.pic = *mid(B, a, q - a);
    } else {
        a = findUpper(B, u"SRC=\"//", z + 10);
        q = find(B, u'"', a + 15);
        if (a > 0 && q > 0)
            g.pic = u"http://" + std::u16string(*mid(B, a + 7, q - a - 7));
    }
    g.pic = cleanValue(g.pic);

    // Title: the text of the first link that opens in a new window, line feeds removed.
    a = findUpper(B, u"TARGET=_BLANK>", q + 1);
    Pos off = 14;
    if (a == 0) {
        a = findUpper(B, u"TARGET=\"_BLANK\">", q + 1);
        off = 16;
    }
    // The link text ends at the first "</A>" after the marker, so an empty title is empty.
    const Pos e = findUpper(B, u"</A>", a > 0 ? a + off : 15);
    if (a > 0 && e > 0) {
        if (auto v = mid(B, a + off, e - a - off))
            g.name = std::u16string(trim(cleanValue(replaceAll(trim(*v), u"\n", u""))));
    }

    // Price: the text of the price element after the title, without currency signs.
    struct PriceMarker {
        View marker;
        Pos off;
    };
    static constexpr PriceMarker kPriceMarkers[] = {
        {u"<SPAN CLASS=C-PRICE>", 20},
        {u"<SPAN CLASS=\"C-PRICE\">", 22},
        {u"<DIV CLASS=PRICE>", 17},
        {u"<DIV CLASS=\"PRICE\">", 19},
    };
    a = 0;
    for (const auto &m : kPriceMarkers) {
        a = findUpper(B, m.marker, e + 10);
        off = m.off;
        if (a > 0)
            break;
    }
    if (a > 0) {
        const Pos pe = findUpper(B, u"</SPAN>", a + off);
        if (auto v = mid(B, a + off, pe - a - off)) {
            std::u16string price = replaceAll(*v, u"￥", u"");
            price = replaceAll(price, u"元", u"");
            g.price = trim(cleanValue(price));
        }
    }
    if (!isNumeric(g.price))
        g.price = fallbackPrice(B);
    return g;
}

// The address under which items are the same item: a trailing "&" does not count.
std::u16string mergeKey(const std::u16string &sell)
{
    if (!sell.empty() && sell.back() == u'&')
        return sell;
    return sell + u'&';
}

std::u16string readGoods(View P)
{
    std::vector<Goods> items;
    std::unordered_map<std::u16string, std::size_t> byAddress;
    ItemMarkers markers(P);
    Pos start = 1;
    for (;;) {
        const Pos item = markers.next(start);
        // The next item is sought from 100 characters after this one's marker.
        start = item + 100;
        if (item == 0)
            break;
        const auto goods = readItem(*mid(P, item, 1500));
        if (!goods)
            continue;
        const auto [it, added] = byAddress.try_emplace(mergeKey(goods->sell), items.size());
        if (added) {
            items.push_back(std::move(*goods));
            continue;
        }
        Goods &stored = items[it->second];
        if (stored.name.empty() || stored.name.size() > goods->name.size())
            stored.name = goods->name;
        stored.pic = goods->pic;
        stored.price = goods->price;
    }

    if (items.empty())
        return u"Null";
    std::u16string out;
    std::size_t size = 64;
    for (const Goods &g : items)
        size += g.sell.size() + g.pic.size() + g.name.size() + g.price.size() + 16;
    out.reserve(size);
    auto table = [&](std::u16string Goods::*field, std::u16string_view name) {
        for (const Goods &g : items) {
            out += g.*field;
            out += u"</F>";
        }
        out += u"<//R>";
        out += name;
        out += u"<///T>";
    };
    table(&Goods::sell, u"SellURL");
    table(&Goods::pic, u"PicURL");
    table(&Goods::name, u"Name");
    table(&Goods::price, u"Price");
    return out;
}

} // namespace

std::u16string strGetGoodsInfo(std::u16string_view strHtmlFile) { return readGoods(strHtmlFile); }

std::u16string strGetHomeGoodsInfo(std::u16string_view strHtmlFile) { return readGoods(strHtmlFile); }

} // namespace lumeth
