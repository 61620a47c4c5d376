/*
 * Times the spelling of amounts in words through two entry points, one given text and the other a
 * whole number. Both take their amounts from the same seeded generator and prepare them before the
 * timed loop, so only the conversion is measured.
 */
#include <benchmark/benchmark.h>

#include "amount/amountwords.h"

#include <random>
#include <vector>

namespace {

constexpr int kAmountCount = 10000;

// Amounts of one to eight digits, about as many of each length.
std::vector<qint32> sampleAmounts(qint32 largest)
{
    // The fixed seed repeats the same amounts in every run, which keeps timings comparable.
    std::mt19937 random(20240601);
    std::vector<qint32> amounts;
    amounts.reserve(kAmountCount);
    for (int i = 0; i < kAmountCount; ++i) {
        qint32 limit = 9;
        // For i % 8 = 2 the limit grows 9, 99, 999. A largest of 9999999 stops it at seven nines,
        // so remainders 6 and 7 share that limit.
        for (int digits = i % 8; digits > 0 && qint64(limit) * 10 + 9 <= largest; --digits)
            limit = limit * 10 + 9;
        amounts.push_back(std::uniform_int_distribution<qint32>(0, limit)(random));
    }
    return amounts;
}

}  // namespace

// The yellow slip's box: 10,000 amount texts per iteration.
static void BM_AmountWordsFromText(benchmark::State& state)
{
    std::vector<QString> texts;
    for (qint32 amount : sampleAmounts(99999999))
        texts.push_back(QString::number(amount));
    for (auto _ : state)
        for (const QString& text : texts)
            benchmark::DoNotOptimize(lorvanta::azazRutin(text));
    state.SetItemsProcessed(state.iterations() * kAmountCount);
}
BENCHMARK(BM_AmountWordsFromText)->Unit(benchmark::kMillisecond);

// A batch: 10,000 whole amounts per iteration.
static void BM_AmountWordsForBatch(benchmark::State& state)
{
    const std::vector<qint32> amounts = sampleAmounts(9999999);
    for (auto _ : state)
        for (qint32 amount : amounts)
            benchmark::DoNotOptimize(lorvanta::azaz1(amount));
    state.SetItemsProcessed(state.iterations() * kAmountCount);
}
BENCHMARK(BM_AmountWordsForBatch)->Unit(benchmark::kMillisecond);
