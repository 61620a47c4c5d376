#include <benchmark/benchmark.h>

#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <memory>

#include "common/kozos.h"
#include "common/printer/printer.h"
#include "common/programfolder.h"
#include "common/printer/pdfprinterbackend.h"
#include "common/recordfile.h"
#include "common/printer/recordingprinterbackend.h"
#include "common/scripteddialogs.h"
#include "mainwindow/frmlorvanta.h"
#include "tests/slipsettings.h"

using namespace lorvanta;

namespace {

// The test layout, in the font the PDF back end measures with.
void writeSlipSettings()
{
    Beallitas settings = test::slipSettings();
    settings.BetuTipus2 = QStringLiteral("Times New Roman CE");
    writeSettings(settings);
}

// The main window on the yellow-slip tab with a payer filled in, printing through the given back end.
struct SlipWindow {
    QTemporaryDir folder;
    ScriptedDialogs dialogs;
    std::unique_ptr<Printer> printer;
    std::unique_ptr<FrmLorvanta> window;

    explicit SlipWindow(std::shared_ptr<PrinterBackend> backend)
    {
        setProgramFolder(folder.path());
        resetKozos();
        writeSlipSettings();
        printer = std::make_unique<Printer>(std::move(backend));
        window = std::make_unique<FrmLorvanta>(*printer, dialogs);
        window->tabs()->setCurrentIndex(0);
        window->setText(QStringLiteral("txNev"), QStringLiteral("Kovács Éva"));
        window->setText(QStringLiteral("txIrszam"), QStringLiteral("9021"));
        window->setText(QStringLiteral("txCim1"), QStringLiteral("Győr"));
        window->setText(QStringLiteral("txCim2"), QStringLiteral("Árpád út 12."));
        window->setText(QStringLiteral("txBefizAzonosito"), QStringLiteral("AZ-4711"));
        window->setText(QStringLiteral("Kozlemeny1"), QStringLiteral("Tagdíj 2026"));
        window->setText(QStringLiteral("txtJogcim1"), QStringLiteral("Tagdíj"));
        window->setText(QStringLiteral("txOsszeg"), QStringLiteral("12345"));
    }
    ~SlipWindow() { window.reset(); }
};

void printOneSlip(benchmark::State& state, const std::shared_ptr<PrinterBackend>& backend)
{
    SlipWindow slip(backend);
    if (slip.printer->deviceName().isEmpty()) {
        state.SkipWithError("no printer installed");
        return;
    }
    QPushButton* print = slip.window->button(QStringLiteral("cmdPrint"));
    for (auto _ : state)
        print->click();  // the printer dialog answers OK at once
}

}  // namespace

// "&Nyomtatás" to the sent document, recording back end: the program's own share.
static void BM_YellowSlipPrintButtonRecording(benchmark::State& state)
{
    auto backend = std::make_shared<RecordingPrinterBackend>();
    printOneSlip(state, backend);
    backend->clearDocuments();
}
BENCHMARK(BM_YellowSlipPrintButtonRecording)->Unit(benchmark::kMillisecond);

// "&Nyomtatás" to the finished PDF document written by Qt's print engine.
static void BM_YellowSlipPrintButtonPdf(benchmark::State& state)
{
    QTemporaryDir out;
    printOneSlip(state, PdfPrinterBackend::forPdfFile(out.filePath(QStringLiteral("csekk.pdf"))));
}
BENCHMARK(BM_YellowSlipPrintButtonPdf)->Unit(benchmark::kMillisecond);

// One change of the amount box: words, layout, settings read and the width measured on the printer.
static void BM_YellowSlipAmountBoxChange(benchmark::State& state)
{
    SlipWindow slip(std::make_shared<PdfPrinterBackend>());
    const QString amounts[] = {QStringLiteral("12345678"), QStringLiteral("1500")};
    int next = 0;
    for (auto _ : state)
        slip.window->setText(QStringLiteral("txOsszeg"), amounts[next++ % 2]);
}
BENCHMARK(BM_YellowSlipAmountBoxChange)->Unit(benchmark::kMicrosecond);
