/*
 * Checks a key-based byte cipher. A key is summed to one byte, and each byte of a string's
 * UTF-16LE form is bit-reversed and mixed with that byte; decoding undoes both steps. The tests go
 * from the key sum, through single bytes and pairs, to whole texts. They then check round trips
 * over several keys and all 65536 code units, and what happens to a trailing odd byte.
 */
#include "core/cipher.h"
#include "core/globals.h"

#include <gtest/gtest.h>

using namespace core;

namespace {
const QString kKey = QStringLiteral("0123456789abcdefghijABCDEFGHIJ:/*_x");
}

TEST(Cipher, KeyByteIsTheSumOfTheUtf16LeBytes)
{
    EXPECT_EQ(KeyChecksum(kKey), 0x25);
    EXPECT_EQ(KeyChecksum(QString()), 0);
    // High bytes count as well: U+4E2D adds 0x2D + 0x4E.
    EXPECT_EQ(KeyChecksum(QStringLiteral("中")), 0x7B);
    // 3 × 0xFF is 765, which wraps to 253, so the sum is kept modulo 256.
    EXPECT_EQ(KeyChecksum(QString(QChar(0x00FF)).repeated(3)), (3 * 0xFF) % 256);
}

TEST(Cipher, BytesAreBitReversedThenMixedWithTheKey)
{
    // 0x41 reversed is 0x82, and 0x82 XOR 0x25 is 0xA7, as expected here.
    EXPECT_EQ(EncodeByte(0x41, 0x25), 0xA7);
    EXPECT_EQ(EncodeByte(0x01, 0x00), 0x80);
    EXPECT_EQ(EncodeByte(0xF0, 0x00), 0x0F);
    EXPECT_EQ(DecodeByte(0xA7, 0x25), 0x41);
    // 0x2D reverses to 0xB4, which XOR 0x25 gives 0x91. 0x4E reverses to 0x72, giving 0x57. The
    // pair comes back as 0x5791 with the high byte's result on top.
    EXPECT_EQ(EncodePair(0x2D, 0x4E, 0x25), 0x5791);
    EXPECT_EQ(DecodePair(0x91, 0x57, 0x25), 0x4E2D);
    // Every key byte with every data byte, 65536 pairs, must decode back to the byte it started
    // as.
    for (int key = 0; key < 256; ++key)
        for (int b = 0; b < 256; ++b)
            ASSERT_EQ(DecodeByte(EncodeByte(quint8(b), quint8(key)), quint8(key)), b) << key << " " << b;
}

TEST(Cipher, TextIsEncipheredAsItsUtf16LeBytes)
{
    // Each code unit becomes two bytes, its low byte first, so "中" gives 91 then 57.
    EXPECT_EQ(EncodeText(QStringLiteral("A"), kKey), QByteArray::fromHex("A725"));
    EXPECT_EQ(EncodeText(QStringLiteral("中"), kKey), QByteArray::fromHex("9157"));
    EXPECT_EQ(EncodeText(QString(), kKey), QByteArray());
    EXPECT_EQ(EncodeText(QStringLiteral("中A"), kKey), QByteArray::fromHex("9157A725"));
}

TEST(Cipher, DecipheringInvertsEnciphering)
{
    const QString texts[] = {
        QString(),
        QStringLiteral("a</F>b</F><//R>T<///T>"),
        QStringLiteral("遇到意外错误！请您退出软件"),
        QString::fromUtf16(u"\U0001F600 \u00FF\u0100\uFFFF"),
        QString(QChar(0)) + QStringLiteral("x"),
    };
    // The keys include kFileKey, a blank one, one of Chinese characters and one of spaces, so high
    // key bytes are covered too.
    const QString keys[] = {kKey, QString::fromUtf16(core::kFileKey), QString(), QStringLiteral("中文钥匙"),
                            QStringLiteral("  ")};
    for (const QString &k : keys)
        for (const QString &t : texts)
            EXPECT_EQ(DecodeBytes(EncodeText(t, k), k), t);
    // Every code unit value survives.
    QString all(0x10000, Qt::Uninitialized);
    // Position u holds code unit u, so lone surrogates and 0 are in the text as well.
    for (int u = 0; u < 0x10000; ++u)
        all[u] = QChar(char16_t(u));
    EXPECT_EQ(DecodeBytes(EncodeText(all, kKey), kKey), all);
}

TEST(Cipher, OddByteCountsLoseTheLastByte)
{
    // One byte is no full code unit, so nothing is decoded.
    EXPECT_EQ(DecodeBytes(QByteArray::fromHex("A7"), kKey), QString());
    EXPECT_EQ(DecodeBytes(QByteArray(), kKey), QString());
    EXPECT_EQ(DecodeBytes(QByteArray::fromHex("A725A7"), kKey), QStringLiteral("A"));
    EXPECT_EQ(DecodeBytes(QByteArray::fromHex("9157A725FF"), kKey), QStringLiteral("中A"));
}
