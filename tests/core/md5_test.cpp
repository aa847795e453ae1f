#include "core/md5.h"
#include "platform/error.h"
#include "tests/support/test_support.h"

using core::MD5Hex;
using core::MD5WordArray;

TEST(MD5, AsciiTextGivesTheStandardDigest)
{
    const struct {
        QString text;
        const char *digest;
    } cases[] = {
        {QString(), "d41d8cd98f00b204e9800998ecf8427e"},
        {QStringLiteral("a"), "0cc175b9c0f1b6a831c399e269772661"},
        {QStringLiteral("abc"), "900150983cd24fb0d6963f7d28e17f72"},
        {QStringLiteral("message digest"), "f96b697d7cb7938d525a2f31aaf161d0"},
        {QStringLiteral("abcdefghijklmnopqrstuvwxyz"), "c3fcd3d76192e4007dfb496cca67e13b"},
        {QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"),
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {QStringLiteral("1234567890").repeated(8), "57edf4a22be3c955ac49da2e2107b67a"},
        // 55 characters still fit marker and length into one block, 56 need a second one.
        {QString(55, QLatin1Char('a')), "ef1772b6dff9a122358552954ad0df65"},
        {QString(56, QLatin1Char('a')), "3b0c8ac703f828b04c6c197006d17218"},
        {QString(64, QLatin1Char('a')), "014842d480b571495a4a0363793f7367"},
    };
    for (const auto &c : cases) {
        const QString full = MD5Hex(c.text, 32);
        EXPECT_EQ(full, QLatin1String(c.digest)) << c.text.size();
        // Every other length gives digits 9 to 24 of the full digest.
        EXPECT_EQ(MD5Hex(c.text, 16), full.mid(8, 16));
        EXPECT_EQ(MD5Hex(c.text, 0), full.mid(8, 16));
    }
    EXPECT_EQ(MD5Hex(QString(), 16), QStringLiteral("8f00b204e9800998"));
}

TEST(MD5, MessageGrowsByABlockWhenTheLengthNoLongerFits)
{
    for (int len = 0; len < 130; ++len) {
        const qsizetype words = MD5WordArray(QString(len, QLatin1Char('x'))).size();
        EXPECT_EQ(words, (len % 64 >= 56 ? (len / 64 + 2) : (len / 64 + 1)) * 16) << len;
    }
}

TEST(MD5, DoubleByteCharactersFillTheirWordWithTheSignedCode)
{
    const QString zhong = QStringLiteral("中");
    const QVector<quint32> w = MD5WordArray(zhong);
    ASSERT_EQ(w.size(), 16);
    // Trail byte, lead byte, then the sign: the marker 0x80 falls on bits already set.
    EXPECT_EQ(w[0], 0xFFFFD6D0u);
    // Word 14 holds the bit length: eight bits per character, whatever its width.
    for (int i = 1; i < 16; ++i)
        EXPECT_EQ(w[i], i == 14 ? 8u : 0u) << i;
    EXPECT_EQ(MD5Hex(zhong), QStringLiteral("6cba308f8d5f2b49971dbb43879a078c"));

    // A character after it in the same word is OR-ed onto the lead byte (D6 | 61) and cannot
    // clear the sign bits above it.
    EXPECT_EQ(MD5WordArray(zhong + QStringLiteral("a"))[0], 0xFFFFF7D0u);
    // In the last slot of a word only the trail byte remains; the next word is untouched.
    const QVector<quint32> last = MD5WordArray(QStringLiteral("abc") + zhong);
    EXPECT_EQ(last[0], 0xD0636261u);
    EXPECT_EQ(last[1], 0x80u);
    EXPECT_EQ(last[14], 32u);
}

TEST(MD5, TextsLongerThan32767CharactersOverflow)
{
    EXPECT_EQ(MD5Hex(QString(32767, QLatin1Char('a'))).size(), 32);
    try {
        MD5Hex(QString(32768, QLatin1Char('a')));
        FAIL();
    } catch (const platform::VbError &e) {
        EXPECT_EQ(e.number(), 6);
    }
}

TEST(MD5, WordToHexWritesTheLowByteFirst)
{
    EXPECT_EQ(core::MD5WordToHex(0x0A0B0C0Du), QStringLiteral("0d0c0b0a"));
    EXPECT_EQ(core::MD5WordToHex(0u), QStringLiteral("00000000"));
}
