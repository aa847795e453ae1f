#include "core/shopdata.h"

#include "core/globals.h"
#include "core/recordtext.h"
#include "page_parser/recordvalue.h"
#include "tests/page_parser/hostile_pages.h"
#include "tests/support/linear_time.h"
#include "tests/support/test_support.h"

#include <random>

using namespace core;
using testsupport::show;

namespace {

const QString kSample = QStringLiteral(
    "{*FHEAD}2026-12-01{,}</F>\r\ndemo{,}小店{,}x{,}http://s.example/{,}</F>\r\nfav{,}</F>{/FHEAD}"
    "{*TB_Goods}u1</F>p1</F>n1</F>1.00</F><//R>u2</F>p2</F>n2</F>2.00</F><//R>GoodsDB<///T>{/TB_Goods}");

class ShopDataTest : public testsupport::AppTest {};

} // namespace

TEST_F(ShopDataTest, PathIsTheUsersShopDataFolder)
{
    EXPECT_EQ(shopdata::ShopDataPath(QStringLiteral("/data"), QStringLiteral("ann")),
              QStringLiteral("/data/ann/店铺数据/tbdata.tbd"));
    gstrDataPath = QStringLiteral("/d");
    gUserName = QStringLiteral("bob");
    EXPECT_EQ(shopdata::ShopDataPath(), QStringLiteral("/d/bob/店铺数据/tbdata.tbd"));
}

TEST_F(ShopDataTest, HeaderKeepsItsLineBreaks)
{
    const StrArray head = shopdata::ReadShopHeader(kSample);
    ASSERT_EQ(head.cols(), 3);
    const StrArray rec1 = shopdata::ShopRecord(head, 1);
    EXPECT_EQ(rec1(0), QStringLiteral("\r\ndemo"));
    EXPECT_EQ(shopdata::ShopItem(rec1, 1), QStringLiteral("小店"));
    EXPECT_EQ(shopdata::ShopItem(rec1, 3), QStringLiteral("http://s.example/"));
    EXPECT_EQ(shopdata::ShopItem(rec1, 9), QString()); // past the end reads as empty
    // A record the header does not have is an empty list.
    EXPECT_EQ(shopdata::ShopItem(shopdata::ShopRecord(head, 3), 0), QString());
    EXPECT_TRUE(IsNullTable(shopdata::ReadShopHeader(QStringLiteral("no header"))));
}

TEST_F(ShopDataTest, GoodsTable)
{
    const StrArray goods = shopdata::ReadGoods(kSample);
    ASSERT_EQ(goods.rows(), 2);
    EXPECT_EQ(goods(1, shopdata::colSellUrl), QStringLiteral("u2"));
    EXPECT_EQ(goods(1, shopdata::colPicture), QStringLiteral("p2"));
    EXPECT_EQ(goods(1, shopdata::colName), QStringLiteral("n2"));
    EXPECT_EQ(goods(1, shopdata::colPrice), QStringLiteral("2.00"));
    for (const QString &t : {QString(), QStringLiteral("{*TB_Goods}{/TB_Goods}"),
                             QStringLiteral("{*TB_Goods}a</F><//R>Other<///T>{/TB_Goods}")})
        EXPECT_FALSE(shopdata::ReadGoods(t).isAllocated()) << show(t);
}

TEST_F(ShopDataTest, MissingFileReadsEmpty)
{
    EXPECT_EQ(shopdata::ReadShopDataText(installDir() + QStringLiteral("/none.tbd")), QString());
}

