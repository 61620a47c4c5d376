/*
 * Stands in for a printer by keeping print jobs in memory and measuring text by arithmetic alone.
 * A document is opened by beginDocument, filled by beginPage and the draw calls, which reach it as
 * the last log entry through openDocument, and closed by endDocument or abortDocument. Sent,
 * discarded and still open documents share one list, told apart by their flags. The setters decide
 * which printers, papers and fonts the later checks accept.
 */
#include "common/printer/recordingprinterbackend.h"

#include "common/apperror.h"

namespace lorvanta {

QVector<RecordedItem> RecordedDocument::itemsOnPage(int page) const
{
    QVector<RecordedItem> result;
    for (const RecordedItem& item : items) {
        if (item.page == page)
            result.append(item);
    }
    return result;
}

QStringList RecordedDocument::texts() const
{
    QStringList result;
    for (const RecordedItem& item : items) {
        if (!item.isPicture)
            result.append(item.text);
    }
    return result;
}

RecordingPrinterBackend::RecordingPrinterBackend(QStringList printers) : m_printers(std::move(printers)) {}

void RecordingPrinterBackend::setPrinters(const QStringList& printers)
{
    m_printers = printers;
    tellChanged();
}

// The handler is optional, and calling an empty std::function would throw. Callers change the list
// first, so a handler that reads it sees the new printers.
void RecordingPrinterBackend::tellChanged() const
{
    if (m_changed)
        m_changed();
}

void RecordingPrinterBackend::setSystemDefault(const QString& printer)
{
    m_systemDefault = printer;
    m_noSystemDefault = false;
}

void RecordingPrinterBackend::clearSystemDefault()
{
    m_systemDefault.clear();
    // An empty name alone means "the first printer", so having no default needs its own flag.
    m_noSystemDefault = true;
}

void RecordingPrinterBackend::uninstall(const QString& printer)
{
    m_printers.removeAll(printer);
    tellChanged();
}
void RecordingPrinterBackend::stopPrinter(const QString& printer) { m_stopped.insert(printer); }
void RecordingPrinterBackend::setFonts(const QStringList& fonts) { m_fonts = fonts; }
void RecordingPrinterBackend::refusePaper(int paperSize) { m_refusedPapers.insert(paperSize); }
void RecordingPrinterBackend::refuseFont(const QString& family) { m_refusedFonts.insert(family); }
void RecordingPrinterBackend::refusePrinter(const QString& printer) { m_refusedPrinters.insert(printer); }

// Stopped printers stay stopped: they take documents, so they are not refusals.
void RecordingPrinterBackend::clearRefusals()
{
    m_refusedPapers.clear();
    m_refusedFonts.clear();
    m_refusedPrinters.clear();
}

QVector<RecordedDocument> RecordingPrinterBackend::sentDocuments() const
{
    QVector<RecordedDocument> result;
    for (const RecordedDocument& document : m_documents) {
        if (document.ended)
            result.append(document);
    }
    return result;
}

QString RecordingPrinterBackend::systemDefaultPrinter() const
{
    // With printers A and B: A when nothing was set, B after setSystemDefault(B), "" after
    // clearSystemDefault().
    if (!m_systemDefault.isEmpty() || m_noSystemDefault)
        return m_systemDefault;
    return m_printers.isEmpty() ? QString() : m_printers.first();
}

void RecordingPrinterBackend::checkReachable(const QString& printer) const
{
    if (!m_printers.contains(printer))
        throw printfailure::notInstalled(printer);
    if (m_refusedPrinters.contains(printer))
        throw AppError(ErrorNumber::PrinterError);
}

void RecordingPrinterBackend::checkPage(const QString&, const PageSetup& page) const
{
    // Only the paper code counts, so refusing Custom (256) refuses pages of every custom size.
    if (m_refusedPapers.contains(page.paperSize))
        throw AppError(ErrorNumber::InvalidPropertyValue);
}

void RecordingPrinterBackend::checkFont(const QString&, const FontSpec& font) const
{
    if (m_refusedFonts.contains(font.family))
        throw AppError(ErrorNumber::InvalidPropertyValue);
}

QStringList RecordingPrinterBackend::fonts(const QString&) const { return m_fonts; }

double RecordingPrinterBackend::textWidthMm(const QString& printer, const FontSpec& font, const QString& text) const
{
    checkReachable(printer);
    // Ten characters at 12 pt: 10 x 12 x 0.5 x 25.4/72 = 21.17 mm. size() counts UTF-16 units, so
    // a character outside the basic plane counts twice.
    return double(text.size()) * charWidthMm(font.pointSize);
}

double RecordingPrinterBackend::lineHeightMm(const QString& printer, const FontSpec& font) const
{
    checkReachable(printer);
    return lineHeightForSizeMm(font.pointSize);
}

void RecordingPrinterBackend::beginDocument(const QString& printer, const DocumentOptions& options)
{
    if (!installedPrinters().contains(printer))
        throw printfailure::notInstalled(printer);
    // Both checks come before the append, so a refused begin leaves no entry in the log.
    checkReachable(printer);
    RecordedDocument document;
    document.printer = printer;
    document.options = options;
    m_documents.append(document);
    m_open = true;
}

RecordedDocument& RecordingPrinterBackend::openDocument()
{
    // clearDocuments() empties the list without resetting m_open, so the flag alone does not prove
    // there is a last entry. The reference returned holds only until the list changes.
    if (!m_open || m_documents.isEmpty())
        throw AppError(ErrorNumber::PrinterError);
    return m_documents.last();
}

void RecordingPrinterBackend::beginPage(const PageSetup& page) { openDocument().pages.append(page); }

void RecordingPrinterBackend::drawText(double xMm, double yMm, const FontSpec& font, const QString& text)
{
    RecordedDocument& document = openDocument();
    RecordedItem item;
    // beginPage has already appended the current page, so the count is its number: 1 on the first
    // page, 0 for anything drawn before one.
    item.page = int(document.pages.size());
    item.x = xMm;
    item.y = yMm;
    item.font = font;
    item.text = text;
    document.items.append(item);
}

void RecordingPrinterBackend::drawPicture(const QImage& picture, const QRectF& rectMm)
{
    RecordedDocument& document = openDocument();
    RecordedItem item;
    item.page = int(document.pages.size());
    item.x = rectMm.x();
    item.y = rectMm.y();
    item.isPicture = true;
    item.pictureSizeMm = rectMm.size();
    item.picturePixels = picture.size();
    document.items.append(item);
}

PrintNotice RecordingPrinterBackend::endDocument()
{
    RecordedDocument& document = openDocument();
    document.ended = true;
    m_open = false;
    // A document for a stopped printer still counts as sent; only the notice differs.
    if (m_stopped.contains(document.printer))
        return {printfailure::stoppedPrinterNotice(document.printer)};
    return {};
}

void RecordingPrinterBackend::abortDocument()
{
    // Unlike endDocument, this does not throw when nothing is open, and a document already sent is
    // never marked as killed.
    if (m_open && !m_documents.isEmpty())
        m_documents.last().killed = true;
    m_open = false;
}

}  // namespace lorvanta
