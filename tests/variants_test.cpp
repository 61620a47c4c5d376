// The form variants: domestic or foreign return receipt, the money order's constant party and side,
// the cash-on-delivery card's side and its swapped parties.

#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>

#include "common/recordfile.h"
#include "mainwindow/controlfactory.h"
#include "mainwindow/formpicturefiles.h"
#include "mainwindow_support.h"

namespace lorvanta::test {
namespace {

// Joins the GoogleTest fixture with the main window's, which brings the folder, the settings
// writer and the opening of the window. A test writes pictures and settings first, opens the
// window, then works its controls.
class FormVariants : public ::testing::Test, public MainWindowFixture {
protected:
    // An empty list means that no picture file failed. The assertion ends only this helper, not
    // the test that called it, though the test is still marked as failed.
    void writePictures() { ASSERT_EQ(writeFormPictureFiles(folder.path()), QStringList()); }

    // The picture box shows exactly the picture of this file.
    bool shows(const FrmLorvanta& window, const char* box, const char* file) const
    {
        // Both pictures are brought to one pixel format first, because QImage counts images of
        // different formats as unequal.
        const QImage shown = window.label(QLatin1String(box))->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage expected = QImage(folder.file(QLatin1String(file))).convertToFormat(QImage::Format_RGB32);
        // Two null images compare equal, so without the first condition a missing file and an
        // empty box would pass as a match.
        return !expected.isNull() && shown == expected;
    }

    static bool hasNoPicture(const FrmLorvanta& window, const char* box)
    {
        return window.label(QLatin1String(box))->pixmap().isNull();
    }

