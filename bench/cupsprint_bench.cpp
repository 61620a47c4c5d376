#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QTabWidget>

#include <memory>

#include "bench/benchsupport.h"
#include "common/printer/printer.h"
#include "common/printer/pdfprinterbackend.h"
#include "common/recordfile.h"
#include "mainwindow/frmlorvanta.h"
#include "tests/slipsettings.h"

using namespace lorvanta;

// From the click on a print button until the finished job is in the hands of CUPS, on the queue named
// by LORVANTA_CAPTURE_PRINTER (see tools/test.sh; a queue with a driver works the same); skipped
// without one.

namespace {

constexpr int BatchSize = 1000;
constexpr int SlipTab = 0;
constexpr int LabelTab = 4;

QString captureQueue() { return qEnvironmentVariable("LORVANTA_CAPTURE_PRINTER"); }

// The main window over 1,000 payers, every row selected, printing on the capture queue.
struct CupsWindow : bench::BenchWindow {
    std::shared_ptr<PdfPrinterBackend> backend = std::make_shared<PdfPrinterBackend>();

    explicit CupsWindow(const QString& queue) : BenchWindow(BatchSize)
    {
        Beallitas settings = test::slipSettings();
        settings.BetuTipus2 = QStringLiteral("Times New Roman CE");
        settings.AlapNyomtato = 0;
        backend->installedPrintersNow(queue);  // as a running program knows them by then
        settings.NyomtatoIndex = qint16(backend->installedPrinters().indexOf(queue));
        writeSettings(settings);
        writeLabelGrid();
        open(backend);
        printer->setCurrentPrinter(queue);
        printer->setTrackDefault(false);
        selectEveryRow();
        window->setText(QStringLiteral("txNev"), QStringLiteral("Kovács Árpád 1"));  // for a single slip
        window->setText(QStringLiteral("txOsszeg"), QStringLiteral("2345"));
    }

    // 4 x 10 labels on an A4 sheet: 1,000 labels fill 25 sheets.
    static void writeLabelGrid()
    {
        CimkeBeallitas grid;
        grid.Oszlop = 4;
        grid.Sor = 10;
        grid.BalMargo = test::mm(5);
        grid.FelsoMargo = test::mm(3);
        grid.Szeles = test::mm(50);
        grid.Magas = test::mm(29);
        writeSettings(grid);
    }

    void click(int tab, const char* feed, const char* button)
    {
        window->tabs()->setCurrentIndex(tab);
        window->setSelected(QLatin1String(feed), true);
        window->button(QLatin1String(button))->click();
    }
};

// Clicks `button` for each iteration, `jobs` times, each click sending one job of `items` forms.
void printThroughCups(benchmark::State& state, int tab, const char* feed, const char* button, int jobs = 1,
                      int items = BatchSize)
{
    const QString queue = captureQueue();
    if (queue.isEmpty()) {
        state.SkipWithError("no capture printer (LORVANTA_CAPTURE_PRINTER)");
        return;
    }
    CupsWindow w(queue);
    if (!w.printer->printers().contains(queue)) {
        state.SkipWithError("the capture printer is not installed");
        return;
    }
    for (auto _ : state) {
        for (int job = 0; job < jobs; ++job) {
            const int lastJob = w.backend->lastJobId();
            w.dialogs.queuePrinterOk(queue);
            w.click(tab, feed, button);
            if (w.backend->lastJobId() == lastJob) {
                state.SkipWithError("no job reached CUPS");
                return;
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * jobs * items);
}

}  // namespace

// "Csoportos nyomtatás" of 1,000 yellow slips in the "Fekvő" feed, one page each.
static void BM_CupsSlipBatch1000(benchmark::State& state)
{
    printThroughCups(state, SlipTab, "OpOrientacioFekvo", "cmdCsPrint");
}
BENCHMARK(BM_CupsSlipBatch1000)->Unit(benchmark::kMillisecond);

// The same in the "Álló" feed: 1,000 landscape pages.
static void BM_CupsSlipBatch1000Allo(benchmark::State& state)
{
    printThroughCups(state, SlipTab, "OpOrientacioAllo", "cmdCsPrint");
}
BENCHMARK(BM_CupsSlipBatch1000Allo)->Unit(benchmark::kMillisecond);

// "&Nyomtatás" of one yellow slip, "Álló" feed, 100 times: 100 jobs, each checked and sent on its own.
static void BM_CupsSingleSlips100(benchmark::State& state)
{
    printThroughCups(state, SlipTab, "OpOrientacioAllo", "cmdPrint", 100, 1);
}
BENCHMARK(BM_CupsSingleSlips100)->Unit(benchmark::kMillisecond);

// "&Nyomtatás" on the label tab with no cell ticked: 1,000 labels from the list on 25 A4 sheets.
static void BM_CupsLabels1000(benchmark::State& state)
{
    printThroughCups(state, LabelTab, "OpOrientacioAllo", "cmdPrint");
}
BENCHMARK(BM_CupsLabels1000)->Unit(benchmark::kMillisecond);

// From the start of a program whose settings choose the capture queue until its printer box lists CUPS's printers
// and shows that queue as the chosen one (the window shows at once; CUPS is asked in the background).
static void BM_CupsPrinterBoxFilledAtStart(benchmark::State& state)
{
    const QString queue = captureQueue();
    if (queue.isEmpty()) {
        state.SkipWithError("no capture printer (LORVANTA_CAPTURE_PRINTER)");
        return;
    }
    bench::BenchWindow w(2);
    Beallitas settings = test::slipSettings();
    auto asked = std::make_shared<PdfPrinterBackend>();
    asked->installedPrintersNow(queue);
    const QStringList installed = asked->installedPrinters();
    settings.AlapNyomtato = 0;
    settings.NyomtatoIndex = qint16(installed.indexOf(queue));
    writeSettings(settings);
    if (settings.NyomtatoIndex < 0) {
        state.SkipWithError("the capture printer is not installed");
        return;
    }
    for (auto _ : state) {
        w.open(std::make_shared<PdfPrinterBackend>());
        w.window->show();
        const QComboBox* box = w.window->comboBox(QStringLiteral("Combo2"));
        while (box->count() != installed.size() || box->currentText() != queue)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        state.PauseTiming();
        w.window.reset();
        w.printer.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CupsPrinterBoxFilledAtStart)->Unit(benchmark::kMillisecond);
