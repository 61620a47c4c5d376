#pragma once

#include <QHash>
#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

#include "common/apperror.h"
#include "common/controlregistry.h"
#include "common/dialogs.h"
#include "common/printer/printerbackend.h"

class QAction;
class QCheckBox;
class QFrame;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTabWidget;
class QTimer;

namespace lorvanta {

struct Beallitas;
struct CsvContent;
class Dialogs;
class ListView;
class Printer;
class ProgramActivation;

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
    // The page of a tab, the parent of the tab's controls (it scrolls inside the tab when the
    // window is lower or narrower than the page).
    QWidget* tabPage(int tab) const;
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
    // Variants of the return receipt, the money order and the cash-on-delivery card (variants.cpp)
    void opBelfold_Click();
    void opAllando_Click();
    void cmdOldalCsere_Click();
    void cmdUtanvetOdalCsere_Click();
    void chkCimzettCsereUlap_Click();
    // Service marks, options and the slip's stub copies (servicemarks.cpp)
    void serviceBox_Click(const QString& box);  // any service box that has an "X" mark
    void chkErtek_Click();
    void chkVisszaCimPrint_Click(int index);
    void chkVkod_Click();
    void txtIratSzama_Change();
    void chkBefAzonMasolasa_Click();
    void txCim1_Change();
    void txCim2_Change();
    void txIrszam_Change();

private:
    void connectServiceMarkReactions();
    void placeReturnReceiptFields(bool domestic);
    void loadVariantPicture(const QString& pictureBox, const QString& fileName);

public:

    // --- Printer choice, label fonts, menus and about box (mainwindow/)
    void Combo2_Click();                     // mainwindow/printerchoice.cpp
    void opPrinter_Click(int index);
    // The printer at the stored position becomes the chosen printer (the printer layer follows it by its name), and
    // Combo2 shows it.
    void chooseStoredPrinter(int position);
    // Combo2 selects the chosen printer where the list has it, or says that it is not installed.
    void showChosenPrinter();
    // Set.dat keeps the chosen printer's new position: whether it does. One that cannot be kept is told once while
    // the same failure lasts.
    bool storeChosenPosition(int position);
    // Set.dat keeps the user's printer choice (`change`): whether it does. One that cannot be kept is told.
    bool storePrinterChoice(const std::function<void(Beallitas&)>& change);
    // Makes the printer a print from the print panel will use current: the default one while opPrinter(1) is
    // selected, else the one at the stored position. A position no installed printer has fails, naming it, and
    // leaves no printer current until the print ends, so that nothing of it goes to another printer.
    void makePrinterInUseCurrent();
    // "Windows alapértelmezett nyomtató használata" is selected: prints follow the default printer.
    bool printsOnDefaultPrinter() const;
    // Combo2 shows it (while opPrinter(1) is selected the chosen printer stays selected underneath).
    void showPrinterInUse();
    // What the print service said of its printers reached the window: the box and the label fonts follow.
    void printersChanged();
    // The printer box lists the printer layer's printers: whether it changed.
    bool fillPrinterBox();
    // A printer picked in the printer dialog is where the print goes: with opPrinter(0) it becomes the
    // chosen printer, as if picked in Combo2.
    void takePrinterChosenInDialog(const QString& name);
    void ComboBetuTipus1_Click(int index);
    void ComboBetuSize_Click(int index);
    void cmbBetutipusok_Click();
    void txEgyediCimke_Change(int index);
    // The screen font of label line `line` (from 0) as the label sheet prints it from the font boxes.
    QFont labelLineFont(int line) const;
    void mnuUresFeladojegyzek_Click();       // mainwindow/menus.cpp
    void mnuAbout_Click();

    // --- CSV import and export, automatic import, amounts dialog (database/)
    void mnuAdatCsvbol_Click();
    void mnuAdatbazisTorles_Click();
    void mnuMentCSVbe_Click();
    void mnuImportHelp_Click();
    void mnuAutoBeolvasas_Click();
    void Timer1_Timer();
    void cmdOsszegek_Click();

private:
    // The watched folder's next CSV file: the first one whose size has not changed since the
    // previous tick; empty when there is none yet.
    QString watchedFileToImport(const QString& folder);
    // Makes the set-aside file's new name last and reads it; false when it cannot (told, and the file
    // put back under its own name where it can be).
    bool readSetAsideFile(const QString& csv, const QString& setAside, CsvContent& content);
    void tellSetAsideFiles(const QString& folder);
    void tellUnreadableAmounts(const QList<int>& lines);
    void showImportFailure(const AppError& error, const QString& afterwards);
    void refillAfterImport(bool replaced);

