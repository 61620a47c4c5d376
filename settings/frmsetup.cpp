/*
 * Runs the settings dialog once its controls exist: it limits and connects them, loads every
 * settings record and reacts to the user's choices. Controls are looked up by name in hashes, and
 * tables of fields tie box names to record members, so one routine can show any record. Each load
 * puts its record into the shared kozos() copy first and fills the boxes from there. Reactions are
 * connected before loading, so values set by the load set them off just as the user's do. Loading
 * steps are independent, and a failing one leaves the rest to run.
 */
#include "settings/frmsetup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>

#include "common/apperror.h"
#include "common/controls.h"
#include "common/dialogs.h"
#include "common/duringprint.h"
#include "common/failurestyle.h"
#include "common/fontfamilies.h"
#include "common/kozos.h"
#include "common/printer/printer.h"
#include "common/recordfile.h"
#include "common/twips.h"
#include "common/utf8.h"
#include "settings/setupfields.h"
#include "settings/setupmessages.h"
#include "settings/textlistdialogs.h"

namespace lorvanta {

namespace {

// Runs one loading step; a failing step is skipped and loading goes on.
template <typename Step>
void step(Step&& body)
{
    continueOnFailure(std::forward<Step>(body));
}

// The envelope sizes of the size options: name, outline in twips and the dimension labels.
struct EnvelopeSize {
    const char* name;
    int widthTwips;
    int heightTwips;
    const char* width;
    const char* height;
};

// Ten twips stand for one millimetre, so 162 mm becomes 1620 and the three outlines keep their
// true proportions to one another. The order matches the size numbers 1 to 3, less one.
const EnvelopeSize envelopeSizes[3] = {
    {"C6 Normál boríték", 1620, 1140, "162 mm", "114 mm"},
    {"C5 boríték", 2290, 1620, "229 mm", "162 mm"},
    {"C5/6 csekk boríték", 2290, 1140, "229 mm", "114 mm"},
};

// The largest size the font sample shows; a larger number leaves the sample as it is.
constexpr double largestSampleSize = 500.0;

}  // namespace

FrmSetup::FrmSetup(Printer& printer, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), m_printer(printer), m_dialogs(dialogs)
{
    buildWindow();
    limitTextBoxes();
    // Connecting comes before loading because loadRcsekk relies on it: checking a recipient option
    // there is what shows or hides the bank controls.
    connectReactions();
    formLoad();
}

FrmSetup::~FrmSetup() = default;

void FrmSetup::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Where the print service has never said which printers there are, the font lists could not be filled: it is
    // being asked, or it did not answer.
    if (m_fontsUnknownTold || !m_printer.printers().isEmpty() || m_printer.printService() == PrintService::Answered)
        return;
    // Set before the message is queued, so that showing the dialog again cannot queue a second
    // one. While no notice is due the flag stays off, and a later showing checks again.
    m_fontsUnknownTold = true;
    const QString what = QStringLiteral("a betűtípusok listája");
    const QString told = m_printer.printService() == PrintService::Asking ? printfailure::fontsBeingAskedNotice(what)
                                                                         : printfailure::fontsUnknownNotice(what);
    // The zero timer lets this event finish first, so the message does not open from inside the
    // showing of its own dialog. With the dialog as context, the call is dropped if the dialog is
    // destroyed before it runs. The text is captured by value, since the local is gone by then.
    QTimer::singleShot(0, this, duringprint::waits(this, [this, told] {
                           m_dialogs.message(told, MsgButtons::Ok, MsgIcon::Exclamation, windowTitle());
                       }));
}

// A text box takes no more characters than the text field it is saved into keeps.
void FrmSetup::limitTextBoxes()
{
    // Generic because each table has its own field type. A name that belongs to no text box gives
    // a null pointer and is passed over, as is a field with no text width.
    const auto limit = [this](const auto& fields) {
        for (const auto& field : fields) {
            QLineEdit* edit = m_boxes.value(field.box);
            if (edit && field.textWidth > 0)
                controls::limitToField(edit, field.textWidth);
        }
    };
    limit(setup::csekkFields());
    limit(setup::tertiFields());
    limit(setup::feladovevenyFields());
    limit(setup::boritekSenderFields());
    limit(setup::iratFields());
    limit(setup::rcsekkLayoutFields());
    limit(setup::rcsekkPartyFields());
    limit(setup::ulapFields());
    limit(setup::ulapBankFields());
}

