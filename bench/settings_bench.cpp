#include <benchmark/benchmark.h>

#include <QFontDatabase>
#include <QTemporaryDir>

#include <memory>

#include "common/kozos.h"
#include "common/printer/printer.h"
#include "common/programfolder.h"
#include "common/printer/recordingprinterbackend.h"
#include "common/scripteddialogs.h"
#include "settings/frmsetup.h"

using namespace lorvanta;

// Opening the settings dialog: building its seven tabs, listing every font of the system in its nine
// font boxes and loading every settings file.
static void BM_OpenSettingsDialog(benchmark::State& state)
{
    QTemporaryDir folder;
    setProgramFolder(folder.path());
    resetKozos();
    auto backend = std::make_shared<RecordingPrinterBackend>();
    QStringList fonts = QFontDatabase::families();
    // Beyond the system's own fonts, as many made-up names as asked for (a machine with many fonts).
    for (int i = 0; i < state.range(0); ++i)
        fonts.append(QStringLiteral("Betűtípus %1").arg(i));
    backend->setFonts(fonts);
    Printer printer(backend);
    ScriptedDialogs dialogs;
    for (auto _ : state) {
        FrmSetup dialog(printer, dialogs);
        benchmark::DoNotOptimize(&dialog);
    }
    state.counters["fonts"] = double(printer.fontCount());
}
BENCHMARK(BM_OpenSettingsDialog)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond);
