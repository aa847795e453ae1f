// The import without its window: newer-layout imports through a scripted parser, paging,
// progress and the file text.
#include "shop_import/importstate.h"

#include "core/recordtext.h"
#include "core/shopdata.h"
#include "platform/error.h"

#include <gtest/gtest.h>

using namespace shop_import;
using Next = ImportState::Next;

namespace {

// A parser whose answers the test sets.
struct Script {
    // This header answer holds the three placeholders the import fills. As the first test shows,
    // they take the context's third value, the user name and the shop address.
    QString header = QStringLiteral("{*FHEAD}1.0{,}<!--gstrUserInfo(0, 3)-->{,}<!--gUserName-->{,}</F>T{,}N{,}{,}<!--TBShopURL-->{,}</F>{/FHEAD}");
    // "Null" is the parser's answer for no goods, as the header-only test shows.
    QString homeGoods = QStringLiteral("Null");
    qint64 pages = 1;
    // <!--Page--> is replaced with the page number, so page 2 opens "...pageNo=2".
    QString pageUrl = QStringLiteral("http://s/search.htm?pageNo=<!--Page-->");
    QList<QString> listGoods; // per page read, in order
    // Counts factory calls, failed ones included. failCreate makes the next call raise before a
    // parser is built.
    int created = 0;
    bool failCreate = false;
    // Index of the next listGoods answer, advanced by every list read.
    int listRead = 0;
};

// Ignores the page text. It holds the Script by reference, so a test can change answers or
// failCreate while an import runs.
class ScriptedParser final : public PageParser {
public:
    explicit ScriptedParser(Script &s) : m_s(s) {}
    QString strGetShopInfo(const QString &) override { return m_s.header; }
    QString strGetHomeGoodsInfo(const QString &) override { return m_s.homeGoods; }
    qint64 intGetPages(const QString &) override { return m_s.pages; }
    QString strGetPageURL(const QString &) override { return m_s.pageUrl; }
    QString strGetGoodsInfo(const QString &) override
    {
        // Once the scripted answers run out, every read gives "Null".
        const int i = m_s.listRead++;
        return i < m_s.listGoods.size() ? m_s.listGoods[i] : QStringLiteral("Null");
    }

private:
    Script &m_s;
};

// The factory captures s by reference, so the Script must outlive the ImportState that uses it.
ParserFactory factoryFor(Script &s)
{
    return [&s]() -> std::unique_ptr<PageParser> {
        ++s.created;
        if (s.failCreate)
            platform::raiseError(429, QStringLiteral("class not registered"));
        return std::make_unique<ScriptedParser>(s);
    };
}

// Four one-row tables of the parser's results.
QString tables(const QList<QStringList> &items)
{
    QString sell, pic, name, price;
    for (const QStringList &i : items) {
        sell += i[0] + QStringLiteral("</F>");
        pic += i[1] + QStringLiteral("</F>");
        name += i[2] + QStringLiteral("</F>");
        price += i[3] + QStringLiteral("</F>");
    }
    return sell + QStringLiteral("<//R>SellURL<///T>") + pic + QStringLiteral("<//R>PicURL<///T>") + name
        + QStringLiteral("<//R>Name<///T>") + price + QStringLiteral("<//R>Price<///T>");
}

// The context holds the shop address twice, the value the header's first placeholder takes, and
// the user name.
ImportContext context()
{
    return {QStringLiteral("http://shop1.m"), QStringLiteral("http://shop1.m"), QStringLiteral("2026-12-12 10:00"),
            QStringLiteral("alice")};
}

// Holds the marketplace word. A start page without it is refused as NotMarketplace, and a first
// list page without it ends paging.
const QString kPage = QStringLiteral("<HTML>淘宝</HTML>");

} // namespace

