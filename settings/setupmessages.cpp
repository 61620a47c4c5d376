#include "settings/setupmessages.h"

#include "common/apperror.h"
#include "common/dialogs.h"
#include "common/failurestyle.h"

namespace lorvanta {

QString failureText(const AppError& error, const QString& what)
{
    QString description = error.description();
    if (description.isEmpty())
        description = AppError::standardDescription(error.number());
    return QStringLiteral("%1\r\n(Hibakód: %2)\r\n\r\n%3").arg(description).arg(error.number()).arg(what);
}

bool runReported(Dialogs& dialogs, const QString& what, const std::function<void()>& handler)
{
    return reportOnFailure(handler, [&](const AppError& error) {
        dialogs.message(failureText(error, what), MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("Hiba"));
    });
}

}  // namespace lorvanta
