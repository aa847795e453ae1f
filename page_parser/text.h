#pragma once
// Text rules of the page readers. A character is one UTF-16 code unit; positions are 1-based
// and 0 means "not found". Every function stays inside the text it is given, whatever the
// positions and counts: the readers run on pages from outside.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lumeth::text {

using Pos = std::ptrdiff_t;
using View = std::u16string_view;

inline Pos len(View s) { return static_cast<Pos>(s.size()); }

// First position of marker in s at or after from; 0 when there is none, when from lies beyond
// the end, or when from < 1. Exact and case-sensitive.
Pos find(View s, View marker, Pos from = 1);
inline Pos find(View s, char16_t c, Pos from = 1) { return find(s, View(&c, 1), from); }

// The same search in the upper-cased copy of s, without making the copy: the first position
// at or after from where upper(s) holds upperMarker (a marker written in capitals).
Pos findUpper(View s, View upperMarker, Pos from = 1);

// n characters of s from p (fewer at the end, "" beyond it); nothing when p < 1 or n < 0,
// which is the failure the readers treat as "this value could not be read".
std::optional<View> mid(View s, Pos p, Pos n);
// The first n characters; nothing when n < 0.
std::optional<View> left(View s, Pos n);

// Every letter mapped to its upper-case form, one unit for one unit: length and positions
// stay the same, so a position found in the copy is used in the original.
std::u16string upper(View s);
char16_t upperUnit(char16_t c);

// Every occurrence of from replaced by to, left to right; an empty from changes nothing.
std::u16string replaceAll(View s, View from, View to);
// A link as a page writes it in an attribute: "&amp;", then "&AMP;", replaced by "&".
std::u16string unescapeAmpersands(View s);
// Leading and trailing spaces (U+0020 only) removed.
View trim(View s);

// The number test: optional sign, digits with digit-group commas, one decimal point with
// digits, an optional exponent, or an &H/&O integer, with spaces around.
bool isNumeric(View s);
bool isDigit(char16_t c);
// The number converted to the nearest 16-bit signed integer, a half going to the even
// neighbour; nothing when the text is not a number or the value does not fit.
std::optional<std::int16_t> toInt16(View s);

} // namespace lumeth::text
