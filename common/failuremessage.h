#pragma once

#include <QString>

namespace lorvanta {

class AppError;
class Dialogs;

// The message of an action that failed (a save, a read): what did not happen ("A címzett mentése nem
// sikerült."), then why, with the error's number. Without `what` the reason alone.
QString failureMessageText(const QString& what, const AppError& error);

// Shows that message with an OK button, the critical icon and the title "Hiba".
void showFailure(Dialogs& dialogs, const QString& what, const AppError& error, bool systemModal = false);

}  // namespace lorvanta