    // isHidden tells whether the control itself was hidden, even while its window or tab is not on
    // the screen; isVisible would be false there for a control that was never hidden.
    static void expectHidden(const FrmLorvanta& window, std::initializer_list<const char*> names, bool hidden)
    {
        for (const char* name : names)
            EXPECT_EQ(window.control(QLatin1String(name))->isHidden(), hidden) << name;
    }
};

// The name and the postcode begin with a space on purpose: the domestic receipt must show " 7621"
// as "7621 " before the street.
TertiBeallitas returnAddress()
{
    TertiBeallitas address;
    address.VisszakuldNev = QStringLiteral(" Hivatal");
    address.VisszakuldCim1 = QStringLiteral("Fő tér 1.");
    address.VisszakuldCim2 = QStringLiteral("II. emelet");
    address.VisszakuldIrsz = QStringLiteral(" 7621");
    return address;
}

// --- Return receipt ------------------------------------------------------------------------------

struct ReceiptPlace {
    const char* control;
    int domesticLeft, domesticTop, domesticWidth;  // width 0: the field's own width stays
    int foreignLeft, foreignTop, foreignWidth;
};

// Places are in twips, the domestic three numbers before the foreign three. For example, txNev2
// goes from left 2670 and width 3045 to left 840 and width 3705, while its top stays 1350. The
// marks lbX(6) to lbX(8) belong to chkTPri, chkTSk and chkTUv in that order and must move along
// with them.
const ReceiptPlace ReceiptPlaces[] = {
    {"txKudemenyAzonosito", 1080, 330, 3705, 840, 780, 3705},
    {"txNev2", 2670, 1350, 3045, 840, 1350, 3705},
    {"txCim2_1", 2670, 1650, 3045, 840, 1650, 3705},
    {"txCim2_2", 2670, 1950, 3045, 840, 1950, 3705},
    {"chkTPri", 7410, 1290, 0, 2160, 2490, 0},
    {"chkTSk", 8010, 1290, 0, 600, 3120, 0},
    {"chkTUv", 8610, 1290, 0, 600, 2790, 0},
    {"lbX(6)", 7410, 990, 0, 2400, 2430, 0},
    {"lbX(7)", 8010, 990, 0, 870, 3060, 0},
    {"lbX(8)", 8610, 990, 0, 840, 2760, 0},
    {"lbSajatNev2", 3690, 3480, 4845, 4950, 2900, 3650},
    {"lbSajatCim2_1", 3690, 3810, 0, 4950, 3420, 0},
    {"lbSajatCim2_2", 3690, 4140, 0, 4950, 3900, 0},
};

// Compares in pixels, turning each number of the table through make::px as a place on the form.
// The height is not compared.
void expectPlaces(const FrmLorvanta& window, bool domestic)
{
    for (const ReceiptPlace& place : ReceiptPlaces) {
        SCOPED_TRACE(place.control);
        const QWidget* field = window.control(QLatin1String(place.control));
        const int left = domestic ? place.domesticLeft : place.foreignLeft;
        const int top = domestic ? place.domesticTop : place.foreignTop;
        const int width = domestic ? place.domesticWidth : place.foreignWidth;
        EXPECT_EQ(field->pos(), QPoint(make::px(left), make::px(top)));
        // A row with width 0, such as chkTPri, is checked for its position only.
        if (width > 0) {
            EXPECT_EQ(field->width(), make::px(width));
        }
    }
}

TEST_F(FormVariants, ForeignReceiptMovesTheFieldsShowsItsBoxesAndKeepsTheTicks)
{
    writePictures();
    writeSettings(returnAddress());
    auto window = open();
    // Ticked before the switch, so that the values read after it show whether the ticks were
    // carried over.
    window->setValue("chkTPri", 1);
    window->setValue("chkTUv", 1);

    // Index 1 is the foreign receipt, index 0 the domestic one.
    window->setSelected("opBelfold(1)", true);

    expectPlaces(*window, false);
    EXPECT_EQ(window->text("lbSajatNev2"), returnAddress().VisszakuldNev.text());
    EXPECT_EQ(window->text("lbSajatCim2_1"), returnAddress().VisszakuldCim1.text());
    EXPECT_EQ(window->text("lbSajatCim2_2"), returnAddress().VisszakuldCim2.text());
    // The foreign receipt has a field of its own for the postcode, so the street line above stands
    // without it.
    EXPECT_EQ(window->text("lbSajatIrsz"), returnAddress().VisszakuldIrsz.text());
    // A mark shows only where its box is ticked: lbX(6) and lbX(8) are shown for chkTPri and
    // chkTUv, while lbX(7) stays hidden because chkTSk was not ticked.
    expectHidden(*window, {"chkLevel", "chkKCsomag", "lbSajatIrsz", "lbX(6)", "lbX(8)"}, false);
    expectHidden(*window, {"txtTertiPosta", "txtTertiDatum", "txUgyfelAzonosito", "txUgyfelSajatJelzese", "lbX(7)",
                           "lbX(9)", "lbX(10)"},
                 true);
    EXPECT_EQ(window->value("chkLevel"), 0);
    EXPECT_EQ(window->value("chkKCsomag"), 0);
    EXPECT_EQ(window->value("chkTPri"), 1);
    EXPECT_EQ(window->value("chkTUv"), 1);
    EXPECT_TRUE(shows(*window, "Picture3", "KTerti.jpg"));
}

TEST_F(FormVariants, DomesticReceiptUnticksAndHidesTheForeignBoxesAndTheirMarks)
{
    writePictures();
    writeSettings(returnAddress());
    auto window = open();
    // Goes to the foreign receipt first, which makes the later choice of the domestic one a real
    // change and brings up the boxes to be ticked.
    window->setSelected("opBelfold(1)", true);
    window->setValue("chkLevel", 1);
    window->setValue("chkKCsomag", 1);
    window->setValue("chkTSk", 1);
    // The marks must be showing now, or finding them hidden after the switch would prove nothing.
    expectHidden(*window, {"lbX(9)", "lbX(10)"}, false);

    window->setSelected("opBelfold(0)", true);

    expectPlaces(*window, true);
    EXPECT_EQ(window->text("lbSajatNev2"), returnAddress().VisszakuldNev.text());
    // With no postcode field on this side, the postcode goes in front of the street: "7621 Fő tér
    // 1.".
    EXPECT_EQ(window->text("lbSajatCim2_1"), QString::fromUtf8("7621 ") + returnAddress().VisszakuldCim1.text());
    EXPECT_EQ(window->text("lbSajatCim2_2"), returnAddress().VisszakuldCim2.text());
    EXPECT_EQ(window->text("lbSajatIrsz"), "");
    // The two boxes that exist only on the foreign receipt lose their ticks, while chkTSk, which
    // both receipts have, keeps its own.
    EXPECT_EQ(window->value("chkLevel"), 0);
    EXPECT_EQ(window->value("chkKCsomag"), 0);
    EXPECT_EQ(window->value("chkTSk"), 1);
    expectHidden(*window, {"chkLevel", "chkKCsomag", "lbX(9)", "lbX(10)", "lbSajatIrsz"}, true);
    expectHidden(*window, {"txtTertiPosta", "txtTertiDatum", "txUgyfelAzonosito", "txUgyfelSajatJelzese", "lbX(7)"},
                 false);
    EXPECT_TRUE(shows(*window, "Picture3", "Terti.jpg"));
}

// Without the picture files every switch still does its work and leaves its picture box empty.
TEST_F(FormVariants, AMissingPictureLeavesThePictureBoxEmpty)
{
    // The pictures are deliberately not written here, so the window finds none in the test's
    // folder.
    auto window = open();
    window->setSelected("opBelfold(1)", true);
    EXPECT_TRUE(hasNoPicture(*window, "Picture3"));
    // The box appearing shows that the switch ran to its end in spite of the missing picture.
    EXPECT_FALSE(window->control("chkLevel")->isHidden());

    window->button("cmdOldalCsere")->click();
    EXPECT_TRUE(hasNoPicture(*window, "Picture7"));
    EXPECT_EQ(window->text("cmdOldalCsere"), QString::fromUtf8("Csekk Első oldal"));

    window->button("cmdUtanvetOdalCsere")->click();
    EXPECT_TRUE(hasNoPicture(*window, "Picture6"));
    EXPECT_EQ(window->text("cmdUtanvetOdalCsere"), QString::fromUtf8("Első oldal"));
}

// --- Money order -----------------------------------------------------------------------------------

RcsekkBeallitas constantParty()
{
    // The leading spaces must not reach the form, and the postcode of three digits shows how a
    // short one is padded: the fields hold "672 ". CimMegadas -1 has the party shown by address; 0
    // would have it shown by bank account.
    RcsekkBeallitas party;
    party.AllandoNev = QStringLiteral("  Posta Zrt.");
    party.AllandoHelyseg = QStringLiteral(" Szeged");
    party.AllandoCim = QStringLiteral("Kárász u. 2.");
    party.AllandoIrszam = QStringLiteral("672");
    party.CimMegadas = -1;
    party.BankNum = QStringLiteral(" 11111111-22222222");
    party.BankNeve = QStringLiteral("OTP Bank");
    party.BankIrsz = QStringLiteral("1051");
    return party;
}

// The addressee's data stands twice on the front, in the Rlb labels and in the txt fields.
const char* const Addressee[] = {"RlbNev", "RlbCim", "RlbHelys", "RlbIrsz", "txtNev", "txtCim", "txtHelys", "txtIrsz"};
// The sender has two fields on the front; the four whose names end in Hatul are on the back.
const char* const Senders[] = {"RtxNev(0)", "RtxCim", "txtNevHatul", "txtHelysHatul", "txtCimHatul", "txtIrszHatul"};

class MoneyOrderVariants : public FormVariants {
protected:
    // Both settings are written before the window opens. It starts with the constant addressee, so
    // choosing the constant sender afterwards is a change that runs the reaction.
    std::unique_ptr<FrmLorvanta> openWithConstantAddressee()
    {
        Beallitas settings;
        settings.AllandoCimzett = -1;
        writeSettings(settings);
        writeSettings(constantParty());
        return open();
    }

