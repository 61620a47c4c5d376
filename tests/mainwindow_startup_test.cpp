// Start-up, activation, closing and the tab switch of the main window.

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>

#include "common/controls.h"
#include "common/numbers.h"
#include "database/textlists.h"
#include "mainwindow/controlfactory.h"
#include "mainwindow_support.h"

namespace lorvanta::test {
namespace {

// The first four boxes follow FeladoFelkover[0] to [3] and the other five CimzettFelkover[0] to
// [4], so chkFKCNev2 comes last although its name suggests a place next to chkFKCNev.
const QString EnvelopeBoldBoxes[] = {"chkFKFNev", "chkFKFCim1", "chkFKFCim2", "chkFKFIrsz", "chkFKCNev",
                                     "chkFKCCim1", "chkFKCCim2", "chkFKCIrsz", "chkFKCNev2"};

// Googletest builds a new object of this class for each test, so no test starts with the window or
// the queued answers of another.
class MainWindowStartup : public ::testing::Test, public MainWindowFixture {};

// Nothing is written before the window opens, so what shows here are the values used when no
// record is stored.
TEST_F(MainWindowStartup, AFirstStartInAnEmptyFolderShowsTheDocumentedStates)
{
    auto window = openShown();

    for (const char* name : {"Set.dat", "boritek.dat", "CimkeSetup.dat", "Betutip.dat", "Betumeret.dat",
                             "Kepment.dat", "nevek1.dat", "Kozlem.dat", "Jogcimek.dat", "Jogcimek2.dat"})
        EXPECT_TRUE(exists(QLatin1String(name))) << name;
    EXPECT_EQ(bytes("Set.dat").size(), Beallitas::Length);  // the tab switch stored tab 0

    const std::pair<const char*, const char*> texts[] = {
        {"txtLeft", "5"},   {"txtTop", "5"},   {"txtOszlop", "2"}, {"txtSor", "6"},
        {"txtSzeles", "0"}, {"txtMagas", "0"}, {"lbKinyomottCimkeNum", "0"},
        {"lbXpoz", "20"},   {"lbYpoz", "48"},  {"Combo2", "Teszt nyomtató 1"}};  // the picture's own place
    // The expected texts are UTF-8 bytes, so the printer name with its accented letter has to go
    // through fromUtf8().
    for (const auto& [name, shown] : texts)
        EXPECT_EQ(window->text(QLatin1String(name)), QString::fromUtf8(shown)) << name;
    EXPECT_EQ(window->comboBox("Combo2")->currentIndex(), 0);
    EXPECT_TRUE(window->selected("opPrinter(0)"));
    EXPECT_FALSE(window->selected("opPrinter(1)"));
    EXPECT_TRUE(window->selected("OpB1"));
    EXPECT_FALSE(window->selected("opAllando(0)"));  // a group may have none selected
    EXPECT_FALSE(window->selected("opAllando(1)"));
    EXPECT_EQ(window->tabs()->currentIndex(), 0);
    for (const QString& box : EnvelopeBoldBoxes)
        EXPECT_EQ(window->value(box), 0) << box.toStdString();
    // With no fonts stored, the five lines differ in how they show it: the font name is empty,
    // while the size reads "0".
    for (int line = 0; line < 5; ++line) {
        EXPECT_EQ(window->text(FrmLorvanta::indexed("ComboBetuTipus1", line)), "");
        EXPECT_EQ(window->text(FrmLorvanta::indexed("ComboBetuSize", line)), "0");
    }
    // The list is ordered as text, not by number, which puts "10" before "3". Code that picks a
    // row by index has to allow for this.
    const QStringList rows = controls::listTexts(window->comboBox("txtSor"));
    EXPECT_EQ(rows, QStringList({"10", "3", "4", "5", "6", "7", "8", "9"}));
    EXPECT_EQ(window->comboBox("txtOszlop")->count(), 4);

    // Right after start
    EXPECT_FALSE(window->button("cmdModosit")->isEnabled());
    EXPECT_FALSE(window->button("cmdDel")->isEnabled());
    EXPECT_FALSE(window->button("cmdOsszegek")->isEnabled());
    // isHidden() reads the button's own flag, so the result does not depend on which tab is
    // current.
    EXPECT_TRUE(window->button("cmdCsPrint")->isHidden());
    for (const char* box : {"txCim1", "txCim2", "txNev3", "txIrszam", "txtBoritekCimzettNev",
                            "txtBoritekCimzettNev2"})
        EXPECT_TRUE(window->control(QLatin1String(box))->isEnabled()) << box;  // enabled by activation
}

// Returned by value, so each test can alter its copy. The fields do not share one way of writing
// "on": the option pairs and BefizAzonMasolasa use -1, while fields such as VisszaCimNyomtatas and
// KepNyomtatas hold the check box value 1.
Beallitas storedOptions()
{
    Beallitas settings;
    settings.NyomtatoIndex = 1;
    settings.TertiPosta = QStringLiteral("Győr 1");
    settings.VisszaCimNyomtatas = 1;
    settings.FeladoNyomtatas = 1;
    settings.FeladoAzonos = 1;
    settings.IratErtesites = QStringLiteral("É2");
    settings.ListaSorrend = 1;
    settings.KepNyomtatas = 1;
    settings.AllandoCimzett = 0;
    settings.AllandoFelado = -1;
    settings.BefizAzonMasolasa = -1;
    settings.AlapNyomtato = -1;
    settings.BoritekTipus = 2;
    // Tab 5 differs from tab 0, where a start without stored options ends, so a test can tell that
    // the value was read.
    settings.UtolsoFul = 5;
    settings.Vkorrekcio = -3;
    settings.AutMappa = QStringLiteral("/tmp/import");
    settings.BetuMeret1 = 12;
    return settings;
}

// The four records are written before the window opens, since it is the start that carries them to
// the controls.
TEST_F(MainWindowStartup, StoredOptionsReachTheirControls)
{
    writeSettings(storedOptions());
    BoritekBeallitas envelope;
    // Index 1 belongs to chkFKFCim1, and index 4 of the other array to chkFKCNev2. One tick in
    // each array, next to a box that stays empty, shows that the indexes are not shifted.
    envelope.FeladoFelkover[1] = -1;
    envelope.CimzettFelkover[4] = -1;
    writeSettings(envelope);
    BetuTipusok fonts;
    fonts.BetuTipus[2] = QStringLiteral("Arial");
    writeSettings(fonts);
    BetuMeretek sizes;
    sizes.BetuMeret[0] = 14;
    writeSettings(sizes);

    auto window = openShown();
    EXPECT_EQ(window->comboBox("Combo2")->currentIndex(), 1);
    EXPECT_EQ(window->text("txtTertiPosta"), QString::fromUtf8("Győr 1"));
    EXPECT_EQ(window->value("chkVisszaCimPrint(0)"), 1);
    EXPECT_EQ(window->value("chkVisszaCimPrint(2)"), 1);
    EXPECT_EQ(window->text("txtIratErtesites"), QString::fromUtf8("É2"));
    EXPECT_EQ(window->value("chkKepPrint"), 1);
    EXPECT_FALSE(window->selected("opAllando(0)"));
    EXPECT_TRUE(window->selected("opAllando(1)"));
    // The stored -1 becomes the tick value 1 here. VisszaCimNyomtatas gets no such conversion: the
    // next test stores -1 there and the box stays empty.
    EXPECT_EQ(window->value("chkBefAzonMasolasa"), 1);
    EXPECT_TRUE(window->selected("opPrinter(1)"));
    EXPECT_TRUE(window->selected("OpB2"));
    // The label's text follows the envelope type: the stored 2 selects OpB2 and names the C5
    // envelope.
    EXPECT_EQ(window->text("Label3(4)"), QString::fromUtf8("C5 boríték"));
    EXPECT_EQ(window->tabs()->currentIndex(), 5);
    // The settings dialog numbers its tabs differently from the window: window tab 5 belongs to
    // settings tab 4, tab 1 to 1 and tab 4 to 0.
    EXPECT_EQ(kozos().BeallitasFul, 4);
    EXPECT_EQ(window->value("chkFKFCim1"), 1);
    EXPECT_EQ(window->value("chkFKCNev2"), 1);
    EXPECT_EQ(window->value("chkFKFNev"), 0);
    EXPECT_EQ(window->text("ComboBetuTipus1(2)"), "Arial");
    EXPECT_EQ(window->text("ComboBetuSize(0)"), "14");
}

// Each stored value lies outside what its control accepts. The window must open all the same, and
// must not fall back to the nearest allowed value.
TEST_F(MainWindowStartup, ValuesTheControlsCannotTakeLeaveThemAsTheyWere)
{
    Beallitas settings;
    settings.NyomtatoIndex = 7;    // beyond the three printers
    settings.VisszaCimNyomtatas = -1;  // a check box cannot take -1
    settings.UtolsoFul = 9;        // beyond the eight tabs
    settings.BoritekTipus = 4;     // no such envelope
    writeSettings(settings);

    auto window = openShown();
    // Not the last printer's name: no printer is where a print would go.
    EXPECT_EQ(window->text("Combo2"), QStringLiteral("A kijelölt nyomtató nincs telepítve"));
    // Index -1 means that no row is selected, so the text above stands in the box without
    // belonging to an installed printer.
    EXPECT_EQ(window->comboBox("Combo2")->currentIndex(), -1);
    EXPECT_EQ(window->value("chkVisszaCimPrint(0)"), 0);
    EXPECT_EQ(window->tabs()->currentIndex(), 2);  // the tab the window was created with
    // With an unknown envelope type none of the three options is selected, not even OpB1, which a
    // first start selects.
    EXPECT_FALSE(window->selected("OpB1"));
    EXPECT_FALSE(window->selected("OpB2"));
    EXPECT_FALSE(window->selected("OpB3"));
}

// Closing stores exactly the window's options; every other byte of both files stays.
TEST_F(MainWindowStartup, ClosingStoresTheOptionsAndKeepsEveryOtherByte)
{
    // The value -1 switches on the saving of five fields at exit, and 0 leaves those five as
    // stored. All the other options are stored in both rounds.
    for (const qint16 saveOnExit : {qint16(-1), qint16(0)}) {
        SCOPED_TRACE(saveOnExit);
        Beallitas before = storedOptions();
        before.KilepeskorMentes = saveOnExit;
        writeSettings(before);
        BoritekBeallitas envelopeBefore;
        // None of the controls changed below belongs to this name or to the size that follows, so
        // both must come through the rewriting of boritek.dat untouched.
        envelopeBefore.FeladoNev = QStringLiteral("Kiss Anna");
        envelopeBefore.Meretek[2].CimzettX = 95;
        writeSettings(envelopeBefore);

        auto window = openShown();
        // The controls below are moved away from what storedOptions() put in them, so an option
        // that is not stored shows up as a difference in the bytes.
        window->setText("txtTertiPosta", QStringLiteral("Pécs 2"));
        window->setText("txtIratErtesites", QStringLiteral("X"));
        window->setValue("chkVisszaCimPrint(0)", 0);
        window->setValue("chkListaSorren", 0);
        window->setSelected("OpB3", true);
        window->setSelected("OpOrientacioFekvo", true);
        window->setValue("chkKepPrint", 0);
        window->setSelected("opAllando(0)", true);
        window->setValue("chkBefAzonMasolasa", 0);
        window->setSelected("opPrinter(0)", true);
        window->setValue("chkFKCIrsz", 1);
        // Closing the window is what writes both files, so they are read only after this call.
        window->close();

        // Built in a lambda called on the spot so that the result can be const. It starts from the
        // stored record, so whatever is not named here is expected to stay as it was.
        const Beallitas expected = [&] {
            Beallitas e = before;
            // The start selected tab 5 from the stored options and nothing below switches away, so
            // the stored tab keeps its value.
            e.UtolsoFul = 5;
            if (saveOnExit == -1) {
                e.TertiPosta = QStringLiteral("Pécs 2");
                e.IratErtesites = QStringLiteral("X");
                e.VisszaCimNyomtatas = 0;
                e.FeladoNyomtatas = 1;
                // FeladoAzonos is expected to become 0 although no statement above sets a control
                // under that name.
                e.FeladoAzonos = 0;
            }
            e.ListaSorrend = 0;
            e.BoritekTipus = 3;
            e.FekvoTajolas = 1;
            e.KepNyomtatas = 0;
            // The option pairs are stored as -1 for the selected one and 0 for the other;
            // selecting opAllando(0) therefore turns both fields round.
            e.AllandoCimzett = -1;
            e.AllandoFelado = 0;
            e.BefizAzonMasolasa = 0;
            e.AlapNyomtato = 0;
            return e;
        }();
        // Comparing the encoded record with the whole file also catches a change in a field that
        // no control shows, or a file of another length.
        EXPECT_EQ(bytes("Set.dat"), encodeRecord(expected));

        BoritekBeallitas envelopeExpected = envelopeBefore;
        // Ticking chkFKCIrsz is the single change to the envelope record. It is stored as -1
        // although the check box itself holds 1.
        envelopeExpected.CimzettFelkover[3] = -1;
        EXPECT_EQ(bytes("boritek.dat"), encodeRecord(envelopeExpected));
    }
}

// Both answers are given to the same window: No has to leave it usable, so that the question can
// be asked a second time.
TEST_F(MainWindowStartup, TheExitQuestionClosesUnlessAnsweredNo)
{
    auto window = openShown();
    const QByteArray settingsBefore = bytes("Set.dat");
    // Leaves the window with a changed option, so the two answers can be told apart by what is
    // stored.
    window->setValue("chkListaSorren", 0);

    // The question is asked and answered while trigger() runs, so the answer has to be in the
    // queue beforehand.
    dialogs.queueAnswer(MsgAnswer::No);
    window->menuItem("mnuKilep")->trigger();
    ASSERT_EQ(dialogs.messages().size(), 1);
    const MessageCall& question = dialogs.messages().front();
    EXPECT_EQ(question.text, QStringLiteral("Biztos hogy Befejezed?\r\n\r\n"));
    EXPECT_EQ(question.title, QStringLiteral(" Kilépés "));
    EXPECT_EQ(question.buttons, MsgButtons::YesNo);
    EXPECT_EQ(question.icon, MsgIcon::Question);
    EXPECT_TRUE(window->isVisible());
    // After No nothing may be written, not even the option changed above.
    EXPECT_EQ(bytes("Set.dat"), settingsBefore);

    dialogs.queueAnswer(MsgAnswer::Yes);
    window->menuItem("mnuKilep")->trigger();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(readSettings<Beallitas>().ListaSorrend, 0);
}

// Every preview file gets a colour of its own, so the preview shows which one was loaded.
class PreviewFiles {
public:
    explicit PreviewFiles(const TempProgramFolder& folder)
    {
        const char* const names[] = {"csekkkepallo.jpg", "csekkkepfekvo.jpg", "Tertikepallo.jpg",
                                     "Tertikepfekvo.jpg", "cimkekep.jpg", "RcsekkkepFekvo.png"};
        // The hues run 0, 50, 100, 150, 200, 250. shown() accepts a difference below 10, so one
        // colour cannot match two files. A seventh or eighth name would still fit below 360 with
        // this step, a ninth would not.
        int hue = 0;
        for (const char* name : names) {
            QImage picture(40, 30, QImage::Format_RGB32);
            const QColor colour = QColor::fromHsv(hue, 255, 255);
            picture.fill(colour);
            // PNG keeps the colour exactly. The files named .jpg hold PNG data too, so a preview
            // appears only if the loader goes by the content.
            picture.save(folder.file(QLatin1String(name)), "PNG");
            m_colours.insert(QString::fromLatin1(name), colour);
            hue += 50;
        }
    }
    // Gives the name of the file whose colour is shown, an empty string when there is no picture,
    // and "?" when a picture is there but matches none of the files.
    QString shown(const FrmLorvanta& window) const
    {
        const QPixmap pixmap = window.label("Picture2")->pixmap();
        if (pixmap.isNull())
            return {};
        // The pixel in the middle is well away from the edges, where scaling could blend in
        // another colour.
        const QColor centre = pixmap.toImage().pixelColor(pixmap.width() / 2, pixmap.height() / 2);
        for (auto it = m_colours.begin(); it != m_colours.end(); ++it) {
            if (qAbs(it.value().hue() - centre.hue()) < 10)
                return it.key();
        }
        return QStringLiteral("?");
    }

private:
    QMap<QString, QColor> m_colours;
};

TEST_F(MainWindowStartup, ATabSwitchStoresTheTabAndShowsThePreviewOfTheFeed)
{
    // The files have to be in the folder before the window opens, because the first preview is
    // already expected right after that.
    const PreviewFiles previews(folder);
    auto window = openShown();
    EXPECT_EQ(previews.shown(*window), "csekkkepallo.jpg");

    window->setSelected("OpOrientacioFekvo", true);
    // The preview follows the feed option at once, without a tab switch.
    EXPECT_EQ(previews.shown(*window), "csekkkepfekvo.jpg");

    window->tabs()->setCurrentIndex(1);
    EXPECT_EQ(readSettings<Beallitas>().UtolsoFul, 1);
    EXPECT_EQ(kozos().BeallitasFul, 1);
    EXPECT_EQ(previews.shown(*window), "Tertikepfekvo.jpg");
    // The preview depends on both the tab and the feed: the option keeps its value across the tab
    // switch, so the landscape picture came first here.
    window->setSelected("OpOrientacioAllo", true);
    EXPECT_EQ(previews.shown(*window), "Tertikepallo.jpg");

    // The label tab selects "Álló" and switches "Fekvő" off; the next tab switches it on again.
    window->setSelected("OpOrientacioFekvo", true);
    window->tabs()->setCurrentIndex(4);
    EXPECT_EQ(readSettings<Beallitas>().UtolsoFul, 4);
    EXPECT_EQ(kozos().BeallitasFul, 0);
    EXPECT_TRUE(window->selected("OpOrientacioAllo"));
    EXPECT_FALSE(window->option("OpOrientacioFekvo")->isEnabled());
    EXPECT_EQ(previews.shown(*window), "cimkekep.jpg");

    // A missing or unreadable preview leaves the preview empty and the program running.
    window->tabs()->setCurrentIndex(6);
    EXPECT_TRUE(window->option("OpOrientacioFekvo")->isEnabled());
    // Leaving the label tab enables "Fekvő" again but does not select it: the choice made before
    // the visit is not brought back.
    EXPECT_TRUE(window->selected("OpOrientacioAllo"));
    EXPECT_EQ(previews.shown(*window), "");
    window->setSelected("OpOrientacioFekvo", true);  // a PNG under a .png name, not the .jpg asked for
    EXPECT_EQ(previews.shown(*window), "");
}

TEST_F(MainWindowStartup, TabsShowTheFixedPartiesOfTheirForms)
{
    TertiBeallitas receipt;
    receipt.VisszakuldNev = QStringLiteral("Hivatal");
    // The blank in front must not reach the label: the postcode is trimmed and then joined to the
    // town with one blank, giving "9021 " and the town.
    receipt.VisszakuldIrsz = QStringLiteral(" 9021");
    receipt.VisszakuldCim1 = QStringLiteral("Győr");
    receipt.VisszakuldCim2 = QStringLiteral("Fő tér 1.");
    writeSettings(receipt);
    RcsekkBeallitas party;
    party.AllandoNev = QStringLiteral(" Alapítvány ");
    party.AllandoIrszam = QStringLiteral("1051");
    party.AllandoHelyseg = QStringLiteral("Budapest");
    party.AllandoCim = QStringLiteral("Nádor u. 5.");
    party.CimMegadas = 1;  // not -1: the bank account shows
    party.BankNum = QStringLiteral("11111111-22222222");
    party.BankNeve = QStringLiteral("Bank");
    party.BankIrsz = QStringLiteral("1000");
    writeSettings(party);

    auto window = openShown();
    // A text typed by hand, which may be replaced only when chkVisszaCimPrint(2) is ticked.
    window->setText("txtIratFelado(0)", QStringLiteral("kézzel"));
    window->tabs()->setCurrentIndex(5);
    EXPECT_EQ(window->text("lbIratFeladoNev"), receipt.VisszakuldNev.text());
    EXPECT_EQ(window->text("lbIratFeladoCim1"), QStringLiteral("9021 ") + receipt.VisszakuldCim1.text());
    EXPECT_EQ(window->text("txtIratFelado(0)"), QString::fromUtf8("kézzel"));  // unticked: unchanged
    window->setValue("chkVisszaCimPrint(2)", 1);
    // The fields are filled by the switch to their tab. Tab 5 is already current and selecting it
    // again would signal no change, so the test goes to another tab and comes back.
    window->tabs()->setCurrentIndex(1);
    EXPECT_EQ(window->text("lbSajatCim2_1"), QStringLiteral("9021 ") + receipt.VisszakuldCim1.text());
    window->tabs()->setCurrentIndex(5);
    EXPECT_EQ(window->text("txtIratFelado(0)"), receipt.VisszakuldNev.text());

    window->tabs()->setCurrentIndex(7);
    EXPECT_EQ(window->text("lbUNev"), QString::fromUtf8("Alapítvány"));
    EXPECT_EQ(window->text("lbUCim"), QStringLiteral("11111111-22222222"));
    EXPECT_EQ(window->text("lbUHelyseg"), QStringLiteral("Bank"));
    // isVisibleTo() asks whether the button would show together with the window, whatever the
    // state of the window itself.
    EXPECT_TRUE(window->button("cmdPrint")->isVisibleTo(window.get()));
}

// Texts are added both before the window opens and while it is open, so the first reading and a
// later reloading are both seen.
TEST_F(MainWindowStartup, ActivationReloadsTheTextLists)
{
    SzovegRekord member;
    textlists::addText(QLatin1String(textlists::KozlemFile), QStringLiteral("Tagdíj 26"), member);
    textlists::addText(QLatin1String(textlists::JogcimFile), QStringLiteral("  Tagdíj 26"), member);
    textlists::addText(QLatin1String(textlists::Jogcim2File), QStringLiteral("  Fiz. hat.:"), member);
    textlists::addText(QLatin1String(textlists::Jogcim2File), QStringLiteral("Fiz. hat.: május"), member);

    auto window = openShown();
    QComboBox* notices = window->comboBox("Kozlemeny1");
    ASSERT_EQ(notices->count(), 2);
    EXPECT_EQ(notices->itemText(0), "");
    // The notice is filled up with blanks to 25 characters: the text has 9 and 16 follow. Row 0 is
    // an empty notice that was not in the file, which makes two rows from one stored text.
    EXPECT_EQ(notices->itemText(1), QString::fromUtf8("Tagdíj 26") + QString(16, u' '));
    // This list has no empty row in front, and the two leading blanks of the stored text are gone.
    EXPECT_EQ(window->comboBox("txtJogcim1")->itemText(0), QString::fromUtf8("Tagdíj 26"));
    QComboBox* titles = window->comboBox("txtJogcim2");
    ASSERT_EQ(titles->count(), 2);
    // A text that ends with "Fiz. hat.:" is completed with the date ten days ahead. The second one
    // has its own words after the colon and is shown as stored.
    EXPECT_EQ(titles->itemText(0),
              QStringLiteral("Fiz. hat.:") + numbers::shortDate(QDate::currentDate().addDays(10)));
    EXPECT_EQ(titles->itemText(1), QStringLiteral("Fiz. hat.: május"));

    // A typed text is emptied at the next activation, and a new list text shows.
    window->setText("txtJogcim1", QStringLiteral("kézzel"));
    textlists::addText(QLatin1String(textlists::JogcimFile), QStringLiteral("Adomány"), member);
    // Called directly, which spares this test a second window; the next tests reach the same
    // reloading through real activation.
    window->Form_Activate();
    EXPECT_EQ(window->text("txtJogcim1"), "");
    EXPECT_EQ(window->comboBox("txtJogcim1")->count(), 2);
}

// Activation follows another window of the program, not a message box or another dialog.
TEST_F(MainWindowStartup, ComingBackFromAProgramWindowIsAnActivation)
{
    auto window = openShown();
    QApplication::setActiveWindow(window.get());
    SzovegRekord member;
    // Added after the window has opened, so the list box stays empty until an activation reloads
    // it. The row count thus tells whether one took place.
    textlists::addText(QLatin1String(textlists::JogcimFile), QStringLiteral("Adomány"), member);

    // Both visits run through the same steps and differ only in the object name of the other
    // window, so the name alone decides between them. Events are processed after each change of
    // the active window, so that it is noticed before the next one.
    const auto visitAndComeBack = [&](const QString& otherWindowName) {
        QDialog other;
        other.setObjectName(otherWindowName);
        other.show();
        QApplication::setActiveWindow(&other);
        QApplication::processEvents();
        QApplication::setActiveWindow(window.get());
        QApplication::processEvents();
    };
    // The text is already in the file, yet the box stays at 0 rows: coming back from a message box
    // must not empty what the user typed.
    visitAndComeBack(QStringLiteral("qt_messagebox"));
    EXPECT_EQ(window->comboBox("txtJogcim1")->count(), 0);
    visitAndComeBack(QStringLiteral("frmJogcimek"));
    EXPECT_EQ(window->comboBox("txtJogcim1")->count(), 1);

    // A window closed with exec() is gone before the main window is active again.
    textlists::addText(QLatin1String(textlists::JogcimFile), QStringLiteral("Tagdíj"), member);
    {
        // The inner block destroys the dialog before the main window is activated. What was
        // visited can then no longer be asked of the dialog itself and must be known from earlier.
        QDialog browser;
        browser.setObjectName(QStringLiteral("kep_browse"));
        browser.show();
        QApplication::setActiveWindow(&browser);
        QApplication::processEvents();
    }
    QApplication::setActiveWindow(window.get());
    QApplication::processEvents();
    EXPECT_EQ(window->comboBox("txtJogcim1")->count(), 2);
}

// "&Beállítások" opens the settings dialog on the form type's tab; closing it is an activation.
TEST_F(MainWindowStartup, TheSettingsMenuOpensTheDialogOnTheTabsFormType)
{
    auto window = openShown();
    QApplication::setActiveWindow(window.get());
    window->tabs()->setCurrentIndex(6);
    SzovegRekord member;
    textlists::addText(QLatin1String(textlists::JogcimFile), QStringLiteral("Adomány"), member);

    // The value -1 is not a tab index, so it would remain if the dialog did not open or had no
    // tabs.
    int shownTab = -1;
    // Queued before the menu is triggered, because the dialog holds up trigger() until it is
    // closed. The timer fires inside the dialog's own event loop, reads the tab and closes it.
    // Capturing shownTab by reference is valid because the timer runs before this test returns.
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->objectName(), "frmSetup");
        if (auto* tabs = dialog->findChild<QTabWidget*>())
            shownTab = tabs->currentIndex();
        QApplication::setActiveWindow(dialog);
        QApplication::processEvents();
        dialog->close();
    });
    window->menuItem("mnuSetup")->trigger();
    QApplication::setActiveWindow(window.get());
    QApplication::processEvents();
    // Window tab 6 belongs to settings tab 5.
    EXPECT_EQ(shownTab, 5);
    EXPECT_EQ(window->comboBox("txtJogcim1")->count(), 1);
}

