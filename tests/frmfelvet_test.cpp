/*
 * Drives the payer dialog from the main window and compares nevek1.dat and kozl3sor.dat byte for
 * byte with records built by hand. A payer is one record in each file, both under the same number,
 * so a save has to keep the two in step. The window and the dialog share their state through
 * kozos(): FelvetMod 1 adds a payer, 2 changes the one numbered KijeloltRekord, and both must be
 * set before the save. Tests that click rows or type keys use the fixture with a shown window.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QtEndian>

#include "common/listview.h"
#include "common/recordfile.h"
#include "database/payerdatabase.h"
#include "mainwindow/controlfactory.h"
#include "keyboard_support.h"
#include "payerdialog_support.h"

using namespace lorvanta;
using namespace lorvanta::test;

namespace {

const QString Nevek = QStringLiteral("nevek1.dat");
const QString Kozl3sor = QStringLiteral("kozl3sor.dat");

// Lays out the twelve amounts as 32-bit little-endian numbers, 48 bytes together, whatever the
// byte order of the machine; 1000 becomes E8 03 00 00.
QByteArray amountBytes(const std::array<qint32, 12>& amounts)
{
    QByteArray bytes;
    for (qint32 amount : amounts) {
        char le[4];
        qToLittleEndian(amount, le);
        bytes.append(le, 4);
    }
    return bytes;
}

// Two bytes, little-endian. The foreign switch set in the dialog is stored as -1, that is FF FF,
// and a home address as 0.
QByteArray flagBytes(qint16 flag)
{
    char le[2];
    qToLittleEndian(flag, le);
    return QByteArray(le, 2);
}

// The texts of a nevek1.dat record in file order, so a test can list them in braces. The amounts
// are not here: they lie between irszam and befiz.
struct PayerTexts {
    QString nev, nev2, helyseg, cim, irszam, befiz, fizHat;
};

// Builds the expected record field by field, independently of the code that writes it, so a moved
// or resized field shows up as a difference. The widths add up to 36 + 36 + 40 + 45 + 6 = 163
// before the amounts, 211 after them and 271 with the last two texts and the flag.
QByteArray nevekBytes(const PayerTexts& t, const std::array<qint32, 12>& amounts, qint16 foreign)
{
    return stored(t.nev, 36) + stored(t.nev2, 36) + stored(t.helyseg, 40) + stored(t.cim, 45) + stored(t.irszam, 6)
           + amountBytes(amounts) + stored(t.befiz, 30) + stored(t.fizHat, 28) + flagBytes(foreign);
}

// Builds the expected notice record of six texts, 135 bytes wide. value() gives an empty string
// past the end of the list, so a list of one text describes a record whose other five are blank.
QByteArray kozl3sorBytes(const QStringList& six)
{
    const int widths[] = {20, 20, 20, 20, 25, 30};
    QByteArray bytes;
    for (int i = 0; i < 6; ++i)
        bytes += stored(six.value(i), widths[i]);
    return bytes;
}

// Makes a payer with a fixed address in Eger. Slots count from 1 and are filled in order, so {500,
// 0, 700} puts 700 into slot 3; give no more than twelve. The foreign flag keeps its default,
// which the tests expect as 0 in the file.
NevekRekord payer(const char* name, const char* deadline, std::initializer_list<qint32> amounts)
{
    NevekRekord p;
    p.Nev = QString::fromUtf8(name);
    p.Nev2 = QString();
    p.Helyseg = QStringLiteral("Eger");
    p.Cim = QStringLiteral("Dobó tér 1.");
    p.Irszam = QStringLiteral("3300");
    int slot = 1;
    for (qint32 amount : amounts)
        p.Osszegek[slot++] = amount;
    p.BefizAzonosito = QStringLiteral("AZ-1");
    p.FizHatarido = QString::fromUtf8(deadline);
    return p;
}

Kozl3sorRekord notes(const QStringList& six)
{
    Kozl3sorRekord k;
    k.Kozlem3sor = six.value(0);
    k.IratFajtaja = six.value(1);
    k.IratSzama = six.value(2);
    k.IratMelleklet = six.value(3);
    k.UgyfelSajatJelzese = six.value(4);
    k.KuldemenyAzonosito = six.value(5);
    return k;
}

// A plain struct and not a gtest fixture: a test builds it itself, so one test can run several
// scenes, each in a block of its own with a fresh window and files.
struct DialogFixture : PayerWindowFixture {
    // Two payers in the database.
    void storeTwoPayers()
    {
        // Record n of one file belongs to record n of the other, so both lists need the same
        // length and order.
        writeFile<NevekRekord>(Nevek, {payer("Első Ede", "2024.01.31", {1000}), payer("Második Márta", "2024.02.29", {500, 0, 700})});
        writeFile<Kozl3sorRekord>(Kozl3sor, {notes({"k1", "Határozat", "1/2024", "1 db", "SJ-1", "RL-1"}),
                                             notes({"k2", "Végzés", "2/2024", "2 db", "SJ-2", "RL-2"})});
    }

    void type(const char* box, const QString& text) { dialog().setText(QString::fromLatin1(box), text); }
    void save() { QTest::mouseClick(qobject_cast<QPushButton*>(dialog().control(QStringLiteral("cmdRogzites"))), Qt::LeftButton); }
    // Record numbers count from 1, so record 2 starts at byte "length". Past the end of the file
    // mid() gives fewer bytes or none, and a comparison then fails instead of reading outside.
    QByteArray record(const QString& file, int n, int length) const { return bytes(file).mid((n - 1) * length, length); }
};

}  // namespace

TEST(FrmFelvet, OpeningToAddSetsItsCaptionsAndEmptiesTheAddressBoxes)
{
    DialogFixture f;
    f.main->move(200, 150);
    FrmFelvet& d = f.dialog();  // loaded by a first selection, say: placed beside the main window
    EXPECT_EQ(d.pos(), QPoint(200 + make::px(500), 150 + make::px(800)));
    EXPECT_EQ(d.objectName(), QStringLiteral("frmFelvet"));
    EXPECT_FALSE(d.isModal());
    // The old texts make the emptying visible. The notice line gets a text as well, because
    // opening to add leaves that box alone.
    for (const char* box : {"txBefizetoNeve", "txEtkezo", "txBefizetoCim1", "txBefizetoCim2", "txBefizetoIrsz", "txBefizAnonosito"})
        f.type(box, QStringLiteral("régi"));
    f.type("txtKozlem3sor", QStringLiteral("marad"));

    f.main->button(QStringLiteral("cmdRogzit"))->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Új címzett felvétele"));
    EXPECT_EQ(d.text(QStringLiteral("frmFelvetel")), QStringLiteral("Új címzett felvétele"));
    // 1 is the mode for adding, which the save goes by later; changing uses 2.
    EXPECT_EQ(kozos().FelvetMod, 1);
    EXPECT_EQ(d.text(QStringLiteral("cmdRogzites")), QStringLiteral("&Felvétel"));
    EXPECT_EQ(d.text(QStringLiteral("chkTobbFelvetel")), QStringLiteral("Több felvétel egymásután"));
    EXPECT_TRUE(d.control(QStringLiteral("chkTobbFelvetel"))->isVisible());
    EXPECT_TRUE(d.windowFlags() & Qt::WindowStaysOnTopHint);
    for (const char* box : {"txBefizetoNeve", "txEtkezo", "txBefizetoCim1", "txBefizetoCim2", "txBefizetoIrsz", "txBefizAnonosito"})
        EXPECT_EQ(d.text(QLatin1String(box)), QString()) << box;
    EXPECT_EQ(d.text(QStringLiteral("txtKozlem3sor")), QStringLiteral("marad"));

    // Enter in a box looks up; it never presses a button.
    for (const char* button : {"cmdRogzites", "Command3"})
        EXPECT_FALSE(qobject_cast<QPushButton*>(d.control(QLatin1String(button)))->autoDefault());
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_TRUE(d.isVisible());
}

// The payer list and the payer dialog on a shown main window, used with the mouse and the keyboard.
struct ShownDialogFixture : DialogFixture {
    // The files have to be there before Beolvas fills the list from them. The window is shown and
    // waited for, because the tests use mouse positions and keyboard focus.
    ShownDialogFixture()
    {
        // With a foreign address the fields shift their meaning: Nev2 holds the street, Helyseg
        // the postcode and town, Cim the country, and Irszam stays empty. The zero between two
        // amounts and the empty deadline check that such gaps survive a save.
        NevekRekord foreign = payer("Hans Maier", "", {1500, 0, 20});
        foreign.Nev2 = QStringLiteral("Hauptstraße 1");
        foreign.Helyseg = QStringLiteral("1010 Wien");
        foreign.Cim = QStringLiteral("Ausztria");
        foreign.Irszam = QString();
        foreign.KulfCim = FlagYes;
        writeFile<NevekRekord>(Nevek, {payer("Első Ede", "2024.01.31", {1000}), foreign});
        writeFile<Kozl3sorRekord>(Kozl3sor, {notes({"k1", "Határozat", "1/2024", "1 db", "SJ-1", "RL-1"}),
                                             notes({"Rechnung 2024", "", "2/2024", "2 db", "SJ", "RL"})});
        main->Beolvas();
        main->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(main.get()));
    }

    // Looks the row up by record number, since the order of the rows need not be that of the file,
    // and clicks the middle of its first cell. A failed ASSERT leaves just this helper, not the
    // calling test.
    void clickRecord(int number)
    {
        ListView* list = main->listView(QStringLiteral("ListView1"));
        const QRect row = list->visualRect(list->model()->index(rowOfRecord(*list, number), 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        ASSERT_EQ(kozos().KijeloltRekord, number);
    }

    // Replaces a yellow-slip box's text with keys, as the user does.
    void retype(const char* box, const QString& text)
    {
        // Ctrl+A, Delete and single keys raise the signals of a user's edit, textEdited included,
        // which setText on the line edit would not raise.
        QLineEdit* edit = main->textBox(QLatin1String(box));
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        typeKeys(edit, text);
        ASSERT_EQ(edit->text(), text);
    }

    void click(QWidget* button) { QTest::mouseClick(qobject_cast<QPushButton*>(button), Qt::LeftButton); }
    void clickMain(const char* button) { click(main->control(QLatin1String(button))); }
    void clickDialog(const char* button) { click(dialog().control(QLatin1String(button))); }
};

// Opening to change takes what the yellow-slip boxes hold, the user's edits there included; a save
// stores them and keeps every other byte of both records.
TEST(FrmFelvet, OpeningToChangeTakesTheYellowSlipBoxesAndTheSaveStoresTheirEdits)
{
    ShownDialogFixture f;
    const QByteArray foreign = f.record(Nevek, 2, NevekRekord::Length);
    const QByteArray kozl3sor = f.bytes(Kozl3sor);
    f.clickRecord(1);
    f.retype("txNev", QStringLiteral("Első Edit"));
    f.retype("txCim2", QStringLiteral("Kossuth utca 5."));
    f.clickMain("cmdModosit");

    FrmFelvet& d = f.dialog();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Címzett módosítása"));
    EXPECT_EQ(d.text(QStringLiteral("cmdRogzites")), QStringLiteral("&Módosítás"));
    // The postcode comes as stored, filled with blanks to its six characters: "3300" and two
    // blanks. The name and the street are the texts just typed in the main window.
    const std::pair<const char*, const char*> shown[] = {
        {"txBefizetoNeve", "Első Edit"}, {"txEtkezo", ""},        {"txBefizetoCim1", "Eger"},
        {"txBefizetoCim2", "Kossuth utca 5."}, {"txBefizetoIrsz", "3300  "}, {"txBefizAnonosito", "AZ-1"},
        {"txtKozlem3sor", "k1"},
    };
    for (const auto& [box, text] : shown)
        EXPECT_EQ(d.text(QLatin1String(box)), QString::fromUtf8(text)) << box;
    EXPECT_EQ(d.value(QStringLiteral("chkKulfCim")), 0);

    // No answer is queued, and the save goes on as after a Yes.
    f.clickDialog("cmdRogzites");
    EXPECT_EQ(f.record(Nevek, 1, NevekRekord::Length),
              nevekBytes({"Első Edit", "", "Eger", "Kossuth utca 5.", "3300", "AZ-1", "2024.01.31"}, {1000}, 0));
    EXPECT_EQ(f.record(Nevek, 2, NevekRekord::Length), foreign);
    EXPECT_EQ(f.bytes(Kozl3sor), kozl3sor);
    EXPECT_FALSE(d.isVisible());
}

// The foreign-address switch and the notice line come from the selected payer's records read afresh,
// whatever the dialog or the in-memory records hold: after "Vissza" or a "Nem" as at the first opening,
// so a save with nothing touched stores the foreign payer exactly as it was.
TEST(FrmFelvet, OpeningToChangeKeepsTheForeignPayerAndItsNoticeLine)
{
    ShownDialogFixture f;
    const QByteArray nevek = f.bytes(Nevek);
    const QByteArray kozl3sor = f.bytes(Kozl3sor);
    f.clickRecord(2);
    FrmFelvet& d = f.dialog();
    // Checks the foreign payer after each of the three openings; the trace text tells which one
    // failed. The disabled postcode box and the changed caption show that the switch took effect
    // and was not merely ticked.
    auto expectForeignPayer = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(d.value(QStringLiteral("chkKulfCim")), 1);
        EXPECT_EQ(d.text(QStringLiteral("Label1(3)")), QStringLiteral("Ország:"));
        EXPECT_EQ(d.text(QStringLiteral("txBefizetoNeve")), QStringLiteral("Hans Maier"));
        EXPECT_EQ(d.text(QStringLiteral("txEtkezo")), QStringLiteral("Hauptstraße 1"));
        EXPECT_EQ(d.text(QStringLiteral("txBefizetoCim1")), QStringLiteral("1010 Wien"));
        EXPECT_EQ(d.text(QStringLiteral("txBefizetoCim2")), QStringLiteral("Ausztria"));
        EXPECT_FALSE(d.textBox(QStringLiteral("txBefizetoIrsz"))->isEnabled());
        EXPECT_EQ(d.text(QStringLiteral("txtKozlem3sor")), QStringLiteral("Rechnung 2024"));
    };
    // Spoils the copies in memory. If the dialog took the switch or the notice line from there
    // instead of from the files, the next opening would show a home address and an empty notice.
    auto forgetTheStoredPayer = [&] {
        kozos().AktNevek.KulfCim = 0;
        kozos().AktKozl3sor.Kozlem3sor = QString();
    };
    f.clickMain("cmdModosit");
    expectForeignPayer("first opening");
    f.clickDialog("Command3");  // "Vissza" unloads: the next loading starts from the design values
    forgetTheStoredPayer();
    f.clickMain("cmdModosit");
    expectForeignPayer("after Vissza");
    f.dialogs.queueAnswer(MsgAnswer::No);
    f.clickDialog("cmdRogzites");
    EXPECT_FALSE(d.isVisible());
    forgetTheStoredPayer();
    f.clickMain("cmdModosit");
    expectForeignPayer("after Nem");
    f.clickDialog("cmdRogzites");
    EXPECT_EQ(f.bytes(Nevek), nevek);
    EXPECT_EQ(f.bytes(Kozl3sor), kozl3sor);
}

TEST(FrmFelvet, AddingWritesBothRecordsAsTypedAndRefillsTheList)
{
    DialogFixture f;
    f.storeTwoPayers();
    const QByteArray before = f.bytes(Nevek);
    // Leftovers of an earlier payer in memory. The expected records below have blanks in these
    // places, so an add that reused them would fail.
    kozos().AktKozl3sor = notes({"x", "régi fajta", "régi szám", "régi melléklet", "régi jel", "régi azonosító"});
    kozos().AktNevek.FizHatarido = QStringLiteral("régi határidő");

    f.main->cmdRogzit_Click();
    f.type("txBefizetoNeve", QStringLiteral(" Kovács Péter"));
    f.type("txEtkezo", QStringLiteral("Könyvelés és pénzügy, második emelet 12."));  // 40: the field keeps 36
    f.type("txBefizetoCim1", QStringLiteral("Szentendre"));
    f.type("txBefizetoCim2", QStringLiteral("Fő tér 2."));
    f.type("txBefizetoIrsz", QStringLiteral(" 2000 "));
    f.type("txBefizAnonosito", QStringLiteral("B-77"));
    f.type("txtKozlem3sor", QStringLiteral("Huszonöt karakter hosszú!"));  // 25: the box and the field keep 20
    f.save();

    // One message means that the question was asked and no error followed. The name is in capitals
    // in the question, while the record keeps it as typed.
    ASSERT_EQ(f.dialogs.messages().size(), 1);
    const MessageCall& question = f.dialogs.messages().front();
    EXPECT_EQ(question.text, QStringLiteral("Biztos mehet \r\n KOVÁCS PÉTER\r\n\r\nfelvétele?"));
    EXPECT_EQ(question.title, QStringLiteral("Feladó felvétele"));
    EXPECT_EQ(question.buttons, MsgButtons::YesNo);
    EXPECT_EQ(question.icon, MsgIcon::Question);
    EXPECT_TRUE(question.systemModal);

    EXPECT_EQ(f.bytes(Nevek).left(2 * NevekRekord::Length), before);
    // The postcode typed as " 2000 " is stored without its blanks, but the name keeps its leading
    // one. Amounts and deadline start empty.
    EXPECT_EQ(f.record(Nevek, 3, NevekRekord::Length),
              nevekBytes({" Kovács Péter", "Könyvelés és pénzügy, második emelet", "Szentendre", "Fő tér 2.", "2000", "B-77", ""}, {}, 0));
    EXPECT_EQ(f.record(Kozl3sor, 3, Kozl3sorRekord::Length), kozl3sorBytes({"Huszonöt karakter ho"}));
    EXPECT_EQ(f.bytes(Kozl3sor).size(), 3 * Kozl3sorRekord::Length);
    EXPECT_EQ(f.main->listView(QStringLiteral("ListView1"))->count(), 3);
    EXPECT_FALSE(f.dialog().isVisible());  // unloaded: the next use starts from the design values
    // Budapest is the value from the design. Opening with cmdRogzit empties this box, so the text
    // also proves a new loading and not a mere clearing.
    EXPECT_EQ(f.dialog().text(QStringLiteral("txBefizetoCim1")), QStringLiteral("Budapest"));
}

TEST(FrmFelvet, RepeatedAddingKeepsTheDialogOpenForTheNextPayerOfTheTown)
{
    DialogFixture f;
    f.main->cmdRogzit_Click();
    FrmFelvet& d = f.dialog();
    d.setValue(QStringLiteral("chkTobbFelvetel"), 1);
    d.setValue(QStringLiteral("chkKulfCim"), 1);
    f.type("txBefizetoNeve", QStringLiteral("Hans Maier"));
    f.type("txEtkezo", QStringLiteral("Hauptstraße 1"));
    f.type("txBefizetoCim1", QStringLiteral("1010 Wien"));
    f.type("txBefizetoCim2", QStringLiteral("Ausztria"));
    f.type("txtKozlem3sor", QStringLiteral("k"));
    f.save();

    EXPECT_EQ(f.record(Nevek, 1, NevekRekord::Length),
              nevekBytes({"Hans Maier", "Hauptstraße 1", "1010 Wien", "Ausztria", "", "", ""}, {}, -1));
    EXPECT_TRUE(d.isVisible());
    // The postcode held one blank from the foreign switch and is empty now, and the notice line is
    // cleared too, unlike at opening. The town and the switch stay for the next payer.
    for (const char* box : {"txBefizetoNeve", "txEtkezo", "txBefizetoCim2", "txBefizetoIrsz", "txBefizAnonosito", "txtKozlem3sor"})
        EXPECT_EQ(d.text(QLatin1String(box)), QString()) << box;
    EXPECT_EQ(d.text(QStringLiteral("txBefizetoCim1")), QStringLiteral("1010 Wien"));
    EXPECT_EQ(d.value(QStringLiteral("chkKulfCim")), 1);
    EXPECT_EQ(f.main->listView(QStringLiteral("ListView1"))->count(), 1);
}

TEST(FrmFelvet, MissingNameTownOrStreetIsRefusedAndNothingIsWritten)
{
    // Each case spoils one field and leaves the other two valid, so its message can come from that
    // field alone. Blanks count as missing: three for the name, one for the town.
    const struct {
        const char* name;
        const char* town;
        const char* street;
        const char* message;
    } cases[] = {
        {"   ", "Eger", "Fő utca", "Nincs megadva a befizető neve"},
        {"Kiss Anna", " ", "Fő utca", "Nincs megadva helységnév"},
        {"Kiss Anna", "Eger", "", "Nincs megadva a befizető címe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        DialogFixture f;
        f.main->cmdRogzit_Click();
        f.type("txBefizetoNeve", QString::fromUtf8(c.name));
        f.type("txBefizetoCim1", QString::fromUtf8(c.town));
        f.type("txBefizetoCim2", QString::fromUtf8(c.street));
        f.save();
        // The error is the sole message: the check comes before the question, and with it before
        // any write.
        ASSERT_EQ(f.dialogs.messages().size(), 1);
        const MessageCall& m = f.dialogs.messages().front();
        EXPECT_EQ(m.text, QString::fromUtf8(c.message));
        EXPECT_EQ(m.title, QStringLiteral("Hiba"));
        EXPECT_EQ(m.icon, MsgIcon::Critical);
        EXPECT_EQ(m.buttons, MsgButtons::Ok);
        EXPECT_TRUE(m.systemModal);
        EXPECT_TRUE(f.bytes(Nevek).isEmpty());
        EXPECT_TRUE(f.dialog().isVisible());
    }
}

TEST(FrmFelvet, NoToTheQuestionWritesNothing)
{
    {
        DialogFixture f;
        f.storeTwoPayers();
        const QByteArray nevek = f.bytes(Nevek);
        f.main->cmdRogzit_Click();
        f.type("txBefizetoNeve", QStringLiteral("Kiss Anna"));
        f.type("txBefizetoCim1", QStringLiteral("Eger"));
        f.type("txBefizetoCim2", QStringLiteral("Fő utca 1."));
        f.dialogs.queueAnswer(MsgAnswer::No);
        f.save();
        EXPECT_EQ(f.bytes(Nevek), nevek);
        EXPECT_EQ(f.bytes(Kozl3sor).size(), 2 * Kozl3sorRekord::Length);
        EXPECT_TRUE(f.dialog().isVisible());  // adding: everything typed stays
        EXPECT_EQ(f.dialog().text(QStringLiteral("txBefizetoNeve")), QStringLiteral("Kiss Anna"));
    }
    {
        DialogFixture f;
        f.storeTwoPayers();
        const QByteArray nevek = f.bytes(Nevek);
        const QByteArray kozl3sor = f.bytes(Kozl3sor);
        FrmFelvet& d = f.dialog();
        d.show();
        // Mode 2 with record 1 makes the save a change of the first payer. Both are set directly
        // here instead of through the list and cmdModosit.
        kozos().FelvetMod = 2;
        kozos().KijeloltRekord = 1;
        f.type("txBefizetoNeve", QStringLiteral("Más Név"));
        f.dialogs.queueAnswer(MsgAnswer::No);
        f.save();
        EXPECT_EQ(f.dialogs.messages().front().title, QStringLiteral("Feladó módosítása"));
        EXPECT_EQ(f.dialogs.messages().front().text, QStringLiteral("Biztos mehet \r\nMÁS NÉV\r\n\r\nmódosítása?"));
        EXPECT_EQ(f.bytes(Nevek), nevek);
        EXPECT_EQ(f.bytes(Kozl3sor), kozl3sor);
        EXPECT_FALSE(d.isVisible());  // changing: No closes the dialog
    }
}

// A change keeps what the dialog does not show: amounts, payment deadline, document kind and the
// other kozl3sor.dat texts, read afresh whatever the in-memory records hold.
TEST(FrmFelvet, ChangingRewritesTheSelectedPayerAndKeepsWhatTheDialogDoesNotShow)
{
    DialogFixture f;
    f.storeTwoPayers();
    const QByteArray first = f.record(Nevek, 1, NevekRekord::Length);
    const QByteArray firstNotes = f.record(Kozl3sor, 1, Kozl3sorRekord::Length);
    // Another payer in memory, with amounts 1, 2 and 3. None of this may reach the files: what the
    // dialog does not show has to come from record 2 on disk.
    kozos().AktNevek = payer("Idegen", "idegen", {1, 2, 3});
    kozos().AktKozl3sor = notes({"i", "idegen", "idegen", "idegen", "idegen", "idegen"});
    kozos().KijeloltRekord = 2;
    kozos().FelvetMod = 2;
    FrmFelvet& d = f.dialog();
    d.show();
    f.type("txBefizetoNeve", QStringLiteral("Második Márta Kft."));
    f.type("txEtkezo", QString());
    f.type("txBefizetoCim1", QStringLiteral("Vác"));
    f.type("txBefizetoCim2", QStringLiteral("Széchenyi utca 3."));
    f.type("txBefizetoIrsz", QStringLiteral("2600"));
    f.type("txBefizAnonosito", QStringLiteral("   "));
    f.type("txtKozlem3sor", QStringLiteral("új közlemény"));
    f.save();

    EXPECT_EQ(f.record(Nevek, 1, NevekRekord::Length), first);
    EXPECT_EQ(f.record(Kozl3sor, 1, Kozl3sorRekord::Length), firstNotes);
    EXPECT_EQ(f.record(Nevek, 2, NevekRekord::Length),
              nevekBytes({"Második Márta Kft.", "", "Vác", "Széchenyi utca 3.", "2600", "   ", "2024.02.29"},
                         {500, 0, 700}, 0));
    EXPECT_EQ(f.record(Kozl3sor, 2, Kozl3sorRekord::Length),
              kozl3sorBytes({"új közlemény", "Végzés", "2/2024", "2 db", "SJ-2", "RL-2"}));
    EXPECT_EQ(f.bytes(Nevek).size(), 2 * NevekRekord::Length);
    EXPECT_FALSE(d.isVisible());
}

TEST(FrmFelvet, SaveThatCannotBeWrittenSaysSoAndKeepsTheTypedData)
{
    {
        DialogFixture f;
        QFile::remove(f.folder.file(Nevek));
        ASSERT_TRUE(QDir(f.folder.path()).mkdir(Nevek));  // nevek1.dat cannot be opened as a file
        f.main->cmdRogzit_Click();
        f.type("txBefizetoNeve", QStringLiteral("Kiss Anna"));
        f.type("txBefizetoCim1", QStringLiteral("Eger"));
        f.type("txBefizetoCim2", QStringLiteral("Fő utca 1."));
        f.save();
        ASSERT_EQ(f.dialogs.messages().size(), 2);
        const MessageCall& failure = f.dialogs.messages().back();
        EXPECT_TRUE(failure.text.startsWith(QStringLiteral("A címzett mentése nem sikerült."))) << failure.text.toStdString();
        EXPECT_EQ(failure.title, QStringLiteral("Hiba"));
        EXPECT_EQ(failure.icon, MsgIcon::Critical);
        EXPECT_TRUE(failure.systemModal);
        EXPECT_TRUE(f.dialog().isVisible());
        EXPECT_EQ(f.dialog().text(QStringLiteral("txBefizetoNeve")), QStringLiteral("Kiss Anna"));
        // When the payer's own record cannot be written, its notice record is not written either;
        // otherwise the two files would no longer match by number.
        EXPECT_TRUE(f.bytes(Kozl3sor).isEmpty());
    }
    {
        DialogFixture f;  // the selected payer is gone: nothing is written over another one
        f.storeTwoPayers();
        const QByteArray nevek = f.bytes(Nevek);
        const QByteArray kozl3sor = f.bytes(Kozl3sor);
        // The files hold two records, so 3 points behind the end. The save must refuse: writing
        // there would append a payer, and falling back to another number would overwrite one.
        kozos().KijeloltRekord = 3;
        kozos().FelvetMod = 2;
        f.dialog().show();
        f.type("txBefizetoNeve", QStringLiteral("Harmadik"));
        f.save();
        ASSERT_EQ(f.dialogs.messages().size(), 2);
        EXPECT_TRUE(f.dialogs.messages().back().text.startsWith(QStringLiteral("A címzett mentése nem sikerült.")));
        EXPECT_EQ(f.bytes(Nevek), nevek);
        EXPECT_EQ(f.bytes(Kozl3sor), kozl3sor);
        EXPECT_TRUE(f.dialog().isVisible());
    }
}

TEST(FrmFelvet, ForeignAddressSwitchRelabelsTheBoxesAndBlanksThePostcode)
{
    DialogFixture f;
    FrmFelvet& d = f.dialog();
    f.type("txBefizetoIrsz", QStringLiteral("2000"));
    // The first index is the switch: row 0 has the captions of a home address, row 1 those of a
    // foreign one. The columns belong to Label1(1) to Label1(3).
    const std::array<std::array<const char*, 3>, 2> captions = {{{"Név (2. sora):", "Helység:", "Befizető címe:"},
                                                                 {"Cím:", "Irszám. város:", "Ország:"}}};
    for (int foreign : {1, 0}) {
        d.setValue(QStringLiteral("chkKulfCim"), foreign);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(d.text(QStringLiteral("Label1(%1)").arg(i + 1)), QString::fromUtf8(captions[foreign][i]));
        // Either change leaves a single blank, so the 2000 typed before does not return when the
        // switch goes off.
        EXPECT_EQ(d.text(QStringLiteral("txBefizetoIrsz")), QStringLiteral(" "));
        EXPECT_EQ(d.textBox(QStringLiteral("txBefizetoIrsz"))->isEnabled(), foreign == 0);
    }
}

TEST(FrmFelvet, UnloadingStartsTheNextOpeningFromTheDesignValues)
{
    DialogFixture f;
    f.main->move(100, 100);
    f.main->cmdRogzit_Click();
    FrmFelvet& d = f.dialog();
    d.setValue(QStringLiteral("Legfelül"), 0);
    EXPECT_FALSE(d.windowFlags() & Qt::WindowStaysOnTopHint);
    // Qt hides a widget when its window flags change, so the dialog has to be shown again after
    // the switch.
    EXPECT_TRUE(d.isVisible());
    d.setValue(QStringLiteral("Legfelül"), 1);
    EXPECT_TRUE(d.windowFlags() & Qt::WindowStaysOnTopHint);
    d.setValue(QStringLiteral("Legfelül"), 0);
    d.setValue(QStringLiteral("chkTobbFelvetel"), 1);
    d.setValue(QStringLiteral("chkKulfCim"), 1);
    f.type("txtKozlem3sor", QStringLiteral("x"));

    d.control(QStringLiteral("Command3"))->setFocus();
    qobject_cast<QPushButton*>(d.control(QStringLiteral("Command3")))->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_FALSE(d.isLoaded());
    EXPECT_TRUE(f.dialogs.messages().isEmpty());
    EXPECT_TRUE(f.bytes(Nevek).isEmpty());

    // The main window moves between the two openings: the dialog has to be placed by its present
    // position, 300 and 250, not by the one of the first loading.
    f.main->move(300, 250);
    f.main->cmdRogzit_Click();
    EXPECT_EQ(d.pos(), QPoint(300 + make::px(500), 250 + make::px(800)));
    EXPECT_EQ(d.value(QStringLiteral("Legfelül")), 1);
    EXPECT_TRUE(d.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(d.value(QStringLiteral("chkTobbFelvetel")), 0);
    EXPECT_EQ(d.value(QStringLiteral("chkKulfCim")), 0);
    EXPECT_EQ(d.text(QStringLiteral("Label1(3)")), QStringLiteral("Befizető címe:"));
    // Empty because of the unloading; opening to add would by itself have kept the x.
    EXPECT_EQ(d.text(QStringLiteral("txtKozlem3sor")), QString());
}
