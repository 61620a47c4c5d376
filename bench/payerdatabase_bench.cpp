#include <benchmark/benchmark.h>

#include "common/kozos.h"
#include "common/programfolder.h"
#include "common/recordfile.h"
#include "bench/benchsupport.h"
#include "database/payerdatabase.h"

using namespace lorvanta;
using lorvanta::bench::BenchDatabase;
using lorvanta::bench::FullDatabase;

// The payer list: every record of nevek1.dat.
static void BM_ReadEveryPayer(benchmark::State& state)
{
    BenchDatabase db(FullDatabase);
    for (auto _ : state) {
        std::vector<NevekRekord> all = readAllNevek();
        benchmark::DoNotOptimize(all.data());
    }
    state.SetItemsProcessed(state.iterations() * FullDatabase);
}
BENCHMARK(BM_ReadEveryPayer)->Unit(benchmark::kMillisecond);

// Every payer one by one through an open file, as a batch print reads them.
static void BM_ReadEveryPayerOneByOne(benchmark::State& state)
{
    BenchDatabase db(FullDatabase);
    for (auto _ : state) {
        RecordFile nevek(QStringLiteral("nevek1.dat"), NevekRekord::Length);
        const int count = nevek.count();
        for (int n = 1; n <= count; ++n) {
            NevekRekord payer = nevek.read<NevekRekord>(n);
            benchmark::DoNotOptimize(payer);
        }
    }
    state.SetItemsProcessed(state.iterations() * FullDatabase);
}
BENCHMARK(BM_ReadEveryPayerOneByOne)->Unit(benchmark::kMillisecond);

// Deleting one payer from the middle of a full database, both files written to disk.
static void BM_DeleteOnePayer(benchmark::State& state)
{
    BenchDatabase db(FullDatabase);
    for (auto _ : state) {
        deletePayer(FullDatabase / 2);
        state.PauseTiming();
        db.restoreLast();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeleteOnePayer)->Unit(benchmark::kMillisecond);
