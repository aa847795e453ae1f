// bench-libs: kestrune_picture_tools
// The crop dialog's quarter turn maps every pixel of the picture: its time should grow linearly
// with the number of pixels (2000 x 1500 and 4000 x 3000).
#include "core/dibprocess.h"
#include "core/dibsection1.h"
#include "picture_tools/croplayout.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstring>
#include <malloc.h>

namespace {

void BM_QuarterTurn(benchmark::State &state)
{
    const int width = int(state.range(0));
    const int height = width * 3 / 4;
    auto bitmap = std::make_shared<core::cDIBSection1>();
    if (!bitmap->Create(width, height)) {
        state.SkipWithError("no bitmap");
        return;
    }
    std::memset(bitmap->DIBSectionBitsPtr(), 0x5A, size_t(width) * size_t(height) * 4);
    core::cDIBProcess process;
    for (auto _ : state) {
        // Each turn replaces the bitmap by the turned one: the pixel count stays the same.
        picture_tools::TurnBitmap(bitmap, 1, process);
        benchmark::DoNotOptimize(bitmap->DIBSectionBitsPtr());
    }
    const int64_t pixels = int64_t(width) * height;
    state.SetItemsProcessed(state.iterations() * pixels);
    state.SetComplexityN(pixels);
}

} // namespace

BENCHMARK(BM_QuarterTurn)->Arg(2000)->Arg(3000)->Arg(4000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// Large bitmaps would otherwise be fresh pages from the system at every turn, and the kernel's
// zeroing of them would be measured with the turn. Keeping freed memory in the process makes
// each run measure the turn itself.
int main(int argc, char **argv)
{
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
