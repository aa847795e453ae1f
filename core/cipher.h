#pragma once
// The byte cipher of the enciphered data files. The key byte K is the sum of the UTF-16LE bytes
// of a key text modulo 256; a byte b is enciphered as R(b) XOR K, where R reverses the order of
// its eight bits, and deciphered as R(e XOR K). A text is enciphered as its UTF-16LE bytes, so
// an enciphered file is exactly twice the text's length in bytes, with no header.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace core {

// The key byte of a key text (0 to 255).
quint8 KeyChecksum(const QString &keyText);
// R(data) XOR key.
quint8 EncodeByte(quint8 data, quint8 key);
// R(data XOR key).
quint8 DecodeByte(quint8 data, quint8 key);
// The low and the high byte of one UTF-16 code unit, transformed, as one 16-bit value with the
// low byte in the low half.
quint16 EncodePair(quint8 low, quint8 high, quint8 key);
quint16 DecodePair(quint8 low, quint8 high, quint8 key);

// The enciphered UTF-16LE bytes of text.
QByteArray EncodeText(const QString &text, const QString &keyText);
// The text of enciphered bytes. One byte alone gives ""; an odd last byte is dropped.
QString DecodeBytes(const QByteArray &bytes, const QString &keyText);

} // namespace core
