#pragma once

#include <QString>

namespace lorvanta {

// The folder of the program's data, settings and pictures (the executable's folder; tests set their own).
QString programFolder();
void setProgramFolder(const QString& folder);

// Full path of a file of the program folder. Names match without regard to letter case: an existing
// entry (a file, or whatever else holds the name) whose name differs only in case is used, otherwise the name as
// given.
QString programFile(const QString& name);

// The same matching rule inside any folder.
QString fileInFolder(const QString& folder, const QString& name);

// One program per program folder: locks the folder for the rest of this process's life (the folder itself where
// its file system allows, and a lock file in it that every user may lock, released by the system however the
// process ends; its owner's start opens it to every user). HeldByAnother only when another process holds a lock;
// then nothing in the folder has been changed. NotLockable where the folder's file system takes no lock (no lock
// service, locks not supported, a lock file this user may only read on a network mount), and LockFileNotOpenable
// where no folder lock could be taken and the lock file is another user's that this one may not open: the program
// runs, but a second one is not kept out. NotALockFile
// where the lock file's name is taken by something else (a link, a folder, a device, a FIFO): it is neither
// followed nor changed, nothing is locked, and the program must not run until it is removed.
enum class FolderLock { Held, HeldByAnother, NotLockable, LockFileNotOpenable, NotALockFile };
FolderLock lockProgramFolder();
inline const QString LockFileName = QStringLiteral(".lorvanta.lock");
// What the user is told of the lock at start ("" when all is well), naming the folder or the lock file, and
// whether the program ends after it.
QString folderLockMessage(FolderLock lock);
bool programMustEnd(FolderLock lock);

}  // namespace lorvanta