// Gives null for an unknown name, as fontBox and check do; the loading code uses the result
// without a test, so its names must match the controls exactly.
QLineEdit* FrmSetup::box(const QString& name) const
{
    return m_boxes.value(name);
}

QComboBox* FrmSetup::fontBox(const QString& name) const
{
    return m_fontBoxes.value(name);
}

QCheckBox* FrmSetup::check(const QString& name) const
{
    return m_checks.value(name);
}

// Gives the field tables a way to read and write boxes by name without knowing the widgets. Both
// functions hold this dialog's pointer and must not be used after it is gone.
setup::BoxTexts FrmSetup::boxTexts()
{
    return {[this](const QString& name) { return boxText(name); },
            [this](const QString& name, const QString& text) { setBoxText(name, text); }};
}

// Text boxes are searched before font boxes. An unknown name gives an empty text, which looks the
// same as an empty box.
QString FrmSetup::boxText(const QString& name) const
{
    if (QLineEdit* edit = m_boxes.value(name))
        return edit->text();
    if (QComboBox* combo = m_fontBoxes.value(name))
        return combo->currentText();
    return {};
}

// A font name is set as edit text and not picked from the list, so a stored font that is not in
// the list still shows. An unknown name is ignored.
void FrmSetup::setBoxText(const QString& name, const QString& text)
{
    if (QLineEdit* edit = m_boxes.value(name))
        edit->setText(text);
    else if (QComboBox* combo = m_fontBoxes.value(name))
        combo->setEditText(text);
}

// Falls back to the control's name, so a message can still point at a box that has no label.
QString FrmSetup::caption(const QString& name) const
{
    const QString label = m_captions.value(name);
    return label.isEmpty() ? name : label.trimmed();
}

void FrmSetup::connectReactions()
{
    connect(m_buttons.value(QStringLiteral("Command3")), &QPushButton::clicked, this, &QDialog::reject);

    QPushButton* kTerti = m_buttons.value(QStringLiteral("cmdKTerti"));
    connect(kTerti, &QPushButton::clicked, this, [this, kTerti] {
        toggleFrame(m_frameKTerti, kTerti, u("Külföldi Tértivevény Beállítások ELREJTÉSE"),
                    u("Külföldi Tértivevény Beállítások MEGJELENÍTÉSE"));
    });
    QPushButton* marks = m_buttons.value(QStringLiteral("cmdKeretMegjelenites"));
    connect(marks, &QPushButton::clicked, this, [this, marks] {
        toggleFrame(m_frame5, marks, u("Kipipálandó jelölőnégyzetek pozícióinak ELREJTÉSE..."),
                    u("Kipipálandó jelölőnégyzetek pozícióinak MEGJELENÍTÉSE"));
    });
    QPushButton* backSide = m_buttons.value(QStringLiteral("Command4"));
    connect(backSide, &QPushButton::clicked, this, [this, backSide] {
        toggleFrame(m_frame7, backSide, u("Első oldal beállításai"), u("Hátoldal beállításai"));
    });

    connect(m_buttons.value(QStringLiteral("cmdJogcim")), &QPushButton::clicked, this, [this] {
        // The list dialog lives on the stack; exec blocks until it closes, and it is destroyed on
        // return.
        FrmJogcimek dialog(m_dialogs, this);
        dialog.exec();
    });
    connect(m_buttons.value(QStringLiteral("cmdKozlemeny")), &QPushButton::clicked, this, [this] {
        FrmKozlemeny dialog(m_dialogs, this);
        dialog.exec();
    });

    for (int i = 0; i < 3; ++i) {
        connect(m_opB[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // Choosing another size toggles two buttons, one off and one on. Acting only on the
            // one switched on runs the change once.
            if (on)
                runReported(m_dialogs, {}, [this, i] { envelopeSizeChosen(i + 1); });
        });
    }
    for (QRadioButton* option : m_opULapCizett) {
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                recipientChosen();
        });
    }
    // This signal follows the list selection; a font name typed into the box does not set it off
    // by itself.
    connect(m_fontBoxes.value(QStringLiteral("cmbBoritekNevBetutipus")), &QComboBox::currentIndexChanged, this,
            [this] { fontSampleFromBoxes(); });
    // textChanged also fires when the program sets the text, so loading a size refreshes the
    // sample as well.
    connect(m_boxes.value(QStringLiteral("txtBoritekNevBetumeret")), &QLineEdit::textChanged, this,
            [this] { fontSampleFromBoxes(); });

    // Handlers without arguments, by button name. The three envelope size buttons need an index
    // and are connected in the loop below.
    const std::pair<const char*, void (FrmSetup::*)()> handlers[] = {
        {"Command1", &FrmSetup::command1_Click},
        {"cmdTertiMentes", &FrmSetup::cmdTertiMentes_Click},
        {"cmdFeladovevenyMentes", &FrmSetup::cmdFeladovevenyMentes_Click},
        {"cmdBoritekFeladoSave", &FrmSetup::cmdBoritekFeladoSave_Click},
        {"cmdIratTertiMentes", &FrmSetup::cmdIratTertiMentes_Click},
        {"cmdRCsekkMentes", &FrmSetup::cmdRCsekkMentes_Click},
        {"cmdRcsekkCimzettMent", &FrmSetup::cmdRcsekkCimzettMent_Click},
        {"cmdULapMentes", &FrmSetup::cmdULapMentes_Click},
        {"Command2", &FrmSetup::command2_Click},
        {"cmdTertiAlapbeallitas", &FrmSetup::cmdTertiAlapbeallitas_Click},
        {"cmdFeladovevenyAlapbeallitas", &FrmSetup::cmdFeladovevenyAlapbeallitas_Click},
        {"cmdIratTertiAlapbeallitas", &FrmSetup::cmdIratTertiAlapbeallitas_Click},
        {"cmdRCsekkAlapertelm", &FrmSetup::cmdRCsekkAlapertelm_Click},
        {"cmdUlapAlapertelmezettre", &FrmSetup::cmdUlapAlapertelmezettre_Click},
    };
    // The names are resolved only at run time: a misspelt one gives a null button, and Qt logs a
    // warning and makes no connection.
    for (const auto& [name, handler] : handlers)
        connect(m_buttons.value(QString::fromLatin1(name)), &QPushButton::clicked, this, handler);
    for (int i = 0; i < 3; ++i) {
        connect(m_buttons.value(QStringLiteral("cmdBoritekMeretSave(%1)").arg(i)), &QPushButton::clicked, this,
                [this, i] { cmdBoritekMeretSave_Click(i); });
    }
}

