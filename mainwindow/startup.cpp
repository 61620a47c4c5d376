// Start-up, activation and shutdown of the main window.

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>

#include "common/controls.h"
#include "common/dialogs.h"
#include "common/failurestyle.h"
#include "common/filereplacement.h"
#include "common/fontfamilies.h"
#include "common/kozos.h"
#include "common/listview.h"
#include "common/numbers.h"
#include "common/printer/printer.h"
#include "common/recordfile.h"
#include "database/payerdatabase.h"
#include "database/textlists.h"
#include "mainwindow/controlfactory.h"
#include "print/envelopes/envelopepicture.h"
#include "mainwindow/frmlorvanta.h"

namespace lorvanta {

namespace {

// An upper limit for the height with the frame included; placeOnScreen has it fitted to the
// screen.
constexpr int WindowHeightTwips = 10665;

// A settings flag shown as an option: -1 (any non-zero value) selects it.
bool flagSelects(qint16 flag)
{
    return flag != 0;
}

// The text of a stored number as the program shows it, with the fallback for a zero.
QString shownOrFallback(Fixed value, const char* fallback)
{
    // The test is made on the displayed text, so a value that is shown as 0 counts as zero too. A
    // stored column count of 0 appears as "2", while 3 appears as "3".
    const QString text = numbers::display(value);
    return text == QLatin1String("0") ? QString::fromLatin1(fallback) : text;
}

QString shownOrFallback(qint16 value, const char* fallback)
{
    return shownOrFallback(Fixed::fromWhole(value), fallback);
}

// The bold boxes of the envelope lines and their flags in boritek.dat.
struct BoldBox {
    const char* box;
    bool sender;
    int index;
};
// The index is the place in the stored record, not the line on the form: chkFKCNev2 is the second
// line of the addressee but has index 4. Changing an index makes flags already stored apply to a
// different line.
constexpr BoldBox BoldBoxes[] = {
    {"chkFKFNev", true, 0},   {"chkFKFCim1", true, 1},  {"chkFKFCim2", true, 2},
    {"chkFKFIrsz", true, 3},  {"chkFKCNev", false, 0},  {"chkFKCCim1", false, 1},
    {"chkFKCCim2", false, 2}, {"chkFKCIrsz", false, 3}, {"chkFKCNev2", false, 4},
};

// Returns a reference into the record, so loading and closing share one mapping:
// loadEnvelopeBoldBoxes reads through it and Form_Unload assigns through it.
qint16& boldFlag(BoritekBeallitas& record, const BoldBox& box)
{
    return box.sender ? record.FeladoFelkover[box.index] : record.CimzettFelkover[box.index];
}

// Picture boxes get the widths of their forms at start-up.
struct PictureWidth {
    const char* picture;
    int twips;
};
// The first three widths repeat the sizes in the picture tables of the slip and the receipts, so
// both have to be changed together.
constexpr PictureWidth PictureWidths[] = {{"Picture1", 12240}, {"Picture3", 9555}, {"Picture4", 9300},
                                         {"Picture5", 9645},  {"Picture7", 12060}, {"Picture6", 8325}};

// A Kepment.dat that is missing or was never written reads as zeros: the picture then keeps its place
// below the sender's boxes instead of covering them from the corner.
bool storesAPicture(const KepBeallitas& picture)
{
    // NUL characters are not white space, so trimmed() alone would leave a path of zeros looking
    // like a stored one. A picture at 0, 0 still counts as stored when it has a path.
    return picture.Bal != 0 || picture.Felso != 0 || !picture.Utvonal.trimmed().remove(QChar(0)).isEmpty();
}

}  // namespace

void FrmLorvanta::connectMainReactions()
{
    Printer* const printer = &m_printer;
    connect(tabs(), &QTabWidget::currentChanged, this, guarded(printer, [this](int) { SSTab1_Click(); }));
    // toggled is emitted by the button that goes off as well as by the one that goes on; the test
    // on the flag lets each choice run one handler.
    connect(option(QStringLiteral("OpOrientacioAllo")), &QRadioButton::toggled, this,
            guarded(printer, [this](bool on) {
                if (on)
                    OpOrientacioAllo_Click();
            }));
    connect(option(QStringLiteral("OpOrientacioFekvo")), &QRadioButton::toggled, this,
            guarded(printer, [this](bool on) {
                if (on)
                    OpOrientacioFekvo_Click();
            }));
}

// --- Loading ---------------------------------------------------------------------------------------

void FrmLorvanta::Form_Load()
{
    placeOnScreen();

    // Wraps each statement on its own, so a failure costs that one statement and the window still
    // comes up with the rest. The same pattern is used in the other loading methods and on
    // closing.
    const auto step = [](auto&& statement) { continueOnFailure(statement); };

    for (const PictureWidth& picture : PictureWidths) {
        step([&] {
            QWidget* box = control(QLatin1String(picture.picture));
            box->resize(make::px(picture.twips), box->height());
        });
    }
    step([&] { setText(QStringLiteral("txtTertiDatum"), QString()); });
    step([&] { controls::clearList(comboBox(QStringLiteral("Combo2"))); });
    // The two lists are filled before loadLabelGrid runs, so that the stored column and row counts
    // are the last thing written to these boxes.
    step([&] { controls::addItems(comboBox(QStringLiteral("txtOszlop")), {"4", "3", "2", "1"}); });
    step([&] {
        QStringList rows;
        for (int row = 10; row >= 3; --row)
            rows.append(QString::number(row));
        controls::addItems(comboBox(QStringLiteral("txtSor")), rows);
    });

    loadLabelGrid();

    step([&] { listView(QStringLiteral("ListView1"))->clear(); });
    // Has to precede loadMainSettings, which chooses the stored printer by its index.
    step([&] { fillPrinterBox(); });

    loadMainSettings();
    loadEnvelopeBoldBoxes();
    loadPayers();
    loadLabelFonts();
    loadEnvelopePicture();
}

// A rewrite a crash interrupted is finished first. While one stays unfinished no payer is shown or
// chosen, whenever it happens; a list that cannot be read is told.
void FrmLorvanta::loadPayers()
{
    // The listener is set before the recovery below, so a rewrite that stays unfinished there can
    // already reach it. It holds the window through a QPointer, which turns null when the window
    // is destroyed, because the listener may still be called after that.
    setReplacementUnfinishedListener([window = QPointer<FrmLorvanta>(this)] {
        if (!window)
            return;
        // Two separate steps: the list is emptied even if clearing the selection fails.
        continueOnFailure([&] { window->clearPayerSelection(); });
        continueOnFailure([&] { window->listView(QStringLiteral("ListView1"))->clear(); });
    });
    // Recovery comes before reading, so that Beolvas works on finished files. The extra lead
    // sentence appears when the rewrite is still pending after the failure; any other failure
    // shows its description alone.
    reportOnFailure(recoverPayerFiles, [this](const AppError& error) {
        const QString lead = interruptedReplacementPending()
            ? QStringLiteral("Az adatbázis félbeszakadt módosítását nem sikerült befejezni.\r\n\r\n")
            : QString();
        dialogs().message(lead + error.description(), MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("Hiba"));
    });
    reportOnFailure([this] { Beolvas(); }, [this](const AppError& error) {
        if (!interruptedReplacementPending())  // else told above
            dialogs().message(QStringLiteral("A címzettek listáját nem sikerült beolvasni.\r\n\r\n") + error.description(),
                              MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("Hiba"));
    });
}

// The window's own height, its frame included, or the screen's available height where that is smaller,
// centred on the available area. The frame's size is known only once the window manager has framed the
// window: the window is placed again then, once.
void FrmLorvanta::placeOnScreen()
{
    // Before the window manager has framed the window, the outer and inner sizes are equal. The
    // result records whether this placing could already take the frame into account.
    m_placedWithFrame = frameGeometry().size() != size();
    // The frame's extra width is added to the inner width, whereas the height constant includes
    // the frame already.
    controls::fitAndCentreOnScreen(this, QSize(width() + controls::frameExtra(this).width(),
                                               make::px(WindowHeightTwips)));
}

void FrmLorvanta::placeAgainOnceFramed()
{
    // Does nothing while there is still no frame. Once there is one, placeOnScreen sets the flag
    // by the same comparison, so further calls leave a window alone that the user may have moved.
    if (!m_placedWithFrame && frameGeometry().size() != size())
        placeOnScreen();
}

void FrmLorvanta::loadLabelGrid()
{
    const auto step = [](auto&& statement) { continueOnFailure(statement); };
    // A reference to the shared record, so reading the settings also updates what the rest of the
    // program sees. If the read fails, the assignment does not happen and the boxes show what the
    // record held before.
    CimkeBeallitas& grid = kozos().CimkeBeall;
    step([&] { grid = readSettings<CimkeBeallitas>(); });
    step([&] { setText(QStringLiteral("txtLeft"), shownOrFallback(grid.BalMargo, "5")); });
    step([&] { setText(QStringLiteral("txtTop"), shownOrFallback(grid.FelsoMargo, "5")); });
    step([&] { setText(QStringLiteral("txtOszlop"), shownOrFallback(grid.Oszlop, "2")); });
    step([&] { setText(QStringLiteral("txtSor"), shownOrFallback(grid.Sor, "6")); });
    // Width and height have no fallback: a zero is shown as it is, unlike the margins and the
    // counts above.
    step([&] { setText(QStringLiteral("txtSzeles"), numbers::display(grid.Szeles)); });
    step([&] { setText(QStringLiteral("txtMagas"), numbers::display(grid.Magas)); });
    step([&] {
        setText(QStringLiteral("lbKinyomottCimkeNum"), numbers::display(double(grid.KinyomottCimkeNum)));
    });
}

void FrmLorvanta::loadMainSettings()
{
    const auto step = [](auto&& statement) { continueOnFailure(statement); };
    Beallitas& settings = kozos().Beall;
    step([&] { settings = readSettings<Beallitas>(); });
    // Applied right after the record is read; the steps from here on take their values from it.
    step([&] { chooseStoredPrinter(settings.NyomtatoIndex); });
    step([&] { setText(QStringLiteral("txtTertiPosta"), settings.TertiPosta.trimmed()); });
    step([&] { setValue(indexed("chkVisszaCimPrint", 0), settings.VisszaCimNyomtatas); });
    step([&] { setValue(indexed("chkVisszaCimPrint", 1), settings.FeladoNyomtatas); });
    step([&] { setValue(indexed("chkVisszaCimPrint", 2), settings.FeladoAzonos); });
    step([&] { setText(QStringLiteral("txtIratErtesites"), settings.IratErtesites.trimmed()); });
    step([&] { setValue(QStringLiteral("chkListaSorren"), settings.ListaSorrend); });
    // The flags differ in their "on" value: 1 for this one, -1 for BefizAzonMasolasa and
    // AlapNyomtato below. Form_Unload writes the same values back, so both sides have to be
    // changed together.
    step([&] { setValue(QStringLiteral("chkKepPrint"), settings.KepNyomtatas == 1 ? 1 : 0); });
    step([&] { setSelected(indexed("opAllando", 0), flagSelects(settings.AllandoCimzett)); });
    step([&] { setSelected(indexed("opAllando", 1), flagSelects(settings.AllandoFelado)); });
    step([&] { setValue(QStringLiteral("chkBefAzonMasolasa"), settings.BefizAzonMasolasa == -1 ? 1 : 0); });
    // -1 selects opPrinter(1), and any other value opPrinter(0).
    step([&] { setSelected(indexed("opPrinter", settings.AlapNyomtato == -1 ? 1 : 0), true); });
    step([&] { showPrinterInUse(); });  // also when the option was selected already
    step([&] {
        // 0, the value of a record that was never filled, counts as the first size. Any other
        // number outside 1 to 3 leaves the options as they are.
        switch (settings.BoritekTipus) {
        case 0:
        case 1: setSelected(QStringLiteral("OpB1"), true); break;
        case 2: setSelected(QStringLiteral("OpB2"), true); break;
        case 3: setSelected(QStringLiteral("OpB3"), true); break;
        default: break;
        }
    });
    step([&] {
        // A stored tab number outside the present tabs ends this step by the exception, and the
        // current tab stays.
        if (settings.UtolsoFul < 0 || settings.UtolsoFul >= tabs()->count())
            throw AppError(ErrorNumber::InvalidPropertyValue);
        tabs()->setCurrentIndex(settings.UtolsoFul);
    });
    // currentChanged is emitted on a real change of tab. If the stored tab was current already,
    // this direct call is what runs the reaction.
    step([&] { SSTab1_Click(); });
}

void FrmLorvanta::loadEnvelopeBoldBoxes()
{
    BoritekBeallitas& envelope = kozos().BoritekBeall;
    // If the record cannot be read, the boxes keep the ticks they got at creation instead of
    // taking flags from an unread record.
    if (!continueOnFailure([&] { envelope = readSettings<BoritekBeallitas>(); }))
        return;
    for (const BoldBox& box : BoldBoxes)
        continueOnFailure([&] { setValue(QLatin1String(box.box), boldFlag(envelope, box) == -1 ? 1 : 0); });
}

void FrmLorvanta::loadLabelFonts()
{
    const auto step = [](auto&& statement) { continueOnFailure(statement); };
    // The font list is filled first, and the stored name of each of the five label lines is put in
    // its box afterwards.
    step([&] { fillLabelFontLists(); });
    BetuTipusok& fontNames = kozos().CimkeBetuTipus;
    step([&] { fontNames = readSettings<BetuTipusok>(); });
    for (int line = 0; line < 5; ++line)
        step([&] { setText(indexed("ComboBetuTipus1", line), fontNames.BetuTipus[line].trimmed()); });

    const QStringList sizes = {"10", "12", "14", "16", "18", "20", "22", "24"};
    for (int line = 0; line < 5; ++line)
        step([&] { controls::addItems(comboBox(indexed("ComboBetuSize", line)), sizes); });
    BetuMeretek& fontSizes = kozos().CimkeBetuMeret;
    step([&] { fontSizes = readSettings<BetuMeretek>(); });
    // The stored size is written as text after the list of sizes has been filled for the same box.
    for (int line = 0; line < 5; ++line)
        step([&] { setText(indexed("ComboBetuSize", line), QString::number(fontSizes.BetuMeret[line])); });
}

void FrmLorvanta::loadEnvelopePicture()
{
    const auto step = [](auto&& statement) { continueOnFailure(statement); };
    KepBeallitas& picture = kozos().KepBeall;
    step([&] { picture = readSettings<KepBeallitas>(); });
    // One step for the whole block: if an assignment fails, those after it are skipped too, so the
    // picture may keep its old size.
    step([&] {
        EnvelopePicture image(*this);
        if (storesAPicture(picture)) {
            image.setLeft(picture.Bal);
            image.setTop(picture.Felso);
        }
        // Set even when no position is stored, so the shared path always follows the record that
        // was read.
        kozos().KepUtvonal = picture.Utvonal.text();
        image.setHeight(picture.Magassag.toDouble());
        image.setWidth(picture.Szelesseg.toDouble());
    });
    // The scroll bar stands for the longer side, rounded to a whole number: a picture 1200 high
    // and 1900.6 wide gives 1901. The step comes after the size is set, because it reads the size
    // back from the picture.
    step([&] {
        const EnvelopePicture image(*this);
        const double longer = std::max(image.height(), image.width());
        control<QScrollBar>(QStringLiteral("HScroll1"))->setValue(int(std::lround(longer)));
    });
    // Comes last, when the position and size are settled.
    step([&] { EnvelopePicture(*this).showPosition(); });
}

// --- Activation ------------------------------------------------------------------------------------

void FrmLorvanta::Form_Activate()
{
    const auto step = [](auto&& statement) { continueOnFailure(statement); };
    step([&] { setWindowTitle(caption()); });
    // The counterpart to the fields that the tabs create disabled. Each is enabled in its own
    // step, so one failure does not leave the others locked.
    for (const char* box : {"txCim1", "txCim2", "txNev3", "txIrszam", "txtBoritekCimzettNev",
                            "txtBoritekCimzettNev2"})
        step([&] { control(QLatin1String(box))->setEnabled(true); });
    step([&] { reloadNoticeList(); });
    step([&] { reloadPaymentTitles(); });
    // Called directly, so the reaction runs even though the scroll bar's value has not changed.
    step([&] { HScroll1_Change(); });
}

void FrmLorvanta::reloadNoticeList()
{
    QComboBox* notices = comboBox(QStringLiteral("Kozlemeny1"));
    // The loop below copies each record into this shared one, so it ends up holding the last
    // notice of the file. With an empty file it keeps its former content.
    SzovegRekord& member = kozos().KozlemSzoveg;
    controls::clearList(notices);
    // Added before the file is read: if reading fails, the list still offers the blank entry.
    controls::addItem(notices, QString());
    const std::vector<SzovegRekord> texts = readAllRecords<SzovegRekord>(QLatin1String(textlists::KozlemFile));
    QStringList untrimmed;
    for (const SzovegRekord& text : texts) {
        member = text;
        untrimmed.append(text.Szoveg.text());
    }
    controls::addItems(notices, untrimmed);
    // Leaves the box empty after the refill, so no notice is chosen without the user's doing.
    controls::setText(notices, QString());
}

void FrmLorvanta::reloadPaymentTitles()
{
    QComboBox* first = comboBox(QStringLiteral("txtJogcim1"));
    controls::clearList(first);
    controls::addItems(first, textlists::readTexts(QLatin1String(textlists::JogcimFile), kozos().JogcimSzoveg));
    controls::setText(first, QString());

    QComboBox* second = comboBox(QStringLiteral("txtJogcim2"));
    controls::clearList(second);
    const QString deadline = QStringLiteral("Fiz. hat.:");
    QStringList titles =
        textlists::readTexts(QLatin1String(textlists::Jogcim2File), kozos().Jogcim2Szoveg);
    for (QString& title : titles) {
        // The comparison is exact, so just the bare entry is completed with the date ten days from
        // today; a title with any further text stays as stored. The date is worked out anew at
        // each reload.
        if (title == deadline)
            title = deadline + numbers::shortDate(QDate::currentDate().addDays(10));
    }
    controls::addItems(second, titles);
    controls::setText(second, QString());
}

// --- Closing ---------------------------------------------------------------------------------------

void FrmLorvanta::mnuKilep_Click()
{
    const MsgAnswer answer = m_dialogs.message(QStringLiteral("Biztos hogy Befejezed?\r\n\r\n"), MsgButtons::YesNo,
                                               MsgIcon::Question, QStringLiteral(" Kilépés "));
    // Any answer other than No closes the window.
    if (answer != MsgAnswer::No)
        close();
}

void FrmLorvanta::Form_Unload()
{
    const auto step = [](auto&& statement) { continueOnFailure(statement); };
    Beallitas& settings = kozos().Beall;
    // The record is read again before it is changed, so that values this method does not set, such
    // as UtolsoFul and NyomtatoIndex, are written back as they stand in the file. A step that
    // fails below leaves its field as read.
    step([&] { settings = readSettings<Beallitas>(); });
    step([&] {
        // This return leaves the lambda, not the method: without -1 in KilepeskorMentes the
        // block's fields keep their stored values, and the steps after it still run.
        if (settings.KilepeskorMentes != -1)
            return;
        // The inner steps are separate as well, so one field that cannot be read does not hold
        // back the others of the block.
        step([&] { settings.TertiPosta = text(QStringLiteral("txtTertiPosta")); });
        step([&] { settings.IratErtesites = text(QStringLiteral("txtIratErtesites")); });
        step([&] { settings.VisszaCimNyomtatas = value(indexed("chkVisszaCimPrint", 0)) != 0 ? 1 : 0; });
        step([&] { settings.FeladoNyomtatas = value(indexed("chkVisszaCimPrint", 1)) != 0 ? 1 : 0; });
        step([&] { settings.FeladoAzonos = 0; });
    });
    step([&] { settings.ListaSorrend = qint16(value(QStringLiteral("chkListaSorren"))); });
    step([&] {
        // If none of the three sizes is selected, the stored type stays.
        if (selected(QStringLiteral("OpB1")))
            settings.BoritekTipus = 1;
        else if (selected(QStringLiteral("OpB2")))
            settings.BoritekTipus = 2;
        else if (selected(QStringLiteral("OpB3")))
            settings.BoritekTipus = 3;
    });
    step([&] { settings.FekvoTajolas = selected(QStringLiteral("OpOrientacioFekvo")) ? 1 : 0; });
    step([&] { settings.KepNyomtatas = value(QStringLiteral("chkKepPrint")) == 1 ? 1 : 0; });
    // Written as -1 or 0; loadMainSettings accepts any non-zero value here.
    step([&] { settings.AllandoCimzett = selected(indexed("opAllando", 0)) ? -1 : 0; });
    step([&] { settings.AllandoFelado = selected(indexed("opAllando", 1)) ? -1 : 0; });
    step([&] { settings.BefizAzonMasolasa = value(QStringLiteral("chkBefAzonMasolasa")) == 1 ? -1 : 0; });
    step([&] { settings.AlapNyomtato = selected(indexed("opPrinter", 1)) ? -1 : 0; });
    // One write after all fields are set. It is a step of its own, so the envelope record below is
    // still saved if it fails.
    step([&] { writeSettings(settings); });

    BoritekBeallitas& envelope = kozos().BoritekBeall;
    step([&] { envelope = readSettings<BoritekBeallitas>(); });
    // Any non-zero box value is stored as -1, the one value that loadEnvelopeBoldBoxes takes as
    // bold.
    for (const BoldBox& box : BoldBoxes)
        step([&] { boldFlag(envelope, box) = value(QLatin1String(box.box)) != 0 ? -1 : 0; });
    step([&] { writeSettings(envelope); });
}

}  // namespace lorvanta
