// The payer dialog: its controls, opening, foreign address, keeping on top and saving.

#include "database/frmfelvet.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <array>
#include <utility>

#include "common/activation.h"
#include "common/apperror.h"
#include "common/controls.h"
#include "common/dialogs.h"
#include "common/failuremessage.h"
#include "common/failurestyle.h"
#include "common/kozos.h"
#include "common/utf8.h"
#include "database/payerdatabase.h"
#include "mainwindow/controlfactory.h"
#include "mainwindow/frmlorvanta.h"

namespace lorvanta {

namespace {

// Records new payers and changes existing ones in a single non-modal window that is hidden and
// reused instead of being destroyed. Opening it resets the controls if it was unloaded, stores the
// mode in kozos().FelvetMod and fills the boxes; the save button later branches on that mode.
// Payer data passes through the shared records kozos().AktNevek and kozos().AktKozl3sor, which
// must be cleared or read afresh before the boxes are copied into them and written. A successful
// save refills the main window's list, then either unloads the dialog or keeps it for the next
// payer. Signal reactions run inside guardEvent, so their failures stop there.
QString labelName(int index)
{
    return QStringLiteral("Label1(%1)").arg(index);
}

const char* const CrLf = "\r\n";
constexpr int EnterKey = 13;
const QString ErrorTitle = QStringLiteral("Hiba");

// The labels that a foreign address relabels: index, domestic caption, foreign caption.
struct AddressLabel {
    // The number inside the label's object name: 1 stands for "Label1(1)".
    int index;
    const char* domestic;
    const char* foreign;
};
// The boxes stay the same and change meaning with their labels. For a foreign address txEtkezo
// holds the address, txBefizetoCim1 the postcode with the town, and txBefizetoCim2 the country.
const AddressLabel AddressLabels[] = {
    {1, "Név (2. sora):", "Cím:"},
    {2, "Helység:", "Irszám. város:"},
    {3, "Befizető címe:", "Ország:"},
};

// What each opening mode writes into the captions.
struct ModeTexts {
    // Used for both the frame's title and the window title.
    const char* caption;
    const char* saveButton;
    const char* repeatBox;
};
const ModeTexts AddTexts{"Új címzett felvétele", "&Felvétel", "Több felvétel egymásután"};
const ModeTexts ModifyTexts{"Címzett módosítása", "&Módosítás", "Több módosítás egymásután"};

// How many characters each box takes: as many as the record field it is stored in keeps.
template <class Field>
constexpr int widthOf = Field::Width;
// These widths come from the record types at compile time, so changing a field's width changes its
// box's limit as well.
constexpr int NameWidth = widthOf<decltype(NevekRekord::Nev)>;
constexpr int Name2Width = widthOf<decltype(NevekRekord::Nev2)>;
constexpr int TownWidth = widthOf<decltype(NevekRekord::Helyseg)>;
constexpr int StreetWidth = widthOf<decltype(NevekRekord::Cim)>;
constexpr int PostcodeWidth = widthOf<decltype(NevekRekord::Irszam)>;
constexpr int IdentifierWidth = widthOf<decltype(NevekRekord::BefizAzonosito)>;
constexpr int NoticeWidth = widthOf<decltype(Kozl3sorRekord::Kozlem3sor)>;

const std::array<int, 2> DialogSizeTwips{6210, 4365};

// Opening to change copies what the yellow-slip boxes of the main window hold: main window box, dialog box.
const std::pair<const char*, const char*> SlipBoxCopies[] = {
    {"txNev", "txBefizetoNeve"},   {"txNev_2", "txEtkezo"},          {"txCim1", "txBefizetoCim1"},
    {"txCim2", "txBefizetoCim2"}, {"txIrszam", "txBefizetoIrsz"}, {"txBefizAzonosito", "txBefizAnonosito"},
};

}  // namespace

FrmFelvet::FrmFelvet(FrmLorvanta& main, Dialogs& dialogs) : QDialog(nullptr), m_main(main), m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("frmFelvet"));
    // The main window stays usable while this dialog is open.
    setModal(false);
    build();
    m_controls.registerChildren(*this);
    // Connected after registration, since the reactions find their controls by name. The design
    // values come next, with the check boxes' signals blocked.
    connectReactions();
    setDesignValues();
    // The watch reports activation through this callback, which puts the cursor into the name box.
    // It refers to both windows, so the main window has to outlive the dialog.
    m_activation = new ProgramActivation(*this, [this] { guardEvent(&m_main.printer(), [this] { Form_Activate(); }); });
}

