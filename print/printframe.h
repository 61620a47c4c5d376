#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/apperror.h"
#include "common/failurestyle.h"
#include "common/fixedpoint.h"
#include "common/fixedtext.h"
#include "common/records.h"

namespace lorvanta {

class Dialogs;
class FrmLorvanta;
class ListView;
class Printer;
class RecordFile;

// The steps every print routine of the slips, money orders and return receipts is made of.
namespace printframe {

// --- Files ---------------------------------------------------------------------------------------

// The files a print routine has open. They are closed together, on the normal and on the failure
// path, so a later routine can open them again.
class PrintFiles {
public:
    PrintFiles();
    ~PrintFiles();
    PrintFiles(const PrintFiles&) = delete;
    PrintFiles& operator=(const PrintFiles&) = delete;

    RecordFile& open(const QString& fileName, int recordLength);
    void closeAll();
    int openCount() const { return int(m_files.size()); }

private:
    std::vector<std::unique_ptr<RecordFile>> m_files;
};

// --- Settings and printer choice -----------------------------------------------------------------

// The two spellings under which the routines open the main settings file.
inline const QString MainSettingsLower = QStringLiteral("set.dat");
inline const QString MainSettingsUpper = QStringLiteral("Set.dat");

// Reads record 1 of the main settings file into Kozos::Beall; the file stays open until closeAll.
const Beallitas& readMainSettings(PrintFiles& files, const QString& spelledName);

enum class DefaultTracking { With, Without };

// AlapNyomtato 0: the printer at NyomtatoIndex of the installed printers becomes current (fails with
// 482 when no installed printer has that number, and then nothing prints), with tracking its
// TrackDefault goes off. Otherwise
// no printer is made current; with tracking the current printer's TrackDefault goes on.
void choosePrinter(Printer& printer, const Beallitas& settings, DefaultTracking tracking);

// The stored font name without its blanks, then the stored size in points. An empty name or a size
// below 1 fails with 380.
void setFont(Printer& printer, const FixedText<25>& name, qint16 points);

// The print switches Nyomtatando(0..7), nonzero = print.
using PrintSwitches = std::array<bool, 8>;
PrintSwitches printSwitches(const Beallitas& settings);

// --- Positions -----------------------------------------------------------------------------------

// A feed's page offset, a 16-bit whole number of millimetres; beyond 16 bits fails with 6.
qint16 pageOffset(int base, qint16 correction);

// Stored position + the item's constant + the feed's page offset, summed exactly and handed to the
// printer as a single-precision number.
double position(Fixed stored, int constant = 0, qint16 offset = 0);

// --- Placing texts -------------------------------------------------------------------------------

// CurrentX, CurrentY, then Print with line advance.
void placeText(Printer& printer, double x, double y, const QString& text);
// CurrentX, CurrentY, then Print without line advance (the next item may stand behind it).
void placeTextNoAdvance(Printer& printer, double x, double y, const QString& text);
// Only CurrentX: the line the print position stands on, with line advance.
void placeOnNextLine(Printer& printer, double x, const QString& text);
// Only CurrentX, without line advance: behind the previous item on its line.
void placeBehind(Printer& printer, double x, const QString& text);
// CurrentY once, CurrentX before every line, every line with line advance.
void placeBlock(Printer& printer, double x, double y, const QStringList& lines);

// --- Batches -------------------------------------------------------------------------------------

// The record numbers (third column) of the rows to print, in list order: the selected rows, or every
// row. Whole numbers; a text that is not one fails with 13, beyond 32 bits with 6.
QList<qint32> batchRecordNumbers(const ListView& list, bool everyRow = false);
// The same rows' record-number texts, for batches that turn each into a number only when they read
// its record.
QStringList batchRecordTexts(const ListView& list);

struct PayerFiles {
    RecordFile* nevek = nullptr;
    RecordFile* kozl3sor = nullptr;
};
// kozl3sor.dat, then nevek1.dat.
PayerFiles openPayerFiles(PrintFiles& files);

// For each record number in order: the record into Kozos::AktNevek (and AktKozl3sor when asked),
// the payer's form, then NewPage, also after the last one.
void forEachPayer(Printer& printer, const PayerFiles& payers, const QList<qint32>& numbers, bool readKozl3sor,
                  const std::function<void()>& printPayer);

// The record-number list has room for the records of nevek1.dat plus one; more numbers fail with 9.
void requireBatchRoom(const QList<qint32>& numbers, const PayerFiles& payers);

// The payers a batch leaves out, each with its reason, reported in one message once the document is
// done.
class SkippedPayers {
public:
    void unreadable(qint32 record);
    void amountOutOfRange(qint32 record, const QString& name, qint32 amount);

