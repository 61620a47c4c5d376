#pragma once

#include <QMap>
#include <QSet>
#include <QVector>

#include "common/printer/printerbackend.h"

namespace lorvanta {

// One thing drawn on a page: a text at its top-left corner, or a picture in its rectangle.
struct RecordedItem {
    int page = 0;  // counted from 1 within the document
    double x = 0.0;  // millimetres from the top-left corner of the printable area
    double y = 0.0;
    FontSpec font;  // of a text
    QString text;
    bool isPicture = false;
    QSizeF pictureSizeMm;  // of a picture: the size it was painted at
    QSize picturePixels;   // of a picture: the image's own size
};

struct RecordedDocument {
    QString printer;
    DocumentOptions options;
    QVector<PageSetup> pages;  // one set-up per page, in order
    QVector<RecordedItem> items;
    bool ended = false;   // sent with EndDoc
    bool killed = false;  // discarded with KillDoc

    QVector<RecordedItem> itemsOnPage(int page) const;
    QStringList texts() const;
};

// A printer back end for tests: it prints nothing and logs every document. Printers, the default
// printer, fonts and refusals are set by the test.
//
// Font metrics are a fixed model, the same on every machine: every character is half an em wide
// and a line is 1.2 em high (1 em = the point size, 1 pt = 25.4/72 mm); bold and italic change
// nothing.
class RecordingPrinterBackend : public PrinterBackend {
public:
    static constexpr double MmPerPoint = 25.4 / 72.0;
    static constexpr double CharWidthEm = 0.5;
    static constexpr double LineHeightEm = 1.2;

    static double charWidthMm(double pointSize) { return pointSize * CharWidthEm * MmPerPoint; }
    static double lineHeightForSizeMm(double pointSize) { return pointSize * LineHeightEm * MmPerPoint; }

    // Printers in this order; the system default is the first one unless set.
    explicit RecordingPrinterBackend(QStringList printers = {QStringLiteral("Teszt nyomtató 1"),
                                                             QStringLiteral("Teszt nyomtató 2"),
                                                             QStringLiteral("Teszt nyomtató 3")});

    void setPrinters(const QStringList& printers);
    void setSystemDefault(const QString& printer);
    void clearSystemDefault();  // no system default at all
    // The printer is no longer installed (removed, renamed): it leaves the list.
    void uninstall(const QString& printer);
    // The printer takes documents and holds them: sending one gives the stopped-printer note.
    void stopPrinter(const QString& printer);
    void setFonts(const QStringList& fonts);

    // Refusals: a paper code (or custom page) refused with 380 on every printer, a font family
    // refused with 380, a printer that cannot be reached (482 on measuring and printing).
    void refusePaper(int paperSize);
    void refuseFont(const QString& family);
    void refusePrinter(const QString& printer);
    void clearRefusals();

    const QVector<RecordedDocument>& documents() const { return m_documents; }
    // The documents that were sent (ended), in order.
    QVector<RecordedDocument> sentDocuments() const;
    void clearDocuments() { m_documents.clear(); }

    // PrinterBackend
    QString systemDefaultPrinter() const override;
    QStringList installedPrinters() const override { return m_printers; }
    // Told at once of each change of the list (setPrinters, uninstall), as the print service tells it once it
    // answered.
    void setPrintersHandler(std::function<void()> changed) override { m_changed = std::move(changed); }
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
    void abortDocument() override;

private:
    void checkReachable(const QString& printer) const;
    RecordedDocument& openDocument();

    void tellChanged() const;

    QStringList m_printers;
    std::function<void()> m_changed;
    QString m_systemDefault;
    bool m_noSystemDefault = false;
    QSet<QString> m_stopped;
    QStringList m_fonts{QStringLiteral("Arial"), QStringLiteral("Courier New"), QStringLiteral("Times New Roman")};
    QSet<int> m_refusedPapers;
    QSet<QString> m_refusedFonts;
    QSet<QString> m_refusedPrinters;
    QVector<RecordedDocument> m_documents;
    bool m_open = false;
};

}  // namespace lorvanta
