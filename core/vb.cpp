/*
 * These are string and number functions with Basic-style rules: positions count from 1, and bad
 * arguments raise numbered errors through platform::raiseError (invalid argument, overflow, 13).
 * The numeric conversions share numrule::parse, so IsNumeric is true exactly when CDbl succeeds.
 * Character codes go through the GBK module for Asc and Chr, and through plain UTF-16 units for
 * AscW and ChrW. Rnd draws from the process-wide platform generator.
 */
#include "core/vb.h"

#include "page_parser/number_rule.h"

#include "platform/error.h"
#include "platform/gbk.h"
#include "platform/services.h"

#include <cmath>
#include <limits>

namespace vb {

using platform::errInvalidArgument;
using platform::errOverflow;
using platform::raiseError;

// Only spaces are removed; tabs and line ends stay.
QString LTrim(const QString &s)
{
    qsizetype i = 0;
    while (i < s.size() && s[i] == QLatin1Char(' '))
        ++i;
    return s.mid(i);
}

QString RTrim(const QString &s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == QLatin1Char(' '))
        --n;
    return s.left(n);
}

QString Trim(const QString &s) { return LTrim(RTrim(s)); }

qsizetype Len(const QString &s) { return s.size(); }

QString Left(const QString &s, qsizetype n)
{
    if (n < 0)
        raiseError(errInvalidArgument);
    return s.left(n);
}

QString Right(const QString &s, qsizetype n)
{
    if (n < 0)
        raiseError(errInvalidArgument);
    return n >= s.size() ? s : s.right(n);
}

QString Mid(const QString &s, qsizetype start)
{
    if (start < 1)
        raiseError(errInvalidArgument);
    if (start > s.size())
        return QString();
    // Mid("abc", 2) gives "bc", and Mid("abc", 4) gives "".
    return s.mid(start - 1);
}

QString Mid(const QString &s, qsizetype start, qsizetype length)
{
    if (start < 1 || length < 0)
        raiseError(errInvalidArgument);
    if (start > s.size())
        return QString();
    return s.mid(start - 1, length);
}

qsizetype InStr(const QString &s, const QString &find) { return InStr(1, s, find); }

qsizetype InStr(qsizetype start, const QString &s, const QString &find)
{
    if (start < 1)
        raiseError(errInvalidArgument);
    // start may be one past the end: InStr(4, "abc", "") gives 4, while InStr(5, "abc", "x") gives
    // 0.
    if (start > s.size() + 1)
        return 0;
    if (find.isEmpty())
        return start;
    const qsizetype i = s.indexOf(find, start - 1);
    return i < 0 ? 0 : i + 1;
}

qsizetype InStrText(qsizetype start, const QString &s, const QString &find)
{
    if (start < 1)
        raiseError(errInvalidArgument);
    if (start > s.size() + 1)
        return 0;
    if (find.isEmpty())
        return start;
    // This is the same as InStr but ignores letter case.
    const qsizetype i = s.indexOf(find, start - 1, Qt::CaseInsensitive);
    return i < 0 ? 0 : i + 1;
}

qsizetype InStrRev(const QString &s, const QString &find, qsizetype start)
{
    if (start == 0 || start < -1)
        raiseError(errInvalidArgument);
    // A start of -1 means the whole string.
    if (start == -1)
        start = s.size();
    if (start > s.size())
        return 0;
    if (find.isEmpty())
        return start;
    // The match must lie wholly at or before `start`.
    const qsizetype from = start - find.size();
    if (from < 0)
        return 0;
    const qsizetype i = s.lastIndexOf(find, from);
    // Example: InStrRev("abcabc", "bc", 4) searches from index 2, finds index 1 and gives 2. The
    // match at position 5 ends past 4, so it is not taken.
    return i < 0 ? 0 : i + 1;
}

QString Replace(const QString &s, const QString &find, const QString &with)
{
    if (find.isEmpty())
        return s;
    QString out = s;
    out.replace(find, with, Qt::CaseSensitive);
    return out;
}

