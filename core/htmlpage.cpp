#include "core/htmlpage.h"

#include "platform/gbk.h"

#include <QHash>

namespace core {

QByteArray HtmlPageBytes(const QString &text)
{
    // Runs of characters GBK holds are converted together; every other code point is written
    // as a character reference.
    static QHash<char32_t, bool> known;
    const auto representable = [](char32_t cp) {
        const auto it = known.constFind(cp);
        if (it != known.constEnd())
            return *it;
        const QString s = QString::fromUcs4(&cp, 1);
        // GBK trail bytes never are "?", so a "?" in the result means the codec gave up.
        const bool ok = cp == u'?' || !platform::gbk::encode(s).contains('?');
        known.insert(cp, ok);
        return ok;
    };
    QByteArray out;
    out.reserve(text.size() * 2);
    qsizetype runStart = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        char32_t cp = text[i].unicode();
        qsizetype len = 1;
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            cp = QChar::surrogateToUcs4(text[i], text[i + 1]);
            len = 2;
        }
        if (cp >= 0x80 && !representable(cp)) {
            out += platform::gbk::encode(text.mid(runStart, i - runStart));
            out += "&#" + QByteArray::number(quint32(cp)) + ';';
            runStart = i + len;
        }
        i += len;
    }
    out += platform::gbk::encode(text.mid(runStart));
    return out;
}

} // namespace core
