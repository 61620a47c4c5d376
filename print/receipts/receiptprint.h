#pragma once

// What the return-receipt routines share: statements guarded one by one, the settings records,
// reading the payers of a batch and the addressee lines of a batch record.

#include <QString>
#include <QStringList>

#include <functional>

#include "common/recordfile.h"
#include "common/records.h"
#include "print/printframe.h"

namespace lorvanta {

class Dialogs;
class FrmLorvanta;

namespace receipts {

using printframe::PayerFiles;
using printframe::PrintJob;

// Placing a text as separate statements (CurrentX, CurrentY, Print), each a step of the job, so
// that in the skipping style one refused statement does not take the others with it.
void place(PrintJob& job, double x, double y, const QString& text);
void placeBlock(PrintJob& job, double x, double y, const QStringList& lines);

// Font name (trimmed) and size as two steps.
void setFont(PrintJob& job, const QString& name, qint16 points);

// A position from a 4-byte float field plus a whole constant, summed in single precision.
double floatPosition(float stored, int constant);

// Record 1 of a settings file into its Kozos member; the file stays open until closeAll.
template <Record T>
const T& readSettingsInto(printframe::PrintFiles& files, T& member)
{
    member = files.open(QString::fromLatin1(T::FileName), T::Length).template read<T>(1);
    return member;
}

// The payer of a record-number text into Kozos::AktNevek and AktKozl3sor. A text that is not a
// whole number fails (13, 6); a number outside the records of nevek1.dat fails with 63 and leaves
// both records as they were.
void readPayer(const PayerFiles& payers, int recordCount, const QString& numberText);

// The batch loop of the routines that skip failing statements: a payer whose record cannot be read
// is left out (never printed with the previous payer's data) and its number returned; every other
// payer is printed and followed by NewPage.
QStringList forEachReadablePayer(PrintJob& job, const PayerFiles& payers, const QStringList& numberTexts,
                                 const std::function<void()>& printPayer);

// Names the left-out rows in one message; nothing when none was left out.
void reportUnreadRecords(Dialogs& dialogs, const QStringList& numberTexts);
QString unreadRecordsText(const QStringList& numberTexts);
inline const QString UnreadRecordsTitle = QStringLiteral("Figyelem!");

// The addressee of a batch record, as the payer-list click puts it on the tabs: a foreign address
// shows its street (Nev2) before "postcode town".
QStringList returnReceiptAddressee(const NevekRekord& payer);    // name, town line, street
QStringList documentReceiptAddressee(const NevekRekord& payer);  // name, town, street, postcode

}  // namespace receipts

}  // namespace lorvanta
