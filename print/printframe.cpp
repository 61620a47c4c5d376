#include "print/printframe.h"

#include "common/apperror.h"
#include "common/dialogs.h"
#include "common/failurestyle.h"
#include "common/kozos.h"
#include "common/listview.h"
#include "common/numbers.h"
#include "common/printer.h"
#include "common/recordfile.h"

namespace lorvanta::printframe {

// --- Files ---------------------------------------------------------------------------------------

PrintFiles::PrintFiles() = default;
PrintFiles::~PrintFiles() = default;

RecordFile& PrintFiles::open(const QString& fileName, int recordLength)
{
    m_files.push_back(std::make_unique<RecordFile>(fileName, recordLength));
    return *m_files.back();
}

void PrintFiles::closeAll() { m_files.clear(); }

// --- Settings and printer choice -----------------------------------------------------------------

const Beallitas& readMainSettings(PrintFiles& files, const QString& spelledName)
{
    RecordFile& file = files.open(spelledName, Beallitas::Length);
    kozos().Beall = file.read<Beallitas>(1);
    return kozos().Beall;
}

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
    const int sum = base + int(correction);
    if (sum < -32768 || sum > 32767)
        throw AppError(ErrorNumber::Overflow);
    return qint16(sum);
}

double position(Fixed stored, int constant, qint16 offset)
{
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

PayerFiles openPayerFiles(PrintFiles& files)
{
    PayerFiles payers;
    payers.kozl3sor = &files.open(QString::fromLatin1(Kozl3sorRekord::FileName), Kozl3sorRekord::Length);
    payers.nevek = &files.open(QString::fromLatin1(NevekRekord::FileName), NevekRekord::Length);
    return payers;
}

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

void endDocument(Printer& printer, PrintFiles& files)
{
    files.closeAll();
    printer.endDoc();
}

// --- Failure styles ------------------------------------------------------------------------------

bool runPrintRoutine(Printer& printer, Dialogs& dialogs, FailureStyle style,
                     const std::function<void(PrintJob&)>& routine)
{
    PrintJob job(printer, dialogs, style);
    const auto closeFiles = [&job] { job.files.closeAll(); };
    switch (style) {
    case FailureStyle::CancelSilently:
        return cancelPrintJobOnFailure(printer, dialogs, CancelMessage::None, [&] { routine(job); }, closeFiles);
    case FailureStyle::CancelWithErrorNumber:
        return cancelPrintJobOnFailure(printer, dialogs, CancelMessage::ErrorNumber, [&] { routine(job); },
                                       closeFiles);
    case FailureStyle::SkipFailingStatements:
    case FailureStyle::NoHandling:
        break;
    }
    try {
        routine(job);
    } catch (...) {
        job.files.closeAll();
        throw;
    }
    return true;
}

}  // namespace lorvanta::printframe
