// A print that fails after the printer dialog, through a real CUPS queue: it is told, and no job
// of it reaches the queue. Other tests print to the same queue at the same time, so the slips are
// told apart by a name of their own.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTabWidget>

#include "capture_support.h"
#include "common/printer/pdfprinterbackend.h"
#include "pdf_support.h"
#include "slip_support.h"

using namespace lorvanta;
using namespace lorvanta::test;

TEST(PrintFailureCups, AnOverflowingCorrectionIsToldAndSendsNoJob)
{
    const CaptureQueue capture;
    REQUIRE_HERE(capture.missing().toStdString());
    const QString& queue = capture.name;
    const QString& captureDir = capture.dir;

    TempProgramFolder folder;
    resetKozos();
    Beallitas settings = slipSettings();
    settings.Vkorrekcio = 32767;
    writeSettings(settings);
    Printer printer(std::make_shared<PdfPrinterBackend>());
    printer.askPrintersNow();
    ASSERT_TRUE(printer.printers().contains(queue));
    ScriptedDialogs dialogs;
    FrmLorvanta window(printer, dialogs);
    CaptureJobs jobs(captureDir);

    const QString failedName = uniqueWord(QStringLiteral("Hibas"));
    const QString soundName = uniqueWord(QStringLiteral("Rendben"));
    window.tabs()->setCurrentIndex(0);
    window.setSelected(QStringLiteral("OpOrientacioAllo"), true);
    window.setText(QStringLiteral("txOsszeg"), QStringLiteral("2345"));
    const auto print = [&](const QString& name) {
        window.setText(QStringLiteral("txNev"), name);
        dialogs.queuePrinterOk(queue);
        window.button(QStringLiteral("cmdPrint"))->click();
    };
    print(failedName);
    expectErrorNumberMessage(dialogs, ErrorNumber::Overflow, MsgIcon::Exclamation);
    EXPECT_FALSE(printer.documentOpen());

    // A sound print after it: the queue keeps the order of its jobs, so once this slip is there, a
    // job of the failed one would be there before it.
    settings.Vkorrekcio = 0;
    writeSettings(settings);
    dialogs.clearCalls();
    print(soundName);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    QStringList before;
    ASSERT_FALSE(jobs.nextHolding(soundName, &before).isEmpty())
        << "the sound slip did not arrive in " << captureDir.toStdString();
    EXPECT_TRUE(before.filter(failedName).isEmpty());
    resetKozos();
}
