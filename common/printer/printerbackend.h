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

// A document on its way to the print service, as the user is shown it: the one a print waits for, once that takes
// longer than a moment, and each that goes on leaving after the user's wait ended, until CUPS answered for it, it can
// no longer come, or it was let go.
struct HandOver {
    quint64 id = 0;  // the document's own number in this run
    QString printer;
    qint64 sent = 0;  // bytes that left the program
    qint64 total = 0;
    bool waitedFor = false;  // a print waits for it now; else it goes on after the user's wait ended
    bool whole() const { return sent >= total; }
    friend bool operator==(const HandOver&, const HandOver&) = default;
};

// The user's answer, at a close, for one of them: withdrawn (its job cancelled, whatever left meanwhile), or let go
// (what left may still print).
struct HandOverChoice {
    quint64 id = 0;
    bool withdraw = false;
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
    // once it answered or stayed silent, never while a print holds the program's work (duringprint).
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
    // Told on the windows' thread of the documents on their way whenever that changes: every moment while endDocument()
    // waits for one that takes longer than a moment, and while any goes on leaving after the wait.
    virtual void setHandOverHandler(std::function<void(const QList<HandOver>&)>) {}
    // The user is asked meanwhile whether to close the program: no more of their documents is sent, and the print
    // waits for the answer (a print that ended meanwhile too); the sending goes on where the answer lets it.
    virtual void holdHandOver(bool /*asking*/) {}
    // The user's answer for those documents, at once: their writing stops, a print waiting for one returns telling
    // nothing of it, and the jobs of those withdrawn are cancelled by withdrawAbandoned().
    virtual void abandonHandOvers(const QList<HandOverChoice>&) {}
    // As the program closes: cancels the jobs of the documents withdrawn, within the limit while the windows repaint;
    // what the user is to read before it closes of those CUPS did not confirm cancelled.
    virtual QList<PrintNotice> withdrawAbandoned() { return {}; }
};

}  // namespace lorvanta
