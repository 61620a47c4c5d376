#include "common/qtprinterbackend.h"

#include <filesystem>

#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStorageInfo>
#include <QTemporaryFile>

#include "common/apperror.h"
#include "common/cupsjob.h"
#include "common/fontfamilies.h"
#include "common/printer.h"

namespace lorvanta {

namespace {

constexpr double MmPerInch = 25.4;
// Asking CUPS for its default printer or its printers takes milliseconds; the answer is reused this
// long. A document still checks its own printer when it begins.
constexpr qint64 SystemAnswerValidMs = 2000;
// A folder with less room than this after a write failed is full.
constexpr qint64 FullDiskMarginBytes = 64 * 1024;

QPageLayout::Orientation qtOrientation(const PageSetup& page)
{
    return page.orientation == OrientationCode::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// The page as Qt wants it: a size in portrait terms and the orientation that turns it. A sheet sized by
// Width and Height lies as it was given unless the form turns it to landscape.
std::pair<QPageSize, QPageLayout::Orientation> qtPage(const PageSetup& page)
{
    switch (page.paperSize) {
    case PaperCode::A4: return {QPageSize(QPageSize::A4), qtOrientation(page)};
    case PaperCode::EnvelopeDL: return {QPageSize(QPageSize::EnvelopeDL), qtOrientation(page)};
    case PaperCode::EnvelopeC5: return {QPageSize(QPageSize::EnvelopeC5), qtOrientation(page)};
    default: break;
    }
    const QSizeF size = page.sizeMm;
    if (page.orientation == OrientationCode::Landscape && size.width() > size.height())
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

// The printable corner of a page on an upright sheet with these unprintable edges, as the page lies on
// it: a landscape page turned anticlockwise has its left edge along the sheet's bottom and its top along
// the sheet's left; turned clockwise, its left along the top and its top along the right.
QPointF printableCorner(const QMarginsF& sheet, LandscapeTurn turn)
{
    switch (turn) {
    case LandscapeTurn::Anticlockwise: return {sheet.bottom(), sheet.left()};
    case LandscapeTurn::Clockwise: return {sheet.top(), sheet.right()};
    case LandscapeTurn::None: break;
    }
    return {sheet.left(), sheet.top()};
}

[[noreturn]] void printerError(const QString& detail = {})
{
    throw AppError(ErrorNumber::PrinterError, detail);
}

// A new empty file in the system's temporary folder for a document on its way to CUPS ("" when
// none can be made).
QString reserveJobFile()
{
    QTemporaryFile file(QDir::temp().filePath(QStringLiteral("lorvanta-XXXXXX.job")));
    file.setAutoRemove(false);
    return file.open() ? file.fileName() : QString();
}

// The job on exactly the chosen queue: the paper of its last page, one side whatever the queue's
// default (a second payer must never land on the back of the first one's form), and the printer
// dialog's choices. No turn is asked for: the pages already lie as they are to be printed.
CupsJob cupsJob(const QPrinter& printer, const QString& queue, const DocumentOptions& options, const QString& file)
{
    CupsJob job{queue, file, printer.docName(), options.serviceOptions};
    job.options.append({"media", printer.pageLayout().pageSize().key().toLocal8Bit()});
    job.options.append({"sides", QByteArray("one-sided")});
    job.options.append({"copies", QByteArray::number(options.copies)});
    if (options.copies > 1)
        job.options.append({"multiple-document-handling", options.collate
                                                              ? QByteArray("separate-documents-collated-copies")
                                                              : QByteArray("separate-documents-uncollated-copies")});
    if (options.reverseOrder)
        job.options.append({"outputorder", QByteArray("reverse")});
    if (!options.colourMode.isEmpty())
        job.options.append({"print-color-mode", options.colourMode});
    return job;
}

// A PDF file is whole when it ends with its trailer and the cross-reference table stands where the
// trailer says: a file cut off anywhere fails one or the other.
bool wholePdf(const QString& path)
{
    QFile file(path);
    constexpr qint64 TrailerBytes = 64;
    if (!file.open(QIODevice::ReadOnly) || file.size() < TrailerBytes || !file.seek(file.size() - TrailerBytes))
        return false;
    static const QRegularExpression trailer(QStringLiteral(R"(startxref\s+(\d+)\s+%%EOF\s*$)"));
    const QRegularExpressionMatch match = trailer.match(QString::fromLatin1(file.read(TrailerBytes)));
    if (!match.hasMatch())
        return false;
    const qint64 crossReference = match.captured(1).toLongLong();
    return crossReference < file.size() && file.seek(crossReference) && file.read(4) == "xref";
}

// Why a document file in `folder` could not be written whole.
QString incompleteCause(const QString& folder, qint64 written)
{
    const QStorageInfo volume(folder);
    if (volume.isValid() && volume.bytesAvailable() < FullDiskMarginBytes)
        return printfailure::DiskFullCause;
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && written >= qint64(limit.rlim_cur))
        return QStringLiteral("A fájl elérte a program számára megengedett legnagyobb fájlméretet.");
    return QStringLiteral("A dokumentum fájlja hiányos.");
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
    if (!m_systemDefaultAge.isValid() || m_systemDefaultAge.elapsed() > SystemAnswerValidMs) {
        m_systemDefault = QPrinterInfo::defaultPrinterName();
        m_systemDefaultAge.start();
    }
    return m_systemDefault;
}

QStringList QtPrinterBackend::installedPrinters() const
{
    if (!m_pdfPath.isEmpty())
        return {PdfPrinterName};
    if (!m_installedAge.isValid() || m_installedAge.elapsed() > SystemAnswerValidMs) {
        m_installed = cupsQueues();
        m_installedAge.start();
    }
    return m_installed;
}

QStringList QtPrinterBackend::installedPrintersNow() const
{
    m_installedAge.invalidate();
    return installedPrinters();
}

std::unique_ptr<QPrinter> QtPrinterBackend::makePrinter(const QString& name) const
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (m_pdfPath.isEmpty()) {
        printer->setPrinterName(name);
        // Qt puts another printer in place of one it cannot find: only this one will do.
        if (printer->printerName() != name || !printer->isValid())
            throw printfailure::notInstalled(name);
    } else {
        if (name != PdfPrinterName)
            printerError();
        printer->setOutputFormat(QPrinter::PdfFormat);
    }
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
    // A sheet sized by Width and Height that the printer does not take prints on its own sheet instead.
    if (page.paperSize != PaperCode::Custom && !takes(paperSupport(printer), qtPage(page).first))
        throw AppError(ErrorNumber::InvalidPropertyValue);
}

bool QtPrinterBackend::takes(const PaperSupport& support, const QPageSize& wanted)
{
    if (support.custom || support.sizes.isEmpty())
        return true;  // custom sizes, or the printer does not say: let it try
    for (const QPageSize& size : support.sizes) {
        if (size.isEquivalentTo(wanted) || (wanted.id() != QPageSize::Custom && size.id() == wanted.id()))
            return true;
    }
    return false;
}

const QtPrinterBackend::PaperSupport& QtPrinterBackend::paperSupport(const QString& printer) const
{
    auto found = m_paperSupport.constFind(printer);
    if (found != m_paperSupport.constEnd())
        return *found;
    // A PDF file, or a printer Qt cannot describe, takes every page as it lies.
    PaperSupport support;
    const QPrinterInfo info = m_pdfPath.isEmpty() ? QPrinterInfo::printerInfo(printer) : QPrinterInfo();
    if (!info.isNull()) {
        support.custom = info.supportsCustomPageSizes();
        support.sizes = info.supportedPageSizes();
        if (info.defaultPageSize().isValid())
            support.defaultSize = info.defaultPageSize();
    }
    return *m_paperSupport.insert(printer, support);
}

QtPrinterBackend::SheetPlacement QtPrinterBackend::placement(const QString& printer, const PageSetup& page) const
{
    auto [size, orientation] = qtPage(page);
    const PaperSupport& support = paperSupport(printer);
    if (!takes(support, size)) {
        // The printer's own sheet, upright: the page's corner and positions stay where they were.
        size = support.defaultSize;
        orientation = QPageLayout::Portrait;
    }
    const LandscapeTurn turn = orientation == QPageLayout::Landscape ? landscapeTurn(printer) : LandscapeTurn::None;
    return {size, orientation, printableCorner(sheetMargins(printer, size), turn)};
}

QMarginsF QtPrinterBackend::sheetMargins(const QString& printer, const QPageSize& size) const
{
    const QString key = printer + u'\n' + size.key();
    auto found = m_sheetMargins.constFind(key);
    if (found != m_sheetMargins.constEnd())
        return *found;
    QPrinter& device = metricsPrinter(printer);
    device.setPageOrientation(QPageLayout::Portrait);
    device.setPageSize(size);
    return *m_sheetMargins.insert(key, device.pageLayout().margins(QPageLayout::Millimeter));
}

LandscapeTurn QtPrinterBackend::landscapeTurn(const QString& printer) const
{
    if (!m_pdfPath.isEmpty())
        return LandscapeTurn::None;  // a PDF file is not turned
    auto found = m_landscapeTurns.constFind(printer);
    if (found == m_landscapeTurns.constEnd())
        found = m_landscapeTurns.insert(printer, cupsLandscapeTurn(printer));
    return *found;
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
    return placement(printer, page).originMm;
}

void QtPrinterBackend::beginDocument(const QString& printer, const DocumentOptions& options)
{
    if (m_printer)
        abortDocument();
    // Asked now, not when the printers were listed: the printer may have gone since.
    const CupsQueueState queue = m_pdfPath.isEmpty() ? cupsQueueState(printer) : CupsQueueState{};
    std::unique_ptr<QPrinter> device = makePrinter(printer);
    // Qt does not start a CUPS printer in that printer's own colour mode: a colour printer would
    // get its pictures in grey. A choice made in the printer dialog holds over it.
    if (!options.colourMode.isEmpty())
        device->setColorMode(options.colourMode == "monochrome" ? QPrinter::GrayScale : QPrinter::Color);
    else if (m_pdfPath.isEmpty())
        device->setColorMode(defaultColourMode(printer));
    const QString file = m_pdfPath.isEmpty() ? reserveJobFile() : m_pdfPath + QStringLiteral(".part");
    if (file.isEmpty())
        printerError(QStringLiteral("A nyomtatás ideiglenes fájlja nem hozható létre: %1")
                         .arg(QDir::toNativeSeparators(QDir::tempPath())));
    // Qt's CUPS engine writes a file it is given instead of submitting the job; a name without
    // ".pdf" keeps that engine, and with it the page set-up the printer is used with.
    device->setOutputFileName(file);
    // The page's printable corner is the program's own (see placement()).
    device->setFullPage(true);
    m_printer = std::move(device);
    m_documentFile = file;
    m_queue = printer;
    m_options = options;
    m_queueStopped = queue.stopped;
}

void QtPrinterBackend::beginPage(const PageSetup& page)
{
    if (!m_printer)
        printerError();
    const SheetPlacement sheet = placement(m_queue, page);
    m_printer->setPageSize(sheet.size);
    m_printer->setPageOrientation(sheet.orientation);
    if (!m_painter.isActive() ? !m_painter.begin(m_printer.get()) : !m_printer->newPage())
        printerError();
    // Positions count from the printable corner of the page as it lies on the sheet.
    m_originMm = sheet.originMm;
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
    m_painter.drawText(QPointF(mmToPixels(m_originMm.x() + xMm), mmToPixels(m_originMm.y() + yMm) + metrics.ascent()), text);
}

void QtPrinterBackend::drawPicture(const QImage& picture, const QRectF& rectMm)
{
    if (!m_painter.isActive())
        printerError();
    const QRectF target(mmToPixels(m_originMm.x() + rectMm.x()), mmToPixels(m_originMm.y() + rectMm.y()),
                        mmToPixels(rectMm.width()), mmToPixels(rectMm.height()));
    m_painter.drawImage(target, picture);
}

bool QtPrinterBackend::closeDocument()
{
    const bool written = !m_painter.isActive() || m_painter.end();
    m_printer.reset();
    m_documentFile.clear();
    return written;
}

QString QtPrinterBackend::endDocument()
{
    if (!m_printer)
        printerError();
    const QString file = m_documentFile;
    const auto removeFile = qScopeGuard([&] { QFile::remove(file); });
    const std::optional<CupsJob> job =
        m_pdfPath.isEmpty() ? std::optional(cupsJob(*m_printer, m_queue, m_options, file)) : std::nullopt;
    const QString queue = m_queue;
    const bool stopped = m_queueStopped;
    requireWholeDocument(closeDocument(), file);
    if (!job) {
        replacePdfFile(file);
        return {};
    }
    m_lastJobId = submitCupsJob(*job);
    return stopped ? printfailure::stoppedPrinterNotice(queue) : QString();
}

void QtPrinterBackend::requireWholeDocument(bool painterEnded, const QString& file) const
{
    if (painterEnded && wholePdf(file))
        return;
    const QString folder = QDir::toNativeSeparators(QFileInfo(file).absolutePath());
    throw printfailure::documentIncomplete(m_queue, folder, incompleteCause(folder, QFileInfo(file).size()));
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
