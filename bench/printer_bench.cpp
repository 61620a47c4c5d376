#include <benchmark/benchmark.h>

#include "common/printer/printer.h"
#include "common/printer/pdfprinterbackend.h"

using namespace lorvanta;

// Setting up a page on the system's default printer, as every print routine does before printing.
static void BM_PdfPrinterPageAndFontSetUp(benchmark::State& state)
{
    Printer printer(std::make_shared<PdfPrinterBackend>());
    if (printer.deviceName().isEmpty()) {
        state.SkipWithError("no printer installed");
        return;
    }
    for (auto _ : state) {
        printer.setScaleMode(Printer::ScaleMillimetres);
        printer.setPaperSize(27);
        printer.setOrientation(2);
        printer.setFontName(QStringLiteral("Times New Roman CE"));
        printer.setFontSize(12);
        printer.setOrientation(1);
    }
}
BENCHMARK(BM_PdfPrinterPageAndFontSetUp);

// Measuring an amount's words on the printer, as the amount box does on every keystroke.
static void BM_PdfPrinterTextWidth(benchmark::State& state)
{
    Printer printer(std::make_shared<PdfPrinterBackend>());
    if (printer.deviceName().isEmpty()) {
        state.SkipWithError("no printer installed");
        return;
    }
    printer.setScaleMode(Printer::ScaleMillimetres);
    printer.setFontName(QStringLiteral("Times New Roman CE"));
    printer.setFontSize(12);
    const QString words = QStringLiteral("Egymillió-kettőszázharmincnégyezer-ötszázhatvanhét");
    for (auto _ : state)
        benchmark::DoNotOptimize(printer.textWidth(words));
}
BENCHMARK(BM_PdfPrinterTextWidth);
