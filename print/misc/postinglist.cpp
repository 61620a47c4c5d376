// The posting list: name, postcode and town of every selected addressee, fourteen rows to a page,
// on the printer that is current.

#include "common/kozos.h"
#include "common/listview.h"
#include "common/printer/printer.h"
#include "common/printer/printerbackend.h"
#include "common/recordfile.h"
#include "mainwindow/frmlorvanta.h"
#include "print/misc/payerrecords.h"
#include "print/printframe.h"

namespace lorvanta {

namespace {

using namespace printframe;

const QString ListFont = QStringLiteral("Times New Roman CE");
constexpr double ListPoints = 8;
constexpr int PostcodeColumn = 45;  // mm right of the name column
constexpr int TownColumn = 62;
constexpr int RowPitch = 8;
constexpr int RowsPerPage = 14;

void setUpListPrinter(Printer& printer)
{
    printer.setScaleMode(Printer::ScaleMillimetres);
    printer.setOrientation(OrientationCode::Landscape);
    printer.setFontName(ListFont);
    printer.setFontSize(ListPoints);
}

// One row of the payer in Kozos::AktNevek, every field as stored; the town before the postcode.
void printRow(Printer& printer, int x, int y)
{
    const NevekRekord& p = kozos().AktNevek;
    placeTextNoAdvance(printer, x, y, p.Nev.text());
    placeBehind(printer, x + TownColumn, p.Helyseg.text());
    placeOnNextLine(printer, x + PostcodeColumn, p.Irszam.text());
}

}  // namespace

void FrmLorvanta::mnuCimzettekNyomtatasa_Click()
{
    SkippedPayers skipped;
    const bool printed = runPrintRoutine(m_printer, m_dialogs, FailureStyle::CancelWithErrorNumber, [&](PrintJob& job) {
        RecordFile& nevek = job.files.open(QString::fromLatin1(NevekRekord::FileName), NevekRekord::Length);
        const QList<qint32> numbers = batchRecordNumbers(*listView(QStringLiteral("ListView1")));
        setUpListPrinter(job.printer);
        const FjBeallitas& layout = kozos().FjBeall = readSettings<FjBeallitas>();
        const int x = layout.NevBal;
        const int firstRow = layout.NevFelso;
        int rowsOnPage = 0;
        for (const qint32 n : numbers) {
            if (!payerrecords::readPayer(nevek, n)) {
                skipped.unreadable(n);
                continue;
            }
            if (rowsOnPage == RowsPerPage) {
                job.printer.newPage();
                rowsOnPage = 0;
            }
            printRow(job.printer, x, firstRow + RowPitch * rowsOnPage);
            ++rowsOnPage;
        }
        endDocument(job.printer, job.files);
    });
    if (printed)
        skipped.report(m_dialogs);
}

}  // namespace lorvanta
