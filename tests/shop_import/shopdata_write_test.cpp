// The writers of the shop-data file and the address check of the address dialog.
#include "core/shopdata.h"
#include "core/tablestore.h"
#include "page_parser/market.h"
#include "shop_import/gate.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace sd = core::shopdata;

TEST(ShopDataWrite, ImportTextRowsHaveTwentyFields)
{
    const QString head = QStringLiteral("{*FHEAD}") + sd::HeaderRecord0(QStringLiteral("t"), QStringLiteral("u"))
        + sd::EmptyRecord().repeated(9) + QStringLiteral("{/FHEAD}");
    const QString text = sd::ImportText(head, {{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("1")}});
    EXPECT_EQ(text, head + QStringLiteral("{*TB_Goods}a</F>b</F>c</F>1") + QStringLiteral("</F>").repeated(17)
                        + QStringLiteral("<//R>GoodsDB<///T>{/TB_Goods}"));
    EXPECT_EQ(sd::ImportText(head, {}), head);
    const StrArray header = sd::ReadShopHeader(text);
    EXPECT_EQ(sd::ShopRecord(header, 0).toList().mid(0, 10),
              (QStringList{QStringLiteral("1.0"), QStringLiteral("t"), QStringLiteral("u"), {}, {}, {}, {}, {}, {}, {}}));
}

TEST(ShopDataWrite, RewriteKeepsTheGoods)
{
    const QString head = QStringLiteral("{*FHEAD}") + sd::EmptyRecord().repeated(10) + QStringLiteral("{/FHEAD}");
    const QString text = sd::ImportText(head, {{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("1")}});
    const StrArray header = sd::ReadShopHeader(text);
    const QString again = sd::RewriteText(header.row(0), sd::GoodsInside(text));
    EXPECT_EQ(sd::ReadGoods(again), sd::ReadGoods(text));
    EXPECT_EQ(sd::RewriteText(header.row(0), QString()).right(22), QStringLiteral("{*TB_Goods}{/TB_Goods}"));
}

TEST(ShopDataWrite, WriteCreatesTheShopDataFolder)
{
    QTemporaryDir dir;
    const QString path = sd::ShopDataPath(dir.path(), QStringLiteral("alice"));
    ASSERT_TRUE(sd::WriteShopData(QStringLiteral("{*FHEAD}x{/FHEAD}"), path));
    EXPECT_EQ(sd::ReadShopDataText(path), QStringLiteral("{*FHEAD}x{/FHEAD}"));
}