TEST(CleanRecordValue, RemovesTerminatorsSeparatorsAndMarkersUntilNoneIsLeft)
{
    const struct {
        const char16_t *in, *out;
    } cases[] = {
        {u"plain 文本 <b>x</b> {a} /b", u"plain 文本 <b>x</b> {a} /b"},
        {u"a{,}b</F>c<//R>d<///T>e", u"abcde"},
        {u"{*FHEAD}x{/FHEAD}", u"FHEAD}xFHEAD}"},
        {u"{{,},}", u""},            // removing the inner separator forms another
        {u"<<//R>/F>", u""},
        {u"{{*/x", u"x"},
        {u"<//<///T>R>", u""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CleanRecordValue(QString::fromUtf16(c.in)), QString::fromUtf16(c.out)) << show(QString::fromUtf16(c.in));
}

namespace {

// Cleaning as it was first written, the measure of the one pass: every sequence taken out in this
// order, wherever it stands, again and again until nothing changes. Each round takes out only
// what stands whole, so a nesting takes one round per level.
QString cleanUntilNothingChanges(QString v, Qt::CaseSensitivity letters)
{
    static const QString unsafe[] = {
        QStringLiteral("{,}"), QStringLiteral("</F>"), QStringLiteral("<//R>"),
        QStringLiteral("<///T>"), QStringLiteral("{*"), QStringLiteral("{/"),
    };
    bool changed = true;
    while (changed) {
        changed = false;
        for (const QString &s : unsafe) {
            if (v.contains(s, letters)) {
                v.remove(s, letters);
                changed = true;
            }
        }
    }
    return v;
}

QString cleanEitherCase(const QString &v)
{
    return lumeth::recordvalue::cleaned(v, lumeth::recordvalue::Letters::EitherCase);
}

QString u16(const std::u16string &s) { return QString::fromStdU16String(s); }

} // namespace

// Random texts of the sequences, their pieces, their letters in either case and other text: the
// one pass gives what cleaning until nothing changes gives, with the terminators' letters as
// written (CleanRecordValue) and in either case (the page texts of the import).
TEST(CleanRecordValue, GivesWhatCleaningUntilNothingChangesGives)
{
    static const char16_t *const pieces[] = {
        u"{", u"}", u",", u"*", u"/", u"<", u">", u"F", u"R", u"T", u"f", u"r", u"t", u"a", u"文", u" ",
        u"{,}", u"</F>", u"<//R>", u"<///T>", u"{*", u"{/", u"</f>", u"<//r>", u"<///t>",
        u",}", u"/F>", u"//R>", u"///T>", u"</", u"<//", u"<///", u"{,", u"F>", u"R>", u"T>", u"/f>", u"//r>",
    };
    constexpr std::size_t kPieces = sizeof pieces / sizeof *pieces;
    std::mt19937 random(74);
    int asWritten = 0, eitherCase = 0, changed = 0;
    for (int n = 0; n < 100000; ++n) {
        QString text;
        const int count = int(random() % 24);
        for (int i = 0; i < count; ++i)
            text += QString::fromUtf16(pieces[random() % kPieces]);
        const QString clean = CleanRecordValue(text);
        if (clean != cleanUntilNothingChanges(text, Qt::CaseSensitive) && ++asWritten <= 5)
            ADD_FAILURE() << "as written: " << show(text) << " gives " << show(clean);
        const QString either = cleanEitherCase(text);
        if (either != cleanUntilNothingChanges(text, Qt::CaseInsensitive) && ++eitherCase <= 5)
            ADD_FAILURE() << "either case: " << show(text) << " gives " << show(either);
        changed += clean != text;
    }
    EXPECT_EQ(asWritten, 0);
    EXPECT_EQ(eitherCase, 0);
    EXPECT_GT(changed, 50000) << "most texts hold a sequence";
}

// The nestings that take cleaning one round per level: the one pass leaves what cleaning until
// nothing changes leaves (compared at k = 2,000; that is the text around the nest for every k),
// and its processor time grows with the text's length, not with its square, up to k = 64,000.
// CleanHeaderBlock cleans its items the same way. The values timed hold the nest 16 times, so
// that even the eighth is larger than the processor's nearest caches, as the whole is.
TEST(CleanRecordValue, NestingsAreCleanedInTimeLinearInTheirLength)
{
    const QString field = QStringLiteral("</F>");
    for (const hostilepages::Nesting &shape : hostilepages::nestings()) {
        SCOPED_TRACE(shape.what);
        const auto textOf = [&](std::size_t k) { return QStringLiteral("a") + u16(shape(k)) + QStringLiteral("b"); };
        const QString small = textOf(2000);
        EXPECT_EQ(CleanRecordValue(small), cleanUntilNothingChanges(small, Qt::CaseSensitive));
        EXPECT_EQ(cleanEitherCase(small), cleanUntilNothingChanges(small, Qt::CaseInsensitive));
        for (std::size_t k : {2000, 16000, 64000}) {
            EXPECT_EQ(CleanRecordValue(textOf(k)), QStringLiteral("ab")) << k;
            EXPECT_EQ(cleanEitherCase(textOf(k)), QStringLiteral("ab")) << k;
        }
        const auto timedOf = [&](std::size_t k) { return textOf(k).repeated(16); };
        testsupport::expectLinear(timedOf, [](const QString &t) { CleanRecordValue(t); }, 64000, shape.what);

        // A header block with the nest in an item: each item comes out as the item cleaned until
        // nothing changes.
        const auto blockOf = [&](std::size_t k) {
            return QStringLiteral("{*FHEAD}x{,}") + textOf(k) + QStringLiteral("{,}y</F>z</F>{/FHEAD}");
        };
        QString expected = QStringLiteral("{*FHEAD}");
        const QString inside = QStringLiteral("x{,}") + small + QStringLiteral("{,}y</F>z</F>");
        QStringList records = inside.split(field);
        for (QString &record : records) {
            QStringList items = record.split(QStringLiteral("{,}"));
            for (QString &item : items)
                item = cleanUntilNothingChanges(item, Qt::CaseSensitive);
            record = items.join(QStringLiteral("{,}"));
        }
        expected += records.join(field) + QStringLiteral("{/FHEAD}");
        EXPECT_EQ(shopdata::CleanHeaderBlock(blockOf(2000)), expected);
        testsupport::expectLinear(blockOf, [](const QString &t) { shopdata::CleanHeaderBlock(t); }, 64000, shape.what);
    }
}
