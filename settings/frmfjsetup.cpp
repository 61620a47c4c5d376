/*
 * Lets the user edit two margins and the path of a spreadsheet program, and keeps them in a
 * settings record. The constructor builds the window and then loads the record into the shared
 * kozos() copy, from which the boxes are filled. Browsing changes the path box alone. Saving
 * starts from the shared copy, checks each box, writes the file and only then replaces the shared
 * copy, so a refused or failed save leaves that copy as it was.
 */
#include "settings/frmfjsetup.h"

#include <QFileInfo>
#include <QFont>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "common/dialogs.h"
#include "common/controls.h"
#include "common/kozos.h"
#include "common/recordfile.h"
#include "common/utf8.h"
#include "settings/setupconvert.h"
#include "settings/setupfields.h"
#include "settings/setupmessages.h"

namespace lorvanta {

namespace {

// Makes a box without a parent; the layout it is put into hands it to the dialog. A width of 0
// leaves the size to the layout.
QLineEdit* newBox(const char* name, const QString& designText, int width)
{
    auto* box = new QLineEdit(designText);
    box->setObjectName(QString::fromLatin1(name));
    if (width > 0)
        box->setFixedWidth(width);
    return box;
}

// Closing sentence for refusals that come before the file is written, which is what makes its
// statement true.
const QString notSaved = QString::fromUtf8("A beállítások nem lettek mentve, a fájl nem változott.");

}  // namespace

FrmFjSetup::FrmFjSetup(Dialogs& dialogs, QWidget* parent) : QDialog(parent), m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("frmFjSetup"));
    setWindowTitle(u("Feladójegyzék beállítások"));
    setModal(true);

    // 65 and 70 are starting texts that formLoad replaces; they stay visible if reading the
    // settings throws.
    m_txtBal = newBox("txtBal", QStringLiteral("65"), 60);
    m_txtFelso = newBox("txtFelso", QStringLiteral("70"), 60);
    m_txtExcelUtvonal = newBox("txtExcelUtvonal", {}, 0);
    m_txtExcelUtvonal->setMinimumWidth(380);
    QPushButton* talloz = controls::namedButton(QString::fromLatin1("cmdTalloz"), u("&Tallóz"));
    QPushButton* ment = controls::namedButton(QString::fromLatin1("cmdMent"), u("&Mentés"));
    QPushButton* vissza = controls::namedButton(QString::fromLatin1("Command1"), u("&Vissza"));

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(u("Név bal margó:")), 0, 0);
    grid->addWidget(m_txtBal, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("mm")), 0, 2);
    grid->addWidget(new QLabel(u("Név felső margó:")), 1, 0);
    grid->addWidget(m_txtFelso, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("mm")), 1, 2);
    grid->setColumnStretch(3, 1);
    grid->addWidget(new QLabel(u("Excel útvonal:")), 2, 0);
    auto* path = new QHBoxLayout;
    path->addWidget(m_txtExcelUtvonal, 1);
    path->addWidget(talloz);
    // The path row spans columns 1 to 3 and so takes in the stretching column, while the margin
    // boxes keep their "mm" labels close beside them.
    grid->addLayout(path, 2, 1, 1, 3);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ment);
    buttons->addWidget(vissza);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    // The browse handler is wrapped here so that its failures are reported; the save handler does
    // its own reporting. Leaving through reject drops unsaved edits.
    connect(talloz, &QPushButton::clicked, this, [this] { runReported(m_dialogs, {}, [this] { cmdTalloz_Click(); }); });
    connect(ment, &QPushButton::clicked, this, &FrmFjSetup::cmdMent_Click);
    connect(vissza, &QPushButton::clicked, this, &QDialog::reject);

    // The size has to be settled before centring, which uses width and height. A dialog 500 wide
    // on a screen 1920 wide starts 710 from the screen's left edge.
    adjustSize();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
    }
    runReported(m_dialogs, u("A beállítások nem olvashatók be."), [this] { formLoad(); });
}

// The read comes before any box is touched, so if it throws, both the shared record and the boxes
// stay as they were.
void FrmFjSetup::formLoad()
{
    Kozos& k = kozos();
    k.FjBeall = readSettings<FjBeallitas>();
    m_txtBal->setText(setup::showWhole(k.FjBeall.NevBal));
    m_txtFelso->setText(setup::showWhole(k.FjBeall.NevFelso));
    m_txtExcelUtvonal->setText(k.FjBeall.ExcelUtvonal.trimmed());
}

void FrmFjSetup::cmdTalloz_Click()
{
    const QString current = m_txtExcelUtvonal->text().trimmed();
    // Browsing starts in the folder of the present path: "/opt/calc/run" opens "/opt/calc". An
    // empty box starts in "/usr/bin".
    const QString startFolder =
        current.isEmpty() ? QStringLiteral("/usr/bin") : QFileInfo(current).absolutePath();
    const std::optional<QString> chosen =
        m_dialogs.showOpen(u("Táblázatkezelő program kiválasztása"), u("Programok (*)"), startFolder);
    if (!chosen)
        return;
    const QFileInfo program(*chosen);
    // Both tests are needed, because a folder that may be entered also counts as executable.
    if (!program.isFile() || !program.isExecutable()) {
        m_dialogs.message(u("A kiválasztott fájl nem futtatható program:\r\n%1").arg(*chosen), MsgButtons::Ok,
                          MsgIcon::Exclamation, QStringLiteral("Hiba"));
        return;
    }
    m_txtExcelUtvonal->setText(chosen->trimmed());
}

// Only the answer No stops the save. The dialog stays open afterwards, so the user can correct a
// refused box and try again.
void FrmFjSetup::cmdMent_Click()
{
    if (m_dialogs.message(u("Biztos módosítod a beállításokat?\r\n\r\n"), MsgButtons::YesNo, MsgIcon::Question,
                          u(" Módosítás "))
        == MsgAnswer::No)
        return;

    // Work goes on in a copy: a bad second margin must not leave the first one changed in the
    // shared record. Fields that have no box here keep their values.
    FjBeallitas r = kozos().FjBeall;
    const std::pair<QLineEdit*, qint16 FjBeallitas::*> margins[] = {{m_txtBal, &FjBeallitas::NevBal},
                                                                     {m_txtFelso, &FjBeallitas::NevFelso}};
    // Each box is paired with the record member it fills. The first bad value ends the save with a
    // message naming that box.
    for (const auto& [box, field] : margins) {
        try {
            r.*field = setup::strictWhole(box->text());
        } catch (const AppError&) {
            const QString label = box == m_txtBal ? u("Név bal margó:") : u("Név felső margó:");
            m_dialogs.message(u("Hibás érték a(z) „%1” mezőben: „%2”\r\nIde egész számot kell írni "
                                "(-32768 és 32767 között).\r\n\r\n%3")
                                  .arg(label, box->text(), notSaved),
                              MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("Hiba"));
            return;
        }
    }
    const QString path = m_txtExcelUtvonal->text().trimmed();
    // The limit is taken from the type of the record's own field, so it follows if that field is
    // resized.
    if (!pathFitsField<decltype(r.ExcelUtvonal)>(m_dialogs, path, u("Az Excel útvonala"), notSaved))
        return;
    r.ExcelUtvonal = path;
    runReported(m_dialogs, u("A beállítások mentése nem sikerült."), [&r] {
        // The file comes first: if writing throws, the next line is skipped and the program goes
        // on with the settings that are on disk.
        writeSettings(r);
        kozos().FjBeall = r;
    });
}

}  // namespace lorvanta
