// bench-libs: kestrune_shop_import lumeth_readers_static
// The shop import's collecting: merging goods, reading an older-layout list page and importing a
// newer-layout home page with nested record sequences in its texts all grow linearly with their
// input.
#include "page_parser/readers.h"
#include "shop_import/goods.h"
#include "shop_import/importstate.h"
#include "shop_import/oldlayout.h"
#include "tests/page_parser/hostile_pages.h"

#include <benchmark/benchmark.h>

namespace {

void BM_MergeGoods(benchmark::State &state)
{
    const qsizetype n = state.range(0);
    QList<shop_import::GoodsItem> items;
    items.reserve(n);
    for (qsizetype i = 0; i < n; ++i)
        items.append({QStringLiteral("http://item/%1?id=%1").arg(i), QStringLiteral("http://p/%1.jpg").arg(i),
                      QStringLiteral("Item %1").arg(i), QStringLiteral("12.50")});
    for (auto _ : state) {
        shop_import::GoodsList goods;
        for (const auto &item : items)
            goods.merge(item, shop_import::GoodsList::Update::Parser);
        // every item once more, as a later page would show it
        for (const auto &item : items)
            goods.merge(item, shop_import::GoodsList::Update::ListPage);
        benchmark::DoNotOptimize(goods.count());
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_MergeGoods)->RangeMultiplier(2)->Range(3750, 30000)->Complexity(benchmark::oN);

// An older-layout list page of about `bytes` characters, one item per 400 characters.
QString listPage(qsizetype size)
{
    QString page = QStringLiteral("<HTML><BODY>");
    for (int i = 0; page.size() < size; ++i)
        page += QStringLiteral("<DIV class=item><A href=\"http://item/%1?id=%1&amp;x=1\" target=_blank><IMG src=\"http://p/%1.jpg\"></A>"
                               "<A href=\"http://item/%1\" target=_blank>Item %1</A><DIV><STRONG>%1.00元</STRONG></DIV></DIV>")
                    .arg(i)
            + QString(200, QLatin1Char(' '));
    return page + QStringLiteral("</BODY></HTML>");
}

void BM_ReadOlderListPage(benchmark::State &state)
{
    const QString page = listPage(state.range(0));
    for (auto _ : state) {
        shop_import::GoodsList goods;
        shop_import::ReadOldListGoods(page, goods);
        benchmark::DoNotOptimize(goods.count());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadOlderListPage)->RangeMultiplier(2)->Range(1 << 17, 1 << 20)->Complexity(benchmark::oN);

void BM_ReadOlderHomePage(benchmark::State &state)
{
    const QString page = listPage(state.range(0));
    for (auto _ : state) {
        shop_import::GoodsList goods;
        shop_import::ReadOldHomeGoods(page, goods);
        benchmark::DoNotOptimize(goods.count());
        benchmark::DoNotOptimize(shop_import::DetectLayout(page));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadOlderHomePage)->RangeMultiplier(2)->Range(1 << 17, 1 << 20)->Complexity(benchmark::oN);

// The page readers called directly, in place of the library the program loads.
class DirectParser final : public shop_import::PageParser {
public:
    QString strGetShopInfo(const QString &page) override { return q(lumeth::strGetShopInfo(page.toStdU16String())); }
    QString strGetHomeGoodsInfo(const QString &page) override { return q(lumeth::strGetHomeGoodsInfo(page.toStdU16String())); }
    qint64 intGetPages(const QString &page) override { return lumeth::intGetPages(page.toStdU16String()); }
    QString strGetPageURL(const QString &page) override { return q(lumeth::strGetPageURL(page.toStdU16String())); }
    QString strGetGoodsInfo(const QString &page) override { return q(lumeth::strGetGoodsInfo(page.toStdU16String())); }

private:
    static QString q(const std::u16string &s) { return QString::fromStdU16String(s); }
};

// The newer-layout import of a home page with a nesting k levels deep in its notice, title,
// keeper and scripts (argument 0: the nesting's shape, argument 1: k), up to its file text.
void BM_ImportNestedHomePage(benchmark::State &state)
{
    const hostilepages::Nesting &shape = hostilepages::nestings().at(std::size_t(state.range(0)));
    const QString page = QString::fromStdU16String(hostilepages::newerHomePage(shape(std::size_t(state.range(1))), shape(40)));
    const shop_import::ImportContext context{QStringLiteral("http://shop1.m"), QStringLiteral("http://shop1.m"),
                                             QStringLiteral("2026-12-12 10:00"), QStringLiteral("alice")};
    state.SetLabel(shape.what);
    for (auto _ : state) {
        shop_import::ImportState import([] { return std::make_unique<DirectParser>(); });
        import.start(page, context);
        while (import.pageLoaded(QStringLiteral("<HTML>淘宝</HTML>")).kind == shop_import::ImportState::Next::Open) {
        }
        benchmark::DoNotOptimize(import.fileText());
    }
}
BENCHMARK(BM_ImportNestedHomePage)
    ->ArgsProduct({{0, 1, 2}, {2000, 8000, 16000, 32000, 64000}})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
