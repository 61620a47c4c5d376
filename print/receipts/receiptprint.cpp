/*
 * Carries out the printer statements and payer reads that the receipt routines share. Placing and
 * font calls go through job.step, so the job's failure style decides whether a refusal is passed
 * over or ends the routine. In a batch, readPayer checks a number and fills the current payer
 * records in kozos(), the callback prints from them, and unreadable numbers are collected for one
 * closing message.
 */
#include "print/receipts/receiptprint.h"

#include "common/apperror.h"
#include "common/dialogs.h"
#include "common/kozos.h"
#include "common/numbers.h"
#include "common/printer/printer.h"

namespace lorvanta::receipts {

void place(PrintJob& job, double x, double y, const QString& text)
{
    job.step([&] { job.printer.setCurrentX(x); });
    job.step([&] { job.printer.setCurrentY(y); });
    job.step([&] { job.printer.print(text); });
}

// Y is set once and the line advance of print moves on from there, so an empty text still takes up
// a line.
void placeBlock(PrintJob& job, double x, double y, const QStringList& lines)
{
    job.step([&] { job.printer.setCurrentY(y); });
    for (const QString& line : lines) {
        job.step([&] { job.printer.setCurrentX(x); });
        job.step([&] { job.printer.print(line); });
    }
}

void setFont(PrintJob& job, const QString& name, qint16 points)
{
    job.step([&] { job.printer.setFontName(name); });
    job.step([&] { job.printer.setFontSize(points); });
}

double floatPosition(float stored, int constant) { return double(stored + float(constant)); }

void readPayer(const PayerFiles& payers, int recordCount, const QString& numberText)
{
    const qint32 number = numbers::strictWhole32(numberText);
    // A count of 0 turns down every number here, before the payer pointers are used; they are null
    // when the files did not open.
    if (number < 1 || number > recordCount)
        throw AppError(ErrorNumber::BadRecordNumber);
    // Both records are read into locals first, so a failing second read cannot leave one payer's
    // name beside another's notes.
    const NevekRekord payer = payers.nevek->read<NevekRekord>(number);
    const Kozl3sorRekord notes = payers.kozl3sor->read<Kozl3sorRekord>(number);
    kozos().AktNevek = payer;
    kozos().AktKozl3sor = notes;
}

QStringList forEachReadablePayer(PrintJob& job, const PayerFiles& payers, const QStringList& numberTexts,
                                 const std::function<void()>& printPayer)
{
    int recordCount = 0;  // payer files that did not open hold no readable record
    if (payers.nevek)
        job.step([&] { recordCount = payers.nevek->count(); });
    QStringList unread;
    for (const QString& numberText : numberTexts) {
        // Caught here and not in a step, which in the skipping style would go on to print with the
        // previous payer's data.
        try {
            readPayer(payers, recordCount, numberText);
        } catch (...) {
            unread.append(numberText.trimmed());
            continue;
        }
        printPayer();
        job.step([&] { job.printer.newPage(); });
    }
    return unread;
}

QString unreadRecordsText(const QStringList& numberTexts)
{
    return QStringLiteral("Az alábbi rekordszámú címzettek adatai nem olvashatók, ezért kimaradtak a "
                          "nyomtatásból:\r\n") +
           numberTexts.join(QStringLiteral(", "));
}

void reportUnreadRecords(Dialogs& dialogs, const QStringList& numberTexts)
{
    if (!numberTexts.isEmpty())
        dialogs.message(unreadRecordsText(numberTexts), MsgButtons::Ok, MsgIcon::Exclamation, UnreadRecordsTitle);
}

QStringList returnReceiptAddressee(const NevekRekord& payer)
{
    const QString townLine = payer.KulfCim != 0
                                 ? payer.Nev2.trimmed() + QStringLiteral(", ") + payer.Helyseg.trimmed()
                                 : payer.Irszam.trimmed() + u' ' + payer.Helyseg.trimmed();
    return {payer.Nev.trimmed(), townLine, payer.Cim.trimmed()};
}

QStringList documentReceiptAddressee(const NevekRekord& payer)
{
    // The empty fourth entry keeps the list at four lines; a foreign address prints no postcode.
    if (payer.KulfCim != 0)
        return {payer.Nev.trimmed(), payer.Nev2.trimmed() + QStringLiteral(", ") + payer.Helyseg.trimmed(),
                payer.Cim.trimmed(), QString()};
    return {payer.Nev.trimmed(), payer.Helyseg.trimmed(), payer.Cim.trimmed(), payer.Irszam.trimmed()};
}

}  // namespace lorvanta::receipts
