/*
 * Tests the enciphered table files. WriteTableFile joins a two-dimensional table into fields ended
 * by "</F>", rows ended by "<//R>" and a name ended by "<///T>", enciphers the text with
 * gstrFileKey and replaces the target through a temporary file. ReadTableFile, ReadDatFileText,
 * SelectRows and ReadTableFileWithKey decipher and parse such text back. Failures reach the caller
 * as VB error numbers: 5 for text the format cannot hold or parse, 9 for a table of the wrong
 * shape, and 53 for a missing file read with an explicit key. The fixture clears the shared write
 * failure hook after each test, so a hook armed in one test cannot break the next.
 */
#include "core/tablestore.h"

#include "core/cipher.h"
#include "core/fileio.h"
#include "core/globals.h"
#include "core/recordtext.h"
#include "platform/error.h"
#include "platform/services.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QFile>

using namespace core;
using core::fileio::WriteStep;
using testsupport::errorOf;
using testsupport::readBytes;
using testsupport::table;
using testsupport::writeBytes;

namespace {

class TableStoreTest : public testsupport::AppTest {
protected:
    // The failure hook is held by fileio, not by the test, so it is cleared before the base
    // fixture tears down.
    void TearDown() override
    {
        fileio::setFailureHook({});
        AppTest::TearDown();
    }
    // Every test file lives in installDir, which filesInInstallDir lists, so a leftover temporary
    // file would show up there.
    QString file(const QString &name) const { return installDir() + QLatin1Char('/') + name; }
    // The deciphered text of a file, read directly.
    QString plain(const QString &path) const { return DecodeBytes(readBytes(path), gstrFileKey); }
    // Enciphers with the same key the readers use, so tests can plant text that WriteTableFile
    // would never produce.
    void writePlain(const QString &path, const QString &text) { writeBytes(path, EncodeText(text, gstrFileKey)); }
    QStringList filesInInstallDir() const { return QDir(installDir()).entryList(QDir::Files); }
};

// The steps at which the failure hook is made to throw, one per round, to kill a write at each of
// them in turn.
const WriteStep kAllSteps[] = {WriteStep::OpenTemp, WriteStep::Write, WriteStep::Flush, WriteStep::Rename};

} // namespace

TEST_F(TableStoreTest, WritesOneTableEnciphered)
{
    const QString path = file(QStringLiteral("t.dat"));
    // One row of two fields: each field ends with "</F>", the row with "<//R>", and the name with
    // "<///T>".
    ASSERT_TRUE(WriteTableFile(table({{"1", "x"}}), path, QStringLiteral("N")));
    const QString expected = QStringLiteral("1</F>x</F><//R>N<///T>");
    EXPECT_EQ(readBytes(path), EncodeText(expected, gstrFileKey));
    EXPECT_EQ(plain(path), expected);
    EXPECT_EQ(ReadTableFile(path, QStringLiteral("N")), table({{"1", "x"}}));

    // Writing again replaces the file whole and leaves no temporary file.
    ASSERT_TRUE(WriteTableFile(table({{"", "中文"}, {"", ""}}), path, QStringLiteral("N")));
    EXPECT_EQ(plain(path), QStringLiteral("</F>中文</F><//R></F></F><//R>N<///T>"));
    // Only t.dat is left, because the temporary file was renamed over it.
    EXPECT_EQ(filesInInstallDir(), QStringList{"t.dat"});

    // The "null" table is written as a one-row table and reads back as "null".
    ASSERT_TRUE(WriteTableFile(NullTable(), path, QStringLiteral("N")));
    EXPECT_EQ(plain(path), QStringLiteral("null</F><//R>N<///T>"));
    EXPECT_TRUE(IsNullTable(ReadTableFile(path, QStringLiteral("N"))));
}

TEST_F(TableStoreTest, RefusesAFieldHoldingARecordTerminator)
{
    const QString path = file(QStringLiteral("t.dat"));
    // The old content is written first, so each refused write below can be shown to leave it as it
    // was.
    WriteTableFile(table({{"old"}}), path, QStringLiteral("N"));
    for (const char *bad : {"a</F>b", "<//R>", "x<///T>"}) {
        EXPECT_EQ(errorOf([&] { WriteTableFile(table({{"ok", "ok"}, {"ok", bad}}), path, QStringLiteral("N")); }), 5)
            << bad;
        EXPECT_EQ(ReadTableFile(path, QStringLiteral("N")), table({{"old"}}));
    }
    // A table name holding one would write a table that can never be found again.
    for (const char *bad : {"N</F>", "<//R>N", "N<///T>x"}) {
        EXPECT_EQ(errorOf([&] { WriteTableFile(table({{"ok"}}), path, QString::fromUtf8(bad)); }), 5) << bad;
        EXPECT_EQ(ReadTableFile(path, QStringLiteral("N")), table({{"old"}}));
    }
    // The escaped forms are ordinary text.
    EXPECT_TRUE(WriteTableFile(table({{"{/F}{//R}{///T}"}}), path, QStringLiteral("N")));
    EXPECT_EQ(ReadTableFile(path, QStringLiteral("N")), table({{"{/F}{//R}{///T}"}}));
}

