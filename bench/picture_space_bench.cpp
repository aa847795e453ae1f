// bench-libs: kestrune_picture_space
// The picture-space window's file list on large albums: filling the list from the album's
// file table and working out page 1 (page arithmetic and the cells' cache checks) must grow
// linearly with the number of files. Each benchmark runs at 10,000 and 20,000 files.
#include "core/paths.h"
#include "picture_space/spacelogic.h"
#include "picture_space/widgets.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

namespace {

StrArray fileTable(qsizetype files)
{
    StrArray info = StrArray::table(files, 10);
    for (qsizetype i = 0; i < files; ++i) {
        const QString name = QStringLiteral("p%1.jpg").arg(i);
        info(i, 0) = QStringLiteral("http://img7.kestrune.example/space/u/202601/") + name;
        info(i, 1) = QStringLiteral("description %1").arg(i);
        info(i, 2) = QStringLiteral("12");
        info(i, 3) = QStringLiteral("2026-01-02 03:04:05");
        info(i, 4) = QStringLiteral("2345");
        info(i, 5) = QStringLiteral("0");
        info(i, 6) = QStringLiteral("0");
        info(i, 7) = QStringLiteral("640");
        info(i, 8) = QStringLiteral("480");
        info(i, 9) = name;
    }
    return info;
}

void BM_FillListAndFirstPage(benchmark::State &state)
{
    const StrArray info = fileTable(state.range(0));
    QTemporaryDir dir;
    for (auto _ : state) {
        core::GridTable grid;
        picture_space::fillFileGrid(grid, info);
        const picture_space::PagePlan plan = picture_space::planPage(grid, 1);
        const auto entries = picture_space::pageEntries(grid, plan, dir.path(), QStringLiteral("wwwshop"));
        benchmark::DoNotOptimize(entries.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FillListAndFirstPage)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The list control itself: the table filled and shown through the view.
void BM_FillListControl(benchmark::State &state)
{
    const StrArray info = fileTable(state.range(0));
    picture_space::FileGrid grid;
    grid.resize(600, 400);
    for (auto _ : state) {
        picture_space::fillFileGrid(grid.table(), info);
        grid.refresh();
        grid.setRow(1);
        benchmark::DoNotOptimize(grid.Row());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FillListControl)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
