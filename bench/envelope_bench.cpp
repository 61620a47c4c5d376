/*
 * Times the same batch of envelopes through two back ends, one that records the pages and one that
 * writes a PDF file. Both runs share a fixture that writes the settings, opens the window,
 * prepares a picture and selects the rows before timing starts. The picture's path and position go
 * through the shared Kozos object, so two fixtures must not be alive at once.
 */
#include <benchmark/benchmark.h>

#include <QImage>
#include <QScrollBar>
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

using namespace lorvanta;

namespace {

constexpr int BatchSize = 1000;

BoritekBeallitas envelopeSettings()
{
    BoritekBeallitas s;
    s.Meretek[1] = {10, 12, 60, 80};
    s.Meretek[2] = {15, 14, 90, 110};
    s.Meretek[3] = {12, 10, 55, 120};
    s.FeladoNev = QStringLiteral("Lorvanta Kft.");
    s.FeladoCim1 = QStringLiteral("Szeged");
    s.FeladoCim2 = QStringLiteral("Tisza L. krt. 3.");
    s.FeladoIrSzam = QStringLiteral("6720");
    s.BetuTipus = QStringLiteral("Times New Roman CE");
    s.CimzettBetuMeret = 12;
    s.FeladoBetuMeret = 10;
    return s;
}

// The main window over a database of 1,000 payers, every row selected, printing a C6 envelope with
// sender, addressee and a picture through the given back end.
struct EnvelopeBatch : bench::BenchWindow {
    explicit EnvelopeBatch(std::shared_ptr<PrinterBackend> backend) : BenchWindow(BatchSize)
    {
        // Both settings records go to disk before open(), which needs the files in place when it
        // creates the window.
        Beallitas settings;
        settings.AlapNyomtato = -1;
        writeSettings(settings);
        writeSettings(envelopeSettings());
        open(std::move(backend));

        QImage logo(600, 400, QImage::Format_RGB32);
        logo.fill(Qt::darkGreen);
        const QString logoPath = programFile(QStringLiteral("logo.png"));
        logo.save(logoPath, "PNG");
        window->control<QScrollBar>(QStringLiteral("HScroll1"))->setValue(1900);
        kozos().KepUtvonal = logoPath;
        // Called directly once KepUtvonal is set, so the handler runs with the path in place
        // whatever setValue() triggered earlier.
        window->HScroll1_Change();
        window->setValue(QStringLiteral("chkKepPrint"), 1);
        kozos().Xpoz = 5;
        kozos().Ypoz = 8;
        selectEveryRow();
    }
    ~EnvelopeBatch()
    {
        // The base destructor would drop the window only after this body, leaving it alive while
        // Kozos is reset.
        window.reset();
        resetKozos();
    }
};

}  // namespace

// A batch of 1,000 envelopes, "Álló" and "Fekvő", to the recorded document: the program's own share.
static void BM_EnvelopeBatch1000Recording(benchmark::State& state)
{
    auto backend = std::make_shared<RecordingPrinterBackend>();
    EnvelopeBatch batch(backend);
    const bool allo = state.range(0) == 1;
    for (auto _ : state) {
        allo ? batch.window->PrintCsAlloBoritek() : batch.window->PrintCsFekvoBoritek();
        state.PauseTiming();
        if (backend->sentDocuments().size() != 1 || backend->sentDocuments()[0].pages.size() != BatchSize)
            state.SkipWithError("the batch did not print 1,000 envelopes");
        // The check above expects exactly one document, so each iteration must start with none
        // left from the last. Checking and clearing stay outside the timing.
        backend->clearDocuments();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * BatchSize);
}
BENCHMARK(BM_EnvelopeBatch1000Recording)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The same batch to a finished PDF document written by Qt's print engine.
static void BM_EnvelopeBatch1000Pdf(benchmark::State& state)
{
    // Declared before the batch so that the folder outlives the window and back end writing into
    // it.
    QTemporaryDir out;
    EnvelopeBatch batch(PdfPrinterBackend::forPdfFile(out.filePath(QStringLiteral("borítékok.pdf"))));
    for (auto _ : state)
        batch.window->PrintCsAlloBoritek();
    state.SetItemsProcessed(state.iterations() * BatchSize);
}
BENCHMARK(BM_EnvelopeBatch1000Pdf)->Unit(benchmark::kMillisecond)->Iterations(3);
