#include "core/userinput.h"

#include "platform/services.h"

#include <QHash>

#include <algorithm>
#include <vector>

namespace core {

namespace {

const char16_t *const kSequences[] = {u"{,}", u"</F>", u"<//R>", u"<///T>", u"{*", u"{/"};

// One occurrence of a sequence in a text: the sequence, and for a section-marker start followed
// by a name and "}" the whole marker ("{/件}", "{*zoom:1}"), since the name decides which
// section the marker opens or ends. No sequence starts inside another or inside a marker's name:
// each begins with "{" or "<", and a name holds neither.
struct Occurrence {
    QStringView text;   // the sequence or the whole marker
    qsizetype sequence; // the length of the sequence it begins with
};

// The occurrences in text, in their order.
std::vector<Occurrence> occurrences(QStringView text)
{
    std::vector<Occurrence> out;
    for (qsizetype at = 0; at < text.size();) {
        const QChar c = text[at];
        qsizetype length = 0;
        if (c == u'{' || c == u'<') {
            for (const char16_t *s : kSequences) {
                const QStringView seq(s);
                if (text.mid(at).startsWith(seq)) {
                    length = seq.size();
                    break;
                }
            }
        }
        if (length == 0) {
            ++at;
            continue;
        }
        qsizetype end = at + length;
        if (c == u'{' && (text[at + 1] == u'*' || text[at + 1] == u'/')) {
            qsizetype close = end;
            while (close < text.size() && text[close] != u'}' && text[close] != u'{' && text[close] != u'<')
                ++close;
            if (close < text.size() && text[close] == u'}' && close > end)
                end = close + 1;
        }
        out.push_back({text.mid(at, end - at), length});
        at = end;
    }
    return out;
}

} // namespace

QString ForbiddenRecordSequence(const QString &text)
{
    return AddedRecordSequence(QString(), text);
}

QString forbiddenSequenceMessage(const QString &sequence)
{
    return QStringLiteral("您输入的文字中含有不允许使用的字符：") + sequence;
}

bool CheckTypedText(const QString &text)
{
    return CheckEditedText(QString(), text);
}

QString AddedRecordSequence(const QString &before, const QString &after)
{
    // The edited text keeps the earlier text's occurrences when they stand in it in the same
    // order, each as it was. Of the edited text's occurrences, the most that do so are kept (a
    // longest common subsequence); the first of the others is the one named. Those alike at both
    // ends are kept at once, so the table covers only the part the edit changed.
    const std::vector<Occurrence> held = occurrences(before);
    const std::vector<Occurrence> edited = occurrences(after);
    std::size_t front = 0;
    while (front < held.size() && front < edited.size() && held[front].text == edited[front].text)
        ++front;
    std::size_t back = 0;
    while (back < held.size() - front && back < edited.size() - front &&
           held[held.size() - 1 - back].text == edited[edited.size() - 1 - back].text)
        ++back;
    const std::size_t n = held.size() - front - back;
    const std::size_t m = edited.size() - front - back;
    if (m == 0)
        return QString();
    if (n == 0) // none of the changed part was held: the first is brought in
        return edited[front].text.first(edited[front].sequence).toString();
    // Each occurrence of the changed part as a number, one for each different text, so that the
    // table compares numbers however long a marker is.
    QHash<QStringView, quint32> numbers;
    const auto numbered = [&](const Occurrence &o) {
        if (const auto it = numbers.constFind(o.text); it != numbers.cend())
            return *it;
        const auto number = quint32(numbers.size());
        numbers.insert(o.text, number);
        return number;
    };
    std::vector<quint32> was(n), is(m);
    for (std::size_t i = 0; i < n; ++i)
        was[i] = numbered(held[front + i]);
    for (std::size_t j = 0; j < m; ++j)
        is[j] = numbered(edited[front + j]);
    const auto named = [&](std::size_t j) {
        const Occurrence &o = edited[front + j];
        return o.text.first(o.sequence).toString();
    };

    constexpr std::size_t kMaxCells = std::size_t(1) << 22;
    if ((n + 1) * (m + 1) > kMaxCells) {
        // Too large a change for the table: whether they stay in order is still decided exactly
        // (each matched with the first equal one past the last match); the first that finds
        // none is named.
        std::size_t next = 0;
        for (std::size_t j = 0; j < m; ++j) {
            while (next < n && was[next] != is[j])
                ++next;
            if (next == n)
                return named(j);
            ++next;
        }
        return QString();
    }
    // kept(i, j): how many of the edited occurrences from j on can stay in order with the held
    // ones from i on.
    std::vector<quint32> table((n + 1) * (m + 1), 0);
    const auto kept = [&](std::size_t i, std::size_t j) -> quint32 & { return table[i * (m + 1) + j]; };
    for (std::size_t i = n; i-- > 0;)
        for (std::size_t j = m; j-- > 0;)
            kept(i, j) = was[i] == is[j] ? kept(i + 1, j + 1) + 1 : std::max(kept(i + 1, j), kept(i, j + 1));
    for (std::size_t i = 0, j = 0; j < m;) {
        if (i < n && was[i] == is[j]) {
            ++i;
            ++j;
        } else if (i < n && kept(i, j) == kept(i + 1, j)) {
            ++i;
        } else {
            return named(j);
        }
    }
    return QString();
}

bool CheckEditedText(const QString &before, const QString &after)
{
    const QString seq = AddedRecordSequence(before, after);
    if (seq.isEmpty())
        return true;
    platform::MsgBox(forbiddenSequenceMessage(seq), platform::vbInformation, QStringLiteral("提示"));
    return false;
}

bool HasScheme(const QString &address)
{
    const qsizetype sep = address.indexOf(QLatin1String("://"));
    if (sep < 1)
        return false;
    const auto isAsciiLetter = [](QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); };
    if (!isAsciiLetter(address.at(0)))
        return false;
    for (qsizetype i = 1; i < sep; ++i) {
        const QChar c = address.at(i);
        if (!isAsciiLetter(c) && !(c >= u'0' && c <= u'9') && c != u'+' && c != u'-' && c != u'.')
            return false;
    }
    return true;
}

QString WithHttpScheme(const QString &address)
{
    if (address.isEmpty() || HasScheme(address))
        return address;
    return QStringLiteral("http://") + address;
}

} // namespace core
