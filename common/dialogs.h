#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace lorvanta {

class Printer;
struct DocumentOptions;

enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgIcon { None, Information, Exclamation, Critical, Question };
enum class MsgAnswer { Ok, Cancel, Yes, No };
// The button that Enter presses, counted from the left.
enum class MsgDefault { First, Second, Third };

// A question asked by Dialogs::ask, open until it is answered.
class OpenQuestion {
public:
    virtual ~OpenQuestion() = default;
    // Its text changes to `text` while it is open.
    virtual void setText(const QString& text) = 0;
};

// A window of the program itself (the main window, its frm… dialogs, the picture browser), as opposed
// to a message box, a printer or file dialog, or no window at all.
bool isProgramWindow(const QWidget* window);

// Message boxes and the common dialogs. The Qt implementation shows real windows; the scripted one
// answers from a queue and records every call, for tests.
//
// A message or dialog belongs to the program window the user is in (ownerWindow()): it stands on top of
// that window, and when it closes the keyboard focus is back in that window where it was before.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // CR LF in the text is a line break; the title is shown as given, blanks included. A system-modal
    // message stays on top of every window of the program.
    virtual MsgAnswer message(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
                              bool systemModal = false, MsgDefault defaultButton = MsgDefault::First) = 0;

    // The same message box as a question asked without waiting for its answer: shown at once, it runs no event loop
    // of its own (its input comes through the caller's), and `answered` runs once with the answer (Escape, or
    // closing it, answers as in message()). Its text may change while it is open.
    virtual std::shared_ptr<OpenQuestion> ask(const QString& text, MsgButtons buttons, MsgIcon icon,
                                              const QString& title, MsgDefault defaultButton,
                                              std::function<void(MsgAnswer)> answered) = 0;

    // The printer dialog, opened on the printer the print would use and only then: a chosen printer that
    // is gone, or several printers and no default, fail with 482 and the reason before it opens. On OK
    // the chosen printer becomes the printer layer's default and current printer, and the other choices
    // (copies, colour, ...) go to the next document; returns false when the user cancelled. It offers
    // only what the program prints: the whole document, one-sided.
    bool showPrinter(Printer& printer);

    // File dialogs; filter in Qt's form ("CSV fájlok (*.csv);;Minden fájl (*)"). Empty when cancelled.
    virtual std::optional<QString> showOpen(const QString& title, const QString& filter,
                                            const QString& startFolder = {}) = 0;
    virtual std::optional<QString> showSave(const QString& title, const QString& filter,
                                            const QString& startFolder = {}) = 0;

    // The same dialogs with CancelError on: Cancel fails with error 32755.
    void showPrinterCancelError(Printer& printer);
    QString showOpenCancelError(const QString& title, const QString& filter, const QString& startFolder = {});
    QString showSaveCancelError(const QString& title, const QString& filter, const QString& startFolder = {});

    // The owner of a message when no other window of the program is active.
    void setMainWindow(QWidget* window) { m_mainWindow = window; }
    QWidget* mainWindow() const { return m_mainWindow; }

    // The window a message or dialog shown now belongs to: the active modal window of the program, else the
    // active window of the program, else the main window.
    QWidget* ownerWindow() const;

protected:
    // OK in the printer dialog: the chosen printer becomes current and the layer's default (exactly
    // that printer, even when it goes before the print starts); the other choices go to the next
    // document.
    static void applyPrinterChoice(Printer& printer, const QString& name, const DocumentOptions& options);
    // The dialog itself, opened on `shown`.
    virtual bool choosePrinter(Printer& printer, const QString& shown) = 0;

private:
    QWidget* m_mainWindow = nullptr;
};

// A path longer than its text field is refused, never cut: the message names what (`subject`, e.g.
// "Az Excel útvonala"), the field's width and what was therefore not saved. True when it fits.
void tellPathTooLong(Dialogs& dialogs, const QString& subject, int width, const QString& notSaved);

template <typename Field>
bool pathFitsField(Dialogs& dialogs, const QString& path, const QString& subject, const QString& notSaved)
{
    if (Field::fits(path))
        return true;
    tellPathTooLong(dialogs, subject, Field::Width, notSaved);
    return false;
}

}  // namespace lorvanta
