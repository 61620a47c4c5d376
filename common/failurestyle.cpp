/*
 * Turns whatever was thrown into an AppError and carries out how a failed print routine or handler
 * ends. Print routines that carry on note their failures in the innermost PassedOverFailures of
 * the thread, which keeps the first and tells it afterwards. UserAction counts nested handlers per
 * thread, so that only the outermost reports to its printer.
 */
#include "common/failurestyle.h"

#include <QtDebug>
#include <exception>
#include <new>

#include "common/dialogs.h"
#include "common/printer/printer.h"

namespace lorvanta {

namespace {

constexpr int OutOfMemory = 7;
constexpr int InternalError = 51;

}  // namespace

AppError currentFailure()
{
    // Rethrows the exception in flight to sort it by type; with none in flight this would end the
    // program. bad_alloc must come before its base std::exception, or it would be reported as 51.
    try {
        throw;
    } catch (const AppError& error) {
        return error;
    } catch (const std::bad_alloc&) {
        return AppError(OutOfMemory, QStringLiteral("Nincs elég memória"));
    } catch (const std::exception& error) {
        return AppError(InternalError, QStringLiteral("Belső hiba: %1").arg(QString::fromLocal8Bit(error.what())));
    } catch (...) {
        return AppError(InternalError, QStringLiteral("Belső hiba"));
    }
}

QString errorNumberMessageText(const AppError& error)
{
    return QStringLiteral("Hiba kódszáma: %1\r\n%2\r\n").arg(error.number()).arg(error.description());
}

QString descriptionMessageText(const AppError& error)
{
    return QStringLiteral("%1\r\nHibakód száma : %2").arg(error.description()).arg(error.number());
}

void showErrorNumberMessage(Dialogs& dialogs, const AppError& error)
{
    dialogs.message(errorNumberMessageText(error), MsgButtons::Ok, MsgIcon::Exclamation, ErrorNumberMessageTitle);
}

void cancelPrintJob(Printer& printer, Dialogs& dialogs, CancelMessage message, const AppError& error,
                    const std::function<void()>& closeFiles)
{
    switch (message) {
    case CancelMessage::ErrorNumber:
        printer.killDoc();
        showErrorNumberMessage(dialogs, error);
        break;
    case CancelMessage::Description:
        dialogs.message(descriptionMessageText(error), MsgButtons::Ok, MsgIcon::None, DescriptionMessageTitle);
        printer.killDoc();
        break;
    }
    // Runs last in both styles; a failure while closing is swallowed, as the job is already
    // cancelled.
    if (closeFiles)
        continueOnFailure(closeFiles);
}

namespace {

// The innermost print routine running on this thread that notes the failures it passes over.
thread_local PassedOverFailures* runningRoutine = nullptr;

}  // namespace

// Each object remembers the one outside it and the destructor puts that back, so they must end in
// reverse order of construction, as locals do.
PassedOverFailures::PassedOverFailures() : m_outer(runningRoutine) { runningRoutine = this; }

PassedOverFailures::~PassedOverFailures() { runningRoutine = m_outer; }

void PassedOverFailures::tell(Dialogs& dialogs, const std::function<void()>& closeFiles) const
{
    // With nothing noted, closeFiles is not run here either.
    if (!m_first)
        return;
    if (closeFiles)
        continueOnFailure(closeFiles);
    showErrorNumberMessage(dialogs, *m_first);
}

void notePassedOverFailure(const AppError& error)
{
    // Later failures are dropped, and an outer routine does not learn of those noted in an inner
    // one.
    if (runningRoutine && !runningRoutine->m_first)
        runningRoutine->m_first = error;
}

void fallBackOnInvalidValue(Printer& printer, const std::function<void()>& step)
{
    try {
        step();
    } catch (const AppError& error) {
        if (error.number() != ErrorNumber::InvalidPropertyValue)
            throw;
        notePassedOverFailure(error);
        // Should the fallback font be refused too, that failure is ignored and the one noted above
        // stays.
        continueOnFailure([&] { printer.setFontName(QStringLiteral("Times New Roman")); });
    }
}

namespace {

// How many user actions run now, one inside another (a handler may wait in a dialog while a timer's
// handler runs).
thread_local int runningUserActions = 0;

}  // namespace

UserAction::UserAction(Printer* printer) : m_printer(printer)
{
    // The count changes even without a printer. A handler inside another takes it 0, 1, 2, 1, 0,
    // and only the steps from and to 0 reach the printer.
    if (runningUserActions++ == 0 && m_printer)
        m_printer->userActionStarted();
}

UserAction::~UserAction()
{
    if (--runningUserActions == 0 && m_printer)
        m_printer->userActionEnded();
}

void endFailedHandler(Printer* printer, const AppError& error)
{
    qWarning().noquote() << QStringLiteral("Hiba %1: %2").arg(error.number()).arg(error.description());
    if (printer && printer->documentOpen())
        printer->killDoc();
}

}  // namespace lorvanta
