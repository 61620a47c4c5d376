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
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return exact;
}

// The lock file, or the folder itself where no lock file can be made (a folder the user may only read).
// A lock file this process makes may be opened for writing by every user of a shared folder.
FolderLock lockProgramFolder()
{
    const QString lockPath = QDir(programFolder()).filePath(QStringLiteral(".lorvanta.lock"));
    const QByteArray lockFile = QFile::encodeName(lockPath);
    int fd = ::open(lockFile.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    struct stat status {};
    if (fd >= 0 && ::fstat(fd, &status) == 0 && status.st_uid == ::geteuid() && (status.st_mode & 0666) != 0666)
        ::fchmod(fd, 0666);
    if (fd < 0)
        fd = ::open(lockFile.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        fd = ::open(QFile::encodeName(programFolder()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return FolderLock::Held;  // nothing to lock: nothing there can be written either
    if (!injectedFailure(FileCall::Lock, lockPath) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return FolderLock::Held;  // until the process ends
    const int error = errno;
    ::close(fd);
    return error == EWOULDBLOCK ? FolderLock::HeldByAnother : FolderLock::NotLockable;
}

QString programFile(const QString& name)
{
    if (QDir::isAbsolutePath(name))
        return name;
    return fileInFolder(programFolder(), name);
}

}  // namespace lorvanta