TEST_F(TableStoreTest, WriteFailuresGoToTheCaller)
{
    const QString missing = file(QStringLiteral("no/such/t.dat"));
    // The directory does not exist, so the write fails; only a nonzero error number is checked.
    EXPECT_NE(errorOf([&] { WriteTableFile(table({{"a"}}), missing, QStringLiteral("N")); }), 0);
    // A table without two dimensions is out of range.
    EXPECT_EQ(errorOf([&] { WriteTableFile(StrArray(), file(QStringLiteral("t.dat")), QStringLiteral("N")); }), 9);
    EXPECT_EQ(errorOf([&] { WriteTableFile(StrArray::fromList({"a"}), file(QStringLiteral("t.dat")), QStringLiteral("N")); }), 9);
    // WriteTableFile reports failures only by throwing and never shows a message box, unlike
    // WriteTextFileEnciphered.
    EXPECT_TRUE(env().messageBox.shown.empty());
}

TEST_F(TableStoreTest, WriteTextFileEncipheredShowsItsMessageOnFailure)
{
    const QString path = file(QStringLiteral("u1.dat"));
    // The text is written as given, holding two tables, A and B, one after the other;
    // ReadTableFile then finds B by its name.
    EXPECT_TRUE(WriteTextFileEnciphered(QStringLiteral("a</F><//R>A<///T>b</F><//R>B<///T>"), path));
    EXPECT_EQ(ReadTableFile(path, QStringLiteral("B")), table({{"b"}}));
    EXPECT_TRUE(env().messageBox.shown.empty());

    // An empty text gives an empty file, which reads as "".
    EXPECT_TRUE(WriteTextFileEnciphered(QString(), path));
    EXPECT_EQ(QFileInfo(path).size(), 0);
    EXPECT_EQ(ReadDatFileText(path), QString());

    EXPECT_FALSE(WriteTextFileEnciphered(QStringLiteral("x"), file(QStringLiteral("no/such/u1.dat"))));
    ASSERT_EQ(env().messageBox.shown.size(), 1u);
    const auto &m = env().messageBox.shown[0];
    EXPECT_EQ(m.text, QString::fromUtf8("遇到意外错误！请您退出软件后重新登录本软件再试。"));
    EXPECT_EQ(m.title, QString::fromUtf8("提示"));
    EXPECT_EQ(m.icon(), platform::vbInformation);
}

TEST_F(TableStoreTest, AWriteKilledAtAnyStepLeavesTheOldFileWhole)
{
    const QString path = file(QStringLiteral("t.dat"));
    // In each round the old file is written, the hook throws 57 at one step, both writers fail,
    // and once the hook is cleared the old table and the single file are still there.
    for (WriteStep failAt : kAllSteps) {
        WriteTableFile(table({{"old", "1"}}), path, QStringLiteral("N"));
        fileio::setFailureHook([&](WriteStep s, const QString &) {
            if (s == failAt)
                throw platform::VbError(57);
        });
        EXPECT_EQ(errorOf([&] { WriteTableFile(table({{"new", "2"}, {"x", "y"}}), path, QStringLiteral("N")); }), 57);
        EXPECT_FALSE(WriteTextFileEnciphered(QStringLiteral("new"), path));
        fileio::setFailureHook({});
        EXPECT_EQ(ReadTableFile(path, QStringLiteral("N")), table({{"old", "1"}})) << int(failAt);
        EXPECT_EQ(filesInInstallDir(), QStringList{"t.dat"}) << int(failAt);
    }
    // A leftover temporary file from an earlier crash does not disturb the next write.
    writeBytes(path + QStringLiteral(".tmp"), "partial");
    EXPECT_TRUE(WriteTableFile(table({{"new"}}), path, QStringLiteral("N")));
    EXPECT_EQ(ReadTableFile(path, QStringLiteral("N")), table({{"new"}}));
    EXPECT_EQ(filesInInstallDir(), QStringList{"t.dat"});
}

