/*
 * Times four batch print routines of the main window, each printing one page for every selected
 * payer. ReceiptBatch prepares settings, window and selection; printBatch runs the routine it is
 * given and checks the recorded output after each run. No paper or real printer is involved, so
 * the figures cover the program's own work.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/benchsupport.h"
#include "common/kozos.h"
#include "common/listview.h"
#include "common/printer/printer.h"
#include "common/recordfile.h"
#include "common/printer/recordingprinterbackend.h"
#include "common/scripteddialogs.h"
#include "mainwindow/frmlorvanta.h"
#include "tests/slipsettings.h"

using namespace lorvanta;

namespace {

constexpr int BatchSize = 1000;

// The main window over a database of 1,000 payers, every row selected, printing through the
// recording back end.
struct ReceiptBatch : bench::BenchWindow {
    // Shared with the window through open(), and kept here so that printBatch can look at what was
    // printed.
    std::shared_ptr<RecordingPrinterBackend> backend = std::make_shared<RecordingPrinterBackend>();

    // Settings are written before open(), while the boxes are set after it because they belong to
    // the window. The rows are selected last, once the list exists.
    ReceiptBatch() : BenchWindow(BatchSize)
    {
        Beallitas main;
        main.AlapNyomtato = 0;
        main.NyomtatoIndex = 1;
        writeSettings(main);
        TertiBeallitas terti;
        terti.BetuTipus = QStringLiteral("Arial");
        terti.BetuMeret = 10;
        terti.VisszakuldNev = QStringLiteral("Saját Kft.");
        terti.KulVisszaSorem = 5;
        writeSettings(terti);
        IratBeallitas irat;
        irat.BetuTipus = QStringLiteral("Arial");
        irat.BetuMeret = 10;
        irat.VkodBetutipus = QStringLiteral("Courier New");
        irat.VkodMeret = 20;
        writeSettings(irat);
        open(backend);
        window->setText(QStringLiteral("txtTertiPosta"), QStringLiteral("Győr 1"));
        window->setValue(QStringLiteral("chkTPri"), 1);
        window->setValue(FrmLorvanta::indexed("chkVisszaCimPrint", 0), 1);
        window->setValue(QStringLiteral("chkVkod"), 1);
        selectEveryRow();
    }
};

void printBatch(benchmark::State& state, void (FrmLorvanta::*routine)())
{
    // Built before the loop, so loading and selecting are not timed, and each call starts with a
    // fresh window.
    ReceiptBatch batch;
    for (auto _ : state) {
        (batch.window.get()->*routine)();
        state.PauseTiming();
        // The document count is tested first, so [0] is read only when there is a document.
        if (batch.backend->sentDocuments().size() != 1 || batch.backend->sentDocuments()[0].pages.size() != BatchSize)
            state.SkipWithError("the batch did not print a page per payer");
        // Dropped while the clock is stopped; otherwise the second run would find two documents
        // and fail the check.
        batch.backend->clearDocuments();
        state.ResumeTiming();
    }
    // Counts payers rather than batches: 5 iterations report 5,000 items.
    state.SetItemsProcessed(state.iterations() * BatchSize);
}

}  // namespace

// 1,000 return receipts, one page each, recording back end.
static void BM_ReturnReceiptBatchAllo(benchmark::State& state) { printBatch(state, &FrmLorvanta::PrintCsAlloTerti); }
BENCHMARK(BM_ReturnReceiptBatchAllo)->Unit(benchmark::kMillisecond);

static void BM_ReturnReceiptBatchFekvo(benchmark::State& state) { printBatch(state, &FrmLorvanta::PrintCsFekvoTerti); }
BENCHMARK(BM_ReturnReceiptBatchFekvo)->Unit(benchmark::kMillisecond);

// 1,000 official-document receipts with the return address and the barcode line.
static void BM_OfficialReceiptBatchAllo(benchmark::State& state) { printBatch(state, &FrmLorvanta::PrintCsAlloIrat); }
BENCHMARK(BM_OfficialReceiptBatchAllo)->Unit(benchmark::kMillisecond);

static void BM_OfficialReceiptBatchFekvo(benchmark::State& state)
{
    printBatch(state, &FrmLorvanta::PrintCsFekvoIrat);
}
BENCHMARK(BM_OfficialReceiptBatchFekvo)->Unit(benchmark::kMillisecond);
