// The form variants of the tabs: domestic or foreign return receipt, the money order's constant party
// and side, the cash-on-delivery card's side and its swapped parties.

#include <QCheckBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

#include <span>
#include <utility>

#include "common/failurestyle.h"
#include "common/kozos.h"
#include "common/programfolder.h"
#include "common/recordfile.h"
#include "mainwindow/controlfactory.h"
#include "mainwindow/frmlorvanta.h"

namespace lorvanta {

namespace {

const QString MoneyOrderFrontCaption = QString::fromUtf8("Csekk Hátoldala");
const QString MoneyOrderBackCaption = QString::fromUtf8("Csekk Első oldal");
const QString CardFrontCaption = QString::fromUtf8("Hátoldala");
const QString CardBackCaption = QString::fromUtf8("Első oldal");

QString indexed(const char* name, int index)
{
    return FrmLorvanta::indexed(name, index);
}

// A field's place inside Picture3 in twips; a width of 0 keeps the field's width.
struct Place {
    const char* control;
    int left;
    int top;
    int width;
};

constexpr Place DomesticPlaces[] = {
    {"txKudemenyAzonosito", 1080, 330, 0}, {"txNev2", 2670, 1350, 3045},    {"txCim2_1", 2670, 1650, 3045},
    {"txCim2_2", 2670, 1950, 3045},        {"chkTPri", 7410, 1290, 0},      {"chkTSk", 8010, 1290, 0},
    {"chkTUv", 8610, 1290, 0},             {"lbX(6)", 7410, 990, 0},        {"lbX(7)", 8010, 990, 0},
    {"lbX(8)", 8610, 990, 0},              {"lbSajatNev2", 3690, 3480, 4845}, {"lbSajatCim2_1", 3690, 3810, 0},
    {"lbSajatCim2_2", 3690, 4140, 0},
};

constexpr Place ForeignPlaces[] = {
    {"txKudemenyAzonosito", 840, 780, 3705}, {"txNev2", 840, 1350, 3705},      {"txCim2_1", 840, 1650, 3705},
    {"txCim2_2", 840, 1950, 3705},           {"chkTPri", 2160, 2490, 0},       {"chkTSk", 600, 3120, 0},
    {"chkTUv", 600, 2790, 0},                {"lbX(6)", 2400, 2430, 0},        {"lbX(7)", 870, 3060, 0},
    {"lbX(8)", 840, 2760, 0},                {"lbSajatNev2", 4950, 2900, 3650}, {"lbSajatCim2_1", 4950, 3420, 0},
    {"lbSajatCim2_2", 4950, 3900, 0},
};

// The domestic receipt's own boxes, which the foreign form has not.
const char* const DomesticOnlyFields[] = {"txtTertiPosta", "txtTertiDatum", "txUgyfelAzonosito",
                                          "txUgyfelSajatJelzese"};

// The money order's front fields, and the back's.
const char* const MoneyOrderFrontFields[] = {
    "opAllando(1)", "opAllando(0)", "RlbNev",       "RlbHelys",     "RlbCim",       "RlbIrsz",
    "RtxNev(0)",    "RtxCim",       "txtNev",       "txtHelys",     "txtCim",       "txtIrsz",
    "RtxtSzoveg21", "RtxtSzoveg11", "RtxOsszeg",    "RtxtSzoveg12", "RtxtSzoveg22", "lbOsszeg2",
    "RlbOsszeg",
};
const char* const MoneyOrderBackFields[] = {
    "txtNevHatul",           "txtHelysHatul",         "txtCimHatul",           "txtIrszHatul",
    "RcsekkKozlemenyHatul(0)", "RcsekkKozlemenyHatul(1)", "RcsekkKozlemenyHatul(2)", "RcsekkKozlemenyHatul(3)",
};

// The card's front fields apart from its two tick boxes and their marks, and the back's labels.
const char* const CardFrontFields[] = {"txUosszeg",        "txUNev",           "txUCim", "lbUosszeg",
                                       "lbosszegBetuvel1", "lbosszegBetuvel2", "lbUNev", "lbUHelyseg",
                                       "lbUCim",           "lbUIrszam"};
const char* const CardBackFields[] = {"lbUNevHatul", "lbUHelysegHatul", "lbUCimHatul", "lbUIrszamHatul"};

template <size_t N>
void setShown(FrmLorvanta& window, const char* const (&names)[N], bool shown)
{
    for (const char* name : names)
        window.control(QLatin1String(name))->setVisible(shown);
}

// An option group's reaction runs when one of its options becomes selected.
template <class Reaction>
void onSelected(FrmLorvanta& window, const char* group, Printer* printer, Reaction reaction)
{
    for (int i = 0; i < 2; ++i) {
        QObject::connect(window.option(indexed(group, i)), &QRadioButton::toggled, &window,
                         guarded(printer, [reaction](bool on) {
                             if (on)
                                 reaction();
                         }));
    }
}

// The payer of the last clicked row read from the database now (an empty record when none is chosen),
// so the card never shows a payer that some other routine left in memory.
NevekRekord selectedPayer(qint32 record)
{
    if (record < 1)
        return NevekRekord{};
    return readRecord<NevekRekord>(QString::fromLatin1(NevekRekord::FileName), record);
}

}  // namespace

void FrmLorvanta::connectVariantReactions()
{
    Printer* const printer = &m_printer;
    onSelected(*this, "opBelfold", printer, [this] { opBelfold_Click(); });
    onSelected(*this, "opAllando", printer, [this] { opAllando_Click(); });
    connect(button(QStringLiteral("cmdOldalCsere")), &QPushButton::clicked, this,
            guarded(printer, [this] { cmdOldalCsere_Click(); }));
    connect(button(QStringLiteral("cmdUtanvetOdalCsere")), &QPushButton::clicked, this,
            guarded(printer, [this] { cmdUtanvetOdalCsere_Click(); }));
    connect(checkBox(QStringLiteral("chkCimzettCsereUlap")), &QCheckBox::toggled, this,
            guarded(printer, [this] { chkCimzettCsereUlap_Click(); }));
    connectServiceMarkReactions();
}

// A variant's picture by bare name from the program folder; a missing or unreadable file leaves the
// picture box empty.
void FrmLorvanta::loadVariantPicture(const QString& pictureBox, const QString& fileName)
{
    QLabel* box = label(pictureBox);
    const QPixmap picture(programFile(fileName));
    if (picture.isNull())
        box->clear();
    else
        box->setPixmap(picture);
}

void FrmLorvanta::placeReturnReceiptFields(bool domestic)
{
    for (const Place& place : domestic ? std::span<const Place>(DomesticPlaces) : std::span<const Place>(ForeignPlaces)) {
        QWidget* field = control(QLatin1String(place.control));
        QRectF twips = make::twipsGeometry(field);
        twips.moveTo(place.left, place.top);
        if (place.width > 0)
            twips.setWidth(place.width);
        make::setTwipsGeometry(field, twips);
    }
}

void FrmLorvanta::opBelfold_Click()
{
    kozos().TertiBeall = readSettings<TertiBeallitas>();
    showReturnAddress();
    const bool domestic = selected(indexed("opBelfold", 0));
    placeReturnReceiptFields(domestic);
    if (domestic) {
        control(indexed("lbX", 9))->hide();
        control(indexed("lbX", 10))->hide();
        for (const char* box : {"chkLevel", "chkKCsomag"}) {
            setValue(QLatin1String(box), 0);
            control(QLatin1String(box))->hide();
        }
    } else {
        control(QStringLiteral("chkLevel"))->show();
        control(QStringLiteral("chkKCsomag"))->show();
    }
    setShown(*this, DomesticOnlyFields, domestic);
    control(QStringLiteral("lbSajatIrsz"))->setVisible(!domestic);
    loadVariantPicture(QStringLiteral("Picture3"), domestic ? QStringLiteral("Terti.jpg") : QStringLiteral("KTerti.jpg"));
}

// The constant party goes to one side of the money order; the other side waits for the payer list.
void FrmLorvanta::opAllando_Click()
{
    kozos().RcsekkBeall = readSettings<RcsekkBeallitas>();
    showMoneyOrderParty();
    const RcsekkBeallitas& party = kozos().RcsekkBeall;
    if (selected(indexed("opAllando", 0))) {
        for (const char* sender :
             {"RtxNev(0)", "RtxCim", "txtNevHatul", "txtHelysHatul", "txtCimHatul", "txtIrszHatul"})
            setText(QLatin1String(sender), QString());
    } else {
        setText(QStringLiteral("txtNevHatul"), party.AllandoNev.trimmed());
        setText(QStringLiteral("txtHelysHatul"), party.AllandoHelyseg.trimmed());
        setText(QStringLiteral("txtCimHatul"), party.AllandoCim.trimmed());
        setText(QStringLiteral("txtIrszHatul"), party.AllandoIrszam.text());
        for (const char* addressee : {"RlbNev", "RlbCim", "RlbHelys", "RlbIrsz", "txtNev", "txtCim", "txtHelys", "txtIrsz"})
            setText(QLatin1String(addressee), QString());
    }
}

// The caption names the side a click will show.
void FrmLorvanta::cmdOldalCsere_Click()
{
    QPushButton* side = button(QStringLiteral("cmdOldalCsere"));
    if (side->text() == MoneyOrderFrontCaption) {
        loadVariantPicture(QStringLiteral("Picture7"), QStringLiteral("RCsekkHatul.jpg"));
        setShown(*this, MoneyOrderFrontFields, false);
        setShown(*this, MoneyOrderBackFields, true);
        side->setText(MoneyOrderBackCaption);
    } else {
        side->setText(MoneyOrderFrontCaption);
        setShown(*this, MoneyOrderFrontFields, true);
        setShown(*this, MoneyOrderBackFields, false);
        loadVariantPicture(QStringLiteral("Picture7"), QStringLiteral("RozsaszinCsekk.jpg"));
    }
}

void FrmLorvanta::cmdUtanvetOdalCsere_Click()
{
    QPushButton* side = button(QStringLiteral("cmdUtanvetOdalCsere"));
    const bool showBack = side->text() == CardFrontCaption;
    if (showBack) {
        loadVariantPicture(QStringLiteral("Picture6"), QStringLiteral("utanvetelihatulja.jpg"));
        side->setText(CardBackCaption);
    } else {
        side->setText(CardFrontCaption);
    }
    setShown(*this, CardFrontFields, !showBack);
    for (const auto& [box, mark] : {std::pair{"chkUtanvetR", "lbUtXR"}, std::pair{"chkUtanvetEL", "lbUtXEL"}}) {
        control(QLatin1String(mark))->setVisible(!showBack && value(QLatin1String(box)) == 1);
        control(QLatin1String(box))->setVisible(!showBack);
    }
    setShown(*this, CardBackFields, showBack);
    control(QStringLiteral("chkCimzettCsereUlap"))->setVisible(!showBack);
    if (!showBack)
        loadVariantPicture(QStringLiteral("Picture6"), QStringLiteral("UtanveteliLap.jpg"));
}

// Unticked: the payer is the card's addressee and the constant party receives the amount (by address
// or by bank account, as the tab shows it). Ticked: the other way round.
void FrmLorvanta::chkCimzettCsereUlap_Click()
{
    const NevekRekord payer = selectedPayer(Rekordszam);
    const RcsekkBeallitas& party = kozos().RcsekkBeall;
    const bool swapped = value(QStringLiteral("chkCimzettCsereUlap")) != 0;
    if (swapped) {
        setText(QStringLiteral("txUNev"), party.AllandoNev.trimmed());
        setText(QStringLiteral("txUCim"), party.AllandoIrszam.text() + QStringLiteral(", ") + party.AllandoHelyseg.trimmed()
                                              + QStringLiteral(", ") + party.AllandoCim.trimmed());
    } else {
        setText(QStringLiteral("txUNev"), payer.Nev.text());
        setText(QStringLiteral("txUCim"), text(QStringLiteral("txCim3_1")) + QStringLiteral(", ") + text(QStringLiteral("txCim3_2")));
    }
    setText(QStringLiteral("lbUNevHatul"), payer.Nev.text());
    setText(QStringLiteral("lbUHelysegHatul"), text(QStringLiteral("txCim3_1")));
    setText(QStringLiteral("lbUCimHatul"), text(QStringLiteral("txCim3_2")));
    setText(QStringLiteral("lbUIrszamHatul"), text(QStringLiteral("txtIratCimzettIrszam")));
    if (swapped) {
        setText(QStringLiteral("lbUNev"), payer.Nev.text());
        setText(QStringLiteral("lbUCim"), payer.Cim.text());
        setText(QStringLiteral("lbUHelyseg"), payer.Helyseg.text());
        setText(QStringLiteral("lbUIrszam"), payer.Irszam.text());
    } else {
        showCashOnDeliveryRecipient();
    }
}

}  // namespace lorvanta
