#include <benchmark/benchmark.h>

#include <memory>

#include "bench/benchsupport.h"
#include "common/kozos.h"
#include "common/listview.h"
#include "common/printer/printer.h"
#include "common/printer/recordingprinterbackend.h"
#include "common/scripteddialogs.h"
#include "mainwindow/frmlorvanta.h"
#include "tests/slipsettings.h"

using namespace lorvanta;

namespace {

// The main window over a database of `payers` payers, every row of the list selected, printing to
// the recording back end.
struct SelectedDatabase : bench::BenchWindow {
    std::shared_ptr<RecordingPrinterBackend> backend = std::make_shared<RecordingPrinterBackend>();

    explicit SelectedDatabase(int payers) : BenchWindow(payers)
    {
        writeSettings(test::slipSettings());
        open(backend);
        window->listView(QStringLiteral("ListView1"))->selectAll();
    }
};

void writeLabelSettings()
{
    CimkeBeallitas grid;
    grid.Oszlop = 3;
    grid.Sor = 8;
    grid.BalMargo = Fixed::fromWhole(5);
    grid.FelsoMargo = Fixed::fromWhole(3);
    grid.Szeles = Fixed::fromWhole(70);
    grid.Magas = Fixed::fromRaw(371250);
    writeSettings(grid);
    BetuTipusok names;
    BetuMeretek sizes;
    for (int line = 0; line < 5; ++line) {
        names.BetuTipus[line] = QStringLiteral("Arial");
        sizes.BetuMeret[line] = 10;
    }
    writeSettings(names);
    writeSettings(sizes);
}

void writeCardSettings()
{
    UlapBeallitas card;
    card.Osszeg_x = Fixed::fromWhole(10);
    card.Osszeg_y1 = Fixed::fromWhole(20);
    card.Osszeg_y2 = Fixed::fromWhole(30);
    card.Felado_y = Fixed::fromWhole(40);
    card.CsSzoveg_y = Fixed::fromWhole(50);
    card.Cim_y = Fixed::fromWhole(60);
    writeSettings(card);
    RcsekkBeallitas fonts;
    fonts.BetuTipus1 = QStringLiteral("Courier New");
    fonts.BetuMeret1 = 12;
    fonts.BetuTipus2 = QStringLiteral("Arial");
    fonts.BetuMeret2 = 10;
    writeSettings(fonts);
}

}  // namespace

// "&Nyomtatás" on the label tab with no cell ticked: a label for each of 32,767 selected payers, 24 to
// a sheet (1,366 sheets), the counter saved after every sheet.
static void BM_LabelSheetsFromTheFullDatabase(benchmark::State& state)
{
    SelectedDatabase db(bench::FullDatabase);
    writeLabelSettings();
    for (auto _ : state) {
        db.window->PrintAlloCimke();
        state.PauseTiming();
        db.backend->clearDocuments();
        state.ResumeTiming();
    }
    state.counters["labels"] = bench::FullDatabase;
}
BENCHMARK(BM_LabelSheetsFromTheFullDatabase)->Unit(benchmark::kMillisecond);

// A batch of 1,000 cash-on-delivery cards, each spelling and measuring its amount, one page each.
static void BM_CashOnDeliveryBatchOf1000(benchmark::State& state)
{
    SelectedDatabase db(1000);
    writeCardSettings();
    for (auto _ : state) {
        db.window->PrintCsAlloUlap();
        state.PauseTiming();
        db.backend->clearDocuments();
        state.ResumeTiming();
    }
    state.counters["cards"] = 1000;
}
BENCHMARK(BM_CashOnDeliveryBatchOf1000)->Unit(benchmark::kMillisecond);

// The posting list of the full database: 32,767 rows, 2,341 pages.
static void BM_PostingListOfTheFullDatabase(benchmark::State& state)
{
    SelectedDatabase db(bench::FullDatabase);
    for (auto _ : state) {
        db.window->mnuCimzettekNyomtatasa_Click();
        state.PauseTiming();
        db.backend->clearDocuments();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PostingListOfTheFullDatabase)->Unit(benchmark::kMillisecond);
