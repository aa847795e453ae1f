#pragma once
// The classic rule of numbers written as text, one rule for the program and the page-parser
// library (header only, standard library only):
//   - blanks (space, tab) around the number are allowed;
//   - a decimal number: an optional sign, ASCII digits with digit-group commas, one decimal point
//     with digits, an optional exponent (E or D, an optional sign, digits); at least one digit
//     before the exponent;
//   - a radix literal: "&H" (hexadecimal) or "&O" (octal), either case, then at least one digit
//     of its base and nothing else (no sign). Up to &HFFFF it is a 16-bit signed value ("&HFFFF"
//     is -1), up to &HFFFFFFFF a 32-bit signed value; a wider literal is no number.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>
#include <optional>
#include <string>
#include <string_view>

namespace numrule {

inline bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
inline bool isBlank(char16_t c) { return c == u' ' || c == u'\t'; }

// 16 for "H", 8 for "O" (either case), 0 otherwise.
inline int radixOf(char16_t letter)
{
    if (letter == u'H' || letter == u'h')
        return 16;
    if (letter == u'O' || letter == u'o')
        return 8;
    return 0;
}

// The value of one digit in base, or -1.
inline int digitOf(char16_t c, int base)
{
    int d = -1;
    if (isDigit(c))
        d = c - u'0';
    else if (c >= u'A' && c <= u'F')
        d = c - u'A' + 10;
    else if (c >= u'a' && c <= u'f')
        d = c - u'a' + 10;
    return d < base ? d : -1;
}

// The value a radix literal's digits stand for: 16-bit signed up to 0xFFFF, 32-bit signed up to
// 0xFFFFFFFF, nothing beyond.
inline std::optional<double> radixValue(std::uint64_t v)
{
    if (v <= 0xFFFFu)
        return double(v > 0x7FFFu ? std::int64_t(v) - 0x10000 : std::int64_t(v));
    if (v <= 0xFFFFFFFFu)
        return double(v > 0x7FFFFFFFu ? std::int64_t(v) - 0x100000000LL : std::int64_t(v));
    return std::nullopt;
}

// Reads the radix digits of text from i on (stopping at the first other character); the count of
// digits read goes to count. Nothing when the value grows beyond 32 bits.
inline std::optional<std::uint64_t> radixDigits(std::u16string_view text, std::size_t i, int base, std::size_t &count)
{
    std::uint64_t v = 0;
    count = 0;
    for (; i < text.size(); ++i, ++count) {
        const int d = digitOf(text[i], base);
        if (d < 0)
            break;
        v = v * std::uint64_t(base) + std::uint64_t(d);
        if (v > 0xFFFFFFFFu)
            return std::nullopt;
    }
    return v;
}

// The whole text (blanks around allowed) as one number, or nothing.
inline std::optional<double> parse(std::u16string_view text)
{
    std::size_t i = 0, n = text.size();
    while (i < n && isBlank(text[i]))
        ++i;
    while (n > i && isBlank(text[n - 1]))
        --n;
    if (i >= n)
        return std::nullopt;
    if (text[i] == u'&' && i + 1 < n) {
        const int base = radixOf(text[i + 1]);
        if (!base)
            return std::nullopt;
        std::size_t count = 0;
        const std::optional<std::uint64_t> v = radixDigits(text.substr(0, n), i + 2, base, count);
        if (!v || count == 0 || i + 2 + count != n)
            return std::nullopt;
        return radixValue(*v);
    }
    std::string t;
    std::size_t j = i;
    if (text[j] == u'+' || text[j] == u'-')
        t += char(text[j++]);
    bool digits = false;
    while (j < n && (isDigit(text[j]) || text[j] == u',')) {
        if (text[j] != u',') {
            t += char(text[j]);
            digits = true;
        }
        ++j;
    }
    if (j < n && text[j] == u'.') {
        t += '.';
        ++j;
        while (j < n && isDigit(text[j])) {
            t += char(text[j++]);
            digits = true;
        }
    }
    if (!digits)
        return std::nullopt;
    if (j < n && (text[j] == u'E' || text[j] == u'e' || text[j] == u'D' || text[j] == u'd')) {
        t += 'e';
        ++j;
        if (j < n && (text[j] == u'+' || text[j] == u'-'))
            t += char(text[j++]);
        bool exponent = false;
        while (j < n && isDigit(text[j])) {
            t += char(text[j++]);
            exponent = true;
        }
        if (!exponent)
            return std::nullopt;
    }
    if (j != n)
        return std::nullopt;
    // from_chars reads "." as the decimal point whatever the process's locale says.
    const char *first = t.c_str();
    if (*first == '+')
        ++first; // from_chars takes no plus sign
    double v = 0;
    const auto [end, ec] = std::from_chars(first, t.c_str() + t.size(), v);
    if (ec != std::errc() || end != t.c_str() + t.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

} // namespace numrule
