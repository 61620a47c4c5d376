/*
 * Connects reportOnFailure to showFailure, so a handler's AppError becomes a message in the given
 * dialogs and a false result.
 */
#include "settings/setupmessages.h"

#include "common/failuremessage.h"
#include "common/failurestyle.h"

namespace lorvanta {

bool runReported(Dialogs& dialogs, const QString& what, const std::function<void()>& handler)
{
    return reportOnFailure(handler, [&](const AppError& error) { showFailure(dialogs, what, error); });
}

}  // namespace lorvanta
