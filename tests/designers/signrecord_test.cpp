/*
 * Checks reading and writing of the sign record, a text of fields each closed by '</F>', against
 * the shared fixture cells. Round trips through ReadSignRecord and WriteSignRecord show what the
 * writer normalises: leading CR LF, list terminators and the padding of the foreground table. The
 * file cases put pictures in the install directory to see which local paths are marked for upload.
 */
#include "designers/signrecord.h"

#include "sign_fixture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

using namespace designers;
using signfixture::cells;
using signfixture::join;

namespace {

// Splitting on the terminator leaves one empty element after the last field; dropping it makes
// index k field k.
QStringList fieldsOf(const QString &record)
{
    QStringList f = record.split(QStringLiteral("</F>"));
    f.removeLast(); // after the last terminator
    return f;
}

// An empty foreground row: ten '[,]' cell separators closed by '{,}'.
QString emptyAnimRow() { return QStringLiteral("[,]").repeated(10) + QStringLiteral("{,}"); }

} // namespace

// Lists end with an empty element from the split, the shop name style holds 21 items, and the
// pending upload table is 13 by 4.
TEST(SignRecord, ReadsTheListsAndTheTables)
{
    auto r = ReadSignRecord(signfixture::record());
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->mstrSignOptions.value(3), u"1");
    EXPECT_EQ(r->mstrSignOptions.last(), u""); // the splitter's extra element
    EXPECT_EQ(r->mstrSignPicture.value(5), u"http://fav.example/a?b=1&c=2");
    EXPECT_EQ(r->mstrSignPreviewBody.value(0), cells()[2]);
    EXPECT_EQ(r->mstrShopNameStyle.size(), 21);
    EXPECT_EQ(r->mstrForeAnim(0, 2), u"300");
    EXPECT_EQ(r->mstrForeAnim(1, 1), u"http://img.kestrune.example/a1.gif");
    EXPECT_EQ(r->mstrForeAnim(2, 0), u"");
    EXPECT_EQ(r->mstrBakedSnapshot(0, 0), u"http://img.kestrune.example/back.jpg");
    EXPECT_EQ(r->mstrBakedSnapshot(0, 1), u"我的&nbsp;小店");
    EXPECT_EQ(r->mstrBakedSnapshot(1, 4), u"宋体");
    EXPECT_EQ(r->mstrBakedSnapshot(2, 19), u"k19");
    EXPECT_EQ(r->mstrPendingUpload.rows(), 13);
    EXPECT_EQ(r->mstrPendingUpload.cols(), 4);
}

// Fields 0 and 5 lose their leading CR LF, list 1 gains its closing '{,}', list 2 loses it, and
// the sign code in field 15 is written with one leading CR LF; the other fields pass through
// unchanged.
TEST(SignRecord, RoundTripChangesOnlyWhatTheWriterNormalises)
{
    auto c = cells();
    c[0] = QStringLiteral("\r\n") + c[0];               // CR LF before the first item goes
    c[5] = QStringLiteral("\r\n") + c[5];
    c[1].chop(3);                                       // a list without its final "{,}" gains it
    c[2] += QStringLiteral("{,}");                      // list 2 is written bare
    c[15] = QStringLiteral("\r\n") + c[15];             // the sign code keeps its line break
    c[12] = signfixture::animRow({QStringLiteral("1"), QStringLiteral("a")}) + QStringLiteral("x[,]y[,]{,}")
        + signfixture::animRow({QStringLiteral("1")});  // 3 rows, the second short
    const QString text = join(c) + QStringLiteral("seventeen</F>");

    auto r = ReadSignRecord(text);
    ASSERT_TRUE(r.has_value());
    const QStringList out = fieldsOf(WriteSignRecord(*r));
    ASSERT_EQ(out.size(), 17);
    const auto orig = cells();
    EXPECT_EQ(out[0], orig[0]);
    EXPECT_EQ(out[1], orig[1]);
    EXPECT_EQ(out[2], orig[2]);
    EXPECT_EQ(out[5], orig[5]);
    EXPECT_EQ(out[15], QStringLiteral("\r\n") + orig[15]);
    for (int k : {3, 6, 9, 11})
        EXPECT_EQ(out[k], c[k]) << k; // byte for byte, leading CR LF included
    EXPECT_EQ(out[16], u"seventeen");
    // The short middle row is rebuilt with its two cells and padded like the others, and seven
    // empty rows bring the table to ten.
    EXPECT_EQ(out[12], signfixture::animRow({QStringLiteral("1"), QStringLiteral("a")})
                           + signfixture::animRow({QStringLiteral("x"), QStringLiteral("y")})
                           + signfixture::animRow({QStringLiteral("1")}) + emptyAnimRow().repeated(7));
    for (int k : {4, 7, 8, 10, 13, 14})
        EXPECT_EQ(out[k], orig[k]) << k;
}

// An empty list is written as a lone '{,}', text after a list's last terminator is kept and
// closed, and an empty table becomes ten empty rows.
TEST(SignRecord, EmptyFieldsAndTrailingText)
{
    auto c = cells();
    c[4] = QString();
    c[7] = QStringLiteral("a{,}tail");
    c[12] = QString();
    auto r = ReadSignRecord(join(c));
    ASSERT_TRUE(r.has_value());
    const QStringList out = fieldsOf(WriteSignRecord(*r));
    EXPECT_EQ(out[4], u"{,}");
    EXPECT_EQ(out[7], u"a{,}tail{,}");
    EXPECT_EQ(out[12], emptyAnimRow().repeated(10));
}

