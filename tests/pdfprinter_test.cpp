/*
 * Prints through PdfPrinterBackend, into a PDF file or onto a real CUPS queue, and judges the
 * result by reading the PDF back with poppler-utils. The two layout tests share one path:
 * printLandscapeSample() draws and returns where each word belongs, landscapeA4Origin() supplies
 * the offset of the printable corner, and expectLandscapeSample() compares their sum with the
 * words found in the file. Other tests check what a dropped document leaves behind, how a job for
 * an unknown queue fails and what the printer dialog changes. Tests hand REQUIRE_HERE the reason
 * they cannot run on this machine, an empty text when there is none.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPrintDialog>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <QScopeGuard>

#include "common/apperror.h"
#include "common/printer/cupsjob.h"
#include "common/printer/printer.h"
#include "common/qtdialogs.h"
#include "common/printer/pdfprinterbackend.h"
#include "capture_support.h"
#include "window_support.h"
#include "pdf_support.h"
#include "testsupport.h"

using namespace lorvanta;
using namespace lorvanta::test;

namespace {

constexpr double MmPerPoint = MmPerPdfPoint;

// The expected top-left corner of a word, in millimetres from the page's printable corner, not
// from the edge of the paper: expectLandscapeSample() adds the origin.
struct Placement {
    QString word;
    double x;
    double y;
};

// Prints a landscape A4 page: a first word placed with line advance, a word printed on the same line
// behind it, and a word on the line below.
QVector<Placement> printLandscapeSample(Printer& printer)
{
    // Set before any position, so that the coordinates below and the measured width and height are
    // all in millimetres.
    printer.setScaleMode(Printer::ScaleMillimetres);
    printer.setOrientation(2);
    // The PDF is expected to carry LiberationSerif for this font name, see the end of
    // expectLandscapeSample().
    printer.setFontName(QStringLiteral("Times New Roman CE"));
    printer.setFontSize(14);
    printer.setCurrentX(42.5);
    printer.setCurrentY(31.0);
    // Measured after the font is set and with the trailing space included, so this is where the
    // second word starts, not where the first one's letters end.
    const double behind = 42.5 + printer.textWidth(QStringLiteral("Lorvanta "));
    printer.printNoAdvance(QStringLiteral("Lorvanta "));
    printer.print(QStringLiteral("Győr"));
    // One line height is enough: printNoAdvance() stays on the line and the print() after it is
    // what ends it. Setting CurrentX afterwards moves the third word sideways without touching
    // that height.
    const double below = 31.0 + printer.textHeight();
    printer.setCurrentX(100);
    printer.print(QStringLiteral("Kőszeg"));
    printer.endDoc();
    return {{QStringLiteral("Lorvanta"), 42.5, 31.0},
            {QStringLiteral("Győr"), behind, 31.0},
            {QStringLiteral("Kőszeg"), 100, below}};
}

// The landscape page lies on the upright A4 sheet a quarter turn anticlockwise, each word at its place from the
// page's printable corner.
void expectLandscapeSample(const QString& pdf, const QVector<Placement>& placements, QPointF origin)
{
    // The sheet is expected upright, 210 x 297, although the document was printed as landscape:
    // the turn is in the content, not in the page size.
    const PdfPage page = pdfInfo(pdf);
    EXPECT_EQ(page.pages, 1);
    EXPECT_NEAR(page.sizeMm.width(), 210.0, 0.5);
    EXPECT_NEAR(page.sizeMm.height(), 297.0, 0.5);

    // Converts from the sheet to the turned page. With an origin of 5 mm, a word placed at x 42.5
    // belongs 47.5 mm from the page's left edge, so its box ends 297 - 47.5 = 249.5 mm down the
    // sheet.
    const QHash<QString, QPointF> corners = turnedPageWordCorners(pdf);
    for (const Placement& placement : placements) {
        SCOPED_TRACE(placement.word.toStdString());
        // A missing word would otherwise read as the corner (0, 0). The assertion leaves this
        // helper, not the calling test.
        ASSERT_TRUE(corners.contains(placement.word));
        EXPECT_NEAR(corners[placement.word].x(), origin.x() + placement.x, ToleranceMm);
        EXPECT_NEAR(corners[placement.word].y(), origin.y() + placement.y, ToleranceMm);
    }
    EXPECT_TRUE(fontsOf(pdf).contains(QStringLiteral("LiberationSerif"))) << fontsOf(pdf).toStdString();
}

// The origin goes into the expected positions, so a wild value could go unnoticed there; the
// bounds of 0 to 25 mm check it on its own. They are EXPECTs because a fatal assertion cannot be
// used in a function that returns a value.
QPointF landscapeA4Origin(const PdfPrinterBackend& backend, const QString& printer)
{
    PageSetup page;
    page.orientation = 2;
    page.sizeMm = QSizeF(297, 210);
    const QPointF origin = backend.printableOriginMm(printer, page);
    EXPECT_GE(origin.x(), 0.0);
    EXPECT_LT(origin.x(), 25.0);
    EXPECT_GE(origin.y(), 0.0);
    EXPECT_LT(origin.y(), 25.0);
    return origin;
}

}  // namespace

TEST(PdfPrinter, PrintsTextAtItsMillimetresIntoAPdfFile)
{
    REQUIRE_HERE(havePoppler() ? "" : "poppler-utils not installed");
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("lap.pdf"));
    auto backend = PdfPrinterBackend::forPdfFile(pdf);
    Printer printer(backend);

    const QVector<Placement> placements = printLandscapeSample(printer);
    expectLandscapeSample(pdf, placements, landscapeA4Origin(*backend, PdfPrinterBackend::PdfPrinterName));
    // After endDoc() nothing may remain under the ".part" name beside the finished file.
    EXPECT_FALSE(QFile::exists(pdf + QStringLiteral(".part")));
}

TEST(PdfPrinter, PagesOfOnePdfDocumentKeepTheirOwnSetUpAndKillDocLeavesNoFile)
{
    REQUIRE_HERE(havePoppler() ? "" : "poppler-utils not installed");
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("csomag.pdf"));
    auto backend = PdfPrinterBackend::forPdfFile(pdf);
    Printer printer(backend);
    printer.setScaleMode(Printer::ScaleMillimetres);

    // Starts a document that killDoc() then drops. The same printer and the same path serve the
    // next document, so the drop must not spoil what follows.
    printer.print(QStringLiteral("eldobva"));
    printer.killDoc();
    EXPECT_FALSE(QFile::exists(pdf));
    // The whole folder is listed, so a leftover under another name is caught too.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());

    // The custom size is set before the first page and expected on both: 165 x 105 mm is about
    // 467.7 x 297.6 points.
    printer.setWidth(165);
    printer.setHeight(105);
    printer.print(QStringLiteral("első"));
    printer.newPage();
    printer.print(QStringLiteral("második"));
    // Nothing is printed after this newPage(), so endDoc() is expected to leave two pages, not a
    // blank third.
    printer.newPage();
    printer.endDoc();
    EXPECT_EQ(pdfInfo(pdf).pages, 2);
    // With a page range pdfinfo reports a size for each page ("Page 1 size:"), a form the pattern
    // in pdfInfo() does not match.
    const QString info = run(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                         QStringLiteral("2"), pdf});
    const QRegularExpression pageSize(QStringLiteral(R"re(Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts)re"));
    // Counts the sizes found: without it, a pattern that matched nothing would let the test pass
    // with no size compared.
    int checked = 0;
    for (auto match = pageSize.globalMatch(info); match.hasNext(); ++checked) {
        const QRegularExpressionMatch m = match.next();
        EXPECT_NEAR(m.captured(1).toDouble() * MmPerPoint, 165.0, 0.5);
        EXPECT_NEAR(m.captured(2).toDouble() * MmPerPoint, 105.0, 0.5);
    }
    EXPECT_EQ(checked, 2);
}

TEST(PdfPrinter, PrintsAtItsMillimetresThroughARealCupsQueue)
{
    const CaptureQueue capture;
    REQUIRE_HERE(capture.missing().toStdString());
    const QString& queue = capture.name;
    const QString& captureDir = capture.dir;

    auto backend = std::make_shared<PdfPrinterBackend>();
    Printer printer(backend);
    printer.askPrintersNow();
    ASSERT_TRUE(printer.printers().contains(queue)) << printer.printers().join(QStringLiteral(", ")).toStdString();
    printer.setTrackDefault(false);
    printer.setCurrentPrinter(queue);

    CaptureJobs jobs(captureDir);
    const QVector<Placement> placements = printLandscapeSample(printer);
    // The id is read after endDoc() has run inside printLandscapeSample(). Waiting for that id
    // keeps jobs of other tests on the same queue out of the comparison.
    const QString job = jobs.job(backend->lastJobId());
    ASSERT_FALSE(job.isEmpty()) << "job " << backend->lastJobId() << " did not arrive in "
                                << captureDir.toStdString();
    expectLandscapeSample(job, placements, landscapeA4Origin(*backend, queue));
}

TEST(PdfPrinter, ADocumentThatDoesNotEndWithEndDocNeverReachesARealQueue)
{
    const CaptureQueue queue;
    REQUIRE_HERE(queue.missing().toStdString());
    // The document's own file goes to the temporary folder: it must be gone however the document ends.
    QTemporaryDir temp;
    const QByteArray savedTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    // Restores the variable even when an assertion leaves the test early. A null value means it
    // was not set at all, which differs from set but empty, so it is removed again.
    const auto restoreTemp = qScopeGuard([&] {
        if (savedTemp.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", savedTemp);
    });
    // Hidden files count as well, so a dot file left behind would show.
    const auto tempFiles = [&] { return QDir(temp.path()).entryList(QDir::Files | QDir::Hidden); };

    struct Case {
        const char* what;
        // Takes the owning pointer by reference, so that a case can destroy the printer in the
        // middle of its document.
        std::function<void(std::unique_ptr<Printer>&)> leave;
    };
    const std::vector<Case> cases = {
        {"KillDoc", [](std::unique_ptr<Printer>& printer) { printer->killDoc(); }},
        {"the printer object goes away", [](std::unique_ptr<Printer>& printer) { printer.reset(); }},
    };
    auto backend = std::make_shared<PdfPrinterBackend>();
    // Each call makes a new Printer on the shared backend, which therefore outlives the printer
    // that a case destroys.
    const auto onQueue = [&] {
        auto printer = std::make_unique<Printer>(backend);
        printer->setTrackDefault(false);
        printer->setCurrentPrinter(queue.name);
        return printer;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made before anything is printed: files already in the folder count as seen, later ones
        // as landed.
        CaptureJobs jobs(queue.dir);
        std::unique_ptr<Printer> printer = onQueue();
        const QString discarded = uniqueWord(QStringLiteral("Eldobva"));
        printer->setScaleMode(Printer::ScaleMillimetres);
        printer->print(discarded);
        printer->newPage();
        printer->print(discarded);
        // Two pages share one file. This also shows that the backend uses the folder set above,
        // without which the empty listing after leave() would prove nothing.
        EXPECT_EQ(tempFiles().size(), 1);
        c.leave(printer);
        EXPECT_EQ(tempFiles(), QStringList());

        // That a job never comes cannot be waited for directly. A control document is sent
        // afterwards instead: the queue prints in order, so once it has landed, the discarded one
        // would have landed before it.
        const QString control = uniqueWord(QStringLiteral("Ellenorzes"));
        std::unique_ptr<Printer> next = onQueue();
        expectNeverPrinted(jobs, printControlJob(*next, *backend, control), control, discarded);
    }
    EXPECT_EQ(tempFiles(), QStringList());
}

TEST(PdfPrinter, AJobForAPrinterCupsDoesNotHaveFailsNamingThePrinter)
{
    REQUIRE_HERE(CaptureQueue().missing().toStdString());  // a scheduler that answers
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("lap.pdf"));
    // The file exists, so the failure cannot come from a missing file.
    writeFile(file, "%PDF-1.4\n");
    const QString queue = QStringLiteral("Lorvanta-nincs-ilyen-nyomtato");
    try {
        submitCupsJob({queue, file, QStringLiteral("Lorvanta"), {}, {}, {}});
        ADD_FAILURE() << "CUPS took a job for a printer it does not have";
    } catch (const AppError& error) {
        EXPECT_EQ(error.number(), ErrorNumber::PrinterError);
        EXPECT_EQ(error.description(), printfailure::notInstalled(queue).description());
    }
}

TEST(PdfPrinter, PrinterDialogChoiceBecomesTheDefaultForTheRunAndItsCopiesTheNextDocuments)
{
    const QString queue = qEnvironmentVariable("LORVANTA_CAPTURE_PRINTER");
    REQUIRE_HERE(queue.isEmpty() ? "no capture printer (LORVANTA_CAPTURE_PRINTER)" : "");
    Printer printer(std::make_shared<PdfPrinterBackend>());
    printer.setCurrentPrinter(queue);
    QtDialogs dialogs;

    // Registered before showPrinter(), which does not return until the dialog is closed.
    whenModalShows([](QWidget* modal) {
        auto* dialog = qobject_cast<QPrintDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        auto* copies = dialog->findChild<QSpinBox*>(QStringLiteral("copies"));
        ASSERT_NE(copies, nullptr);
        copies->setValue(2);
        dialog->accept();
    });
    EXPECT_TRUE(dialogs.showPrinter(printer));
    EXPECT_EQ(printer.defaultPrinter(), queue);
    EXPECT_EQ(printer.deviceName(), queue);
    EXPECT_EQ(printer.documentOptions().copies, 2);

    // Cancelling must come back as false, the counterpart of the accepted dialog above.
    whenModalShows([](QWidget* modal) {
        auto* dialog = qobject_cast<QPrintDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->reject();
    });
    EXPECT_FALSE(dialogs.showPrinter(printer));
}
