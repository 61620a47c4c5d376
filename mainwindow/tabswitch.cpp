// Switching the form-type tab and the feed.

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "common/kozos.h"
#include "common/programfolder.h"
#include "common/recordfile.h"
#include "mainwindow/formpicturefiles.h"
#include "mainwindow/frmlorvanta.h"

namespace lorvanta {

namespace {

// Reacts to a change of the form-type tab: it stores the tab as the last one used, adapts the
// orientation options and print buttons, fills in the fixed parties and draws the feed preview.
// The values here are the tab widget's indexes and also pick the row in the table below, so both
// orders must stay the same. Settings records are read from file into the shared Kozos object
// first and the show functions take them from there, so the right record must be loaded before
// those are called. The orientation options redraw the preview alone.
enum Tab { YellowSlip, ReturnReceipt, PostingReceipt, Envelope, Labels, OfficialReceipt, MoneyOrder, CashOnDelivery };

struct TabFacts {
    qint16 settingsTab;  // the settings dialog's tab for the form type
    bool singleButton;   // the tab prints singly only
};

// One row per Tab value, in the enum's order. The settings tab differs from the index from Labels
// on: Labels (4) shares 0 with YellowSlip, and the later tabs are one lower, so CashOnDelivery (7)
// has 6.
constexpr TabFacts Tabs[] = {{0, false}, {1, false}, {2, true}, {3, false},
                             {0, true},  {4, true},  {5, false}, {6, true}};

}  // namespace

void FrmLorvanta::SSTab1_Click()
{
    const int tab = tabs()->currentIndex();
    // currentIndex() is -1 when the widget has no current tab. The upper bound keeps the table
    // lookup below within its rows if a tab is added without one.
    if (tab < 0 || tab >= int(std::size(Tabs)))
        return;
    Kozos& shared = kozos();
    // The whole record is written back, so it is read afresh first; only the last tab changes and
    // the other settings keep their values on file.
    shared.Beall = readSettings<Beallitas>();
    shared.Beall.UtolsoFul = qint16(tab);
    writeSettings(shared.Beall);

    const TabFacts& facts = Tabs[tab];
    shared.BeallitasFul = facts.settingsTab;
    // Labels print upright only. The upright option is selected before the preview is drawn at the
    // end, because the preview follows the selected orientation.
    if (tab == Labels) {
        control(QStringLiteral("OpOrientacioFekvo"))->setEnabled(false);
        setSelected(QStringLiteral("OpOrientacioAllo"), true);
    } else {
        control(QStringLiteral("OpOrientacioFekvo"))->setEnabled(true);
    }
    if (facts.singleButton) {
        control(QStringLiteral("cmdCsPrint"))->hide();
        control(QStringLiteral("cmdPrint"))->show();
    }
    showTabParties(tab);
    showPreview(selected(QStringLiteral("OpOrientacioFekvo")));
}

void FrmLorvanta::OpOrientacioAllo_Click() { showPreview(false); }
void FrmLorvanta::OpOrientacioFekvo_Click() { showPreview(true); }

// The preview of the current tab in the feed; a missing or unreadable file leaves it empty.
void FrmLorvanta::showPreview(bool across)
{
    const QString file = feedPreviewFile(tabs()->currentIndex(), across);
    // No file name means the picture already shown stays, unlike a named file that cannot be
    // loaded, which clears it.
    if (file.isEmpty())
        return;
    QLabel* preview = label(QStringLiteral("Picture2"));
    const QPixmap picture(programFile(file));
    if (picture.isNull())
        preview->clear();
    else
        preview->setPixmap(picture.scaled(preview->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// The fixed parties each form type takes from its settings file.
void FrmLorvanta::showTabParties(int tab)
{
    // Each case that needs settings replaces the shared record with the one on file before showing
    // it, so edits held only in memory are dropped. YellowSlip has no case and changes nothing.
    Kozos& shared = kozos();
    switch (tab) {
    case ReturnReceipt:
        shared.TertiBeall = readSettings<TertiBeallitas>();
        showReturnAddress();
        break;
    case PostingReceipt: {
        shared.FvevenyBeall = readSettings<FvevenyBeallitas>();
        const FvevenyBeallitas& sender = shared.FvevenyBeall;
        setText(QStringLiteral("lbSajatNev"), sender.FeladoNev.text());
        setText(QStringLiteral("lbSajatCim1"), sender.FeladoCim1.text());
        setText(QStringLiteral("lbSajatCim2"), sender.FeladoCim2.text());
        setText(QStringLiteral("lbSajatCim3"), sender.FeladoCim3.text());
        break;
    }
    case Envelope: {
        shared.BoritekBeall = readSettings<BoritekBeallitas>();
        const BoritekBeallitas& sender = shared.BoritekBeall;
        setText(QStringLiteral("txtBoritekFeladoNev"), sender.FeladoNev.trimmed());
        setText(QStringLiteral("txtBoritekFeladoCim1"), sender.FeladoCim1.trimmed());
        setText(QStringLiteral("txtBoritekFeladoCim2"), sender.FeladoCim2.trimmed());
        setText(QStringLiteral("txtBoritekFeladoIrSzam"), sender.FeladoIrSzam.trimmed());
        break;
    }
    case Labels:
        layOutLabelCellsForTab();
        break;
    case OfficialReceipt: {
        shared.TertiBeall = readSettings<TertiBeallitas>();
        // The official receipt takes its sender from the same record as the return receipt's own
        // address.
        const TertiBeallitas& address = shared.TertiBeall;
        setText(QStringLiteral("lbIratFeladoNev"), address.VisszakuldNev.text());
        setText(QStringLiteral("lbIratFeladoCim1"),
                address.VisszakuldIrsz.trimmed() + u' ' + address.VisszakuldCim1.text());
        setText(QStringLiteral("lbIratFeladoCim2"), address.VisszakuldCim2.text());
        // The labels must be filled before this point, as the editable fields copy their text.
        // When the box is not ticked, the fields keep what they hold.
        if (value(indexed("chkVisszaCimPrint", 2)) == 1) {
            setText(indexed("txtIratFelado", 0), text(QStringLiteral("lbIratFeladoNev")));
            setText(indexed("txtIratFelado", 1), text(QStringLiteral("lbIratFeladoCim1")));
            setText(indexed("txtIratFelado", 2), text(QStringLiteral("lbIratFeladoCim2")));
        }
        break;
    }
    case MoneyOrder:
        shared.RcsekkBeall = readSettings<RcsekkBeallitas>();
        showMoneyOrderParty();
        break;
    case CashOnDelivery:
        shared.RcsekkBeall = readSettings<RcsekkBeallitas>();
        showCashOnDeliveryRecipient();
        break;
    default:
        break;
    }
}

// The own return address of the domestic or the foreign return receipt.
void FrmLorvanta::showReturnAddress()
{
    // Takes the record as it stands in memory; both showTabParties and opBelfold_Click read it
    // from file just before calling.
    const TertiBeallitas& address = kozos().TertiBeall;
    setText(QStringLiteral("lbSajatNev2"), address.VisszakuldNev.text());
    // The domestic form puts the postcode in front of the first address line, as in "1011
    // Budapest", and empties the separate postcode label. The foreign form keeps the postcode in
    // that label.
    if (selected(indexed("opBelfold", 0))) {
        setText(QStringLiteral("lbSajatCim2_1"), address.VisszakuldIrsz.trimmed() + u' ' + address.VisszakuldCim1.text());
        setText(QStringLiteral("lbSajatCim2_2"), address.VisszakuldCim2.text());
        setText(QStringLiteral("lbSajatIrsz"), QString());
    } else {
        setText(QStringLiteral("lbSajatCim2_1"), address.VisszakuldCim1.text());
        setText(QStringLiteral("lbSajatCim2_2"), address.VisszakuldCim2.text());
        setText(QStringLiteral("lbSajatIrsz"), address.VisszakuldIrsz.text());
    }
}

// The money order's constant party: the addressee or the sender.
void FrmLorvanta::showMoneyOrderParty()
{
    const RcsekkBeallitas& party = kozos().RcsekkBeall;
    if (selected(indexed("opAllando", 0))) {
        // As addressee, the constant party goes both to the shown label and to its editable copy,
        // so the two start out equal. The opposite side is not emptied here; opAllando_Click does
        // that after this call.
        for (const auto& [shown, copy, field] :
             {std::tuple{"RlbNev", "txtNev", party.AllandoNev.trimmed()},
              std::tuple{"RlbCim", "txtCim", party.AllandoCim.trimmed()},
              std::tuple{"RlbHelys", "txtHelys", party.AllandoHelyseg.trimmed()},
              std::tuple{"RlbIrsz", "txtIrsz", party.AllandoIrszam.text()}}) {
            setText(QLatin1String(shown), field);
            setText(QLatin1String(copy), field);
        }
    } else {
        setText(indexed("RtxNev", 0), party.AllandoNev.trimmed());
        // As sender, the address is one line: postcode, town, then street after a comma, as in
        // "1011 Budapest, Fő utca 1".
        setText(QStringLiteral("RtxCim"), party.AllandoIrszam.text() + u' ' + party.AllandoHelyseg.trimmed()
                                              + QStringLiteral(", ") + party.AllandoCim.trimmed());
    }
}

// Who receives the cash-on-delivery amount: by address or by bank account.
void FrmLorvanta::showCashOnDeliveryRecipient()
{
    const RcsekkBeallitas& party = kozos().RcsekkBeall;
    setText(QStringLiteral("lbUNev"), party.AllandoNev.trimmed());
    // Only -1 selects the postal address; any other value shows the bank details.
    if (party.CimMegadas == -1) {
        setText(QStringLiteral("lbUCim"), party.AllandoCim.trimmed());
        setText(QStringLiteral("lbUHelyseg"), party.AllandoHelyseg.trimmed());
        setText(QStringLiteral("lbUIrszam"), party.AllandoIrszam.text());
    } else {
        // The same three labels now carry the bank fields, so code reading them cannot assume a
        // postal address.
        setText(QStringLiteral("lbUCim"), party.BankNum.trimmed());
        setText(QStringLiteral("lbUHelyseg"), party.BankNeve.trimmed());
        setText(QStringLiteral("lbUIrszam"), party.BankIrsz.text());
    }
}

}  // namespace lorvanta
