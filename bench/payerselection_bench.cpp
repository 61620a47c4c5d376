/*
 * Times a click on a payer in the main window's list and three lookups set off by Enter in the
 * payer dialog, all over generated tables. Four functions build the bytes of the data files, and
 * BenchProgram writes them to a temporary folder before it creates the main window over them. The
 * benchmarks fetch that one shared program before their loops start, so building it is not timed,
 * and they use the same window in turn.
 */
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <memory>

#include "bench/benchsupport.h"
#include "common/kozos.h"
#include "common/listview.h"
#include "common/printer/printer.h"
#include "common/programfolder.h"
#include "common/printer/recordingprinterbackend.h"
#include "common/recordfile.h"
#include "common/records.h"
#include "common/scripteddialogs.h"
#include "database/addresslookup.h"
#include "database/frmfelvet.h"
#include "mainwindow/frmlorvanta.h"
#include "tests/slipsettings.h"

using namespace lorvanta;

namespace {

using bench::FullDatabase;
constexpr int Towns = 3500;
constexpr int StreetSections = 20000;

QByteArray payers(int count)
{
    QByteArray nevek;
    nevek.reserve(qsizetype(count) * NevekRekord::Length);
    for (int i = 1; i <= count; ++i) {
        NevekRekord payer;
        payer.Nev = QStringLiteral("Kovács Árpád %1").arg(i);
        payer.Nev2 = QStringLiteral("Könyvelés");
        payer.Helyseg = QStringLiteral("Győr");
        payer.Cim = QStringLiteral("Fő utca %1.").arg(i % 200);
        payer.Irszam = QStringLiteral("9021");
        payer.Osszegek[1] = 1000 + i;
        payer.Osszegek[4] = 250;
        payer.BefizAzonosito = QStringLiteral("AZ-%1").arg(i);
        payer.FizHatarido = QStringLiteral("2024.05.31");
        nevek += encodeRecord(payer);
    }
    return nevek;
}

QByteArray notes(int count)
{
    QByteArray kozl;
    kozl.reserve(qsizetype(count) * Kozl3sorRekord::Length);
    for (int i = 1; i <= count; ++i) {
        Kozl3sorRekord k;
        k.Kozlem3sor = QStringLiteral("Számla %1").arg(i);
        k.IratFajtaja = QStringLiteral("Határozat");
        k.IratSzama = QStringLiteral("%1/2024").arg(i);
        k.KuldemenyAzonosito = QStringLiteral("RL%1HU").arg(i);
        kozl += encodeRecord(k);
    }
    return kozl;
}

// Towns named "Település n" with postcodes 2000..; a few share a name and a postcode.
QByteArray towns(int count)
{
    QByteArray table;
    for (int i = 0; i < count; ++i) {
        TelepulesRekord t;
        // The last three rows repeat the first three names: of 3500 rows, row 3497 is "Település
        // 0" again. Keep count above 3, since count - 3 is the divisor.
        t.Telepules = QStringLiteral("Település %1").arg(i % (count - 3));
        t.Megjegyzes = QString();
        t.Irszam = qint16(2000 + i % 7000);
        table += encodeRecord(t);
    }
    return table;
}

// Streets named "Utca n", ten sections each, postcodes 1011..1239.
QByteArray streets(int count)
{
    QByteArray table;
    for (int i = 0; i < count; ++i) {
        BudapestRekord s;
        s.Irszam = qint16(1011 + i % 229);
        s.Utca = QStringLiteral("Utca %1").arg(i / 10);
        s.Kozterulet = QStringLiteral("utca");
        s.Varosresz = QStringLiteral("Belváros");
        // The ten sections of a street follow each other without gap or overlap: section 0 runs
        // from -1 to 9, section 1 from 10 to 19, section 9 from 90 to 99.
        s.HszTol = qint16(i % 10 == 0 ? -1 : i % 10 * 10);
        s.HszIg = qint16(i % 10 * 10 + 9);
        s.Kerulet = QStringLiteral("V.");
        table += encodeRecord(s);
    }
    return table;
}

// The program folder with a full database and both lookup tables, and the main window over it.
struct BenchProgram {
    // Declared first, so it is destroyed last: the folder goes only after the window, the printer
    // and the dialogs.
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    std::unique_ptr<Printer> printer;
    std::unique_ptr<FrmLorvanta> main;

