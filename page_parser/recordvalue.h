#pragma once
// The sequences a value written into record text must not hold, and their removal, for both
// deliverables: the page readers clean each value before they join it into a record or a table,
// and the program cleans whatever it writes into its files. Plain C++, header only.
//
// The six sequences are the record terminators "</F>", "<//R>" and "<///T>", the list separator
// "{,}" and the section-marker starts "{*" and "{/". Removing one may join the pieces of another
// ("{{,},}"), so a value is clean only when none is left after every removal. Two occurrences of
// the sequences never overlap: each begins with "{" or "<", no other character of any of them is
// one of those two, and no two of them begin alike up to the end of the shorter one. Removing
// one occurrence therefore leaves every other one whole, and whatever order the occurrences are
// removed in, the text ends up the same. That lets one pass do it: each character is appended to
// the output, and when the output then ends with a sequence (which can only be one that ends with
// this character) that sequence is taken off again. The output never holds a sequence, each
// character is looked at a bounded number of times, and the time is linear in the text.
#include <cstddef>

namespace lumeth::recordvalue {

// How the letters of the terminators ("F", "R", "T") are matched.
enum class Letters {
    AsWritten,  // in capitals only, as the record readers match them
    EitherCase, // in either case: "</f>" goes too, for a text that may later be upper-cased
};

namespace detail {

inline bool letterIs(char16_t c, char16_t capital, Letters letters)
{
    return c == capital || (letters == Letters::EitherCase && c == char16_t(capital - u'A' + u'a'));
}

// The length of the sequence that the n units at out end with; 0 when they end with none.
inline std::size_t sequenceAtEnd(const char16_t *out, std::size_t n, Letters letters)
{
    const auto at = [&](std::size_t back) { return out[n - back]; };
    switch (at(1)) {
    case u'*':
    case u'/':
        return n >= 2 && at(2) == u'{' ? 2 : 0;
    case u'}':
        return n >= 3 && at(2) == u',' && at(3) == u'{' ? 3 : 0;
    case u'>':
        if (n >= 4 && at(4) == u'<' && at(3) == u'/' && letterIs(at(2), u'F', letters))
            return 4;
        if (n >= 5 && at(5) == u'<' && at(4) == u'/' && at(3) == u'/' && letterIs(at(2), u'R', letters))
            return 5;
        if (n >= 6 && at(6) == u'<' && at(5) == u'/' && at(4) == u'/' && at(3) == u'/' && letterIs(at(2), u'T', letters))
            return 6;
        return 0;
    default:
        return 0;
    }
}

} // namespace detail

// Writes the n units at in, every sequence removed until none is left, to out (room for n
// units; out may be in itself) and answers how many units it wrote.
inline std::size_t clean(const char16_t *in, std::size_t n, char16_t *out, Letters letters)
{
    std::size_t w = 0;
    for (std::size_t i = 0; i < n; ++i) {
        out[w++] = in[i];
        w -= detail::sequenceAtEnd(out, w, letters);
    }
    return w;
}

// The text s cleaned (a std::u16string or a QString).
template <class String>
String cleaned(const String &s, Letters letters)
{
    String out = s;
    const std::size_t n = static_cast<std::size_t>(out.size());
    if (n == 0)
        return out;
    char16_t *data = reinterpret_cast<char16_t *>(out.data());
    const std::size_t kept = clean(data, n, data, letters);
    if (kept != n)
        out.resize(static_cast<decltype(out.size())>(kept));
    return out;
}

} // namespace lumeth::recordvalue