// The label tab lays its cells out from the boxes and, with no grid stored, stores the one shown.
TEST_F(MainWindowStartup, TheFirstVisitToTheLabelTabStoresTheShownGrid)
{
    auto window = openShown();
    window->tabs()->setCurrentIndex(4);
    const CimkeBeallitas grid = readSettings<CimkeBeallitas>();
    EXPECT_EQ(grid.Oszlop, 2);
    EXPECT_EQ(grid.Sor, 6);
    EXPECT_EQ(grid.Szeles, Fixed::fromWhole(105));
    // Raw values count ten-thousandths: 495000 is 49.5, the sheet height of 297 mm divided by 6
    // rows. The width of 105 is 210 mm divided by 2 columns.
    EXPECT_EQ(grid.Magas, Fixed::fromRaw(495000));
    EXPECT_EQ(grid.BalMargo, Fixed::fromWhole(5));
    EXPECT_EQ(grid.FelsoMargo, Fixed::fromWhole(5));
    // Forty cells exist whatever the grid is. With 2 x 6 the first 12 show and the other 28 are
    // hidden.
    for (int cell = 1; cell <= 40; ++cell)
        EXPECT_EQ(window->control(FrmLorvanta::indexed("chkCimke1", cell))->isVisibleTo(window.get()), cell <= 12)
            << cell;

    // A second visit does not press the save button again.
    QFile::remove(folder.file("CimkeSetup.dat"));
    // A grid that differs from the 2 columns in the window. If the second visit stored what is
    // shown, the file would hold 2 again.
    writeSettings(CimkeBeallitas{.Magas = {}, .Szeles = {}, .FelsoMargo = {}, .BalMargo = {}, .Oszlop = 3, .Sor = 3});
    window->tabs()->setCurrentIndex(0);
    window->tabs()->setCurrentIndex(4);
    EXPECT_EQ(readSettings<CimkeBeallitas>().Oszlop, 3);
}

