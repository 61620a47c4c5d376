// The yellow slip from "&Nyomtatás" to the PDF that a real CUPS queue receives.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTabWidget>
#include <QUuid>

#include "capture_support.h"
#include "common/printer/pdfprinterbackend.h"
#include "pdf_support.h"
#include "slip_support.h"

using namespace lorvanta;
using namespace lorvanta::test;

namespace {

// One expected word of the slip, looked up in the PDF by text and corner. One word per printed
// line is enough, because the corner of the first word is the corner of the line.
struct Item {
    QString firstWord;
    double x;  // stored position + the item's constant (+ the feed's page offset)
    double y;
};

// The payer as a click in the list fills the slip's tab.
void fillPayer(FrmLorvanta& w)
{
    w.setText(QStringLiteral("txNev"), QStringLiteral("Kovács Éva"));
    w.setText(QStringLiteral("txIrszam"), QStringLiteral("9021"));
    w.setText(QStringLiteral("txCim1"), QStringLiteral("Győr"));
    w.setText(QStringLiteral("txCim2"), QStringLiteral("Árpád út 12."));
    w.setText(QStringLiteral("txBefizAzonosito"), QStringLiteral("AZ-4711"));
    w.setText(QStringLiteral("Kozlemeny1"), QStringLiteral("Tagdíj"));
    w.setText(QStringLiteral("txtKozl3sor(0)"), QStringLiteral("Harmadik"));
    w.setText(QStringLiteral("Kozlemeny2"), QStringLiteral("Utolsó"));
    w.setText(QStringLiteral("txtJogcim1"), QStringLiteral("Jogcím"));
    w.setText(QStringLiteral("txtJogcim2"), QStringLiteral("Harmadiksor"));
    w.setText(QStringLiteral("txtFizHatIdo"), QStringLiteral("Határidő"));
    // With this box at 1 the identifier would take the third line of the payment title, and
    // "Harmadiksor" would not be printed.
    w.setValue(QStringLiteral("chkBefAzonMasolasa"), 0);
}

// The items of the slip with slipSettings(), first word of each, without the page offset.
QVector<Item> slipItems(bool allo, double lineHeightMm)
{
    // The constants count in the "Álló" feed alone: the amount stands at x 10 + 10 = 20 there and
    // at 10 in the other feed.
    const auto k = [&](double constant) { return allo ? constant : 0.0; };
    // 79 mm or 77 mm, measured like the other positions without the page offset.
    const double nameY = 75 + (allo ? 4 : 2);
    // The expected texts are what the slip makes of the fields: "2345" gets its stars, "Győr"
    // becomes "GYŐR". "Harmadiksor" is the third line of the payment title, hence two line heights
    // below 45.
    return {
        {QStringLiteral("***2345***"), 10 + k(10), 20 + k(1)},
        {QStringLiteral("Tagdíj"), 15.5 + k(10), 60 + k(2)},
        {QStringLiteral("*Kettőezer-"), 5 + k(8), 30 + k(2)},
        {QStringLiteral("háromszáznegyvenöt*"), 5 + k(8), 36 + k(1)},
        {QStringLiteral("AZ-4711"), 130 + k(7), 10},
        {QStringLiteral("Jogcím"), 100 + k(7), 45},
        {QStringLiteral("Harmadiksor"), 100 + k(7), 45 + 2 * lineHeightMm},
        {QStringLiteral("Kovács"), 3 + k(5), nameY},
        {QStringLiteral("GYŐR"), 3 + k(5), nameY + lineHeightMm},
        {QStringLiteral("9021"), 3 + k(5), 95},
        {QStringLiteral("Kovács"), 150 + k(5), nameY},
        {QStringLiteral("9021"), 150 + k(5), 95},
    };
}

// True when some word of the page has that text at that corner.
bool printedAt(const QVector<PdfWord>& words, const QString& text, QPointF corner)
{
    // A word with the right text at another place must not end the search: "Kovács" and "9021"
    // stand on the slip twice, near x 3 and near x 150.
    for (const PdfWord& word : words) {
        if (word.text == text && qAbs(word.corner.x() - corner.x()) <= ToleranceMm
            && qAbs(word.corner.y() - corner.y()) <= ToleranceMm)
            return true;
    }
    return false;
}

// One line per word with its corner, so that a failed lookup shows where the words really landed.
QString describe(const QVector<PdfWord>& words)
{
    QString text;
    for (const PdfWord& word : words)
        text += QStringLiteral("%1 (%2, %3)\n").arg(word.text).arg(word.corner.x()).arg(word.corner.y());
    return text;
}

}  // namespace

