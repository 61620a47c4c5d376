#pragma once

#include <QListWidget>
#include <QString>
#include <QStringList>

// The drive, folder and file lists of the program's browse windows.
namespace lorvanta {

// The folder list: the folders from the root down to the current one, then its subfolders. A double
// click opens a folder; setting another folder emits pathChanged.
class FolderList : public QListWidget {
    Q_OBJECT
public:
    explicit FolderList(QWidget* parent = nullptr);

    QString path() const { return m_path; }
    // Fails with 76 when the folder does not exist and 75 when it cannot be read; the list then
    // keeps its folder.
    void setPath(const QString& folder);
    void refresh();

Q_SIGNALS:
    void pathChanged();

private:
    QString m_path;
};

// The files of a folder whose names match a pattern ("*.jpg;*.gif", letter case ignored). One file at
// a time is selected; the user's choice of another one, by mouse or keyboard, emits fileClick once the
// selection shows it.
class FileList : public QListWidget {
    Q_OBJECT
public:
    explicit FileList(QWidget* parent = nullptr);

    QString path() const { return m_path; }
    void setPath(const QString& folder) { m_path = folder; }
    QString pattern() const { return m_pattern; }
    void setPattern(const QString& pattern) { m_pattern = pattern; }
    void refresh();

    QString fileName(int index) const;
    // The selected file's position, -1 when none.
    int listIndex() const;
    // Selects a file without running the click reaction.
    void setListIndex(int index);

Q_SIGNALS:
    void fileClick(int index);

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

private:
    QString m_path;
    QString m_pattern;
};

// The roots of the mounted file systems, "/" first.
QStringList driveRoots();

// A folder as the lists show it.
QString shownFolder(const QString& folder);

}  // namespace lorvanta