// The activation watch goes first: focus changes while the window is taken apart must not reach it.
FrmFelvet::~FrmFelvet()
{
    // The destructor body runs before the members and child widgets are destroyed, which gives the
    // order needed here.
    delete m_activation;
}

// --- Controls ---------------------------------------------------------------------------------------

void FrmFelvet::build()
{
    // Tight spacing, so the dialog keeps its designed height and the hit list below it stays clear.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 4, 6, 4);
    outer->setSpacing(2);
    auto* frame = new QGroupBox;
    frame->setObjectName(QStringLiteral("frmFelvetel"));
    outer->addWidget(frame);
    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(2);

    auto addLabel = [&](int index, const char* caption, int row, int column, const QString& tooltip = {}) {
        auto* label = new QLabel(u(caption));
        label->setObjectName(labelName(index));
        label->setToolTip(tooltip);
        grid->addWidget(label, row, column);
        return label;
    };
    auto addBox = [&](const char* name, int fieldWidth, int row, const char* tooltip = nullptr) {
        auto* box = new QLineEdit;
        box->setObjectName(QLatin1String(name));
        controls::limitToField(box, fieldWidth);
        if (tooltip)
            box->setToolTip(u(tooltip));
        // Spans columns 1 and 2; column 0 holds the labels.
        grid->addWidget(box, row, 1, 1, 2);
        return box;
    };

    const char* const envelopeOnly = "Ez csak a borítékon jelenik meg!";
    addLabel(7, "Név:", 0, 0);
    addBox("txBefizetoNeve", NameWidth, 0);
    addLabel(1, "Név (2. sora):", 1, 0, u(envelopeOnly));
    addBox("txEtkezo", Name2Width, 1, envelopeOnly);
    addLabel(2, "Helység:", 2, 0);
    addBox("txBefizetoCim1", TownWidth, 2,
           "Iránytószám kereséshez helységnév (NEM budapest) beírás után üss ENTER-t!");
    addLabel(3, "Befizető címe:", 3, 0);
    addBox("txBefizetoCim2", StreetWidth, 3, "Iránytószám kereséshez Budapesti utcanév beírás után üss ENTER-t!");
    addLabel(4, "Irányítószám:", 4, 0);
    QLineEdit* postcode =
        addBox("txBefizetoIrsz", PostcodeWidth, 4,
               "Helységnév vagy Budapesti utcanév kereséshez irányítószám beírás után üss ENTER-t!");
    // addBox laid the postcode box across two columns. It is taken out and put back in column 1
    // alone, so the foreign-address tick fits beside it in column 2.
    grid->removeWidget(postcode);
    grid->addWidget(postcode, 4, 1);
    postcode->setMaximumWidth(make::px(900));
    auto* foreign = new QCheckBox(u("Külföldi címzés"));
    foreign->setObjectName(QStringLiteral("chkKulfCim"));
    grid->addWidget(foreign, 4, 2);
    addLabel(5, "Befizetőazonosító:", 5, 0);
    addBox("txBefizAnonosito", IdentifierWidth, 5);
    addLabel(6, "Befizetőazonosító üresen hagyható!", 6, 1);
    addLabel(9, "Közlemény 3. sora:", 7, 0);
    addBox("txtKozlem3sor", NoticeWidth, 7);
    addLabel(10, "Közlemény 3. sor üresen hagyható!", 8, 1);

    auto* bottom = new QHBoxLayout;
    auto* repeat = new QCheckBox;
    repeat->setObjectName(QStringLiteral("chkTobbFelvetel"));
    repeat->setToolTip(u("Kipipálva a felvétel ablak rögzítés után nem tűnik el."));
    bottom->addWidget(repeat);
    bottom->addStretch(1);
    for (const auto& [name, caption] : {std::pair{"cmdRogzites", "&Rögzítés"}, std::pair{"Command3", "&Vissza"}}) {
        auto* button = new QPushButton(u(caption));
        button->setObjectName(QLatin1String(name));
        button->setAutoDefault(false);  // Enter in a box looks up, it does not save
        button->setDefault(false);
        bottom->addWidget(button);
    }
    grid->addLayout(bottom, 9, 0, 1, 3);

    auto* onTop = new QCheckBox(u("Ablak legfelül marad"));
    onTop->setObjectName(QStringLiteral("Legfelül"));
    onTop->setToolTip(u(" A programablak mindig látszik "));
    outer->addWidget(onTop);

    const QSize designed(make::px(DialogSizeTwips[0]), make::px(DialogSizeTwips[1]));
    // expandedTo takes the larger width and the larger height separately, so the layout is never
    // squeezed. A design of 400 by 290 pixels with a hint of 380 by 310 gives 400 by 310.
    setFixedSize(designed.expandedTo(sizeHint()));
}