TEST(YellowSlipCups, PrintButtonSendsTheSlipToARealQueueInBothFeeds)
{
    const CaptureQueue capture;
    REQUIRE_HERE(capture.missing().toStdString());
    // Both names are references into capture, which has to live as long as they are used.
    const QString& queue = capture.name;
    const QString& captureDir = capture.dir;

    TempProgramFolder folder;
    resetKozos();
    Beallitas settings = slipSettings();
    // Moves the "Álló" slip 3 mm to the left, from 78 to 75; the other feed has no page offset to
    // correct.
    settings.Vkorrekcio = -3;
    writeSettings(settings);
    // Shared with the printer, because the test later asks the same backend for the job number,
    // the printable origin and the line height.
    auto backend = std::make_shared<PdfPrinterBackend>();
    Printer printer(backend);
    printer.askPrintersNow();
    ASSERT_TRUE(printer.printers().contains(queue)) << printer.printers().join(QStringLiteral(", ")).toStdString();
    ScriptedDialogs dialogs;
    FrmLorvanta window(printer, dialogs);

    window.tabs()->setCurrentIndex(0);
    fillPayer(window);
    window.setText(QStringLiteral("txOsszeg"), QStringLiteral("2345"));
    // The test sets the figures alone; the window itself splits 2345 into these two lines of
    // words.
    ASSERT_EQ(window.text(QStringLiteral("txtSzoveg21")), QStringLiteral("Kettőezer-"));
    ASSERT_EQ(window.text(QStringLiteral("txtSzoveg11")), QStringLiteral("háromszáznegyvenöt"));

    // Other tests print to the same queue: this test's slips carry a notice line of their own.
    const QString ownNotice = QStringLiteral("Sajat") + QUuid::createUuid().toString(QUuid::Id128).left(10);
    // Replaces the "Utolsó" of fillPayer. slipItems does not list this line, so its changing text
    // needs no expectation.
    window.setText(QStringLiteral("Kozlemeny2"), ownNotice);
    CaptureJobs jobs(captureDir);
    for (const bool allo : {true, false}) {
        SCOPED_TRACE(allo ? "Álló" : "Fekvő");
        window.setSelected(allo ? QStringLiteral("OpOrientacioAllo") : QStringLiteral("OpOrientacioFekvo"), true);
        // The answer has to wait in the queue before the click, since the printer is asked for
        // while the click runs.
        dialogs.queuePrinterOk(queue);
        window.button(QStringLiteral("cmdPrint"))->click();
        EXPECT_EQ(printer.deviceName(), queue);

        // The job number of this very print picks its file among those that arrive in the folder.
        const QString job = jobs.job(backend->lastJobId());
        ASSERT_FALSE(job.isEmpty()) << "job " << backend->lastJobId() << " did not arrive in "
                                    << captureDir.toStdString();
        const PdfPage page = pdfInfo(job);
        EXPECT_EQ(page.pages, 1);
        // Has to describe the page the window asked for, because the printable origin is worked
        // out from it.
        PageSetup setup;
        if (allo) {
            setup.orientation = 2;
            setup.sizeMm = QSizeF(297, 210);
            EXPECT_NEAR(page.sizeMm.width(), 210.0, 0.5);  // upright A4, the landscape page turned onto it
            EXPECT_NEAR(page.sizeMm.height(), 297.0, 0.5);
        } else {
            setup.paperSize = 256;
            setup.sizeMm = QSizeF(210, 105);
            EXPECT_NEAR(page.sizeMm.width(), 210.0, 0.5);  // a queue without a driver: at the top of upright A4
            EXPECT_NEAR(page.sizeMm.height(), 297.0, 0.5);
        }
        const QPointF origin = backend->printableOriginMm(queue, setup);
        // Without the origin, the left "Kovács" in the "Álló" feed is expected at x 75 + 8 = 83
        // and y 48 + 79 = 127.
        const QPointF offset = allo ? QPointF(78 - 3, 48) : QPointF(0, 0);
        FontSpec text{QStringLiteral("Arial"), 10};
        const double lineHeight = backend->lineHeightMm(queue, text);

        // The "Álló" slip reaches x 75 + 155 = 230, more than the 210 mm width of the upright
        // sheet, so its words are needed in the coordinates of the landscape page.
        const QVector<PdfWord> words = pdfWords(job, 1, allo);
        for (const Item& item : slipItems(allo, lineHeight)) {
            SCOPED_TRACE(item.firstWord.toStdString());
            EXPECT_TRUE(printedAt(words, item.firstWord, origin + offset + QPointF(item.x, item.y)))
                << "expected at " << (origin + offset).x() + item.x << ", " << (origin + offset).y() + item.y
                << "\n" << describe(words).toStdString();
        }
    }
    resetKozos();
}
