#pragma once

#include <QDialog>

#include <functional>

#include "common/controlregistry.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace lorvanta {

class Dialogs;
class FrmLorvanta;
class ProgramActivation;
struct Kozl3sorRekord;
struct NevekRekord;

// The payer dialog: adds a payer or changes the selected one, with the town and street lookup on
// Enter. Not modal; it exists once and is "loaded" (placed and set to its design values) on first use
// after each unloading. Unloading hides it and drops what it held.
class FrmFelvet : public QDialog {
    Q_OBJECT
public:
    FrmFelvet(FrmLorvanta& main, Dialogs& dialogs);
    ~FrmFelvet() override;

    enum class Mode { Add, Modify };

    // Controls by name ("txBefizetoNeve", "Label1(2)", "Legfelül"); an unknown name fails with 9.
    QWidget* control(const QString& name) const;
    QLineEdit* textBox(const QString& name) const;
    QCheckBox* checkBox(const QString& name) const;
    QString text(const QString& name) const;
    void setText(const QString& name, const QString& text);
    int value(const QString& checkBoxName) const;
    void setValue(const QString& checkBoxName, int value);

    bool isLoaded() const { return m_loaded; }
    void load();    // Form_Load: design values, placed beside the main window
    void unload();  // hides the dialog; the next load starts from the design values

    // cmdRogzit_Click / cmdModosit_Click of the main window. Opening to change takes the name and address
    // boxes from the main window's yellow-slip boxes, the foreign-address switch and the notice line from
    // the selected payer's records read afresh.
    void open(Mode mode);
    // Fills every box from a payer's records (a selection in the payer list, an opening to change).
    void showPayer(const NevekRekord& payer, const Kozl3sorRekord& notes);
    // Applies "Ablak legfelül marad" to the window.
    void Legfelul();

    // Reactions
    void Form_Activate();
    void chkKulfCim_Click();
    void Legfelul_Click();
    void cmdRogzites_Click();
    void Command3_Click();
    // The address lookup on Enter (database/frmfelvet_lookup.cpp); key 13 looks up.
    void txBefizetoCim1_KeyPress(int key);
    void txBefizetoCim2_KeyPress(int key);
    void txBefizetoIrsz_KeyPress(int key);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    void build();
    void connectReactions();
    void setDesignValues();
    bool isForeignAddress() const;
    void showStoredSwitches();

    // Saving (database/frmfelvet.cpp)
    void savePayer();
    void saveChanges();
    bool requiredBoxesFilled();
    bool confirmed(const QString& title, const QString& lastLine);
    void fillPayerFields();
    bool written(const std::function<void()>& write);
    void refillPayerList();

    // Lookups (database/frmfelvet_lookup.cpp)
    void lookUpTown();
    void lookUpStreet();
    void lookUpPostcode();

    FrmLorvanta& m_main;
    Dialogs& m_dialogs;
    ControlRegistry m_controls;
    ProgramActivation* m_activation = nullptr;
    bool m_loaded = false;
};

}  // namespace lorvanta