// Item 3 of the options is 0 here, yet the fixture's rows are kept and eight empty rows bring them
// to ten.
TEST(SignRecord, ForegroundTableIsReadWhateverTheSignCodeFlag)
{
    auto c = cells();
    c[0] = signfixture::items({QString(), QString(), QString(), QStringLiteral("0")});
    auto r = ReadSignRecord(join(c));
    ASSERT_TRUE(r.has_value());
    const QStringList out = fieldsOf(WriteSignRecord(*r));
    EXPECT_EQ(out[12], cells()[12] + emptyAnimRow().repeated(8)); // kept, padded to 10 rows
}

// Fifteen terminators give too few fields; one more is enough, even when it closes an empty field.
TEST(SignRecord, RefusesRecordsOfFewerThanSixteenFields)
{
    EXPECT_FALSE(ReadSignRecord(QString()).has_value());
    EXPECT_FALSE(ReadSignRecord(QStringLiteral("no fields at all")).has_value());
    auto c = cells();
    QString fifteen;
    for (int k = 0; k < 15; ++k)
        fifteen += c[k] + QStringLiteral("</F>");
    EXPECT_FALSE(ReadSignRecord(fifteen).has_value());
    EXPECT_TRUE(ReadSignRecord(fifteen + QStringLiteral("</F>")).has_value());
}

// Fields of 70000 and 40000 characters must survive the round trip whole.
TEST(SignRecord, LongFieldsHaveNoLengthLimit)
{
    auto c = cells();
    c[15] = QString(70000, QLatin1Char('x'));
    c[4] = signfixture::items({QString(40000, QLatin1Char('y'))});
    auto r = ReadSignRecord(join(c));
    ASSERT_TRUE(r.has_value());
    const QStringList out = fieldsOf(WriteSignRecord(*r));
    EXPECT_EQ(out[15], c[15]);
    EXPECT_EQ(out[4], c[4]);
}

class SignRecordFiles : public testsupport::AppTest {};

// Only local files that exist are marked: the background at list 1 item 2 lands in row 1 and
// foreground row 3 in row 6, while the missing option path and the web address stay unmarked.
TEST_F(SignRecordFiles, LocalPicturesThatExistWaitForUpload)
{
    const QString back = installDir() + QStringLiteral("/背景.jpg");
    const QString anim = installDir() + QStringLiteral("/a3.gif");
    testsupport::writeBytes(back, "jpg");
    testsupport::writeBytes(anim, "gif");
    auto c = cells();
    c[1] = signfixture::items({QStringLiteral("950"), QStringLiteral("150"), back});
    c[0] = signfixture::items({QString(), QString(), QString(), QStringLiteral("1"), installDir() + QStringLiteral("/gone.gif")});
    c[12] = signfixture::animRow({QStringLiteral("1"), QStringLiteral("http://img/a0.gif")}) + signfixture::animRow({})
        + signfixture::animRow({}) + signfixture::animRow({QStringLiteral("1"), anim});
    auto r = ReadSignRecord(join(c));
    ASSERT_TRUE(r.has_value());
    QStringList marked;
    for (int row = 0; row < 13; ++row)
        if (r->mstrPendingUpload(row, 0) == u"1")
            marked << QString::number(row) + QLatin1Char('=') + r->mstrPendingUpload(row, 1);
    EXPECT_EQ(marked, QStringList({QStringLiteral("1=") + back, QStringLiteral("6=") + anim}));
}

namespace {
// Where the handler stores Qt messages; it is null outside the guarded read, so messages arriving
// then are dropped.
QStringList *g_qtMessages = nullptr;
void recordQtMessage(QtMsgType, const QMessageLogContext &, const QString &text)
{
    if (g_qtMessages)
        g_qtMessages->append(text);
}
} // namespace

// A path in the record that holds a NUL or another control character names no file, even where
// the name cut at the NUL, or the name with the character, stands on disk; the file system is
// not asked (Qt would warn of a broken file name).
TEST_F(SignRecordFiles, PathsWithControlCharactersAreNoFiles)
{
    const QString back = installDir() + QStringLiteral("/背景.jpg");
    testsupport::writeBytes(back, "jpg");
    testsupport::writeBytes(back + QLatin1Char('\n'), "jpg");
    testsupport::writeBytes(back + QChar(0x7F), "jpg");
    auto c = cells();
    c[1] = signfixture::items({QStringLiteral("950"), QStringLiteral("150"), back + QChar(0) + QStringLiteral("x")});
    c[0] = signfixture::items({QString(), QString(), QString(), QStringLiteral("1"), back + QLatin1Char('\n')});
    c[12] = signfixture::animRow({QStringLiteral("1"), back + QChar(0)}) + signfixture::animRow({QStringLiteral("1"), back + QChar(0x7F)});
    QStringList messages;
    g_qtMessages = &messages;
    // The handler is installed only around the read and restored right after it, so only messages
    // from ReadSignRecord are collected.
    const QtMessageHandler previous = qInstallMessageHandler(recordQtMessage);
    auto r = ReadSignRecord(join(c));
    qInstallMessageHandler(previous);
    g_qtMessages = nullptr;
    ASSERT_TRUE(r.has_value());
    // Neither the name cut at the NUL nor the names with LF or DEL may be marked, even though
    // files by those names exist.
    for (int row = 0; row < 13; ++row)
        EXPECT_EQ(r->mstrPendingUpload(row, 0), QString()) << row;
    EXPECT_EQ(messages, QStringList());
}
