// Pictures on real CUPS queues: in colour on a printer that prints colour, in grey on one that does not.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>

#include <memory>

#include "capture_support.h"
#include "mainwindow_support.h"

using namespace lorvanta;
using namespace lorvanta::test;

namespace {

constexpr int EnvelopeTab = 3;
const QString ColourPpd = QStringLiteral("/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd");

bool runQuietly(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// A capture queue of this test's own that filters its jobs through a PPD; removed with the object.
class FilteredCaptureQueue {
public:
    explicit FilteredCaptureQueue(const QString& ppd)
        : name(QStringLiteral("LorvantaSzines%1").arg(QCoreApplication::applicationPid()))
    {
        if (!QFile::exists(ppd))
            m_missing = QStringLiteral("no PPD ") + ppd;
        else if (!runQuietly(QStringLiteral("lpadmin"), {QStringLiteral("-p"), name, QStringLiteral("-E"),
                                                         QStringLiteral("-v"), QStringLiteral("capture:/"),
                                                         QStringLiteral("-P"), ppd}))
            m_missing = QStringLiteral("the queue could not be added (lpadmin needs root)");
    }
    ~FilteredCaptureQueue()
    {
        if (m_missing.isEmpty())
            runQuietly(QStringLiteral("lpadmin"), {QStringLiteral("-x"), name});
    }
    FilteredCaptureQueue(const FilteredCaptureQueue&) = delete;
    FilteredCaptureQueue& operator=(const FilteredCaptureQueue&) = delete;

    // Why the queue cannot be used, "" when it can.
    const QString& missing() const { return m_missing; }

    const QString name;

private:
    QString m_missing;
};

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
        main.NyomtatoIndex = qint16(backend->printerNames().indexOf(queue));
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

    // Prints the envelope through "&Nyomtatás" and the printer dialog; the landed job's file.
    QString print(const QString& queue, const QString& captureDir)
    {
        const CaptureJobs jobs(captureDir);
        dialogs.queuePrinterOk(queue);
        window->button(QStringLiteral("cmdPrint"))->click();
        EXPECT_TRUE(dialogs.messages().isEmpty());
        EXPECT_GT(backend->lastJobId(), 0);
        return jobs.job(backend->lastJobId());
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
    const CaptureQueue capture;
    REQUIRE_HERE(capture.missing().toStdString());
    const FilteredCaptureQueue colour(ColourPpd);
    REQUIRE_HERE(colour.missing().toStdString());

    struct Case {
        const char* what;
        QString queue;
        std::string shades;
    };
    // The colour PDF printer prints colour by default; CUPS reports the raw capture queue as a
    // printer without colour.
    const std::vector<Case> cases = {{"colour PPD", colour.name, "colour"}, {"raw queue", capture.name, "grey"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString addressee = uniqueWord(QStringLiteral("Szines"));
        CupsEnvelopeWindow w(c.queue, addressee);
        const QString job = w.print(c.queue, capture.dir);
        ASSERT_FALSE(job.isEmpty()) << "the job did not arrive";
        EXPECT_TRUE(pdfText(job).contains(addressee));
        EXPECT_EQ(pictureShades(job), c.shades);
    }
}
