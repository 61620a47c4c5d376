// Return receipts for the selected payers, one page each, in both feeds.

#include "common/apperror.h"
#include "common/kozos.h"
#include "common/listview.h"
#include "common/printer/printer.h"
#include "common/recordfile.h"
#include "mainwindow/frmlorvanta.h"
#include "print/printframe.h"
#include "print/receipts/receiptprint.h"
#include "print/receipts/returnreceiptform.h"

namespace lorvanta {

using namespace printframe;
using namespace receipts;

// Skips failing statements; a payer whose record cannot be read is left out and named afterwards.
void FrmLorvanta::PrintCsAlloTerti()
{
    QStringList unread;
    runPrintRoutine(printer(), dialogs(), FailureStyle::SkipFailingStatements, [&](PrintJob& job) {
        job.step([&] { readMainSettings(job.files, MainSettingsLower); });
        job.step([&] { choosePrinter(job.printer, kozos().Beall, DefaultTracking::Without); });
        job.files.closeAll();
        job.step([&] { readSettingsInto(job.files, kozos().TertiBeall); });
        PayerFiles payers;
        job.step([&] { payers = openPayerFiles(job.files); });
        QStringList numbers;
        job.step([&] { numbers = batchRecordTexts(*listView(QStringLiteral("ListView1"))); });
        const ReturnReceiptTab tab(*this);
        ReturnReceiptForm form(job, BatchAlloFeed, kozos().TertiBeall);
        unread = forEachReadablePayer(job, payers, numbers, [&] {
            form.setUpPage();
            form.print(tab, ReturnReceiptAddressee::fromRecords(kozos().AktNevek, kozos().AktKozl3sor));
        });
        job.step([&] { endDocument(job.printer, job.files); });
    });
    reportUnreadRecords(dialogs(), unread);
}

// Cancels at the first failure, a record that cannot be read included, and says why.
void FrmLorvanta::PrintCsFekvoTerti()
{
    runPrintRoutine(printer(), dialogs(), FailureStyle::CancelWithErrorNumber, [&](PrintJob& job) {
        choosePrinter(job.printer, readMainSettings(job.files, MainSettingsLower), DefaultTracking::With);
        job.files.closeAll();
        ReturnReceiptForm form(job, BatchFekvoFeed, readSettingsInto(job.files, kozos().TertiBeall));
        const PayerFiles payers = openPayerFiles(job.files);
        const int recordCount = payers.nevek->count();
        const QStringList numbers = batchRecordTexts(*listView(QStringLiteral("ListView1")));
        if (numbers.size() > recordCount + 1)  // more rows than the list of numbers has room for
            throw AppError(ErrorNumber::SubscriptOutOfRange);
        const ReturnReceiptTab tab(*this);
        for (const QString& number : numbers) {
            readPayer(payers, recordCount, number);
            form.setUpPage();
            form.print(tab, ReturnReceiptAddressee::fromRecords(kozos().AktNevek, kozos().AktKozl3sor));
            job.printer.newPage();
        }
        endDocument(job.printer, job.files);
    });
}

}  // namespace lorvanta
