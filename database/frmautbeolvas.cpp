// The automatic-import dialog: switch, append or replace, printing after the import, watched folder.

#include "database/frmautbeolvas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <QTimer>

#include "common/apperror.h"
#include "common/controls.h"
#include "common/dialogs.h"
#include "common/failurestyle.h"
#include "common/kozos.h"
#include "common/programfolder.h"
#include "common/recordfile.h"
#include "common/utf8.h"
#include "mainwindow/controlfactory.h"
#include "settings/setupmessages.h"

namespace lorvanta {

namespace {

// Lets the user edit the settings of the automatic import in a modal dialog that is ready as soon
// as it is constructed. The constructor builds and registers the controls, fills them, connects
// the reactions and then runs Form_Load, which stops the timer and shows the stored settings.
// Choosing a drive moves the folder list, and the folder list writes its path into the text box,
// whose text is what gets saved. Saving writes the file first and then replaces the shared copy in
// kozos().Beall. Accepting and rejecting both end in done, which starts the timer again.
constexpr int InnerWidthTwips = 6900;
constexpr int InnerHeightTwips = 6645;

QString explanation()
{
    return u("A figyelt mappában lévő \" *.csv \" fájlt beolvassa és importálja, majd a beállítástól függően "
             "hozzáfűzi az adatbásishoz vagy felülírja a régi adatbázist. Az importálás végeztével a figyelt "
             "mappából törli a beolvasott \" *.csv \" fált.");
}

}  // namespace

// --- The dialog ------------------------------------------------------------------------------------

FrmAutBeolvas::FrmAutBeolvas(QTimer& timer, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), m_timer(&timer), m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("frmAutBeolvas"));
    setWindowTitle(u("Automatikus adat beolvasás"));
    setModal(true);
    build();
    // Must follow build() and precede connectReactions(), which finds the two buttons by name
    // through this registry.
    m_controls.registerChildren(*this);
    fillDrives();
    // The reactions are not connected yet, so this starting folder does not reach the path box;
    // Form_Load fills that from the settings.
    continueOnFailure([&] { m_dir1->setPath(programFolder()); });
    connectReactions();
    Form_Load();
}

FrmAutBeolvas::~FrmAutBeolvas() = default;

QWidget* FrmAutBeolvas::control(const QString& name) const { return m_controls.control(name); }

void FrmAutBeolvas::build()
{
    setFixedSize(make::px(InnerWidthTwips), make::px(InnerHeightTwips));
    m_chkAutBeolvas = make::checkBox(this, QStringLiteral("chkAutBeolvas"),
                                     u("Automatikus adatbeolvasás engedélyezése."), 120, 150, 6600, 255);
    m_append = make::option(this, u("opHozzafüzes(0)"), u("Beolvasott adatok hozzáfűzése a meglévő adatbázishoz."),
                            120, 480, 6600, 285);
    // Append is the starting choice, and the disabled print box below matches it.
    m_append->setChecked(true);
    m_replace = make::option(this, u("opHozzafüzes(1)"), u("Meglévő adatbázis felülírása az új adatokkal."), 120,
                             780, 6600, 285);
    m_chkAutoPrint = make::checkBox(this, QStringLiteral("chkAutoPrint"),
                                    u("Importálás után automatikus csekk nyomtatás"), 120, 1200, 6600, 255);
    m_chkAutoPrint->setEnabled(false);
    make::label(this, QStringLiteral("Label1(1)"), u("Meghajtó választás:"), 150, 1650, 2625, 255);
    m_drive1 = new QComboBox(this);
    m_drive1->setObjectName(QStringLiteral("Drive1"));
    make::place(m_drive1, 120, 1920, 2835, 315);
    make::label(this, QStringLiteral("Label1(2)"), u("A figyelt mappa kiválasztása:"), 150, 2430, 2625, 255);
    m_dir1 = new FolderList(this);
    m_dir1->setObjectName(QStringLiteral("Dir1"));
    make::place(m_dir1, 90, 2670, 4125, 2565);
    QLabel* note = make::label(this, QStringLiteral("Label2"), explanation(), 4260, 2670, 2565, 2625);
    note->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color: #000080;"));
    make::label(this, QStringLiteral("Label1(0)"), u("A figyelt mappa útvonala:"), 90, 5400, 2625, 255);
    m_txtAutBeolvas = make::textBox(this, QStringLiteral("txtAutBeolvas"), 60, 5700, 6375, 315);
    make::button(this, QStringLiteral("cmdMent"), u("&Beállítások mentése"), 60, 6210, 2205, 375);
    make::button(this, QStringLiteral("Command1"), u("&Mégse"), 5310, 6210, 1395, 375);
}

// The drive of the program folder is shown first; choosing one runs Drive1_Change.
void FrmAutBeolvas::fillDrives()
{
    // Adding items to an empty combo box selects the first one and signals the change; the blocker
    // keeps filling from counting as a choice.
    const QSignalBlocker blocker(m_drive1);
    m_drive1->addItems(driveRoots());
    const QString home = QStorageInfo(programFolder()).rootPath();
    // findText gives -1 when the root is not listed, and qMax turns that into 0, the first drive.
    // With C:/ and D:/ listed and the program on D:/, the index is 1.
    m_drive1->setCurrentIndex(qMax(0, m_drive1->findText(home)));
}

