#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <memory>

#include "common/apperror.h"
#include "common/failurestyle.h"
#include "common/kozos.h"
#include "common/listview.h"
#include "common/printer/printer.h"
#include "common/programfolder.h"
#include "common/recordfile.h"
#include "common/printer/recordingprinterbackend.h"
#include "common/scripteddialogs.h"
#include "bench/benchsupport.h"
#include "mainwindow/frmlorvanta.h"

using namespace lorvanta;

namespace {

// A program folder with a full payer database.
class FullPayerFolder : public bench::BenchDatabase {
public:
    FullPayerFolder() : BenchDatabase(bench::FullDatabase) { resetKozos(); }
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

// The main window with its name search switched on; null (the run skipped) when it cannot be had.
std::unique_ptr<FrmLorvanta> createSearchingWindow(MainWindowParts& parts, benchmark::State& state)
{
    std::unique_ptr<FrmLorvanta> window = createMainWindow(parts, state);
    if (window && !continueOnFailure([&] { window->setValue(QStringLiteral("Check1"), 1); })) {
        state.SkipWithError("no search box");
        return nullptr;
    }
    return window;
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
    const std::unique_ptr<FrmLorvanta> window = createSearchingWindow(parts, state);
    if (!window)
        return;
    window->setText(QStringLiteral("txNev"), QStringLiteral("kovács"));
    for (auto _ : state)
        window->txNev_Change();
}
BENCHMARK(BM_PayerListSearch)->Unit(benchmark::kMillisecond);

// One keystroke of the name search while the list is sorted by name: every hit takes its place in
// alphabetical order.
static void BM_PayerListSearchSortedByName(benchmark::State& state)
{
    FullPayerFolder folder;
    MainWindowParts parts;
    const std::unique_ptr<FrmLorvanta> window = createSearchingWindow(parts, state);
    if (!window)
        return;
    window->ListView1_ColumnClick(0);
    window->setText(QStringLiteral("txNev"), QStringLiteral("kovács"));
    for (auto _ : state)
        window->txNev_Change();
    state.counters["rows"] = window->listView(QStringLiteral("ListView1"))->count();
}
BENCHMARK(BM_PayerListSearchSortedByName)->Unit(benchmark::kMillisecond);

// The first keystroke of the name search in a freshly loaded window, which has no hits worked out yet.
static void BM_PayerListFirstSearchKeystroke(benchmark::State& state)
{
    FullPayerFolder folder;
    MainWindowParts parts;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<FrmLorvanta> window = createSearchingWindow(parts, state);
        if (!window)
            return;
        state.ResumeTiming();
        window->setText(QStringLiteral("txNev"), QStringLiteral("kovács"));
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PayerListFirstSearchKeystroke)->Unit(benchmark::kMillisecond);

// A click on the name header of the full list, which stands sorted by record number before each click.
static void BM_PayerListHeaderClickSort(benchmark::State& state)
{
    FullPayerFolder folder;
    MainWindowParts parts;
    const std::unique_ptr<FrmLorvanta> window = createMainWindow(parts, state);
    if (!window)
        return;
    ListView* list = window->listView(QStringLiteral("ListView1"));
    for (auto _ : state) {
        state.PauseTiming();
        window->ListView1_ColumnClick(2);
        state.ResumeTiming();
        window->ListView1_ColumnClick(0);
    }
    state.counters["rows"] = list->count();
}
BENCHMARK(BM_PayerListHeaderClickSort)->Unit(benchmark::kMillisecond);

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