    // Gives every party field a text, so that a field found empty later was emptied by the switch
    // and not merely never filled.
    static void fillAll(FrmLorvanta& window, const QString& text)
    {
        for (const char* name : Addressee)
            window.setText(QLatin1String(name), text);
        for (const char* name : Senders)
            window.setText(QLatin1String(name), text);
    }
};

TEST_F(MoneyOrderVariants, ConstantSenderFillsBothSidesAndEmptiesTheAddressee)
{
    auto window = openWithConstantAddressee();
    fillAll(*window, QStringLiteral("régi"));

    window->setSelected("opAllando(1)", true);

    EXPECT_EQ(window->text("RtxNev(0)"), "Posta Zrt.");
    // The front has one line for the whole address: the padded "672 ", a space, the town, then a
    // comma and the street. This is where the two spaces come from.
    EXPECT_EQ(window->text("RtxCim"), QString::fromUtf8("672  Szeged, Kárász u. 2."));  // postcode as stored
    EXPECT_EQ(window->text("txtNevHatul"), "Posta Zrt.");
    EXPECT_EQ(window->text("txtHelysHatul"), "Szeged");
    EXPECT_EQ(window->text("txtCimHatul"), QString::fromUtf8("Kárász u. 2."));
    EXPECT_EQ(window->text("txtIrszHatul"), "672 ");
    for (const char* name : Addressee)
        EXPECT_EQ(window->text(QLatin1String(name)), "") << name;  // empty until a payer is clicked
}

TEST_F(MoneyOrderVariants, ConstantAddresseeFillsItsLabelsAndEmptiesEverySender)
{
    auto window = openWithConstantAddressee();
    // Leaves the constant addressee first, as choosing it while it is already selected would run
    // nothing. The fields are filled after this step because the switch rewrites them itself.
    window->setSelected("opAllando(1)", true);
    fillAll(*window, QStringLiteral("régi"));

    window->setSelected("opAllando(0)", true);

    // Both copies of each value are listed, as a switch that fills only the labels or only the
    // fields would leave the form half done.
    const std::pair<const char*, const char*> addressee[] = {
        {"RlbNev", "Posta Zrt."}, {"RlbCim", "Kárász u. 2."}, {"RlbHelys", "Szeged"}, {"RlbIrsz", "672 "},
        {"txtNev", "Posta Zrt."}, {"txtCim", "Kárász u. 2."}, {"txtHelys", "Szeged"}, {"txtIrsz", "672 "}};
    for (const auto& [name, expected] : addressee)
        EXPECT_EQ(window->text(QLatin1String(name)), QString::fromUtf8(expected)) << name;
    for (const char* name : Senders)
        EXPECT_EQ(window->text(QLatin1String(name)), "") << name;
}

// Selecting the option already selected runs nothing; start-up runs the reaction for a stored change.
TEST_F(MoneyOrderVariants, OnlyARealChangeOfTheOptionRunsTheReaction)
{
    Beallitas settings;
    // Starts with the constant sender stored as chosen, so the name found after opening comes from
    // start-up and not from a click.
    settings.AllandoFelado = -1;
    writeSettings(settings);
    writeSettings(constantParty());
    auto window = open();
    EXPECT_EQ(window->text("RtxNev(0)"), "Posta Zrt.");

    // A text typed by hand serves as the probe: if the reaction ran again, it would put "Posta
    // Zrt." back over it.
    window->setText("RtxNev(0)", QStringLiteral("kézzel"));
    window->setSelected("opAllando(1)", true);
    EXPECT_EQ(window->text("RtxNev(0)"), QString::fromUtf8("kézzel"));
}

const char* const MoneyOrderFront[] = {"opAllando(1)", "opAllando(0)", "RlbNev",       "RlbHelys",     "RlbCim",
                                       "RlbIrsz",      "RtxNev(0)",    "RtxCim",       "txtNev",       "txtHelys",
                                       "txtCim",       "txtIrsz",      "RtxtSzoveg21", "RtxtSzoveg11", "RtxOsszeg",
                                       "RtxtSzoveg12", "RtxtSzoveg22", "lbOsszeg2",    "RlbOsszeg"};
const char* const MoneyOrderBack[] = {"txtNevHatul",           "txtHelysHatul",           "txtCimHatul",
                                      "txtIrszHatul",          "RcsekkKozlemenyHatul(0)", "RcsekkKozlemenyHatul(1)",
                                      "RcsekkKozlemenyHatul(2)", "RcsekkKozlemenyHatul(3)"};

// Each control belongs to one side, so exactly one of the lists is hidden at a time. With back
// true the front's controls must be hidden and the back's shown.
void expectMoneyOrderSide(const FrmLorvanta& window, bool back)
{
    for (const char* name : MoneyOrderFront)
        EXPECT_EQ(window.control(QLatin1String(name))->isHidden(), back) << name;
    for (const char* name : MoneyOrderBack)
        EXPECT_EQ(window.control(QLatin1String(name))->isHidden(), !back) << name;
}

TEST_F(MoneyOrderVariants, TheSideButtonTurnsTheFormAndTwiceReturnsToTheFront)
{
    writePictures();
    auto window = open();
    // One text on each side, to be found again after two turns: turning may hide fields but must
    // not clear them.
    window->setText("RtxNev(0)", QStringLiteral("Kiss Anna"));
    window->setText("txtNevHatul", QStringLiteral("Hátul Béla"));

    window->button("cmdOldalCsere")->click();
    // The button names the side it would turn to next, not the one showing, so on the back it
    // offers the front.
    EXPECT_EQ(window->text("cmdOldalCsere"), QString::fromUtf8("Csekk Első oldal"));
    expectMoneyOrderSide(*window, true);
    EXPECT_TRUE(shows(*window, "Picture7", "RCsekkHatul.jpg"));

    window->button("cmdOldalCsere")->click();
    EXPECT_EQ(window->text("cmdOldalCsere"), QString::fromUtf8("Csekk Hátoldala"));
    expectMoneyOrderSide(*window, false);  // the empty amount fields too
    EXPECT_TRUE(shows(*window, "Picture7", "RozsaszinCsekk.jpg"));
    EXPECT_EQ(window->text("RtxNev(0)"), "Kiss Anna");  // the hidden side kept its texts
    EXPECT_EQ(window->text("txtNevHatul"), QString::fromUtf8("Hátul Béla"));
}

// --- Cash-on-delivery card -------------------------------------------------------------------------

TEST_F(FormVariants, TheCardsSideButtonShowsTheMarksOfTheTickedBoxesOnlyOnTheFront)
{
    writePictures();
    auto window = open();
    // Only one of the two boxes is ticked, so that the return to the front can tell a mark that
    // belongs there from one that does not.
    window->setValue("chkUtanvetR", 1);
    // With auto the braces make an initializer_list, the type expectHidden takes, so one list
    // serves for both turns.
    const auto front = {"txUosszeg", "txUNev", "txUCim", "lbUosszeg", "lbosszegBetuvel1", "lbosszegBetuvel2",
                        "lbUNev", "lbUHelyseg", "lbUCim", "lbUIrszam", "chkUtanvetR", "chkUtanvetEL",
                        "chkCimzettCsereUlap"};
    const auto back = {"lbUNevHatul", "lbUHelysegHatul", "lbUCimHatul", "lbUIrszamHatul"};

    window->button("cmdUtanvetOdalCsere")->click();
    EXPECT_EQ(window->text("cmdUtanvetOdalCsere"), QString::fromUtf8("Első oldal"));
    expectHidden(*window, front, true);
    // The back hides the mark of the ticked box too, although the box keeps its value.
    expectHidden(*window, {"lbUtXR", "lbUtXEL"}, true);
    expectHidden(*window, back, false);
    EXPECT_TRUE(shows(*window, "Picture6", "utanvetelihatulja.jpg"));

    window->button("cmdUtanvetOdalCsere")->click();
    EXPECT_EQ(window->text("cmdUtanvetOdalCsere"), QString::fromUtf8("Hátoldala"));
    expectHidden(*window, front, false);
    expectHidden(*window, back, true);
    // Back on the front, only the ticked box gets its mark again; showing both marks regardless of
    // the boxes would fail on the next line.
    EXPECT_FALSE(window->control("lbUtXR")->isHidden());
    EXPECT_TRUE(window->control("lbUtXEL")->isHidden());
    EXPECT_TRUE(shows(*window, "Picture6", "UtanveteliLap.jpg"));
}

// Takes UTF-8 text, so that the accented names can be written as plain literals in the calls.
NevekRekord payer(const char* name, const char* town, const char* street, const char* postcode)
{
    NevekRekord p;
    p.Nev = QString::fromUtf8(name);
    p.Helyseg = QString::fromUtf8(town);
    p.Cim = QString::fromUtf8(street);
    p.Irszam = QString::fromUtf8(postcode);
    return p;
}

// The swap reads the chosen payer from the database, whatever another routine left in memory.
class CardPartySwap : public FormVariants {
protected:
    // Sets up payers that must not be mistaken for one another: record 1 in the file, record 2 as
    // the chosen one, and a third left in memory. A name from either of the others on the card
    // shows that the swap read the wrong place.
    std::unique_ptr<FrmLorvanta> openOnTheCard(Flag addressing)
    {
        RcsekkBeallitas party = constantParty();
        party.CimMegadas = addressing;
        writeSettings(party);
        writeRecord(QString::fromLatin1(NevekRekord::FileName), 1, payer("Első Ede", "Pécs", "Kert u. 1.", "7600"));
        writeRecord(QString::fromLatin1(NevekRekord::FileName), 2, chosen);
        auto window = open();
        window->tabs()->setCurrentIndex(7);
        // Chooses the payer by record number, counted from 1 as in the two writes above.
        window->Rekordszam = 2;
        kozos().AktNevek = payer("Batch Béla", "Győr", "Ipar u. 9.", "9000");  // left by a batch print
        // These fields hold the payer's address as the forms show it. "1051 Budapest" joins the
        // postcode and the town, which the record keeps apart, so it can be told from the record's
        // own "Budapest".
        window->setText("txCim3_1", QStringLiteral("1051 Budapest"));
        window->setText("txCim3_2", QStringLiteral("Fő utca 1."));
        window->setText("txtIratCimzettIrszam", QStringLiteral("1051"));
        return window;
    }

