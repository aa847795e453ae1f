#include "core/userinput.h"

#include "platform/services.h"

namespace core {

namespace {

const char16_t *const kSequences[] = {u"{,}", u"</F>", u"<//R>", u"<///T>", u"{*", u"{/"};

// The number of occurrences of seq in text (none of the sequences can overlap itself).
qsizetype occurrences(const QString &text, const QString &seq)
{
    qsizetype n = 0;
    for (qsizetype at = text.indexOf(seq); at >= 0; at = text.indexOf(seq, at + seq.size()))
        ++n;
    return n;
}

// The position of occurrence `index` (from 0) of seq in text, or -1.
qsizetype occurrenceAt(const QString &text, const QString &seq, qsizetype index)
{
    qsizetype at = text.indexOf(seq);
    for (; at >= 0 && index > 0; --index)
        at = text.indexOf(seq, at + seq.size());
    return at;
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
    qsizetype best = -1;
    QString found;
    for (const char16_t *s : kSequences) {
        const QString seq = QString::fromUtf16(s);
        // The occurrence past the count of the earlier text: no position tells which one the
        // edit added, and this one names the sequence where it stands. No two sequences can
        // start at one position, so the earliest names one sequence.
        const qsizetype at = occurrenceAt(after, seq, occurrences(before, seq));
        if (at >= 0 && (best < 0 || at < best)) {
            best = at;
            found = seq;
        }
    }
    return found;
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
