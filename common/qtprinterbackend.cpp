#include "common/qtprinterbackend.h"

#include <filesystem>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPrinterInfo>

#include "common/apperror.h"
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

}  // namespace

std::shared_ptr<PrinterBackend> makeQtPrinterBackend() { return std::make_shared<QtPrinterBackend>(); }

QtPrinterBackend::QtPrinterBackend() = default;

std::shared_ptr<QtPrinterBackend> QtPrinterBackend::forPdfFile(const QString& pdfPath)
{
    auto backend = std::make_shared<QtPrinterBackend>();
    backend->m_pdfPath = QFileInfo(pdfPath).absoluteFilePath();
    return backend;
}

QtPrinterBackend::~QtPrinterBackend()
{
    if (m_printer)
        abortDocument();
}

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
    m_printer = makePrinter(printer);
    if (!m_pdfPath.isEmpty()) {
        m_partialPdf = m_pdfPath + QStringLiteral(".part");
        m_printer->setOutputFileName(m_partialPdf);
    }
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

void QtPrinterBackend::finishDocument()
{
    m_printer.reset();
    m_partialPdf.clear();
}

void QtPrinterBackend::endDocument()
{
    if (!m_printer)
        printerError();
    const bool painted = m_painter.isActive();
    const bool sent = !painted || m_painter.end();
    const QString partial = m_partialPdf;
    finishDocument();
    if (!sent)
        printerError();
    if (!partial.isEmpty()) {
        std::error_code failed;
        std::filesystem::rename(QFile::encodeName(partial).toStdString(), QFile::encodeName(m_pdfPath).toStdString(),
                                failed);  // replaces in one step
        if (failed) {
            QFile::remove(partial);
            printerError(QStringLiteral("A PDF fájl nem írható: %1").arg(QDir::toNativeSeparators(m_pdfPath)));
        }
    }
}

void QtPrinterBackend::abortDocument()
{
    if (!m_printer)
        return;
    m_printer->abort();
    if (m_painter.isActive())
        m_painter.end();
    const QString partial = m_partialPdf;
    finishDocument();
    if (!partial.isEmpty())
        QFile::remove(partial);
}

}  // namespace lorvanta
