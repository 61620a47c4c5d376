/*
 * Drives the settings dialog against record files in the fixture's folder and checks what opening
 * shows and what each button writes. The sample functions build the records, writeSamples stores
 * them, and open() loads the dialog from the files, so records must be written before it. The
 * tests then type into boxes by object name, click a button and read back the record or the raw
 * bytes. Two rules run through them: a save changes only the fields it owns, and a save that is
 * refused or answered with No changes no file.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "common/twips.h"
#include "settings/setupconvert.h"
#include "settings_support.h"

using namespace lorvanta;
using namespace lorvanta::test;

namespace {

// Records whose every shown field holds a value the dialog shows and stores back unchanged, and
// whose other fields hold values a save must keep.
Beallitas sampleBeallitas()
{
    // The position fields are left at their defaults; tests that need a position set it on a copy
    // and write that over the sample.
    Beallitas r;
    r.Tartalek = 77;
    r.NyomtatoIndex = 2;
    r.BetuTipus1 = QStringLiteral("Arial CE");
    r.BetuTipus2 = QStringLiteral("Times New Roman CE");
    r.BetuMeret1 = 12;
    r.BetuMeret2 = 10;
    r.FizHatSzoveg = QStringLiteral("Fiz. hat.:");
    r.FizHatBeolvas = FlagYes;
    for (Flag& flag : r.Nyomtatando)
        flag = FlagYes;
    // Must be FlagYes together with Nyomtatando[6]. One box stands for both flags and is ticked
    // only if both are set, so a mixed pair would not come back from a save unchanged.
    r.KilepeskorMentes = FlagYes;
    r.Vkorrekcio = -3;
    r.AutMappa = QStringLiteral("/home/posta/import");
    r.TertiPosta = QStringLiteral("Győr 1");
    r.PrintDel = 1;
    r.BoritekTipus = 2;
    r.UtolsoFul = 5;
    return r;
}

// The texts are shorter than their fields. The record pads them with blanks, and the return
// address boxes show those blanks. Positions left at 0 appear as -20 in the boxes whose field is
// stored 20 mm larger.
TertiBeallitas sampleTerti()
{
    TertiBeallitas r;
    r.BetuTipus = QStringLiteral("Times New Roman CE");
    r.BetuMeret = 10;
    r.VisszakuldNev = QStringLiteral("Kovács Béla");
    r.VisszakuldCim1 = QStringLiteral("Fő utca 1.");
    r.VisszakuldCim2 = QStringLiteral("Győr");
    r.VisszakuldIrsz = QStringLiteral("9021");
    return r;
}

FvevenyBeallitas sampleFveveny()
{
    // The two font sizes differ, so that a save which mixed them up would change the record and be
    // caught by the comparison of whole records.
    FvevenyBeallitas r;
    r.BetuTipus = QStringLiteral("Times New Roman CE");
    r.BetuMeret = 10;
    r.BetuMeret2 = 8;
    r.FeladoNev = QStringLiteral("Őrség Kft.");
    r.FeladoCim1 = QStringLiteral("Kossuth u. 2.");
    r.FeladoCim2 = QStringLiteral("8960 Lenti");
    r.FeladoCim3 = QStringLiteral("iroda@orseg.hu");
    return r;
}

IratBeallitas sampleIrat()
{
    // Barcode font and size are kept apart from the text font: restoring the defaults resets the
    // latter and must leave these two as they are here.
    IratBeallitas r;
    r.BetuTipus = QStringLiteral("Times New Roman CE");
    r.BetuMeret = 9;
    r.VkodBetutipus = QStringLiteral("Code 39");
    r.VkodMeret = 20;
    return r;
}

RcsekkBeallitas sampleRcsekk()
{
    // Three buttons write this record: the money order's layout, its party, and the
    // cash-on-delivery card, which keeps its recipient choice and bank details here. Each has to
    // leave the others' fields alone.
    RcsekkBeallitas r;
    r.BetuTipus1 = QStringLiteral("Arial CE");
    r.BetuTipus2 = QStringLiteral("Times New Roman CE");
    r.BetuMeret1 = 12;
    r.BetuMeret2 = 10;
    r.AllandoNev = QStringLiteral("Városi Vízmű");
    r.AllandoHelyseg = QStringLiteral("Pécs");
    r.AllandoCim = QStringLiteral("Rákóczi út 5.");
    r.AllandoIrszam = QStringLiteral("7621");
    // With FlagYes the dialog opens on the first recipient option with the bank boxes hidden. An
    // empty record gives the opposite.
    r.CimMegadas = FlagYes;
    r.BankNum = QStringLiteral("11700000-12345678");
    r.BankNeve = QStringLiteral("OTP");
    r.BankIrsz = QStringLiteral("1051");
    return r;
}

BoritekBeallitas sampleBoritek()
{
    BoritekBeallitas r;
    // Entry 1 fills Text1(0) to Text1(3) when the dialog opens, and choosing OpB2 shows entry 2.
    // All twelve numbers differ, so a mix-up of entry or order cannot pass unnoticed.
    r.Meretek[1] = {10, 12, 60, 80};
    r.Meretek[2] = {11, 13, 90, 110};
    r.Meretek[3] = {14, 15, 61, 120};
    r.FeladoNev = QStringLiteral("Szabó Éva");
    r.FeladoCim1 = QStringLiteral("Ady E. u. 3.");
    r.FeladoCim2 = QStringLiteral("Debrecen");
    r.FeladoIrSzam = QStringLiteral("4024");
    r.FeladoFelkover[0] = FlagYes;
    r.CimzettFelkover[3] = FlagYes;
    r.BetuTipus = QStringLiteral("Times New Roman CE");
    r.CimzettBetuMeret = 12;
    r.FeladoBetuMeret = 9;
    return r;
}

// Call it once the fixture exists and before open(). The cash-on-delivery record is written with
// default values only; the position test gives it its own numbers.
void writeSamples()
{
    writeSettings(sampleBeallitas());
    writeSettings(sampleTerti());
    writeSettings(sampleFveveny());
    writeSettings(sampleIrat());
    writeSettings(sampleRcsekk());
    writeSettings(UlapBeallitas{});
    writeSettings(sampleBoritek());
}

// Ties a box, by object name, to the record field it edits. Through the member pointer the same
// table serves both for typing and for building the expected record.
template <class Rec>
struct MmBox {
    const char* box;
    Fixed Rec::*field;
    int shift = 0;  // 20 where the file stores the position 20 mm larger than the box shows
};

// Types a distinct value into each position box, saves, and expects the file to hold the record it
// held before with exactly those fields changed.
template <class Rec>
void expectPositionsSaved(SettingsFixture& f, const char* button, const std::vector<MmBox<Rec>>& boxes)
{
    // Read from the file and not taken from a sample, so the expectation also holds when an
    // earlier save in the same test has changed the record.
    const Rec before = readSettings<Rec>();
    auto dialog = f.open();
    Rec expected = before;
    for (size_t i = 0; i < boxes.size(); ++i) {
        // Steps of 1.5 keep the values apart, and every fourth one is lowered by 40 to try
        // negative positions: i = 0 gives 3.25, i = 3 gives 3.25 + 4.5 - 40 = -32.25.
        const double shownValue = 3.25 + double(i) * 1.5 - (i % 4 == 3 ? 40 : 0);
        // showMm writes the number with the decimal separator in force, so the typed text suits
        // the current locale.
        type(dialog.get(), QString::fromLatin1(boxes[i].box), setup::showMm(mm(shownValue)));
        // For a box with shift 20, a typed 4.75 must be stored as 24.75.
        expected.*(boxes[i].field) = mm(shownValue + boxes[i].shift);
    }
    click(dialog.get(), QString::fromLatin1(button));
    // The decoded record is compared first, then the raw bytes, which would also reveal a file of
    // the wrong length.
    EXPECT_EQ(readSettings<Rec>(), expected) << button;
    EXPECT_EQ(fileBytes(programFile(QString::fromLatin1(Rec::FileName))), encodeRecord(expected)) << button;
}

}  // namespace

TEST(SettingsDialog, OpeningShowsTheStoredValuesInTheirForm)
{
    SettingsFixture f;
    writeSamples();
    Beallitas main = sampleBeallitas();
    main.Osszeg_y = mm(12.5);
    writeSettings(main);
    TertiBeallitas terti = sampleTerti();
    terti.Cimzett_x = mm(65);
    terti.KulVisszaSorem = 9.5f;
    writeSettings(terti);
    FvevenyBeallitas fveveny = sampleFveveny();
    // This field is kept 20 mm larger than shown, so a stored 20 must appear as 0.
    fveveny.Utanvetszoveg1_x = mm(20);
    writeSettings(fveveny);
    RcsekkBeallitas rcsekk = sampleRcsekk();
    rcsekk.Cim2_y = mm(61.25);
    writeSettings(rcsekk);

    auto dialog = f.open();
    // mm(0.5) is displayed as "0.5" or "0,5". The character at index 1 is the separator, which
    // lets the expectations below hold under either.
    const QString point = setup::showMm(mm(0.5)).mid(1, 1);  // the displayed decimal separator
    // Whether padding blanks reach a box differs from field to field: the return address name
    // arrives with all 40 characters, while the money order's name arrives trimmed. The font boxes
    // differ in the same way between cards.
    const struct {
        const char* box;
        QString text;
    } cases[] = {
        {"Textosszeg_y", QStringLiteral("12") + point + QStringLiteral("5")},       // number
        {"TextVkorrekcio", QStringLiteral("-3")},                   // whole, negative
        {"ComboBetuTipus1", QStringLiteral("Arial CE")},            // trimmed
        {"txtFizHat", QStringLiteral("Fiz. hat.:")},                // trimmed
        {"txtTertiCimzett_x", QStringLiteral("45")},                // number - 20
        {"txtTertiVisszakuld_x", QStringLiteral("-20")},            // a stored 0 of an mm+20 field
        {"KTertiKulVisszaSorem", QStringLiteral("9") + point + QStringLiteral("5")}, // float
        {"txtTertiVisszakuldNev", QStringLiteral("Kovács Béla").leftJustified(40)},  // text with its blanks
        {"txtTertiVisszakuldIrsz", QStringLiteral("9021      ")},
        {"cmbTertiBetuTipus", QStringLiteral("Times New Roman CE")},
        {"txFeladovevenyUtanvetszoveg1_x", QStringLiteral("0")},
        {"txtFeladovevenyFeladoCim3", QStringLiteral("iroda@orseg.hu").leftJustified(45)},
        {"cmbRcsekkNumBetuTipus", QStringLiteral("Arial CE").leftJustified(25)},  // money-order fonts untrimmed
        {"RcsekkTextcim2_y", QStringLiteral("61") + point + QStringLiteral("25")},
        {"txRcsekkNev", QStringLiteral("Városi Vízmű")},
        {"txRcsekkIrszam", QStringLiteral("7621")},
        {"txtBankNum", QStringLiteral("11700000-12345678")},
        {"txtBankIrsz", QStringLiteral("1051")},
        {"txtBoritekFeladoNev", QStringLiteral("Szabó Éva")},
        {"txtBoritekFeladoIrSzam", QStringLiteral("4024")},
        {"txtBoritekNevBetumeret", QStringLiteral("12")},
        {"Text1(0)", QStringLiteral("10")},  // the C6 group
        {"Text1(3)", QStringLiteral("80")},
        {"txtVkodMeret", QStringLiteral("20")},
        {"UlapRX_x", QStringLiteral("0")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shown(dialog.get(), QString::fromLatin1(c.box)), c.text) << c.box;

    EXPECT_TRUE(child<QCheckBox>(dialog.get(), QStringLiteral("chkFizHat"))->isChecked());
    EXPECT_TRUE(child<QCheckBox>(dialog.get(), QStringLiteral("chkPrintDel"))->isChecked());
    EXPECT_TRUE(child<QRadioButton>(dialog.get(), QStringLiteral("opULapCizett(0)"))->isChecked());
    // The bank boxes are hidden because the sample's CimMegadas is FlagYes. Their text is loaded
    // all the same, as the cases above show.
    EXPECT_TRUE(child<QLineEdit>(dialog.get(), QStringLiteral("txtBankNum"))->isHidden());
    // The font boxes list the printer's fonts and the program's "Arial CE" and "Times New Roman CE".
    EXPECT_EQ(child<QComboBox>(dialog.get(), QStringLiteral("cmbVkodBetutipus"))->count(), 5);
}

// A corrupt file's value that overflows when shown 20 mm smaller leaves its box as it was; the other boxes
// are filled.
TEST(SettingsDialog, AStoredPositionThatOverflowsLeavesOnlyItsBox)
{
    SettingsFixture f;
    writeSamples();
    TertiBeallitas terti = sampleTerti();
    // The smallest value a Fixed can hold. Taking 20 mm off it, to get the number for the box,
    // does not fit, so the box has to stay empty.
    terti.Cimzett_x = Fixed::fromRaw(std::numeric_limits<qint64>::min());
    terti.KuldemAzonosito_y = mm(33);
    // One millimetre is 10000 raw units, so 200000 is exactly 20 mm. Less that amount, this value
    // lands precisely on the smallest Fixed, which still fits and must be shown.
    terti.KuldemAzonosito_x = Fixed::fromRaw(std::numeric_limits<qint64>::min() + 200000);
    writeSettings(terti);

    auto dialog = f.open();

    EXPECT_EQ(shown(dialog.get(), QStringLiteral("txtTertiCimzett_x")), QString());
    EXPECT_EQ(shown(dialog.get(), QStringLiteral("txtTertiKuldemAzonosito_y")), QStringLiteral("33"));
    EXPECT_EQ(shown(dialog.get(), QStringLiteral("txtTertiKuldemAzonosito_x")),
              setup::showMm(Fixed::fromRaw(std::numeric_limits<qint64>::min())));
    // An overflow while loading is passed over without a message.
    EXPECT_TRUE(f.dialogs.messages().isEmpty());
}

TEST(SettingsDialog, EmptyFilesShowZerosBankBoxesAndDefaultEnvelopeSize)
{
    SettingsFixture f;
    // Decides which tab is in front, so it has to be set before the dialog opens.
    kozos().BeallitasFul = 6;
    auto dialog = f.open();
    EXPECT_EQ(child<QTabWidget>(dialog.get(), QStringLiteral("SSTab1"))->currentIndex(), 6);
    EXPECT_EQ(shown(dialog.get(), QStringLiteral("Textosszeg_y")), QStringLiteral("0"));
    // Empty files read as zeros: a plain position shows 0, one stored 20 mm larger shows 0 - 20 =
    // -20.
    EXPECT_EQ(shown(dialog.get(), QStringLiteral("txtTertiCimzett_x")), QStringLiteral("-20"));
    // The addressee's size also sets the font of the sample label, which cannot use 0, so that box
    // falls back to 10. The sender's size box simply shows the stored 0.
    EXPECT_EQ(shown(dialog.get(), QStringLiteral("txtBoritekNevBetumeret")), QStringLiteral("10"));
    EXPECT_EQ(shown(dialog.get(), QStringLiteral("txtBoritekFeladoBetumeret")), QStringLiteral("0"));
    EXPECT_EQ(child<QLabel>(dialog.get(), QStringLiteral("lbMinta"))->text(), QString());
    EXPECT_EQ(child<QLabel>(dialog.get(), QStringLiteral("lbMinta"))->font().pointSizeF(), 10.0);
    // CimMegadas 0: by bank account, the bank boxes shown.
    EXPECT_TRUE(child<QRadioButton>(dialog.get(), QStringLiteral("opULapCizett(1)"))->isChecked());
    EXPECT_FALSE(child<QLineEdit>(dialog.get(), QStringLiteral("txtBankNeve"))->isHidden());
    EXPECT_FALSE(child<QLabel>(dialog.get(), QStringLiteral("Label2(49)"))->isHidden());
    // Loading creates the files empty.
    EXPECT_TRUE(QFile::exists(f.folder.file(QStringLiteral("SetUlap.dat"))));
    EXPECT_EQ(f.bytes("Set.dat").size(), 0);
}

TEST(SettingsDialog, PrintSwitchesShowAsStored)
{
    // Box 6 shows two flags at once. The three cases set either flag to no in turn and then
    // neither; only both yes gives a tick.
    const struct {
        Flag kilepeskor;
        Flag sixth;
        bool boxSix;
    } cases[] = {{FlagNo, FlagYes, false}, {FlagYes, FlagYes, true}, {FlagYes, FlagNo, false}};
    for (const auto& c : cases) {
        SettingsFixture f;
        Beallitas r = sampleBeallitas();
        r.KilepeskorMentes = c.kilepeskor;
        // Alternating flags, so that a box showing its neighbour's flag fails. Entry 6 is then
        // overwritten with the case's own value.
        for (int i = 0; i < 8; ++i)
            r.Nyomtatando[i] = i % 2 ? FlagNo : FlagYes;
        r.Nyomtatando[6] = c.sixth;
        writeSettings(r);
        auto dialog = f.open();
        for (int i = 0; i < 8; ++i) {
            // Every box but 6 follows the pattern, ticked for even numbers; box 6 also depends on
            // KilepeskorMentes.
            const bool expected = i == 6 ? c.boxSix : i % 2 == 0;
            EXPECT_EQ(child<QCheckBox>(dialog.get(), QStringLiteral("chkNyomtatando(%1)").arg(i))->isChecked(), expected)
                << i;
        }
    }
}

TEST(SettingsDialog, EachSaveStoresItsBoxesAndKeepsEveryOtherByte)
{
    // One fixture serves all six tables. Each call opens a new dialog and starts from the record
    // then in the file, so the order of the calls does not matter to the expectations.
    SettingsFixture f;
    writeSamples();
    using B = Beallitas;
    expectPositionsSaved<B>(f, "Command1",
                            {{"Textosszeg_y", &B::Osszeg_y}, {"Textosszeg_x1", &B::Osszeg_x1},
                             {"Textosszeg_x2", &B::Osszeg_x2}, {"Textkozlemeny_y", &B::Kozlemeny_y},
                             {"Textkozlemeny_x", &B::Kozlemeny_x}, {"TextCsSzoveg_y1", &B::CsSzoveg_y1},
                             {"TextCsSzoveg_y2", &B::CsSzoveg_y2}, {"TextCsSzoveg_x1", &B::CsSzoveg_x1},
                             {"TextCsSzoveg_x2", &B::CsSzoveg_x2}, {"Textjogcim_y", &B::Jogcim_y},
                             {"Textjogcim_x", &B::Jogcim_x}, {"TextBefizAzon_y", &B::BefizAzon_y},
                             {"TextBefizAzon_x", &B::BefizAzon_x}, {"Textcim_y", &B::Cim_y},
                             {"Textcim_x1", &B::Cim_x1}, {"Textcim_x2", &B::Cim_x2}, {"Textirsz_y", &B::Irsz_y}});
    using T = TertiBeallitas;
    // Here 20 belongs to the x positions of the addressee, the identifiers and the return address
    // only. The x boxes of the marks and of the foreign receipt show the stored number itself. A
    // wrong shift on either side makes the comparison fail by exactly 20 mm.
    expectPositionsSaved<T>(
        f, "cmdTertiMentes",
        {{"txtTertiCimzett_y", &T::Cimzett_y}, {"txtTertiCimzett_x", &T::Cimzett_x, 20},
         {"txtTertiUgyfazonosito_y", &T::Ugyfazonosito_y}, {"txtTertiUgyfazonosito_x", &T::Ugyfazonosito_x, 20},
         {"txtTertiUgyfSajatJel_y", &T::UgyfSajatJel_y}, {"txtTertiUgyfSajatJel_x", &T::UgyfSajatJel_x, 20},
         {"txtTertiKuldemAzonosito_y", &T::KuldemAzonosito_y},
         {"txtTertiKuldemAzonosito_x", &T::KuldemAzonosito_x, 20}, {"txtTertiVisszakuld_y", &T::Visszakuld_y},
         {"txtTertiVisszakuld_x", &T::Visszakuld_x, 20}, {"txtTertiPipa_y", &T::Pipa_y},
         {"txtTertiPipaPri_x", &T::PipaPri_x}, {"txtTertiPipaSk_x", &T::PipaSk_x}, {"txtTertiPipaUv_x", &T::PipaUv_x},
         {"txtTertiFelKelte_y", &T::FelKelte_y}, {"KTertiKulAzon_y", &T::KulAzon_y}, {"KTertiKulAzon_x", &T::KulAzon_x},
         {"KTertiKulVissza_y", &T::KulVissza_y}, {"KTertiKulVissza_x", &T::KulVissza_x}});
    using F = FvevenyBeallitas;
    // In this table every x box carries the shift of 20 and no y box does. A new box on this card
    // should be entered by the same pattern.
    expectPositionsSaved<F>(
        f, "cmdFeladovevenyMentes",
        {{"txtFeladovevenyFelado_y", &F::Felado_y}, {"txtFeladovevenyFelado_x", &F::Felado_x, 20},
         {"txtFeladovevenyErtek_y", &F::Ertek_y}, {"txtFeladovevenyErtek_x", &F::Ertek_x, 20},
         {"txtFeladovevenyCimzett_y", &F::Cimzett_y}, {"txtFeladovevenyCimzett_x", &F::Cimzett_x, 20},
         {"txFeladovevenyUtanvet_y", &F::Utanvet_y}, {"txFeladovevenyUtanvet_x", &F::Utanvet_x, 20},
         {"txFeladovevenyUtanvetszoveg1_y", &F::Utanvetszoveg1_y},
         {"txFeladovevenyUtanvetszoveg1_x", &F::Utanvetszoveg1_x, 20},
         {"txFeladovevenyUtanvetszoveg2_y", &F::Utanvetszoveg2_y},
         {"txFeladovevenyUtanvetszoveg2_x", &F::Utanvetszoveg2_x, 20},
         {"txFeladovevenyXAjanlott_y", &F::XAjanlott_y}, {"txFeladovevenyXErtek_y", &F::XErtek_y},
         {"txFeladovevenyXAjanlott_x", &F::XAjanlott_x, 20}, {"txFeladovevenyXTerti_x", &F::XTerti_x, 20},
         {"txFeladovevenyXHivatalosIrat_x", &F::XHivatalosIrat_x, 20},
         {"txFeladovevenyXCimzettKezebe_x", &F::XCimzettKezebe_x, 20},
         {"txFeladovevenyXCsomagi_x", &F::XCsomagi_x, 20}, {"txFeladovevenyXErtek_x", &F::XErtek_x, 20},
         {"txFeladovevenyXK1_y", &F::XK1_y}, {"txFeladovevenyXK1_x", &F::XK1_x, 20},
         {"txFeladovevenyXK2_x", &F::XK2_x, 20}, {"txFeladovevenyXK3_x", &F::XK3_x, 20},
         {"txFeladovevenyXK4_x", &F::XK4_x, 20}, {"txFeladovevenyXK5_x", &F::XK5_x, 20},
         {"txFeladovevenyXK6_x", &F::XK6_x, 20}});
    using I = IratBeallitas;
    // No shift on this card: its boxes show the stored millimetres as they are, for x and y alike.
    expectPositionsSaved<I>(
        f, "cmdIratTertiMentes",
        {{"txtIratTertiCimzett_y", &I::Cimzett_y}, {"txtIratTertiCimzett_x", &I::Cimzett_x},
         {"txtIratTertiFelado_y", &I::Felado_y}, {"txtIratTertiFelado_x", &I::Felado_x},
         {"txtIratTertiIratszam_y", &I::Iratszam_y}, {"txtIratTertiIratszam_x", &I::Iratszam_x},
         {"txtIratTertiIratfajta_y", &I::Iratfajta_y}, {"txtIratTertiIratfajta_x", &I::Iratfajta_x},
         {"txtIratTertiIratmelleklet_y", &I::Iratmelleklet_y}, {"txtIratTertiIratmelleklet_x", &I::Iratmelleklet_x},
         {"txtIratTertiIratotthagy_y", &I::Iratotthagy_y}, {"txtIratTertiIratotthagy_x", &I::Iratotthagy_x},
         {"txtIratTertiIratposta_y", &I::Iratposta_y}, {"txtIratTertiIratposta_x", &I::Iratposta_x},
         {"txtIratTertiIratkuldAzon_y", &I::IratkuldAzon_y}, {"txtIratTertiIratkuldAzon_x", &I::IratkuldAzon_x}});
    using R = RcsekkBeallitas;
    // Paired positions such as Cim_y and Cim2_y have a box each. As all typed values differ, a
    // save that wrote one box into both fields would be caught.
    expectPositionsSaved<R>(
        f, "cmdRCsekkMentes",
        {{"RcsekkTextosszeg_y1", &R::Osszeg_y1}, {"RcsekkTextosszeg_y2", &R::Osszeg_y2},
         {"RcsekkTextosszeg_x1", &R::Osszeg_x1}, {"RcsekkTextosszeg_x2", &R::Osszeg_x2},
         {"RcsekkTextFelado_y", &R::Felado_y}, {"RcsekkTextFelado_x", &R::Felado_x},
         {"RcsekkTextCsSzoveg_y1", &R::CsSzoveg_y1}, {"RcsekkTextCsSzoveg_y2", &R::CsSzoveg_y2},
         {"RcsekkTextCsSzoveg_x1", &R::CsSzoveg_x1}, {"RcsekkTextCsSzoveg_x2", &R::CsSzoveg_x2},
         {"RcsekkTextcim_y", &R::Cim_y}, {"RcsekkTextcim2_y", &R::Cim2_y}, {"RcsekkTextcim_x1", &R::Cim_x1},
         {"RcsekkTextcim_x2", &R::Cim_x2}, {"RcsekkTextirsz_y", &R::Irsz_y}, {"RcsekkTextirsz2_y", &R::Irsz2_y},
         {"txRcsekkFeladoHatoldal_y", &R::FeladoHatoldal_y}, {"txRcsekkFeladoHatoldal_x", &R::FeladoHatoldal_x},
         {"txRcsekkKozlemHatoldal_y", &R::KozlemHatoldal_y}, {"txRcsekkKozlemHatoldal_x", &R::KozlemHatoldal_x}});
    using U = UlapBeallitas;
    // This button writes two files: the positions go to SetUlap.dat, the recipient choice and bank
    // details to SetRcsekk.dat. The helper compares only the first, so the second is checked
    // separately below.
    expectPositionsSaved<U>(
        f, "cmdULapMentes",
        {{"UlapTextosszeg_y1", &U::Osszeg_y1}, {"UlapTextosszeg_x", &U::Osszeg_x}, {"UlapTextosszeg_y2", &U::Osszeg_y2},
         {"UlapTextFelado_y", &U::Felado_y}, {"UlapTextFelado_x", &U::Felado_x}, {"UlapTextCsSzoveg_y", &U::CsSzoveg_y},
         {"UlapTextCsSzoveg_x", &U::CsSzoveg_x}, {"UlapCim_y", &U::Cim_y}, {"UlapCim_x", &U::Cim_x},
         {"UlapRX_y", &U::RX_y}, {"UlapRX_x", &U::RX_x}, {"UlapKuldCim_y", &U::KuldCim_y},
         {"UlapKuldCim_x", &U::KuldCim_x}});
    // Saving the cash-on-delivery card left the money order's layout and party as they were.
    RcsekkBeallitas rcsekk = readSettings<RcsekkBeallitas>();
    EXPECT_EQ(rcsekk.AllandoNev, sampleRcsekk().AllandoNev);
    EXPECT_EQ(rcsekk.BankNum, sampleRcsekk().BankNum);
}

TEST(SettingsDialog, SavesStoreTextsSizesSwitchesAndTheParties)
{
    SettingsFixture f;
    writeSamples();
    auto dialog = f.open();
    // 43 characters for a field of 25. The save cuts the name after "Nagyon Hosszú Betűtípus N"
    // and does not refuse it.
    const QString longFont = QStringLiteral("Nagyon Hosszú Betűtípus Neve Ami Nem Fér El");
    type(dialog.get(), QStringLiteral("ComboBetuTipus2"), longFont);
    type(dialog.get(), QStringLiteral("TextBetuMeret1"), QStringLiteral("14,5"));
    type(dialog.get(), QStringLiteral("TextVkorrekcio"), QStringLiteral("-7"));
    type(dialog.get(), QStringLiteral("txtFizHat"), QStringLiteral("Határidő:"));
    // Unticking this box has to clear both flags it stands for, Nyomtatando[6] and
    // KilepeskorMentes; both are checked below.
    child<QCheckBox>(dialog.get(), QStringLiteral("chkNyomtatando(6)"))->setChecked(false);
    child<QCheckBox>(dialog.get(), QStringLiteral("chkNyomtatando(2)"))->setChecked(false);
    child<QCheckBox>(dialog.get(), QStringLiteral("chkFizHat"))->setChecked(false);
    click(dialog.get(), QStringLiteral("Command1"));
    const Beallitas main = readSettings<Beallitas>();
    EXPECT_EQ(main.BetuTipus2.text(), longFont.left(25));
    EXPECT_EQ(main.BetuMeret1, 14);  // the comma ends the number unless it is the system's separator
    EXPECT_EQ(main.Vkorrekcio, -7);
    // The field has a fixed length of 15: nine characters and six blanks.
    EXPECT_EQ(main.FizHatSzoveg.text(), QStringLiteral("Határidő:      "));
    EXPECT_EQ(main.FizHatBeolvas, FlagNo);
    EXPECT_EQ(main.Nyomtatando[2], FlagNo);
    EXPECT_EQ(main.Nyomtatando[6], FlagNo);
    EXPECT_EQ(main.KilepeskorMentes, FlagNo);
    EXPECT_EQ(main.Nyomtatando[7], FlagYes);
    // Nothing was typed for these two. The save replaces the whole record in the file, so it must
    // carry them over from the stored one.
    EXPECT_EQ(main.NyomtatoIndex, 2);
    EXPECT_EQ(main.AutMappa.trimmed(), QStringLiteral("/home/posta/import"));

    // Foreign receipt floats.
    type(dialog.get(), QStringLiteral("KTertiKulVisszaSorem"), QStringLiteral("9.5"));
    // These float boxes read the leading number and ignore what follows, so "25mm" gives 25.
    // Position boxes are stricter: "12 mm" there makes the save fail.
    type(dialog.get(), QStringLiteral("txtKTertiCsomag_x"), QStringLiteral("25mm"));
    click(dialog.get(), QStringLiteral("cmdTertiMentes"));
    EXPECT_EQ(readSettings<TertiBeallitas>().KulVisszaSorem, 9.5f);
    EXPECT_EQ(readSettings<TertiBeallitas>().KCsomag_x, 25.0f);

    // The official-document save also stores the print-deletion box in Set.dat.
    child<QCheckBox>(dialog.get(), QStringLiteral("chkPrintDel"))->setChecked(false);
    type(dialog.get(), QStringLiteral("cmbVkodBetutipus"), QStringLiteral("Free 3 of 9"));
    click(dialog.get(), QStringLiteral("cmdIratTertiMentes"));
    EXPECT_EQ(readSettings<Beallitas>().PrintDel, 0);
    EXPECT_EQ(readSettings<IratBeallitas>().VkodBetutipus.trimmed(), QStringLiteral("Free 3 of 9"));

    // The money order's party is saved by its own button and only there.
    type(dialog.get(), QStringLiteral("txRcsekkNev"), QStringLiteral("Új Partner"));
    // Typed but not meant to be saved: it belongs to the layout, so the party's button must leave
    // Cim_y at 0.
    type(dialog.get(), QStringLiteral("RcsekkTextcim_y"), QStringLiteral("99"));
    click(dialog.get(), QStringLiteral("cmdRcsekkCimzettMent"));
    RcsekkBeallitas rcsekk = readSettings<RcsekkBeallitas>();
    EXPECT_EQ(rcsekk.AllandoNev.trimmed(), QStringLiteral("Új Partner"));
    EXPECT_EQ(rcsekk.Cim_y, Fixed{});
    EXPECT_EQ(f.dialogs.messages().last().text, QStringLiteral("Biztos menthető a címzett adatai?\r\n\r\n"));
    EXPECT_EQ(f.dialogs.messages().last().title, QStringLiteral(" Mentés "));

    // The cash-on-delivery recipient and bank details.
    child<QRadioButton>(dialog.get(), QStringLiteral("opULapCizett(1)"))->setChecked(true);
    // The option chosen above is stored as FlagNo, meaning by bank account, together with this
    // bank name padded to 20 characters.
    type(dialog.get(), QStringLiteral("txtBankNeve"), QStringLiteral("K&H Bank"));
    click(dialog.get(), QStringLiteral("cmdULapMentes"));
    rcsekk = readSettings<RcsekkBeallitas>();
    EXPECT_EQ(rcsekk.CimMegadas, FlagNo);
    EXPECT_EQ(rcsekk.BankNeve.text(), QStringLiteral("K&H Bank").leftJustified(20));
    // The 99 typed earlier still stands in the money order's box. This save writes the same file
    // and must not take it along.
    EXPECT_EQ(rcsekk.Cim_y, Fixed{});
    const MessageCall question = f.dialogs.messages().last();
    EXPECT_EQ(question.text, QStringLiteral("Biztos módosítod a beállításokat?\r\n\r\n"));
    EXPECT_EQ(question.title, QStringLiteral(" Módosítás "));
    EXPECT_EQ(question.icon, MsgIcon::Question);
    EXPECT_EQ(question.buttons, MsgButtons::YesNo);
}

TEST(SettingsDialog, EnvelopeSizesAndSenderSaveTheirOwnPart)
{
    SettingsFixture f;
    writeSettings(sampleBoritek());
    auto dialog = f.open();
    // Each envelope size has its own save button, and the tests expect it to be enabled only while
    // its size is chosen. This keeps the four numbers from being stored under another size.
    auto save = [&](int i) { return child<QPushButton>(dialog.get(), QStringLiteral("cmdBoritekMeretSave(%1)").arg(i)); };
    EXPECT_TRUE(save(0)->isEnabled());
    EXPECT_FALSE(save(1)->isEnabled());

    child<QRadioButton>(dialog.get(), QStringLiteral("OpB2"))->setChecked(true);
    EXPECT_FALSE(save(0)->isEnabled());
    EXPECT_TRUE(save(1)->isEnabled());
    EXPECT_EQ(child<QLabel>(dialog.get(), QStringLiteral("Label3(4)"))->text(), QStringLiteral("C5 boríték"));
    EXPECT_EQ(child<QLabel>(dialog.get(), QStringLiteral("lbBoritekMagas"))->text(), QStringLiteral("162 mm"));
    // The frame is drawn to scale, ten units per millimetre: the height of 1620 matches the
    // label's 162 mm.
    EXPECT_EQ(child<QFrame>(dialog.get(), QStringLiteral("BoritekMinta"))->size(), QSize(px(2290), px(1620)));
    EXPECT_EQ(shown(dialog.get(), QStringLiteral("Text1(2)")), QStringLiteral("90"));

    const QByteArray before = f.bytes("boritek.dat");
    // The four boxes go into entry 2 of Meretek in the order of their numbers; entries 1 and 3
    // must keep the sample's values.
    for (int i = 0; i < 4; ++i)
        type(dialog.get(), QStringLiteral("Text1(%1)").arg(i), QString::number(200 + i));
    save(1)->click();
    BoritekBeallitas expected = sampleBoritek();
    expected.Meretek[2] = {200, 201, 202, 203};
    EXPECT_EQ(f.bytes("boritek.dat"), encodeRecord(expected));
    EXPECT_TRUE(f.dialogs.messages().isEmpty());  // no question

    type(dialog.get(), QStringLiteral("txtBoritekFeladoNev"), QStringLiteral("Kiss Pál"));
    type(dialog.get(), QStringLiteral("txtBoritekFeladoBetumeret"), QStringLiteral("11"));
    click(dialog.get(), QStringLiteral("cmdBoritekFeladoSave"));
    // Builds on the record expected after the first save, so this comparison also proves that
    // saving the sender keeps the sizes stored just before.
    expected.FeladoNev = QStringLiteral("Kiss Pál");
    expected.FeladoBetuMeret = 11;
    EXPECT_EQ(f.bytes("boritek.dat"), encodeRecord(expected));
    EXPECT_NE(before, f.bytes("boritek.dat"));
}

TEST(SettingsDialog, FontSampleFollowsTheEnvelopeFontBoxes)
{
    SettingsFixture f;
    writeSettings(sampleBoritek());
    auto dialog = f.open();
    // The label shows the sender's name but follows the addressee's font size: 12 from the sample,
    // not the sender's 9.
    QLabel* sample = child<QLabel>(dialog.get(), QStringLiteral("lbMinta"));
    EXPECT_EQ(sample->text(), QStringLiteral("Szabó Éva"));
    EXPECT_EQ(sample->font().pointSizeF(), 12.0);
    for (const char* text : {"0", "abc", ""}) {
        // A valid 20 goes in first, so that each unusable text is a real change and the fallback
        // to 10 is seen to replace a different size.
        type(dialog.get(), QStringLiteral("txtBoritekNevBetumeret"), QStringLiteral("20"));
        type(dialog.get(), QStringLiteral("txtBoritekNevBetumeret"), QString::fromLatin1(text));
        EXPECT_EQ(shown(dialog.get(), QStringLiteral("txtBoritekNevBetumeret")), QStringLiteral("10")) << text;
        EXPECT_EQ(sample->font().pointSizeF(), 10.0) << text;
    }
    // Choosing a font in the list must reach the label at once, without a save.
    child<QComboBox>(dialog.get(), QStringLiteral("cmbBoritekNevBetutipus"))->setCurrentIndex(1);
    EXPECT_EQ(sample->font().family(), QStringLiteral("Liberation Serif"));
    EXPECT_FALSE(sample->font().bold());
}

TEST(SettingsDialog, FrameTogglesFollowTheFrame)
{
    SettingsFixture f;
    auto dialog = f.open();
    const struct {
        const char* button;
        const char* frame;
        const char* shownCaption;
        const char* hiddenCaption;
    } cases[] = {
        {"cmdKTerti", "frameKTerti", "Külföldi Tértivevény Beállítások ELREJTÉSE",
         "Külföldi Tértivevény Beállítások MEGJELENÍTÉSE"},
        {"cmdKeretMegjelenites", "Frame5", "Kipipálandó jelölőnégyzetek pozícióinak ELREJTÉSE...",
         "Kipipálandó jelölőnégyzetek pozícióinak MEGJELENÍTÉSE"},
        {"Command4", "Frame7", "Első oldal beállításai", "Hátoldal beállításai"},
    };
    for (const auto& c : cases) {
        auto* button = child<QPushButton>(dialog.get(), QString::fromLatin1(c.button));
        auto* frame = child<QWidget>(dialog.get(), QString::fromLatin1(c.frame));
        // isHidden() reads the frame's own flag, so the check works even while the frame's tab is
        // not in front.
        EXPECT_TRUE(frame->isHidden());
        button->click();
        EXPECT_FALSE(frame->isHidden());
        EXPECT_EQ(button->text(), QString::fromUtf8(c.shownCaption));
        // The second click must undo the first. The caption for the hidden state is checked here
        // and not at the start, so a button that changes its text only when showing the frame
        // fails.
        button->click();
        EXPECT_TRUE(frame->isHidden());
        EXPECT_EQ(button->text(), QString::fromUtf8(c.hiddenCaption));
    }
}

TEST(SettingsDialog, AnsweringNoChangesNoFileAndNoBox)
{
    // The buttons that ask before acting: seven saves, then six that restore defaults. The
    // envelope buttons are absent because they save without a question, so there would be nothing
    // to answer with No.
    const char* buttons[] = {"Command1",       "cmdTertiMentes",        "cmdFeladovevenyMentes",
                             "cmdIratTertiMentes", "cmdRCsekkMentes",   "cmdRcsekkCimzettMent",
                             "cmdULapMentes",  "Command2",              "cmdTertiAlapbeallitas",
                             "cmdFeladovevenyAlapbeallitas", "cmdIratTertiAlapbeallitas", "cmdRCsekkAlapertelm",
                             "cmdUlapAlapertelmezettre"};
    const char* files[] = {"Set.dat", "SetTerti.dat", "SetFveveny.dat", "SetIrat2.dat", "SetRcsekk.dat", "SetUlap.dat"};
    for (const char* button : buttons) {
        SettingsFixture f;
        writeSamples();
        auto dialog = f.open();
        // 7 is valid in number boxes and differs from nearly all stored values, so a save that
        // went through in spite of the answer would show in the files.
        for (QLineEdit* edit : dialog->findChildren<QLineEdit*>())
            edit->setText(QStringLiteral("7"));
        QList<QByteArray> before;
        for (const char* file : files)
            before.append(f.bytes(file));
        // Queued before the click, because the question is asked inside it. Elsewhere no answer is
        // queued and the saves go through.
        f.dialogs.queueAnswer(MsgAnswer::No);
        click(dialog.get(), QString::fromLatin1(button));
        for (int i = 0; i < int(std::size(files)); ++i)
            EXPECT_EQ(f.bytes(files[i]), before[i]) << button << " " << files[i];
        // Boxes of the first and the last card still hold the typed 7: after No a restore may not
        // refresh them either. The single message below is the question itself.
        EXPECT_EQ(shown(dialog.get(), QStringLiteral("Textcim_x2")), QStringLiteral("7")) << button;
        EXPECT_EQ(shown(dialog.get(), QStringLiteral("UlapRX_x")), QStringLiteral("7")) << button;
        EXPECT_EQ(f.dialogs.messages().size(), 1) << button;
    }
}

TEST(SettingsDialog, RestoringDefaultsWritesTheBuiltInLayout)
{
    SettingsFixture f;
    writeSamples();
    auto dialog = f.open();
    // A 3 in the boxes tells three outcomes apart: a field reset to its default, a field stored
    // from its box (3, or 23 where the file holds 20 mm more), and a field kept from the file.
    for (QLineEdit* edit : dialog->findChildren<QLineEdit*>()) {
        if (edit->objectName().startsWith(QStringLiteral("txt")) || edit->objectName().startsWith(QStringLiteral("Text"))
            || edit->objectName().startsWith(QStringLiteral("tx")) || edit->objectName().startsWith(QStringLiteral("K"))
            || edit->objectName().startsWith(QStringLiteral("Rcsekk")) || edit->objectName().startsWith(QStringLiteral("Ulap")))
            edit->setText(QStringLiteral("3"));
    }
    type(dialog.get(), QStringLiteral("txtTertiVisszakuldNev"), QStringLiteral("Visszaküldő"));
    type(dialog.get(), QStringLiteral("txtFeladovevenyFeladoCim3"), QStringLiteral("szerkesztett"));
    // Unticked so that the reset is visible: afterwards the flag must be yes in the file and the
    // box ticked again.
    child<QCheckBox>(dialog.get(), QStringLiteral("chkNyomtatando(3)"))->setChecked(false);

    click(dialog.get(), QStringLiteral("Command2"));
    Beallitas main = readSettings<Beallitas>();
    EXPECT_EQ(main.BetuTipus1.text(), QStringLiteral("Arial CE").leftJustified(25));
    EXPECT_EQ(main.BetuTipus2.text(), QStringLiteral("Times New Roman CE").leftJustified(25));
    EXPECT_EQ(main.BetuMeret1, 12);
    EXPECT_EQ(main.BetuMeret2, 10);
    EXPECT_EQ(main.Cim_x2, mm(140));
    EXPECT_EQ(main.Irsz_y, mm(68));
    EXPECT_EQ(main.BefizAzon_y, mm(40));
    EXPECT_EQ(main.Vkorrekcio, 0);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(main.Nyomtatando[i], FlagYes) << i;
    EXPECT_EQ(main.KilepeskorMentes, FlagYes);
    EXPECT_TRUE(child<QCheckBox>(dialog.get(), QStringLiteral("chkNyomtatando(3)"))->isChecked());
    // Neither the text nor the import folder belongs to the layout; both must stay as the file had
    // them.
    EXPECT_EQ(main.FizHatSzoveg, sampleBeallitas().FizHatSzoveg);
    EXPECT_EQ(main.AutMappa, sampleBeallitas().AutMappa);
    EXPECT_EQ(shown(dialog.get(), QStringLiteral("Textkozlemeny_x")), QStringLiteral("150"));
    EXPECT_EQ(f.dialogs.messages().last().text,
              QStringLiteral("Biztos módosítod a beállításokat\r\naz alapértelmezett értékekre?\r\n"));

    click(dialog.get(), QStringLiteral("cmdTertiAlapbeallitas"));
    TertiBeallitas terti = readSettings<TertiBeallitas>();
    EXPECT_EQ(terti.Cimzett_x, mm(68));
    EXPECT_EQ(terti.Ugyfazonosito_x, mm(120));
    EXPECT_EQ(terti.PipaUv_x, mm(148));
    EXPECT_EQ(terti.KulVisszaSorem, 8.0f);
    EXPECT_EQ(terti.KCsomag_x, 63.0f);
    EXPECT_EQ(terti.VisszakuldNev.trimmed(), QStringLiteral("Visszaküldő"));  // stored from its box
    // 68 is stored and 68 - 20 = 48 is shown, so the boxes are refreshed by the same rule as on
    // opening.
    EXPECT_EQ(shown(dialog.get(), QStringLiteral("txtTertiCimzett_x")), QStringLiteral("48"));
    EXPECT_EQ(f.dialogs.messages().last().title, QStringLiteral(" Visszaállítás alapértékekre. "));

    // The cards do not share one rule for fields without a default. On the receipt card the edited
    // name was stored from its box; here the edited FeladoCim3 is dropped and the file's text
    // stays. Do not unify the two without changing these expectations.
    click(dialog.get(), QStringLiteral("cmdFeladovevenyAlapbeallitas"));
    FvevenyBeallitas fveveny = readSettings<FvevenyBeallitas>();
    EXPECT_EQ(fveveny.XCsomagi_x, mm(149));
    EXPECT_EQ(fveveny.Felado_x, mm(45));
    EXPECT_EQ(fveveny.BetuMeret2, 8);
    EXPECT_EQ(fveveny.XK4_x, mm(23));                     // not reset: box 3 + 20
    EXPECT_EQ(fveveny.Utanvetszoveg1_y, mm(3));           // not reset: stored from its box
    EXPECT_EQ(fveveny.FeladoCim3, sampleFveveny().FeladoCim3);  // kept although its box was edited
    EXPECT_EQ(fveveny.XErtek_y, Fixed{});                       // kept

    click(dialog.get(), QStringLiteral("cmdIratTertiAlapbeallitas"));
    IratBeallitas irat = readSettings<IratBeallitas>();
    EXPECT_EQ(irat.BetuTipus.trimmed(), QStringLiteral("Times New Roman CE"));
    EXPECT_EQ(irat.BetuMeret, 9);
    EXPECT_EQ(irat.Iratotthagy_x, mm(146));
    EXPECT_EQ(irat.VkodBetutipus, sampleIrat().VkodBetutipus);
    EXPECT_EQ(irat.VkodMeret, 20);
    // This flag lives in Set.dat, which the card's save also writes; it must still be 1 after the
    // restore.
    EXPECT_EQ(readSettings<Beallitas>().PrintDel, 1);

    click(dialog.get(), QStringLiteral("cmdRCsekkAlapertelm"));
    RcsekkBeallitas rcsekk = readSettings<RcsekkBeallitas>();
    EXPECT_EQ(rcsekk.BetuTipus1.text(), QStringLiteral("Arial CE").leftJustified(25));
    EXPECT_EQ(rcsekk.Cim_y, mm(61));
    EXPECT_EQ(rcsekk.CsSzoveg_y2, mm(43));
    EXPECT_EQ(rcsekk.KozlemHatoldal_y, mm(7));
    // Party and bank details share the file with the layout just reset, and must come through it
    // untouched.
    EXPECT_EQ(rcsekk.AllandoNev, sampleRcsekk().AllandoNev);
    EXPECT_EQ(rcsekk.BankNum, sampleRcsekk().BankNum);

    // Unlike the card's save, its restore must not write SetRcsekk.dat, so the bytes are taken
    // here for comparison.
    const QByteArray rcsekkBytes = f.bytes("SetRcsekk.dat");
    click(dialog.get(), QStringLiteral("cmdUlapAlapertelmezettre"));
    UlapBeallitas ulap;
    // Values and fields are matched by index, so both lists must be changed together: the first,
    // 10, is Osszeg_x and the last, 2, is RX_y.
    const double values[13] = {10, 8, 38, 5, 18, 10, 49, 80, 64, 80, 65, 57, 2};
    Fixed* fields[13] = {&ulap.Osszeg_x, &ulap.Osszeg_y1, &ulap.Osszeg_y2, &ulap.Felado_x, &ulap.Felado_y,
                         &ulap.CsSzoveg_x, &ulap.CsSzoveg_y, &ulap.Cim_x, &ulap.Cim_y, &ulap.KuldCim_x,
                         &ulap.KuldCim_y, &ulap.RX_x, &ulap.RX_y};
    for (int i = 0; i < 13; ++i)
        *fields[i] = mm(values[i]);
    // The expected record started out empty, so equal bytes also prove that none of the typed 3s
    // reached the file.
    EXPECT_EQ(f.bytes("SetUlap.dat"), encodeRecord(ulap));
    EXPECT_EQ(f.bytes("SetRcsekk.dat"), rcsekkBytes);
}

TEST(SettingsDialog, AFieldThatCannotBeStoredFailsTheSaveAndChangesNoFile)
{
    // The texts fail for different reasons. Some are empty or no number; 40000, 99999 and -32769
    // miss the 16-bit range, the last by one; 1e39 exceeds a float; 1e300 and -1e20 exceed a
    // Fixed. 922337203685477 would fit a Fixed by itself, whose limit is 922337203685477.5807, but
    // not once 20 is added for storing.
    const struct {
        const char* button;
        const char* box;
        const char* text;
        const char* file;
    } cases[] = {
        {"Command1", "TextBefizAzon_x", "", "Set.dat"},
        {"Command1", "TextBefizAzon_y", "12 mm", "Set.dat"},
        {"Command1", "TextBetuMeret1", "40000", "Set.dat"},
        {"Command1", "Textosszeg_y", "1e300", "Set.dat"},
        {"Command1", "TextVkorrekcio", "-32769", "Set.dat"},
        {"cmdFeladovevenyMentes", "txFeladovevenyXK1_y", "", "SetFveveny.dat"},
        {"cmdTertiMentes", "KTertiKulVisszaSorem", "1e39", "SetTerti.dat"},
        {"cmdTertiMentes", "txtTertiCimzett_x", "922337203685477", "SetTerti.dat"},
        {"cmdBoritekMeretSave(0)", "Text1(2)", "", "boritek.dat"},
        {"cmdBoritekMeretSave(0)", "Text1(0)", "abc", "boritek.dat"},
        {"cmdBoritekFeladoSave", "txtBoritekFeladoBetumeret", "99999", "boritek.dat"},
        {"cmdULapMentes", "UlapRX_y", "-1e20", "SetUlap.dat"},
    };
    for (const auto& c : cases) {
        SettingsFixture f;
        writeSamples();
        auto dialog = f.open();
        const QByteArray before = f.bytes(c.file);
        // Watched in every case because cmdULapMentes writes this file besides its own: a bad
        // position must stop both writes, not just the second.
        const QByteArray rcsekkBefore = f.bytes("SetRcsekk.dat");
        type(dialog.get(), QString::fromLatin1(c.box), QString::fromLatin1(c.text));
        click(dialog.get(), QString::fromLatin1(c.button));
        EXPECT_EQ(f.bytes(c.file), before) << c.box;
        EXPECT_EQ(f.bytes("SetRcsekk.dat"), rcsekkBefore) << c.box;
        ASSERT_FALSE(f.dialogs.messages().isEmpty()) << c.box;
        // The last message is the report; on most cards the question comes before it.
        const MessageCall& report = f.dialogs.messages().last();
        EXPECT_EQ(report.icon, MsgIcon::Exclamation) << c.box;
        // The report has to quote the refused text. For an empty one this is true of any message,
        // so those cases rest on the icon and the next check.
        EXPECT_TRUE(report.text.contains(QString::fromLatin1(c.text))) << report.text.toStdString();
        EXPECT_TRUE(report.text.contains(QStringLiteral("nem lettek mentve"))) << report.text.toStdString();
    }
}

TEST(SettingsDialog, AStoredDecimalSurvivesOpeningAndSaving)
{
    SettingsFixture f;
    Beallitas r = sampleBeallitas();
    r.Osszeg_y = mm(12.5);
    // Four decimals are the finest step a Fixed keeps. -0.0625 must pass through display and
    // reading without being rounded.
    r.BefizAzon_x = mm(-0.0625);
    writeSettings(r);
    TertiBeallitas t = sampleTerti();
    // Shown as 0.1234 and stored as 20.1234 again, so taking off and adding the 20 mm must be
    // exact.
    t.Cimzett_x = mm(20.1234);
    writeSettings(t);
    auto dialog = f.open();
    click(dialog.get(), QStringLiteral("Command1"));
    click(dialog.get(), QStringLiteral("cmdTertiMentes"));
    EXPECT_EQ(readSettings<Beallitas>(), r);
    EXPECT_EQ(readSettings<TertiBeallitas>(), t);
}

TEST(SettingsDialog, BadInputInEveryBoxIsStoredOrRefusedWhole)
{
    // Every box receives the same text, so some fields accept what others refuse. Which of the two
    // happens is left open; the test only demands that a save is carried out completely or not at
    // all.
    const char* inputs[] = {"", "abc", "1e300", "-5", "12,5", "12.5", "99999999999999999999", "  7  ", "1,2,3"};
    const char* saves[] = {"Command1", "cmdTertiMentes", "cmdFeladovevenyMentes", "cmdBoritekFeladoSave",
                           "cmdBoritekMeretSave(0)", "cmdIratTertiMentes", "cmdRCsekkMentes", "cmdRcsekkCimzettMent",
                           "cmdULapMentes"};
    const char* files[] = {"Set.dat", "SetTerti.dat", "SetFveveny.dat", "boritek.dat",
                           "SetIrat2.dat", "SetRcsekk.dat", "SetUlap.dat"};
    // Runs parallel to `files`: the length at an index belongs to the file at the same index.
    const int lengths[] = {Beallitas::Length, TertiBeallitas::Length, FvevenyBeallitas::Length,
                           BoritekBeallitas::Length, IratBeallitas::Length, RcsekkBeallitas::Length,
                           UlapBeallitas::Length};
    for (const char* input : inputs) {
        SettingsFixture f;
        writeSamples();
        auto dialog = f.open();
        for (QLineEdit* edit : dialog->findChildren<QLineEdit*>())
            edit->setText(QString::fromLatin1(input));
        for (const char* save : saves) {
            // Taken anew for each button, since an earlier save in the same dialog may have
            // changed a file.
            QList<QByteArray> before;
            for (const char* file : files)
                before.append(f.bytes(file));
            const int messagesBefore = int(f.dialogs.messages().size());
            click(dialog.get(), QString::fromLatin1(save));
            // A save that succeeds leaves one message, its question, and an envelope save leaves
            // none. One message more than that is the report of a refusal.
            const bool refused = f.dialogs.messages().size() > messagesBefore + (QString::fromLatin1(save).startsWith(QStringLiteral("cmdBoritek")) ? 0 : 1);
            for (int i = 0; i < int(std::size(files)); ++i) {
                const QByteArray after = f.bytes(files[i]);
                // After a refusal all seven files must be unchanged, not only the button's own.
                // After a save each file is either untouched or exactly one full record long,
                // never cut short.
                if (refused)
                    EXPECT_EQ(after, before[i]) << input << " " << save << " " << files[i];
                else
                    EXPECT_TRUE(after == before[i] || after.size() == lengths[i]) << input << " " << save;
            }
        }
    }
}

TEST(SettingsDialog, OnAHungarianSystemTheCommaIsTheDecimalSeparator)
{
    // A default-constructed QLocale copies the current default, which is restored at the end. The
    // checks inside the block use EXPECT, because a failing ASSERT would return early and leave
    // later tests on the Hungarian locale.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
    {
        SettingsFixture f;
        Beallitas r = sampleBeallitas();
        r.Osszeg_y = mm(12.5);
        r.BefizAzon_x = mm(80.25);
        writeSettings(r);
        auto dialog = f.open();
        EXPECT_EQ(shown(dialog.get(), QStringLiteral("Textosszeg_y")), QStringLiteral("12,5"));
        EXPECT_EQ(shown(dialog.get(), QStringLiteral("TextBefizAzon_x")), QStringLiteral("80,25"));
        type(dialog.get(), QStringLiteral("Textcim_y"), QStringLiteral("7.75"));  // "." stays a decimal point
        click(dialog.get(), QStringLiteral("Command1"));
        r.Cim_y = mm(7.75);
        // Comparing the whole record shows that the numbers displayed with a comma were read back
        // unchanged, next to the one typed with a point.
        EXPECT_EQ(readSettings<Beallitas>(), r);
    }
    QLocale::setDefault(before);
}

TEST(SettingsDialog, AFileThatCannotBeWrittenIsReportedAndTheDialogGoesOn)
{
    SettingsFixture f;
    writeSamples();
    auto dialog = f.open();
    // With a folder in the file's place the write fails for any user. The dialog is already open,
    // so loading is not affected and only the save meets the obstacle.
    QFile::remove(f.folder.file(QStringLiteral("SetTerti.dat")));
    ASSERT_TRUE(QDir(f.folder.path()).mkdir(QStringLiteral("SetTerti.dat")));
    click(dialog.get(), QStringLiteral("cmdTertiMentes"));
    // The question comes first and the failure second, so the report is message 1.
    ASSERT_EQ(f.dialogs.messages().size(), 2);
    EXPECT_TRUE(f.dialogs.messages()[1].text.startsWith(QStringLiteral("A beállítások mentése nem sikerült.\r\n\r\n")))
        << f.dialogs.messages()[1].text.toStdString();
    EXPECT_EQ(f.dialogs.messages()[1].icon, MsgIcon::Critical);
    // Loading with that file unreadable skips its step and shows the rest.
    auto again = f.open();
    EXPECT_EQ(shown(again.get(), QStringLiteral("txtFeladovevenyFeladoNev")).trimmed(), QStringLiteral("Őrség Kft."));
}
