#include "core/userinput.h"

#include "platform/services.h"

namespace core {

QString ForbiddenRecordSequence(const QString &text)
{
    static const char16_t *const sequences[] = {u"{,}", u"</F>", u"<//R>", u"<///T>", u"{*", u"{/"};
    qsizetype best = -1;
    QString found;
    for (const char16_t *s : sequences) {
        const QString seq = QString::fromUtf16(s);
        const qsizetype at = text.indexOf(seq);
        // At one position the longer sequence names the fault better ("<///T>" over nothing).
        if (at >= 0 && (best < 0 || at < best || (at == best && seq.size() > found.size()))) {
            best = at;
            found = seq;
        }
    }
    return found;
}

QString forbiddenSequenceMessage(const QString &sequence)
{
    return QStringLiteral("您输入的文字中含有不允许使用的字符：") + sequence;
}

bool CheckTypedText(const QString &text)
{
    const QString seq = ForbiddenRecordSequence(text);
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