// The grid texts are typed into the boxes as they are, so a case can also hold something that is
// not a number.
struct GridCase {
    const char* columns;
    const char* rows;
    int cells;           // visible
    int widthTwips;      // of cell 1, 0: unchanged
    int heightTwips;
    const char* width;   // txtSzeles afterwards
    const char* height;  // txtMagas afterwards
};

TEST_F(MainWindowStartup, TheTabSwitchSizesTheCellsByTheGrid)
{
    // The sheet is 210 x 297 mm: 210 / 3 = 70 and 297 / 8 = 37.125. In the last case "x" is no
    // column count, so no cell shows and the zeros skip the size checks.
    const GridCase cases[] = {
        {"1", "3", 3, 3390, 1565, "210", "99"},
        {"3", "8", 24, 1130, 587, "70", "37.125"},
        {"x", "6", 0, 0, 0, nullptr, nullptr},
    };
    auto window = openShown();
    window->tabs()->setCurrentIndex(4);  // stores the 2 x 6 grid
    for (const GridCase& grid : cases) {
        SCOPED_TRACE(grid.columns + std::string("x") + grid.rows);
        // Leaves the label tab first, since typing into the boxes does not lay out the cells here;
        // the switch back to tab 4 does.
        window->tabs()->setCurrentIndex(0);
        window->setText("txtOszlop", QLatin1String(grid.columns));
        window->setText("txtSor", QLatin1String(grid.rows));
        window->tabs()->setCurrentIndex(4);
        // Goes up to 24, the most cells of any case, so a smaller grid must also have hidden those
        // left over from a larger one.
        for (int cell = 1; cell <= 24; ++cell)
            EXPECT_EQ(window->control(FrmLorvanta::indexed("chkCimke1", cell))->isVisibleTo(window.get()),
                      cell <= grid.cells)
                << cell;
        if (grid.widthTwips) {
            const QSize size = window->control("chkCimke1(1)")->size();
            EXPECT_EQ(size, QSize(make::px(grid.widthTwips), make::px(grid.heightTwips)));
            // The box may show a decimal comma or a point, so both sides are compared as numbers.
            // The expected text is written with a point.
            EXPECT_EQ(numbers::val(window->text("txtSzeles"), numbers::displayedDecimalPoint()),
                      numbers::val(QLatin1String(grid.width)));
            EXPECT_EQ(numbers::val(window->text("txtMagas"), numbers::displayedDecimalPoint()),
                      numbers::val(QLatin1String(grid.height)));
        }
    }
}

