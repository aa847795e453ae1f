#pragma once
// The program's MD5 digest. It follows RFC 1321 except in how the message is formed from the
// text: each character puts its code-page (GBK) code, as a signed 16-bit value widened to
// 32 bits, into one byte slot, OR-ed into its word. ASCII text therefore digests exactly as
// standard MD5 of its bytes; text with double-byte characters gives other digests, and the
// maker's services expect those (passwords and machine codes are sent as this digest).
#include <QString>
#include <QVector>

namespace core {

// 32 lower-case hexadecimal digits when length is 32; for any other length the 16 digits in
// the middle (digits 9 to 24). A text of more than 32,767 characters fails with 6 (overflow).
QString MD5Hex(const QString &text, int length = 32);

// The padded message words of a text (marker and bit length included).
QVector<quint32> MD5WordArray(const QString &text);
// Eight hexadecimal digits of a word, least significant byte first.
QString MD5WordToHex(quint32 word);

} // namespace core
