/*
 * Tests the core utility helpers against the fakes that AppTest supplies through env() and
 * installDir(). Most cases first load a fake with an answer, such as the next random draw or file
 * contents on disk. They then call the helper and compare what comes back, or what the fake
 * recorded, such as message boxes shown and draws taken. The plain TEST cases need no environment
 * and check pure functions only.
 */
#include "core/fileio.h"
#include "core/globals.h"
#include "core/paths.h"
#include "core/utilities.h"
#include "platform/error.h"
#include "platform/gbk.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QFile>
#include <set>

using namespace core;
using testsupport::readBytes;
using testsupport::writeBytes;

// Adds nothing to AppTest; it only groups the cases that need installDir() and env().
class UtilitiesTest : public testsupport::AppTest {};

TEST_F(UtilitiesTest, BlankPageReplacesALongerFile)
{
    // The data folder must exist first; without it WriteBlankPage writes nothing, as the next test
    // shows.
    ASSERT_TRUE(QDir(installDir()).mkpath(paths::dataDir()));
    // A 500-byte file, longer than the page, proves the write replaces the whole file; a leftover
    // tail would break the size check below.
    writeBytes(paths::blankPageFile(), QByteArray(500, 'x'));
    const QString path = WriteBlankPage();
    EXPECT_EQ(path, paths::blankPageFile());
    const QByteArray page = readBytes(path);
    // Lines are separated by a bare CR: the seven tags take 54 bytes and the six CRs bring the
    // total to 60.
    EXPECT_EQ(page, QByteArray("<html>\r<head>\r<title></title>\r</head>\r<body>\r</body>\r</html>"));
    EXPECT_EQ(page.size(), 60);
}

TEST_F(UtilitiesTest, BlankPageWithoutDataFolderStillAnswersThePath)
{
    // Without the data folder the path is still answered and no file is created.
    EXPECT_EQ(WriteBlankPage(), paths::blankPageFile());
    EXPECT_FALSE(QFile::exists(paths::blankPageFile()));
}

TEST_F(UtilitiesTest, RandomNumberFollowsTheFormula)
{
    // Each case sets the fake's next draw r. Expected is Int((upper - lower + 1) * r + lower),
    // held at upper when r rounds to 1. For example, {1, 51, 0.99} gives (1 - 51 + 1) * 0.99 + 51
    // = 2.49, floored to 2.
    const struct {
        int upper, lower;
        double r;
        int expected;
    } cases[] = {
        {5, 1, 0.0, 1},
        {5, 1, 0.5, 3},
        {5, 1, 0.9999, 5},
        // r rounds to 1 in single precision: the result must still not pass the upper bound.
        {5, 1, 0.99999999999, 5},
        {32767, 0, 0.99999999, 32767},
        {7, 7, 0.0, 7},
        {7, 7, 0.99, 7},
        // Reversed bounds: upper + 1 ... lower.
        {1, 51, 0.0, 51},
        {1, 51, 0.99, 2},
        {-3, -10, 0.0, -10},
    };
    for (const auto &c : cases) {
        // Gives the fake exactly one draw, which the next call consumes.
        env().random.values = {c.r};
        EXPECT_EQ(GetRandomNumber(c.upper, c.lower), c.expected) << c.upper << " " << c.lower << " " << c.r;
    }
}

TEST_F(UtilitiesTest, RandomNumbersComeFromOneGeneratorSeededOnce)
{
    // The counter is reset so the check below covers only these five calls: exactly one draw per
    // call.
    env().random.draws = 0;
    for (int i = 0; i < 5; ++i)
        GetRandomNumber(5, 1);
    EXPECT_EQ(env().random.draws, 5);

    // The process-wide generator: draws in quick succession differ (a generator re-seeded
    // from the clock on every draw gives runs of equal numbers).
    platform::Services s = platform::services();
    // With the random service cleared, GetRandomNumber falls back to the process-wide generator;
    // install answers the services it replaces, kept in fakes and put back after the loop.
    s.random = nullptr;
    const platform::Services fakes = platform::install(s);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        const int n = GetRandomNumber(35, 0);
        EXPECT_GE(n, 0);
        EXPECT_LE(n, 35);
        seen.insert(n);
    }
    platform::install(fakes);
    // 36 possible values over 200 draws; more than 20 distinct values rules out runs of repeated
    // numbers.
    EXPECT_GT(seen.size(), 20u);
}

TEST(Utilities, SafeTextRefusesTheFiveWords)
{
    const struct {
        const char *text;
        bool safe;
    } cases[] = {
        {"hello", true},
        {"", true},
        {"preselected", false},
        {"SeLeCt", false},
        {"drop;delete", false},
        {"Update me", false},
        {"reinserted", false},
        {"net user add", false},
        {"NET USER", false},
        {"net  user", true},
        {"netuser", true},
        {"user net", true},
    };
    // Matching ignores case and finds the words inside longer ones, as in preselected and
    // reinserted; the two-word entry matches only with one space between and in that order.
    for (const auto &c : cases)
        EXPECT_EQ(IsSafeText(QString::fromUtf8(c.text)), c.safe) << c.text;
}