TEST_F(MainWindowStartup, TheGridSaveRefusesTooManyColumnsOrRowsAndClampsToFortyCells)
{
    auto window = openShown();
    window->tabs()->setCurrentIndex(4);
    // Taken after the visit that stores the first grid, so a refused save can be compared with a
    // file that exists.
    const QByteArray stored = bytes("CimkeSetup.dat");

    // Each pair is one step over a limit: 4 columns and 10 rows are still accepted below.
    for (const auto& [columns, rows] : {std::pair{"5", "6"}, std::pair{"2", "11"}}) {
        window->setText("txtOszlop", QLatin1String(columns));
        window->setText("txtSor", QLatin1String(rows));
        window->button("cmdCimkeMeretRogzites")->click();
        EXPECT_EQ(dialogs.messages().last().title, QStringLiteral("Figyelem!"));
        EXPECT_EQ(dialogs.messages().last().icon, MsgIcon::Information);
        EXPECT_EQ(bytes("CimkeSetup.dat"), stored);
    }

    // The largest grid accepted, 4 x 10, needs exactly the forty cells that exist.
    window->setText("txtOszlop", QStringLiteral("4"));
    window->setText("txtSor", QStringLiteral("10"));
    window->button("cmdCimkeMeretRogzites")->click();
    for (int cell = 1; cell <= 40; ++cell)
        EXPECT_TRUE(window->control(FrmLorvanta::indexed("chkCimke1", cell))->isVisibleTo(window.get()));
    // 297 mm / 10 rows = 29.7, which is 297000 in ten-thousandths.
    EXPECT_EQ(readSettings<CimkeBeallitas>().Magas, Fixed::fromRaw(297000));

    window->setText("txtSor", QStringLiteral("8"));
    window->button("cmdCimkeMeretRogzites")->click();
    // Saving a grid of 8 rows sets the top margin itself: the box showed 5 at the start, and both
    // the box and the file hold 3 afterwards.
    EXPECT_EQ(window->text("txtTop"), "3");
    EXPECT_EQ(readSettings<CimkeBeallitas>().FelsoMargo, Fixed::fromWhole(3));
}

