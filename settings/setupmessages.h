#pragma once

#include <QString>

#include <functional>

namespace lorvanta {

class Dialogs;

// Runs a handler; a failure is shown (showFailure) and the program goes on. `what` says what did not
// happen ("A beállítások mentése nem sikerült."). False when it failed.
bool runReported(Dialogs& dialogs, const QString& what, const std::function<void()>& handler);

}  // namespace lorvanta
