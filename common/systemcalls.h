#pragma once

#include <QString>

#include <functional>

#include "common/apperror.h"

namespace lorvanta {

// The program's errors for failed system calls on files and folders, and the seam where tests make
// those calls fail.

// A file error naming the file: the number's description and the path.
AppError fileError(int number, const QString& path);

// The error number of a system call on a file that failed, from errno: a full disk (or quota) 61, a
// refusal 70, anything else `otherwise`. Every write's failure is told through this.
int systemErrorNumber(int otherwise);

// The system calls that change the disk or hold the program folder, each with the file or folder it
// concerns (a rename: the file it replaces).
enum class FileCall { Write, SyncFile, SyncFolder, Rename, Lock };

// For tests that record the calls in order or make one fail: the hook runs before each call and
// returns 0 to let it run, or an error number (errno) it then fails with. Empty switches it off.
void setFileCallHook(std::function<int(FileCall call, const QString& path)> hook);

// Whether the hook makes this call fail; sets errno when it does.
bool injectedFailure(FileCall call, const QString& path);

}  // namespace lorvanta
