#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "bench/benchsupport.h"
#include "common/cp1250.h"
#include "common/printer/recordingprinterbackend.h"
#include "database/csvexport.h"
#include "database/csvimport.h"

using namespace lorvanta;
using lorvanta::bench::BenchDatabase;
using lorvanta::bench::FullDatabase;

namespace {

// `count` full menu-import lines of payers shaped like a real payer file.
QByteArray csvLines(int count)
{
    QByteArray text;
    for (int i = 1; i <= count; ++i) {
        const bench::RealPayer payer = bench::realPayer(i);
        text += cp1250::encode(QStringLiteral("\"%2\";Második sor;AZ-%1;%3;%4;%5;%1;"
                                              "Számla %1;Fiz. hat.: 2024.03.31;IR-%1;Határozat;1 pl;KA-%1;SJ-%1\r\n")
                                   .arg(i)
                                   .arg(payer.name, payer.town, payer.postcode, payer.street));
    }
    return text;
}

// A CSV file of `count` full menu-import lines beside the database.
QString writeCsv(int count)
{
    const QString path = QDir(programFolder()).filePath(QStringLiteral("be.csv"));
    bench::writeFile(path, csvLines(count));
    return path;
}

}  // namespace

// Importing a full database from CSV in replace mode: read, convert and both files written to disk.
static void BM_ImportFullCsv(benchmark::State& state)
{
    BenchDatabase db(0);
    const QString csv = writeCsv(FullDatabase);
    for (auto _ : state) {
        const CsvImportResult result = importCsvFile(csv, CsvForm::Menu, true);
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations() * FullDatabase);
}
BENCHMARK(BM_ImportFullCsv)->Unit(benchmark::kMillisecond);

// Exporting a full database: every payer as a 331-byte line, the file written to disk.
static void BM_ExportFullDatabase(benchmark::State& state)
{
    BenchDatabase db(FullDatabase);
    const QString target = QDir(programFolder()).filePath(QStringLiteral("ki.csv"));
    for (auto _ : state)
        exportCsvFile(target);
    state.SetItemsProcessed(state.iterations() * FullDatabase);
}
BENCHMARK(BM_ExportFullDatabase)->Unit(benchmark::kMillisecond);

// The watched folder's import of a full file in replace mode, as a tick does it: the file set aside and
// its folder synced, read and converted, both files written to disk, the list refilled, the file deleted.
static void BM_ImportWatchedCsv(benchmark::State& state)
{
    bench::BenchWindow bench(0);
    QTemporaryDir watched;
    Beallitas settings = readSettings<Beallitas>();
    settings.AutBeolvas = 1;
    settings.AutFelulir = FlagYes;
    settings.AutMappa = watched.path();
    settings.AutoPrint = 0;
    writeSettings(settings);
    bench.open(std::make_shared<RecordingPrinterBackend>());
    const QByteArray lines = csvLines(FullDatabase);
    const QString csv = QDir(watched.path()).filePath(QStringLiteral("adatok.csv"));
    for (auto _ : state) {
        state.PauseTiming();
        bench::writeFile(csv, lines);
        bench.window->Timer1_Timer();  // sees the file; the next tick takes it
        state.ResumeTiming();
        bench.window->Timer1_Timer();
    }
    if (QFile::exists(csv) || recordCount(QStringLiteral("nevek1.dat"), NevekRekord::Length) != FullDatabase)
        state.SkipWithError("the file was not imported");
    state.SetItemsProcessed(state.iterations() * FullDatabase);
}
BENCHMARK(BM_ImportWatchedCsv)->Unit(benchmark::kMillisecond);