// Damage is any section marker without its partner, a marker met twice, crossing sections, text
// outside the sections (a text cut inside a marker leaves such a piece) or goods text without a
// goods table. Line ends around the sections, a text without a goods section, an empty goods
// section and an empty text are whole.
TEST(ShopDataWrite, AnyMarkerWithoutItsPartnerOrTextOutsideTheSectionsIsDamage)
{
    const QString head = QStringLiteral("{*FHEAD}") + sd::EmptyRecord().repeated(10) + QStringLiteral("{/FHEAD}");
    const QString goods = sd::GoodsSection({{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("1")}});
    const QString whole = sd::ImportText(head, {{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("1")}});
    const QString rows = QStringLiteral("a</F><//R>GoodsDB<///T>");
    ASSERT_EQ(whole, head + goods);
    const struct {
        QString text;
        bool damaged;
    } cases[] = {
        {whole, false},
        {head, false}, // an import without goods
        {head + QStringLiteral("{*TB_Goods}{/TB_Goods}"), false}, // a rewrite of such a file
        {sd::RewriteText({QStringLiteral("1.0{,}"), QStringLiteral("{,}")}, rows), false},
        {QStringLiteral("\r\n") + head + QStringLiteral("\r\n") + goods + QStringLiteral("\r\n \t"), false},
        {head + QStringLiteral("{*TB_Goods}\r\n{/TB_Goods}"), false},
        {goods + head, false}, // readers take each section where it is
        {QString(), false},
        // a marker without its partner
        {whole.left(whole.size() - 1), true}, // the goods end marker cut
        {whole.left(head.size() + 20), true}, // cut inside the goods
        {head + QStringLiteral("{*TB_Goods}"), true},
        {head.left(30), true}, // cut inside the header
        {head + QStringLiteral("{/TB_Goods}"), true},
        {head + QStringLiteral("{*TB_Gooxs}") + rows + QStringLiteral("{/TB_Goods}"), true},
        {QStringLiteral("{/TB_Goods}") + head + QStringLiteral("{*TB_Goods}a"), true}, // the end only before the start
        {QStringLiteral("{/FHEAD}{*FHEAD}"), true},
        {QStringLiteral("{*FHEAx}") + sd::EmptyRecord() + QStringLiteral("{/FHEAD}") + goods, true},
        // a marker twice, sections crossing
        {head + head, true},
        {whole + QStringLiteral("{/TB_Goods}"), true},
        {head + QStringLiteral("{*TB_Goods}{*TB_Goods}") + rows + QStringLiteral("{/TB_Goods}"), true},
        {QStringLiteral("{*FHEAD}a{,}</F>{*TB_Goods}") + rows + QStringLiteral("{/FHEAD}{/TB_Goods}"), true},
        // text outside the sections, or a text ending inside a marker
        {QStringLiteral("no markers at all"), true},
        {head + QStringLiteral("x") + goods, true},
        {QStringLiteral("x") + whole, true},
        {whole + QStringLiteral("{/TB_Go"), true},
        {head + QStringLiteral("{*TB_"), true},
        {head + QStringLiteral("\u3000"), true}, // only space, tab and line ends are blank
        // goods text without its table
        {head + QStringLiteral("{*TB_Goods}a</F><//R>GoodsDx<///T>{/TB_Goods}"), true},
        {head + QStringLiteral("{*TB_Goods}a</F>{/TB_Goods}"), true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(sd::IsDamagedText(c.text), c.damaged) << c.text.toStdString();
}

// The shop data the workspace's tests start from (with the line ends of a text file) reads as
// whole.
TEST(ShopDataWrite, TheSharedShopDataFixturesAreWhole)
{
    for (const char *name : {"/../workspace/fixtures/shopdata.txt"}) {
        QFile f(QDir::cleanPath(QStringLiteral(SHOP_IMPORT_FIXTURES) + QStringLiteral("/..") + QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        const QString text = QString::fromUtf8(f.readAll());
        EXPECT_TRUE(text.contains(QStringLiteral("{/TB_Goods}")));
        EXPECT_FALSE(sd::IsDamagedText(text)) << name;
    }
}

// An import replaces a damaged file only once a copy of it is kept; a whole file is replaced
// without one.
TEST(ShopDataWrite, ReplacingADamagedFileKeepsItFirst)
{
    QTemporaryDir dir;
    const QString path = sd::ShopDataPath(dir.path(), QStringLiteral("alice"));
    const QString damaged = path + QStringLiteral(".damaged");
    ASSERT_TRUE(sd::WriteShopData(QStringLiteral("{*FHEAD}x{/FHEAD}{*TB_Goods}a</F><//R>GoodsDB<///T>{/TB_Goods}"), path));
    ASSERT_TRUE(sd::WriteShopData(QStringLiteral("{*FHEAD}y{/FHEAD}{*TB_Goods}a</F><//R>Goo"), path));
    EXPECT_FALSE(QFile::exists(damaged));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray cut = f.readAll();
    f.close();
    ASSERT_TRUE(sd::WriteShopData(QStringLiteral("{*FHEAD}z{/FHEAD}"), path));
    EXPECT_EQ(sd::ReadShopDataText(path), QStringLiteral("{*FHEAD}z{/FHEAD}"));
    QFile kept(damaged);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), cut);
}

TEST(ShopAddressCheck, NormalisesAndRefuses)
{
    const QString d = QString::fromUtf16(lumeth::market::kDomain.data(), qsizetype(lumeth::market::kDomain.size()));
    using S = shop_import::ShopAddress;
    struct Case {
        QString typed;
        S::Check check;
        QString address;
    } cases[] = {
        {QStringLiteral(" shop1234567.") + d + QStringLiteral("/ "), S::Ok, QStringLiteral("http://shop1234567.") + d},
        {QStringLiteral("shop1.") + d + QStringLiteral("//"), S::Ok, QStringLiteral("http://shop1.") + d + QStringLiteral("/")},
        {QStringLiteral("https://shop1.") + d, S::Ok, QStringLiteral("https://shop1.") + d},
        {QStringLiteral("SHOP1.") + d.toUpper(), S::Ok, QStringLiteral("http://SHOP1.") + d.toUpper()},
        {QStringLiteral("   "), S::Empty, {}},
        {QStringLiteral("shop1.example.org"), S::NotShop, {}},
    };
    for (const Case &c : cases) {
        const S a = shop_import::CheckShopAddress(c.typed);
        EXPECT_EQ(a.check, c.check) << c.typed.toStdString();
        EXPECT_EQ(a.address, c.address) << c.typed.toStdString();
    }
}
