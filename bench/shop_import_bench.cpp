// bench-libs: kestrune_shop_import
// The shop import's collecting: merging goods and reading an older-layout list page both grow
// linearly with their input.
#include "shop_import/goods.h"
#include "shop_import/oldlayout.h"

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

} // namespace

BENCHMARK_MAIN();