    bool isEmpty() const { return m_lines.isEmpty(); }
    int count() const { return int(m_lines.size()); }
    QString messageText() const;
    // Shows the message (exclamation, "Figyelem!") when a payer was left out.
    void report(Dialogs& dialogs) const;

private:
    QStringList m_lines;
};
inline const QString SkippedPayersTitle = QStringLiteral("Figyelem!");

// The first amount of a batch form is printed when its words can say it: 0 (the form's no-amount
// case) up to 9,999,999.
bool batchAmountPrintable(qint32 amount);

// The batch loop of forEachPayer, but a record that cannot be read (a number outside nevek1.dat or a
// failing read) is left out and noted, never printed with the previous payer's data. printPayer gets
// the record number and returns false when it left the payer out itself (having noted why); no page
// follows then.
void forEachReadablePayer(Printer& printer, const PayerFiles& payers, const QList<qint32>& numbers,
                          bool readKozl3sor, SkippedPayers& skipped,
                          const std::function<bool(qint32 record)>& printPayer);

// The street line of a payer: for a foreign address the street (Nev2) before the country (Cim).
QString streetLine(const NevekRekord& payer);

// Ending a form or a batch: close all open files, then EndDoc.
void endDocument(Printer& printer, PrintFiles& files);

// --- Failure styles ------------------------------------------------------------------------------

// Every print ends either done or told: a failure is never passed over in silence.
enum class FailureStyle {
    // A failing statement is passed over and the routine goes on; the first failure passed over is
    // told with the error-number message once the routine is done.
    SkipFailingStatements,
    // KillDoc, "Hiba kódszáma: ..." ("! HIBA !"), close all files, return.
    CancelWithErrorNumber,
};

// What a print routine works with while it runs.
class PrintJob {
public:
    PrintJob(Printer& printer, Dialogs& dialogs, FailureStyle style)
        : printer(printer), dialogs(dialogs), m_style(style)
    {
    }

    Printer& printer;
    Dialogs& dialogs;
    PrintFiles files;

    // One statement: in the skipping style a failure is passed over (and told once the routine is
    // done), otherwise it ends the routine.
    template <typename Statement>
    void step(Statement&& statement)
    {
        if (m_style != FailureStyle::SkipFailingStatements) {
            statement();
            return;
        }
        try {
            statement();
        } catch (...) {
            notePassedOverFailure(currentFailure());
        }
    }

    FailureStyle style() const { return m_style; }

private:
    FailureStyle m_style;
};

// Runs a print routine in its failure style. Returns false when the routine failed and was
// cancelled. A failure that escapes the skipping style cancels the routine as the other style does.
bool runPrintRoutine(Printer& printer, Dialogs& dialogs, FailureStyle style,
                     const std::function<void(PrintJob&)>& routine);

enum class PageSetUp { Keep, Reset };

// A single form with no payer named: " Nincs kijelölve ügyfél a listáról..." ("!  H I B A  ! "), the
// files closed, with Reset the page set-up back to the printer's own (no document is open), then the
// focus on the payer list.
void refuseWithoutPayer(FrmLorvanta& w, PrintJob& job, PageSetUp pageSetUp);

}  // namespace printframe

}  // namespace lorvanta
