#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>

#include "bench/benchsupport.h"
#include "common/cp1250.h"
#include "database/csvexport.h"
#include "database/csvimport.h"

using namespace lorvanta;
using lorvanta::bench::BenchDatabase;
using lorvanta::bench::FullDatabase;

namespace {

// A CSV file of `count` full menu-import lines beside the database.
QString writeCsv(int count)
{
    QByteArray text;
    for (int i = 1; i <= count; ++i)
        text += cp1250::encode(QStringLiteral("\"Kovács Árpád %1\";Második sor;AZ-%1;Győr;9021;Fő utca %2.;%1;"
                                              "Számla %1;Fiz. hat.: 2024.03.31;IR-%1;Határozat;1 pl;KA-%1;SJ-%1\r\n")
                                   .arg(i)
                                   .arg(i % 200));
    const QString path = QDir(programFolder()).filePath(QStringLiteral("be.csv"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        throw AppError(ErrorNumber::DeviceIo);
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
