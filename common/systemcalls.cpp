/*
 * Turns failed file calls into the program's errors and lets a hook make such a call fail on
 * purpose. injectedFailure() leaves the hook's number in errno, so systemErrorNumber() maps it
 * like a real failure.
 */
#include "common/systemcalls.h"

#include <cerrno>

namespace lorvanta {

namespace {

std::function<int(FileCall, const QString&)>& fileCallHook()
{
    static std::function<int(FileCall, const QString&)> hook;
    return hook;
}

}  // namespace

AppError fileError(int number, const QString& path)
{
    return AppError(number, QStringLiteral("%1 (%2)").arg(AppError::standardDescription(number), path));
}

int systemErrorNumber(int otherwise)
{
    // Call this before anything else can overwrite errno. EROFS gives PermissionDenied, EIO gives
    // otherwise.
    switch (errno) {
    case ENOSPC:
    case EDQUOT: return ErrorNumber::DiskFull;
    case EACCES:
    case EPERM:
    case EROFS: return ErrorNumber::PermissionDenied;
    default: return otherwise;
    }
}

void setFileCallHook(std::function<int(FileCall call, const QString& path)> hook)
{
    fileCallHook() = std::move(hook);
}

bool injectedFailure(FileCall call, const QString& path)
{
    const auto& hook = fileCallHook();
    const int error = hook ? hook(call, path) : 0;
    if (error != 0)
        errno = error;
    return error != 0;
}

}  // namespace lorvanta
