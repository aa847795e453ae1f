#include "platform/gbk.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Gbk, EncodesTheCodePageBytes)
{
    EXPECT_EQ(gbk::encode(QStringLiteral("€文件中？")).toHex(' '), QByteArray("80 ce c4 bc fe d6 d0 a3 bf"));
    EXPECT_EQ(gbk::decode(QByteArray::fromHex("80cec4bcfed6d0a3bf")), QStringLiteral("€文件中？"));
}

TEST(Gbk, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    // A Hangul syllable and a lone surrogate have no GBK form.
    EXPECT_EQ(gbk::encode(QStringLiteral("a한b")), QByteArray("a?b"));
    EXPECT_EQ(gbk::encode(QString(QChar(0xD800)) + QStringLiteral("x")), QByteArray("?x"));
    // A truncated double-byte sequence decodes to "?" and the rest survives.
    EXPECT_EQ(gbk::decode(QByteArray("ab\xD6")), QStringLiteral("ab?"));
}

TEST(Gbk, ByteLengthAndCharacterCode)
{
    EXPECT_EQ(gbk::byteLength(QStringLiteral("中国ab")), 6);
    EXPECT_EQ(gbk::byteLength(QString()), 0);
    EXPECT_EQ(gbk::charCode(QChar(u'中')), -10544);
    EXPECT_EQ(gbk::charCode(QChar(u'A')), 65);
    EXPECT_EQ(gbk::fromCharCode(-10544), QStringLiteral("中"));
}

TEST(Gbk, LongTextRoundTrips)
{
    QString s;
    for (int i = 0; i < 100000; ++i)
        s += (i % 3 == 0) ? QChar(u'汉') : QChar(u'a' + i % 26);
    EXPECT_EQ(gbk::decode(gbk::encode(s)), s);
}

TEST(Gbk, PagesWriteWhatTheCodePageLacksAsCharacterReferences)
{
    struct Case {
        QString in, out;
    };
    const Case cases[] = {
        {QStringLiteral("<p>中文 abc</p>"), QStringLiteral("<p>中文 abc</p>")}, // nothing to do
        {QStringLiteral("a한b"), QStringLiteral("a&#54620;b")},
        {QStringLiteral("😀中"), QStringLiteral("&#128512;中")},            // a surrogate pair is one reference
        {QString(QChar(0xDC00)) + QStringLiteral("x"), QStringLiteral("&#56320;x")}, // a lone surrogate
        {QStringLiteral("€"), QStringLiteral("€")},                         // held by the code page
        {QString(), QString()},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(gbk::withCharacterReferences(c.in), c.out) << c.in.toStdString();
        EXPECT_FALSE(gbk::encode(gbk::withCharacterReferences(c.in)).contains('?'));
    }
}
