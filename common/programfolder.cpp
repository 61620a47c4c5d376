#include "common/programfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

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
bool lockProgramFolder()
{
    const QByteArray folder = QFile::encodeName(programFolder());
    const QByteArray lockFile = QFile::encodeName(QDir(programFolder()).filePath(QStringLiteral(".lorvanta.lock")));
    int fd = ::open(lockFile.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        fd = ::open(lockFile.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return true;  // nothing to lock: nothing there can be written either
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return true;  // held until the process ends
    ::close(fd);
    return false;
}

QString programFile(const QString& name)
{
    if (QDir::isAbsolutePath(name))
        return name;
    return fileInFolder(programFolder(), name);
}

}  // namespace lorvanta
