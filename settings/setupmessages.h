#pragma once

#include <QString>

#include <functional>

namespace lorvanta {

class AppError;
class Dialogs;

// Runs a handler; a failure is shown in a message box (exclamation, title "Hiba") and the program
// goes on. `what` says what did not happen ("A beállítások nem lettek mentve."). False when it failed.
bool runReported(Dialogs& dialogs, const QString& what, const std::function<void()>& handler);

// The message text of a failure.
QString failureText(const AppError& error, const QString& what);

}  // namespace lorvanta
