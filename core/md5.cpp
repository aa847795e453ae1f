/*
 * Computes the program's MD5 digest in three steps. MD5WordArray turns the text into padded 32-bit
 * words, one byte slot per character. MD5Hex runs four rounds of 16 steps over each block of 16
 * words, adding each block's result to the running state. MD5WordToHex renders the state words as
 * hexadecimal digits.
 */
#include "core/md5.h"

#include "platform/error.h"
#include "platform/gbk.h"

#include <array>

namespace core {
namespace {

constexpr std::array<quint32, 64> kSine{
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};
constexpr std::array<int, 16> kShift{7, 12, 17, 22, 5, 9, 14, 20, 4, 11, 16, 23, 6, 10, 15, 21};

// Every n used is between 4 and 23, so neither shift reaches 32.
constexpr quint32 rotl(quint32 v, int n) { return (v << n) | (v >> (32 - n)); }

} // namespace

QVector<quint32> MD5WordArray(const QString &text)
{
    // The length was a 16-bit count.
    if (text.size() > 32767)
        platform::raiseError(platform::errOverflow);
    const qsizetype len = text.size();
    // One 16-word block holds up to 55 characters, plus the marker and the 8-byte length. For
    // example, 55 characters gives (63 / 64 + 1) * 16 = 16 words, and 56 gives 32.
    QVector<quint32> words(((len + 8) / 64 + 1) * 16, 0u);
    for (qsizetype i = 0; i < len; ++i) {
        // The signed 16-bit code widened with its sign: a double-byte character sets its trail
        // byte, its lead byte and 0xFF in every higher slot of the word.
        const qint32 code = static_cast<qint16>(platform::gbk::charCode(text.at(i)));
        // Example: a code of 0xB0A1 widens to 0xFFFFB0A1; at i % 4 == 1 it shifts to 0xFFB0A100.
        words[i / 4] |= static_cast<quint32>(code) << (8 * (i % 4));
    }
    // The marker goes in the byte right after the last character; with 5 characters it lands in
    // byte 1 of word 1.
    words[len / 4] |= 0x80u << (8 * (len % 4));
    // The bit count len * 8 is stored as 64 bits: the low 32 in the second-last word and the bits
    // above them in the last.
    words[words.size() - 2] = static_cast<quint32>(len * 8);
    words[words.size() - 1] = static_cast<quint32>(quint64(len) >> 29);
    return words;
}

QString MD5WordToHex(quint32 word)
{
    QString out;
    for (int b = 0; b < 4; ++b)
        out += QStringLiteral("%1").arg((word >> (8 * b)) & 0xFF, 2, 16, QLatin1Char('0'));
    return out;
}

QString MD5Hex(const QString &text, int length)
{
    const QVector<quint32> x = MD5WordArray(text);
    quint32 a = 0x67452301, b = 0xefcdab89, c = 0x98badcfe, d = 0x10325476;
    for (qsizetype k = 0; k < x.size(); k += 16) {
        // The state at the start of the block, added back once all 64 steps are done.
        const quint32 aa = a, bb = b, cc = c, dd = d;
        for (int step = 0; step < 64; ++step) {
            const int round = step / 16;
            quint32 f;
            int g;
            switch (round) {
            case 0: f = (b & c) | (~b & d); g = step; break;
            case 1: f = (b & d) | (c & ~d); g = (5 * step + 1) % 16; break;
            case 2: f = b ^ c ^ d; g = (3 * step + 5) % 16; break;
            default: f = c ^ (b | ~d); g = (7 * step) % 16; break;
            }
            // g picks the message word of this step; each round visits all 16 words of the block
            // in its own order.
            const quint32 sum = a + f + x[k + g] + kSine[step];
            a = d;
            d = c;
            c = b;
            // The rotation cycles through four amounts per round, chosen by step % 4.
            b = b + rotl(sum, kShift[round * 4 + step % 4]);
        }
        a += aa;
        b += bb;
        c += cc;
        d += dd;
    }
    // Only a length of exactly 32 gives the full digest; any other value gives the 16 digits of b
    // and c.
    if (length == 32)
        return MD5WordToHex(a) + MD5WordToHex(b) + MD5WordToHex(c) + MD5WordToHex(d);
    return MD5WordToHex(b) + MD5WordToHex(c);
}

} // namespace core
