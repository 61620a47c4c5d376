#pragma once

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <memory>
#include <optional>

#include "common/apperror.h"
#include "common/printer/cupsprinters.h"
#include "common/printer/pageplacement.h"
#include "common/printer/printerbackend.h"

namespace lorvanta {

// Composes every document as a PDF file with QPainter and hands it to the system's (CUPS) printers (see
// cupsprinters.h), or writes it in place of one PDF file. Each page lies upright on the sheet the printer's driver
// gives for it, a landscape page turned onto it here, measured from that sheet's printable corner (see
// placePage()). Text is measured at the resolution of the composed pages and needs no document.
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

    QStringList installedPrinters() const override;
    QString systemDefaultPrinter() const override;
    PrintService printService() const override;
    void refreshPrinters() override;
    void setPrintersHandler(std::function<void()> changed) override;
    QStringList installedPrintersNow(const QString& printer) override;
    void requireDriver(const QString& printer) override;
    void userActionStarted() override;
    void userActionEnded() override;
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
    void setHandOverHandler(std::function<void(const QList<HandOver>&)> show) override;
    void holdHandOver(bool asking) override;
    void abandonHandOvers(const QList<HandOverChoice>& choices) override;
    QList<PrintNotice> withdrawAbandoned() override;

    // The top-left corner of the printable area on the page, in millimetres from the paper's corner.
    QPointF printableOriginMm(const QString& printer, const PageSetup& page) const;
    // The CUPS job of the last document sent to a printer (0 before the first).
    int lastJobId() const { return m_cups ? m_cups->lastJobId() : 0; }
    // Whether the program still follows jobs it sent, and how many of CUPS's reports on them it took so far: what the
    // program tells of them follows from the reports it took.
    bool followingJobs() const { return m_cups && m_cups->followingJobs(); }
    int jobReportsTaken() const { return m_cups ? m_cups->jobReportsTaken() : 0; }

private:
    // For the system's printers with `cups`; for a PDF file without.
    explicit PdfPrinterBackend(std::unique_ptr<CupsPrinters> cups);
    static std::unique_ptr<QPdfWriter> makeWriter(const QString& file);
    double pixelsToMm(double pixels) const;
    double mmToPixels(double mm) const;
    bool closeDocument();
    void requireWholeDocument(bool painterEnded, const QString& file) const;
    void replacePdfFile(const QString& finished) const;

    // The queue and its printers' drivers as CUPS describes them (null for a PDF file): asked again when a
    // document begins, else as described last.
    const QueueDescription* queue(const QString& printer, bool askAgain) const;
    PagePlacement placement(const QString& printer, const PageSetup& page) const;

    QString m_pdfPath;
    std::unique_ptr<CupsPrinters> m_cups;  // none for a PDF file
    QBuffer m_noOutput;
    std::unique_ptr<QPdfWriter> m_metrics;  // text is measured alike for every printer

    std::unique_ptr<QPdfWriter> m_writer;  // of the open document
    QString m_queue;  // the printer the open document began on, and goes to
    DocumentOptions m_options;
    bool m_grey = false;  // its pictures in grey
    QPainter m_painter;
    QPointF m_originMm;  // the open page's printable corner
    QByteArray m_media;  // the open page's sheet, as CUPS is asked for it
    QString m_documentFile;  // where the open document is composed
};

}  // namespace lorvanta
