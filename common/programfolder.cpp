#include "common/programfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/systemcalls.h"

namespace lorvanta {

namespace {
QString& folderSetting()
{
    static QString folder;
    return folder;
}
}  // namespace

QString programFolder()
{
    QString& folder = folderSetting();
    if (folder.isEmpty() && QCoreApplication::instance())
        folder = QCoreApplication::applicationDirPath();
    return folder;
}

void setProgramFolder(const QString& folder)
{
    folderSetting() = QDir(folder).absolutePath();
}

QString fileInFolder(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    const QString exact = dir.filePath(name);
    if (QFileInfo::exists(exact) || name.contains(QLatin1Char('/')))
        return exact;
    // Every kind of entry: a name a folder or a socket takes is that entry's, never one for a second file.
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return exact;
}

namespace {

QString lockFilePath() { return QDir(programFolder()).filePath(LockFileName); }

// Whether what `fd` is open on is an ordinary file, the only kind a lock file may be.
bool isPlainFile(int fd)
{
    struct stat status {};
    return ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
}

// What became of opening the lock file.
enum class LockFile {
    Open,
    NotALockFile,  // its name is taken by a link, a folder, a device or a FIFO: never opened
    NotOpenable,  // it is there, but this user may not open it (another user's, made with a strict umask)
    CannotBeMade,  // it is not there and cannot be made (a folder this user may only read)
};

// Opens a lock file for every user: its owner widens it (only ever a plain file, opened without following a
// link, with no other name: a hard link to a file elsewhere is left as it is), so that the next start of any user
// locks the same file.
void openToEveryUser(int fd)
{
    struct stat status {};
    if (::fstat(fd, &status) == 0 && status.st_uid == ::geteuid() && status.st_nlink == 1
        && (status.st_mode & 0777) != 0666)
        ::fchmod(fd, 0666);
}

// The lock file, opened without following a link; -1 with `state` telling why not.
int openLockFile(const QByteArray& lockFile, LockFile& state)
{
    state = LockFile::Open;
    struct stat status {};
    if (::lstat(lockFile.constData(), &status) == 0 && !S_ISREG(status.st_mode)) {
        state = LockFile::NotALockFile;
        return -1;
    }
    constexpr int Opening = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int fd = ::open(lockFile.constData(), O_RDWR | O_CREAT | O_EXCL | Opening, 0666);
    if (fd >= 0) {
        ::fchmod(fd, 0666);  // the umask would keep other users out
        return fd;
    }
    if (errno == EEXIST)
        fd = ::open(lockFile.constData(), O_RDWR | Opening);
    if (fd < 0 && errno != ELOOP)
        fd = ::open(lockFile.constData(), O_RDONLY | Opening);  // another user's, or a read-only folder
    if (fd < 0 ? errno == ELOOP : !isPlainFile(fd)) {
        if (fd >= 0)
            ::close(fd);
        state = LockFile::NotALockFile;  // put there since it was looked at
        return -1;
    }
    if (fd < 0) {
        state = ::lstat(lockFile.constData(), &status) == 0 ? LockFile::NotOpenable : LockFile::CannotBeMade;
        return -1;
    }
    openToEveryUser(fd);
    return fd;
}

// What locking one thing (the folder, its lock file) came to.
enum class Locked { Yes, ByAnother, NotPossible };

// Locks what `fd` is open on for the rest of the process's life (released by the system however it ends); `fd`
// is closed where that fails.
Locked lockForGood(int fd, const QString& path)
{
    if (fd < 0)
        return Locked::NotPossible;
    if (!injectedFailure(FileCall::Lock, path) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return Locked::Yes;
    const int error = errno;
    ::close(fd);
    return error == EWOULDBLOCK ? Locked::ByAnother : Locked::NotPossible;
}

}  // namespace

// The folder itself, which every user who may run the program from it may open to read, where its file system
// allows; and its lock file, for programs on file systems that lock no folder. Either keeps a second program out,
// whoever made the lock file: only where neither can be locked is the user told that a second program is not
// kept out.
FolderLock lockProgramFolder()
{
    const QString folder = programFolder();
    const int folderFd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const Locked folderLock = lockForGood(folderFd, folder);
    if (folderLock == Locked::ByAnother)
        return FolderLock::HeldByAnother;
    const bool folderHeld = folderLock == Locked::Yes;
    const QString lockPath = lockFilePath();
    LockFile state = LockFile::Open;
    const int fd = openLockFile(QFile::encodeName(lockPath), state);
    switch (state) {
    case LockFile::NotALockFile: return FolderLock::NotALockFile;
    case LockFile::NotOpenable: return folderHeld ? FolderLock::Held : FolderLock::LockFileNotOpenable;
    case LockFile::CannotBeMade:  // nothing there can be written either: the folder's own lock is all there is
        return folderFd < 0 || folderHeld ? FolderLock::Held : FolderLock::NotLockable;
    case LockFile::Open: break;
    }
    switch (lockForGood(fd, lockPath)) {
    case Locked::Yes: return FolderLock::Held;
    case Locked::ByAnother: return FolderLock::HeldByAnother;
    case Locked::NotPossible: break;
    }
    return folderHeld ? FolderLock::Held : FolderLock::NotLockable;
}

QString folderLockMessage(FolderLock lock)
{
    const QString folder = QDir::toNativeSeparators(programFolder());
    switch (lock) {
    case FolderLock::HeldByAnother:
        return QStringLiteral("A program már fut ebből a mappából:\r\n%1\r\n\r\nEgy mappában egyszerre csak egy példány "
                              "dolgozhat, ezért ez a példány nem indul el. Használja a már megnyitott ablakot.")
            .arg(folder);
    case FolderLock::NotLockable:
        return QStringLiteral("A program mappáját nem lehet zárolni:\r\n%1\r\n\r\nA fájlrendszere (például egy hálózati "
                              "meghajtó) nem engedi, ezért a program nem tudja megakadályozni, hogy ebből a mappából "
                              "egy második példány is elinduljon. Ügyeljen rá, hogy egyszerre csak egy példány "
                              "dolgozzon ebben a mappában.")
            .arg(folder);
    case FolderLock::LockFileNotOpenable:
        return QStringLiteral("A program zárolófájlját ez a felhasználó nem nyithatja meg:\r\n%1\r\n\r\nMás "
                              "felhasználó hozta létre, és csak ő nyithatja meg, ezért a program nem tudja "
                              "megakadályozni, hogy ebből a mappából egy második példány is elinduljon. Ügyeljen rá, "
                              "hogy egyszerre csak egy példány dolgozzon ebben a mappában. Amikor a zárolófájl "
                              "tulajdonosa elindítja a programot, a fájl minden felhasználó számára megnyílik.")
            .arg(QDir::toNativeSeparators(lockFilePath()));
    case FolderLock::NotALockFile:
        return QStringLiteral("A program zárolófájlja helyén nem közönséges fájl van (hanem hivatkozás, mappa, eszköz "
                              "vagy csővezeték):\r\n%1\r\n\r\nA program ezt nem nyitja meg és nem változtatja meg, "
                              "ezért nem tudná megakadályozni, hogy ebből a mappából egy második példány is elinduljon: "
                              "nem indul el. Törölje ezt a bejegyzést (egy hivatkozásnál csak a hivatkozást, ne azt, "
                              "amire mutat), majd indítsa újra a programot.")
            .arg(QDir::toNativeSeparators(lockFilePath()));
    case FolderLock::Held: break;
    }
    return {};
}

bool programMustEnd(FolderLock lock) { return lock == FolderLock::HeldByAnother || lock == FolderLock::NotALockFile; }

QString programFile(const QString& name)
{
    if (QDir::isAbsolutePath(name))
        return name;
    return fileInFolder(programFolder(), name);
}

}  // namespace lorvanta
