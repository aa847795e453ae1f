#pragma once
// Hostile page texts of any length for the page readers, the same for their tests and their
// benchmarks.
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

} // namespace hostilepages
