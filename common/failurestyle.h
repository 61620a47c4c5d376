#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

#include "common/apperror.h"
#include "common/duringprint.h"

namespace lorvanta {

class Dialogs;
class Printer;

// The failure being handled, as an AppError; call only inside a catch block. Failures that are not
// AppErrors become 7 (out of memory) or 51 (internal error).
AppError currentFailure();

// --- Continue: a statement that fails is skipped, without a message ------------------------------

// Runs one statement; returns false when it failed.
template <typename Statement>
bool continueOnFailure(Statement&& statement) noexcept
{
    try {
        std::forward<Statement>(statement)();
        return true;
    } catch (...) {
        return false;
    }
}

// The test of a condition guarding a block: when the test itself fails the block runs as if it held.
template <typename Test>
bool conditionOrTrue(Test&& test) noexcept
{
    try {
        return bool(std::forward<Test>(test)());
    } catch (...) {
        return true;
    }
}

// --- Cancel the print job ------------------------------------------------------------------------

enum class CancelMessage {
    ErrorNumber,  // KillDoc, then "Hiba kódszáma: " + number, CR LF, description, CR LF ("! HIBA !")
    Description,  // description, CR LF, "Hibakód száma : " + number ("!  H I B A  ! "), then KillDoc
};

QString errorNumberMessageText(const AppError& error);
QString descriptionMessageText(const AppError& error);
inline const QString ErrorNumberMessageTitle = QStringLiteral("! HIBA !");
inline const QString DescriptionMessageTitle = QStringLiteral("!  H I B A  ! ");

// "Hiba kódszáma: ..." with the exclamation icon and the title "! HIBA !".
void showErrorNumberMessage(Dialogs& dialogs, const AppError& error);

// What a cancelling routine does at its first failure: cancel the document and show the message in
// the style's order, then close the files.
void cancelPrintJob(Printer& printer, Dialogs& dialogs, CancelMessage message, const AppError& error,
                    const std::function<void()>& closeFiles = {});

// The failures a print routine passes over while it prints the rest (a paper or a font the printer refuses):
// while the routine runs each is noted here (see notePassedOverFailure()); the first one is told with the
// error-number message once the routine is done, after its files were closed.
class PassedOverFailures {
public:
    PassedOverFailures();
    ~PassedOverFailures();
    PassedOverFailures(const PassedOverFailures&) = delete;
    PassedOverFailures& operator=(const PassedOverFailures&) = delete;

    void tell(Dialogs& dialogs, const std::function<void()>& closeFiles) const;

private:
    friend void notePassedOverFailure(const AppError& error);
    PassedOverFailures* m_outer;
    std::optional<AppError> m_first;
};

// Notes a failure the running print routine passed over (none runs: nothing to note).
void notePassedOverFailure(const AppError& error);

// Runs a print routine in the cancelling style; returns false when it failed and was cancelled. A failure the
// routine passed over is told once it is done.
template <typename Routine>
bool cancelPrintJobOnFailure(Printer& printer, Dialogs& dialogs, CancelMessage message, Routine&& routine,
                             const std::function<void()>& closeFiles = {})
{
    const PassedOverFailures passedOver;
    try {
        std::forward<Routine>(routine)();
    } catch (...) {
        cancelPrintJob(printer, dialogs, message, currentFailure(), closeFiles);
        return false;
    }
    passedOver.tell(dialogs, closeFiles);
    return true;
}

// The envelope routines and the "Álló" posting receipt: a value the printer refuses as invalid
// (380) sets the font name to "Times New Roman" and only that step is skipped (and noted as passed
// over); any other failure goes on to the routine's cancelling handler.
void fallBackOnInvalidValue(Printer& printer, const std::function<void()>& step);

// --- Report: a message of the handler's own for any failure --------------------------------------

template <typename Action>
bool reportOnFailure(Action&& action, const std::function<void(const AppError&)>& report)
{
    try {
        std::forward<Action>(action)();
        return true;
    } catch (...) {
        report(currentFailure());
        return false;
    }
}

// --- None: the failure leaves the handler and stops at the event boundary ------------------------

// Logs the failure and kills a print document the handler left open; never ends the program.
void endFailedHandler(Printer* printer, const AppError& error);

// A user's action: a handler run from an event. When the outermost one ends, the printer dialog's
// choices that no document took are dropped, so a print that stopped early leaves nothing to a later
// print that asks no dialog. A print in it holds the program's own work until it ends (duringprint).
class UserAction {
public:
    explicit UserAction(Printer* printer);
    ~UserAction();
    UserAction(const UserAction&) = delete;
    UserAction& operator=(const UserAction&) = delete;

private:
    Printer* m_printer;
    duringprint::Action m_action;
};

// Runs a handler without handling of its own; returns false when it failed.
template <typename Handler>
bool guardEvent(Printer* printer, Handler&& handler) noexcept
{
    const UserAction action(printer);
    try {
        std::forward<Handler>(handler)();
        return true;
    } catch (...) {
        endFailedHandler(printer, currentFailure());
        return false;
    }
}

// A slot body wrapped for connect(): QObject::connect(button, &QPushButton::clicked, this,
// guarded(&printer, [this] { ... }));
template <typename Slot>
auto guarded(Printer* printer, Slot slot)
{
    return [printer, slot = std::move(slot)](auto&&... arguments) {
        guardEvent(printer, [&] {
            // A slot may ignore the signal's arguments.
            if constexpr (std::is_invocable_v<const Slot&, decltype(arguments)...>)
                slot(std::forward<decltype(arguments)>(arguments)...);
            else
                slot();
        });
    };
}

}  // namespace lorvanta