TEST_F(MainWindowStartup, EnvelopeSizesSetTheOutlineThePositionsAndThePositionLabels)
{
    BoritekBeallitas envelope;
    // The index is the envelope type, so entry 2 goes with OpB2. The two positions reach kozos()
    // once that option is selected.
    envelope.Meretek[2].FeladoX = 11;
    envelope.Meretek[2].CimzettX = 95;
    writeSettings(envelope);
    KepBeallitas picture;
    picture.Bal = 880;
    picture.Felso = 3100;
    picture.Szelesseg = Fixed::fromWhole(1900);
    picture.Magassag = Fixed::fromWhole(1200);
    writeSettings(picture);

    auto window = openShown();
    EXPECT_EQ(window->text("lbXpoz"), "20");
    // 3100 / 44 = 70.45, shown as 70. The divisor depends on the envelope, so the same stored
    // place reads 100 after the change to C5, where 3100 / 31 comes out even.
    EXPECT_EQ(window->text("lbYpoz"), "70");  // C6: 3100 / 44
    EXPECT_EQ(window->control<QScrollBar>("HScroll1")->value(), 1900);

    window->setSelected("OpB2", true);
    EXPECT_EQ(window->text("lbYpoz"), "100");  // C5: 3100 / 31
    EXPECT_EQ(window->text("lbXpoz"), "20");
    EXPECT_EQ(kozos().FeladoX, 11);
    EXPECT_EQ(kozos().CimzettX, 95);
    EXPECT_EQ(window->text("lbBoritekSzeles"), "229 mm");
    EXPECT_EQ(window->text("lbBoritekMagas"), "162 mm");
    // The outline is drawn at 10 twips per millimetre: 229 mm give 2290 and 162 mm give 1620.
    EXPECT_EQ(window->control("BoritekMinta")->size(), QSize(make::px(2290), make::px(1620)));

    window->setValue("chkKepPrint", 1);
    // The envelope tab is not current in this test, so isVisible() would be false either way.
    // isHidden() reads the frame's own flag, which the check box switches.
    EXPECT_FALSE(window->control("Frame5")->isHidden());
    window->setValue("chkKepPrint", 0);
    EXPECT_TRUE(window->control("Image3")->isHidden());
    EXPECT_TRUE(window->control("Frame5")->isHidden());
}

