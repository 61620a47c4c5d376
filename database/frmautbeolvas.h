#pragma once

#include <QDialog>
#include <QPointer>

#include "common/controlregistry.h"
#include "common/folderlists.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QTimer;

namespace lorvanta {

class Dialogs;

// "Automatikus adat beolvasás": the settings of the watched folder's import in Set.dat. The main
// window's Timer1 is off while the dialog is open and on again however it closes.
class FrmAutBeolvas : public QDialog {
    Q_OBJECT
public:
    FrmAutBeolvas(QTimer& timer, Dialogs& dialogs, QWidget* parent = nullptr);
    ~FrmAutBeolvas() override;

    QWidget* control(const QString& name) const;  // unknown name fails with 9
    FolderList* folders() const { return m_dir1; }

    // Reactions
    void Form_Load();
    void opHozzafuzes_Click();
    void Drive1_Change();
    void Dir1_Change();
    void cmdMent_Click();
    void Command1_Click();

    void done(int result) override;  // Form_Unload: the timer runs again

private:
    void build();
    void fillDrives();
    void connectReactions();
    bool replaceChosen() const;

    QPointer<QTimer> m_timer;
    Dialogs& m_dialogs;
    ControlRegistry m_controls;
    QCheckBox* m_chkAutBeolvas = nullptr;
    QRadioButton* m_append = nullptr;   // opHozzafüzes(0)
    QRadioButton* m_replace = nullptr;  // opHozzafüzes(1)
    QCheckBox* m_chkAutoPrint = nullptr;
    QComboBox* m_drive1 = nullptr;
    FolderList* m_dir1 = nullptr;
    QLineEdit* m_txtAutBeolvas = nullptr;
};

}  // namespace lorvanta
