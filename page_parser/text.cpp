/*
 * Implements the 1-based text helpers of the page readers over UTF-16 views: searches, substrings,
 * replacement, trimming and the number conversions built on numrule::parse. One upper-case table
 * for the whole basic plane is shared by upper, upperUnit and findUpper. Positions are the
 * standard library's 0-based indexes plus one, with 0 kept for "not found". Every substring is
 * taken through substr, which shortens a count that runs past the end.
 */
#include "page_parser/text.h"

#include "page_parser/number_rule.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <locale>
#include <memory>

namespace lumeth::text {

Pos find(View s, View marker, Pos from)
{
    // from equal to len(s) is still searched, so the last character can be found; e.g.
    // find(u"abcabc", u"c", 4) searches from index 3 and answers 6.
    if (from < 1 || from > len(s))
        return 0;
    const std::size_t at = s.find(marker, static_cast<std::size_t>(from - 1));
    return at == View::npos ? 0 : static_cast<Pos>(at) + 1;
}

std::optional<View> mid(View s, Pos p, Pos n)
{
    if (p < 1 || n < 0)
        return std::nullopt;
    // A start one past the end or further gives an empty view rather than nothing; inside the text
    // substr shortens n at the end, so mid(u"hello", 4, 10) is u"lo".
    if (p > len(s))
        return View();
    return s.substr(static_cast<std::size_t>(p - 1), static_cast<std::size_t>(n));
}

std::optional<View> left(View s, Pos n)
{
    if (n < 0)
        return std::nullopt;
    // An n above the length gives the whole text, since substr clamps the count.
    return s.substr(0, static_cast<std::size_t>(n));
}

namespace {

// One upper-case unit for every unit of the basic plane, taken once from the UTF-8 C locale's
// character classes (ASCII letters only where that locale is missing). A letter whose upper
// case lies outside the plane, and every surrogate, stays as it is.
const std::array<char16_t, 0x10000> &upperTable()
{
    // A function-local static, so the table of 64K units is built on the first call and shared by
    // every later one; the identity fill leaves every unit without a mapping as itself.
    static const std::unique_ptr<std::array<char16_t, 0x10000>> table = [] {
        auto t = std::make_unique<std::array<char16_t, 0x10000>>();
        for (std::size_t c = 0; c < t->size(); ++c)
            (*t)[c] = static_cast<char16_t>(c);
        // ASCII letters go in first, so they are mapped even when the locale below cannot be made.
        for (char16_t c = u'a'; c <= u'z'; ++c)
            (*t)[c] = static_cast<char16_t>(c - u'a' + u'A');
        try {
            const std::locale loc("C.UTF-8");
            const auto &ct = std::use_facet<std::ctype<wchar_t>>(loc);
            for (std::size_t c = 0x80; c < t->size(); ++c) {
                // Surrogate halves are not characters on their own and keep their identity
                // entries.
                if (c >= 0xD800 && c <= 0xDFFF)
                    continue;
                const wchar_t u = ct.toupper(static_cast<wchar_t>(c));
                // Only a result that fits in one non-surrogate unit is taken, which keeps upper()
                // one unit for one unit.
                if (u >= 0 && static_cast<unsigned long>(u) <= 0xFFFF
                    && !(u >= 0xD800 && u <= 0xDFFF))
                    (*t)[c] = static_cast<char16_t>(u);
            }
        } catch (const std::exception &) {
            // No UTF-8 locale: ASCII letters only.
        }
        return t;
    }();
    return *table;
}


} // namespace

char16_t upperUnit(char16_t c)
{
    if (c < 0x80)
        return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 0x20) : c;
    return upperTable()[c];
}

std::u16string upper(View s)
{
    const auto &t = upperTable();
    std::u16string out(s.size(), u'\0');
    for (std::size_t i = 0; i < s.size(); ++i)
        out[i] = t[s[i]];
    return out;
}

Pos findUpper(View s, View upperMarker, Pos from)
{
    // The size test keeps last from wrapping below zero when the marker is longer than s.
    if (from < 1 || from > len(s) || upperMarker.empty() || upperMarker.size() > s.size())
        return 0;
    const auto &t = upperTable();
    const char16_t first = upperMarker[0];
    const std::size_t last = s.size() - upperMarker.size();
    for (std::size_t i = static_cast<std::size_t>(from - 1); i <= last; ++i) {
        // Only s is mapped; marker units are compared as given, so a lower-case letter in the
        // marker never matches a letter that has an upper-case form.
        if (t[s[i]] != first)
            continue;
        std::size_t j = 1;
        while (j < upperMarker.size() && t[s[i + j]] == upperMarker[j])
            ++j;
        if (j == upperMarker.size())
            return static_cast<Pos>(i) + 1;
    }
    return 0;
}

std::u16string replaceAll(View s, View from, View to)
{
    if (from.empty())
        return std::u16string(s);
    std::u16string out;
    out.reserve(s.size());
    std::size_t at = 0;
    for (;;) {
        // The search resumes after each replaced occurrence, so matches never overlap and inserted
        // text is not searched again: replaceAll(u"aaa", u"aa", u"b") is u"ba".
        const std::size_t hit = s.find(from, at);
        if (hit == View::npos)
            break;
        out.append(s.substr(at, hit - at));
        out.append(to);
        at = hit + from.size();
    }
    out.append(s.substr(at));
    return out;
}

std::u16string unescapeAmpersands(View s)
{
    // Each pass runs once, so a doubly escaped u"&amp;amp;" becomes u"&amp;", not u"&".
    return replaceAll(replaceAll(s, u"&amp;", u"&"), u"&AMP;", u"&");
}

View trim(View s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && s[b] == u' ')
        ++b;
    while (e > b && s[e - 1] == u' ')
        --e;
    return s.substr(b, e - b);
}

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

bool isNumeric(View s) { return numrule::parse(s).has_value(); }

std::optional<std::int16_t> toInt16(View s)
{
    const std::optional<double> parsed = numrule::parse(s);
    if (!parsed)
        return std::nullopt;
    const double v = *parsed;
    // An exact half goes to the even neighbour: 2.5 gives 2*round(1.25) = 2, 3.5 gives
    // 2*round(1.75) = 4, -2.5 gives -2; every other value rounds to the nearest integer.
    const double r = v - std::floor(v) == 0.5 ? 2.0 * std::round(v / 2.0) : std::round(v);
    // Written as a negated test so NaN fails too; 32767.5 rounds to 32768 and so gives nothing.
    if (!(r >= -32768.0 && r <= 32767.0))
        return std::nullopt;
    return static_cast<std::int16_t>(r);
}

} // namespace lumeth::text
