/*
 * Implements the data-file byte cipher with lookup tables. kReversed holds every bit-reversed
 * byte, and EncodeText and DecodeBytes build one 256-entry table for the key byte per call, so
 * each text unit costs two lookups.
 */
#include "core/cipher.h"

#include <array>

namespace core {
namespace {

constexpr quint8 reverseBits(quint8 x)
{
    quint8 r = 0;
    for (int i = 0; i < 8; ++i)
        if (x & (1u << i))
            r |= quint8(0x80u >> i);
    return r;
}

// Built at compile time; reverseBits moves bit i to bit 7 minus i, so 0x01 becomes 0x80.
constexpr std::array<quint8, 256> kReversed = [] {
    std::array<quint8, 256> t{};
    for (int i = 0; i < 256; ++i)
        t[size_t(i)] = reverseBits(quint8(i));
    return t;
}();

// Whole-text work goes through one 256-entry table per call, built for the call's key byte.
std::array<quint8, 256> encodeTable(quint8 key)
{
    std::array<quint8, 256> t{};
    for (int i = 0; i < 256; ++i)
        t[size_t(i)] = EncodeByte(quint8(i), key);
    return t;
}

std::array<quint8, 256> decodeTable(quint8 key)
{
    std::array<quint8, 256> t{};
    for (int i = 0; i < 256; ++i)
        t[size_t(i)] = DecodeByte(quint8(i), key);
    return t;
}

} // namespace

quint8 KeyChecksum(const QString &keyText)
{
    unsigned sum = 0;
    for (QChar c : keyText)
        sum += (c.unicode() & 0xFFu) + (c.unicode() >> 8);
    return quint8(sum & 0xFFu);
}

quint8 EncodeByte(quint8 data, quint8 key) { return quint8(kReversed[data] ^ key); }

// The XOR comes before the reversal, undoing EncodeByte in reverse order: with key 0x83, 0x01
// encodes to 0x80 ^ 0x83 = 0x03, and 0x03 ^ 0x83 = 0x80 reverses back to 0x01.
quint8 DecodeByte(quint8 data, quint8 key) { return kReversed[quint8(data ^ key)]; }

quint16 EncodePair(quint8 low, quint8 high, quint8 key)
{
    return quint16(EncodeByte(low, key) | (quint16(EncodeByte(high, key)) << 8));
}

quint16 DecodePair(quint8 low, quint8 high, quint8 key)
{
    return quint16(DecodeByte(low, key) | (quint16(DecodeByte(high, key)) << 8));
}

QByteArray EncodeText(const QString &text, const QString &keyText)
{
    const auto t = encodeTable(KeyChecksum(keyText));
    const qsizetype n = text.size();
    QByteArray out(n * 2, Qt::Uninitialized);
    const char16_t *src = reinterpret_cast<const char16_t *>(text.utf16());
    auto *dst = reinterpret_cast<quint8 *>(out.data());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = src[i];
        // Low byte first, whatever the machine's byte order, so the output is always UTF-16LE.
        dst[2 * i] = t[u & 0xFFu];
        dst[2 * i + 1] = t[u >> 8];
    }
    return out;
}

QString DecodeBytes(const QByteArray &bytes, const QString &keyText)
{
    if (bytes.size() == 1)
        return QString();
    const auto t = decodeTable(KeyChecksum(keyText));
    // Integer division drops an odd last byte.
    const qsizetype n = bytes.size() / 2;
    QString out(n, Qt::Uninitialized);
    const auto *src = reinterpret_cast<const quint8 *>(bytes.constData());
    auto *dst = reinterpret_cast<char16_t *>(out.data());
    for (qsizetype i = 0; i < n; ++i)
        dst[i] = char16_t(t[src[2 * i]] | (char16_t(t[src[2 * i + 1]]) << 8));
    return out;
}

} // namespace core