TEST(Utilities, CharacterClasses)
{
    const struct {
        QString ch;
        int type;
    } cases[] = {
        {QStringLiteral("_"), 3},
        {QStringLiteral("7"), 2},
        {QStringLiteral("0"), 2},
        {QStringLiteral("q"), 0},
        {QStringLiteral("Z"), 0},
        {QStringLiteral("-"), 5},
        {QStringLiteral(" "), 5},
        {QStringLiteral("~"), 5},
        {QStringLiteral("\t"), 5},
        {QStringLiteral("中"), 1},
        {QString(QChar(0x20AC)), 1}, // a single-byte code of 128 (0x80)
        {QString(QChar(0x7F)), 4},   // above "~" without a code of 128 or more
        {QString(QChar(0xFB00)), 4}, // not in the code page
    };
    // Class numbers by the cases: 0 letters, 1 characters with a multibyte or high single-byte
    // code, 2 digits, 3 underscore, 4 characters above "~" without such a code, and 5 other
    // punctuation and whitespace.
    for (const auto &c : cases)
        EXPECT_EQ(GetCharType(c.ch), c.type) << c.ch.toStdString();
    // An empty string gets no class; it raises error 5.
    try {
        GetCharType(QString());
        FAIL();
    } catch (const platform::VbError &e) {
        EXPECT_EQ(e.number(), 5);
    }
}

TEST_F(UtilitiesTest, ReadTextFileOfAMissingFileSaysSo)
{
    const QString path = installDir() + QStringLiteral("/none.txt");
    // A missing file answers the marker text rather than throwing, and shows exactly one
    // information box naming the path.
    EXPECT_EQ(ReadTextFile(path), QStringLiteral("<!--NotFile-->"));
    ASSERT_EQ(env().messageBox.shown.size(), 1u);
    const auto &m = env().messageBox.shown[0];
    EXPECT_EQ(m.text, QStringLiteral("文件：") + path + QStringLiteral(" 不存在！"));
    EXPECT_EQ(m.title, QStringLiteral("提示"));
    EXPECT_EQ(m.icon(), platform::vbInformation);
}

TEST_F(UtilitiesTest, TextFilesAreGbkWithAClosingLineBreak)
{
    const QString path = installDir() + QStringLiteral("/t.txt");
    // Pre-filled with 300 bytes so the byte check below proves the old content is gone.
    writeBytes(path, QByteArray(300, 'x'));
    const QString text = QStringLiteral("v中1\r\nb");
    EXPECT_TRUE(WriteTextFile(path, text));
    // WriteTextFile encodes the text as GBK and appends CR LF; reading decodes it back with that
    // line break included.
    EXPECT_EQ(readBytes(path), platform::gbk::encode(text) + "\r\n");
    EXPECT_EQ(ReadTextFile(path), text + QStringLiteral("\r\n"));

    writeBytes(path, QByteArray());
    // An empty existing file reads as an empty string and, unlike a missing one, shows no message.
    EXPECT_EQ(ReadTextFile(path), QString());
    EXPECT_TRUE(env().messageBox.shown.empty());

    try {
        // A missing parent folder is not created; the write throws rather than answering false.
        WriteTextFile(installDir() + QStringLiteral("/no/such/t.txt"), text);
        FAIL();
    } catch (const platform::VbError &e) {
        EXPECT_EQ(e.number(), 76); // a folder on the way is missing
    }
}

TEST_F(UtilitiesTest, ParserIsOutdatedUnlessTheFileNamesTheLoginVersion)
{
    // Column 24 of the first account row holds the version that the parser file must name.
    gstrUserInfo = StrArray::table(1, 25);
    gstrUserInfo(0, 24) = QStringLiteral("2.1.7");
    const QString file = paths::parserVersionFile();

    // A missing version file counts as outdated, without any message.
    EXPECT_TRUE(IsParserOutdated());
    EXPECT_TRUE(env().messageBox.shown.empty());

    WriteTextFile(file, QStringLiteral("2.1.7"));
    EXPECT_FALSE(IsParserOutdated());

    // Every CR LF pair is removed, wherever it stands; other line breaks count.
    writeBytes(file, "2.1\r\n.7\r\n");
    EXPECT_FALSE(IsParserOutdated());
    // A bare LF is not removed, so the text no longer equals the version.
    writeBytes(file, "2.1.7\n");
    EXPECT_TRUE(IsParserOutdated());

    WriteTextFile(file, QStringLiteral("2.1.8"));
    EXPECT_TRUE(IsParserOutdated());

    WriteTextFile(file, QStringLiteral("2.1.7"));
    // Removing the file after a matching write brings the outdated answer back, still silently.
    QFile::remove(file);
    EXPECT_TRUE(IsParserOutdated());
    EXPECT_TRUE(env().messageBox.shown.empty());
}
