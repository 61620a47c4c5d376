/*
 * Puts together the text for an action that failed and shows it through Dialogs as a message that
 * can only be acknowledged.
 */
#include "common/failuremessage.h"

#include "common/apperror.h"
#include "common/dialogs.h"

namespace lorvanta {

QString failureMessageText(const QString& what, const AppError& error)
{
    const QString reason = QStringLiteral("%1\r\n(Hibakód: %2)").arg(error.description()).arg(error.number());
    // Without `what` the text starts at the reason, with no blank line above it.
    return what.isEmpty() ? reason : what + QStringLiteral("\r\n\r\n") + reason;
}

void showFailure(Dialogs& dialogs, const QString& what, const AppError& error, bool systemModal)
{
    dialogs.message(failureMessageText(what, error), MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("Hiba"),
                    systemModal);
}

}  // namespace lorvanta
