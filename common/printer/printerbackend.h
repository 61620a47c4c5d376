#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

namespace lorvanta {

// Paper codes and orientations of the printer object.
namespace PaperCode {
inline constexpr int A4 = 9;
inline constexpr int EnvelopeDL = 27;
inline constexpr int EnvelopeC5 = 28;
inline constexpr int Custom = 256;  // a page sized by Width and Height
}  // namespace PaperCode

namespace OrientationCode {
inline constexpr int Portrait = 1;
inline constexpr int Landscape = 2;
}  // namespace OrientationCode

// The set-up of one page. sizeMm is the sheet as the routine sees it (across x down), after the
// orientation has been applied.
struct PageSetup {
    int paperSize = PaperCode::A4;
    int orientation = OrientationCode::Portrait;
    QSizeF sizeMm{210.0, 297.0};

    friend bool operator==(const PageSetup&, const PageSetup&) = default;
};

// A font as the back end receives it: the family already mapped (no " CE" suffix).
struct FontSpec {
    QString family;
    double pointSize = 0.0;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

// What a document is printed with besides its pages: the choices of the printer dialog.
struct DocumentOptions {
    int copies = 1;
    bool collate = true;  // several copies of a many-page document as whole sets
    bool reverseOrder = false;  // the last page first
    // Colour or grey as chosen in the dialog ("color", "monochrome"); "" prints in the printer's own mode.
    QByteArray colourMode;
    // The dialog's further choices as the print service's options (name, value): the paper tray, the
    // colour or grey output, the banner pages and so on.
    QList<std::pair<QByteArray, QByteArray>> serviceOptions;

    friend bool operator==(const DocumentOptions&, const DocumentOptions&) = default;
};

// What the user is told of a document the printer took, when it went or later ("" when nothing).
struct PrintNotice {
    QString text;
    bool warning = false;  // the user is to look at the printer or print again; else for information
    bool isEmpty() const { return text.isEmpty(); }
    friend bool operator==(const PrintNotice&, const PrintNotice&) = default;
};

// A document being handed to the print service, as the user is shown it while that takes longer than a moment.
struct HandOver {
    QString printer;
    qint64 sent = 0;  // bytes that left the program
    qint64 total = 0;
    bool ongoing = false;  // false once the user's wait ended
};

// Whether the print service answered its last ask of the printers (Asking before the first answer).
enum class PrintService { Asking, Answered, NotAnswering };

// What the printer object needs of a real or recording printer. Every position and size is in
// millimetres; text positions name the top-left corner of the text, measured from the top-left
// corner of the printable area. Refusals throw AppError (380 invalid value, 482 printer error).
class PrinterBackend {
public:
    virtual ~PrinterBackend() = default;

    // What the print service said last of its printers, never waiting: the installed printers in its order (the
    // printer list; none before it answered), and the system's default ("" when none).
    virtual QStringList installedPrinters() const = 0;
    virtual QString systemDefaultPrinter() const = 0;
    virtual PrintService printService() const { return PrintService::Answered; }
    // Asks the print service for its printers again, in the background; the handler runs on the windows' thread
    // once it answered or stayed silent, never while a print waits for it.
    virtual void refreshPrinters() {}
    virtual void setPrintersHandler(std::function<void()>) {}
    // The printers installed now, asked within the limit (once in a user's action): for the moment `printer` is
    // about to print or to be offered to the user (a failure names it). Fails with 482 when the print service
    // cannot be reached or does not answer.
    virtual QStringList installedPrintersNow(const QString& printer)
    {
        Q_UNUSED(printer);
        return installedPrinters();
    }

    // Throws 482 naming the printer when its driver cannot be described now (a printer without one passes).
    // What the print service could not answer is answered the same way until the user's action ends.
    virtual void requireDriver(const QString&) {}
    // A user's action starts, or ends: what the print service could not tell before is asked again.
    virtual void userActionStarted() {}
    virtual void userActionEnded() {}
    // Throws 380 when the printer cannot take the page.
    virtual void checkPage(const QString& printer, const PageSetup& page) const = 0;
    // Throws 380 when the printer cannot take the font.
    virtual void checkFont(const QString& printer, const FontSpec& font) const = 0;

    virtual QStringList fonts(const QString& printer) const = 0;
    virtual double textWidthMm(const QString& printer, const FontSpec& font, const QString& text) const = 0;
    virtual double lineHeightMm(const QString& printer, const FontSpec& font) const = 0;

    // A document: begin, pages with their output, then end (send) or abort (discard). Nothing of it
    // reaches the printer before end, and it goes to exactly the printer it began on: begin fails
    // (482, naming the printer) when that printer is not installed at that moment, end when the
    // printer does not take the document.
    virtual void beginDocument(const QString& printer, const DocumentOptions& options) = 0;
    virtual void beginPage(const PageSetup& page) = 0;
    virtual void drawText(double xMm, double yMm, const FontSpec& font, const QString& text) = 0;
    virtual void drawPicture(const QImage& picture, const QRectF& rectMm) = 0;
    // Returns what the user is to be told of a document the printer took (nothing, mostly), e.g. that
    // it waits on a stopped printer.
    virtual PrintNotice endDocument() = 0;
    // Where a note on a sent document goes that comes only later (that its printer does not answer, that it did
    // not print).
    virtual void setNoticeHandler(std::function<void(const PrintNotice&)>) {}
    virtual void abortDocument() = 0;
    // Told on the windows' thread, while endDocument() waits, every moment of a document that takes longer than a
    // moment to leave, and once more as the wait ends (`ongoing` false).
    virtual void setHandOverHandler(std::function<void(const HandOver&)>) {}
    // The user chose to close the program meanwhile: the document being handed over is let go now, endDocument()
    // returns at once telling nothing, and a document that had not left whole never prints (its job is cancelled).
    virtual void abandonHandOver() {}
};

}  // namespace lorvanta
