#include "common/qtprinterbackend.h"

#include <filesystem>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPrinterInfo>
#include <QScopeGuard>
#include <QTemporaryFile>

#include "common/apperror.h"
#include "common/cupsjob.h"
#include "common/fontfamilies.h"
#include "common/printer.h"

namespace lorvanta {

namespace {

constexpr double MmPerInch = 25.4;
// Asking CUPS for its default printer takes milliseconds; the answer is reused this long.
constexpr qint64 SystemDefaultValidMs = 2000;

QPageLayout::Orientation qtOrientation(const PageSetup& page)
{
    return page.orientation == OrientationCode::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// The page as Qt wants it: a size in portrait terms and the orientation that turns it.
std::pair<QPageSize, QPageLayout::Orientation> qtPage(const PageSetup& page)
{
    switch (page.paperSize) {
    case PaperCode::A4: return {QPageSize(QPageSize::A4), qtOrientation(page)};
    case PaperCode::EnvelopeDL: return {QPageSize(QPageSize::EnvelopeDL), qtOrientation(page)};
    case PaperCode::EnvelopeC5: return {QPageSize(QPageSize::EnvelopeC5), qtOrientation(page)};
    default: break;
    }
    const QSizeF size = page.sizeMm;
    if (size.width() > size.height())
        return {QPageSize(size.transposed(), QPageSize::Millimeter), QPageLayout::Landscape};
    return {QPageSize(size, QPageSize::Millimeter), QPageLayout::Portrait};
}

QFont qtFont(const FontSpec& spec)
{
    QFont font(spec.family);
    font.setPointSizeF(spec.pointSize);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    return font;
}

[[noreturn]] void printerError(const QString& detail = {})
{
    throw AppError(ErrorNumber::PrinterError, detail);
}

bool applyPage(QPrinter& printer, const PageSetup& page)
{
    const auto [size, orientation] = qtPage(page);
    return printer.setPageSize(size) && printer.setPageOrientation(orientation);
}

// A new empty file in the system's temporary folder for a document on its way to CUPS ("" when
// none can be made).
QString reserveJobFile()
{
    QTemporaryFile file(QDir::temp().filePath(QStringLiteral("lorvanta-XXXXXX.job")));
    file.setAutoRemove(false);
    return file.open() ? file.fileName() : QString();
}

QByteArray cupsSides(QPrinter::DuplexMode duplex, QPageLayout::Orientation orientation)
{
    switch (duplex) {
    case QPrinter::DuplexNone: return "one-sided";
    case QPrinter::DuplexAuto:
        return orientation == QPageLayout::Portrait ? "two-sided-long-edge" : "two-sided-short-edge";
    case QPrinter::DuplexLongSide: return "two-sided-long-edge";
    case QPrinter::DuplexShortSide: return "two-sided-short-edge";
    }
    return "one-sided";
}

// The job with the options Qt's CUPS engine gives the same document: the paper and orientation of
// its last page and the printer's sides (one copy, no options of a print dialog).
CupsJob cupsJob(const QPrinter& printer, const QString& file)
{
    const QPageLayout layout = printer.pageLayout();
    CupsJob job{printer.printerName(), file, printer.docName(), {}};
    job.options.append({"media", layout.pageSize().key().toLocal8Bit()});
    job.options.append({"sides", cupsSides(printer.duplex(), layout.orientation())});
    if (layout.orientation() == QPageLayout::Landscape)
        job.options.append({"landscape", QByteArray()});
    return job;
}

}  // namespace

std::shared_ptr<PrinterBackend> makeQtPrinterBackend() { return std::make_shared<QtPrinterBackend>(); }

QtPrinterBackend::QtPrinterBackend() = default;

std::shared_ptr<QtPrinterBackend> QtPrinterBackend::forPdfFile(const QString& pdfPath)
{
    auto backend = std::make_shared<QtPrinterBackend>();
    backend->m_pdfPath = QFileInfo(pdfPath).absoluteFilePath();
    return backend;
}

QtPrinterBackend::~QtPrinterBackend() { abortDocument(); }

QStringList QtPrinterBackend::printerNames() const
{
    if (!m_pdfPath.isEmpty())
        return {PdfPrinterName};
    // Read once, so that list positions stay the same for the whole run.
    if (!m_printerNames)
        m_printerNames = QPrinterInfo::availablePrinterNames();
    return *m_printerNames;
}

QString QtPrinterBackend::systemDefaultPrinter() const
{
    if (!m_pdfPath.isEmpty())
        return PdfPrinterName;
    if (!m_systemDefaultAge.isValid() || m_systemDefaultAge.elapsed() > SystemDefaultValidMs) {
        m_systemDefault = QPrinterInfo::defaultPrinterName();
        m_systemDefaultAge.start();
    }
    return m_systemDefault;
}

std::unique_ptr<QPrinter> QtPrinterBackend::makePrinter(const QString& name) const
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (m_pdfPath.isEmpty()) {
        if (!printerNames().contains(name))
            printerError();
        printer->setPrinterName(name);
        if (!printer->isValid())
            printerError();
    } else {
        if (name != PdfPrinterName)
            printerError();
        printer->setOutputFormat(QPrinter::PdfFormat);
    }
    printer->setFullPage(false);
    printer->setDocName(QStringLiteral("Lorvanta"));
    return printer;
}

QPrinter& QtPrinterBackend::metricsPrinter(const QString& name) const
{
    auto found = m_metricsPrinters.constFind(name);
    if (found != m_metricsPrinters.constEnd())
        return **found;
    std::shared_ptr<QPrinter> printer = makePrinter(name);
    m_metricsPrinters.insert(name, printer);
    return *printer;
}

double QtPrinterBackend::pixelsToMm(double pixels, const QPrinter& printer) const
{
    return pixels * MmPerInch / printer.resolution();
}

double QtPrinterBackend::mmToPixels(double mm) const { return mm * m_printer->resolution() / MmPerInch; }

void QtPrinterBackend::checkPage(const QString& printer, const PageSetup& page) const
{
    if (!m_pdfPath.isEmpty())
        return;  // a PDF takes every page
    const PaperSupport& support = paperSupport(printer);
    if (support.custom || support.sizes.isEmpty())
        return;  // custom sizes, or the printer does not say: let it try
    const QPageSize wanted = qtPage(page).first;
    for (const QPageSize& size : support.sizes) {
        if (size.isEquivalentTo(wanted) || (wanted.id() != QPageSize::Custom && size.id() == wanted.id()))
            return;
    }
    throw AppError(ErrorNumber::InvalidPropertyValue);
}

const QtPrinterBackend::PaperSupport& QtPrinterBackend::paperSupport(const QString& printer) const
{
    auto found = m_paperSupport.constFind(printer);
    if (found != m_paperSupport.constEnd())
        return *found;
    PaperSupport support;
    const QPrinterInfo info = QPrinterInfo::printerInfo(printer);
    if (!info.isNull()) {
        support.custom = info.supportsCustomPageSizes();
        support.sizes = info.supportedPageSizes();
    }
    return *m_paperSupport.insert(printer, support);
}

QPrinter::ColorMode QtPrinterBackend::defaultColourMode(const QString& printer) const
{
    auto found = m_colourModes.constFind(printer);
    if (found == m_colourModes.constEnd())
        found = m_colourModes.insert(printer, QPrinterInfo::printerInfo(printer).defaultColorMode());
    return *found;
}

void QtPrinterBackend::checkFont(const QString&, const FontSpec&) const
{
    // fontconfig substitutes a font for every family name, so every name prints.
}

QStringList QtPrinterBackend::fonts(const QString&) const
{
    return fontfamilies::installed();
}

double QtPrinterBackend::textWidthMm(const QString& printer, const FontSpec& font, const QString& text) const
{
    QPrinter& device = metricsPrinter(printer);
    const QFontMetricsF metrics(qtFont(font), &device);
    return pixelsToMm(metrics.horizontalAdvance(text), device);
}

double QtPrinterBackend::lineHeightMm(const QString& printer, const FontSpec& font) const
{
    QPrinter& device = metricsPrinter(printer);
    const QFontMetricsF metrics(qtFont(font), &device);
    return pixelsToMm(metrics.lineSpacing(), device);
}

QPointF QtPrinterBackend::printableOriginMm(const QString& printer, const PageSetup& page) const
{
    std::unique_ptr<QPrinter> device = makePrinter(printer);
    applyPage(*device, page);
    return device->pageLayout().paintRect(QPageLayout::Millimeter).topLeft();
}

void QtPrinterBackend::beginDocument(const QString& printer)
{
    if (m_printer)
        abortDocument();
    std::unique_ptr<QPrinter> device = makePrinter(printer);
    // Qt does not start a CUPS printer in that printer's own colour mode: a colour printer would
    // get its pictures in grey.
    if (m_pdfPath.isEmpty())
        device->setColorMode(defaultColourMode(printer));
    const QString file = m_pdfPath.isEmpty() ? reserveJobFile() : m_pdfPath + QStringLiteral(".part");
    if (file.isEmpty())
        printerError(QStringLiteral("A nyomtatás ideiglenes fájlja nem hozható létre: %1")
                         .arg(QDir::toNativeSeparators(QDir::tempPath())));
    // Qt's CUPS engine writes a file it is given instead of submitting the job; a name without
    // ".pdf" keeps that engine, and with it the page set-up the printer is used with.
    device->setOutputFileName(file);
    m_printer = std::move(device);
    m_documentFile = file;
}

void QtPrinterBackend::beginPage(const PageSetup& page)
{
    if (!m_printer)
        printerError();
    if (!m_painter.isActive()) {
        applyPage(*m_printer, page);
        if (!m_painter.begin(m_printer.get()))
            printerError();
        return;
    }
    applyPage(*m_printer, page);
    if (!m_printer->newPage())
        printerError();
}

void QtPrinterBackend::drawText(double xMm, double yMm, const FontSpec& font, const QString& text)
{
    if (!m_painter.isActive())
        printerError();
    const QFont printerFont(qtFont(font), m_printer.get());
    m_painter.setFont(printerFont);
    m_painter.setPen(Qt::black);
    const QFontMetricsF metrics(printerFont, m_printer.get());
    // The position names the top-left corner of the text; QPainter draws on the baseline.
    m_painter.drawText(QPointF(mmToPixels(xMm), mmToPixels(yMm) + metrics.ascent()), text);
}

void QtPrinterBackend::drawPicture(const QImage& picture, const QRectF& rectMm)
{
    if (!m_painter.isActive())
        printerError();
    const QRectF target(mmToPixels(rectMm.x()), mmToPixels(rectMm.y()), mmToPixels(rectMm.width()),
                        mmToPixels(rectMm.height()));
    m_painter.drawImage(target, picture);
}

bool QtPrinterBackend::closeDocument()
{
    const bool written = !m_painter.isActive() || m_painter.end();
    m_printer.reset();
    m_documentFile.clear();
    return written;
}

void QtPrinterBackend::endDocument()
{
    if (!m_printer)
        printerError();
    const QString file = m_documentFile;
    const auto removeFile = qScopeGuard([&] { QFile::remove(file); });
    const std::optional<CupsJob> job = m_pdfPath.isEmpty() ? std::optional(cupsJob(*m_printer, file)) : std::nullopt;
    if (!closeDocument())
        printerError();
    if (job)
        m_lastJobId = submitCupsJob(*job);
    else
        replacePdfFile(file);
}

void QtPrinterBackend::replacePdfFile(const QString& finished) const
{
    std::error_code failed;
    std::filesystem::rename(QFile::encodeName(finished).toStdString(), QFile::encodeName(m_pdfPath).toStdString(),
                            failed);  // replaces in one step
    if (failed)
        printerError(QStringLiteral("A PDF fájl nem írható: %1").arg(QDir::toNativeSeparators(m_pdfPath)));
}

void QtPrinterBackend::abortDocument()
{
    if (!m_printer)
        return;
    const QString file = m_documentFile;
    closeDocument();
    QFile::remove(file);
}

}  // namespace lorvanta