    // The order matters: the folder is set and the tables and settings are written before the
    // window is constructed, and the window needs the printer made just before it.
    BenchProgram()
    {
        setProgramFolder(dir.path());
        resetKozos();
        bench::writeFile(dir.filePath(QStringLiteral("nevek1.dat")), payers(FullDatabase));
        bench::writeFile(dir.filePath(QStringLiteral("kozl3sor.dat")), notes(FullDatabase));
        bench::writeFile(dir.filePath(QStringLiteral("Telepulesek.dat")), towns(Towns));
        bench::writeFile(dir.filePath(QStringLiteral("Budapest.dat")), streets(StreetSections));
        writeSettings(test::slipSettings());  // fonts, so the amount boxes measure their words
        writeSettings(test::moneyOrderSettings());
        printer = std::make_unique<Printer>(std::make_shared<RecordingPrinterBackend>());
        main = std::make_unique<FrmLorvanta>(*printer, dialogs);  // loading fills the payer list
    }

    // Made on first use; gone with the application, before the windows' platform goes.
    static BenchProgram& instance()
    {
        if (!s_program) {
            s_program = new BenchProgram;
            qAddPostRoutine([] { delete s_program; });
        }
        // Set on every call, not just the first, so that a folder chosen elsewhere in the meantime
        // does not stay in force.
        setProgramFolder(s_program->dir.path());
        return *s_program;
    }

private:
    static inline BenchProgram* s_program = nullptr;
};

// One click on a payer of a full database: both records into every tab and the payer dialog.
void BM_ClickOnPayerInFullDatabase(benchmark::State& state)
{
    BenchProgram& program = BenchProgram::instance();
    ListView* list = program.main->listView(QStringLiteral("ListView1"));
    const int rows = list->count();
    int row = 0;
    for (auto _ : state) {
        // Strides through the list rather than row by row. As 7919 is prime, every row comes up
        // once before one repeats, unless rows is a multiple of it: 10000 rows would give 7919,
        // 5838, 3757. An empty list would make the divisor zero.
        row = (row + 7919) % rows;
        list->setSelected(row, true);
        Q_EMIT list->itemClick(row);
        // Without this, selected rows would pile up from one iteration to the next.
        list->setSelected(row, false);
    }
    benchmark::DoNotOptimize(program.main->text(QStringLiteral("txNev")));
    state.counters["payers"] = rows;
}
BENCHMARK(BM_ClickOnPayerInFullDatabase)->Unit(benchmark::kMillisecond);

// Enter in a box of the payer dialog, with the hit list filled in the main window.
void enterIn(FrmFelvet& dialog, const char* box, const QString& typed)
{
    dialog.setText(QLatin1String(box), typed);
    // Emitting the signal directly needs neither focus nor a key event. Slots connected directly
    // run before the emit returns, so their work falls inside the timed loop.
    Q_EMIT dialog.textBox(QLatin1String(box))->returnPressed();
}

void BM_TownLookup3500Towns(benchmark::State& state)
{
    FrmFelvet& dialog = BenchProgram::instance().main->frmFelvet();
    for (auto _ : state)
        enterIn(dialog, "txBefizetoCim1", QStringLiteral("település 1234"));
}
BENCHMARK(BM_TownLookup3500Towns)->Unit(benchmark::kMillisecond);

// Rows 15000 to 15009 make up "Utca 1500", each with a postcode of its own, 1126 to 1135.
void BM_StreetLookup20000Sections(benchmark::State& state)
{
    FrmFelvet& dialog = BenchProgram::instance().main->frmFelvet();
    for (auto _ : state)
        enterIn(dialog, "txBefizetoCim2", QStringLiteral("utca 1500"));  // ten sections: the hit list
}
BENCHMARK(BM_StreetLookup20000Sections)->Unit(benchmark::kMillisecond);

// 1051 is 1011 + 40, so it falls on rows 40, 269, 498 and so on up to 19963: 88 sections, each in
// a different street.
void BM_BudapestPostcodeLookup20000Sections(benchmark::State& state)
{
    FrmFelvet& dialog = BenchProgram::instance().main->frmFelvet();
    for (auto _ : state)
        enterIn(dialog, "txBefizetoIrsz", QStringLiteral("1051"));  // about 90 sections listed
}
BENCHMARK(BM_BudapestPostcodeLookup20000Sections)->Unit(benchmark::kMillisecond);

}  // namespace
