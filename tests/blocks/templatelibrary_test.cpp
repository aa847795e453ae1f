/*
 * Tests the text form of the template index for the shop-home and item-detail kinds, and the
 * folder and index-file steps that come before any read. Writing puts each named row as ten
 * fields, each closed by "</F>", plus a "<//R>" row end, between the kind's start marker, its
 * table marker and its end marker. Reading checks those same markers and reports text it cannot
 * follow as unreadable rather than as an empty list. The fixture tests then drive EnsureKindFolder
 * and ReadIndex against a data path and count the storage dialogs opened along the way.
 */
#include "tests/blocks/library_fixture.h"

namespace blockstest {
namespace {

using namespace blocks::library;

// Ten empty fields and a row end make the one row written when no row has a name; reading it back
// yields one row but a template count of 0.
const QString kPlaceholder = QStringLiteral("</F></F></F></F></F></F></F></F></F></F><//R>");

TEST(TemplateIndexText, RowsAreWrittenWithTenFieldsAndTheKindsMarkers)
{
    // An Entry takes five values: name, two times, item address and picture address. The item
    // address is empty here, so the fourth field is empty, the picture is fifth, and five more
    // empty fields follow to make ten.
    const QList<Entry> rows{{QStringLiteral("春季"), QStringLiteral("2024-05-01 10:00:00"), QStringLiteral("2024-05-01 10:00:00"),
                             QString(), QStringLiteral("http://p/1.jpg")}};
    EXPECT_EQ(IndexText(Kind::ShopHome, rows),
              QStringLiteral("{*DPMB}春季</F>2024-05-01 10:00:00</F>2024-05-01 10:00:00</F></F>http://p/1.jpg</F></F></F></F>"
                             "</F></F><//R>DPMBDB<///T>{/DPMB}"));
    // The item-detail kind uses its own markers and puts the item address in the fourth field.
    EXPECT_EQ(IndexText(Kind::ItemDetail, {{QStringLiteral("a"), QStringLiteral("t1"), QStringLiteral("t2"),
                                            QStringLiteral("http://i/1"), QStringLiteral("p")}}),
              QStringLiteral("{*BBMB}a</F>t1</F>t2</F>http://i/1</F>p</F></F></F></F></F></F><//R>BBMBDB<///T>{/BBMB}"));
}

TEST(TemplateIndexText, RowsWithoutANameAreSkippedAndNoRowGivesThePlaceholder)
{
    const Entry a{QStringLiteral("a"), QStringLiteral("1"), QStringLiteral("2"), QString(), QString()};
    const Entry blank{};
    const Entry b{QStringLiteral("b"), QStringLiteral("3"), QStringLiteral("4"), QString(), QString()};
    // A blank row in the middle does not cut the list short.
    EXPECT_EQ(IndexText(Kind::ShopHome, {a, blank, b}), IndexText(Kind::ShopHome, {a, b}));
    // An empty list still writes the placeholder row, so the section never holds zero rows.
    EXPECT_EQ(IndexText(Kind::ShopHome, {}), QStringLiteral("{*DPMB}") + kPlaceholder + QStringLiteral("DPMBDB<///T>{/DPMB}"));
    // Only the name decides whether a row counts, so two nameless rows give exactly the
    // placeholder text.
    EXPECT_EQ(IndexText(Kind::ShopHome, {blank, blank}), IndexText(Kind::ShopHome, {}));
}

TEST(TemplateIndexText, ReadingGivesBackWhatWasWritten)
{
    const QList<Entry> rows{{QStringLiteral("甲"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("u"), QStringLiteral("p")},
                            {QStringLiteral("乙"), QStringLiteral("3"), QStringLiteral("4"), QString(), QString()}};
    const Index index = ParseIndexText(Kind::ItemDetail, IndexText(Kind::ItemDetail, rows));
    EXPECT_TRUE(index.readable);
    EXPECT_EQ(index.rows, rows);
    // templateCount counts the rows that have a name; both rows here have one, giving 2.
    EXPECT_EQ(templateCount(index.rows), 2);
}

TEST(TemplateIndexText, ReadingCases)
{
    // Each case gives the text to read, whether it must read as readable, the expected number of
    // rows and the expected number of named rows.
    struct Case {
        const char *what;
        QString text;
        bool readable;
        qsizetype rows;
        qsizetype count;
    };
    // A single ten-field row named "a", reused inside the markers of several cases.
    const QString one = QStringLiteral("a</F>1</F>2</F></F></F></F></F></F></F></F><//R>");
    const Case cases[] = {
        {"empty text", QString(), true, 0, 0},
        // A text cut short, or no index at all: not an empty list.
        {"no end marker", QStringLiteral("{*DPMB}") + one + QStringLiteral("DPMBDB<///T>"), false, 0, 0},
        {"end marker cut", QStringLiteral("{*DPMB}") + one + QStringLiteral("DPMBDB<///T>{/DP"), false, 0, 0},
        {"no start marker", one + QStringLiteral("DPMBDB<///T>{/DPMB}"), false, 0, 0},
        {"no markers", QStringLiteral("\x7f\x12garbage"), false, 0, 0},
        {"other kind's markers", QStringLiteral("{*BBMB}") + one + QStringLiteral("BBMBDB<///T>{/BBMB}"), false, 0, 0},
        {"empty section", QStringLiteral("{*DPMB}{/DPMB}"), true, 0, 0},
        // An end marker before the start marker: no section can be told apart, nothing is overwritten.
        {"end marker first", QStringLiteral("x{/DPMB}y{*DPMB}") + one + QStringLiteral("DPMBDB<///T>{/DPMB}z"), false, 0, 0},
        {"text before and after", QStringLiteral("junk {*DPMB}") + one + QStringLiteral("DPMBDB<///T>{/DPMB} more"), true, 1, 1},
        {"placeholder only", QStringLiteral("{*DPMB}") + kPlaceholder + QStringLiteral("DPMBDB<///T>{/DPMB}"), true, 1, 0},
        {"other kind's table", QStringLiteral("{*DPMB}") + one + QStringLiteral("BBMBDB<///T>{/DPMB}"), false, 0, 0},
        {"row without fields", QStringLiteral("{*DPMB}abc<//R>DPMBDB<///T>{/DPMB}"), false, 0, 0},
        {"no row end", QStringLiteral("{*DPMB}a</F>DPMBDB<///T>{/DPMB}"), false, 0, 0},
    };
    for (const Case &c : cases) {
        // Every case is read as the shop-home kind, so the item-detail markers count as foreign.
        // An empty text reads as a readable empty list, while damaged text reads as unreadable
        // with no rows.
        const Index index = ParseIndexText(Kind::ShopHome, c.text);
        EXPECT_EQ(index.readable, c.readable) << c.what;
        EXPECT_EQ(index.rows.size(), c.rows) << c.what;
        EXPECT_EQ(templateCount(index.rows), c.count) << c.what;
    }
}

TEST_F(LibraryTest, FolderStepOpensTheStorageDialogWhenTheFolderIsUnsetOrMissing)
{
    // With no data path set, the step opens the storage dialog, which the fixture counts in
    // storageDialogs; afterwards the kind folder exists.
    gstrDataPath.clear();
    EnsureKindFolder(Kind::ShopHome);
    EXPECT_EQ(storageDialogs, 1);
    EXPECT_TRUE(core::fileio::folderExists(kindFolder(Kind::ShopHome)));

    // A plain file is no data-storage folder.
    QDir(dataPath).removeRecursively();
    // dataPath now names a plain file rather than a folder, so the item-detail step opens the
    // dialog a second time.
    testsupport::writeBytes(dataPath, "x");
    gstrDataPath = dataPath;
    EnsureKindFolder(Kind::ItemDetail);
    EXPECT_EQ(storageDialogs, 2);

    QFile::remove(dataPath);
    // A real folder at the data path needs no dialog, so the count stays at 2.
    QDir().mkpath(dataPath);
    EnsureKindFolder(Kind::ItemDetail);
    EXPECT_EQ(storageDialogs, 2);
    EXPECT_TRUE(kindFolder(Kind::ItemDetail).endsWith(QStringLiteral("/tester/模板/宝贝详情页模板/电脑端")));
    EXPECT_TRUE(core::fileio::folderExists(kindFolder(Kind::ItemDetail)));
    // The item-detail index is "_pcbbmbinfo.dat" directly inside its kind folder.
    EXPECT_EQ(indexFile(Kind::ItemDetail), kindFolder(Kind::ItemDetail) + QStringLiteral("/_pcbbmbinfo.dat"));
}

TEST_F(LibraryTest, AMissingOrEmptyIndexFileIsAnEmptyList)
{
    // Before the folder exists there is no index file, and reading it gives no rows.
    EXPECT_TRUE(ReadIndex(Kind::ShopHome).rows.isEmpty());
    EnsureKindFolder(Kind::ShopHome);
    testsupport::writeBytes(indexFile(Kind::ShopHome), QByteArray());
    // A zero-byte index file is readable and empty, unlike damaged text.
    const Index index = ReadIndex(Kind::ShopHome);
    EXPECT_TRUE(index.readable);
    EXPECT_TRUE(index.rows.isEmpty());
}

} // namespace
} // namespace blockstest
