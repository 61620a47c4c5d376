// Pictures on real CUPS queues: in colour on a printer that prints colour, in grey on one that does not.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>

#include <functional>
#include <memory>

#include "cupswindow_support.h"
#include "pdf_support.h"
#include "privatecups_support.h"

using namespace lorvanta;
using namespace lorvanta::test;

namespace {

constexpr int EnvelopeTab = 3;
const QString ColourPpd = QStringLiteral("/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd");

BoritekBeallitas envelopeSettings()
{
    BoritekBeallitas s;
    for (int size = 1; size <= 3; ++size)
        s.Meretek[size] = {10, 12, 60, 80};
    s.BetuTipus = QStringLiteral("Arial");
    s.CimzettBetuMeret = 12;
    s.FeladoBetuMeret = 10;
    return s;
}

// Red, green and blue stripes side by side.
QImage stripes()
{
    QImage picture(300, 100, QImage::Format_RGB32);
    const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
    for (int x = 0; x < picture.width(); ++x) {
        for (int y = 0; y < picture.height(); ++y)
            picture.setPixel(x, y, colours[x / 100]);
    }
    return picture;
}

// The main window on the envelope tab with the striped picture to print, printing on CUPS through the PDF
// back end.
struct CupsEnvelopeWindow : RealPrinterWindow<PdfPrinterBackend> {
    explicit CupsEnvelopeWindow(const QString& queue, const QString& addressee)
    {
        Beallitas main;
        main.NyomtatoIndex = qint16(askedPrinters(*backend).indexOf(queue));
        writeSettings(main);
        writeSettings(envelopeSettings());
        open();
        window->tabs()->setCurrentIndex(EnvelopeTab);
        window->setSelected(QStringLiteral("OpOrientacioAllo"), true);
        window->setSelected(QStringLiteral("OpB2"), true);
        window->setText(QStringLiteral("txtBoritekCimzettNev"), addressee);

        const QString picture = folder.file(QStringLiteral("kep.png"));
        EXPECT_TRUE(stripes().save(picture, "PNG"));
        window->control<QScrollBar>(QStringLiteral("HScroll1"))->setValue(1900);
        kozos().KepUtvonal = picture;
        window->HScroll1_Change();
        window->setValue(QStringLiteral("chkKepPrint"), 1);
    }

    // Prints the envelope through "&Nyomtatás" and the printer dialog; the job's id.
    int print(const QString& queue)
    {
        dialogs.queuePrinterOk(queue);
        window->button(QStringLiteral("cmdPrint"))->click();
        EXPECT_TRUE(dialogs.messages().isEmpty());
        return backend->lastJobId();
    }
};

// Each picture of the PDF as the printer gets it: "colour", or "grey" when every pixel is a shade of grey.
std::string pictureShades(const QString& pdf)
{
    const QTemporaryDir dir;
    run(QStringLiteral("pdfimages"), {QStringLiteral("-png"), pdf, dir.filePath(QStringLiteral("kep"))});
    QStringList shades;
    for (const QFileInfo& picture : QDir(dir.path()).entryInfoList(QDir::Files, QDir::Name))
        shades.append(QImage(picture.filePath()).allGray() ? QStringLiteral("grey") : QStringLiteral("colour"));
    return shades.join(u' ').toStdString();
}

}  // namespace

TEST(ColourPrintCups, APictureKeepsItsColourOnAColourPrinterAndTurnsGreyOnAGreyOne)
{
    REQUIRE_HERE(havePoppler() ? "" : "poppler-utils not installed");
    REQUIRE_HERE(QFile::exists(ColourPpd) ? "" : "no PPD (cups-filters)");
    REQUIRE_HERE(QFile::exists(QStringLiteral("/usr/lib/cups/backend/capture")) ? "" : "no capture backend (cups-capture-printer)");
    PrivateCups cups;
    REQUIRE_HERE(cups.missing().toStdString());
    QTemporaryDir out;
    const QString colour = queueName("Szines");
    const QString raw = queueName("Nyers");
    ASSERT_TRUE(cups.addDriverQueue(colour, ColourPpd, out.filePath(QStringLiteral("szines.pdf"))));
    ASSERT_TRUE(cups.addRawCaptureQueue(raw, out.path()));

    struct Case {
        const char* what;
        QString queue;
        std::function<QString(int job)> received;
        std::string shades;
    };
    // The colour PDF printer prints colour by default; CUPS reports the raw capture queue as a
    // printer without colour.
    const std::vector<Case> cases = {
        {"colour PPD", colour, [&](int) { return out.filePath(QStringLiteral("szines.pdf")); }, "colour"},
        {"raw queue", raw, [&](int job) { return out.filePath(QStringLiteral("job-%1.pdf").arg(job)); }, "grey"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString addressee = QStringLiteral("Szines");
        CupsEnvelopeWindow w(c.queue, addressee);
        const int job = w.print(c.queue);
        ASSERT_GT(job, 0);
        ASSERT_EQ(cups.waitUntilDone(job), QStringLiteral("completed")) << cups.errorLog().toStdString();
        const QString received = c.received(job);
        ASSERT_TRUE(QFile::exists(received)) << "the job did not arrive";
        EXPECT_TRUE(pdfText(received).contains(addressee));
        EXPECT_EQ(pictureShades(received), c.shades);
    }
}
