/*
 * Holds what a print needs between calls (printer, page, font, position, open document) and turns
 * it into backend calls in millimetres. Text output first settles the current printer and measures
 * on it, then opens the document and page if none is open, draws, and last moves the position.
 * Changes of paper, size, orientation, font name and font size are tried on a copy and put to the
 * backend before they are stored. Ending or discarding a document resets this state first and only
 * then calls the backend. The chosen printer is tracked apart from the current one, by name, as
 * the list changes.
 */
#include "common/printer/printer.h"

#include <cmath>
#include <memory>
#include <optional>

#include "common/apperror.h"
#include "common/duringprint.h"
#include "common/fontfamilies.h"
#include "common/printer/printerbackend.h"

namespace lorvanta {

namespace {

// A twip is 1/1440 inch and an inch is 25.4 mm, so 1440 twips give 25.4 mm.
constexpr double MmPerTwip = 25.4 / 1440.0;
// Below this a Width or Height given in millimetre scale is read as millimetres: no sheet is an
// inch narrow, and none is 1440 mm wide.
constexpr double LargestMillimetreValue = 1440.0;
constexpr double SmallestPageMm = 10.0;
constexpr double LargestPageMm = 1500.0;

// The size of a known paper standing upright, in millimetres. Any other code, Custom among them,
// gives an invalid QSizeF, whose isEmpty() is true; setPaperSize() relies on that to refuse it.
QSizeF portraitSizeMm(int paperSize)
{
    switch (paperSize) {
    case PaperCode::A4: return {210.0, 297.0};
    case PaperCode::EnvelopeDL: return {110.0, 220.0};
    case PaperCode::EnvelopeC5: return {162.0, 229.0};
    default: return {};
    }
}

[[noreturn]] void invalidValue() { throw AppError(ErrorNumber::InvalidPropertyValue); }

}  // namespace

// All that the printer object remembers. Copyable on purpose: the page setters change a copy, ask
// it for its page() and store the result only once the backend has accepted it. The mutable
// members are those that deviceName() brings up to date although it is const.
struct Printer::State {
    std::shared_ptr<PrinterBackend> backend;

    QString defaultOverride;
    mutable QString current;
    // The default that `current` was last compared with. Only a default that differs from this one
    // replaces `current`, so a printer made current by hand stays until the default itself
    // changes.
    mutable QString lastSeenDefault;
    bool trackDefault = true;
    // Why no printer is current after a choice that failed, and the printer current before it, which
    // is current again once that print is over.
    mutable std::optional<AppError> choiceFailure;
    QString currentBeforeFailedChoice;
    std::function<void(const PrintNotice&)> tellNotice;
    std::function<void(const QString&)> dialogChose;
    // The chosen printer: its name once a list had one at its position, and the position the settings keep.
    QString chosenName;
    // At -1 no list has a printer, so the chosen name stays empty until a position is chosen.
    int chosenPosition = -1;
    // Returns whether the position was stored; on false the old position is kept and storing is
    // tried again at the next list change.
    std::function<bool(int)> storeChosenPosition;
    std::function<void()> printersChanged;
    DocumentOptions documentOptions;
    // The user is asked whether to close while prints are handed over: the program's own work waits meanwhile.
    std::shared_ptr<duringprint::Hold> closeQuestion;

    int scaleMode = ScaleTwips;
    int paperSize = PaperCode::A4;
    int orientation = OrientationCode::Portrait;
    QSizeF customSizeMm;  // as the page lies; valid while paperSize is Custom

    FontSpec font{QStringLiteral("Arial"), 10.0};
    // Kept in millimetres whatever the scale mode, so changing the mode doesn't move the point:
    // 1440 set in twips is kept as 25.4 and reads 25.4 once the scale is millimetres.
    double xMm = 0.0;
    double yMm = 0.0;

    bool documentOpen = false;
    // True only while documentOpen is true as well; the next output starts a page whenever it is
    // false.
    bool pageOpen = false;

