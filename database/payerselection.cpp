// Choosing a payer in the list: the payer's two records go into the fields of every tab and of the
// payer dialog. Each field is set on its own, so a field that fails is skipped and the rest is filled.

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <functional>

#include "common/controls.h"
#include "common/failurestyle.h"
#include "common/kozos.h"
#include "common/listview.h"
#include "common/numbers.h"
#include "common/programfolder.h"
#include "common/recordfile.h"
#include "database/frmfelvet.h"
#include "database/payerdatabase.h"
#include "mainwindow/frmlorvanta.h"

namespace lorvanta {

namespace {

// ListView1 column whose text is read as the payer's record number.
constexpr int RecordColumn = 2;
// Index of the tab on which several selected rows do not switch the window to batch printing.
constexpr int LabelTab = 4;
// Osszegek is walked from slot 1 to slot 12, not from 0.
constexpr int AmountSlots = 12;

// Looked up without creating nevek1.dat, so a stale row changes no file.
bool payerExists(int n)
{
    const QString path = programFile(QString::fromLatin1(NevekRekord::FileName));
    // Testing n first means a number below 1 never touches the disk. The whole-number division
    // ignores an incomplete record at the end: a file of three records and a few bytes gives 3, so
    // 3 passes and 4 fails.
    return n >= 1 && QFileInfo::exists(path) && n <= QFileInfo(path).size() / NevekRekord::Length;
}

// Fills the fields of the main window from the selected payer, each statement on its own.
class SelectionFill {
public:
    // The payer and notes are kept as references, so both must outlive this object. A payer counts
    // as foreign when KulfCim is anything but 0.
    SelectionFill(FrmLorvanta& main, const NevekRekord& payer, const Kozl3sorRekord& notes)
        : m(main), p(payer), k(notes), foreign(payer.KulfCim != 0)
    {
    }

    void payerDialog();
    void yellowSlip(const QString& deadlinePrefix, bool deadlineFromDatabase);
    void moneyOrder();
    void postingReceipt();
    void returnReceipt();
    void envelope();
    void documentReceipt();
    void cashOnDelivery();
    void labelSample();
    void amounts();

private:
    void set(const char* name, const QString& text)
    {
        continueOnFailure([&] { m.setText(QLatin1String(name), text); });
    }
    // A value taken from another field at this moment (a failure to read it skips the statement).
    void set(const char* name, const std::function<QString()>& text)
    {
        // Calling text() inside the guard means a failed read leaves the target field as it was.
        continueOnFailure([&] { m.setText(QLatin1String(name), text()); });
    }
    // Reads nothing yet: the field is read when set() runs the returned function. The name is kept
    // as a bare pointer, which the string literals passed here allow.
    std::function<QString()> textOf(const char* name) const
    {
        return [this, name] { return m.text(QLatin1String(name)); };
    }

