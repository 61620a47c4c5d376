#pragma once

#include <QHash>
#include <QMainWindow>
#include <QPointer>

#include "common/apperror.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTabWidget;
class QTimer;

namespace lorvanta {

class Dialogs;
class ListView;
class Printer;

// The main window: one tab per form type, the payer list, the print panel and the menus. Controls
// are reached by their names; each subsystem's reactions are members defined in its own folder.
class FrmLorvanta : public QMainWindow {
    Q_OBJECT
public:
    FrmLorvanta(Printer& printer, Dialogs& dialogs, QWidget* parent = nullptr);
    ~FrmLorvanta() override;

    static QString caption();

    Printer& printer() const { return m_printer; }
    Dialogs& dialogs() const { return m_dialogs; }

    // --- Controls by name ("txNev", "opPrinter(1)", "chkCimke1(40)"). An unknown name fails with 9,
    // a control of another kind with 13.
    QWidget* control(const QString& name) const;
    template <class T>
    T* control(const QString& name) const
    {
        if (auto* typed = qobject_cast<T*>(control(name)))
            return typed;
        throw AppError(ErrorNumber::TypeMismatch);
    }
    QLineEdit* textBox(const QString& name) const;
    QComboBox* comboBox(const QString& name) const;
    QLabel* label(const QString& name) const;
    QCheckBox* checkBox(const QString& name) const;
    QRadioButton* option(const QString& name) const;
    QPushButton* button(const QString& name) const;
    ListView* listView(const QString& name) const;
    QAction* menuItem(const QString& name) const;
    QTabWidget* tabs() const;  // SSTab1
    QTimer* timer() const;     // Timer1
    static QString indexed(const char* name, int index);  // "opPrinter", 1 -> "opPrinter(1)"

    // Text of any text box, combo box, label or button; value of a check box (0/1) or option.
    QString text(const QString& name) const;
    void setText(const QString& name, const QString& text);
    int value(const QString& checkBoxName) const;
    void setValue(const QString& checkBoxName, int value);
    bool selected(const QString& optionName) const;
    void setSelected(const QString& optionName, bool selected);

    // --- Start-up, activation and shutdown (mainwindow/startup.cpp)
    void Form_Load();
    void Form_Activate();
    void Form_Unload();
    void mnuKilep_Click();

    // --- Form-type tabs and previews (mainwindow/tabswitch.cpp)
    void SSTab1_Click();
    void OpOrientacioAllo_Click();
    void OpOrientacioFekvo_Click();

    // --- Envelope options that start-up runs (print/envelopes/envelopeoptions.cpp)
    void OpB1_Click();
    void OpB2_Click();
    void OpB3_Click();
    void chkKepPrint_Click();
    void HScroll1_Change();

    // --- Label grid (print/misc/labelgrid.cpp)
    void cmdCimkeMeretRogzites_Click();

    // --- Payer list (database/payerlist.cpp)
    void Beolvas();
    void cmdBeolvas_Click();
    void ListView1_ColumnClick(int column);
    void ListView1_KeyDown(int key, Qt::KeyboardModifiers modifiers);
    void txNev_Change();
    void cmdDel_Click();
    // No payer chosen any more: record numbers reset, the buttons that act on the chosen payer
    // disabled, no row selected. Used after the database changed under the list.
    void clearPayerSelection();

    // The label cells are laid out by the tab switch and, with the whole size table, by the grid save.
    enum class CellLayout { TabSwitch, GridSave };

    // The record number of the last clicked payer-list row.
    qint32 Rekordszam = 0;

    // --- Payer selection, payer dialog and address lookup (database/)
    void ListView1_ItemClick(int row);  // database/payerselection.cpp
    void cmdRogzit_Click();
    void cmdModosit_Click();
    void ListView2_ItemClick(int row);  // database/addresslookup_hits.cpp
    void ListView2_DblClick();
    void cmdListaRejt_Click();
    // The payer dialog, loaded (without being shown) on first use.
    class FrmFelvet& frmFelvet();

private:
    QPointer<class FrmFelvet> m_frmFelvet;

public:

