// bench-libs: kestrune_core
// Record text parsing, the cleaning of record values and the byte cipher on large inputs. All
// must grow linearly with the input: each benchmark runs at n and 2n (and 4n) so the times can be
// compared, and reports its throughput.
#include "core/cipher.h"
#include "core/recordtext.h"
#include "core/shopdata.h"
#include "tests/page_parser/hostile_pages.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <malloc.h>

namespace {

const QString kKey = QStringLiteral("Kx7:Qm2_Rt9/Lp4*Vw8_Hn3:Zc6/Bd5*Fj1");

// A table of `rows` rows and 10 fields of six characters: about 105 characters a row.
QString recordText(qsizetype rows)
{
    QString text;
    text.reserve(rows * 105 + 16);
    for (qsizetype r = 0; r < rows; ++r) {
        for (int f = 0; f < 10; ++f) {
            text += QString::number(r * 10 + f, 36).rightJustified(6, QLatin1Char('0'));
            text += QStringLiteral("</F>");
        }
        text += QStringLiteral("<//R>");
    }
    text += QStringLiteral("Goods<///T>");
    return text;
}

// A text whose UTF-16LE form is `bytes` bytes, mixing ASCII and Chinese characters.
QString cipherText(qsizetype bytes)
{
    const QString piece = QString::fromUtf8("record 中文 text ");
    QString text = piece.repeated(bytes / 2 / piece.size() + 1);
    text.truncate(bytes / 2);
    return text;
}

void BM_ParseTable(benchmark::State &state)
{
    const QString text = recordText(state.range(0));
    for (auto _ : state) {
        StrArray t = core::ParseTable(QStringLiteral("Goods"), text);
        benchmark::DoNotOptimize(t);
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
    state.counters["chars"] = double(text.size());
}
BENCHMARK(BM_ParseTable)->Arg(50'000)->Arg(100'000)->Arg(200'000)->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_EncodeText(benchmark::State &state)
{
    const QString text = cipherText(state.range(0));
    for (auto _ : state) {
        QByteArray b = core::EncodeText(text, kKey);
        benchmark::DoNotOptimize(b);
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EncodeText)->Arg(5 << 20)->Arg(10 << 20)->Arg(20 << 20)->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_DecodeBytes(benchmark::State &state)
{
    const QByteArray bytes = core::EncodeText(cipherText(state.range(0)), kKey);
    for (auto _ : state) {
        QString t = core::DecodeBytes(bytes, kKey);
        benchmark::DoNotOptimize(t);
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_DecodeBytes)->Arg(5 << 20)->Arg(10 << 20)->Arg(20 << 20)->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// CleanRecordValue on "a", a nesting k levels deep and "b" (argument 0: the nesting's shape,
// argument 1: k). Each level of a nesting forms once the one inside it is gone; the time still
// grows with k, not with its square.
void BM_CleanRecordValueNesting(benchmark::State &state)
{
    const hostilepages::Nesting &shape = hostilepages::nestings().at(std::size_t(state.range(0)));
    const QString text = QStringLiteral("a") + QString::fromStdU16String(shape(std::size_t(state.range(1)))) + QStringLiteral("b");
    state.SetLabel(shape.what);
    for (auto _ : state)
        benchmark::DoNotOptimize(core::CleanRecordValue(text));
    state.SetItemsProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_CleanRecordValueNesting)
    ->ArgsProduct({{0, 1, 2}, {2000, 8000, 16000, 32000, 64000}})
    ->Unit(benchmark::kMicrosecond);

} // namespace

// A parsed table of 100,000 rows is a million small strings. With the allocator's default
// settings, freeing them hands the memory back to the system and the next run faults it in
// again; on a virtual machine those page faults cost more than the parse and vary from run to
// run. Keeping freed memory in the process makes each run measure the parser itself.
int main(int argc, char **argv)
{
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
