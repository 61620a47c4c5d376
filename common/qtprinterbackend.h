#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <memory>
#include <optional>

#include "common/cupsjob.h"
#include "common/printerbackend.h"

namespace lorvanta {

// Prints with QPrinter and QPainter: on the system's (CUPS) printers, or into one PDF file.
// Measuring uses the printer's own metrics and needs no document.
//
// A document is composed in a file of its own and goes out only when it ends and its file is whole: to
// CUPS as one job on exactly the printer it began on, or in place of the PDF file. A discarded
// document, or one whose output failed, is deleted unsent.
class QtPrinterBackend : public PrinterBackend {
public:
    // The system's printers.
    QtPrinterBackend();
    // One printer, PdfPrinterName, whose every document is written to pdfPath (replacing it when
    // the document is sent; a discarded document leaves the file as it was).
    static std::shared_ptr<QtPrinterBackend> forPdfFile(const QString& pdfPath);
    static inline const QString PdfPrinterName = QStringLiteral("PDF");

    ~QtPrinterBackend() override;

    QStringList printerNames() const override;
    QString systemDefaultPrinter() const override;
    QStringList installedPrinters() const override;
    QStringList installedPrintersNow() const override;
    void checkPage(const QString& printer, const PageSetup& page) const override;
    void checkFont(const QString& printer, const FontSpec& font) const override;
    QStringList fonts(const QString& printer) const override;
    double textWidthMm(const QString& printer, const FontSpec& font, const QString& text) const override;
    double lineHeightMm(const QString& printer, const FontSpec& font) const override;
    void beginDocument(const QString& printer, const DocumentOptions& options) override;
    void beginPage(const PageSetup& page) override;
    void drawText(double xMm, double yMm, const FontSpec& font, const QString& text) override;
    void drawPicture(const QImage& picture, const QRectF& rectMm) override;
    QString endDocument() override;
    void abortDocument() override;

    // The top-left corner of the printable area on the page, in millimetres from the paper's corner.
    QPointF printableOriginMm(const QString& printer, const PageSetup& page) const;
    // The CUPS job of the last document sent to a printer (0 before the first).
    int lastJobId() const { return m_lastJobId; }

private:
    std::unique_ptr<QPrinter> makePrinter(const QString& name) const;
    QPrinter& metricsPrinter(const QString& name) const;
    double pixelsToMm(double pixels, const QPrinter& printer) const;
    double mmToPixels(double mm) const;
    bool closeDocument();
    void requireWholeDocument(bool painterEnded, const QString& file) const;
    void replacePdfFile(const QString& finished) const;

    // What a printer says of its paper, read once per printer.
    struct PaperSupport {
        bool custom = true;
        QList<QPageSize> sizes;
        QPageSize defaultSize{QPageSize::A4};  // the sheet it prints on unless told
    };
    const PaperSupport& paperSupport(const QString& printer) const;
    static bool takes(const PaperSupport& support, const QPageSize& size);
    // How a page lies on the printer's sheet, and its printable corner in millimetres from the page's
    // own top-left corner.
    struct SheetPlacement {
        QPageSize size;
        QPageLayout::Orientation orientation;
        QPointF originMm;
    };
    SheetPlacement placement(const QString& printer, const PageSetup& page) const;
    // The printer's unprintable edges of an upright sheet of that size, read once per printer and size.
    QMarginsF sheetMargins(const QString& printer, const QPageSize& size) const;
    // How the printer's driver lays a landscape page on the sheet, asked once per printer and only for a
    // landscape page (it reads the driver's whole description).
    LandscapeTurn landscapeTurn(const QString& printer) const;
    // The colour mode the printer prints in by default, read once per printer.
    QPrinter::ColorMode defaultColourMode(const QString& printer) const;

    QString m_pdfPath;
    mutable std::optional<QStringList> m_printerNames;
    mutable QHash<QString, PaperSupport> m_paperSupport;
    mutable QHash<QString, QMarginsF> m_sheetMargins;
    mutable QHash<QString, LandscapeTurn> m_landscapeTurns;
    mutable QHash<QString, QPrinter::ColorMode> m_colourModes;
    mutable QString m_systemDefault;
    mutable QElapsedTimer m_systemDefaultAge;
    mutable QStringList m_installed;
    mutable QElapsedTimer m_installedAge;
    mutable QHash<QString, std::shared_ptr<QPrinter>> m_metricsPrinters;

    std::unique_ptr<QPrinter> m_printer;  // of the open document
    QString m_queue;  // the printer the open document began on, and goes to
    DocumentOptions m_options;
    bool m_queueStopped = false;
    QPainter m_painter;
    QPointF m_originMm;  // the open page's printable corner
    QString m_documentFile;  // where the open document is composed
    int m_lastJobId = 0;
};

}  // namespace lorvanta
