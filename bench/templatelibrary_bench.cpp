// bench-libs: kestrune_blocks
// The template index with many templates: reading, searching and rewriting must grow linearly
// with the number of rows. Each benchmark runs at n, 2n and 4n so the times can be compared.
#include "blocks/templatelibrary.h"

#include <benchmark/benchmark.h>

#include <QStringList>

namespace {

using namespace blocks::library;

QList<Entry> entries(qsizetype n)
{
    QList<Entry> rows;
    rows.reserve(n);
    for (qsizetype i = 0; i < n; ++i)
        rows.append(Entry{QStringLiteral("模板") + QString::number(i), QStringLiteral("2024-05-01 10:00:00"),
                          QStringLiteral("2024-05-01 10:00:00"), QString(), QStringLiteral("http://p/") + QString::number(i)});
    return rows;
}

void BM_ReadIndex(benchmark::State &state)
{
    const QString text = IndexText(Kind::ShopHome, entries(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseIndexText(Kind::ShopHome, text));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_SearchIndex(benchmark::State &state)
{
    QStringList names;
    for (const Entry &e : entries(state.range(0)))
        names << e.name;
    for (auto _ : state)
        benchmark::DoNotOptimize(matchingRows(names, QStringLiteral("99")));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_WriteIndexText(benchmark::State &state)
{
    const QList<Entry> rows = entries(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(IndexText(Kind::ShopHome, rows));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(BM_ReadIndex)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchIndex)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteIndexText)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