// ---------------------------------------------------------------------------------------------
// Loading

void FrmSetup::formLoad()
{
    // Opens on the tab remembered in the shared state; a number outside the existing tabs leaves
    // the current one.
    const int tab = kozos().BeallitasFul;
    if (tab >= 0 && tab < m_tabs->count())
        m_tabs->setCurrentIndex(tab);

    // Each load is a step of its own, so one unreadable file does not keep the other tabs from
    // filling.
    step([this] { fillFontLists(); });
    // Called directly, so the drawing and the position boxes are filled even though no size option
    // has been toggled.
    step([this] { envelopeSizeChosen(1); });
    step([this] { loadUlap(); });
    step([this] { loadCsekk(); });
    step([this] { loadTerti(); });
    step([this] { loadIrat(); });
    step([this] { loadFeladoveveny(); });
    step([this] { loadBoritek(); });
    step([this] { loadRcsekk(); });
    controls::fitAndCentreOnOwner(this);
}

void FrmSetup::fillFontLists()
{
    const QStringList fonts = fontfamilies::choices(m_printer);
    for (const char* name : {"ComboBetuTipus1", "ComboBetuTipus2", "cmbTertiBetuTipus", "cmbBoritekNevBetutipus",
                             "cmbFeladovevenyBetuTipus", "cmbIratTertiBetuTipus", "cmbRcsekkNumBetuTipus",
                             "cmbRcsekkSzovegBetuTipus", "cmbVkodBetutipus"}) {
        QComboBox* combo = m_fontBoxes.value(QString::fromLatin1(name));
        // Filling the list selects nothing and keeps the text the box shows.
        const QSignalBlocker blocker(combo);
        // Adding items to an empty list makes Qt select the first one, which would overwrite the
        // edit text, and clearing the selection empties it. The text is therefore kept beforehand
        // and put back last, with signals blocked so that the font sample does not react to the
        // passing values.
        const QString shown = combo->currentText();
        combo->addItems(fonts);
        combo->setCurrentIndex(-1);
        combo->setEditText(shown);
    }
}

// Pattern of the loads: the record is read into the shared copy, then shown from it. If reading
// throws, neither the copy nor the boxes change.
void FrmSetup::loadUlap()
{
    Kozos& k = kozos();
    k.UlapBeall = readSettings<UlapBeallitas>();
    setup::showFields(setup::ulapFields(), k.UlapBeall, boxTexts());
}

