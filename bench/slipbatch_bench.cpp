#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <memory>

#include "bench/benchsupport.h"
#include "common/kozos.h"
#include "common/listview.h"
#include "common/printer/printer.h"
#include "common/printer/pdfprinterbackend.h"
#include "common/recordfile.h"
#include "common/printer/recordingprinterbackend.h"
#include "common/scripteddialogs.h"
#include "mainwindow/frmlorvanta.h"
#include "tests/slipsettings.h"

using namespace lorvanta;

namespace {

constexpr int BatchSize = 1000;

// The main window over a database of 1,000 payers, every row of the list selected.
struct BatchWindow : bench::BenchWindow {
    explicit BatchWindow(std::shared_ptr<PrinterBackend> backend) : BenchWindow(BatchSize)
    {
        Beallitas settings = test::slipSettings();
        settings.BetuTipus2 = QStringLiteral("Times New Roman CE");
        writeSettings(settings);
        RcsekkBeallitas orders = test::moneyOrderSettings();
        orders.BetuTipus1 = QStringLiteral("Courier New");
        orders.BetuMeret1 = 12;
        writeSettings(orders);
        open(std::move(backend));
        selectEveryRow();
    }
};

void printBatches(benchmark::State& state, void (FrmLorvanta::*batch)())
{
    auto backend = std::make_shared<RecordingPrinterBackend>();
    BatchWindow w(backend);
    for (auto _ : state) {
        ((*w.window).*batch)();
        state.PauseTiming();
        if (backend->sentDocuments().size() != 1 || backend->sentDocuments()[0].pages.size() != BatchSize)
            state.SkipWithError("the batch did not print a page per payer");
        backend->clearDocuments();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * BatchSize);
}

}  // namespace

// 1,000 yellow slips to the sent document, recording back end: the program's own share.
static void BM_SlipBatch1000Fekvo(benchmark::State& state) { printBatches(state, &FrmLorvanta::PrintCsFekvoCsekk); }
BENCHMARK(BM_SlipBatch1000Fekvo)->Unit(benchmark::kMillisecond);

// The same in the "Álló" feed, printer dialog included (answered at once).
static void BM_SlipBatch1000Allo(benchmark::State& state) { printBatches(state, &FrmLorvanta::PrintCsAlloCsekk); }
BENCHMARK(BM_SlipBatch1000Allo)->Unit(benchmark::kMillisecond);

// 1,000 money-order fronts, recording back end.
static void BM_MoneyOrderBatch1000Allo(benchmark::State& state)
{
    printBatches(state, &FrmLorvanta::PrintCsAlloRcsekk);
}
BENCHMARK(BM_MoneyOrderBatch1000Allo)->Unit(benchmark::kMillisecond);

// 1,000 yellow slips to the finished PDF document written by Qt's print engine.
static void BM_SlipBatch1000Pdf(benchmark::State& state)
{
    QTemporaryDir out;
    BatchWindow w(PdfPrinterBackend::forPdfFile(out.filePath(QStringLiteral("csekkek.pdf"))));
    if (w.printer->deviceName().isEmpty()) {
        state.SkipWithError("no printer installed");
        return;
    }
    for (auto _ : state)
        w.window->PrintCsFekvoCsekk();
    state.SetItemsProcessed(state.iterations() * BatchSize);
}
BENCHMARK(BM_SlipBatch1000Pdf)->Unit(benchmark::kMillisecond);
