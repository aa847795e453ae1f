#include "core/recordtext.h"

#include "core/vb.h"
#include "platform/error.h"

#include <QStringView>

#include <vector>

using platform::errInvalidArgument;
using platform::errOutOfRange;
using platform::raiseError;

namespace core {
namespace {

// The next occurrence of term in text at or after from, or -1. Looks for the terminator's first
// character with the vectorised character search and compares the rest there, which keeps a
// scan through a large record text at memory speed.
qsizetype findTerm(QStringView text, QStringView term, qsizetype from)
{
    const QChar first = term.front();
    const qsizetype last = text.size() - term.size();
    while (from <= last) {
        const qsizetype p = text.indexOf(first, from);
        if (p < 0 || p > last)
            return -1;
        if (text.mid(p, term.size()) == term)
            return p;
        from = p + 1;
    }
    return -1;
}

// The pieces of `text` each ended by `term`, as views into text. The scan follows the positions
// rule: it looks for a terminator only while the scan position (1-based) is inside the text and
// stops after an occurrence that reaches the end. Text after the last terminator is dropped.
// Returns false when the text holds no terminator.
bool splitTerminatedViews(QStringView text, QStringView term, std::vector<QStringView> &pieces)
{
    pieces.clear();
    if (term.isEmpty())
        raiseError(errInvalidArgument);
    const qsizetype len = text.size();
    qsizetype scan = 0; // 0-based scan position
    while (scan + 1 < len) {
        const qsizetype p = findTerm(text, term, scan);
        if (p < 0)
            break;
        pieces.push_back(text.mid(scan, p - scan));
        scan = p + term.size();
    }
    return !pieces.empty();
}

// Table lookup and parse shared by ParseTable and GetTableFromText. Works on views so that a
// large record text is scanned once and only the fields themselves are copied.
StrArray parseTable(const QString &name, const QString &text)
{
    const QString key = name + QString::fromUtf16(kTableEnd);
    const qsizetype c = text.indexOf(key);
    if (c < 0)
        return NullTable();
    // The rows start behind the nearest "<///T>" that ends before the name.
    const QStringView tableEnd(kTableEnd);
    qsizetype start = 0;
    for (qsizetype i = 0; (i = QStringView(text).left(c).indexOf(tableEnd, i)) >= 0; i += tableEnd.size())
        start = i + tableEnd.size();
    const QStringView rowsText = QStringView(text).mid(start, c - start);

    std::vector<QStringView> rows;
    if (!splitTerminatedViews(rowsText, QStringView(kRowEnd), rows))
        raiseError(errInvalidArgument);
    std::vector<QStringView> fields;
    if (!splitTerminatedViews(rows[0], QStringView(kFieldEnd), fields))
        raiseError(errInvalidArgument);
    const qsizetype fieldCount = qsizetype(fields.size());

    StrArray table = StrArray::table(qsizetype(rows.size()), fieldCount);
    for (size_t r = 0; r < rows.size(); ++r) {
        if (r > 0 && !splitTerminatedViews(rows[r], QStringView(kFieldEnd), fields))
            raiseError(errInvalidArgument);
        if (qsizetype(fields.size()) < fieldCount)
            raiseError(errOutOfRange);
        for (qsizetype f = 0; f < fieldCount; ++f)
            table(qsizetype(r), f) = fields[size_t(f)].toString();
    }
    return table;
}

} // namespace

StrArray NullTable()
{
    StrArray t = StrArray::table(1, 1);
    t(0, 0) = QString::fromUtf16(kNullTable);
    return t;
}

bool IsNullTable(const StrArray &t)
{
    return t.dims() != 2 || t.rows() == 0 || t.value(0, 0) == QStringView(kNullTable);
}

StrArray ParseTable(const QString &name, const QString &text) { return parseTable(name, text); }

StrArray GetTableFromText(const QString &text, const QString &name) { return parseTable(name, text); }

QList<qsizetype> GetTermPositions(const QString &text, const QString &terminator)
{
    if (terminator.isEmpty())
        raiseError(errInvalidArgument);
    QList<qsizetype> positions;
    qsizetype scan = 0;
    while (scan + 1 < text.size()) {
        const qsizetype p = text.indexOf(terminator, scan);
        if (p < 0)
            break;
        positions.append(p + 1);
        scan = p + terminator.size();
    }
    if (positions.isEmpty())
        positions.append(0);
    return positions;
}

QStringList SplitTerminated(const QString &text, const QString &terminator)
{
    std::vector<QStringView> pieces;
    if (!splitTerminatedViews(text, terminator, pieces))
        raiseError(errInvalidArgument);
    QStringList out;
    out.reserve(qsizetype(pieces.size()));
    for (QStringView p : pieces)
        out.append(p.toString());
    return out;
}

StrArray SplitString(const QString &text, const QString &terminator)
{
    if (terminator.isEmpty())
        raiseError(errInvalidArgument);
    QString s = text;
    if (!s.endsWith(terminator))
        s += terminator;
    QStringList pieces;
    qsizetype from = 0;
    for (;;) {
        const qsizetype p = s.indexOf(terminator, from);
        if (p < 0)
            break;
        pieces.append(s.mid(from, p - from));
        from = p + terminator.size();
    }
    pieces.append(QString());
    return StrArray::fromList(pieces);
}

QString GetMidText(const QString &text, const QString &startMarker, const QString &endMarker)
{
    const qsizetype i = vb::InStr(text, startMarker);
    const qsizetype j = vb::InStr(text, endMarker);
    if (i == 0 || j == 0)
        return QString();
    return vb::Mid(text, i + startMarker.size(), j - i - startMarker.size());
}

QString GetOuterText(const QString &text, const QString &startMarker, const QString &endMarker)
{
    const qsizetype i = vb::InStr(text, startMarker);
    const qsizetype j = vb::InStr(text, endMarker);
    if (i == 0 || j == 0)
        return QString();
    return vb::Mid(text, i, j + endMarker.size() - i);
}

QString GetLeftText(const QString &text, const QString &marker)
{
    const qsizetype i = vb::InStr(text, marker);
    if (i == 0)
        return QString();
    return vb::Left(text, i - 1);
}

QString GetLastMidText(const QString &text, const QString &startMarker, const QString &endMarker)
{
    // A marker "begins" at a 0-based position when it lies wholly in the text from there; an
    // empty marker begins everywhere.
    auto beginsAt = [&](const QString &marker, qsizetype p) {
        return QStringView(text).mid(p).startsWith(marker);
    };
    const qsizetype len = text.size();
    if (len == 0)
        return QString();
    // s: the last position where the start marker begins.
    const qsizetype s = startMarker.isEmpty() ? len - 1 : text.lastIndexOf(startMarker);
    if (s < 0)
        return QString();
    // e: the last position where the end marker begins and the start marker does not.
    qsizetype e = -1;
    qsizetype from = len - 1;
    while (from >= 0) {
        const qsizetype p = endMarker.isEmpty() ? from : text.lastIndexOf(endMarker, from);
        if (p < 0)
            break;
        if (!beginsAt(startMarker, p)) {
            e = p;
            break;
        }
        from = p - 1;
    }
    if (e <= s)
        return QString();
    const qsizetype n = e - s - startMarker.size();
    if (n < 0)
        return QString();
    return text.mid(s + startMarker.size(), n);
}

QString UnescapeTerminators(const QString &text)
{
    QString s = text;
    s.replace(QStringLiteral("{/F}"), QStringLiteral("</F>"));
    s.replace(QStringLiteral("{//R}"), QStringLiteral("<//R>"));
    s.replace(QStringLiteral("{///T}"), QStringLiteral("<///T>"));
    return s;
}

QString UnescapeTransport(const QString &text)
{
    QString s = UnescapeTerminators(text);
    s.replace(QStringLiteral("&x_;"), QStringLiteral("<"));
    s.replace(QStringLiteral("&d_;"), QStringLiteral(">"));
    return s;
}

} // namespace core