void FrmAutBeolvas::connectReactions()
{
    // Swapping the option toggles both buttons, one off and one on. Reacting to the one going on
    // runs the reaction once per change.
    connect(m_append, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            opHozzafuzes_Click();
    });
    connect(m_replace, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            opHozzafuzes_Click();
    });
    connect(m_drive1, &QComboBox::currentIndexChanged, this, [this] { Drive1_Change(); });
    connect(m_dir1, &FolderList::pathChanged, this, guarded(nullptr, [this] { Dir1_Change(); }));
    connect(qobject_cast<QPushButton*>(control(QStringLiteral("cmdMent"))), &QPushButton::clicked, this,
            [this] { cmdMent_Click(); });
    connect(qobject_cast<QPushButton*>(control(QStringLiteral("Command1"))), &QPushButton::clicked, this,
            guarded(nullptr, [this] { Command1_Click(); }));
}

bool FrmAutBeolvas::replaceChosen() const
{
    return controls::value(m_replace);
}

// Each statement is skipped when it fails.
void FrmAutBeolvas::Form_Load()
{
    controls::centreOnScreen(this);
    continueOnFailure([&] { m_timer->stop(); });
    // If the read fails, kozos().Beall keeps its earlier values and the controls below show those.
    continueOnFailure([&] { kozos().Beall = readSettings<Beallitas>(); });
    const Beallitas& settings = kozos().Beall;
    continueOnFailure([&] { controls::setValue(m_chkAutBeolvas, settings.AutBeolvas); });
    const bool replace = settings.AutFelulir == FlagYes;
    continueOnFailure([&] {
        controls::setValue(replace ? m_replace : m_append, true);
        controls::setValue(replace ? m_append : m_replace, false);
        // Set here directly because append is already checked by build(): loading append then
        // toggles nothing and opHozzafuzes_Click does not run.
        m_chkAutoPrint->setEnabled(replace);
    });
    // Comes after the option buttons, because switching to append clears this tick.
    continueOnFailure([&] { controls::setValue(m_chkAutoPrint, settings.AutoPrint); });
    continueOnFailure([&] { m_dir1->setPath(settings.AutMappa.trimmed()); });
    continueOnFailure([&] { m_dir1->refresh(); });
    // Taken from the settings, not from the folder list, so the stored path is shown even if the
    // list could not move there.
    continueOnFailure([&] { m_txtAutBeolvas->setText(settings.AutMappa.trimmed()); });
}

// Printing after the import can only be chosen together with replacing the database.
void FrmAutBeolvas::opHozzafuzes_Click()
{
    if (replaceChosen()) {
        m_chkAutoPrint->setEnabled(true);
        return;
    }
    m_chkAutoPrint->setEnabled(false);
    // Disabling alone would leave a tick behind, and cmdMent_Click stores the tick without asking
    // whether the box is enabled.
    controls::setValue(m_chkAutoPrint, 0);
}

// A drive that cannot be read ends the reaction silently.
void FrmAutBeolvas::Drive1_Change()
{
    try {
        // If this throws, the next line is skipped and the path box keeps its previous text.
        m_dir1->setPath(m_drive1->currentText());
        m_txtAutBeolvas->setText(m_dir1->path());
    } catch (...) {
    }
}

void FrmAutBeolvas::Dir1_Change()
{
    m_txtAutBeolvas->setText(m_dir1->path());
}

// The four settings go into Set.dat; its other fields keep their stored values. A folder path longer
// than its field, or a Set.dat that cannot be read or written, stores nothing, is told and leaves the
// dialog open.
void FrmAutBeolvas::cmdMent_Click()
{
    const QString notSaved = u("A beállítások nem lettek elmentve.");
    if (!pathFitsField<decltype(Beallitas::AutMappa)>(m_dialogs, m_txtAutBeolvas->text(), u("A figyelt mappa útvonala"),
                                                      notSaved))
        return;
    // Declared outside the reported step because the same record becomes the shared copy after a
    // successful write.
    Beallitas settings;
    const bool saved = runReported(m_dialogs, notSaved, [&] {
        settings = readSettings<Beallitas>();
        settings.AutBeolvas = Tick(controls::value(m_chkAutBeolvas));
        settings.AutFelulir = toFlag(replaceChosen());
        settings.AutMappa = m_txtAutBeolvas->text();
        settings.AutoPrint = Tick(controls::value(m_chkAutoPrint));
        writeSettings(settings);
    });
    if (!saved)
        return;
    // Reached after the file is written, so a failed save leaves the shared settings as they were.
    // It also precedes accept(), so the timer restarts with the new settings in place.
    kozos().Beall = settings;
    accept();
}

void FrmAutBeolvas::Command1_Click()
{
    reject();
}

void FrmAutBeolvas::done(int result)
{
    // The QPointer turns null if the timer is destroyed first. Otherwise the timer starts with the
    // interval it already has.
    if (m_timer)
        m_timer->start();
    QDialog::done(result);
}

}  // namespace lorvanta
