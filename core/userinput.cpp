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
// each begins with "{" or "<", and a name holds neither. Nor does a name hold a line end: no
// section of the record is named over two lines, and a style sheet's rule over two lines
// ("a{/*ie*/" CR LF "color:red}") is no marker, whatever line ends the page is handed back with.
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
            while (close < text.size() && text[close] != u'}' && text[close] != u'{' && text[close] != u'<' &&
                   text[close] != u'\r' && text[close] != u'\n')
                ++close;
            if (close < text.size() && text[close] == u'}' && close > end)
                end = close + 1;
        }
        out.push_back({text.mid(at, end - at), length});
        at = end;
    }
    return out;
}

// The character that the reference at the start of text stands for, and the reference's length,
// when it is one of those the browser engine writes of its own in text and attribute values:
// "&amp;", "&lt;", "&gt;", "&quot;" and "&nbsp;", each also as a numeric reference or under its
// other names. Length 0 for anything else.
std::pair<QChar, qsizetype> escapedCharacter(QStringView text)
{
    static const std::pair<const char16_t *, char16_t> kNamed[] = {
        {u"&amp;", u'&'},  {u"&AMP;", u'&'},  {u"&lt;", u'<'},     {u"&LT;", u'<'},
        {u"&gt;", u'>'},   {u"&GT;", u'>'},   {u"&quot;", u'"'},   {u"&QUOT;", u'"'},
        {u"&nbsp;", 0xA0}, {u"&NonBreakingSpace;", 0xA0},
    };
    for (const auto &[name, c] : kNamed)
        if (text.startsWith(QStringView(name)))
            return {QChar(c), QStringView(name).size()};
    if (!text.startsWith(u"&#"))
        return {QChar(), 0};
    const bool hex = text.size() > 2 && (text[2] == u'x' || text[2] == u'X');
    qsizetype at = hex ? 3 : 2;
    const qsizetype digits = at;
    quint32 value = 0;
    for (; at < text.size(); ++at) {
        const QChar c = text[at];
        int digit = -1;
        if (c >= u'0' && c <= u'9')
            digit = c.unicode() - u'0';
        else if (hex && c >= u'a' && c <= u'f')
            digit = c.unicode() - u'a' + 10;
        else if (hex && c >= u'A' && c <= u'F')
            digit = c.unicode() - u'A' + 10;
        if (digit < 0)
            break;
        value = std::min<quint32>(value * (hex ? 16 : 10) + quint32(digit), 0x110000);
    }
    if (at == digits || at >= text.size() || text[at] != u';')
        return {QChar(), 0};
    for (const char16_t c : {u'&', u'<', u'>', u'"', char16_t(0xA0)})
        if (value == c)
            return {QChar(c), at + 1};
    return {QChar(), 0};
}

// What an occurrence is compared by. The browser engine hands a page back in its own form: it
// reads every reference in text and attribute values as its character, and writes back as
// references only "&", "<", ">", '"' and the no-break space, in its own spelling. So a marker is
// compared with the references of those five read as their characters: one the description held
// comes back as held ("{*a&#160;b}" as "{*a&nbsp;b}"). Any other difference counts, so a
// reference the engine reads into a plain character of a name ("{/x&#95;y}" handed back as
// "{/x_y}") gives another marker, which is brought in; and a sequence the engine's reading makes
// where the text held none the record reads ("&#123;/x}" handed back as "{/x}") is brought in, as
// only the occurrences of the text as the record reads it are held. Two markers that compare
// alike differ only where they hold one of the five characters or a reference, none of which a
// section's name holds.
QString comparedForm(QStringView occurrence)
{
    QString out;
    out.reserve(occurrence.size());
    for (qsizetype at = 0; at < occurrence.size();) {
        const auto [c, length] = occurrence[at] == u'&' ? escapedCharacter(occurrence.mid(at)) : std::pair<QChar, qsizetype>{};
        if (length > 0) {
            out += c;
            at += length;
        } else {
            out += occurrence[at++];
        }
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
    // order, each as it was (or in the engine's form of it, see comparedForm). Of the edited
    // text's occurrences, the most that do so are kept (a longest common subsequence); the first
    // of the others is the one named. Those alike at both ends are kept at once, so the table
    // covers only the part the edit changed.
    const std::vector<Occurrence> held = occurrences(before);
    const std::vector<Occurrence> edited = occurrences(after);
    // Each occurrence as a number, one for each different compared form, so that the table
    // compares numbers however long a marker is.
    QHash<QString, quint32> numbers;
    const auto numbered = [&](const Occurrence &o) {
        const QString form = comparedForm(o.text);
        if (const auto it = numbers.constFind(form); it != numbers.cend())
            return *it;
        const auto number = quint32(numbers.size());
        numbers.insert(form, number);
        return number;
    };
    std::vector<quint32> heldNumbers(held.size()), editedNumbers(edited.size());
    for (std::size_t i = 0; i < held.size(); ++i)
        heldNumbers[i] = numbered(held[i]);
    for (std::size_t j = 0; j < edited.size(); ++j)
        editedNumbers[j] = numbered(edited[j]);
    std::size_t front = 0;
    while (front < held.size() && front < edited.size() && heldNumbers[front] == editedNumbers[front])
        ++front;
    std::size_t back = 0;
    while (back < held.size() - front && back < edited.size() - front &&
           heldNumbers[held.size() - 1 - back] == editedNumbers[edited.size() - 1 - back])
        ++back;
    const std::size_t n = held.size() - front - back;
    const std::size_t m = edited.size() - front - back;
    if (m == 0)
        return QString();
    if (n == 0) // none of the changed part was held: the first is brought in
        return edited[front].text.first(edited[front].sequence).toString();
    const std::vector<quint32> was(heldNumbers.begin() + qsizetype(front), heldNumbers.begin() + qsizetype(front + n));
    const std::vector<quint32> is(editedNumbers.begin() + qsizetype(front), editedNumbers.begin() + qsizetype(front + m));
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
