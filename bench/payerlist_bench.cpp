#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <memory>

#include "common/apperror.h"
#include "common/failurestyle.h"
#include "common/kozos.h"
#include "common/listview.h"
#include "common/printer.h"
#include "common/programfolder.h"
#include "common/recordfile.h"
#include "common/recordingprinterbackend.h"
#include "common/scripteddialogs.h"
#include "mainwindow/frmlorvanta.h"

using namespace lorvanta;

namespace {

constexpr int FullDatabase = 32767;

// A program folder with a full payer database.
class FullPayerFolder {
public:
    FullPayerFolder()
    {
        setProgramFolder(m_dir.path());
        resetKozos();
        QByteArray nevek;
        nevek.reserve(qsizetype(FullDatabase) * NevekRekord::Length);
        QByteArray kozl;
        kozl.reserve(qsizetype(FullDatabase) * Kozl3sorRekord::Length);
        for (int i = 1; i <= FullDatabase; ++i) {
            NevekRekord payer;
            payer.Nev = QStringLiteral("Kovács Árpád %1").arg(i);
            payer.Helyseg = QStringLiteral("Győr");
            payer.Cim = QStringLiteral("Fő utca %1.").arg(i % 200);
            payer.Irszam = QStringLiteral("9021");
            nevek += encodeRecord(payer);
            kozl += encodeRecord(Kozl3sorRekord{});
        }
        write(QStringLiteral("nevek1.dat"), nevek);
        write(QStringLiteral("kozl3sor.dat"), kozl);
    }

private:
    void write(const QString& name, const QByteArray& bytes)
    {
        QFile file(m_dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            throw AppError(ErrorNumber::DeviceIo);
    }

    QTemporaryDir m_dir;
};

struct MainWindowParts {
    ScriptedDialogs dialogs;
    Printer printer{std::make_shared<RecordingPrinterBackend>()};
};

std::unique_ptr<FrmLorvanta> createMainWindow(MainWindowParts& parts, benchmark::State& state)
{
    try {
        return std::make_unique<FrmLorvanta>(parts.printer, parts.dialogs);
    } catch (...) {
        state.SkipWithError(currentFailure().description().toStdString().c_str());
        return nullptr;
    }
}

}  // namespace

// Filling the payer list from a full database.
static void BM_PayerListBeolvas(benchmark::State& state)
{
    FullPayerFolder folder;
    MainWindowParts parts;
    const std::unique_ptr<FrmLorvanta> window = createMainWindow(parts, state);
    if (!window)
        return;
    for (auto _ : state)
        window->Beolvas();
    state.counters["rows"] = window->listView(QStringLiteral("ListView1"))->count();
}
BENCHMARK(BM_PayerListBeolvas)->Unit(benchmark::kMillisecond);

// The same list sorted by record number in descending order, as the list order box leaves it.
static void BM_PayerListBeolvasSorted(benchmark::State& state)
{
    FullPayerFolder folder;
    MainWindowParts parts;
    const std::unique_ptr<FrmLorvanta> window = createMainWindow(parts, state);
    if (!window)
        return;
    ListView* list = window->listView(QStringLiteral("ListView1"));
    list->setAscending(false);
    list->setSortKey(2);
    list->setSorted(true);
    for (auto _ : state)
        window->Beolvas();
}
BENCHMARK(BM_PayerListBeolvasSorted)->Unit(benchmark::kMillisecond);

// One keystroke of the name search over a full database (every name matches).
static void BM_PayerListSearch(benchmark::State& state)
{
    FullPayerFolder folder;
    MainWindowParts parts;
    const std::unique_ptr<FrmLorvanta> window = createMainWindow(parts, state);
    if (!window)
        return;
    if (!continueOnFailure([&] { window->setValue(QStringLiteral("Check1"), 1); })) {
        state.SkipWithError("no search box");
        return;
    }
    window->setText(QStringLiteral("txNev"), QStringLiteral("kovács"));
    for (auto _ : state)
        window->txNev_Change();
}
BENCHMARK(BM_PayerListSearch)->Unit(benchmark::kMillisecond);

// Creating and loading the main window over a full database.
static void BM_CreateAndLoadMainWindow(benchmark::State& state)
{
    FullPayerFolder folder;
    MainWindowParts parts;
    for (auto _ : state) {
        std::unique_ptr<FrmLorvanta> window = createMainWindow(parts, state);
        if (!window)
            return;
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CreateAndLoadMainWindow)->Unit(benchmark::kMillisecond);