void FrmSetup::loadCsekk()
{
    Kozos& k = kozos();
    k.Beall = readSettings<Beallitas>();
    const Beallitas& r = k.Beall;
    setup::showFields(setup::csekkFields(), r, boxTexts());
    check(QStringLiteral("chkFizHat"))->setChecked(r.FizHatBeolvas == FlagYes);
    // The print switches show what is stored; the save-on-exit switch is on only while both of its
    // copies say so.
    for (int i = 0; i < 8; ++i) {
        // Switch 6 is stored twice, here and in KilepeskorMentes. If one copy says yes and the
        // other does not, the box shows off.
        bool on = r.Nyomtatando[i] == FlagYes;
        if (i == 6)
            on = on && r.KilepeskorMentes == FlagYes;
        check(QStringLiteral("chkNyomtatando(%1)").arg(i))->setChecked(on);
    }
    setTickValue(check(QStringLiteral("chkPrintDel")), r.PrintDel);
}

void FrmSetup::loadTerti()
{
    Kozos& k = kozos();
    k.TertiBeall = readSettings<TertiBeallitas>();
    setup::showFields(setup::tertiFields(), k.TertiBeall, boxTexts());
}

void FrmSetup::loadIrat()
{
    Kozos& k = kozos();
    k.IratBeall = readSettings<IratBeallitas>();
    setup::showFields(setup::iratFields(), k.IratBeall, boxTexts());
}

void FrmSetup::loadFeladoveveny()
{
    Kozos& k = kozos();
    k.FvevenyBeall = readSettings<FvevenyBeallitas>();
    setup::showFields(setup::feladovevenyFields(), k.FvevenyBeall, boxTexts());
}

void FrmSetup::loadBoritek()
{
    Kozos& k = kozos();
    k.BoritekBeall = readSettings<BoritekBeallitas>();
    const BoritekBeallitas& r = k.BoritekBeall;
    m_lbMinta->setText(r.FeladoNev.trimmed());
    setup::showFields(setup::boritekSenderFields(), r, boxTexts());
    QLineEdit* addresseeSize = box(QStringLiteral("txtBoritekNevBetumeret"));
    // A stored size below 1 shows as 10. Only the box changes; the shared record keeps its value.
    if (r.CimzettBetuMeret < 1)
        addresseeSize->setText(QStringLiteral("10"));
    step([&] {
        QFont font = m_lbMinta->font();
        // The size is taken from the box, so the replacement 10 counts, while the family comes
        // from the record. A size of 600 leaves the sample's size alone but still changes its
        // family.
        const double size = setup::lenientValue(addresseeSize->text());
        if (size >= 1 && size <= largestSampleSize)
            font.setPointSizeF(size);
        font.setFamily(fontfamilies::family(r.BetuTipus.trimmed()));
        m_lbMinta->setFont(font);
    });
}

void FrmSetup::loadRcsekk()
{
    Kozos& k = kozos();
    k.RcsekkBeall = readSettings<RcsekkBeallitas>();
    const RcsekkBeallitas& r = k.RcsekkBeall;
    setup::showFields(setup::rcsekkLayoutFields(), r, boxTexts());
    setup::showFields(setup::rcsekkPartyFields(), r, boxTexts());
    // The bank boxes are filled from this record, not from the one loadUlap reads.
    setup::showFields(setup::ulapBankFields(), r, boxTexts());
    // Option 0 stands for a recipient given by address; any stored value other than FlagYes
    // selects option 1.
    m_opULapCizett[r.CimMegadas == FlagYes ? 0 : 1]->setChecked(true);
}

void FrmSetup::setTickValue(QCheckBox* box, qint16 value)
{
    switch (value) {
    case 0: box->setCheckState(Qt::Unchecked); break;
    case 1: box->setCheckState(Qt::Checked); break;
    // Setting the partial state also makes Qt treat the box as a three-state one, so later clicks
    // pass through all three states.
    case 2: box->setCheckState(Qt::PartiallyChecked); break;
    default: break;  // a value the box cannot take leaves it as it is
    }
}

// ---------------------------------------------------------------------------------------------
// Reactions

namespace {

// The layouts take in a frame shown or hidden level by level, from the frame's holder up to the
// dialog, so the dialog's sizes are right at once.
void settleLayoutsAbove(QWidget* frame)
{
    for (QWidget* holder = frame->parentWidget(); holder; holder = holder->parentWidget())
        QCoreApplication::sendPostedEvents(holder, QEvent::LayoutRequest);
}

}  // namespace

