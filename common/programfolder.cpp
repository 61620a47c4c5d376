#include "common/programfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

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

QString programFile(const QString& name)
{
    if (QDir::isAbsolutePath(name))
        return name;
    return fileInFolder(programFolder(), name);
}

}  // namespace lorvanta
