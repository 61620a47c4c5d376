/*
 * Checks what a click on a row of the payer list does to the tabs, the payer dialog, the print
 * buttons and the shared choice. SelectionFixture stores one domestic and one foreign payer with
 * their notes, and click() selects rows by record number and emits the list's click signal. Tests
 * set options and marker texts before the click, then compare fields with expectFields(), which
 * shows what the selection wrote and what it left alone.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "common/controls.h"
#include "common/listview.h"
#include "common/recordfile.h"
#include "payerdialog_support.h"

using namespace lorvanta;
using namespace lorvanta::test;

namespace {

const QString Nevek = QStringLiteral("nevek1.dat");
const QString Kozl3sor = QStringLiteral("kozl3sor.dat");

// Has a value in each field the tabs draw on, and amounts in slots 1, 3, 5 and 7, so gaps between
// used slots are covered too.
NevekRekord domesticPayer()
{
    NevekRekord p;
    p.Nev = QStringLiteral("Kovács Péter");
    p.Nev2 = QStringLiteral("Pénzügy");
    p.Helyseg = QStringLiteral("Budapest");
    p.Cim = QStringLiteral("Fő utca 1.");
    p.Irszam = QStringLiteral("1051");
    p.Osszegek[1] = 12500;
    p.Osszegek[3] = 300;
    p.Osszegek[5] = 9'999'999;  // not an amount
    // One less than the value in slot 5, and already an amount again: the pair pins the limit from
    // both sides.
    p.Osszegek[7] = 9'999'998;
    p.BefizAzonosito = QStringLiteral("AZ-77");
    p.FizHatarido = QStringLiteral("2021.03.15");
    return p;
}

// A foreign address uses the fields differently: Nev2 holds the street, Helyseg the postcode and
// town together, Cim the country, and Irszam stays blank.
NevekRekord foreignPayer()
{
    NevekRekord p;
    p.Nev = QStringLiteral("Hans Maier");
    p.Nev2 = QStringLiteral("Hauptstraße 1");
    p.Helyseg = QStringLiteral("1010 Wien");
    p.Cim = QStringLiteral("Ausztria");
    p.Irszam = QString();
    // Slots 3 and 7 are filled so that the choice lists are not empty even though the amount
    // fields must be.
    p.Osszegek[3] = 300;  // slot 1 empty
    p.Osszegek[7] = 700;
    p.BefizAzonosito = QString();
    p.FizHatarido = QStringLiteral("2021.04.01");
    // Stored as -1, while the dialog's check box reports 1 for the same payer.
    p.KulfCim = -1;
    return p;
}

Kozl3sorRekord domesticNotes()
{
    Kozl3sorRekord k;
    k.Kozlem3sor = QStringLiteral("Kozl3");
    k.IratFajtaja = QStringLiteral("Határozat");
    k.IratSzama = QStringLiteral("12/2024");
    k.IratMelleklet = QStringLiteral("1 pld");
    k.UgyfelSajatJelzese = QStringLiteral("SJ-9");
    k.KuldemenyAzonosito = QStringLiteral("RL123");
    return k;
}

// Blank notes show which fields a selection empties and which keep the previous payer's text.
Kozl3sorRekord blankNotes()
{
    Kozl3sorRekord k;
    // These four fields share the type FixedText<20>, so one pointer type reaches them all; the
    // other two are set one by one.
    for (FixedText<20>* field : {&k.Kozlem3sor, &k.IratFajtaja, &k.IratSzama, &k.IratMelleklet})
        *field = QString();
    k.UgyfelSajatJelzese = QString();
    k.KuldemenyAzonosito = QString();
    return k;
}

// A fixed text as the field holds it, blanks included.
template <int N>
QString asStored(const QString& text)
{
    // For example, asStored<36>("Kovács Péter") is the 12 characters of the name followed by 24
    // blanks.
    return fixed<N>(text).text();
}

using Fields = std::vector<std::pair<const char*, QString>>;

struct SelectionFixture : PayerWindowFixture {
    // The base class has already opened the window by the time this body runs, so the records
    // written here reach the list only through Beolvas().
    SelectionFixture()
    {
        writeFile<NevekRekord>(Nevek, {domesticPayer(), foreignPayer()});
        writeFile<Kozl3sorRekord>(Kozl3sor, {domesticNotes(), blankNotes()});
        main->Beolvas();
    }

    ListView* list() const { return main->listView(QStringLiteral("ListView1")); }

    // Reads the stored settings, changes two values and writes them back, so the other settings
    // keep what they had.
    void deadlineSettings(const char* prefix, Flag fromDatabase)
    {
        Beallitas settings = readSettings<Beallitas>();
        settings.FizHatSzoveg = QString::fromUtf8(prefix);
        settings.FizHatBeolvas = fromDatabase;
        writeSettings(settings);
    }

    // Selects the rows of these records and clicks the first.
    void click(int record, std::initializer_list<int> alsoSelected = {})
    {
        // The clicked record goes first into the selection, and any selection made earlier is
        // replaced.
        selectOnlyRecords(*list(), QList<qint32>{record} + QList<qint32>(alsoSelected));
        // The signal carries a row while tests think in records. Looking the row up keeps them
        // independent of the list's order.
        Q_EMIT list()->itemClick(rowOfRecord(*list(), record));
    }

    void expectFields(const Fields& fields)
    {
        for (const auto& [name, value] : fields)
            EXPECT_EQ(main->text(QLatin1String(name)), value) << name;
    }

    // Puts marker texts into fields before a click. A field that still shows its marker afterwards
    // was not written.
    void preset(const Fields& fields)
    {
        for (const auto& [name, value] : fields)
            main->setText(QLatin1String(name), value);
    }

    QStringList choices(const char* box) const
    {
        return controls::listTexts(main->comboBox(QLatin1String(box)));
    }

    // Every file of the program folder with its contents.
    QMap<QString, QByteArray> files() const
    {
        // Keyed by file name, so comparing two of these maps reveals a file that was added or
        // removed as well as one whose contents changed.
        QMap<QString, QByteArray> all;
        for (const QString& name : QDir(folder.path()).entryList(QDir::Files))
            all.insert(name, bytes(name));
        return all;
    }
};

}  // namespace

TEST(PayerSelection, DomesticPayerFillsEveryTabAndTheDialog)
{
    SelectionFixture f;
    f.deadlineSettings("Fiz.Hat:", FlagYes);
    // With opAllando(0) the payer becomes the sender on the money order; the foreign test sets
    // opAllando(1), which makes the payer the addressee.
    f.main->setSelected(QStringLiteral("opAllando(0)"), true);
    // When ticked, the payer's identifier is copied to txtJogcim2 as well, which is why AZ-77 is
    // expected there.
    f.main->setValue(QStringLiteral("chkBefAzonMasolasa"), 1);
    f.main->setValue(QStringLiteral("chkCimzettCsereUlap"), 0);
    f.main->setText(QStringLiteral("ComboBetuTipus1(0)"), QStringLiteral("Arial"));
    f.main->setText(QStringLiteral("ComboBetuSize(0)"), QStringLiteral("14"));
    // The recipient block of the cash-on-delivery card must stay untouched while the swap box is
    // off, and these markers would be overwritten otherwise.
    f.preset({{"lbUNev", "marad"}, {"lbUCim", "marad"}, {"lbUHelyseg", "marad"}, {"lbUIrszam", "marad"}});

    f.click(1);

    EXPECT_EQ(f.main->Rekordszam, 1);
    EXPECT_EQ(kozos().KijeloltRekord, 1);
    for (const char* button : {"cmdDel", "cmdModosit", "cmdOsszegek"})
        EXPECT_TRUE(f.main->button(QLatin1String(button))->isEnabled()) << button;

    // Some fields receive the text with the blanks of its stored width and others without. The
    // padded forms are kept here so that the expectations below tell the two apart.
    const QString nev = asStored<36>(QStringLiteral("Kovács Péter"));
    const QString helyseg = asStored<40>(QStringLiteral("Budapest"));
    const QString cim = asStored<45>(QStringLiteral("Fő utca 1."));
    const QString irszam = QStringLiteral("1051  ");
    // The postcode keeps its six characters and a blank follows, so three blanks separate 1051
    // from the town.
    const QString line2 = QStringLiteral("1051   Budapest");

    FrmFelvet& d = f.dialog();
    // The dialog is filled in the background; selecting a payer must not open it.
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.value(QStringLiteral("chkKulfCim")), 0);
    const std::pair<const char*, QString> dialogBoxes[] = {
        {"txBefizetoNeve", "Kovács Péter"}, {"txEtkezo", "Pénzügy"},         {"txBefizetoCim1", "Budapest"},
        {"txBefizetoCim2", "Fő utca 1."},   {"txBefizetoIrsz", irszam},      {"txBefizAnonosito", "AZ-77"},
        {"txtKozlem3sor", "Kozl3"}};
    for (const auto& [name, value] : dialogBoxes)
        EXPECT_EQ(d.text(QLatin1String(name)), value) << name;

    // The deadline joins the prefix from the settings and the stored date with a blank: "Fiz.Hat:"
    // and "2021.03.15". The fields for a single amount show 12500, the value of slot 1.
    f.expectFields({
        // yellow slip
        {"txNev", "Kovács Péter"}, {"txNev_2", "Pénzügy"}, {"txCim1", "Budapest"}, {"txCim2", "Fő utca 1."},
        {"txIrszam", irszam}, {"txBefizAzonosito", "AZ-77"}, {"txtKozl3sor(0)", "Kozl3"}, {"txtKozl3sor(1)", "Kozl3"},
        {"txtFizHatIdo", "Fiz.Hat: 2021.03.15"}, {"Kozlemeny2", "Fiz.Hat: 2021.03.15"}, {"txtJogcim2", "AZ-77"},
        // money order: the record is the sender
        {"RtxNev(0)", nev}, {"RtxCim", irszam + " Budapest, " + cim}, {"txtNevHatul", nev},
        {"txtHelysHatul", "Budapest"}, {"txtCimHatul", cim}, {"txtIrszHatul", irszam},
        // posting receipt
        {"txNev3", "Kovács Péter"}, {"txCim3_1", line2}, {"txCim3_2", "Fő utca 1."}, {"txUtanvet", "12500"},
        // return receipt
        {"txUgyfelAzonosito", "AZ-77"}, {"txNev2", "Kovács Péter"}, {"txCim2_1", line2}, {"txCim2_2", "Fő utca 1."},
        {"txKudemenyAzonosito", "RL123"}, {"txUgyfelSajatJelzese", "SJ-9"},
        // envelope
        {"txtBoritekCimzettNev", "Kovács Péter"}, {"txtBoritekCimzettNev2", "Pénzügy"},
        {"txtBoritekCimzettCim1", "Budapest"}, {"txtBoritekCimzettCim2", "Fő utca 1."},
        {"txtBoritekCimzettIrSzam", irszam},
        // official-document receipt
        {"txtIratCimzettNev", nev}, {"txtIratCimzettHelyseg", helyseg}, {"txtIratCimzettIrszam", irszam},
        {"txtIratCimzettUtca", cim}, {"txtIratFajtaja", "Határozat"}, {"txtIratSzama", "12/2024"},
        {"txtIratMelleklet", "1 pld"},
        // cash-on-delivery card, not swapped: the recipient block stays
        {"txUNev", nev}, {"txUCim", line2 + ", Fő utca 1."}, {"lbUNevHatul", nev}, {"lbUHelysegHatul", line2},
        {"lbUCimHatul", "Fő utca 1."}, {"lbUIrszamHatul", irszam}, {"lbUNev", "marad"}, {"lbUCim", "marad"},
        {"lbUHelyseg", "marad"}, {"lbUIrszam", "marad"}, {"txUosszeg", "12500"},
        // label sample
        {"lbNev1", nev}, {"lbNev2", asStored<36>("Pénzügy")}, {"lbHelyseg", helyseg}, {"lbCim", cim},
        {"lbIrsz", irszam},
        // amounts: slot 1 is the text
        {"txOsszeg", "12500"}, {"RtxOsszeg", "12500"},
    });
    // Used slots in slot order; 9,999,999 is not an amount.
    EXPECT_EQ(f.choices("txOsszeg"), QStringList({"12500", "300", "9999998"}));
    EXPECT_EQ(f.choices("RtxOsszeg"), QStringList({"12500", "300", "9999998"}));
    // The sample label takes its font from the two combo boxes set before the click, so selecting
    // a payer also applies the chosen type and size.
    EXPECT_EQ(f.main->label(QStringLiteral("lbNev1"))->font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(f.main->label(QStringLiteral("lbNev1"))->font().pointSizeF(), 14.0);
}

TEST(PayerSelection, ForeignPayerWithoutFirstAmountAndWithoutDeadlineFromTheDatabase)
{
    SelectionFixture f;
    // With the flag at No the record's own deadline, 2021.04.01, must not replace what the
    // deadline fields already show.
    f.deadlineSettings("Fiz.Hat:", FlagNo);
    f.main->setSelected(QStringLiteral("opAllando(1)"), true);
    f.main->setValue(QStringLiteral("chkBefAzonMasolasa"), 0);
    f.main->setValue(QStringLiteral("chkCimzettCsereUlap"), 1);
    RcsekkBeallitas constant;
    constant.AllandoNev = QStringLiteral("Állandó Kft.");
    constant.AllandoHelyseg = QStringLiteral("Debrecen");
    constant.AllandoCim = QStringLiteral("Piac utca 1.");
    constant.AllandoIrszam = QStringLiteral("4025");
    writeSettings(constant);
    // The window is already open, so the constant party is put into the shared state as well as
    // into the settings file.
    kozos().RcsekkBeall = constant;
    // Leaves this payer's item identifier RL123 and own mark SJ-9 in their fields. The second
    // click has to keep both, because the foreign payer's notes are blank there.
    f.click(1);  // a payer with amounts and item identifiers before
    // Comes after the first click, which would itself overwrite markers set earlier.
    f.preset({{"txtFizHatIdo", "előző"}, {"Kozlemeny2", "előző"}, {"txtJogcim2", "előző"}, {"lbOsszeg", "x"},
              {"RlbOsszeg", "x"}, {"lbOsszeg2", "x"}, {"RtxtSzoveg21", "x"}, {"RtxtSzoveg11", "x"}});

    f.click(2);

    const QString nev = asStored<36>(QStringLiteral("Hans Maier"));
    const QString noPostcode = QStringLiteral("      ");
    // For a foreign payer the combined line is street, comma, town instead of postcode and town.
    const QString line2 = QStringLiteral("Hauptstraße 1, 1010 Wien");
    FrmFelvet& d = f.dialog();
    EXPECT_EQ(d.value(QStringLiteral("chkKulfCim")), 1);
    EXPECT_EQ(d.text(QStringLiteral("Label1(2)")), QStringLiteral("Irszám. város:"));
    EXPECT_EQ(d.text(QStringLiteral("txEtkezo")), QStringLiteral("Hauptstraße 1"));
    EXPECT_EQ(d.text(QStringLiteral("txBefizetoIrsz")), noPostcode);
    EXPECT_EQ(d.text(QStringLiteral("txtKozlem3sor")), QString());

    // Blank fields do not all behave alike: the fields built from an empty first amount are
    // cleared, while the deadline, the copied identifier, the item identifier and the own mark
    // keep their earlier text. The blank postcode appears as six blanks in some fields and as an
    // empty text in others.
    f.expectFields({
        {"txNev", "Hans Maier"}, {"txIrszam", noPostcode}, {"txtFizHatIdo", "előző"}, {"Kozlemeny2", "előző"},
        {"txtJogcim2", "előző"},
        // money order: the record is the addressee
        {"RlbNev", nev}, {"txtNev", nev}, {"RlbHelys", "1010 Wien"}, {"txtHelys", "1010 Wien"},
        {"RlbCim", asStored<45>("Ausztria")}, {"txtCim", asStored<45>("Ausztria")}, {"RlbIrsz", noPostcode},
        {"txtIrsz", noPostcode},
        {"txCim3_1", line2}, {"txCim3_2", "Ausztria"},
        // the previous payer's identifier and own mark stay when the record has none
        {"txCim2_1", line2}, {"txKudemenyAzonosito", "RL123"}, {"txUgyfelSajatJelzese", "SJ-9"},
        {"txtBoritekCimzettIrSzam", ""}, {"txtBoritekCimzettCim1", "1010 Wien"},
        {"txtIratCimzettHelyseg", line2}, {"txtIratCimzettIrszam", ""}, {"txtIratCimzettUtca", "Ausztria"},
        {"txtIratFajtaja", ""},
        // cash-on-delivery card, swapped: the constant party is the addressee
        {"txUNev", "Állandó Kft."}, {"txUCim", "4025, Debrecen, Piac utca 1."}, {"lbUNevHatul", nev},
        {"lbUHelysegHatul", line2}, {"lbUIrszamHatul", ""}, {"lbUNev", nev},
        {"lbUCim", asStored<45>("Ausztria")}, {"lbUHelyseg", asStored<40>("1010 Wien")}, {"lbUIrszam", noPostcode},
        // a blank postcode leaves the label sample's postcode empty
        {"lbIrsz", ""},
        // no amount in slot 1: every amount and word field is empty
        {"txOsszeg", ""}, {"RtxOsszeg", ""}, {"txUosszeg", ""}, {"txUtanvet", ""}, {"lbOsszeg", ""},
        {"txtSzoveg21", ""}, {"txtSzoveg11", ""}, {"txtSzoveg22", ""}, {"txtSzoveg12", ""}, {"RlbOsszeg", ""},
        {"lbOsszeg2", ""}, {"RtxtSzoveg21", ""}, {"RtxtSzoveg11", ""}, {"RtxtSzoveg12", ""}, {"RtxtSzoveg22", ""},
    });
    // The amounts still come from the later slots in slot order, 3 before 7, although the text of
    // both boxes is empty.
    EXPECT_EQ(f.choices("txOsszeg"), QStringList({"300", "700"}));
    EXPECT_EQ(f.choices("RtxOsszeg"), QStringList({"300", "700"}));
}

TEST(PayerSelection, SeveralSelectedRowsShowTheBatchButtonExceptOnTheLabelTab)
{
    // The count includes the clicked row, so one further row gives 2; a single row leaves the
    // count empty. Tab 4 shows neither the count nor the batch button even with two rows selected.
    const struct {
        int tab;
        std::initializer_list<int> alsoSelected;
        bool batch;
        const char* count;
    } cases[] = {
        {0, {}, false, ""},
        {0, {2}, true, "2"},
        {6, {2}, true, "2"},
        {4, {2}, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        // A new window for each case, so that button states and selections do not carry over.
        SelectionFixture f;
        f.main->tabs()->setCurrentIndex(c.tab);
        f.click(1, c.alsoSelected);
        QPushButton* single = f.main->button(QStringLiteral("cmdPrint"));
        QPushButton* batch = f.main->button(QStringLiteral("cmdCsPrint"));
        // isVisible() would be false for both buttons, as the window is never shown. isHidden()
        // reports whether the button itself was hidden.
        EXPECT_EQ(batch->isHidden(), !c.batch);
        EXPECT_EQ(single->isHidden(), c.batch);
        EXPECT_EQ(batch->text(), QStringLiteral("&Csoportos Nyomtatás"));
        EXPECT_EQ(single->text(), QStringLiteral("&Nyomtatás"));
        EXPECT_EQ(f.main->text(QStringLiteral("lbKijelolve")), QLatin1String(c.count));
        EXPECT_EQ(f.main->text(QStringLiteral("txNev")), QStringLiteral("Kovács Péter"));  // the clicked row's payer
    }
}

// Record numbers are 32-bit: the payer after 32,767 is selected as itself.
TEST(PayerSelection, PayerBeyond32767IsSelected)
{
    SelectionFixture f;
    NevekRekord last = domesticPayer();
    last.Nev = QStringLiteral("Harminckétezer");
    {
        // The inner block closes the file, and so writes out its buffer, before the window reads
        // it.
        QFile file(f.folder.file(Nevek));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Stretching the file to 32,767 record lengths places the next record at number 32,768
        // without encoding the ones before it.
        ASSERT_TRUE(file.resize(qint64(32'767) * NevekRekord::Length));
        ASSERT_TRUE(file.seek(qint64(32'767) * NevekRekord::Length));
        file.write(encodeRecord(last));
    }
    f.list()->clear();
    // The row is added by hand instead of reloading the whole file. Its number is padded to six
    // characters as in a filled list.
    f.list()->addRow({QStringLiteral("Harminckétezer"), QString(), QStringLiteral(" 32768")});
    f.click(32'768);
    EXPECT_EQ(f.main->Rekordszam, 32'768);
    EXPECT_EQ(kozos().KijeloltRekord, 32'768);
    EXPECT_EQ(f.main->text(QStringLiteral("txNev")), QStringLiteral("Harminckétezer"));
}

TEST(PayerSelection, RowWhosePayerIsGoneSelectsNothingAndChangesNoFile)
{
    SelectionFixture f;
    // Makes a valid choice first, so the zeros and disabled buttons below show that the failed
    // click cleared it.
    f.click(1);
    // The database holds two records, so number 3 points past its end.
    f.list()->addRow({QStringLiteral("Törölt"), QString(), QStringLiteral("     3")});
    const auto before = f.files();
    f.click(3);
    EXPECT_EQ(f.main->Rekordszam, 0);
    EXPECT_EQ(kozos().KijeloltRekord, 0);
    for (const char* button : {"cmdDel", "cmdModosit", "cmdOsszegek"})
        EXPECT_FALSE(f.main->button(QLatin1String(button))->isEnabled()) << button;
    // The fields are not emptied: they go on showing the payer selected before, although nothing
    // is chosen any more.
    EXPECT_EQ(f.main->text(QStringLiteral("txNev")), QStringLiteral("Kovács Péter"));
    EXPECT_EQ(f.files(), before);

    // Without a database at all, a leftover row creates none.
    QFile::remove(f.folder.file(Nevek));
    QFile::remove(f.folder.file(Kozl3sor));
    // The row for record 1 is still in the list although its file is gone, so the click has to
    // cope with a missing file and not just a missing record.
    f.click(1);
    EXPECT_FALSE(f.exists(Nevek));
    EXPECT_FALSE(f.exists(Kozl3sor));
}
