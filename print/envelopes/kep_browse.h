#pragma once

#include <QDialog>
#include <QString>

#include "common/fixedpoint.h"
#include "common/folderlists.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace lorvanta {

class AppError;
class Dialogs;

// The picture browser: the user clicks a file, which becomes the envelope picture (KepUtvonal) at
// once; its printed size is computed from the preview. "&Mégsem", Esc and the close box bring back the
// picture chosen before.
class KepBrowse : public QDialog {
    Q_OBJECT
public:
    static constexpr int PreviewSide = 4215;  // twips

    explicit KepBrowse(Dialogs& dialogs, QWidget* parent = nullptr);
    ~KepBrowse() override;

    template <class T = QWidget>
    T* control(const QString& name) const
    {
        return findChild<T*>(name);
    }

    // The file patterns: the options' and the search box's.
    QString optionPattern() const;
    static QString searchPattern(const QString& text);

    void Form_Load();
    void Form_Activate();
    void Form_Unload();
    void Form_KeyDown(int keyCode);
    void Drive1_Change();
    void Dir1_Change();
    void Dir1_Click();
    void File1_Click();
    void Option1_Click(int index);
    void Text1_Change();
    void Check1_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    // Loads the selected file into the preview and computes its printed size; fails when the file is
    // no picture.
    void KepBetoltes2();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildWindow();
    void connectReactions();
    void listFolderFiles();
    void listFilesOfFolder();
    void selectFirstFile();
    QString selectedFilePath() const;
    void showVerdict(bool picture);
    void HibaUzenet(const AppError& error);

    Dialogs& m_dialogs;
    QComboBox* m_drive;
    FolderList* m_dir;
    FileList* m_file;
    QRadioButton* m_allFiles;
    QRadioButton* m_pictureFiles;
    QLineEdit* m_search;
    QCheckBox* m_preview;
    QLabel* m_image;
    QLabel* m_folder;
    QPushButton* m_root;
    QPushButton* m_ok;
    QPushButton* m_cancel;

    // The picture chosen before the browser opened, for "&Mégsem".
    QString m_previousPath;
    Fixed m_previousWidth;
    Fixed m_previousHeight;
    bool m_accepted = false;
    bool m_activated = false;
    bool m_unloaded = false;
};

// The message for a failure of the drive change: the lines of its kind, the number and the
// description.
QString browserErrorText(const AppError& error);

}  // namespace lorvanta