    QString m_watchedFile;      // the file seen at the previous tick
    qint64 m_watchedSize = -1;  // and its size then
    // Watched files (path, size, time) that failed or were refused: not read again while unchanged.
    QStringList m_skippedImports;
    bool m_setAsideFilesTold = false;  // the first tick of the run looked for files a kill left

public:

    // --- Yellow-slip batches and money orders (print/slips/)
    void PrintCsAlloCsekk();             // "&Csoportos Nyomtatás": the selected rows
    void PrintCsAlloCsekkAfterImport();  // the automatic import: every row while automatic printing is on
    void PrintCsFekvoCsekk();
    void PrintAlloRCsekk();
    void PrintFekvoRCsekk();
    void PrintCsAlloRcsekk();
    void PrintCsFekvoRcsekk();

    // --- Return receipts (print/receipts/)
    void PrintAlloTerti();
    void PrintFekvoTerti();
    void PrintCsAlloTerti();
    void PrintCsFekvoTerti();
    void PrintAlloIrat();
    void PrintFekvoIrat();
    void PrintCsAlloIrat();
    void PrintCsFekvoIrat();

    // --- Envelopes and the picture browser (print/envelopes/)
    void PrintAlloBoritek();     // print/envelopes/envelopeprint.cpp
    void PrintFekvoBoritek();
    void PrintCsAlloBoritek();   // print/envelopes/envelopeprint_batch.cpp
    void PrintCsFekvoBoritek();
    void chkCimzett_Click();     // print/envelopes/envelopeoptions.cpp
    void chkFelado_Click();
    // Pointer events of the envelope picture; x and y in twips within the picture.
    void Image3_MouseDown(float x, float y);
    void Image3_MouseMove(float x, float y);
    void Image3_MouseUp();
    void cmdKepek_Click();
    void cmdKepMentese_Click();

private:
    struct PictureDrag {
        bool dragging = false;
        qint16 grabX = 0;  // where the button went down, twips within the picture
        qint16 grabY = 0;
    };
    PictureDrag m_pictureDrag;

public:

    // --- Posting receipt, cash-on-delivery card, label sheets and posting list (print/misc/)
    void PrintAlloFelado();  // print/misc/postingreceipt.cpp
    void PrintFekvoFelado();
    void PrintAlloULap();  // print/misc/codcard.cpp
    void PrintFekvoULap();
    void PrintCsAlloUlap();
    void PrintCsFekvoUlap();
    void PrintAlloCimke();  // print/misc/labelprint.cpp
    void PrintEgyediCimke();
    void CimkeListabol();
    void mnuCimzettekNyomtatasa_Click();  // print/misc/postinglist.cpp
    void chkCimke1_Click(int index);      // print/misc/labelgrid.cpp
    void chkCimke1_MouseMove(int index);
    void chkEgyediCimke_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    // The prints being handed to the print service (mainwindow/handover.cpp): each shown while it leaves, the one a
    // print waits for once that takes longer than a moment; a close asked meanwhile is answered at once with a
    // question that keeps its word: closing withdraws each print not yet gone whole (lets go of one gone whole), and
    // waiting keeps them.
    void showHandOvers(const QList<HandOver>& handOvers);
    bool handOversInSight() const;
    void askToCloseDuringHandOver();
    void closeQuestionAnswered(MsgAnswer answer);
    // What the user is told, before the window closes, of the prints withdrawn at the close.
    void withdrawChosenPrints();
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
    void placeOnScreen();
    void placeAgainOnceFramed();
    void loadLabelGrid();
    void loadMainSettings();
    void loadEnvelopeBoldBoxes();
    void loadPayers();
    void loadLabelFonts();
    void fillLabelFontLists();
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

    Printer& m_printer;
    Dialogs& m_dialogs;
    ControlRegistry m_controls;
    QHash<QString, QAction*> m_menuItems;
    ProgramActivation* m_activation = nullptr;
    bool m_shownOnce = false;
    bool m_tellPrintersUnknown = false;  // the user's printer choice waits for the print service's answer
    QString m_positionNotStored;  // why the chosen printer's new position could not be stored, as told last
    bool m_unloaded = false;
    bool m_placedWithFrame = false;
    QList<HandOver> m_handOvers;  // as the printer layer told them last
    QFrame* m_handOverFrame = nullptr;  // made for the first hand-over shown
    // The close question while it is open: the prints it asks about, as last shown, and what it says closing does to
    // each (withdraw it, or let it go), fixed as it opened.
    struct CloseQuestion {
        QList<HandOver> prints;
        QList<HandOverChoice> choices;
        std::shared_ptr<OpenQuestion> box;
    };
    std::optional<CloseQuestion> m_closeQuestion;
    bool m_closeChosen = false;  // the window closes once no print waits
    bool m_closeWhenFree = false;  // a close asked during a print waits for it
    bool m_withdrawalsTold = false;
};

}  // namespace lorvanta
