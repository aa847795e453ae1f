#pragma once
// The Chinese "ANSI" code page of the program: GBK (code page 936) through iconv.
// Characters the code page cannot hold become "?", as the system's conversion does.
#include <QByteArray>
#include <QString>

namespace platform::gbk {

QByteArray encode(const QString &text);
QString decode(const QByteArray &bytes);
// The text with every character that the code page lacks written as the HTML character
// reference "&#N;" (N its decimal code point), so that a page written in the code page loses
// nothing; characters the code page holds are left as they are.
QString withCharacterReferences(const QString &text);
// Length of the text's GBK form in bytes.
qsizetype byteLength(const QString &text);
// The character code of one character in the code page, as a signed 16-bit value
// ("中" is D6 D0, that is -10544); ASCII characters give their own code.
int charCode(QChar c);
// The character of a code-page value (the inverse of charCode); an invalid value gives "?".
QString fromCharCode(int code);

} // namespace platform::gbk
