#pragma once
// Record text: the one serialised form of tabular data. A field is its text followed by "</F>",
// a row is its fields followed by "<//R>", a table is its rows followed by its name and
// "<///T>"; a record text is one or more tables one after the other. Nothing inside a field is
// escaped.
//
// The parsed form of one table is a two-dimensional StrArray indexed (row, field) from 0, every
// row with as many fields as row 0. A table that is not found is the 1 x 1 array holding "null".
//
// Failures are numbered errors (platform::VbError): 5 invalid argument, 9 out of range. All
// positions are 1-based UTF-16 positions and all comparisons are exact (case matters).
#include "core/strarray.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace core {

inline constexpr char16_t kFieldEnd[] = u"</F>";
inline constexpr char16_t kRowEnd[] = u"<//R>";
inline constexpr char16_t kTableEnd[] = u"<///T>";
// What callers compare element (0, 0) with to detect a missing table.
inline constexpr char16_t kNullTable[] = u"null";

// The 1 x 1 table array holding "null".
StrArray NullTable();
// True when t holds no table: element (0, 0) is "null", or t is not a two-dimensional array with
// rows. Every "missing table" test of the program is this one.
bool IsNullTable(const StrArray &t);

// The table `name` of a record text, or the "null" table when the text holds none. The table is
// found by the first occurrence of name + "<///T>"; its rows start behind the nearest "<///T>"
// before that occurrence (or at the start of the text), so a name that is the tail of an
// earlier table's name finds that earlier table. Fails with 5 when the rows text holds no
// "<//R>" or a row holds no "</F>", with 9 when a row has fewer fields than row 0 (rows with
// more keep the first ones).
StrArray ParseTable(const QString &name, const QString &text);
// ParseTable with the arguments the other way round.
StrArray GetTableFromText(const QString &text, const QString &name);

// 1-based positions of the non-overlapping occurrences of terminator in text, scanning from the
// start; a text without the terminator gives the list (0).
QList<qsizetype> GetTermPositions(const QString &text, const QString &terminator);
// The pieces of text each ended by terminator; text after the last terminator is dropped.
// Fails with 5 when the text holds no terminator (also for an empty text).
QStringList SplitTerminated(const QString &text, const QString &terminator);
// The pieces of text separated by terminator (a missing final terminator is supplied), plus
// one empty entry at the end: "a{,}b" gives a, b, "" and "" gives "", "". One-dimensional.
StrArray SplitString(const QString &text, const QString &terminator);

// The text between the first start marker and the first end marker, or "" when either is
// missing; fails with 5 when the first end marker begins before the first start marker ends.
QString GetMidText(const QString &text, const QString &startMarker, const QString &endMarker);
// The first start marker through the end of the first end marker, or ""; fails with 5 when the
// end marker ends before the start marker begins.
QString GetOuterText(const QString &text, const QString &startMarker, const QString &endMarker);
// The text before the first marker, or "" when there is none.
QString GetLeftText(const QString &text, const QString &marker);
// The text between the last start marker and the last end marker (an end marker is not counted
// where a start marker begins), or "" when either is missing or the end does not come after the
// start.
QString GetLastMidText(const QString &text, const QString &startMarker, const QString &endMarker);

// Transport escapes: inside web-service answers and catalogue pages the terminators travel as
// "{/F}", "{//R}" and "{///T}", and some messages also carry "<" and ">" as "&x_;" and "&d_;".
// Undoes the three terminator escapes, in that order.
QString UnescapeTerminators(const QString &text);
// Undoes all five escapes: the terminators first, then "&x_;" and "&d_;".
QString UnescapeTransport(const QString &text);

} // namespace core