    FrmLorvanta& m;
    const NevekRekord& p;
    const Kozl3sorRekord& k;
    const bool foreign;
};

void SelectionFill::payerDialog()
{
    // frmFelvet() may have to create and load the dialog first. Doing that inside the guard lets
    // the tabs be filled even if it fails.
    continueOnFailure([&] { m.frmFelvet().showPayer(p, k); });
}

void SelectionFill::yellowSlip(const QString& deadlinePrefix, bool deadlineFromDatabase)
{
    set("txNev", p.Nev.trimmed());
    set("txNev_2", p.Nev2.trimmed());
    set("txCim1", p.Helyseg.trimmed());
    set("txCim2", p.Cim.trimmed());
    set("txIrszam", p.Irszam.text());
    set("txBefizAzonosito", p.BefizAzonosito.trimmed());
    set("txtKozl3sor(0)", k.Kozlem3sor.trimmed());
    set("txtKozl3sor(1)", k.Kozlem3sor.trimmed());
    if (deadlineFromDatabase) {
        // Prefix "Pay by" and a stored "Friday" give "Pay by Friday". When the setting is off,
        // both deadline fields keep their present text.
        const QString deadline = deadlinePrefix + u' ' + p.FizHatarido.trimmed();
        set("txtFizHatIdo", deadline);
        set("Kozlemeny2", deadline);
    }
    // The copy comes from the field rather than the record, so it takes whatever txBefizAzonosito
    // shows after the statements above.
    if (conditionOrTrue([&] { return m.value(QStringLiteral("chkBefAzonMasolasa")) == 1; }))
        set("txtJogcim2", textOf("txBefizAzonosito"));
}

// The constant party's fields belong to the option's own reaction; the record fills the other party.
void SelectionFill::moneyOrder()
{
    // Just one party's fields are written; the other branch's fields stay untouched. As sender,
    // the address is also joined into one line, such as "1234 Town, Main Street 5", while the
    // reverse side gets it in parts.
    const bool recordIsSender = conditionOrTrue([&] { return m.selected(QStringLiteral("opAllando(0)")); });
    if (recordIsSender) {
        set("RtxNev(0)", p.Nev.text());
        set("RtxCim", p.Irszam.text() + u' ' + p.Helyseg.trimmed() + QStringLiteral(", ") + p.Cim.text());
        set("txtNevHatul", p.Nev.text());
        set("txtHelysHatul", p.Helyseg.trimmed());
        set("txtCimHatul", p.Cim.text());
        set("txtIrszHatul", p.Irszam.text());
    } else {
        set("RlbNev", p.Nev.text());
        set("txtNev", p.Nev.text());
        set("RlbHelys", p.Helyseg.trimmed());
        set("txtHelys", p.Helyseg.trimmed());
        set("RlbCim", p.Cim.text());
        set("txtCim", p.Cim.text());
        set("RlbIrsz", p.Irszam.text());
        set("txtIrsz", p.Irszam.text());
    }
}

// Lines 2 and 3 of the address, which the other tabs copy from here.
void SelectionFill::postingReceipt()
{
    set("txNev3", p.Nev.trimmed());
    set("txCim3_1", foreign ? p.Nev2.trimmed() + QStringLiteral(", ") + p.Helyseg.trimmed()
                            : p.Irszam.text() + u' ' + p.Helyseg.trimmed());
    set("txCim3_2", p.Cim.trimmed());
}

// Must run after postingReceipt(), since both address lines are copied from txCim3_1 and txCim3_2.
// Run earlier, it would copy the lines of the payer selected before.
void SelectionFill::returnReceipt()
{
    set("txUgyfelAzonosito", p.BefizAzonosito.trimmed());
    set("txNev2", p.Nev.trimmed());
    set("txCim2_1", textOf("txCim3_1"));
    set("txCim2_2", textOf("txCim3_2"));
    // An empty note leaves the field's present text in place, unlike the fields above, which are
    // overwritten even with nothing.
    if (!k.KuldemenyAzonosito.trimmed().isEmpty())
        set("txKudemenyAzonosito", k.KuldemenyAzonosito.trimmed());
    if (!k.UgyfelSajatJelzese.trimmed().isEmpty())
        set("txUgyfelSajatJelzese", k.UgyfelSajatJelzese.trimmed());
}

// Takes everything from the record, so it does not depend on the other tabs. A foreign payer gets
// an empty postal code field.
void SelectionFill::envelope()
{
    set("txtBoritekCimzettNev", p.Nev.trimmed());
    set("txtBoritekCimzettNev2", p.Nev2.trimmed());
    set("txtBoritekCimzettCim1", p.Helyseg.trimmed());
    set("txtBoritekCimzettCim2", p.Cim.trimmed());
    set("txtBoritekCimzettIrSzam", foreign ? QString() : p.Irszam.text());
}

void SelectionFill::documentReceipt()
{
    set("txtIratCimzettNev", p.Nev.text());
    // For a foreign payer the town field receives the joined second name and town from txCim3_1,
    // so postingReceipt() has to come first. The emptied postal code is later copied by
    // cashOnDelivery().
    if (foreign) {
        set("txtIratCimzettHelyseg", textOf("txCim3_1"));
        set("txtIratCimzettIrszam", QString());
        set("txtIratCimzettUtca", textOf("txCim3_2"));
    } else {
        set("txtIratCimzettHelyseg", p.Helyseg.text());
        set("txtIratCimzettIrszam", p.Irszam.text());
        set("txtIratCimzettUtca", p.Cim.text());
    }
    set("txtIratFajtaja", k.IratFajtaja.trimmed());
    set("txtIratSzama", k.IratSzama.trimmed());
    set("txtIratMelleklet", k.IratMelleklet.trimmed());
}

// Not swapped: the record is the card's addressee. Swapped: the constant party is, and the record
// becomes the recipient of the amount.
void SelectionFill::cashOnDelivery()
{
    // Read once and used for both decisions below, so the addressee and the recipient always
    // follow the same choice.
    const bool swapped = conditionOrTrue([&] { return m.value(QStringLiteral("chkCimzettCsereUlap")) != 0; });
    if (!swapped) {
        set("txUNev", p.Nev.text());
        set("txUCim", [&] { return m.text(QStringLiteral("txCim3_1")) + QStringLiteral(", ") + m.text(QStringLiteral("txCim3_2")); });
    } else {
        const RcsekkBeallitas& constant = kozos().RcsekkBeall;
        set("txUNev", constant.AllandoNev.trimmed());
        set("txUCim", constant.AllandoIrszam.text() + QStringLiteral(", ") + constant.AllandoHelyseg.trimmed()
                          + QStringLiteral(", ") + constant.AllandoCim.trimmed());
    }
    set("lbUNevHatul", p.Nev.text());
    set("lbUHelysegHatul", textOf("txCim3_1"));
    set("lbUCimHatul", textOf("txCim3_2"));
    set("lbUIrszamHatul", textOf("txtIratCimzettIrszam"));
    // Unswapped, these four labels are not written and keep what they hold.
    if (swapped) {
        set("lbUNev", p.Nev.text());
        set("lbUCim", p.Cim.text());
        set("lbUHelyseg", p.Helyseg.text());
        set("lbUIrszam", p.Irszam.text());
    }
}

// The five sample lines, each in the font its label line prints in.
void SelectionFill::labelSample()
{
    // The position in this table is also the number given to labelLineFont(), so reordering the
    // rows would give the lines each other's fonts.
    const std::pair<const char*, QString> lines[] = {
        {"lbNev1", p.Nev.text()}, {"lbNev2", p.Nev2.text()}, {"lbHelyseg", p.Helyseg.text()},
        {"lbCim", p.Cim.text()},  {"lbIrsz", p.Irszam.text()},
    };
    for (int i = 0; i < 5; ++i) {
        const QString name = QLatin1String(lines[i].first);
        set(lines[i].first, lines[i].second);
        continueOnFailure([&] { m.label(name)->setFont(m.labelLineFont(i)); });
    }
    // Runs after the loop has written the postal code: one with the numeric value 0 is shown as an
    // empty line.
    continueOnFailure([&] {
        if (numbers::val(m.text(QStringLiteral("lbIrsz"))) == 0)
            m.setText(QStringLiteral("lbIrsz"), QString());
    });
}

// The used amounts become the choices of both amount boxes; slot 1's amount (or nothing) their text.
void SelectionFill::amounts()
{
    // Both lists are emptied before the loop, otherwise the previous payer's amounts would stay
    // among the choices.
    continueOnFailure([&] { controls::clearList(m.comboBox(QStringLiteral("txOsszeg"))); });
    continueOnFailure([&] { controls::clearList(m.comboBox(QStringLiteral("RtxOsszeg"))); });
    // With 500 in slot 1 and 900 in slot 3, both boxes offer 500 and 900. The two other fields
    // pass through 500 and 900 and are set back to 500 below. With slot 1 unused, 900 is still
    // offered but the text is emptied.
    for (int slot = 1; slot <= AmountSlots; ++slot) {
        if (!NevekRekord::isUsedAmount(p.Osszegek[slot]))
            continue;
        const QString amount = QString::number(p.Osszegek[slot]);
        continueOnFailure([&] { controls::addItem(m.comboBox(QStringLiteral("txOsszeg")), amount); });
        continueOnFailure([&] { controls::addItem(m.comboBox(QStringLiteral("RtxOsszeg")), amount); });
        set("txUosszeg", amount);
        set("txUtanvet", amount);
    }
    if (NevekRekord::isUsedAmount(p.Osszegek[1])) {
        const QString amount = QString::number(p.Osszegek[1]);
        for (const char* name : {"txOsszeg", "RtxOsszeg", "txUosszeg", "txUtanvet"})
            set(name, amount);
        // Leaves before the clearing below, which would wipe the amount just set.
        return;
    }
    // Besides the amount fields, this empties the labels and text fields that would otherwise
    // still show the previous payer's amount.
    for (const char* name : {"txOsszeg", "lbOsszeg", "txtSzoveg21", "txtSzoveg11", "txtSzoveg22", "txtSzoveg12",
                             "txUtanvet", "txUosszeg", "RtxOsszeg", "RlbOsszeg", "lbOsszeg2", "RtxtSzoveg21",
                             "RtxtSzoveg11", "RtxtSzoveg12", "RtxtSzoveg22"})
        set(name, QString());
}

// Printer and slot are captured by value because the returned function runs long after this call
// has ended.
template <class Slot>
auto reaction(Printer* printer, Slot slot)
{
    return [printer, slot]() { guardEvent(printer, slot); };
}

// Same as reaction(), but passes on the row the signal carries.
template <class Slot>
auto rowReaction(Printer* printer, Slot slot)
{
    return [printer, slot](int row) { guardEvent(printer, [&] { slot(row); }); };
}

}  // namespace

// Needs the controls to exist already, and should run once per window: a second run would connect
// each signal again and make every click act twice. With this as context, the connections end with
// the window.
void FrmLorvanta::connectSelectionReactions()
{
    Printer* printer = &m_printer;
    connect(listView(QStringLiteral("ListView1")), &ListView::itemClick, this,
            rowReaction(printer, [this](int row) { ListView1_ItemClick(row); }));
    connect(button(QStringLiteral("cmdRogzit")), &QPushButton::clicked, this,
            reaction(printer, [this] { cmdRogzit_Click(); }));
    connect(button(QStringLiteral("cmdModosit")), &QPushButton::clicked, this,
            reaction(printer, [this] { cmdModosit_Click(); }));
    connect(listView(QStringLiteral("ListView2")), &ListView::itemClick, this,
            rowReaction(printer, [this](int row) { ListView2_ItemClick(row); }));
    connect(listView(QStringLiteral("ListView2")), &ListView::dblClick, this,
            reaction(printer, [this] { ListView2_DblClick(); }));
    connect(button(QStringLiteral("cmdListaRejt")), &QPushButton::clicked, this,
            reaction(printer, [this] { cmdListaRejt_Click(); }));
}

// Creates the dialog on first use and loads it again whenever it is not loaded, so callers always
// get a loaded dialog.
FrmFelvet& FrmLorvanta::frmFelvet()
{
    if (!m_frmFelvet) {
        // A window of its own, without an owner; it goes when the main window goes.
        auto* dialog = new FrmFelvet(*this, m_dialogs);
        m_frmFelvet = dialog;
        // The QPointer turns null if the dialog is destroyed earlier, and deleting null does
        // nothing, so it cannot be deleted twice.
        connect(this, &QObject::destroyed, [guard = QPointer<FrmFelvet>(dialog)] { delete guard.data(); });
    }
    if (!m_frmFelvet->isLoaded())
        m_frmFelvet->load();
    return *m_frmFelvet;
}

void FrmLorvanta::cmdRogzit_Click()
{
    frmFelvet().open(FrmFelvet::Mode::Add);
}

// The dialog was filled by payerDialog() when the row was clicked, and that click also enabled
// this button.
void FrmLorvanta::cmdModosit_Click()
{
    frmFelvet().open(FrmFelvet::Mode::Modify);
}

// A row whose payer no longer exists selects nothing: the selection is cleared and no file is read.
void FrmLorvanta::ListView1_ItemClick(int row)
{
    ListView* list = listView(QStringLiteral("ListView1"));
    // Stays 0 if the cell cannot be read, which payerExists() rejects, so such a row is handled
    // like a vanished payer.
    int record = 0;
    continueOnFailure([&] { record = numbers::toInt32(numbers::val(list->text(row, RecordColumn))); });
    const bool exists = payerExists(record);
    Rekordszam = exists ? record : 0;
    kozos().KijeloltRekord = Rekordszam;
    for (const char* name : {"cmdDel", "cmdModosit", "cmdOsszegek"})
        continueOnFailure([&] { button(QLatin1String(name))->setEnabled(exists); });

    // Placed before the exit for missing payers so the print buttons follow the selection in
    // either case. Three rows on tab 0 show cmdCsPrint and "3"; on tab 4 cmdPrint stays and the
    // count is empty.
    continueOnFailure([&] {
        const int selectedRows = list->selectedCount();
        const bool batch = selectedRows > 1 && tabs()->currentIndex() != LabelTab;
        button(QStringLiteral("cmdPrint"))->setVisible(!batch);
        button(QStringLiteral("cmdCsPrint"))->setVisible(batch);
        setText(QStringLiteral("lbKijelolve"), batch ? QString::number(selectedRows) : QString());
    });
    if (!exists)
        return;

    QString deadlinePrefix;
    bool deadlineFromDatabase = false;
    // If the settings cannot be read, the flag stays false and yellowSlip() leaves the deadline
    // fields alone.
    continueOnFailure([&] {
        kozos().Beall = readSettings<Beallitas>();
        deadlinePrefix = kozos().Beall.FizHatSzoveg.trimmed();
        deadlineFromDatabase = kozos().Beall.FizHatBeolvas == FlagYes;
    });
    if (!continueOnFailure([&] { readPayer(Rekordszam); }))
        return;  // never the previous payer's data under this payer's number

    // Copies: a reaction run by a field may read other records into AktNevek and AktKozl3sor.
    const NevekRekord payer = kozos().AktNevek;
    const Kozl3sorRekord notes = kozos().AktKozl3sor;
    // The order of the calls matters: postingReceipt() writes lines that returnReceipt(),
    // documentReceipt() and cashOnDelivery() read back, and cashOnDelivery() also reads the postal
    // code set by documentReceipt().
    SelectionFill fill(*this, payer, notes);
    fill.payerDialog();
    fill.yellowSlip(deadlinePrefix, deadlineFromDatabase);
    fill.moneyOrder();
    fill.postingReceipt();
    fill.returnReceipt();
    fill.envelope();
    fill.documentReceipt();
    fill.cashOnDelivery();
    fill.labelSample();
    fill.amounts();
}

}  // namespace lorvanta
