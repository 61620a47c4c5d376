#include "settings/setupmessages.h"

#include "common/failuremessage.h"
#include "common/failurestyle.h"

namespace lorvanta {

void runReported(Dialogs& dialogs, const QString& what, const std::function<void()>& handler)
{
    reportOnFailure(handler, [&](const AppError& error) { showFailure(dialogs, what, error); });
}

}  // namespace lorvanta
