/*
 * Holds the parts of Dialogs that do not depend on how a dialog is drawn: choosing the owner
 * window, turning a cancelled choice into an error, and passing a printer choice on to Printer.
 * The CancelError variants call their plain counterparts and throw DialogCancelled when those
 * report no choice.
 */
#include "common/dialogs.h"

#include <QApplication>
#include <QWidget>

#include "common/apperror.h"
#include "common/printer/printer.h"

namespace lorvanta {

namespace {

QString fileOrCancelError(const std::optional<QString>& file)
{
    if (!file)
        throw AppError(ErrorNumber::DialogCancelled);
    return *file;
}

}  // namespace

bool isProgramWindow(const QWidget* window)
{
    // Only top-level windows count, and the name test is case sensitive.
    if (!window || !window->isWindow())
        return false;
    const QString name = window->objectName();
    return name.startsWith(QLatin1String("frm")) || name == QLatin1String("kep_browse");
}

QWidget* Dialogs::ownerWindow() const
{
    // The modal window comes first because it is the one taking input. A message box or other
    // window without a program name is passed over, and the main window is the fallback.
    for (QWidget* candidate : {QApplication::activeModalWidget(), QApplication::activeWindow()}) {
        if (isProgramWindow(candidate) && candidate->isVisible())
            return candidate;
    }
    return m_mainWindow;
}

void Dialogs::showPrinterCancelError(Printer& printer)
{
    if (!showPrinter(printer))
        throw AppError(ErrorNumber::DialogCancelled);
}

QString Dialogs::showOpenCancelError(const QString& title, const QString& filter, const QString& startFolder)
{
    return fileOrCancelError(showOpen(title, filter, startFolder));
}

QString Dialogs::showSaveCancelError(const QString& title, const QString& filter, const QString& startFolder)
{
    return fileOrCancelError(showSave(title, filter, startFolder));
}

void Dialogs::applyPrinterChoice(Printer& printer, const QString& name, const DocumentOptions& options)
{
    if (!name.isEmpty()) {  // a dialog without printers chooses none: the current printer stays
        printer.setCurrentPrinter(name);
        printer.setDefaultPrinter(name);
    }
    DocumentOptions chosen = options;
    // A count of 0 or less becomes 1; larger counts pass unchanged. The options are applied even
    // when no printer was chosen.
    chosen.copies = qMax(chosen.copies, 1);
    printer.setDocumentOptions(chosen);
}

bool Dialogs::showPrinter(Printer& printer)
{
    return choosePrinter(printer, printer.requireInstalledPrinter());
}

void tellPathTooLong(Dialogs& dialogs, const QString& subject, int width, const QString& notSaved)
{
    dialogs.message(QString::fromUtf8("%1 túl hosszú: legfeljebb %2 karakter lehet.\r\n\r\n%3").arg(subject).arg(width).arg(notSaved),
                    MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("Hiba"));
}

}  // namespace lorvanta
