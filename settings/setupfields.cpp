/*
 * Holds the tables that tie the boxes of the settings dialog to fields of the settings records,
 * and the texts of the built-in layouts. A save hands a field table, a record and the box texts to
 * storeFields(); a restore hands a table of defaults to applyDefaults(), sometimes with a field
 * table and record too. Box names are the only link between both kinds of table and the dialog, so
 * renaming a box means changing each table that lists it. The tables are function-local statics,
 * built on first call and then shared by const reference.
 */
#include "settings/setupfields.h"

#include "common/apperror.h"

namespace lorvanta::setup {

// Used by both the save and the restore of this layout. The two BefizAzon boxes use strictMmField
// while the other positions use mm, so they do not follow the same reading rule. The print
// switches, FizHatBeolvas and KilepeskorMentes come from check boxes and are set by the click
// handlers, not through this table.
const BoxFields<Beallitas>& csekkFields()
{
    using R = Beallitas;
    // A reference to this table stays valid until the program ends, and its one-time construction
    // is thread-safe under the C++ rules.
    static const BoxFields<R> fields = {
        whole("TextBetuMeret1", &R::BetuMeret1),
        whole("TextBetuMeret2", &R::BetuMeret2),
        trimmed("ComboBetuTipus1", &R::BetuTipus1),
        trimmed("ComboBetuTipus2", &R::BetuTipus2),
        mm("Textcim_x1", &R::Cim_x1),
        mm("Textcim_x2", &R::Cim_x2),
        mm("Textcim_y", &R::Cim_y),
        mm("TextCsSzoveg_x1", &R::CsSzoveg_x1),
        mm("TextCsSzoveg_x2", &R::CsSzoveg_x2),
        mm("TextCsSzoveg_y1", &R::CsSzoveg_y1),
        mm("TextCsSzoveg_y2", &R::CsSzoveg_y2),
        mm("Textirsz_y", &R::Irsz_y),
        mm("Textjogcim_x", &R::Jogcim_x),
        mm("Textjogcim_y", &R::Jogcim_y),
        mm("Textkozlemeny_x", &R::Kozlemeny_x),
        mm("Textkozlemeny_y", &R::Kozlemeny_y),
        mm("Textosszeg_x1", &R::Osszeg_x1),
        mm("Textosszeg_x2", &R::Osszeg_x2),
        mm("Textosszeg_y", &R::Osszeg_y),
        strictMmField("TextBefizAzon_x", &R::BefizAzon_x),
        strictMmField("TextBefizAzon_y", &R::BefizAzon_y),
        trimmed("txtFizHat", &R::FizHatSzoveg),
        whole("TextVkorrekcio", &R::Vkorrekcio),
    };
    return fields;
}

// The x positions of the first five pairs go through mmPlus20, but the PipaPri, PipaSk and PipaUv
// x positions and the KTerti ones do not. Exchanging the helpers would give the same box text
// another stored value. The entries from KTertiKulVisszaSorem on use floatMm, apart from the
// postcode text between them.
const BoxFields<TertiBeallitas>& tertiFields()
{
    using R = TertiBeallitas;
    static const BoxFields<R> fields = {
        whole("txtTertiBetuMeret", &R::BetuMeret),
        trimmed("cmbTertiBetuTipus", &R::BetuTipus),
        mm("txtTertiCimzett_y", &R::Cimzett_y),
        mmPlus20("txtTertiCimzett_x", &R::Cimzett_x),
        mm("txtTertiKuldemAzonosito_y", &R::KuldemAzonosito_y),
        mmPlus20("txtTertiKuldemAzonosito_x", &R::KuldemAzonosito_x),
        mm("txtTertiUgyfazonosito_y", &R::Ugyfazonosito_y),
        mmPlus20("txtTertiUgyfazonosito_x", &R::Ugyfazonosito_x),
        mm("txtTertiUgyfSajatJel_y", &R::UgyfSajatJel_y),
        mmPlus20("txtTertiUgyfSajatJel_x", &R::UgyfSajatJel_x),
        mm("txtTertiVisszakuld_y", &R::Visszakuld_y),
        mmPlus20("txtTertiVisszakuld_x", &R::Visszakuld_x),
        text("txtTertiVisszakuldNev", &R::VisszakuldNev),
        text("txtTertiVisszakuldCim1", &R::VisszakuldCim1),
        text("txtTertiVisszakuldCim2", &R::VisszakuldCim2),
        mm("txtTertiPipa_y", &R::Pipa_y),
        mm("txtTertiPipaPri_x", &R::PipaPri_x),
        mm("txtTertiPipaSk_x", &R::PipaSk_x),
        mm("txtTertiPipaUv_x", &R::PipaUv_x),
        mm("txtTertiFelKelte_y", &R::FelKelte_y),
        mm("KTertiKulAzon_y", &R::KulAzon_y),
        mm("KTertiKulAzon_x", &R::KulAzon_x),
        mm("KTertiKulVissza_y", &R::KulVissza_y),
        mm("KTertiKulVissza_x", &R::KulVissza_x),
        floatMm("KTertiKulVisszaSorem", &R::KulVisszaSorem),
        floatMm("KTertiKulLevPriCsom_y", &R::KulLevPriCsom_y),
        floatMm("KTertiKulPri_x", &R::KulPri_x),
        floatMm("KTertiKulAjanlott_y", &R::KulAjanlott_y),
        floatMm("KTertiKulAjanlottEsSK_x", &R::KulAjanlottEsSK_x),
        floatMm("KTertiKulSK_y", &R::KulSK_y),
        text("txtTertiVisszakuldIrsz", &R::VisszakuldIrsz),
        floatMm("txtKTertiCimzett_y", &R::KCimzett_y),
        floatMm("txtKTertiCimzett_x", &R::KCimzett_x),
        floatMm("txtKTertiCsomag_x", &R::KCsomag_x),
    };
    return fields;
}

// Box names begin partly with "txt" and partly with "tx", and must be copied exactly. XK1_y is the
// one position read through strictMmField, and it is the only y among the XK entries: XK2 to XK6
// have just an x. The save takes its starting record from memory because this table is meant to
// supply every field, so a field added to the record needs an entry here too.
const BoxFields<FvevenyBeallitas>& feladovevenyFields()
{
    using R = FvevenyBeallitas;
    static const BoxFields<R> fields = {
        mm("txtFeladovevenyFelado_y", &R::Felado_y),
        mmPlus20("txtFeladovevenyFelado_x", &R::Felado_x),
        mm("txtFeladovevenyErtek_y", &R::Ertek_y),
        mmPlus20("txtFeladovevenyErtek_x", &R::Ertek_x),
        mm("txtFeladovevenyCimzett_y", &R::Cimzett_y),
        mmPlus20("txtFeladovevenyCimzett_x", &R::Cimzett_x),
        text("txtFeladovevenyFeladoNev", &R::FeladoNev),
        text("txtFeladovevenyFeladoCim1", &R::FeladoCim1),
        text("txtFeladovevenyFeladoCim2", &R::FeladoCim2),
        text("txtFeladovevenyFeladoCim3", &R::FeladoCim3),
        trimmed("cmbFeladovevenyBetuTipus", &R::BetuTipus),
        whole("txtFeladovevenyBetuMeret", &R::BetuMeret),
        mm("txFeladovevenyXAjanlott_y", &R::XAjanlott_y),
        mmPlus20("txFeladovevenyXCsomagi_x", &R::XCsomagi_x),
        mmPlus20("txFeladovevenyXAjanlott_x", &R::XAjanlott_x),
        mmPlus20("txFeladovevenyXTerti_x", &R::XTerti_x),
        mmPlus20("txFeladovevenyXErtek_x", &R::XErtek_x),
        mmPlus20("txFeladovevenyXHivatalosIrat_x", &R::XHivatalosIrat_x),
        mmPlus20("txFeladovevenyXCimzettKezebe_x", &R::XCimzettKezebe_x),
        mm("txFeladovevenyXErtek_y", &R::XErtek_y),
        strictMmField("txFeladovevenyXK1_y", &R::XK1_y),
        mmPlus20("txFeladovevenyXK1_x", &R::XK1_x),
        mmPlus20("txFeladovevenyXK2_x", &R::XK2_x),
        mmPlus20("txFeladovevenyXK3_x", &R::XK3_x),
        mmPlus20("txFeladovevenyXK4_x", &R::XK4_x),
        mmPlus20("txFeladovevenyXK5_x", &R::XK5_x),
        mmPlus20("txFeladovevenyXK6_x", &R::XK6_x),
        mm("txFeladovevenyUtanvet_y", &R::Utanvet_y),
        mmPlus20("txFeladovevenyUtanvet_x", &R::Utanvet_x),
        mmPlus20("txFeladovevenyUtanvetszoveg1_x", &R::Utanvetszoveg1_x),
        mmPlus20("txFeladovevenyUtanvetszoveg2_x", &R::Utanvetszoveg2_x),
        mm("txFeladovevenyUtanvetszoveg1_y", &R::Utanvetszoveg1_y),
        mm("txFeladovevenyUtanvetszoveg2_y", &R::Utanvetszoveg2_y),
        whole("txtFeladovevenyBetuMeret2", &R::BetuMeret2),
    };
    return fields;
}

// Covers only the sender texts, the font and the two font sizes. The positions in Meretek are
// missing on purpose of the split: cmdBoritekMeretSave_Click stores them through
// envelopePosition(). Note the crossed names: the "Nev" size box fills CimzettBetuMeret, and the
// single font box fills BetuTipus.
const BoxFields<BoritekBeallitas>& boritekSenderFields()
{
    using R = BoritekBeallitas;
    static const BoxFields<R> fields = {
        trimmed("txtBoritekFeladoNev", &R::FeladoNev),
        trimmed("txtBoritekFeladoCim1", &R::FeladoCim1),
        trimmed("txtBoritekFeladoCim2", &R::FeladoCim2),
        text("txtBoritekFeladoIrSzam", &R::FeladoIrSzam),
        trimmed("cmbBoritekNevBetutipus", &R::BetuTipus),
        whole("txtBoritekNevBetumeret", &R::CimzettBetuMeret),
        whole("txtBoritekFeladoBetumeret", &R::FeladoBetuMeret),
    };
    return fields;
}

// All positions here use plain mm, x as well as y, unlike the x positions in tertiFields().
// PrintDel is not listed because it is stored in Beallitas, and cmdIratTertiMentes_Click sets it
// from its check box.
const BoxFields<IratBeallitas>& iratFields()
{
    using R = IratBeallitas;
    static const BoxFields<R> fields = {
        whole("txtIratTertiBetuMeret", &R::BetuMeret),
        trimmed("cmbIratTertiBetuTipus", &R::BetuTipus),
        trimmed("cmbVkodBetutipus", &R::VkodBetutipus),
        whole("txtVkodMeret", &R::VkodMeret),
        mm("txtIratTertiCimzett_y", &R::Cimzett_y),
        mm("txtIratTertiCimzett_x", &R::Cimzett_x),
        mm("txtIratTertiFelado_y", &R::Felado_y),
        mm("txtIratTertiFelado_x", &R::Felado_x),
        mm("txtIratTertiIratszam_y", &R::Iratszam_y),
        mm("txtIratTertiIratszam_x", &R::Iratszam_x),
        mm("txtIratTertiIratfajta_y", &R::Iratfajta_y),
        mm("txtIratTertiIratfajta_x", &R::Iratfajta_x),
        mm("txtIratTertiIratmelleklet_y", &R::Iratmelleklet_y),
        mm("txtIratTertiIratmelleklet_x", &R::Iratmelleklet_x),
        mm("txtIratTertiIratotthagy_y", &R::Iratotthagy_y),
        mm("txtIratTertiIratotthagy_x", &R::Iratotthagy_x),
        mm("txtIratTertiIratposta_y", &R::Iratposta_y),
        mm("txtIratTertiIratposta_x", &R::Iratposta_x),
        mm("txtIratTertiIratkuldAzon_y", &R::IratkuldAzon_y),
        mm("txtIratTertiIratkuldAzon_x", &R::IratkuldAzon_x),
    };
    return fields;
}

// One of three tables that write to RcsekkBeallitas, next to rcsekkPartyFields() and
// ulapBankFields(). They share no field, so each button can save its own part over a freshly read
// record. The "Num" font box fills BetuTipus1 and the "Szoveg" one BetuTipus2. Font names use text
// here, whereas the other records use trimmed for theirs.
const BoxFields<RcsekkBeallitas>& rcsekkLayoutFields()
{
    using R = RcsekkBeallitas;
    static const BoxFields<R> fields = {
        whole("TextRcsekkBetuMeret1", &R::BetuMeret1),
        whole("TextRcsekkBetuMeret2", &R::BetuMeret2),
        text("cmbRcsekkNumBetuTipus", &R::BetuTipus1),
        text("cmbRcsekkSzovegBetuTipus", &R::BetuTipus2),
        mm("RcsekkTextcim_x1", &R::Cim_x1),
        mm("RcsekkTextcim_x2", &R::Cim_x2),
        mm("RcsekkTextcim_y", &R::Cim_y),
        mm("RcsekkTextcim2_y", &R::Cim2_y),
        mm("RcsekkTextirsz_y", &R::Irsz_y),
        mm("RcsekkTextirsz2_y", &R::Irsz2_y),
        mm("RcsekkTextCsSzoveg_x1", &R::CsSzoveg_x1),
        mm("RcsekkTextCsSzoveg_x2", &R::CsSzoveg_x2),
        mm("RcsekkTextCsSzoveg_y1", &R::CsSzoveg_y1),
        mm("RcsekkTextCsSzoveg_y2", &R::CsSzoveg_y2),
        mm("RcsekkTextosszeg_x1", &R::Osszeg_x1),
        mm("RcsekkTextosszeg_x2", &R::Osszeg_x2),
        mm("RcsekkTextosszeg_y1", &R::Osszeg_y1),
        mm("RcsekkTextosszeg_y2", &R::Osszeg_y2),
        mm("RcsekkTextFelado_x", &R::Felado_x),
        mm("RcsekkTextFelado_y", &R::Felado_y),
        mm("txRcsekkFeladoHatoldal_x", &R::FeladoHatoldal_x),
        mm("txRcsekkFeladoHatoldal_y", &R::FeladoHatoldal_y),
        mm("txRcsekkKozlemHatoldal_x", &R::KozlemHatoldal_x),
        mm("txRcsekkKozlemHatoldal_y", &R::KozlemHatoldal_y),
    };
    return fields;
}

// Kept apart from the layout table so that cmdRCsekkAlapertelm_Click, which passes only layout
// fields, cannot reset the recipient. No table of defaults names these boxes.
const BoxFields<RcsekkBeallitas>& rcsekkPartyFields()
{
    using R = RcsekkBeallitas;
    static const BoxFields<R> fields = {
        trimmed("txRcsekkNev", &R::AllandoNev),
        trimmed("txRcsekkCim", &R::AllandoCim),
        trimmed("txRcsekkHelyseg", &R::AllandoHelyseg),
        text("txRcsekkIrszam", &R::AllandoIrszam),
    };
    return fields;
}

// Every one of these 13 boxes has an entry in ulapDefaults(), so a restore replaces the whole set;
// a new position should be added to both tables.
const BoxFields<UlapBeallitas>& ulapFields()
{
    using R = UlapBeallitas;
    static const BoxFields<R> fields = {
        mm("UlapCim_x", &R::Cim_x),
        mm("UlapCim_y", &R::Cim_y),
        mm("UlapTextCsSzoveg_x", &R::CsSzoveg_x),
        mm("UlapTextCsSzoveg_y", &R::CsSzoveg_y),
        mm("UlapTextosszeg_x", &R::Osszeg_x),
        mm("UlapTextosszeg_y1", &R::Osszeg_y1),
        mm("UlapTextosszeg_y2", &R::Osszeg_y2),
        mm("UlapTextFelado_x", &R::Felado_x),
        mm("UlapTextFelado_y", &R::Felado_y),
        mm("UlapKuldCim_x", &R::KuldCim_x),
        mm("UlapKuldCim_y", &R::KuldCim_y),
        mm("UlapRX_x", &R::RX_x),
        mm("UlapRX_y", &R::RX_y),
    };
    return fields;
}

// The target is RcsekkBeallitas although cmdULapMentes_Click does the saving. That handler
// therefore reads and writes this record as well as the card's own, and ulapFields() must not list
// these boxes.
const BoxFields<RcsekkBeallitas>& ulapBankFields()
{
    using R = RcsekkBeallitas;
    static const BoxFields<R> fields = {
        trimmed("txtBankNum", &R::BankNum),
        trimmed("txtBankNeve", &R::BankNeve),
        text("txtBankIrsz", &R::BankIrsz),
    };
    return fields;
}

// Maps the number in a box name Text1(0) to Text1(3) to its field. The result refers into the
// caller's group, so it can be assigned to and is valid only as long as that group lives.
qint16& envelopePosition(BoritekMeret& group, int box)
{
    // The order is not regular: the sender has X before Y, the addressee Y before X. Text1(2)
    // therefore sets CimzettY and Text1(3) sets CimzettX. Sorting the cases would swap the two
    // addressee positions.
    switch (box) {
    case 0: return group.FeladoX;
    case 1: return group.FeladoY;
    case 2: return group.CimzettY;
    case 3: return group.CimzettX;
    }
    // Reached for any number outside 0 to 3; without the throw the function would end with no
    // reference to return.
    throw AppError(ErrorNumber::SubscriptOutOfRange);
}

// The built-in layouts.

const std::vector<Default>& csekkDefaults()
{
    // Values are box texts, not numbers, and here they are whole numbers without a decimal
    // separator, so they read the same in any number format. That matters for the strict BefizAzon
    // boxes, which accept only the system's format. txtFizHat is the one box of csekkFields() with
    // no entry.
    static const std::vector<Default> defaults = {
        {"ComboBetuTipus1", "Arial CE"},
        {"TextBetuMeret1", "12"},
        {"ComboBetuTipus2", "Times New Roman CE"},
        {"TextBetuMeret2", "10"},
        {"Textcim_x1", "5"},
        {"Textcim_x2", "140"},
        {"Textcim_y", "50"},
        {"Textirsz_y", "68"},
        {"TextCsSzoveg_x1", "2"},
        {"TextCsSzoveg_x2", "68"},
        {"TextCsSzoveg_y1", "15"},
        {"TextCsSzoveg_y2", "22"},
        {"Textjogcim_x", "25"},
        {"Textjogcim_y", "33"},
        {"Textkozlemeny_x", "150"},
        {"Textkozlemeny_y", "5"},
        {"Textosszeg_x1", "15"},
        {"Textosszeg_x2", "80"},
        {"Textosszeg_y", "6"},
        {"TextBefizAzon_x", "80"},
        {"TextBefizAzon_y", "40"},
        {"TextVkorrekcio", "0"},
    };
    return defaults;
}

// Covers 30 of the 34 boxes in tertiFields(). The four left out are the return address texts
// (name, two address lines, postcode), which have no sensible common value. The restore still
// stores them from their boxes, so an edit typed there but not yet saved is saved along with the
// defaults.
const std::vector<Default>& tertiDefaults()
{
    static const std::vector<Default> defaults = {
        {"cmbTertiBetuTipus", "Times New Roman CE"},
        {"txtTertiBetuMeret", "10"},
        {"txtTertiCimzett_y", "22"},
        {"txtTertiCimzett_x", "48"},
        {"txtTertiKuldemAzonosito_y", "5"},
        {"txtTertiKuldemAzonosito_x", "20"},
        {"txtTertiUgyfazonosito_y", "11"},
        {"txtTertiUgyfazonosito_x", "100"},
        {"txtTertiUgyfSajatJel_y", "36"},
        {"txtTertiUgyfSajatJel_x", "100"},
        {"txtTertiVisszakuld_y", "59"},
        {"txtTertiVisszakuld_x", "60"},
        {"txtTertiPipa_y", "15"},
        {"txtTertiPipaPri_x", "130"},
        {"txtTertiPipaSk_x", "139"},
        {"txtTertiPipaUv_x", "148"},
        {"txtTertiFelKelte_y", "35"},
        {"KTertiKulAzon_y", "16"},
        {"KTertiKulAzon_x", "15"},
        {"KTertiKulVissza_y", "53"},
        {"KTertiKulVissza_x", "85"},
        {"KTertiKulVisszaSorem", "8"},
        {"KTertiKulLevPriCsom_y", "46"},
        {"KTertiKulPri_x", "43"},
        {"KTertiKulAjanlott_y", "52"},
        {"KTertiKulAjanlottEsSK_x", "17"},
        {"KTertiKulSK_y", "58"},
        {"txtKTertiCimzett_y", "25"},
        {"txtKTertiCimzett_x", "15"},
        {"txtKTertiCsomag_x", "63"},
    };
    return defaults;
}

// Twelve boxes of feladovevenyFields() have no entry. Four of them are named in
// feladovevenyKeptBoxes(); the other eight, such as the sender's name, XK4_x and the Utanvetszoveg
// positions, are stored from whatever their boxes hold at the restore.
const std::vector<Default>& feladovevenyDefaults()
{
    static const std::vector<Default> defaults = {
        {"txtFeladovevenyFelado_y", "25"},
        {"txtFeladovevenyFelado_x", "25"},
        {"txtFeladovevenyErtek_y", "40"},
        {"txtFeladovevenyErtek_x", "120"},
        {"txtFeladovevenyCimzett_y", "46"},
        {"txtFeladovevenyCimzett_x", "26"},
        {"cmbFeladovevenyBetuTipus", "Times New Roman CE"},
        {"txtFeladovevenyBetuMeret", "10"},
        {"txFeladovevenyXAjanlott_y", "18"},
        {"txFeladovevenyXAjanlott_x", "22"},
        {"txFeladovevenyXTerti_x", "42"},
        {"txFeladovevenyXHivatalosIrat_x", "66"},
        {"txFeladovevenyXCimzettKezebe_x", "113"},
        {"txFeladovevenyXCsomagi_x", "129"},
        {"txFeladovevenyXErtek_x", "142"},
        {"txFeladovevenyXK1_y", "18"},
        {"txFeladovevenyXK1_x", "136"},
        {"txFeladovevenyXK2_x", "141"},
        {"txFeladovevenyXK3_x", "146"},
        {"txFeladovevenyUtanvet_y", "58"},
        {"txFeladovevenyUtanvet_x", "120"},
        {"txtFeladovevenyBetuMeret2", "8"},
    };
    return defaults;
}

// Covers 18 of the 20 boxes in iratFields(); the other two are exactly those in iratKeptBoxes(). A
// new field needs an entry in one of the two lists, or the restore will store its box text as it
// stands.
const std::vector<Default>& iratDefaults()
{
    static const std::vector<Default> defaults = {
        {"cmbIratTertiBetuTipus", "Times New Roman CE"},
        {"txtIratTertiBetuMeret", "9"},
        {"txtIratTertiCimzett_y", "22"},
        {"txtIratTertiCimzett_x", "51"},
        {"txtIratTertiFelado_y", "60"},
        {"txtIratTertiFelado_x", "80"},
        {"txtIratTertiIratszam_y", "24"},
        {"txtIratTertiIratszam_x", "106"},
        {"txtIratTertiIratfajta_y", "27"},
        {"txtIratTertiIratfajta_x", "106"},
        {"txtIratTertiIratmelleklet_y", "30"},
        {"txtIratTertiIratmelleklet_x", "106"},
        {"txtIratTertiIratotthagy_y", "34"},
        {"txtIratTertiIratotthagy_x", "146"},
        {"txtIratTertiIratposta_y", "4"},
        {"txtIratTertiIratposta_x", "85"},
        {"txtIratTertiIratkuldAzon_y", "3"},
        {"txtIratTertiIratkuldAzon_x", "12"},
    };
    return defaults;
}

// All 24 boxes of rcsekkLayoutFields() have an entry, so no layout value survives a restore.
// Entries are tied to fields by box name, not by position: the font boxes stand here in the
// opposite order, yet "Arial CE" still belongs to the "Num" box and so to BetuTipus1.
const std::vector<Default>& rcsekkDefaults()
{
    static const std::vector<Default> defaults = {
        {"TextRcsekkBetuMeret1", "12"},
        {"TextRcsekkBetuMeret2", "10"},
        {"cmbRcsekkSzovegBetuTipus", "Times New Roman CE"},
        {"cmbRcsekkNumBetuTipus", "Arial CE"},
        {"RcsekkTextcim_x1", "5"},
        {"RcsekkTextcim_x2", "140"},
        {"RcsekkTextcim_y", "61"},
        {"RcsekkTextcim2_y", "61"},
        {"RcsekkTextirsz_y", "77"},
        {"RcsekkTextirsz2_y", "77"},
        {"RcsekkTextCsSzoveg_x1", "3"},
        {"RcsekkTextCsSzoveg_x2", "68"},
        {"RcsekkTextCsSzoveg_y1", "12"},
        {"RcsekkTextCsSzoveg_y2", "43"},
        {"RcsekkTextosszeg_x1", "5"},
        {"RcsekkTextosszeg_x2", "70"},
        {"RcsekkTextosszeg_y1", "4"},
        {"RcsekkTextosszeg_y2", "33"},
        {"RcsekkTextFelado_x", "70"},
        {"RcsekkTextFelado_y", "12"},
        {"txRcsekkFeladoHatoldal_x", "82"},
        {"txRcsekkFeladoHatoldal_y", "65"},
        {"txRcsekkKozlemHatoldal_x", "75"},
        {"txRcsekkKozlemHatoldal_y", "7"},
    };
    return defaults;
}

// Texts for the 13 boxes of ulapFields(). The bank boxes are absent because the restore does not
// write the record that holds them.
const std::vector<Default>& ulapDefaults()
{
    static const std::vector<Default> defaults = {
        {"UlapCim_x", "80"},
        {"UlapCim_y", "64"},
        {"UlapTextCsSzoveg_x", "10"},
        {"UlapTextCsSzoveg_y", "49"},
        {"UlapTextosszeg_x", "10"},
        {"UlapTextosszeg_y1", "8"},
        {"UlapTextosszeg_y2", "38"},
        {"UlapTextFelado_x", "5"},
        {"UlapTextFelado_y", "18"},
        {"UlapKuldCim_x", "80"},
        {"UlapKuldCim_y", "65"},
        {"UlapRX_x", "57"},
        {"UlapRX_y", "2"},
    };
    return defaults;
}

// Passed to storeFields() by the restore only; the normal save omits it, so there these four boxes
// are stored like the rest. None of them may also appear in feladovevenyDefaults(), or the box
// would show a default that the list holds back.
const std::vector<QString>& feladovevenyKeptBoxes()
{
    static const std::vector<QString> kept = {
        QStringLiteral("txtFeladovevenyFeladoCim3"),
        QStringLiteral("txFeladovevenyXErtek_y"),
        QStringLiteral("txFeladovevenyXK5_x"),
        QStringLiteral("txFeladovevenyXK6_x"),
    };
    return kept;
}

// The font and size of the Vkod text, passed to storeFields() by the restore only. The names must
// match those in iratFields() exactly.
const std::vector<QString>& iratKeptBoxes()
{
    static const std::vector<QString> kept = {
        QStringLiteral("cmbVkodBetutipus"),
        QStringLiteral("txtVkodMeret"),
    };
    return kept;
}

}  // namespace lorvanta::setup