// Page 1 adds i/2, and through "i/1&" it gives i/1 picture p1b and the shorter title "Short",
// while "x" leaves the price at 10. Page 2 adds i/3 with no picture or title, and page 3's "i/3&"
// raises that price to 31. Rows keep first-seen order.
TEST(ImportState, NewerLayoutFileHasPlaceholdersReplacedAndRowsInFirstSeenOrder)
{
    Script s;
    s.homeGoods = tables({{QStringLiteral("http://i/1"), QStringLiteral("p1"), QStringLiteral("Long title"), QStringLiteral("10")}});
    s.pages = 3;
    s.listGoods = {
        tables({{QStringLiteral("http://i/2"), QStringLiteral("p2"), QStringLiteral("Two"), QStringLiteral("20")},
                {QStringLiteral("http://i/1&"), QStringLiteral("p1b"), QStringLiteral("Short"), QStringLiteral("x")}}),
        tables({{QStringLiteral("http://i/3"), QStringLiteral(""), QStringLiteral(""), QStringLiteral("30")}}),
        tables({{QStringLiteral("http://i/3&"), QStringLiteral(""), QStringLiteral(""), QStringLiteral("31")}}),
    };
    ImportState st(factoryFor(s));
    ASSERT_EQ(st.start(kPage, context()), ImportState::Start::Paging);
    // The first list page is the shop address plus /search.htm, not the template.
    EXPECT_EQ(st.firstListUrl(), QStringLiteral("http://shop1.m/search.htm"));
    EXPECT_EQ(st.progress(), 10);
    Next n = st.pageLoaded(kPage);
    ASSERT_EQ(n.kind, Next::Open);
    EXPECT_EQ(n.url, QStringLiteral("http://s/search.htm?pageNo=2"));
    n = st.pageLoaded(kPage);
    ASSERT_EQ(n.kind, Next::Open);
    EXPECT_EQ(n.url, QStringLiteral("http://s/search.htm?pageNo=3"));
    // After the third list page of three, the import asks to save.
    EXPECT_EQ(st.pageLoaded(kPage).kind, Next::Save);
    EXPECT_EQ(s.created, 4); // one per click and one per list page

    const QString text = st.fileText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("{*FHEAD}1.0{,}2026-12-12 10:00{,}alice{,}</F>T{,}N{,}{,}http://shop1.m{,}")));
    const StrArray goods = core::shopdata::ReadGoods(text);
    ASSERT_EQ(goods.rows(), 3);
    // UBound 19 on the second dimension means each goods row holds 20 columns; only the first four
    // are compared.
    EXPECT_EQ(goods.UBound(2), 19);
    EXPECT_EQ(goods.row(0).mid(0, 4), (QStringList{QStringLiteral("http://i/1"), QStringLiteral("p1b"), QStringLiteral("Short"), QStringLiteral("10")}));
    EXPECT_EQ(goods.row(1).mid(0, 4), (QStringList{QStringLiteral("http://i/2"), QStringLiteral("p2"), QStringLiteral("Two"), QStringLiteral("20")}));
    // An empty new title or picture never replaces a stored one; the numeric price does.
    EXPECT_EQ(goods.row(2).mid(0, 4), (QStringList{QStringLiteral("http://i/3"), QString(), QString(), QStringLiteral("31")}));
}

// Section markers and row or table terminators that a parser leaves in the header block's items
// are taken out of them, so the file the import writes reads back whole with every goods row.
TEST(ImportState, MarkersInThePagesTextsLeaveTheFileWhole)
{
    // Markers are removed until none forms again. "{{**" loses "{*" twice, and "<//<///T>R>" loses
    // <///T> and then <//R>, which leaves "Nx". Braces that form no marker, as in "FHEAD}",
    // remain.
    Script s;
    s.header = QStringLiteral("{*FHEAD}1.0{,}<!--gstrUserInfo(0, 3)-->{,}<!--gUserName-->{,}</F>"
                              "T{/FHEAD}{*TB_Goods}{,}N{{**x<//<///T>R>{,}k{/TB_Goods}<///T>{,}<!--TBShopURL-->{,}</F>{/FHEAD}");
    s.homeGoods = tables({{QStringLiteral("http://i/1"), QStringLiteral("p1"), QStringLiteral("One"), QStringLiteral("10")}});
    ImportState st(factoryFor(s));
    ASSERT_EQ(st.start(kPage, context()), ImportState::Start::Paging);
    EXPECT_EQ(st.pageLoaded(kPage).kind, Next::Save);
    const QString text = st.fileText();
    EXPECT_FALSE(core::shopdata::IsDamagedText(text)) << text.toStdString();
    const StrArray record1 = core::shopdata::ShopRecord(core::shopdata::ReadShopHeader(text), 1);
    EXPECT_EQ(record1.value(0), QStringLiteral("TFHEAD}TB_Goods}"));
    EXPECT_EQ(record1.value(1), QStringLiteral("Nx"));
    EXPECT_EQ(record1.value(2), QStringLiteral("kTB_Goods}"));
    EXPECT_EQ(record1.value(3), QStringLiteral("http://shop1.m"));
    // The goods section survives the dirty header, and its one row reads back.
    EXPECT_EQ(core::shopdata::ReadGoods(text).rows(), 1);
}

// The default Script answers "Null" for goods and gives one page, so the file is the header with
// no goods section.
TEST(ImportState, NoGoodsGivesTheHeaderAlone)
{
    Script s;
    ImportState st(factoryFor(s));
    ASSERT_EQ(st.start(kPage, context()), ImportState::Start::Paging);
    EXPECT_EQ(st.pageLoaded(kPage).kind, Next::Save);
    EXPECT_EQ(st.fileText(), st.header());
    EXPECT_FALSE(st.fileText().contains(QStringLiteral("{*TB_Goods}")));
}