TEST_F(TableStoreTest, MissingEmptyAndShortFilesHoldNoTable)
{
    const QString path = file(QStringLiteral("t.dat"));
    EXPECT_EQ(ReadDatFileText(path), QString());
    EXPECT_EQ(ReadTableFile(path, QStringLiteral("N")), NullTable());
    writeBytes(path, QByteArray());
    EXPECT_EQ(ReadDatFileText(path), QString());
    EXPECT_EQ(ReadTableFile(path, QStringLiteral("N")), NullTable());
    // One byte is shorter than one UTF-16 unit, so nothing is deciphered.
    writeBytes(path, QByteArray("\x12", 1));
    EXPECT_EQ(ReadDatFileText(path), QString());
    EXPECT_EQ(ReadTableFile(path, QStringLiteral("N")), NullTable());
    // An odd last byte is dropped.
    writeBytes(path, EncodeText(QStringLiteral("a</F><//R>N<///T>"), gstrFileKey) + "\x01");
    EXPECT_EQ(ReadTableFile(path, QStringLiteral("N")), table({{"a"}}));
    // Parse errors reach the caller.
    writePlain(path, QStringLiteral("a</F>N<///T>"));
    EXPECT_EQ(errorOf([&] { ReadTableFile(path, QStringLiteral("N")); }), 5);
    // A file written with another key holds no table of the name.
    writeBytes(path, EncodeText(QStringLiteral("a</F><//R>N<///T>"), QStringLiteral("other")));
    EXPECT_EQ(ReadTableFile(path, QStringLiteral("N")), NullTable());
}

TEST_F(TableStoreTest, TheOldTemplateNameIsReadAsTemplate)
{
    const QString path = file(QStringLiteral("m.dat"));
    const QString text = QStringLiteral("0</F><html>x</F><//R>WP_HOME_Template<///T>");
    writePlain(path, text);
    // The table stored under "WP_HOME_Template" answers a request for "Template" but not its own
    // name, while ReadDatFileText returns the text unchanged.
    EXPECT_EQ(ReadTableFile(path, QStringLiteral("Template")), table({{"0", "<html>x"}}));
    EXPECT_TRUE(IsNullTable(ReadTableFile(path, QStringLiteral("WP_HOME_Template"))));
    EXPECT_EQ(ReadDatFileText(path), text);
}

TEST_F(TableStoreTest, SelectRowsReturnsMatchesWithoutTheirLastField)
{
    const QString path = file(QStringLiteral("s.dat"));
    WriteTableFile(table({{"a", "k", "1", "x"}, {"b", "j", "2", "y"}, {"c", "k", "3", "z"}}), path,
                   QStringLiteral("S"));
    // Rows a and c hold "k" in column 1; each comes back with its last field blanked, followed by
    // one empty row, so three rows in all.
    EXPECT_EQ(SelectRows(path, QStringLiteral("S"), 1, QStringLiteral("k")),
              table({{"a", "k", "1", ""}, {"c", "k", "3", ""}, {"", "", "", ""}}));
    EXPECT_EQ(SelectRows(path, QStringLiteral("S"), 0, QStringLiteral("b")),
              table({{"b", "j", "2", ""}, {"", "", "", ""}}));

    // With no match, the result is a "null" row and an empty row, two columns wide whatever the
    // width of the table.
    const StrArray none = table({{"null", ""}, {"", ""}});
    EXPECT_EQ(SelectRows(path, QStringLiteral("S"), 1, QStringLiteral("K")), none); // exact case
    EXPECT_EQ(SelectRows(path, QStringLiteral("Other"), 1, QStringLiteral("k")), none);
    EXPECT_EQ(SelectRows(file(QStringLiteral("missing.dat")), QStringLiteral("S"), 0, QStringLiteral("a")), none);
}

TEST_F(TableStoreTest, ReadTableFileWithKeyUsesTheGivenKey)
{
    const QString path = file(QStringLiteral("k.dat"));
    const QString text = QStringLiteral("a</F>b</F><//R>WP_HOME_Template<///T>");
    writeBytes(path, EncodeText(text, QStringLiteral("abc")));
    EXPECT_EQ(ReadTableFileWithKey(path, QStringLiteral("WP_HOME_Template"), QString(), QStringLiteral("abc")),
              table({{"a", "b"}}));
    // A filter always gives an empty array.
    const StrArray filtered = ReadTableFileWithKey(path, QStringLiteral("WP_HOME_Template"), QStringLiteral(" x "),
                                                   QStringLiteral("abc"));
    EXPECT_FALSE(filtered.isAllocated());
    EXPECT_FALSE(FilterTable(table({{"a"}}), QString()).isAllocated());

    // A key of spaces reads plain UTF-16LE text.
    QByteArray raw;
    // Each character is written low byte first, then high byte.
    for (QChar c : text)
        raw.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    writeBytes(path, raw);
    EXPECT_EQ(ReadTableFileWithKey(path, QStringLiteral("WP_HOME_Template"), QString(), QStringLiteral("  ")),
              table({{"a", "b"}}));

    // A missing file read with an explicit key throws error 53 instead of giving a null table.
    EXPECT_EQ(errorOf([&] { ReadTableFileWithKey(file(QStringLiteral("none.dat")), QStringLiteral("T"), QString(), gstrFileKey); }),
              53);
    writeBytes(path, QByteArray());
    // An empty file read with an explicit key throws, where ReadTableFile gives a null table.
    EXPECT_NE(errorOf([&] { ReadTableFileWithKey(path, QStringLiteral("T"), QString(), gstrFileKey); }), 0);
}
