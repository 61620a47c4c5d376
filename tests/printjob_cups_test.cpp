// Print routines that fail after drawing, on a real CUPS queue: nothing of theirs is printed.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTabWidget>

#include <memory>
#include <vector>

#include "formsettings.h"
#include "capture_support.h"
#include "cupswindow_support.h"
#include "common/listview.h"
#include "mainwindow_support.h"
#include "slipsettings.h"

using namespace lorvanta;
using namespace lorvanta::test;

namespace {

constexpr int CashOnDeliveryTab = 7;

// The PDF back end, remembering what the routine drew into its documents.
class WatchedQtBackend : public PdfPrinterBackend {
public:
    void drawText(double xMm, double yMm, const FontSpec& font, const QString& text) override
    {
        drawn.append(text);
        PdfPrinterBackend::drawText(xMm, yMm, font, text);
    }

    QStringList drawn;
};

// The main window on the cash-on-delivery tab, "Álló" feed, printing on the capture queue through
// the PDF back end.
struct CupsCardWindow : RealPrinterWindow<WatchedQtBackend> {
    CupsCardWindow(const QString& queue, Beallitas main, const RcsekkBeallitas& fonts,
                   const std::vector<TestPayer>& payers)
    {
        main.AlapNyomtato = 0;
        main.NyomtatoIndex = qint16(askedPrinters(*backend).indexOf(queue));
        writeSettings(main);
        writeSettings(fonts);
        writeSettings(codCardSettings());
        writePayers(payers);
        open();
        window->tabs()->setCurrentIndex(CashOnDeliveryTab);
        window->setSelected(QStringLiteral("OpOrientacioAllo"), true);
    }
};

RcsekkBeallitas cardFonts(qint16 textPoints)
{
    RcsekkBeallitas s = codCardFonts();
    s.BetuMeret2 = textPoints;
    return s;
}

bool anyDrawnContains(const QStringList& drawn, const QString& word)
{
    return std::any_of(drawn.begin(), drawn.end(), [&](const QString& text) { return text.contains(word); });
}

// The routine drew `discarded`, failed, left no document open, and nothing of it reached the queue.
void expectDrawnButNeverPrinted(CupsCardWindow& w, const CaptureJobs& jobs, const QString& discarded)
{
    EXPECT_TRUE(anyDrawnContains(w.backend->drawn, discarded)) << w.backend->drawn.join(u'|').toStdString();
    EXPECT_FALSE(w.printer->documentOpen());
    EXPECT_EQ(w.backend->lastJobId(), 0);
    const QString control = uniqueWord(QStringLiteral("Ellenorzes"));
    expectNeverPrinted(jobs, printControlJob(*w.printer, *w.backend, control), control, discarded);
}

}  // namespace

TEST(PrintJobCups, ACardWhoseTextFontFailsAfterItsFiguresSendsNothing)
{
    const CaptureQueue queue;
    REQUIRE_HERE(queue.missing().toStdString());
    // The figures print in their font; the texts' size of 0 points then fails the card.
    CupsCardWindow w(queue.name, slipSettings(), cardFonts(0), {{QStringLiteral("Kiss Anna")}});
    const QString amount = QString::number(QRandomGenerator::global()->bounded(2'000'000, 9'999'999));
    w.window->setText(QStringLiteral("txNev"), QStringLiteral("Kiss Anna"));
    w.window->setText(QStringLiteral("txUNev"), QStringLiteral("Kiss Anna"));
    w.window->setText(QStringLiteral("txUosszeg"), amount);

    CaptureJobs jobs(queue.dir);
    w.dialogs.queuePrinterOk(queue.name);
    w.window->button(QStringLiteral("cmdPrint"))->click();
    expectDrawnButNeverPrinted(w, jobs, amount);
}

TEST(PrintJobCups, ABatchFailingOnItsSecondCardSendsNotEvenTheFirst)
{
    const CaptureQueue queue;
    REQUIRE_HERE(queue.missing().toStdString());
    // The first card has no amount and prints whole; the second card's amount cannot be spelled in a
    // font of 0 points.
    Beallitas main = slipSettings();
    main.BetuMeret2 = 0;
    const QString first = uniqueWord(QStringLiteral("Eldobott"));
    CupsCardWindow w(queue.name, main, cardFonts(10),
                     {{first, QStringLiteral("Győr"), QStringLiteral("Fő utca 1."), QStringLiteral("9021"), 0},
                      {QStringLiteral("Nagy Béla"), QStringLiteral("Pécs"), QStringLiteral("Király utca 9."),
                       QStringLiteral("7621"), 1500}});
    ListView& list = *w.window->listView(QStringLiteral("ListView1"));
    list.setSortKey(2);
    list.setAscending(true);
    list.setSorted(true);
    selectOnlyRecords(list, {1, 2});

    CaptureJobs jobs(queue.dir);
    w.window->button(QStringLiteral("cmdCsPrint"))->click();
    expectDrawnButNeverPrinted(w, jobs, first);
}

TEST(PrintJobCups, ASingleCardWhoseWordsCannotBeLaidOutSendsNothingAndTellsItsNumber)
{
    const CaptureQueue queue;
    REQUIRE_HERE(queue.missing().toStdString());
    // The card prints in fonts of its own; its words are laid out in the slip's text font, which a new
    // settings file leaves at 0 points.
    Beallitas main = slipSettings();
    main.BetuMeret2 = 0;
    const QString payer = uniqueWord(QStringLiteral("Szavak"));
    CupsCardWindow w(queue.name, main, cardFonts(10), {{payer}});
    w.window->setText(QStringLiteral("txNev"), payer);
    w.window->setText(QStringLiteral("txUNev"), payer);
    w.window->setText(QStringLiteral("txUosszeg"), QStringLiteral("1500"));

    CaptureJobs jobs(queue.dir);
    w.dialogs.queuePrinterOk(queue.name);
    w.window->button(QStringLiteral("cmdPrint"))->click();
    EXPECT_TRUE(w.backend->drawn.isEmpty()) << w.backend->drawn.join(u'|').toStdString();
    EXPECT_EQ(w.backend->lastJobId(), 0);
    expectErrorNumberMessage(w.dialogs, ErrorNumber::InvalidPropertyValue, MsgIcon::Exclamation);
    const QString control = uniqueWord(QStringLiteral("Ellenorzes"));
    expectNeverPrinted(jobs, printControlJob(*w.printer, *w.backend, control), control, payer);
}
