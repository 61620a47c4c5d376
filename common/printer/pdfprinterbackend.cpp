#include "common/printer/pdfprinterbackend.h"

#include <algorithm>
#include <filesystem>

#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStorageInfo>
#include <QTemporaryFile>

#include "common/apperror.h"
#include "common/printer/cupsqueue.h"
#include "common/printer/cupsjob.h"
#include "common/fontfamilies.h"
#include "common/printer/printer.h"

namespace lorvanta {

namespace {

constexpr double MmPerInch = 25.4;
// Dots per inch of the composed pages and of every measure of text.
constexpr int Resolution = 1200;
const QString DocumentTitle = QStringLiteral("Lorvanta");
// A folder with less room than this after a write failed is full.
constexpr qint64 FullDiskMarginBytes = 64 * 1024;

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

// A new empty file in the system's temporary folder for a document on its way to CUPS ("" when
// none can be made).
QString reserveJobFile()
{
    QTemporaryFile file(QDir::temp().filePath(QStringLiteral("lorvanta-XXXXXX.job")));
    file.setAutoRemove(false);
    return file.open() ? file.fileName() : QString();
}

// What the job is told besides the queue's own options: the sheet of its last page, one side whatever the queue's
// default (a second payer must never land on the back of the first one's form), and the printer dialog's choices.
// No turn is asked for: the pages already lie as they are to be printed.
Options jobOptions(const QByteArray& media, const DocumentOptions& options)
{
    Options job = options.serviceOptions;
    job.append({"media", media});
    job.append({"sides", QByteArray("one-sided")});
    job.append({"copies", QByteArray::number(options.copies)});
    if (options.copies > 1)
        job.append({"multiple-document-handling", options.collate ? QByteArray("separate-documents-collated-copies")
                                                                  : QByteArray("separate-documents-uncollated-copies")});
    if (options.reverseOrder)
        job.append({"outputorder", QByteArray("reverse")});
    if (!options.colourMode.isEmpty())
        job.append({"print-color-mode", options.colourMode});
    return job;
}

// Whether every printer of the queue prints colour unless told otherwise.
bool printsColour(const QueueDescription& queue)
{
    return !queue.members.isEmpty()
        && std::all_of(queue.members.cbegin(), queue.members.cend(),
                       [](const QueueDescription::Member& member) { return member.driver && member.driver->colour; });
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

std::shared_ptr<PdfPrinterBackend> PdfPrinterBackend::forPdfFile(const QString& pdfPath)
{
    std::shared_ptr<PdfPrinterBackend> backend(new PdfPrinterBackend(nullptr));
    backend->m_pdfPath = QFileInfo(pdfPath).absoluteFilePath();
    return backend;
}

PdfPrinterBackend::~PdfPrinterBackend() { abortDocument(); }

QStringList PdfPrinterBackend::installedPrinters() const
{
    return m_cups ? m_cups->installed() : QStringList{PdfPrinterName};
}

QString PdfPrinterBackend::systemDefaultPrinter() const
{
    return m_cups ? m_cups->systemDefault() : PdfPrinterName;
}

PrintService PdfPrinterBackend::printService() const
{
    return m_cups ? m_cups->service() : PrintService::Answered;
}

void PdfPrinterBackend::refreshPrinters()
{
    if (m_cups)
        m_cups->refresh();
}

void PdfPrinterBackend::setPrintersHandler(std::function<void()> changed)
{
    if (m_cups)
        m_cups->setChangedHandler(std::move(changed));
}

QStringList PdfPrinterBackend::installedPrintersNow(const QString& printer)
{
    return m_cups ? m_cups->installedNow(printer) : QStringList{PdfPrinterName};
}

void PdfPrinterBackend::userActionStarted()
{
    if (m_cups)
        m_cups->actionStarted();
}

void PdfPrinterBackend::userActionEnded()
{
    if (m_cups)
        m_cups->actionEnded();
}

// Every document is composed as a PDF file: its sheet and printable corner come from the printer's
// driver, and the finished file goes to CUPS as a job of its own (or in place of the PDF file). Qt's
// printer objects are not used for it: each one asks CUPS for the default printer's driver, with no
// time limit, while it is made.
std::unique_ptr<QPdfWriter> PdfPrinterBackend::makeWriter(const QString& file)
{
    auto writer = std::make_unique<QPdfWriter>(file);
    writer->setResolution(Resolution);
    writer->setTitle(DocumentTitle);
    writer->setCreator(DocumentTitle);
    return writer;
}

PdfPrinterBackend::PdfPrinterBackend() : PdfPrinterBackend(std::make_unique<CupsPrinters>()) {}

PdfPrinterBackend::PdfPrinterBackend(std::unique_ptr<CupsPrinters> cups)
    : m_cups(std::move(cups)), m_metrics(std::make_unique<QPdfWriter>(&m_noOutput))
{
    m_metrics->setResolution(Resolution);
}

double PdfPrinterBackend::pixelsToMm(double pixels) const { return pixels * MmPerInch / Resolution; }

double PdfPrinterBackend::mmToPixels(double mm) const { return mm * Resolution / MmPerInch; }

const QueueDescription* PdfPrinterBackend::queue(const QString& printer, bool askAgain) const
{
    if (!m_cups) {
        if (printer != PdfPrinterName)
            printerError();
        return nullptr;  // a PDF file has no unprintable edges to tell
    }
    const QueueDescription* known = askAgain ? nullptr : m_cups->described(printer);
    return known ? known : &m_cups->describeNow(printer);
}

PagePlacement PdfPrinterBackend::placement(const QString& printer, const PageSetup& page) const
{
    const QueueDescription* described = queue(printer, false);
    return described ? placePage(page, *described, printer) : placeOnItsOwnSheet(page);
}

void PdfPrinterBackend::requireDriver(const QString& printer) { queue(printer, true); }

void PdfPrinterBackend::checkPage(const QString& printer, const PageSetup& page) const
{
    // A sheet sized by Width and Height is only settled when its page starts (see beginPage()).
    if (page.paperSize != PaperCode::Custom)
        placement(printer, page);
}

void PdfPrinterBackend::checkFont(const QString&, const FontSpec&) const
{
    // fontconfig substitutes a font for every family name, so every name prints.
}

QStringList PdfPrinterBackend::fonts(const QString&) const
{
    return fontfamilies::installed();
}

double PdfPrinterBackend::textWidthMm(const QString&, const FontSpec& font, const QString& text) const
{
    const QFontMetricsF metrics(qtFont(font), m_metrics.get());
    return pixelsToMm(metrics.horizontalAdvance(text));
}

double PdfPrinterBackend::lineHeightMm(const QString&, const FontSpec& font) const
{
    const QFontMetricsF metrics(qtFont(font), m_metrics.get());
    return pixelsToMm(metrics.lineSpacing());
}

QPointF PdfPrinterBackend::printableOriginMm(const QString& printer, const PageSetup& page) const
{
    return placement(printer, page).originMm;
}

void PdfPrinterBackend::beginDocument(const QString& printer, const DocumentOptions& options)
{
    if (m_writer)
        abortDocument();
    // Asked now, not when the printers were listed: the printer may have gone, or its driver changed, since.
    const QueueDescription* described = queue(printer, true);
    // Pictures keep their colour on a printer that prints colour by default; a choice made in the printer
    // dialog holds over it. A PDF file keeps every colour.
    m_grey = !options.colourMode.isEmpty() ? options.colourMode == "monochrome" : described && !printsColour(*described);
    const QString file = m_pdfPath.isEmpty() ? reserveJobFile() : m_pdfPath + QStringLiteral(".part");
    if (file.isEmpty())
        printerError(QStringLiteral("A nyomtatás ideiglenes fájlja nem hozható létre: %1")
                         .arg(QDir::toNativeSeparators(QDir::tempPath())));
    m_writer = makeWriter(file);
    m_documentFile = file;
    m_queue = printer;
    m_options = options;
}

void PdfPrinterBackend::beginPage(const PageSetup& page)
{
    if (!m_writer)
        printerError();
    const PagePlacement placed = placement(m_queue, page);
    // The whole sheet is the page, upright: positions count from the printable corner the driver gives.
    const QPageLayout sheet(placed.sheet, QPageLayout::Portrait, QMarginsF());
    m_writer->setPageLayout(sheet);
    if (!m_painter.isActive() ? !m_painter.begin(m_writer.get()) : !m_writer->newPage())
        printerError();
    m_painter.resetTransform();
    if (placed.turned) {
        // A quarter turn anticlockwise: the page's left edge along the sheet's bottom, its top along the left.
        m_painter.translate(0, sheet.fullRectPixels(Resolution).height());
        m_painter.rotate(-90);
    }
    m_originMm = placed.originMm;
    m_media = placed.media;
}

void PdfPrinterBackend::drawText(double xMm, double yMm, const FontSpec& font, const QString& text)
{
    if (!m_painter.isActive())
        printerError();
    const QFont printerFont(qtFont(font), m_writer.get());
    m_painter.setFont(printerFont);
    m_painter.setPen(Qt::black);
    const QFontMetricsF metrics(printerFont, m_writer.get());
    // The position names the top-left corner of the text; QPainter draws on the baseline.
    m_painter.drawText(QPointF(mmToPixels(m_originMm.x() + xMm), mmToPixels(m_originMm.y() + yMm) + metrics.ascent()), text);
}

void PdfPrinterBackend::drawPicture(const QImage& picture, const QRectF& rectMm)
{
    if (!m_painter.isActive())
        printerError();
    const QRectF target(mmToPixels(m_originMm.x() + rectMm.x()), mmToPixels(m_originMm.y() + rectMm.y()),
                        mmToPixels(rectMm.width()), mmToPixels(rectMm.height()));
    m_painter.drawImage(target, m_grey ? picture.convertToFormat(QImage::Format_Grayscale8) : picture);
}

bool PdfPrinterBackend::closeDocument()
{
    const bool written = !m_painter.isActive() || m_painter.end();
    m_writer.reset();
    m_documentFile.clear();
    return written;
}

PrintNotice PdfPrinterBackend::endDocument()
{
    if (!m_writer)
        printerError();
    const QString file = m_documentFile;
    const auto removeFile = qScopeGuard([&] { QFile::remove(file); });
    const QString printer = m_queue;
    const Options options = jobOptions(m_media, m_options);
    requireWholeDocument(closeDocument(), file);
    if (!m_cups) {
        replacePdfFile(file);
        return {};
    }
    return m_cups->print(printer, file, DocumentTitle, options);
}

void PdfPrinterBackend::setNoticeHandler(std::function<void(const PrintNotice&)> tell)
{
    if (m_cups)
        m_cups->setNoticeHandler(std::move(tell));
}

void PdfPrinterBackend::setHandOverHandler(std::function<void(const QList<HandOver>&)> show)
{
    if (m_cups)
        m_cups->setHandOverHandler(std::move(show));
}

void PdfPrinterBackend::holdHandOver(bool asking)
{
    if (m_cups)
        m_cups->holdHandOver(asking);
}

void PdfPrinterBackend::abandonHandOvers(const QList<HandOverChoice>& choices)
{
    if (m_cups)
        m_cups->abandonHandOvers(choices);
}

QList<PrintNotice> PdfPrinterBackend::withdrawAbandoned() { return m_cups ? m_cups->withdrawAbandoned() : QList<PrintNotice>(); }

void PdfPrinterBackend::requireWholeDocument(bool painterEnded, const QString& file) const
{
    if (painterEnded && wholePdf(file))
        return;
    const QString folder = QDir::toNativeSeparators(QFileInfo(file).absolutePath());
    throw printfailure::documentIncomplete(m_queue, folder, incompleteCause(folder, QFileInfo(file).size()));
}

void PdfPrinterBackend::replacePdfFile(const QString& finished) const
{
    std::error_code failed;
    std::filesystem::rename(QFile::encodeName(finished).toStdString(), QFile::encodeName(m_pdfPath).toStdString(),
                            failed);  // replaces in one step
    if (failed)
        printerError(QStringLiteral("A PDF fájl nem írható: %1").arg(QDir::toNativeSeparators(m_pdfPath)));
}

void PdfPrinterBackend::abortDocument()
{
    if (!m_writer)
        return;
    const QString file = m_documentFile;
    closeDocument();
    QFile::remove(file);
}

}  // namespace lorvanta
