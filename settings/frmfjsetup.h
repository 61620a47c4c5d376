#pragma once

#include <QDialog>

class QLineEdit;

namespace lorvanta {

class Dialogs;

// "Feladójegyzék beállítások": the posting list's margins and the spreadsheet program's path, kept in
// FjSet.dat. Loads the file when it is created.
class FrmFjSetup : public QDialog {
    Q_OBJECT
public:
    explicit FrmFjSetup(Dialogs& dialogs, QWidget* parent = nullptr);

private:
    void formLoad();
    void cmdTalloz_Click();
    void cmdMent_Click();

    Dialogs& m_dialogs;
    QLineEdit* m_txtBal;
    QLineEdit* m_txtFelso;
    QLineEdit* m_txtExcelUtvonal;
};

}  // namespace lorvanta
