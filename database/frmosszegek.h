#pragma once

#include <QDialog>

#include <optional>

#include "common/controlregistry.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace lorvanta {

class Dialogs;
class FrmLorvanta;
class ListView;

// "Összegek felvitele": the used amount slots of the selected payer, adding an amount into the first
// free slot, changing or emptying a listed one. Writes only nevek1.dat, and refills the choices of
// the main window's txOsszeg each time it lists the slots.
class FrmOsszegek : public QDialog {
    Q_OBJECT
public:
    FrmOsszegek(FrmLorvanta& main, Dialogs& dialogs, QWidget* parent = nullptr);
    ~FrmOsszegek() override;

    QWidget* control(const QString& name) const;  // unknown name fails with 9
    ListView* list() const { return m_list; }

    void Beolvas();

    // Reactions
    void Form_Load();
    void ListView1_ItemClick(int row);
    void Text1_Change();
    void cmdRogzit_Click();
    void cmdModosit_Click();
    void cmdTorol_Click();
    void cmdBezar_Click();

    int KijeloltSorszam = 0;  // slot of the row last clicked, 0 before any click

private:
    void build();
    void connectReactions();
    // The amount typed into Text1; outside 0..9,999,998 it is refused with a message and the
    // result is empty.
    std::optional<qint32> enteredAmount();
    // Reads the selected payer, lets `change` set its slots and writes the record back.
    template <typename Change>
    void changeSlots(Change&& change);
    void enableSlotButtons(bool enabled);

    FrmLorvanta& m_main;
    Dialogs& m_dialogs;
    ControlRegistry m_controls;
    ListView* m_list = nullptr;
    QLabel* m_lbNev = nullptr;
    QLabel* m_lbCim = nullptr;
    QLineEdit* m_text1 = nullptr;
    QPushButton* m_cmdRogzit = nullptr;
    QPushButton* m_cmdModosit = nullptr;
    QPushButton* m_cmdTorol = nullptr;
};

}  // namespace lorvanta