    PageSetup page() const
    {
        PageSetup setup;
        setup.paperSize = paperSize;
        setup.orientation = orientation;
        if (paperSize == PaperCode::Custom) {
            setup.sizeMm = customSizeMm;
        } else {
            // The table holds upright sizes, so landscape swaps them: A4 becomes 297 x 210. A
            // custom size is already stored as the page lies and must not be swapped here.
            const QSizeF portrait = portraitSizeMm(paperSize);
            setup.sizeMm = orientation == OrientationCode::Landscape ? portrait.transposed() : portrait;
        }
        return setup;
    }
};

Printer::Printer(std::shared_ptr<PrinterBackend> backend) : d(std::make_unique<State>())
{
    d->backend = std::move(backend);
    d->current = defaultPrinter();
    d->lastSeenDefault = d->current;
    // The chosen printer is followed as the list changes, before anyone else hears of the change.
    d->backend->setPrintersHandler([this] {
        followChosenPrinter();
        if (d->printersChanged)
            d->printersChanged();
    });
}

Printer::~Printer()
{
    // The backend is shared and may live longer than this object, while the handler captures
    // `this`; it has to go before the members do.
    d->backend->setPrintersHandler({});
    if (d->documentOpen) {
        // An exception leaving a destructor would end the program, so a failure to discard is
        // swallowed.
        try {
            d->backend->abortDocument();
        } catch (...) {
        }
    }
}

PrinterBackend& Printer::backend() const { return *d->backend; }

// --- printers -----------------------------------------------------------------------------------

QStringList Printer::printers() const { return d->backend->installedPrinters(); }

PrintService Printer::printService() const { return d->backend->printService(); }

void Printer::refreshPrinters() { d->backend->refreshPrinters(); }

void Printer::setPrintersHandler(std::function<void()> changed) { d->printersChanged = std::move(changed); }

void Printer::askPrintersNow() { d->backend->installedPrintersNow(deviceName()); }

namespace {

// The printers installed now; none when the print service cannot say.
QStringList installedOrNone(const PrinterBackend& backend)
{
    try {
        return backend.installedPrinters();
    } catch (const AppError&) {
        return {};
    }
}

}  // namespace

QString Printer::defaultPrinter() const
{
    // The order decides: the dialog's choice, then the system's default, then a sole installed
    // printer. With two printers installed and neither of the first two set, the result is ""
    // rather than a guess.
    if (!d->defaultOverride.isEmpty())
        return d->defaultOverride;
    const QString system = d->backend->systemDefaultPrinter();
    if (!system.isEmpty())
        return system;
    const QStringList installed = installedOrNone(*d->backend);
    return installed.size() == 1 ? installed.first() : QString();
}

void Printer::setDefaultPrinter(const QString& name)
{
    if (name.isEmpty())
        invalidValue();
    d->defaultOverride = name;
    if (d->dialogChose)
        d->dialogChose(name);
}

QString Printer::deviceName() const
{
    if (d->trackDefault) {
        const QString nowDefault = defaultPrinter();
        // Example: the default is A and B was made current, so lastSeenDefault is A and B stays.
        // When the default becomes C, C is taken up as current, and a failed choice is forgotten
        // because a printer is current again.
        if (nowDefault != d->lastSeenDefault) {
            d->current = nowDefault;
            d->lastSeenDefault = nowDefault;
            d->choiceFailure.reset();
        }
    }
    return d->current;
}

void Printer::makeCurrent(const QString& name)
{
    d->current = name;
    d->choiceFailure.reset();
    // Records today's default as seen; otherwise deviceName() could take an earlier change of the
    // default for a new one and replace the name just set.
    d->lastSeenDefault = defaultPrinter();
}

void Printer::choosePrinter(int position)
{
    // value() gives "" for a position outside the list, negative ones included. The name then
    // stays open until followChosenPrinter() finds a printer at that position.
    d->chosenName = printers().value(position);
    d->chosenPosition = position;
}

void Printer::followChosenPrinter()
{
    const QStringList listed = printers();
    if (d->chosenName.isEmpty()) {
        d->chosenName = listed.value(d->chosenPosition);
        return;
    }
    const int at = int(listed.indexOf(d->chosenName));
    // Example: the chosen printer moves from position 2 to 0. The handler is given 0, and the
    // position changes only if it returns true; with no handler it changes at once. A printer
    // missing from the list (-1) keeps its last position.
    if (at >= 0 && at != d->chosenPosition && (!d->storeChosenPosition || d->storeChosenPosition(at)))
        d->chosenPosition = at;
}

int Printer::chosenPosition() const { return d->chosenPosition; }

QString Printer::chosenPrinter() const
{
    return printers().contains(d->chosenName) ? d->chosenName : QString();
}

void Printer::setChosenPositionHandler(std::function<bool(int)> store) { d->storeChosenPosition = std::move(store); }

void Printer::setCurrentPrinter(int index)
{
    // The position as the settings keep it, for the list they were stored with; then that printer wherever the
    // print service lists it now.
    if (index != chosenPosition())
        choosePrinter(index);
    // Both steps come before the name is tested: if the service had not answered yet, the list may
    // have been empty when the position was chosen, and the name can be filled in only now.
    knowPrintersNow();
    followChosenPrinter();
    if (d->chosenName.isEmpty()) {
        // Read before makeCurrent() clears the failure. After a second failed choice in a row
        // `current` is already "", so the printer remembered at the first failure is carried on
        // instead.
        const QString before = d->choiceFailure ? d->currentBeforeFailedChoice : d->current;
        makeCurrent(QString());
        d->choiceFailure = printfailure::listedPrinterNotInstalled(index);
        d->currentBeforeFailedChoice = before;
        throw *d->choiceFailure;
    }
    makeCurrent(d->chosenName);
}

void Printer::setCurrentPrinter(const QString& name)
{
    if (name.isEmpty())
        invalidValue();
    makeCurrent(name);
}

bool Printer::trackDefault() const { return d->trackDefault; }

void Printer::setTrackDefault(bool on)
{
    deviceName();  // take up a change of the default made while tracking was on
    d->trackDefault = on;
    // A default that changed while tracking was off counts as seen, so switching tracking on
    // doesn't by itself change the current printer.
    d->lastSeenDefault = defaultPrinter();
}

const DocumentOptions& Printer::documentOptions() const { return d->documentOptions; }

void Printer::setDocumentOptions(const DocumentOptions& options)
{
    if (options.copies < 1)
        invalidValue();
    d->documentOptions = options;
}

void Printer::userActionStarted() { d->backend->userActionStarted(); }

void Printer::userActionEnded()
{
    // With a document still open the options stay; endDoc() or killDoc() resets them.
    if (!d->documentOpen)
        d->documentOptions = DocumentOptions();
    d->backend->userActionEnded();
}

void Printer::setNoticeHandler(std::function<void(const PrintNotice&)> tell)
{
    // Notes arrive by two ways, from the backend on its own and as the result of endDocument(), so
    // both the backend and this object keep the handler.
    d->backend->setNoticeHandler(tell);
    d->tellNotice = std::move(tell);
}

void Printer::setHandOverHandler(std::function<void(const QList<HandOver>&)> show)
{
    d->backend->setHandOverHandler(std::move(show));
}

void Printer::holdHandOver(bool asking)
{
    // The hold is taken before the backend is told and released after it, so the program's work
    // waits for the whole question. Asking twice keeps the one hold, and a single call with false
    // ends it.
    if (asking && !d->closeQuestion)
        d->closeQuestion = std::make_shared<duringprint::Hold>();
    d->backend->holdHandOver(asking);
    if (!asking)
        d->closeQuestion.reset();
}

void Printer::abandonHandOvers(const QList<HandOverChoice>& choices) { d->backend->abandonHandOvers(choices); }

QList<PrintNotice> Printer::withdrawAbandoned() { return d->backend->withdrawAbandoned(); }

void Printer::setDialogChoiceHandler(std::function<void(const QString&)> chosen) { d->dialogChose = std::move(chosen); }

QString Printer::requirePrinter() const
{
    QString name = deviceName();
    // Looked up a second time only if the service was really asked, since its answer may have
    // brought a default or a sole printer.
    if (name.isEmpty() && knowPrintersNow())
        name = deviceName();
    if (name.isEmpty())
        failWithoutPrinter();
    return name;
}

bool Printer::knowPrintersNow() const
{
    // A print service that did not answer has not said which printers there are, nor which is the default.
    if (d->backend->printService() == PrintService::Answered)
        return false;
    d->backend->installedPrintersNow(QString());
    return true;
}

QString Printer::requireInstalledPrinter() const
{
    // The printers as the print service has them now: the default among them, the chosen one installed.
    const QStringList installed = d->backend->installedPrintersNow(deviceName());
    // Taken after the service was asked, as the fresh list may have changed which printer is the
    // default and so the current one.
    const QString name = requirePrinter();
    if (!installed.contains(name))
        throw printfailure::notInstalled(name);
    return name;
}

void Printer::failWithoutPrinter() const
{
    // A failed choice goes first: it is the actual reason no printer is current, even where others
    // are installed.
    if (d->choiceFailure)
        throw *d->choiceFailure;
    if (d->backend->installedPrinters().isEmpty())
        throw printfailure::noPrinterInstalled();
    throw printfailure::noDefaultPrinter();
}

// --- scale and page ------------------------------------------------------------------------------

int Printer::scaleMode() const { return d->scaleMode; }

void Printer::setScaleMode(int mode)
{
    if (mode != ScaleTwips && mode != ScaleMillimetres)
        invalidValue();
    d->scaleMode = mode;
}

double Printer::toMm(double value) const
{
    return d->scaleMode == ScaleMillimetres ? value : value * MmPerTwip;
}

double Printer::fromMm(double mm) const
{
    return d->scaleMode == ScaleMillimetres ? mm : mm / MmPerTwip;
}

void Printer::checkPageOnCurrentPrinter(const PageSetup& page) const
{
    // With no current printer there is no driver to ask, and the page is accepted unchecked here.
    const QString name = deviceName();
    if (!name.isEmpty())
        d->backend->checkPage(name, page);
}

int Printer::paperSize() const { return d->paperSize; }

void Printer::setPaperSize(int size)
{
    if (portraitSizeMm(size).isEmpty())
        invalidValue();
    State next = *d;  // checked on a copy, so a refusal changes nothing
    next.paperSize = size;
    checkPageOnCurrentPrinter(next.page());
    d->paperSize = size;
}

int Printer::orientation() const { return d->orientation; }

void Printer::setOrientation(int orientation)
{
    if (orientation != OrientationCode::Portrait && orientation != OrientationCode::Landscape)
        invalidValue();
    State next = *d;
    // A sheet sized by Width and Height turns with the orientation.
    if (next.paperSize == PaperCode::Custom && orientation != next.orientation)
        next.customSizeMm = next.customSizeMm.transposed();
    next.orientation = orientation;
    checkPageOnCurrentPrinter(next.page());
    d->orientation = next.orientation;
    d->customSizeMm = next.customSizeMm;
}

// Twips in either scale mode, unlike currentX(): upright A4 gives 210 / MmPerTwip, about 11905.5.
double Printer::width() const { return d->page().sizeMm.width() / MmPerTwip; }

double Printer::height() const { return d->page().sizeMm.height() / MmPerTwip; }

namespace {

double pageMillimetres(double value, int scaleMode)
{
    if (!std::isfinite(value))
        invalidValue();
    // In millimetre scale 165 stays 165 mm, while 11906 is read as twips and gives about 210 mm.
    // In twip scale 165 is about 2.9 mm and is refused as too small. NaN has to be caught
    // beforehand, since it would pass both range comparisons.
    const double mm = scaleMode == Printer::ScaleMillimetres && value < LargestMillimetreValue ? value
                                                                                               : value * MmPerTwip;
    if (mm < SmallestPageMm || mm > LargestPageMm)
        invalidValue();
    return mm;
}

}  // namespace

void Printer::setWidth(double value)
{
    const double mm = pageMillimetres(value, d->scaleMode);
    State next = *d;
    // The other side is taken from the page as it lies now. From upright A4 in millimetre scale, a
    // width of 165 gives 165 x 297, and a height of 105 set after it gives 165 x 105.
    next.customSizeMm = QSizeF(mm, d->page().sizeMm.height());
    next.paperSize = PaperCode::Custom;
    checkPageOnCurrentPrinter(next.page());
    d->customSizeMm = next.customSizeMm;
    d->paperSize = PaperCode::Custom;
}

void Printer::setHeight(double value)
{
    const double mm = pageMillimetres(value, d->scaleMode);
    State next = *d;
    next.customSizeMm = QSizeF(d->page().sizeMm.width(), mm);
    next.paperSize = PaperCode::Custom;
    checkPageOnCurrentPrinter(next.page());
    d->customSizeMm = next.customSizeMm;
    d->paperSize = PaperCode::Custom;
}

// --- font ---------------------------------------------------------------------------------------

QString Printer::fontName() const { return d->font.family; }

void Printer::setFontName(const QString& name)
{
    FontSpec next = d->font;
    next.family = fontfamilies::family(name.trimmed());
    if (next.family.isEmpty())
        invalidValue();
    const QString printer = deviceName();
    if (!printer.isEmpty())
        d->backend->checkFont(printer, next);
    d->font = next;
}

double Printer::fontSize() const { return d->font.pointSize; }

void Printer::setFontSize(double points)
{
    // Written as a negated comparison so that NaN is refused along with zero and negative sizes.
    if (!(points > 0.0) || !std::isfinite(points))
        invalidValue();
    FontSpec next = d->font;
    next.pointSize = points;
    const QString printer = deviceName();
    if (!printer.isEmpty())
        d->backend->checkFont(printer, next);
    d->font = next;
}

bool Printer::fontBold() const { return d->font.bold; }
void Printer::setFontBold(bool on) { d->font.bold = on; }
bool Printer::fontItalic() const { return d->font.italic; }
void Printer::setFontItalic(bool on) { d->font.italic = on; }
bool Printer::fontUnderline() const { return d->font.underline; }
void Printer::setFontUnderline(bool on) { d->font.underline = on; }

// The fonts of the current printer; with none current (several printers and no default), those of the
// first installed one, as every printer here offers the same. None only with no printer installed.
QStringList Printer::fontList() const
{
    QString printer = deviceName();
    if (printer.isEmpty())
        printer = d->backend->installedPrinters().value(0);
    return printer.isEmpty() ? QStringList() : d->backend->fonts(printer);
}

int Printer::fontCount() const
{
    return int(fontList().size());
}

QString Printer::fonts(int index) const
{
    const QStringList list = fontList();
    if (index < 0 || index >= list.size())
        invalidValue();
    return list.at(index);
}

// --- position and output ------------------------------------------------------------------------

double Printer::currentX() const { return fromMm(d->xMm); }
void Printer::setCurrentX(double value) { d->xMm = toMm(value); }
double Printer::currentY() const { return fromMm(d->yMm); }
void Printer::setCurrentY(double value) { d->yMm = toMm(value); }

void Printer::startOutput()
{
    if (!d->documentOpen) {
        // The printer and options are handed over only here, so changing them later doesn't touch
        // the open document. The flags are set after each call returns: if beginPage() throws, the
        // document stays open and the next output tries the page again.
        d->backend->beginDocument(requirePrinter(), d->documentOptions);
        d->documentOpen = true;
        d->pageOpen = false;
    }
    if (!d->pageOpen) {
        d->backend->beginPage(d->page());
        d->pageOpen = true;
    }
}

void Printer::print(const QString& text)
{
    // Measured before startOutput(), so a missing printer or failed measurement opens no document.
    // The position moves only after the text is drawn, and a failed drawText() leaves it in place.
    const double lineHeight = d->backend->lineHeightMm(requirePrinter(), d->font);
    startOutput();
    d->backend->drawText(d->xMm, d->yMm, d->font, text);
    d->xMm = 0.0;
    d->yMm += lineHeight;
}

void Printer::printNoAdvance(const QString& text)
{
    const double width = d->backend->textWidthMm(requirePrinter(), d->font, text);
    startOutput();
    d->backend->drawText(d->xMm, d->yMm, d->font, text);
    d->xMm += width;
}

double Printer::textWidth(const QString& text) const
{
    return fromMm(d->backend->textWidthMm(requirePrinter(), d->font, text));
}

double Printer::textHeight(const QString&) const
{
    return fromMm(d->backend->lineHeightMm(requirePrinter(), d->font));
}

void Printer::paintPicture(const QImage& picture, double x, double y, double width, double height)
{
    if (picture.isNull())
        return;  // nothing to paint
    // Checked after conversion and before startOutput(), so a refused rectangle starts neither a
    // document nor a page.
    const QRectF rect(toMm(x), toMm(y), toMm(width), toMm(height));
    if (!std::isfinite(rect.x()) || !std::isfinite(rect.y()) || !std::isfinite(rect.width())
        || !std::isfinite(rect.height()))
        invalidValue();
    startOutput();
    d->backend->drawPicture(picture, rect);
}

// --- document -----------------------------------------------------------------------------------

void Printer::newPage()
{
    // Only marks the page as ended; startOutput() begins the next one. Two calls in a row
    // therefore add no blank page, and a call before the first output has no effect on the page
    // count.
    d->pageOpen = false;
    d->xMm = 0.0;
    d->yMm = 0.0;
}

void Printer::resetAfterDocument()
{
    d->documentOpen = false;
    d->pageOpen = false;
    d->xMm = 0.0;
    d->yMm = 0.0;
    d->paperSize = PaperCode::A4;
    d->orientation = OrientationCode::Portrait;
    d->customSizeMm = QSizeF();
    d->documentOptions = DocumentOptions();
    // The print that the failed choice blocked is over, so the printer current before it returns.
    // Font, scale mode and the chosen printer are left as they are.
    if (d->choiceFailure) {
        d->current = d->currentBeforeFailedChoice;
        d->choiceFailure.reset();
    }
}

void Printer::endDoc()
{
    const bool send = d->documentOpen;
    // Reset before sending, so if endDocument() throws, this object is already ready for the next
    // document. `send` must be read first because the reset clears documentOpen.
    resetAfterDocument();
    if (!send)
        return;
    const PrintNotice notice = d->backend->endDocument();
    if (!notice.isEmpty() && d->tellNotice)
        d->tellNotice(notice);
}

void Printer::killDoc()
{
    const bool discard = d->documentOpen;
    // Runs even with no document open, so a print that failed before its first output still gets
    // its earlier printer and plain page set-up back.
    resetAfterDocument();
    if (discard) {
        try {
            d->backend->abortDocument();
        } catch (...) {
        }
    }
}

bool Printer::documentOpen() const { return d->documentOpen; }

}  // namespace lorvanta