QWidget* FrmFelvet::control(const QString& name) const { return m_controls.control(name); }

// A control of another class raises TypeMismatch instead of giving a null pointer, so callers use
// the result without checking it.
QLineEdit* FrmFelvet::textBox(const QString& name) const
{
    if (auto* box = qobject_cast<QLineEdit*>(control(name)))
        return box;
    throw AppError(ErrorNumber::TypeMismatch);
}

QCheckBox* FrmFelvet::checkBox(const QString& name) const
{
    if (auto* box = qobject_cast<QCheckBox*>(control(name)))
        return box;
    throw AppError(ErrorNumber::TypeMismatch);
}

QString FrmFelvet::text(const QString& name) const { return controls::text(control(name)); }
void FrmFelvet::setText(const QString& name, const QString& text) { controls::setText(control(name), text); }
int FrmFelvet::value(const QString& name) const { return controls::value(checkBox(name)); }
void FrmFelvet::setValue(const QString& name, int value) { controls::setValue(checkBox(name), value); }

void FrmFelvet::connectReactions()
{
    // Failures of the dialog's reactions end at the event boundary.
    Printer* printer = &m_main.printer();
    // The wrapper copies the handler and the printer pointer, so both remain usable after this
    // method returns.
    auto guard = [this, printer](std::function<void()> handler) {
        return [printer, handler] { guardEvent(printer, handler); };
    };
    auto button = [this](const char* name) { return qobject_cast<QPushButton*>(control(QLatin1String(name))); };
    // toggled also fires when code changes the tick. showStoredSwitches and showPayer rely on this
    // to relabel the address and lock the postcode box.
    connect(checkBox(QStringLiteral("chkKulfCim")), &QCheckBox::toggled, this, guard([this] { chkKulfCim_Click(); }));
    connect(checkBox(QStringLiteral("Legfelül")), &QCheckBox::toggled, this, guard([this] { Legfelul_Click(); }));
    connect(button("cmdRogzites"), &QPushButton::clicked, this, guard([this] { cmdRogzites_Click(); }));
    connect(button("Command3"), &QPushButton::clicked, this, guard([this] { Command3_Click(); }));
    // returnPressed carries no key code, so the handler is given the Enter code itself.
    connect(textBox(QStringLiteral("txBefizetoCim1")), &QLineEdit::returnPressed, this,
            guard([this] { txBefizetoCim1_KeyPress(EnterKey); }));
    connect(textBox(QStringLiteral("txBefizetoCim2")), &QLineEdit::returnPressed, this,
            guard([this] { txBefizetoCim2_KeyPress(EnterKey); }));
    connect(textBox(QStringLiteral("txBefizetoIrsz")), &QLineEdit::returnPressed, this,
            guard([this] { txBefizetoIrsz_KeyPress(EnterKey); }));
}

// --- Loading, activation, unloading -------------------------------------------------------------------

void FrmFelvet::setDesignValues()
{
    setWindowTitle(QStringLiteral("Felvétel"));
    setText(QStringLiteral("frmFelvetel"), u("Ügyfél adatok"));
    for (const char* name : {"txBefizetoNeve", "txEtkezo", "txBefizetoCim2", "txBefizetoIrsz", "txBefizAnonosito",
                             "txtKozlem3sor"})
        setText(QLatin1String(name), QString());
    setText(QStringLiteral("txBefizetoCim1"), QStringLiteral("Budapest"));
    // Enabled by hand, as are the domestic labels below, because the blocked signals further down
    // keep chkKulfCim_Click from doing it.
    textBox(QStringLiteral("txBefizetoIrsz"))->setEnabled(true);
    for (const AddressLabel& label : AddressLabels)
        setText(labelName(label.index), u(label.domestic));
    for (auto [name, ticked] : {std::pair{"chkKulfCim", false}, std::pair{"chkTobbFelvetel", false},
                                std::pair{"Legfelül", true}}) {
        QCheckBox* box = checkBox(u(name));
        // Without the blocker, ticking "Legfelül" would run Legfelul, which shows the window,
        // while the dialog is still being constructed or loaded.
        const QSignalBlocker quiet(box);
        box->setChecked(ticked);
    }
    setText(QStringLiteral("chkTobbFelvetel"), u("Több felvétel egymás után"));
    setText(QStringLiteral("cmdRogzites"), u("&Rögzítés"));
    // The box is now ticked while the window flag is off. open() brings the two together by
    // calling Legfelul after showing the window.
    if (windowFlags() & Qt::WindowStaysOnTopHint)
        setWindowFlag(Qt::WindowStaysOnTopHint, false);
}

