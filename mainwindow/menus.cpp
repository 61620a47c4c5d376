// The printer choice, the label fonts, the menus and the about box.

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/dialogs.h"
#include "common/failurestyle.h"
#include "common/kozos.h"
#include "common/programfolder.h"
#include "common/recordfile.h"
#include "common/shell.h"
#include "mainwindow/frmabout.h"
#include "mainwindow/frmlorvanta.h"
#include "settings/settingsmenu.h"

namespace lorvanta {

namespace {

// The empty posting-list workbook, handed to the spreadsheet program.
const QString EmptyPostingList = QStringLiteral("Feladójegyzéküres.xls");

}  // namespace

void FrmLorvanta::connectPrinterAndMenuReactions()
{
    Printer* const printer = &m_printer;
    const auto onMenu = [&](const char* item, auto reaction) {
        connect(menuItem(QLatin1String(item)), &QAction::triggered, this, guarded(printer, reaction));
    };
    onMenu("mnuKilep", [this] { mnuKilep_Click(); });
    onMenu("mnuUjcimzett", [this] { button(QStringLiteral("cmdRogzit"))->click(); });
    onMenu("mnuSetup", [this] { showSettingsDialog(this, m_printer, m_dialogs); });
    onMenu("mnuUresFeladojegyzek", [this] { mnuUresFeladojegyzek_Click(); });
    onMenu("mnuFeladojegyzekSetup", [this] { showPostingListSettings(this, m_dialogs); });
    onMenu("mnuAbout", [this] { mnuAbout_Click(); });

    connect(comboBox(QStringLiteral("Combo2")), &QComboBox::currentIndexChanged, this,
            guarded(printer, [this] { Combo2_Click(); }));
    for (int index = 0; index < 2; ++index) {
        connect(option(indexed("opPrinter", index)), &QRadioButton::toggled, this,
                guarded(printer, [this, index](bool on) {
                    if (on)
                        opPrinter_Click(index);
                }));
    }
    const auto onPick = [&](QComboBox* box, auto reaction) {
        connect(box, &QComboBox::currentIndexChanged, this, guarded(printer, reaction));
        // A pick from the list shows the sample even when it is the entry already chosen.
        connect(box, &QComboBox::activated, this, guarded(printer, reaction));
    };
    for (int line = 0; line < 5; ++line) {
        onPick(comboBox(indexed("ComboBetuTipus1", line)), [this, line] { ComboBetuTipus1_Click(line); });
        onPick(comboBox(indexed("ComboBetuSize", line)), [this, line] { ComboBetuSize_Click(line); });
        connect(textBox(indexed("txEgyediCimke", line)), &QLineEdit::textChanged, this,
                guarded(printer, [this, line] { txEgyediCimke_Change(line); }));
    }
    connect(button(QStringLiteral("cmbBetutipusok")), &QPushButton::clicked, this,
            guarded(printer, [this] { cmbBetutipusok_Click(); }));
}

// Starts the spreadsheet program on the empty posting list; on any failure says so and opens the
// posting-list settings, where the program's path is set.
void FrmLorvanta::mnuUresFeladojegyzek_Click()
{
    bool started = false;
    continueOnFailure([&] {
        FjBeallitas& settings = kozos().FjBeall;
        settings = readSettings<FjBeallitas>();
        const QString program = settings.ExcelUtvonal.trimmed();
        started = !program.isEmpty() && shell().startProgram(program, {programFile(EmptyPostingList)});
    });
    if (started)
        return;
    m_dialogs.message(QStringLiteral("Hibás az Excel útvonala...\r\nEllenőrízze a Beállításban!"), MsgButtons::Ok,
                      MsgIcon::Critical, QStringLiteral("HIBA"));
    showPostingListSettings(this, m_dialogs);
}

void FrmLorvanta::mnuAbout_Click()
{
    FrmAbout about(m_dialogs, this);
    about.exec();
}

}  // namespace lorvanta
