/*
 * Fills the drive, folder and file lists from the file system. The folder list checks a new folder
 * before storing it, rebuilds its rows from the stored path and then emits its signal, so
 * listeners see a list that is already current. The file list only stores its folder and pattern,
 * so refresh() has to follow a change of either. Its selection overrides report the user's
 * choices, while changes made by the program run with signals blocked.
 */
#include "common/folderlists.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QStorageInfo>

#include <algorithm>

#include "common/apperror.h"
#include "common/failurestyle.h"

namespace lorvanta {

QString shownFolder(const QString& folder) { return QDir::toNativeSeparators(QDir::cleanPath(folder)); }

FolderList::FolderList(QWidget* parent) : QListWidget(parent)
{
    connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        // The path is copied out of the item first, because setPath() rebuilds the list and that
        // deletes the item.
        guardEvent(nullptr, [&] { setPath(item->data(Qt::UserRole).toString()); });
    });
}

void FolderList::setPath(const QString& folder)
{
    const QFileInfo info(folder);
    if (!info.isDir())
        throw AppError(ErrorNumber::PathNotFound);
    // Execute permission on a folder is what lets its entries be reached; read permission alone
    // only lists their names.
    if (!info.isReadable() || !info.isExecutable())
        throw AppError(ErrorNumber::PathFileAccess);
    const QString path = shownFolder(info.absoluteFilePath());
    // Setting the same folder again neither rereads the disk nor emits; new subfolders show only
    // after refresh().
    if (path == m_path)
        return;
    m_path = path;
    refresh();
    Q_EMIT pathChanged();
}

// The folders from the root down, each indented one step more, then the subfolders.
void FolderList::refresh()
{
    clear();
    if (m_path.isEmpty())
        return;
    QStringList chain;
    // For "/srv/scans" the chain becomes "/", "/srv", "/srv/scans", indented by 0, 2 and 4 blanks;
    // the subfolders then get 6.
    for (QDir dir(m_path);; ) {
        chain.prepend(dir.absolutePath());
        if (!dir.cdUp())
            break;
    }
    int depth = 0;
    const auto add = [this](const QString& folder, int indent) {
        const QString name = QFileInfo(folder).fileName();
        // The root has no file name, so its whole path is shown instead.
        auto* item = new QListWidgetItem(QString(indent * 2, u' ') + (name.isEmpty() ? shownFolder(folder) : name), this);
        item->setData(Qt::UserRole, shownFolder(folder));
    };
    for (const QString& folder : chain)
        add(folder, depth++);
    // Must come before the subfolders are added, while the last row is still the current folder.
    setCurrentRow(count() - 1);
    const QDir current(m_path);
    for (const QString& name : current.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
        add(current.filePath(name), depth);
}

FileList::FileList(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void FileList::refresh()
{
    const QSignalBlocker blocker(this);
    clear();
    if (m_path.isEmpty())
        return;
    // An empty pattern gives no name filters, so files of every name are listed.
    const QStringList patterns = m_pattern.split(u';', Qt::SkipEmptyParts);
    addItems(QDir(m_path).entryList(patterns, QDir::Files, QDir::Name | QDir::IgnoreCase));
}

QString FileList::fileName(int index) const
{
    const QListWidgetItem* entry = item(index);
    return entry ? entry->text() : QString();
}

int FileList::listIndex() const
{
    const QList<QListWidgetItem*> chosen = selectedItems();
    // Asks the selection, not the current row, since the two can differ while a click or key is
    // handled.
    return chosen.isEmpty() ? -1 : row(chosen.first());
}

void FileList::setListIndex(int index)
{
    const QSignalBlocker blocker(this);
    setCurrentRow(index);
}

// A click beside the files or a Ctrl click on the selected one keeps the file selected.
QItemSelectionModel::SelectionFlags FileList::selectionCommand(const QModelIndex& index, const QEvent* event) const
{
    const QItemSelectionModel::SelectionFlags command = QListWidget::selectionCommand(index, event);
    const bool selectsAFile = index.isValid() && command.testFlag(QItemSelectionModel::Select);
    return selectsAFile ? command : QItemSelectionModel::NoUpdate;
}

// A mouse press makes the pressed file current before it selects it, and a key moves the selection
// before the current file: only here do both show the file the user chose.
void FileList::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QListWidget::selectionChanged(selected, deselected);
    const QModelIndexList chosen = selected.indexes();
    // A change that only deselects, such as clearing the list, emits nothing.
    if (!chosen.isEmpty())
        Q_EMIT fileClick(chosen.first().row());
}

QStringList driveRoots()
{
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = shownFolder(volume.rootPath());
        if (volume.isValid() && !roots.contains(root))
            roots.append(root);
    }
    std::sort(roots.begin(), roots.end());
    // Taking "/" out and putting it back moves it ahead of the sorted roots, and lists it even if
    // no volume reported it.
    roots.removeAll(QStringLiteral("/"));
    roots.prepend(QStringLiteral("/"));
    return roots;
}

}  // namespace lorvanta