void FrmSetup::toggleFrame(QWidget* frame, QPushButton* button, const QString& shownCaption,
                           const QString& hiddenCaption)
{
    // isHidden tells whether the frame itself was hidden. isVisible would also be false while the
    // dialog or its tab is not showing, and the first click could then go the wrong way.
    const bool show = frame->isHidden();
    frame->setVisible(show);
    button->setText(show ? shownCaption : hiddenCaption);
    // Qt only posts its layout requests; without delivering them now, the fitting below would
    // measure the old sizes.
    settleLayoutsAbove(frame);
    controls::fitAndCentreOnOwner(this);
}

// Takes 1, 2 or 3 without a check. Redraws the outline and its labels, then loads that size's
// positions into the four shared boxes.
void FrmSetup::envelopeSizeChosen(int size)
{
    const EnvelopeSize& chosen = envelopeSizes[size - 1];
    // The position boxes serve all three sizes, so only the save button of the size on show is
    // enabled; another would store these numbers under the wrong size.
    for (int i = 0; i < 3; ++i)
        m_buttons.value(QStringLiteral("cmdBoritekMeretSave(%1)").arg(i))->setEnabled(i == size - 1);
    for (QLabel* label : m_label3)
        label->setText(u(chosen.name));
    const int width = px(chosen.widthTwips);
    const int height = px(chosen.heightTwips);
    m_boritekMinta->resize(width, height);
    const QPoint corner = m_boritekMinta->pos();
    m_lbBoritekSzeles->setText(u(chosen.width));
    m_lbBoritekSzeles->adjustSize();
    // Centred under the outline with a gap of 2 pixels. With the outline at 20 and 108 wide, a
    // label 40 wide starts at 54. The label must be adjusted to its new text first, as its width
    // enters the sum.
    m_lbBoritekSzeles->move(corner.x() + (width - m_lbBoritekSzeles->width()) / 2, corner.y() + height + 2);
    m_lbBoritekMagas->setText(u(chosen.height));
    m_lbBoritekMagas->adjustSize();
    m_lbBoritekMagas->move(corner.x() + width + 4, corner.y() + (height - m_lbBoritekMagas->height()) / 2);

    Kozos& k = kozos();
    // Read again from the file, so numbers typed for another size and not saved are dropped on a
    // change of size.
    k.BoritekBeall = readSettings<BoritekBeallitas>();
    // Meretek is indexed by the size number itself, whereas envelopeSizes above counts from 0.
    BoritekMeret& group = k.BoritekBeall.Meretek[size];
    for (int i = 0; i < 4; ++i)
        box(QStringLiteral("Text1(%1)").arg(i))->setText(setup::showWhole(setup::envelopePosition(group, i)));
}

void FrmSetup::recipientChosen()
{
    const bool byAddress = m_opULapCizett[0]->isChecked();
    // The bank controls are needed only when the recipient is not given by address. Hiding them
    // does not clear what they hold.
    for (QWidget* control : m_bankControls)
        control->setVisible(!byAddress);
}

// Applies family and size in separate steps, so a failure in one does not keep the other from the
// sample.
void FrmSetup::fontSampleFromBoxes()
{
    QLineEdit* sizeBox = box(QStringLiteral("txtBoritekNevBetumeret"));
    step([this] {
        QFont font = m_lbMinta->font();
        font.setFamily(fontfamilies::family(fontBox(QStringLiteral("cmbBoritekNevBetutipus"))->currentText()));
        m_lbMinta->setFont(font);
    });
    step([sizeBox] {
        // Written as a negated comparison so that a value that is not a number is caught as well.
        // Entering 0 turns the box to 10 at once; that fires textChanged and runs this method
        // again inside itself, where 10 passes the test and the nesting ends.
        if (!(setup::lenientValue(sizeBox->text()) >= 1))
            sizeBox->setText(QStringLiteral("10"));
    });
    step([this, sizeBox] {
        const double size = setup::lenientValue(sizeBox->text());
        // Above the limit the box keeps its number and the sample stays at its last size.
        if (size < 1 || size > largestSampleSize)
            return;
        QFont font = m_lbMinta->font();
        font.setPointSizeF(size);
        m_lbMinta->setFont(font);
    });
    // Outside the steps, so the sample ends up upright and of normal weight whichever of them
    // failed.
    QFont font = m_lbMinta->font();
    font.setBold(false);
    font.setItalic(false);
    m_lbMinta->setFont(font);
}

}  // namespace lorvanta