// The slider fits a larger picture into S x S keeping its proportions; the printed size is the
// preview size / 543 in centimetres.
TEST_F(MainWindowStartup, ThePictureSizeFollowsTheSlider)
{
    QImage picture(1500, 1000, QImage::Format_RGB32);  // 150 x 100 mm at 10,000 dots per metre
    picture.fill(Qt::darkGreen);
    picture.setDotsPerMeterX(10000);
    picture.setDotsPerMeterY(10000);
    // Saved before the window opens, and asserted because every size below depends on a picture
    // that can be loaded.
    ASSERT_TRUE(picture.save(folder.file("logo.png"), "PNG"));
    KepBeallitas stored;
    stored.Utvonal = folder.file("logo.png");  // padded with blanks to 255 characters
    // Width and height are stored equal although the picture is 3 : 2. The window has to work out
    // the height again as 1900 x 1000 / 1500 = 1266.67.
    stored.Szelesseg = Fixed::fromWhole(1900);
    stored.Magassag = Fixed::fromWhole(1900);
    writeSettings(stored);

    auto window = openShown();
    // 1900 / 543 = 3.4991 and 1266.67 / 543 = 2.3327, kept to four decimals. The labels show them
    // rounded to 3.5 and 2.3.
    EXPECT_EQ(kozos().KepSzeles, Fixed::fromRaw(34991));
    EXPECT_EQ(kozos().KepMagas, Fixed::fromRaw(23327));
    EXPECT_EQ(window->text("lbSzeles"), numbers::oneDecimalFormat(3.5) + " cm");
    EXPECT_EQ(window->text("lbMagas"), numbers::oneDecimalFormat(2.3) + " cm");
    EXPECT_EQ(window->control<QScrollBar>("HScroll1")->maximum(), 14999);
    // The unrounded height is divided by 15 twips per pixel and rounded once: 1266.67 / 15 =
    // 84.44, so 84 pixels.
    EXPECT_EQ(window->control("Image3")->size(), QSize(make::px(1900), qRound(1266.67 / 15)));

    // A picture file that went missing leaves an empty preview of S x S and sizes of 0.
    QFile::remove(folder.file("logo.png"));
    // The picture is read again at activation, which is when the window notices that the file has
    // gone.
    window->Form_Activate();
    EXPECT_EQ(kozos().KepSzeles, Fixed());
    EXPECT_TRUE(window->label("Image3")->pixmap().isNull());
}

// The locale is passed in, so the result does not depend on the machine: 0.4 gives ".4" and 0
// gives ".0", while 12.25 under Hungarian rules has a comma and its half is rounded up to 12,3.
TEST(OneDecimalFormat, HasNoZeroBeforeTheSeparator)
{
    const QLocale c(QLocale::C);
    EXPECT_EQ(numbers::oneDecimalFormat(3.4991, c), "3.5");
    EXPECT_EQ(numbers::oneDecimalFormat(0.4, c), ".4");
    EXPECT_EQ(numbers::oneDecimalFormat(0, c), ".0");
    EXPECT_EQ(numbers::oneDecimalFormat(12.25, QLocale(QLocale::Hungarian)), "12,3");
}

}  // namespace
}  // namespace lorvanta::test