QString LCase(const QString &s) { return s.toLower(); }
QString UCase(const QString &s) { return s.toUpper(); }

QString Space(qsizetype n)
{
    if (n < 0)
        raiseError(errInvalidArgument);
    return QString(n, QLatin1Char(' '));
}

QString String(qsizetype n, QChar c)
{
    if (n < 0)
        raiseError(errInvalidArgument);
    return QString(n, c);
}

QStringList Split(const QString &s, const QString &delimiter)
{
    // An empty string gives an empty list, not one empty item. Empty parts are kept: "a,,b" split
    // on "," gives 3 items.
    if (s.isEmpty())
        return {};
    if (delimiter.isEmpty())
        return {s};
    return s.split(delimiter, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

QString Join(const QStringList &list, const QString &delimiter) { return list.join(delimiter); }

int Asc(const QString &s)
{
    if (s.isEmpty())
        raiseError(errInvalidArgument);
    // This is the code-page code, which is negative for double-byte characters.
    return platform::gbk::charCode(s[0]);
}

int AscW(const QString &s)
{
    if (s.isEmpty())
        raiseError(errInvalidArgument);
    // The unit is read as signed 16 bits: U+FFFF gives -1, and any unit from U+8000 up gives a
    // negative number.
    return static_cast<int16_t>(s[0].unicode());
}

QString Chr(int code)
{
    if (code < -32768 || code > 65535)
        raiseError(errInvalidArgument);
    // Codes 0 to 127 become the character directly. Every other code, negative double-byte codes
    // included, goes through the code page.
    if (code >= 0 && code < 0x80)
        return QString(QChar(code));
    return platform::gbk::fromCharCode(code);
}

QString ChrW(int code)
{
    if (code < -32768 || code > 65535)
        raiseError(errInvalidArgument);
    // Negative codes wrap to 16 bits: -1 gives U+FFFF.
    return QString(QChar(char16_t(code & 0xFFFF)));
}

namespace {

std::u16string_view unitsOf(const QString &s)
{
    // The view points into s's own buffer, so it is valid only while s lives unchanged.
    return {reinterpret_cast<const char16_t *>(s.utf16()), std::size_t(s.size())};
}

} // namespace

bool IsNumeric(const QString &s) { return numrule::parse(unitsOf(s)).has_value(); }

double Val(const QString &s)
{
    // Blanks (space, tab, line feed) are skipped anywhere in the number.
    QString t;
    t.reserve(s.size());
    // Because blanks are stripped first, " 12 3.5abc" reads as "123.5abc", which is 123.5.
    for (QChar c : s)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n'))
            t += c;
    qsizetype i = 0;
    const qsizetype n = t.size();
    if (n >= 2 && t[0] == QLatin1Char('&')) {
        // A nonzero result is the base of the prefix letter after "&"; the digits are read from
        // index 2.
        if (const int base = numrule::radixOf(t[1].unicode())) {
            // The digits up to the first other character; a literal wider than 32 bits reads as 0.
            std::size_t count = 0;
            const std::optional<std::uint64_t> v = numrule::radixDigits(unitsOf(t), 2, base, count);
            return v ? numrule::radixValue(*v).value_or(0) : 0;
        }
    }
    QString num;
    if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        num += t[i++];
    bool digits = false;
    while (i < n && t[i].unicode() < 128 && t[i].isDigit()) {
        num += t[i++];
        digits = true;
    }
    if (i < n && t[i] == QLatin1Char('.')) {
        num += t[i++];
        while (i < n && t[i].unicode() < 128 && t[i].isDigit()) {
            num += t[i++];
            digits = true;
        }
    }
    // A sign or a point with no digits, such as "-" or ".", gives 0.
    if (!digits)
        return 0;
    if (i < n && (t[i].toUpper() == QLatin1Char('E') || t[i].toUpper() == QLatin1Char('D'))) {
        QString e = QStringLiteral("e");
        qsizetype j = i + 1;
        if (j < n && (t[j] == QLatin1Char('+') || t[j] == QLatin1Char('-')))
            e += t[j++];
        bool expDigits = false;
        while (j < n && t[j].unicode() < 128 && t[j].isDigit()) {
            e += t[j++];
            expDigits = true;
        }
        if (expDigits)
            num += e;
    }
    return num.toDouble();
}

// Under the default rounding mode, halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
double RoundHalfEven(double v) { return std::nearbyint(v); }

int CInt(double v)
{
    const double r = RoundHalfEven(v);
    // The test is written as a negated range, so NaN fails it too. 32767.5 rounds to 32768 and
    // overflows, while 32766.5 rounds to 32766.
    if (!(r >= -32768.0 && r <= 32767.0))
        raiseError(errOverflow);
    return int(r);
}

int CInt(const QString &s) { return CInt(CDbl(s)); }

qint32 CLng(double v)
{
    const double r = RoundHalfEven(v);
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        raiseError(errOverflow);
    return qint32(r);
}

qint32 CLng(const QString &s) { return CLng(CDbl(s)); }

qint64 CLngLong(double v)
{
    const double r = RoundHalfEven(v);
    // The upper bound is exclusive because this double equals 2^63, which qint64 cannot hold.
    if (!(r >= -9.2233720368547758e18 && r < 9.2233720368547758e18))
        raiseError(errOverflow);
    return qint64(r);
}

double CDbl(const QString &s)
{
    const std::optional<double> v = numrule::parse(unitsOf(s));
    if (!v)
        raiseError(13);
    return *v;
}

// Int rounds down and Fix truncates: Int(-2.5) is -3 and Fix(-2.5) is -2.
double Int(double v) { return std::floor(v); }
double Fix(double v) { return std::trunc(v); }

QString CStr(qint64 v) { return QString::number(v); }

QString CStr(double v)
{
    if (std::isnan(v))
        return QStringLiteral("NaN");
    if (v == 0)
        return QStringLiteral("0");
    // Whole numbers below 1e15 print without a point or exponent: 1e14 gives "100000000000000".
    if (v == std::trunc(v) && std::fabs(v) < 1e15)
        return QString::number(qint64(v));
    // Up to 15 significant digits, exponent form as "1E+16" / "1E-05".
    const double a = std::fabs(v);
    if (a >= 1e15 || a < 1e-4) {
        QString t = QString::number(v, 'E', 14);
        // mantissa: strip trailing zeros
        const qsizetype e = t.indexOf(QLatin1Char('E'));
        QString mant = t.left(e);
        QString exp = t.mid(e + 1);
        if (mant.contains(QLatin1Char('.'))) {
            while (mant.endsWith(QLatin1Char('0')))
                mant.chop(1);
            if (mant.endsWith(QLatin1Char('.')))
                mant.chop(1);
        }
        const QChar sign = exp[0];
        QString digits = exp.mid(1);
        // The exponent is trimmed to at least two digits: 1.5e-5 becomes "1.5E-05", 1e16 becomes
        // "1E+16", and 1e100 becomes "1E+100".
        while (digits.size() > 2 && digits.startsWith(QLatin1Char('0')))
            digits.remove(0, 1);
        return mant + QLatin1Char('E') + sign + digits;
    }
    QString t = QString::number(v, 'g', 15);
    return t;
}

float SingleDraw(double r)
{
    const float f = static_cast<float>(r);
    // A double just below 1 can round up to 1.0f in single precision. It is mapped to the largest
    // float below 1, so the draw stays under 1.
    return f >= 1.0f ? std::nextafter(1.0f, 0.0f) : f;
}

float Rnd() { return SingleDraw(platform::random().next()); }

QString Hex(qint64 v)
{
    // Negatives in the 32-bit range are shown as 32-bit two's complement: -1 gives "FFFFFFFF".
    if (v < 0 && v >= std::numeric_limits<qint32>::min())
        return QString::number(quint32(qint32(v)), 16).toUpper();
    return QString::number(v, 16).toUpper();
}

} // namespace vb
