#pragma once

#include <QFile>
#include <QTemporaryDir>

#include <memory>

#include "common/apperror.h"
#include "common/kozos.h"
#include "common/listview.h"
#include "common/printer/printer.h"
#include "common/printer/printerbackend.h"
#include "common/programfolder.h"
#include "common/recordfile.h"
#include "common/scripteddialogs.h"
#include "database/payerdatabase.h"
#include "mainwindow/frmlorvanta.h"
#include "bench/realpayers.h"

namespace lorvanta::bench {

constexpr int FullDatabase = 32767;

// Replaces the file with these bytes; a failure throws 57.
inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw AppError(ErrorNumber::DeviceIo);
}

// A program folder holding a database of `count` payers shaped like a real payer file.
class BenchDatabase {
public:
    explicit BenchDatabase(int count)
    {
        setProgramFolder(m_dir.path());
        QByteArray nevek;
        QByteArray kozl;
        nevek.reserve(qsizetype(count) * NevekRekord::Length);
        kozl.reserve(qsizetype(count) * Kozl3sorRekord::Length);
        for (int i = 1; i <= count; ++i) {
            const RealPayer real = realPayer(i);
            NevekRekord payer;
            payer.Nev = real.name;
            payer.Helyseg = real.town;
            payer.Cim = real.street;
            payer.Irszam = real.postcode;
            payer.Osszegek[1] = i;
            Kozl3sorRekord notes;
            notes.Kozlem3sor = QStringLiteral("Számla %1").arg(i);
            nevek += encodeRecord(payer);
            kozl += encodeRecord(notes);
        }
        writeFile(m_dir.filePath(QStringLiteral("nevek1.dat")), nevek);
        writeFile(m_dir.filePath(QStringLiteral("kozl3sor.dat")), kozl);
    }

    // Deleting shrinks the database; put one payer back so every run deletes from a full one.
    void restoreLast()
    {
        appendPayer();
    }

private:
    QTemporaryDir m_dir;
};

// The main window over a database of `payers` payers, with a clean Kozos; open() it once the
// settings files are written.
struct BenchWindow {
    BenchDatabase database;
    ScriptedDialogs dialogs;
    std::unique_ptr<Printer> printer;
    std::unique_ptr<FrmLorvanta> window;

    explicit BenchWindow(int payers) : database(payers) { resetKozos(); }
    ~BenchWindow() { window.reset(); }

    void open(std::shared_ptr<PrinterBackend> backend)
    {
        printer = std::make_unique<Printer>(std::move(backend));
        window = std::make_unique<FrmLorvanta>(*printer, dialogs);
    }

    void selectEveryRow()
    {
        ListView* list = window->listView(QStringLiteral("ListView1"));
        for (int row = 0; row < list->count(); ++row)
            list->setSelected(row, true);
    }
};

}  // namespace lorvanta::bench
