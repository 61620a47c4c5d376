#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <memory>
#include <optional>

#include "common/apperror.h"
#include "common/printer/cupsconnection.h"
#include "common/printer/cupsjob.h"
#include "common/printer/cupsqueue.h"
#include "common/printer/jobwatch.h"
#include "common/printer/pageplacement.h"
#include "common/printer/printerbackend.h"

namespace lorvanta {

// Composes every document as a PDF file with QPainter and hands it to the system's (CUPS) printers through
// libcups, or writes it in place of one PDF file. Each page lies upright on the sheet the printer's driver gives
// for it, a landscape page turned onto it here, measured from that sheet's printable corner (see placePage()).
// Every ask of CUPS has a time limit (see cupsconnection.h). Text is measured at the resolution of the composed
// pages and needs no document.
//
// A document is composed in a file of its own and goes out only when it ends and its file is whole: to
// CUPS as one job on exactly the printer it began on, or in place of the PDF file. A discarded
// document, or one whose output failed, is deleted unsent.
class PdfPrinterBackend : public PrinterBackend {
public:
    // The system's printers.
    PdfPrinterBackend();
    // One printer, PdfPrinterName, whose every document is written to pdfPath (replacing it when
    // the document is sent; a discarded document leaves the file as it was).
    static std::shared_ptr<PdfPrinterBackend> forPdfFile(const QString& pdfPath);
    static inline const QString PdfPrinterName = QStringLiteral("PDF");

    ~PdfPrinterBackend() override;

    QStringList printerNames() const override;
    QString systemDefaultPrinter() const override;
    QStringList installedPrinters() const override;
    QStringList installedPrintersNow(const QString& printer) const override;
    void requireDriver(const QString& printer) const override;
    void forgetFailedAsks() override;
    void checkPage(const QString& printer, const PageSetup& page) const override;
    void checkFont(const QString& printer, const FontSpec& font) const override;
    QStringList fonts(const QString& printer) const override;
    double textWidthMm(const QString& printer, const FontSpec& font, const QString& text) const override;
    double lineHeightMm(const QString& printer, const FontSpec& font) const override;
    void beginDocument(const QString& printer, const DocumentOptions& options) override;
    void beginPage(const PageSetup& page) override;
    void drawText(double xMm, double yMm, const FontSpec& font, const QString& text) override;
    void drawPicture(const QImage& picture, const QRectF& rectMm) override;
    PrintNotice endDocument() override;
    void setNoticeHandler(std::function<void(const PrintNotice&)> tell) override;
    void abortDocument() override;

    // The top-left corner of the printable area on the page, in millimetres from the paper's corner.
    QPointF printableOriginMm(const QString& printer, const PageSetup& page) const;
    // The CUPS job of the last document sent to a printer (0 before the first).
    int lastJobId() const { return m_lastJobId; }

private:
    static std::unique_ptr<QPdfWriter> makeWriter(const QString& file);
    double pixelsToMm(double pixels) const;
    double mmToPixels(double mm) const;
    bool closeDocument();
    void requireWholeDocument(bool painterEnded, const QString& file) const;
    void replacePdfFile(const QString& finished) const;
    enum class QueueWaits { No, Stopped, PrinterNotAnswering };
    // What the user is told of a job CUPS has, now; the job watch follows it and tells the rest later.
    PrintNotice follow(const QString& queue, const HandedJob& handed, QueueWaits waits);

    // The queue and its printers' drivers as CUPS describes them (null for a PDF file): asked when a document
    // begins, else the answer of the last ask. A failed ask is answered the same way for the rest of the
    // user's action, and asked again by the next one.
    const QueueDescription* queue(const QString& printer, bool askAgain) const;
    // CUPS's destinations and default: asked when `askNow`, for `printer` (named in a failure), else the answer of
    // a moment ago; a failed ask as the queue's.
    const CupsDestinations& destinations(bool askNow, const QString& printer = {}) const;
    PagePlacement placement(const QString& printer, const PageSetup& page) const;

    QString m_pdfPath;
    mutable std::optional<QStringList> m_printerNames;
    mutable QHash<QString, QueueDescription> m_queues;
    mutable cups::FailedAsks m_failedAsks;
    mutable std::optional<CupsDestinations> m_destinations;
    mutable QElapsedTimer m_destinationsAge;
    QBuffer m_noOutput;
    std::unique_ptr<QPdfWriter> m_metrics;  // text is measured alike for every printer

    std::unique_ptr<QPdfWriter> m_writer;  // of the open document
    QString m_queue;  // the printer the open document began on, and goes to
    DocumentOptions m_options;
    // Why its jobs wait in the queue, as CUPS said when the document began.
    QueueWaits m_queueWaits = QueueWaits::No;
    bool m_grey = false;  // its pictures in grey
    QPainter m_painter;
    QPointF m_originMm;  // the open page's printable corner
    QByteArray m_media;  // the open page's sheet, as CUPS is asked for it
    QString m_documentFile;  // where the open document is composed
    int m_lastJobId = 0;
    std::function<void(const PrintNotice&)> m_tell;
    std::unique_ptr<JobWatch> m_jobWatch;  // jobs followed until printed, made for the first
};

}  // namespace lorvanta
