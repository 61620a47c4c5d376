// The single return receipt, domestic or foreign, from the fields of its tab, in both feeds.

#include "common/kozos.h"
#include "mainwindow/frmlorvanta.h"
#include "print/printframe.h"
#include "print/receipts/receiptprint.h"
#include "print/receipts/returnreceiptform.h"

namespace lorvanta {

using namespace printframe;
using namespace receipts;

// Skips failing statements; the printer choice tracks the default.
void FrmLorvanta::PrintAlloTerti()
{
    runPrintRoutine(printer(), dialogs(), FailureStyle::SkipFailingStatements, [&](PrintJob& job) {
        job.step([&] { readMainSettings(job.files, MainSettingsLower); });
        job.step([&] { choosePrinter(job.printer, kozos().Beall, DefaultTracking::With); });
        job.files.closeAll();
        job.step([&] { readSettingsInto(job.files, kozos().TertiBeall); });
        ReturnReceiptForm form(job, SingleAlloFeed, kozos().TertiBeall);
        form.setUpPage();
        form.print(ReturnReceiptTab(*this), ReturnReceiptAddressee::fromScreen(*this));
        job.step([&] { endDocument(job.printer, job.files); });
    });
}

// Cancels at the first failure and says why.
void FrmLorvanta::PrintFekvoTerti()
{
    runPrintRoutine(printer(), dialogs(), FailureStyle::CancelWithErrorNumber, [&](PrintJob& job) {
        choosePrinter(job.printer, readMainSettings(job.files, MainSettingsLower), DefaultTracking::Without);
        job.files.closeAll();
        ReturnReceiptForm form(job, SingleFekvoFeed, readSettingsInto(job.files, kozos().TertiBeall));
        form.setUpPage();
        form.print(ReturnReceiptTab(*this), ReturnReceiptAddressee::fromScreen(*this));
        endDocument(job.printer, job.files);
    });
}

}  // namespace lorvanta
