#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "common/printer/printerbackend.h"

namespace lorvanta {


// The program's printer object: the current printer, its page set-up and font, the print position,
// and the document being printed. Positions and widths are in the units of ScaleMode: twips (1) at
// start, millimetres (6) from the top-left corner of the printable area once a routine sets 6.
// Every refusal throws AppError (380 invalid value, 482 printer error) and leaves the state as it was.
//
// A document starts with the first output; NewPage ends the page (the next page exists only when
// output follows); EndDoc sends the document (nothing is sent without output); KillDoc discards it.
// Nothing reaches the printer before EndDoc: a document killed, or left open when the printer object
// goes away, is never printed, not even in part.
// Paper, orientation, Width and Height apply to the next page that starts; after EndDoc or KillDoc
// they are back to A4 portrait.
class Printer {
public:
    static constexpr int ScaleTwips = 1;
    static constexpr int ScaleMillimetres = 6;

    explicit Printer(std::shared_ptr<PrinterBackend> backend);
    ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    // The installed printers, as the print service listed them last, in its order: the printer list whose positions
    // Combo2 and NyomtatoIndex use (none before it answered).
    QStringList printers() const;
    // The printer chosen by its position in that list, the one thing the settings keep of it (NyomtatoIndex): it is
    // followed by its name as printers come and go. Its position is where the latest list has it, its last one while
    // it is gone; each new one is handed to `store` (setChosenPositionHandler) as the list changes, and kept where it
    // was stored: a position that could not be stored stays the chosen printer's for the rest of the run. Choosing a
    // position chooses the printer there now, or the first one a later list has there. Asking changes nothing.
    void choosePrinter(int position);
    int chosenPosition() const;
    // The chosen printer while the list holds it; "" while it is gone, or none is at its position.
    QString chosenPrinter() const;
    void setChosenPositionHandler(std::function<bool(int position)> store);
    // Whether the print service answered its last ask of the printers; what it said is kept until it answers
    // again.
    PrintService printService() const;
    // Asks the print service for its printers again, in the background; `changed` (setPrintersHandler) runs once it
    // answered or stayed silent, never in the middle of a print.
    void refreshPrinters();
    void setPrintersHandler(std::function<void()> changed);
    // Asks the print service for its printers now (once in a user's action), for a print that is about to
    // start: fails with 482 when it cannot be reached or does not answer.
    void askPrintersNow();
    // The layer's default printer: the one the printer dialog chose, else the system's default, else
    // the only installed printer; "" when there is none or several and no system default.
    QString defaultPrinter() const;
    // Make the default printer the one the printer dialog chose (for the rest of the run).
    void setDefaultPrinter(const QString& name);

    // The current printer ("" when there is none). With TrackDefault on it follows every change of
    // the default printer. A document goes to exactly this printer or nowhere: a printer that is not
    // installed when the document begins fails it, naming the printer.
    QString deviceName() const;
    // The current printer, installed now; otherwise fails with 482 and the reason: the chosen printer is
    // not installed (removed, renamed, a position past the list), several printers and no default
    // (choose one), no printer at all.
    QString requireInstalledPrinter() const;
    // Printers(index): the position the settings keep for the chosen printer is that printer (choosePrinter),
    // another position chooses the printer there. A chosen printer that is gone fails the document, naming it; a
    // position no printer has fails with 482 (the chosen printer is not installed) and leaves no printer current
    // until the print ends (EndDoc or KillDoc), so nothing of it goes to another printer; then the printer current
    // before is current again.
    void setCurrentPrinter(int index);
    void setCurrentPrinter(const QString& name);  // the printer dialog's choice; "" fails with 380
    bool trackDefault() const;
    void setTrackDefault(bool on);

    // The printer dialog's choices (copies, colour, ...) for the next document; back to the plain
    // ones after EndDoc or KillDoc, and when the print that asked for them ends without a document.
    const DocumentOptions& documentOptions() const;
    void setDocumentOptions(const DocumentOptions& options);  // fewer than 1 copy fails with 380
    // The start of a user's action: what the printer could not tell before is asked again.
    void userActionStarted();
    // The end of a user's action: choices no document took go, and what the printer could not tell is asked
    // again by the next print.
    void userActionEnded();

    // Where a note on a sent document goes (that its printer is stopped, or does not answer, and the job waits; that
    // it did not print).
    void setNoticeHandler(std::function<void(const PrintNotice&)> tell);
    // The documents on their way to the print service, shown while that takes longer than a moment, and the user's
    // choice to close meanwhile (see PrinterBackend). While the user is asked, the program's own work waits too
    // (duringprint).
    void setHandOverHandler(std::function<void(const QList<HandOver>&)> show);
    void holdHandOver(bool asking);
    void abandonHandOvers(const QList<HandOverChoice>& choices);
    QList<PrintNotice> withdrawAbandoned();
    // Told of each printer the printer dialog makes the default.
    void setDialogChoiceHandler(std::function<void(const QString&)> chosen);

    int scaleMode() const;
    void setScaleMode(int mode);  // 1 twips or 6 millimetres, else 380
    int paperSize() const;  // 9 A4, 27 DL, 28 C5; 256 while Width/Height give the page
    void setPaperSize(int size);
    int orientation() const;  // 1 portrait, 2 landscape
    void setOrientation(int orientation);
    // The next page's width and height in twips. A value set while ScaleMode is 6 and below 1440
    // is taken as millimetres (routines give 165 x 105 after millimetre scale), otherwise as
    // twips; either makes the page that size.
    double width() const;
    void setWidth(double value);
    double height() const;
    void setHeight(double value);

    QString fontName() const;
    void setFontName(const QString& name);  // "... CE" names map to their base family; "" fails with 380
    double fontSize() const;
    void setFontSize(double points);  // <= 0 fails with 380
    bool fontBold() const;
    void setFontBold(bool on);
    bool fontItalic() const;
    void setFontItalic(bool on);
    bool fontUnderline() const;
    void setFontUnderline(bool on);
    int fontCount() const;
    QString fonts(int index) const;  // 380 when out of range

    double currentX() const;
    void setCurrentX(double value);
    double currentY() const;
    void setCurrentY(double value);

    // Print with line advance: X := 0, Y += line height of the current font.
    void print(const QString& text);
    // Print without line advance: X moves behind the text.
    void printNoAdvance(const QString& text);
    // Width and line height in the current font, in scale units; no document is started.
    double textWidth(const QString& text) const;
    double textHeight(const QString& text = QStringLiteral("X")) const;
    void paintPicture(const QImage& picture, double x, double y, double width, double height);

    void newPage();
    void endDoc();
    void killDoc();  // harmless when no document is open
    bool documentOpen() const;

    PrinterBackend& backend() const;

private:
    struct State;
    std::unique_ptr<State> d;

    QStringList fontList() const;
    // The chosen printer followed to where the latest list has it, its new position stored; the one place that
    // does so, run whenever the list may have changed.
    void followChosenPrinter();
    QString requirePrinter() const;
    // Asks the print service for its printers now where it has not answered: whether it asked.
    bool knowPrintersNow() const;
    [[noreturn]] void failWithoutPrinter() const;
    void makeCurrent(const QString& name);
    void startOutput();
    void checkPageOnCurrentPrinter(const PageSetup& page) const;
    double toMm(double value) const;
    double fromMm(double mm) const;
    void resetAfterDocument();
};

}  // namespace lorvanta