    // Set up anew for each test, before its body runs, so openOnTheCard can write it and the test
    // can compare with it.
    const NevekRekord chosen = payer("Kovács Péter", "Budapest", "Fő utca 1.", "1051");
};

TEST_F(CardPartySwap, TickedMakesTheConstantPartyTheAddresseeAndThePayerTheRecipient)
{
    auto window = openOnTheCard(-1);
    window->setValue("chkCimzettCsereUlap", 1);

    // The card's front takes the recipient from the payer's record, with town and postcode apart,
    // while its back expects the joined "1051 Budapest". In txUCim the padded postcode is followed
    // by a comma, giving "672 , Szeged", unlike the money order's line.
    const std::pair<const char*, QString> fields[] = {
        {"txUNev", "Posta Zrt."},
        {"txUCim", QString::fromUtf8("672 , Szeged, Kárász u. 2.")},
        {"lbUNev", chosen.Nev.text()},
        {"lbUCim", chosen.Cim.text()},
        {"lbUHelyseg", chosen.Helyseg.text()},
        {"lbUIrszam", chosen.Irszam.text()},
        {"lbUNevHatul", chosen.Nev.text()},
        {"lbUHelysegHatul", "1051 Budapest"},
        {"lbUCimHatul", QString::fromUtf8("Fő utca 1.")},
        {"lbUIrszamHatul", "1051"},
    };
    for (const auto& [name, expected] : fields)
        EXPECT_EQ(window->text(QLatin1String(name)), expected) << name;
}

// Unticked, the amount goes to the constant party as the tab shows it: by address or by bank account.
TEST_F(CardPartySwap, UntickedMakesThePayerTheAddresseeAndTheConstantPartyTheRecipient)
{
    // The same three fields serve both ways of addressing: town, street and postcode for -1, or
    // the bank's name, the account number and the bank's postcode for 0.
    const struct {
        Flag addressing;
        const char *town, *street, *postcode;
    } cases[] = {{-1, "Szeged", "Kárász u. 2.", "672 "}, {0, "OTP Bank", "11111111-22222222", "1051"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.addressing);
        // Each case opens a window of its own, after the settings were written again with its
        // addressing.
        auto window = openOnTheCard(c.addressing);
        // Ticked first, so that unticking is a real change; the roles must then be fully
        // exchanged, with nothing left from the ticked state.
        window->setValue("chkCimzettCsereUlap", 1);
        window->setValue("chkCimzettCsereUlap", 0);

        EXPECT_EQ(window->text("txUNev"), chosen.Nev.text());
        // Made of the two address fields of the form with a comma between them: "1051 Budapest"
        // and "Fő utca 1.".
        EXPECT_EQ(window->text("txUCim"), QString::fromUtf8("1051 Budapest, Fő utca 1."));
        EXPECT_EQ(window->text("lbUNevHatul"), chosen.Nev.text());
        EXPECT_EQ(window->text("lbUNev"), "Posta Zrt.");
        EXPECT_EQ(window->text("lbUHelyseg"), QString::fromUtf8(c.town));
        EXPECT_EQ(window->text("lbUCim"), QString::fromUtf8(c.street));
        EXPECT_EQ(window->text("lbUIrszam"), QString::fromUtf8(c.postcode));
    }
}

TEST_F(CardPartySwap, WithoutAChosenPayerThePayersFieldsAreEmpty)
{
    auto window = openOnTheCard(-1);
    // Record number 0 means that no payer is chosen. Record 1 and the payer left in memory are
    // still there, and neither may be used in its place.
    window->Rekordszam = 0;
    window->setValue("chkCimzettCsereUlap", 1);
    // Trimmed before comparing, so a field holding only padding spaces counts as empty.
    EXPECT_EQ(window->text("lbUNev").trimmed(), "");
    EXPECT_EQ(window->text("lbUNevHatul").trimmed(), "");
    // The constant party comes from the settings, so it is filled in even without a payer.
    EXPECT_EQ(window->text("txUNev"), "Posta Zrt.");
}

}  // namespace
}  // namespace lorvanta::test