// One ImportState is restarted with each page, and each refusal returns at once.
TEST(ImportState, RefusalsAndFailures)
{
    Script s;
    ImportState st(factoryFor(s));
    EXPECT_EQ(st.start(QStringLiteral("<HTML>market</HTML>"), context()), ImportState::Start::NotMarketplace);
    // A page naming that shop kind is refused, and its message says such imports come in a later
    // version.
    EXPECT_EQ(st.start(QStringLiteral("<HTML>淘宝 旺铺旗舰版</HTML>"), context()), ImportState::Start::Refused);
    EXPECT_TRUE(ImportState::refusalMessage().contains(QStringLiteral("\r   “旗舰版”店铺的导入将在后续版本中提供。")));
    s.failCreate = true;
    // A factory that raises gives ParserFailed instead of letting the error out.
    EXPECT_EQ(st.start(kPage, context()), ImportState::Start::ParserFailed);
    s.failCreate = false;
    // A header answer without the header section's form also gives ParserFailed.
    s.header = QStringLiteral("no header");
    EXPECT_EQ(st.start(kPage, context()), ImportState::Start::ParserFailed);
}

// Paging never looks up a page it cannot open: it goes on or saves.
TEST(ImportState, PagingWithoutAPageToOpenSaves)
{
    // None of these cases has a next page to open: a first list page that is no marketplace page,
    // zero or one page, or an empty URL template.
    struct Case {
        const char *what;
        qint64 pages;
        QString pageUrl;
        QString page1;
    } cases[] = {
        {"page 1 is no marketplace page", 5, QStringLiteral("u<!--Page-->"), QStringLiteral("<HTML>x</HTML>")},
        {"no page count", 0, QStringLiteral("u<!--Page-->"), kPage},
        {"one page", 1, QStringLiteral("u<!--Page-->"), kPage},
        {"empty template", 4, QString(), kPage},
    };
    for (const Case &c : cases) {
        Script s;
        s.pages = c.pages;
        s.pageUrl = c.pageUrl;
        ImportState st(factoryFor(s));
        ASSERT_EQ(st.start(kPage, context()), ImportState::Start::Paging) << c.what;
        EXPECT_EQ(st.pageLoaded(c.page1).kind, Next::Save) << c.what;
        // Once the import has saved, every later page gives Done.
        EXPECT_EQ(st.pageLoaded(kPage).kind, Next::Done) << c.what; // nothing after the save
    }
}

// Progress is sampled after start and after each of the six Open results, which open pages 2 to 7.
// It moves only on every second page.
TEST(ImportState, ProgressMovesOnEvenPagesOfSeven)
{
    Script s;
    s.pages = 7;
    ImportState st(factoryFor(s));
    ASSERT_EQ(st.start(kPage, context()), ImportState::Start::Paging);
    QList<int> seen{st.progress()};
    for (;;) {
        const Next n = st.pageLoaded(kPage);
        if (n.kind != Next::Open)
            break;
        seen.append(st.progress());
    }
    EXPECT_EQ(seen, (QList<int>{10, 25, 25, 50, 50, 75, 75}));
}

// A failing list page is skipped; the import goes on.
TEST(ImportState, FailingListPageIsSkipped)
{
    // Page 2's parser cannot be built, yet the import saves what it has instead of stopping.
    Script s;
    s.pages = 2;
    ImportState st(factoryFor(s));
    ASSERT_EQ(st.start(kPage, context()), ImportState::Start::Paging);
    ASSERT_EQ(st.pageLoaded(kPage).kind, Next::Open);
    s.failCreate = true;
    EXPECT_EQ(st.pageLoaded(kPage).kind, Next::Save);
}

// Merging past kMaxGoods adds nothing more: ten extra addresses leave the count at the limit and
// full() true.
TEST(ImportState, CollectingStopsWhenTheFileIsFull)
{
    GoodsList goods;
    for (qsizetype i = 0; i < core::shopdata::kMaxGoods + 10; ++i)
        goods.merge({QStringLiteral("http://i/%1").arg(i), {}, {}, QStringLiteral("1")}, GoodsList::Update::Parser);
    EXPECT_EQ(goods.count(), core::shopdata::kMaxGoods);
    EXPECT_TRUE(goods.full());
}

// count is the caller's tick counter. Ticks 1 to 15 read nothing, and ticks 16 to 60 read once
// each, giving 45 reads, with no result while the page is still loading.
TEST(Watchdog, ReadsFromTick16AndAsksOnTick61)
{
    qint64 count = 0;
    int reads = 0;
    QString page = QStringLiteral("loading");
    for (int tick = 1; tick <= 60; ++tick) {
        const WatchdogTick t = watchdogTick(count, [&] { ++reads; return page; });
        EXPECT_FALSE(t.ready || t.ask) << tick;
    }
    EXPECT_EQ(reads, 45);
    page = kPage;
    // On tick 61 the marketplace page is both ready and asked about, and the counter goes back to
    // 0.
    const WatchdogTick t = watchdogTick(count, [&] { return page; });
    EXPECT_TRUE(t.ready);
    EXPECT_TRUE(t.ask);
    EXPECT_EQ(count, 0);
}
