#pragma once
// Hostile page texts of any length for the page readers, the same for their tests and their
// benchmarks.
#include <array>
#include <cstddef>
#include <random>
#include <string>

namespace hostilepages {

// A goods list of one item repeated until the text has at least `units` code units.
inline std::u16string repeatedItem(std::size_t units)
{
    static const std::u16string item = u"<DL class=\"item \"><A href=\"//item.example/i.htm?id=7\" target=_blank>"
                                       u"<IMG src=\"//img.example/bao/7.jpg\"></A><A href=\"//item.example/i.htm?id=7\""
                                       u" target=_blank>Same item</A><SPAN class=c-price>1.00</SPAN></DL>\n";
    std::u16string page;
    page.reserve(units + item.size());
    while (page.size() < units)
        page += item;
    return page;
}

// `units` random code units, zero units and lone surrogates included, sprinkled with the readers'
// markers.
inline std::u16string binary(std::size_t units)
{
    std::mt19937 random(20240611);
    std::u16string page(units, u'\0');
    for (auto &c : page)
        c = static_cast<char16_t>(random());
    const std::u16string markers[] = {u"<DL CLASS=\"ITEM ", u"HREF=\"//", u"\"", u"</A>", u"<SPAN CLASS=PAGE-INFO>1/"};
    for (std::size_t at = 0; at + 32 < page.size(); at += 997)
        page.replace(at, markers[at % 5].size(), markers[at % 5]);
    return page;
}

// The nestings of record sequences that only form once the one inside is gone, so that cleaning
// them by taking out what is there, again and again, takes one pass per level: "{" k times and
// "*" k times, "{" k times and ",}" k times, "<" k times and "/F>" k times.
struct Nesting {
    const char *what;
    std::u16string open, close;
    std::u16string operator()(std::size_t k) const
    {
        std::u16string s;
        s.reserve(k * (open.size() + close.size()));
        for (std::size_t i = 0; i < k; ++i)
            s += open;
        for (std::size_t i = 0; i < k; ++i)
            s += close;
        return s;
    }
};

inline const std::array<Nesting, 3> &nestings()
{
    static const std::array<Nesting, 3> shapes{{
        {"{ k times, * k times", u"{", u"*"},
        {"{ k times, ,} k times", u"{", u",}"},
        {"< k times, /F> k times", u"<", u"/F>"},
    }};
    return shapes;
}

// A shop home page of the newer layout with `nest` in its shop notice, its title, its keeper and
// its scripts, and a small one in the title, link, picture and price of each of three items:
// cleaned, every nest goes and the page reads as newerHomePage(""). Its length grows with the
// nest's.
inline std::u16string newerHomePage(const std::u16string &nest, const std::u16string &itemNest = {})
{
    std::u16string page = u"<HTML><HEAD><TITLE>" + nest + u"示例店 首页-示例铺-淘宝网</TITLE><SCRIPT>var a='" + nest
        + u"';</SCRIPT></HEAD><BODY>淘宝<DIV class=notice>" + nest
        + u"</DIV><SPAN CLASS=TITLE TITLE=k>掌" + nest + u"柜</SPAN><B data-nick=\"nick\">旺旺</B>\n";
    for (int i = 1; i <= 3; ++i) {
        const std::u16string n(1, char16_t(u'0' + i));
        page += u"<DIV class=\"item\"><A href=\"//item.example/i.htm?id=" + itemNest + n + u"\" target=\"_blank\"><IMG src=\"//img.example/"
            + itemNest + n + u".jpg\"></A><A href=\"//item.example/i.htm?id=" + n + u"\" target=\"_blank\">Item" + itemNest + u" " + n
            + u"</A><BR><BR><BR><SPAN class=\"c-price\">" + n + itemNest + u".50</SPAN>" + std::u16string(100, u' ') + u"</DIV>\n";
    }
    return page + u"</BODY></HTML>";
}

} // namespace hostilepages