    // --- Amount boxes and print dispatch (amount/)
    void azaz_rutin();
    void Razaz_rutin();
    void azaz1();
    void txOsszeg_Change();
    void txOsszeg_Click();
    void txtSzoveg21_Change();
    void txtSzoveg11_Change();
    void RtxOsszeg_Change();
    void RtxOsszeg_Click();
    void txUosszeg_Change();
    void cmdPrint_Click();
    void cmdCsPrint_Click();

    // --- Print frame and print routines (print/)
    void PrintAlloCsekk();
    void PrintFekvoCsekk();

    // --- Form variants, service marks and field mirroring (mainwindow/)

    // --- Printer choice, label fonts, menus and about box (mainwindow/)

    // --- CSV import and export, automatic import, amounts dialog (database/)

    // --- Yellow-slip batches and money orders (print/slips/)
    void PrintCsAlloCsekk();             // "&Csoportos Nyomtatás": the selected rows
    void PrintCsAlloCsekkAfterImport();  // the automatic import: every row while automatic printing is on
    void PrintCsFekvoCsekk();
    void PrintAlloRCsekk();
    void PrintFekvoRCsekk();
    void PrintCsAlloRcsekk();
    void PrintCsFekvoRcsekk();

    // --- Return receipts (print/receipts/)

    // --- Envelopes and the picture browser (print/envelopes/)

    // --- Posting receipt, cash-on-delivery card, label sheets and posting list (print/misc/)

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Layout (mainwindow/frmlorvanta_layout.cpp and the tab files)
    void buildWindow();
    void buildMenus();
    QWidget* buildListRegion();
    QWidget* buildPrintPanel();
    QWidget* buildAddressChoice();
    QTabWidget* buildTabs();
    void buildTab0(QWidget* page);  // yellow payment slip       (mainwindow/slipreceipttabs.cpp)
    void buildTab1(QWidget* page);  // return receipt
    void buildTab2(QWidget* page);  // posting receipt
    void buildTab3(QWidget* page);  // envelope
    void buildTab4(QWidget* page);  // address labels           (mainwindow/labelmoneyordertabs.cpp)
    void buildTab5(QWidget* page);  // official-document receipt
    void buildTab6(QWidget* page);  // pink money order
    void buildTab7(QWidget* page);  // cash-on-delivery card
    void registerControls();

    // Start-up steps (mainwindow/startup.cpp)
    void loadLabelGrid();
    void loadMainSettings();
    void loadEnvelopeBoldBoxes();
    void loadLabelFonts();
    void loadEnvelopePicture();
    void reloadNoticeList();
    void reloadPaymentTitles();

    // Tab switch steps (mainwindow/tabswitch.cpp)
    void showTabParties(int tab);
    void showReturnAddress();
    void showMoneyOrderParty();
    void showCashOnDeliveryRecipient();
    void showPreview(bool across);

    // Envelope size (print/envelopes/envelopeoptions.cpp)
    void chooseEnvelopeSize(int size);

    // Label cells (print/misc/labelgrid.cpp)
    void layOutLabelCells(CellLayout layout);
    void layOutLabelCellsForTab();

    // Reactions, each subsystem wiring its own controls
    void connectMainReactions();       // mainwindow/
    void connectPayerListReactions();  // database/payerlist.cpp
    void connectEnvelopeReactions();   // print/envelopes/envelopeoptions.cpp
    void connectLabelReactions();      // print/misc/labelgrid.cpp
    void connectSelectionReactions();  // database/payerselection.cpp
    void connectAmountAndPrintReactions();  // amount/amountboxes.cpp
    void connectVariantReactions();         // mainwindow/variants.cpp
    void connectPrinterAndMenuReactions();  // mainwindow/menus.cpp
    void connectDataExchangeReactions();    // database/dataexchange.cpp

    void watchActivation();
    void lookForActivation();

    Printer& m_printer;
    Dialogs& m_dialogs;
    QHash<QString, QWidget*> m_controls;
    QHash<QString, QAction*> m_menuItems;
    QPointer<QWidget> m_lastActiveWindow;
    bool m_shownOnce = false;
    bool m_unloaded = false;
};

}  // namespace lorvanta
