// The save and restore-defaults buttons of the settings dialog.

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include "common/dialogs.h"
#include "common/failuremessage.h"
#include "common/failurestyle.h"
#include "common/kozos.h"
#include "common/recordfile.h"
#include "common/utf8.h"
#include "settings/frmsetup.h"
#include "settings/setupfields.h"
#include "settings/setupmessages.h"

namespace lorvanta {

namespace {

const char* const notSaved = "A beállítások nem lettek mentve, a fájl nem változott.";

// Only Overflow gets the range text. Any other number, such as the 13 thrown for a text that is
// not a number, gets the "a number is needed" text.
QString inputReason(int number)
{
    if (number == ErrorNumber::Overflow)
        return u("A szám túl nagy vagy túl kicsi ehhez a mezőhöz.");
    return u("Ide számot kell írni.");
}

}  // namespace

// Returns true for every answer except No. Both lines get a line break even when empty, so a
// caller passing {} as secondLine shows its question followed by an empty line.
bool FrmSetup::confirm(const QString& firstLine, const QString& secondLine, const QString& title)
{
    const QString text = firstLine + QStringLiteral("\r\n") + secondLine + QStringLiteral("\r\n");
    return m_dialogs.message(text, MsgButtons::YesNo, MsgIcon::Question, title) != MsgAnswer::No;
}

// Runs save() at once and turns what it throws into a message box, so the click handlers need no
// try blocks of their own. Work placed outside the lambda is not covered.
void FrmSetup::guardedSave(const std::function<void()>& save)
{
    try {
        save();
    } catch (const setup::BoxInputError& error) {
        // The four-argument arg() fills all places in one pass, so a typed text such as "%3" is
        // shown as it stands instead of being replaced by the reason.
        const QString text = u("Hibás érték a(z) „%1” mezőben: „%2”\r\n%3\r\n\r\n%4")
                                 .arg(caption(error.box()), error.text(), inputReason(error.number()), u(notSaved));
        m_dialogs.message(text, MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("Hiba"));
    } catch (...) {
        // Called inside the handler because the exception is current only there.
        showFailure(m_dialogs, u("A beállítások mentése nem sikerült."), currentFailure());
    }
}

// Question A of the saves.
static const char* const modifyQuestion = "Biztos módosítod a beállításokat?";
static const char* const modifyTitle = " Módosítás ";

// ---------------------------------------------------------------------------------------------
// Saves

void FrmSetup::command1_Click()
{
    if (!confirm(u(modifyQuestion), {}, u(modifyTitle)))
        return;
    guardedSave([this] {
        // Starting from the stored record keeps the values that no box here supplies. r is a local
        // copy, so a box text that fails to convert throws before the file or kozos() is touched.
        Beallitas r = readSettings<Beallitas>();
        setup::storeFields(setup::csekkFields(), r, boxTexts());
        r.FizHatBeolvas = toFlag(check(QStringLiteral("chkFizHat"))->checkState() == Qt::Checked);
        for (int i = 0; i < 8; ++i)
            r.Nyomtatando[i] = toFlag(check(QStringLiteral("chkNyomtatando(%1)").arg(i))->checkState() == Qt::Checked);
        // The switch at index 6 is stored in two places, so this copy must follow the loop that
        // reads the check boxes.
        r.KilepeskorMentes = r.Nyomtatando[6];
        writeSettings(r);
        // The shared record is replaced only after writeSettings() returns; if the write throws,
        // kozos() still holds the old values.
        kozos().Beall = r;
    });
}

void FrmSetup::cmdTertiMentes_Click()
{
    if (!confirm(u(modifyQuestion), {}, u(modifyTitle)))
        return;
    guardedSave([this] {
        TertiBeallitas r = readSettings<TertiBeallitas>();
        setup::storeFields(setup::tertiFields(), r, boxTexts());
        writeSettings(r);
        kozos().TertiBeall = r;
    });
}

void FrmSetup::cmdFeladovevenyMentes_Click()
{
    if (!confirm(u(modifyQuestion), {}, u(modifyTitle)))
        return;
    guardedSave([this] {
        // Every field comes from a box, so the file is not read first.
        FvevenyBeallitas r = kozos().FvevenyBeall;
        setup::storeFields(setup::feladovevenyFields(), r, boxTexts());
        writeSettings(r);
        kozos().FvevenyBeall = r;
    });
}

void FrmSetup::cmdBoritekFeladoSave_Click()
{
    // Saves without asking first. The record also holds the Meretek groups written by
    // cmdBoritekMeretSave_Click, and reading it again here carries them over unchanged.
    guardedSave([this] {
        BoritekBeallitas r = readSettings<BoritekBeallitas>();
        setup::storeFields(setup::boritekSenderFields(), r, boxTexts());
        writeSettings(r);
        kozos().BoritekBeall = r;
    });
}

void FrmSetup::cmdBoritekMeretSave_Click(int index)
{
    guardedSave([this, index] {
        BoritekBeallitas r = readSettings<BoritekBeallitas>();
        // Button index 0 edits Meretek[1], index 1 edits Meretek[2], and so on; index + 1 must be
        // a valid element. The work is done on a copy of that one group.
        BoritekMeret group = r.Meretek[index + 1];
        for (int i = 0; i < 4; ++i) {
            const QString name = QStringLiteral("Text1(%1)").arg(i);
            const QString text = boxText(name);
            try {
                // Positions are whole numbers with halves rounded to even: 12.5 is stored as 12,
                // 13.5 as 14.
                setup::envelopePosition(group, i) = setup::strictWhole(text);
            } catch (const AppError& error) {
                // strictWhole() knows only the text, so the box name is added here; guardedSave()
                // needs it to show the caption of the wrong box.
                throw setup::BoxInputError(name, text, error);
            }
        }
        r.Meretek[index + 1] = group;
        writeSettings(r);
        kozos().BoritekBeall = r;
    });
}

void FrmSetup::cmdIratTertiMentes_Click()
{
    if (!confirm(u(modifyQuestion), {}, u(modifyTitle)))
        return;
    guardedSave([this] {
        // Both records are read before either is written, so a read that throws leaves both files
        // as they were.
        Beallitas main = readSettings<Beallitas>();
        IratBeallitas r = readSettings<IratBeallitas>();
        setup::storeFields(setup::iratFields(), r, boxTexts());
        writeSettings(r);
        kozos().IratBeall = r;
        const Qt::CheckState printDel = check(QStringLiteral("chkPrintDel"))->checkState();
        // The three-state box is stored as a number: checked 1, partially checked 2, unchecked 0.
        main.PrintDel = printDel == Qt::Checked ? 1 : printDel == Qt::PartiallyChecked ? 2 : 0;
        writeSettings(main);
        kozos().Beall = main;
    });
}

void FrmSetup::cmdRCsekkMentes_Click()
{
    if (!confirm(u(modifyQuestion), {}, u(modifyTitle)))
        return;
    guardedSave([this] {
        // Three saves share this record: the layout here, the recipient in
        // cmdRcsekkCimzettMent_Click and the bank data in cmdULapMentes_Click. Each reads it again
        // and changes only its own fields, so the others' values survive.
        RcsekkBeallitas r = readSettings<RcsekkBeallitas>();
        setup::storeFields(setup::rcsekkLayoutFields(), r, boxTexts());
        writeSettings(r);
        kozos().RcsekkBeall = r;
    });
}

void FrmSetup::cmdRcsekkCimzettMent_Click()
{
    if (!confirm(u("Biztos menthető a címzett adatai?"), {}, u(" Mentés ")))
        return;
    guardedSave([this] {
        RcsekkBeallitas r = readSettings<RcsekkBeallitas>();
        setup::storeFields(setup::rcsekkPartyFields(), r, boxTexts());
        writeSettings(r);
        kozos().RcsekkBeall = r;
    });
}

void FrmSetup::cmdULapMentes_Click()
{
    if (!confirm(u(modifyQuestion), {}, u(modifyTitle)))
        return;
    guardedSave([this] {
        UlapBeallitas card = readSettings<UlapBeallitas>();
        setup::storeFields(setup::ulapFields(), card, boxTexts());
        writeSettings(card);
        kozos().UlapBeall = card;

        // The bank boxes and the recipient choice belong to RcsekkBeallitas, not to the card
        // record, so this button saves a second record.
        RcsekkBeallitas r = readSettings<RcsekkBeallitas>();
        setup::storeFields(setup::ulapBankFields(), r, boxTexts());
        r.CimMegadas = toFlag(m_opULapCizett[0]->isChecked());
        writeSettings(r);
        kozos().RcsekkBeall = r;
    });
}

// ---------------------------------------------------------------------------------------------
// Restoring the built-in layouts

static const char* const restoreQuestion = "Biztos mehet a visszaállítás?";
static const char* const restoreTitle = " Visszaállítás alapértékekre. ";
static const char* const defaultValuesLine = "az alapértelmezett értékekre?";

void FrmSetup::command2_Click()
{
    if (!confirm(u("Biztos módosítod a beállításokat"), u(defaultValuesLine), u(modifyTitle)))
        return;
    guardedSave([this] {
        // FizHatBeolvas is not set here and txtFizHat has no entry in csekkDefaults(), so the
        // restore starts from the stored record to keep them.
        Beallitas r = readSettings<Beallitas>();
        setup::applyDefaults(setup::csekkDefaults(), setup::csekkFields(), &r, boxTexts());
        // Every print switch goes back on, the save-on-exit switch with its copy.
        for (int i = 0; i < 8; ++i) {
            r.Nyomtatando[i] = FlagYes;
            check(QStringLiteral("chkNyomtatando(%1)").arg(i))->setChecked(true);
        }
        r.KilepeskorMentes = FlagYes;
        writeSettings(r);
        kozos().Beall = r;
    });
}

void FrmSetup::cmdTertiAlapbeallitas_Click()
{
    if (!confirm(u(restoreQuestion), {}, u(restoreTitle)))
        return;
    // With no field table and a null record, only the boxes can receive the defaults. This must
    // come before storeFields(), which then fills the record from the boxes, including those
    // without a default, such as the return address.
    setup::applyDefaults<TertiBeallitas>(setup::tertiDefaults(), {}, nullptr, boxTexts());
    guardedSave([this] {
        TertiBeallitas r = readSettings<TertiBeallitas>();
        setup::storeFields(setup::tertiFields(), r, boxTexts());
        writeSettings(r);
        kozos().TertiBeall = r;
    });
}

void FrmSetup::cmdFeladovevenyAlapbeallitas_Click()
{
    if (!confirm(u(restoreQuestion), {}, u(restoreTitle)))
        return;
    setup::applyDefaults<FvevenyBeallitas>(setup::feladovevenyDefaults(), {}, nullptr, boxTexts());
    guardedSave([this] {
        FvevenyBeallitas r = kozos().FvevenyBeall;
        // Starts from the record in memory, not the file, and hands storeFields() the list of
        // boxes that have no built-in value to restore.
        setup::storeFields(setup::feladovevenyFields(), r, boxTexts(), setup::feladovevenyKeptBoxes());
        writeSettings(r);
        kozos().FvevenyBeall = r;
    });
}

void FrmSetup::cmdIratTertiAlapbeallitas_Click()
{
    if (!confirm(u(restoreQuestion), {}, u(restoreTitle)))
        return;
    setup::applyDefaults<IratBeallitas>(setup::iratDefaults(), {}, nullptr, boxTexts());
    guardedSave([this] {
        IratBeallitas r = readSettings<IratBeallitas>();
        // The two Vkod boxes are on the kept list. PrintDel, which the save button also writes,
        // lives in Beallitas and is not touched by this restore.
        setup::storeFields(setup::iratFields(), r, boxTexts(), setup::iratKeptBoxes());
        writeSettings(r);
        kozos().IratBeall = r;
    });
}

void FrmSetup::cmdRCsekkAlapertelm_Click()
{
    if (!confirm(u("Biztos visszaállítod a beállításokat"), u(defaultValuesLine), u(modifyTitle)))
        return;
    guardedSave([this] {
        RcsekkBeallitas r = readSettings<RcsekkBeallitas>();
        // Only layout fields are passed, so the recipient and bank data in r go back to the file
        // as read.
        setup::applyDefaults(setup::rcsekkDefaults(), setup::rcsekkLayoutFields(), &r, boxTexts());
        writeSettings(r);
        kozos().RcsekkBeall = r;
    });
}

void FrmSetup::cmdUlapAlapertelmezettre_Click()
{
    if (!confirm(u("Biztos visszaállíthatók az alapértékek?"), {}, u(modifyTitle)))
        return;
    guardedSave([this] {
        UlapBeallitas r = readSettings<UlapBeallitas>();
        // Bank data and CimMegadas are in RcsekkBeallitas, so restoring the card layout leaves
        // them alone.
        setup::applyDefaults(setup::ulapDefaults(), setup::ulapFields(), &r, boxTexts());
        writeSettings(r);
        kozos().UlapBeall = r;
    });
}

}  // namespace lorvanta
