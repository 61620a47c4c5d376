/*
 * Gives the print routines their common steps: opening data files, loading settings, choosing the
 * printer, placing text and walking the selected payers. A routine runs inside runPrintRoutine,
 * whose job owns the open files and closes them if the routine fails. Record data travels through
 * Kozos: the loops load a payer there and the callback prints from it. The payer files must be
 * open before a loop starts, and endDocument closes them, which ends the use of RecordFile
 * references taken from them.
 */
#include "print/printframe.h"

#include <optional>

#include "amount/amountwords.h"
#include "common/apperror.h"
#include "common/dialogs.h"
#include "common/failurestyle.h"
#include "common/kozos.h"
#include "common/listview.h"
#include "common/numbers.h"
#include "common/printer/printer.h"
#include "common/recordfile.h"
#include "mainwindow/frmlorvanta.h"

namespace lorvanta::printframe {

// --- Files ---------------------------------------------------------------------------------------

PrintFiles::PrintFiles() = default;
PrintFiles::~PrintFiles() = default;

RecordFile& PrintFiles::open(const QString& fileName, int recordLength)
{
    // Each file is held through its own pointer, so a reference handed out earlier stays valid
    // when the list grows; it ends with closeAll().
    m_files.push_back(std::make_unique<RecordFile>(fileName, recordLength));
    return *m_files.back();
}

void PrintFiles::closeAll() { m_files.clear(); }

// --- Settings and printer choice -----------------------------------------------------------------

const Beallitas& readMainSettings(PrintFiles& files, const QString& spelledName)
{
    RecordFile& file = files.open(spelledName, Beallitas::Length);
    // Kept in Kozos, so the returned reference outlives the file; the next call overwrites what it
    // shows.
    kozos().Beall = file.read<Beallitas>(1);
    return kozos().Beall;
}

// With AlapNyomtato set and tracking Without, nothing is called and the printer stays as it was.
void choosePrinter(Printer& printer, const Beallitas& settings, DefaultTracking tracking)
{
    if (settings.AlapNyomtato == 0) {
        printer.setCurrentPrinter(int(settings.NyomtatoIndex));
        if (tracking == DefaultTracking::With)
            printer.setTrackDefault(false);
    } else if (tracking == DefaultTracking::With) {
        printer.setTrackDefault(true);
    }
}

void setFont(Printer& printer, const FixedText<25>& name, qint16 points)
{
    printer.setFontName(name.trimmed());
    printer.setFontSize(points);
}

PrintSwitches printSwitches(const Beallitas& settings)
{
    PrintSwitches switches{};
    for (int i = 0; i < 8; ++i)
        switches[size_t(i)] = settings.Nyomtatando[i] != 0;
    return switches;
}

// --- Positions -----------------------------------------------------------------------------------

qint16 pageOffset(int base, qint16 correction)
{
    // Added as int, so the sum can be checked before it is narrowed: 32760 + 10 gives 32770 and
    // throws instead of wrapping to a negative offset.
    const int sum = base + int(correction);
    if (sum < -32768 || sum > 32767)
        throw AppError(ErrorNumber::Overflow);
    return qint16(sum);
}

double position(Fixed stored, int constant, qint16 offset)
{
    // The addition is done in Fixed and only the result is rounded to single precision, so it may
    // differ slightly from the plain double sum.
    const Fixed sum = stored + Fixed::fromWhole(qint64(constant) + offset);
    return double(float(sum.toDouble()));
}

// --- Placing texts -------------------------------------------------------------------------------

void placeText(Printer& printer, double x, double y, const QString& text)
{
    printer.setCurrentX(x);
    printer.setCurrentY(y);
    printer.print(text);
}

void placeTextNoAdvance(Printer& printer, double x, double y, const QString& text)
{
    printer.setCurrentX(x);
    printer.setCurrentY(y);
    printer.printNoAdvance(text);
}

void placeOnNextLine(Printer& printer, double x, const QString& text)
{
    printer.setCurrentX(x);
    printer.print(text);
}

// y is left alone, so after a printNoAdvance call the text lands on the same line.
void placeBehind(Printer& printer, double x, const QString& text)
{
    printer.setCurrentX(x);
    printer.printNoAdvance(text);
}

void placeBlock(Printer& printer, double x, double y, const QStringList& lines)
{
    printer.setCurrentY(y);
    for (const QString& line : lines)
        placeOnNextLine(printer, x, line);
}

// --- Batches -------------------------------------------------------------------------------------

namespace {

constexpr int RecordNumberColumn = 2;

}  // namespace

// Rows keep list order and repeated numbers stay; with no row selected the result is empty unless
// everyRow is set.
QList<qint32> batchRecordNumbers(const ListView& list, bool everyRow)
{
    QList<qint32> numbers;
    for (int row = 0; row < list.count(); ++row) {
        if (everyRow || list.isSelected(row))
            numbers.append(numbers::strictWhole32(list.text(row, RecordNumberColumn)));
    }
    return numbers;
}

QStringList batchRecordTexts(const ListView& list)
{
    QStringList texts;
    for (const int row : list.selectedRows())
        texts.append(list.text(row, RecordNumberColumn));
    return texts;
}

// The pointers belong to files and must not be used after its closeAll().
PayerFiles openPayerFiles(PrintFiles& files)
{
    PayerFiles payers;
    payers.kozl3sor = &files.open(QString::fromLatin1(Kozl3sorRekord::FileName), Kozl3sorRekord::Length);
    payers.nevek = &files.open(QString::fromLatin1(NevekRekord::FileName), NevekRekord::Length);
    return payers;
}

// Numbers are not checked here, and an exception from a read leaves the loop and reaches the
// caller. A page is ended after every payer, the last included.
void forEachPayer(Printer& printer, const PayerFiles& payers, const QList<qint32>& numbers, bool readKozl3sor,
                  const std::function<void()>& printPayer)
{
    for (const qint32 number : numbers) {
        kozos().AktNevek = payers.nevek->read<NevekRekord>(number);
        if (readKozl3sor)
            kozos().AktKozl3sor = payers.kozl3sor->read<Kozl3sorRekord>(number);
        printPayer();
        printer.newPage();
    }
}

// One number more than the stored payers is still accepted: with 100 records, 101 numbers pass and
// 102 throw.
void requireBatchRoom(const QList<qint32>& numbers, const PayerFiles& payers)
{
    if (numbers.size() > qsizetype(payers.nevek->count()) + 1)
        throw AppError(ErrorNumber::SubscriptOutOfRange);
}

namespace {

constexpr int SkippedLinesShown = 10;

}  // namespace

void SkippedPayers::unreadable(qint32 record)
{
    m_lines.append(QStringLiteral("%1. rekord: az adatai nem olvashatók.").arg(record));
}

void SkippedPayers::amountOutOfRange(qint32 record, const QString& name, qint32 amount)
{
    // One pass: a "%" in the name stays as it is.
    m_lines.append(QStringLiteral("%1. rekord, %2: az összeg (%3 Ft) csak 0 és %4 Ft között nyomtatható.")
                       .arg(QString::number(record), name, QString::number(amount),
                            groupedDigits(LargestSevenDigitAmount)));
}

QString SkippedPayers::messageText() const
{
    QStringList text{QStringLiteral("Az alábbi tételek kimaradtak a nyomtatásból:")};
    // With 13 skipped entries the first 10 are listed and the closing line counts the other 3.
    text += m_lines.mid(0, SkippedLinesShown);
    if (m_lines.size() > SkippedLinesShown)
        text.append(QStringLiteral("... és további %1 tétel.").arg(m_lines.size() - SkippedLinesShown));
    return text.join(QStringLiteral("\r\n"));
}

void SkippedPayers::report(Dialogs& dialogs) const
{
    if (!isEmpty())
        dialogs.message(messageText(), MsgButtons::Ok, MsgIcon::Exclamation, SkippedPayersTitle);
}

bool batchAmountPrintable(qint32 amount) { return amount >= 0 && amount <= LargestSevenDigitAmount; }

void forEachReadablePayer(Printer& printer, const PayerFiles& payers, const QList<qint32>& numbers,
                          bool readKozl3sor, SkippedPayers& skipped,
                          const std::function<bool(qint32 record)>& printPayer)
{
    const int stored = payers.nevek->count();
    // The range test comes first, so a number outside 1 to stored never reaches a read.
    for (const qint32 number : numbers) {
        // Both records are read before either is kept, so a failing read changes nothing.
        const bool read = number >= 1 && number <= stored && continueOnFailure([&] {
            const NevekRekord payer = payers.nevek->read<NevekRekord>(number);
            std::optional<Kozl3sorRekord> notes;
            if (readKozl3sor)
                notes = payers.kozl3sor->read<Kozl3sorRekord>(number);
            kozos().AktNevek = payer;
            if (notes)
                kozos().AktKozl3sor = *notes;
        });
        if (!read) {
            skipped.unreadable(number);
            continue;
        }
        // When the callback returns false the page is kept, so a payer it declined without
        // printing leaves no blank sheet.
        if (printPayer(number))
            printer.newPage();
    }
}

// A payer with KulfCim set gets Nev2 and Cim joined by a comma. Empty parts are dropped first, so
// an empty Nev2 with the Cim "Main 5" gives just "Main 5".
QString streetLine(const NevekRekord& payer)
{
    if (payer.KulfCim == 0)
        return payer.Cim.trimmed();
    QStringList parts{payer.Nev2.trimmed(), payer.Cim.trimmed()};
    parts.removeAll(QString());
    return parts.join(QStringLiteral(", "));
}

// The files are closed before the document ends, so they are released even if endDoc() fails.
void endDocument(Printer& printer, PrintFiles& files)
{
    files.closeAll();
    printer.endDoc();
}

// --- Failure styles ------------------------------------------------------------------------------

bool runPrintRoutine(Printer& printer, Dialogs& dialogs, FailureStyle style,
                     const std::function<void(PrintJob&)>& routine)
{
    // Lives outside the guarded call, so its files can still be closed after the routine has
    // failed.
    PrintJob job(printer, dialogs, style);
    return cancelPrintJobOnFailure(printer, dialogs, CancelMessage::ErrorNumber, [&] { routine(job); },
                                   [&job] { job.files.closeAll(); });
}

void refuseWithoutPayer(FrmLorvanta& w, PrintJob& job, PageSetUp pageSetUp)
{
    job.dialogs.message(QStringLiteral(" Nincs kijelölve ügyfél a listáról..."), MsgButtons::Ok, MsgIcon::None,
                        DescriptionMessageTitle);
    job.files.closeAll();
    if (pageSetUp == PageSetUp::Reset)
        job.printer.killDoc();
    // A failure to set the focus is not passed on: by then the message has been shown and the
    // files are closed.
    continueOnFailure([&] { w.listView(QStringLiteral("ListView1"))->setFocus(); });
}

}  // namespace lorvanta::printframe