void FrmFelvet::load()
{
    // Wipes what the previous use left in the boxes and ticks, since unload() merely hides the
    // window.
    setDesignValues();
    move(m_main.pos() + QPoint(make::px(500), make::px(800)));
    m_loaded = true;
}

void FrmFelvet::unload()
{
    hide();
    // Makes the next open() load again, which resets the controls and puts the window back beside
    // the main window.
    m_loaded = false;
}

bool FrmFelvet::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        m_activation->check();
    return QDialog::event(event);
}

void FrmFelvet::Form_Activate()
{
    textBox(QStringLiteral("txBefizetoNeve"))->setFocus();
}

// Escape does not close the dialog; only "&Vissza" and the window's close button do.
void FrmFelvet::keyPressEvent(QKeyEvent* event)
{
    // QDialog's own handler would turn Escape into reject(), which unloads the dialog, so the key
    // is consumed before it gets there.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// QDialog sends the window's close button here. Because the base version is not called, done()
// does not run and no finished signal is sent.
void FrmFelvet::reject()
{
    unload();
}

void FrmFelvet::Command3_Click()
{
    unload();
}

// --- Opening ---------------------------------------------------------------------------------------------

void FrmFelvet::open(Mode mode)
{
    const ModeTexts& texts = mode == Mode::Add ? AddTexts : ModifyTexts;
    // A dialog that is still loaded skips this, so opening it again keeps its position and its
    // repeat tick.
    if (!m_loaded)
        load();
    setText(QStringLiteral("frmFelvetel"), u(texts.caption));
    show();
    activateWindow();
    setWindowTitle(u(texts.caption));
    // 1 means add and 2 means change; cmdRogzites_Click reads this value when the user saves.
    kozos().FelvetMod = mode == Mode::Add ? 1 : 2;
    setText(QStringLiteral("cmdRogzites"), u(texts.saveButton));
    control(QStringLiteral("chkTobbFelvetel"))->setVisible(true);
    setText(QStringLiteral("chkTobbFelvetel"), u(texts.repeatBox));
    if (value(QStringLiteral("Legfelül")) == 1)
        Legfelul();
    if (mode == Mode::Add) {
        for (const char* name : {"txBefizetoNeve", "txEtkezo", "txBefizetoCim1", "txBefizetoCim2", "txBefizetoIrsz",
                                 "txBefizAnonosito"})
            setText(QLatin1String(name), QString());
    } else {
        // Must come before the copying: ticking the foreign switch puts a blank into the postcode
        // box, and the copy then writes over it.
        showStoredSwitches();
        for (const auto& [slipBox, dialogBox] : SlipBoxCopies)
            continueOnFailure([&] { setText(QLatin1String(dialogBox), m_main.text(QLatin1String(slipBox))); });
    }
}

// The foreign-address switch and the notice line from the selected payer's records read afresh, so a
// save never turns a foreign payer domestic nor blanks a notice line the user did not touch.
void FrmFelvet::showStoredSwitches()
{
    // Reading and showing form one step, so a failed read sets neither control from whatever the
    // shared records held before.
    continueOnFailure([&] {
        readPayer(kozos().KijeloltRekord);
        // Any stored value other than 0 counts as foreign and becomes a tick of 1.
        setValue(QStringLiteral("chkKulfCim"), kozos().AktNevek.KulfCim != 0 ? 1 : 0);
        setText(QStringLiteral("txtKozlem3sor"), kozos().AktKozl3sor.Kozlem3sor.trimmed());
    });
}

// Every box from the payer's records, the foreign-address switch first (it blanks the postcode box). Each
// box is set on its own, so one that fails leaves the others filled.
void FrmFelvet::showPayer(const NevekRekord& payer, const Kozl3sorRekord& notes)
{
    continueOnFailure([&] { setValue(QStringLiteral("chkKulfCim"), payer.KulfCim != 0 ? 1 : 0); });
    const std::pair<const char*, QString> boxes[] = {
        {"txBefizetoNeve", payer.Nev.trimmed()},     {"txEtkezo", payer.Nev2.trimmed()},
        {"txBefizetoCim1", payer.Helyseg.trimmed()}, {"txBefizetoCim2", payer.Cim.trimmed()},
        {"txBefizetoIrsz", payer.Irszam.text()},     {"txBefizAnonosito", payer.BefizAzonosito.trimmed()},
        {"txtKozlem3sor", notes.Kozlem3sor.trimmed()},
    };
    for (const auto& [name, text] : boxes)
        continueOnFailure([&] { setText(QLatin1String(name), text); });
}

// Ticked: above every window, shown and activated. Cleared: released, shown without activating.
void FrmFelvet::Legfelul()
{
    const bool onTop = value(QStringLiteral("Legfelül")) == 1;
    // Changing the flag hides the window, so it is changed only when it differs from the tick;
    // otherwise the window would flicker for nothing.
    if (bool(windowFlags() & Qt::WindowStaysOnTopHint) != onTop)
        setWindowFlag(Qt::WindowStaysOnTopHint, onTop);  // hides the window
    setAttribute(Qt::WA_ShowWithoutActivating, !onTop);
    show();
    // Put back at once, so that a later show() activates the window normally.
    setAttribute(Qt::WA_ShowWithoutActivating, false);
}

void FrmFelvet::Legfelul_Click()
{
    Legfelul();
}

// --- Foreign address --------------------------------------------------------------------------------------

bool FrmFelvet::isForeignAddress() const
{
    return value(QStringLiteral("chkKulfCim")) != 0;
}

void FrmFelvet::chkKulfCim_Click()
{
    const bool foreign = isForeignAddress();
    for (const AddressLabel& label : AddressLabels)
        setText(labelName(label.index), u(foreign ? label.foreign : label.domestic));
    QLineEdit* postcode = textBox(QStringLiteral("txBefizetoIrsz"));
    if (foreign)
        postcode->setText(QStringLiteral(" "));
    postcode->setEnabled(!foreign);
}

// --- Saving ------------------------------------------------------------------------------------------------

void FrmFelvet::cmdRogzites_Click()
{
    // Any mode other than 1 is treated as a change.
    if (kozos().FelvetMod == 1)
        savePayer();
    else
        saveChanges();
}

void FrmFelvet::savePayer()
{
    // The boxes are checked first, so the question is not asked while a required one is empty.
    // Answering No leaves the dialog open with its contents.
    if (!requiredBoxesFilled() || !confirmed(u("Feladó felvétele"), u("felvétele?")))
        return;
    // Starts from new records, so nothing from a payer read earlier is carried over into the new
    // one.
    kozos().AktNevek = NevekRekord{};
    kozos().AktKozl3sor = Kozl3sorRekord{};
    fillPayerFields();
    // A new payer starts with blanks in every text the dialog does not set.
    NevekRekord& payer = kozos().AktNevek;
    payer.FizHatarido = QString();
    Kozl3sorRekord& notes = kozos().AktKozl3sor;
    notes.IratFajtaja = QString();
    notes.IratSzama = QString();
    notes.IratMelleklet = QString();
    notes.UgyfelSajatJelzese = QString();
    notes.KuldemenyAzonosito = QString();
    // appendPayer is given no arguments, so the shared records have to be complete by now. A
    // failure returns before any box is cleared.
    if (!written([] { appendPayer(); }))
        return;

    if (value(QStringLiteral("chkTobbFelvetel")) == 1) {
        // The town box is not in this list and the foreign tick is left alone, so both carry over
        // to the next payer. The payer is already stored at this point, which is why a box that
        // fails to clear is skipped.
        for (const char* name : {"txBefizetoNeve", "txEtkezo", "txBefizetoCim2", "txBefizetoIrsz", "txBefizAnonosito",
                                 "txtKozlem3sor"})
            continueOnFailure([&] { setText(QLatin1String(name), QString()); });
        continueOnFailure([&] { textBox(QStringLiteral("txBefizetoNeve"))->setFocus(); });
        refillPayerList();
    } else {
        refillPayerList();
        unload();
    }
}

// Changing keeps the payer's amounts, payment deadline and every kozl3sor.dat text but the notice line,
// read afresh from the files.
void FrmFelvet::saveChanges()
{
    // Unlike in savePayer, answering No here closes the dialog and drops what was typed.
    if (!confirmed(u("Feladó módosítása"), u("módosítása?"))) {
        unload();
        return;
    }
    // Taken once, so the record that is read and the one that is rewritten are the same.
    const int n = kozos().KijeloltRekord;
    const bool ok = written([&] {
        // The order matters: reading fills the shared records with the stored values, then the
        // boxes overwrite their own fields. Reading after filling would replace what the user
        // typed with the old data.
        readPayer(n);
        fillPayerFields();
        rewritePayer(n);  // refuses a payer that no longer exists
    });
    if (!ok)
        return;
    refillPayerList();
    // The list is refilled either way; the repeat tick decides only whether the dialog stays open.
    if (value(QStringLiteral("chkTobbFelvetel")) != 1)
        unload();
}

bool FrmFelvet::requiredBoxesFilled()
{
    const std::pair<const char*, const char*> required[] = {
        {"txBefizetoNeve", "Nincs megadva a befizető neve"},
        {"txBefizetoCim1", "Nincs megadva helységnév"},
        {"txBefizetoCim2", "Nincs megadva a befizető címe"},
    };
    for (const auto& [name, message] : required) {
        // Blanks alone count as empty. The check stops at the first empty box, so the user gets
        // one message at a time.
        if (text(QLatin1String(name)).trimmed().isEmpty()) {
            textBox(QLatin1String(name))->setFocus();
            m_dialogs.message(u(message), MsgButtons::Ok, MsgIcon::Critical, ErrorTitle, true);
            return false;
        }
    }
    return true;
}

bool FrmFelvet::confirmed(const QString& title, const QString& lastLine)
{
    // For the name "abc" and the last line "felvétele?", the question shows "Biztos mehet", then
    // "ABC", an empty line and "felvétele?".
    const QString question = QStringLiteral("Biztos mehet ") + QLatin1String(CrLf)
                             + text(QStringLiteral("txBefizetoNeve")).toUpper() + QLatin1String(CrLf)
                             + QLatin1String(CrLf) + lastLine;
    // Any answer other than No counts as agreement.
    return m_dialogs.message(question, MsgButtons::YesNo, MsgIcon::Question, title, true) != MsgAnswer::No;
}

// The fields the dialog sets in both modes; a text longer than its field is cut when stored.
void FrmFelvet::fillPayerFields()
{
    // Fields not named here keep what the shared record already holds. The caller must therefore
    // prepare it first: savePayer with new records, saveChanges with the stored ones.
    NevekRekord& payer = kozos().AktNevek;
    payer.Nev = text(QStringLiteral("txBefizetoNeve"));
    payer.Nev2 = text(QStringLiteral("txEtkezo"));
    payer.Helyseg = text(QStringLiteral("txBefizetoCim1"));
    payer.Cim = text(QStringLiteral("txBefizetoCim2"));
    // Trimming turns the single blank of a foreign address into an empty postcode.
    payer.Irszam = text(QStringLiteral("txBefizetoIrsz")).trimmed();
    payer.BefizAzonosito = text(QStringLiteral("txBefizAnonosito"));
    payer.KulfCim = toFlag(isForeignAddress());
    kozos().AktKozl3sor.Kozlem3sor = text(QStringLiteral("txtKozlem3sor"));
}

// Runs the file writes; a failure is shown and the dialog stays open with what the user typed.
bool FrmFelvet::written(const std::function<void()>& write)
{
    try {
        write();
        return true;
    } catch (...) {
        // currentFailure() is called inside the handler, while the exception is still the current
        // one. The false result tells the caller to leave the list and the dialog alone.
        showFailure(m_dialogs, u("A címzett mentése nem sikerült."), currentFailure(), true);
        return false;
    }
}

void FrmFelvet::refillPayerList()
{
    // The payer is already saved when this runs, so a list that cannot be refilled is not reported
    // as a failed save.
    continueOnFailure([this] { m_main.Beolvas(); });
}

}  // namespace lorvanta
