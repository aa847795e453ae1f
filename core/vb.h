#pragma once
// The classic string and number rules that the program's texts depend on. A "character" is
// one UTF-16 code unit; positions are 1-based as in the classic functions.
#include <QString>
#include <QStringList>

namespace vb {

// Spaces only: tabs and other white space stay.
QString Trim(const QString &s);
QString LTrim(const QString &s);
QString RTrim(const QString &s);

qsizetype Len(const QString &s);
// Left/Right with a negative length fail with 5; lengths past the end are cut.
QString Left(const QString &s, qsizetype n);
QString Right(const QString &s, qsizetype n);
// Mid from the 1-based start; start < 1 or length < 0 fail with 5; a start past the end gives "".
QString Mid(const QString &s, qsizetype start);
QString Mid(const QString &s, qsizetype start, qsizetype length);

// 1-based position of find in s from start, or 0. An empty find answers start (when
// start <= Len(s) + 1); start < 1 fails with 5.
qsizetype InStr(const QString &s, const QString &find);
qsizetype InStr(qsizetype start, const QString &s, const QString &find);
// Case-insensitive form (text compare).
qsizetype InStrText(qsizetype start, const QString &s, const QString &find);
// 1-based position of the last occurrence starting at or before start (-1: from the end), or 0.
qsizetype InStrRev(const QString &s, const QString &find, qsizetype start = -1);

// Replaces every occurrence (exact case); an empty find leaves the text unchanged.
QString Replace(const QString &s, const QString &find, const QString &with);
QString LCase(const QString &s);
QString UCase(const QString &s);
QString Space(qsizetype n);
QString String(qsizetype n, QChar c);

// Split as the classic function: an empty text gives an empty list; otherwise every piece,
// empty ones included. An empty delimiter gives the whole text as one piece.
QStringList Split(const QString &s, const QString &delimiter);
QString Join(const QStringList &list, const QString &delimiter);

// Code-page character code (signed 16-bit GBK value) of the first character; "" fails with 5.
int Asc(const QString &s);
int AscW(const QString &s);
QString Chr(int code);
QString ChrW(int code);

// Numbers.
bool IsNumeric(const QString &s);
// The leading number of a text: spaces, tabs and line feeds are skipped, reading stops at the
// first character that cannot continue a number; "&H" and "&O" prefixes are read. "" gives 0.
double Val(const QString &s);
// Rounds half to even (2.5 -> 2, 3.5 -> 4).
double RoundHalfEven(double v);
// Conversions to 16- and 32-bit integers: half to even, out of range fails with 6.
int CInt(double v);
int CInt(const QString &s); // a text that is not numeric fails with 13
qint32 CLng(double v);
qint32 CLng(const QString &s);
qint64 CLngLong(double v); // the same rule on 64 bits
double CDbl(const QString &s);
// Greatest integer not above v / the integer part.
double Int(double v);
double Fix(double v);
// A number as text, as the classic conversion writes it ("3", "2.5", "-0.25", "1E+16").
QString CStr(double v);
QString CStr(qint64 v);
inline QString CStr(int v) { return CStr(qint64(v)); }
// A draw r (0 <= r < 1) in single precision, as the classic generator gives it: kept below 1
// where rounding to single precision would reach 1.
float SingleDraw(double r);
// The next draw of the process-wide generator (seeded once) in single precision.
float Rnd();
// Hexadecimal digits, upper case, no leading zeros (negative values as 32-bit two's complement).
QString Hex(qint64 v);

} // namespace vb
