/*
 * Times encoding and decoding one Hungarian name, whose ő and ű are missing from Latin-1.
 */
#include <benchmark/benchmark.h>

#include "common/cp1250.h"

static void BM_Cp1250RoundTrip(benchmark::State& state)
{
    const QString name = QStringLiteral("Kőszegi Árvíztűrő Tükörfúrógép Kft.");
    for (auto _ : state)
        benchmark::DoNotOptimize(lorvanta::cp1250::decode(lorvanta::cp1250::encode(name)));
}
BENCHMARK(BM_Cp1250RoundTrip);
