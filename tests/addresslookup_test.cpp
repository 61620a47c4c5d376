/*
 * Drives the address lookup through the payer dialog: a test fills the town, street or postcode
 * box, presses Enter, then reads the boxes, the hit list in the main window and KeresesMod. A
 * single hit fills the boxes, while several are listed in a frame and the mode records which kind
 * of list it is, so that a later click can use a row. The fixture writes two small tables whose
 * contents and order the expected values depend on. Other tests cover the frame's place, input
 * that must start no lookup, absent tables and rows that no longer match a record.
 */
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "common/listview.h"
#include "database/addresslookup.h"
#include "mainwindow/controlfactory.h"
#include "payerdialog_support.h"

using namespace lorvanta;
using namespace lorvanta::test;

namespace {

TelepulesRekord town(const char* name, const char* note, qint16 postcode)
{
    TelepulesRekord t;
    t.Telepules = QString::fromUtf8(name);
    t.Megjegyzes = QString::fromUtf8(note);
    t.Irszam = postcode;
    return t;
}

// A house number start of 0, -1, -2 or -3 is a code that the list shows as a word, and 12 is shown
// as it is. An end of 0 is also shown as a word.
BudapestRekord street(qint16 postcode, const char* name, const char* kind, const char* part, qint16 from, qint16 to,
                      const char* district)
{
    BudapestRekord s;
    s.Irszam = postcode;
    s.Utca = QString::fromUtf8(name);
    s.Kozterulet = QString::fromUtf8(kind);
    s.Varosresz = QString::fromUtf8(part);
    s.HszTol = from;
    s.HszIg = to;
    s.Kerulet = QString::fromUtf8(district);
    return s;
}

const QString Town = QStringLiteral("txBefizetoCim1");
const QString Street = QStringLiteral("txBefizetoCim2");
const QString Postcode = QStringLiteral("txBefizetoIrsz");

// Small tables: two towns share a name, two share a postcode; two Budapest sections share a street,
// two streets share a postcode.
struct LookupFixture : PayerWindowFixture {
    LookupFixture()
    {
        // The order matters, since the last hit column shows the record's position counted from 1:
        // Alsóváros is third and shows 3. Inserting a town earlier would change the expected rows.
        writeFile<TelepulesRekord>(QStringLiteral("Telepulesek.dat"),
                                   {town("Szentendre", "", 2000), town("Pomáz", "", 2013),
                                    town("Alsóváros", "Megj A", 7777), town("Felsőváros", "Megj B", 7777),
                                    town("Újfalu", "", 5555), town("Újfalu", "Keleti", 6666)});
        // The two Váci sections are records 2 and 3 and differ in postcode, so a search by street
        // cannot settle on one postcode.
        writeFile<BudapestRekord>(QStringLiteral("Budapest.dat"),
                                  {street(1051, "Nádor", "utca", "Lipótváros", 0, 0, "V."),
                                   street(1052, "Váci", "utca", "Belváros", -1, 0, "V."),
                                   street(1056, "Váci", "utca", "Belváros", -2, 50, "V."),
                                   street(1051, "Zrínyi", "utca", "Lipótváros", -3, 12, "V.")});
    }

    // The hit list and its frame belong to the main window, not to the payer dialog, so they
    // remain when the dialog is closed.
    ListView* hits() const { return main->listView(QStringLiteral("ListView2")); }
    QWidget* frame() const { return main->control(QStringLiteral("frameCimKeres")); }
    // isHidden looks at the frame's own state, whereas isVisible would also be false whenever the
    // main window is not on screen.
    bool frameShown() const { return !frame()->isHidden(); }
    QString box(const QString& name) { return dialog().text(name); }

    // The text is set in one go and only the Return key is sent as an event, so the lookup runs
    // once, on the complete text.
    void enter(const QString& name, const QString& typed)
    {
        dialog().setText(name, typed);
        QTest::keyClick(dialog().textBox(name), Qt::Key_Return);
    }

    // No Enter is pressed, so this prepares known contents without starting a lookup.
    void setBoxes(const QString& town, const QString& street, const QString& postcode)
    {
        dialog().setText(Town, town);
        dialog().setText(Street, street);
        dialog().setText(Postcode, postcode);
    }

    QStringList row(int n) const
    {
        QStringList texts;
        for (int column = 0; column < 8; ++column)
            texts.append(hits()->text(n, column));
        return texts;
    }
};

// An expected text left as {} is a null QString, which compares equal to an empty one, so it means
// that the box must end up empty.
struct LookupCase {
    const char* what;
    QString box;      // where Enter is pressed
    QString typed;
    int rows;         // rows in the hit list afterwards
    int mode;         // KeresesMod afterwards
    bool frameShown;
    QString town, street, postcode;  // the boxes afterwards
};

}  // namespace

// A lookup that finds nothing changes no box: the tables are small, so "not found" is not "wrong".
TEST(AddressLookup, EnterInEachBoxFillsTheBoxesOrListsTheHitsOrKeepsWhatWasTyped)
{
    // Marker texts that occur in neither table: a box that still holds one afterwards was not
    // written by the lookup.
    const QString kept = QStringLiteral("(kept)");
    const QString keptStreet = QStringLiteral("Régi utca 5.");
    // With several hits, a box is filled only with what the hits share. Váci gives Budapest as the
    // town but empties the postcode, since 1052 and 1056 differ; 7777 empties the town, since two
    // names fit. The modes are 1 for a list of towns, 2 for sections of a street and 3 for streets
    // of a postcode; 0 goes with one hit or none.
    const LookupCase cases[] = {
        {"one town, case and blanks aside", Town, QStringLiteral("  szentendre "), 1, 0, false,
         QStringLiteral("Szentendre"), keptStreet, QStringLiteral("2000")},
        {"the start of a name finds nothing", Town, QStringLiteral("Szent"), 0, 0, false, QStringLiteral("Szent"),
         keptStreet, kept},
        {"accents count", Town, QStringLiteral("Pomaz"), 0, 0, false, QStringLiteral("Pomaz"), keptStreet, kept},
        {"two towns of one name", Town, QStringLiteral("újfalu"), 2, 1, true, QStringLiteral("újfalu"), keptStreet,
         kept},
        {"one street: the kind without its blanks", Street, QStringLiteral(" nádor"), 1, 0, false,
         QStringLiteral("Budapest"), QStringLiteral("Nádor utca"), QStringLiteral("1051")},
        {"two sections of a street", Street, QStringLiteral("Váci"), 2, 2, true, QStringLiteral("Budapest"),
         QStringLiteral("Váci"), {}},
        {"no street", Street, QStringLiteral("Nincs ilyen"), 0, 0, false, kept, QStringLiteral("Nincs ilyen"), kept},
        {"one town postcode", Postcode, QStringLiteral("2000"), 1, 0, false, QStringLiteral("Szentendre"),
         keptStreet, QStringLiteral("2000")},
        {"two towns of one postcode", Postcode, QStringLiteral("7777"), 2, 1, true, {}, keptStreet,
         QStringLiteral("7777")},
        {"no town postcode", Postcode, QStringLiteral("3333"), 0, 0, false, kept, keptStreet, QStringLiteral("3333")},
        {"one Budapest postcode", Postcode, QStringLiteral("1052"), 1, 0, false, QStringLiteral("Budapest"),
         QStringLiteral("Váci utca"), QStringLiteral("1052")},
        {"two Budapest streets of a postcode", Postcode, QStringLiteral("1051"), 2, 3, true,
         QStringLiteral("Budapest"), keptStreet, QStringLiteral("1051")},
        {"no Budapest street", Postcode, QStringLiteral("1099"), 0, 0, false, kept, keptStreet,
         QStringLiteral("1099")},
    };
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own fixture, so rows or a shown frame from one case cannot make the
        // next one pass.
        LookupFixture f;
        f.setBoxes(kept, keptStreet, kept);
        f.enter(c.box, c.typed);
        EXPECT_EQ(f.hits()->count(), c.rows);
        EXPECT_EQ(kozos().KeresesMod, c.mode);
        EXPECT_EQ(f.frameShown(), c.frameShown);
        EXPECT_EQ(f.box(Town), c.town);
        EXPECT_EQ(f.box(Street), c.street);
        EXPECT_EQ(f.box(Postcode), c.postcode);
        EXPECT_FALSE(f.dialog().isVisible());  // the lookup works on the dialog as it is
    }
}

TEST(AddressLookup, HitRowsShowTheTableInEightColumns)
{
    LookupFixture f;
    f.enter(Street, QStringLiteral("Váci"));
    // Record 3 was written with -2 and 50, so it reads "Páros" and "50". Record 2 has -1 and 0,
    // giving "Páratlan" and "Végig".
    EXPECT_EQ(f.row(0), QStringList({"1052", "Váci", "utca", "Belváros", "Páratlan", "Végig", "V.", "2"}));
    EXPECT_EQ(f.row(1), QStringList({"1056", "Váci", "utca", "Belváros", "Páros", "50", "V.", "3"}));
    f.enter(Postcode, QStringLiteral("7777"));
    // A town row puts its note in the third column and leaves the four street columns empty, but
    // the record number stays in the eighth, where both kinds of row have it.
    EXPECT_EQ(f.row(0), QStringList({"7777", "Alsóváros", "Megj A", "", "", "", "", "3"}));
    EXPECT_EQ(f.row(1), QStringList({"7777", "Felsőváros", "Megj B", "", "", "", "", "4"}));

    const std::pair<qint16, const char*> from[] = {{0, "Mind"}, {-1, "Páratlan"}, {-2, "Páros"}, {-3, "Többi"}, {12, "12"}};
    for (const auto& [value, text] : from)
        EXPECT_EQ(addresslookup::houseNumberFrom(value), QString::fromUtf8(text));
    // Zero reads differently at the two ends: "Mind" as a start, "Végig" as an end.
    EXPECT_EQ(addresslookup::houseNumberTo(0), QStringLiteral("Végig"));
    EXPECT_EQ(addresslookup::houseNumberTo(40), QStringLiteral("40"));
}

// The frame at the form's twips, below where the payer dialog opens; a street lookup raises it to 5520
// twips, a town-postcode list leaves it where it is.
TEST(AddressLookup, FramePlaceAndHiding)
{
    LookupFixture f;
    auto twips = [](int left, int top, int width, int height) {
        return QRect(make::px(left), make::px(top), make::px(width), make::px(height));
    };
    // These places are checked before any lookup, because a street lookup moves the frame.
    EXPECT_EQ(f.frame()->geometry(), twips(90, 5880, 6615, 4185));
    EXPECT_EQ(f.main->button(QStringLiteral("cmdListaRejt"))->geometry(), twips(3810, 0, 1425, 315));
    EXPECT_EQ(f.hits()->geometry(), twips(60, 330, 6495, 3615));
    // The widths add up to 8110 twips against a list 6495 wide, so the record number column starts
    // beyond the right edge.
    const int widths[] = {720, 1900, 900, 1000, 700, 650, 800, 1440};
    for (int column = 0; column < 8; ++column)
        EXPECT_EQ(f.hits()->header()->sectionSize(column), make::px(widths[column])) << column;

    // This has to run before the first street lookup, the only moment when a town list can be seen
    // to leave the frame at 5880.
    f.enter(Postcode, QStringLiteral("7777"));
    EXPECT_TRUE(f.frameShown());
    EXPECT_EQ(f.frame()->geometry(), twips(90, 5880, 6615, 4185));
    f.enter(Street, QStringLiteral("Váci"));
    EXPECT_EQ(f.frame()->geometry(), twips(90, 5520, 6615, 4185));
    f.enter(Postcode, QStringLiteral("7777"));
    EXPECT_EQ(f.frame()->y(), make::px(5520));  // it keeps the raised place

    f.main->button(QStringLiteral("cmdListaRejt"))->click();
    EXPECT_FALSE(f.frameShown());
    // Brings the frame back, so that the double click below has something to hide.
    f.enter(Postcode, QStringLiteral("7777"));
    Q_EMIT f.hits()->dblClick(0);
    EXPECT_FALSE(f.frameShown());
    EXPECT_EQ(f.hits()->count(), 2);  // hiding keeps the rows
}

TEST(AddressLookup, PostcodeOtherThanFourDigitsLooksNothingUp)
{
    // Too short, too long, and two texts of the right length that are not all digits, so checking
    // the length alone would not pass.
    for (const char* typed : {"123", "12345", "12ab", "1 51"}) {
        SCOPED_TRACE(typed);
        LookupFixture f;
        f.enter(Street, QStringLiteral("Váci"));  // a list to keep
        // Comes after the street lookup, which itself writes Budapest into the town box and would
        // overwrite these values.
        f.setBoxes(QStringLiteral("Eger"), QStringLiteral("Fő utca"), QString());
        f.enter(Postcode, QString::fromLatin1(typed));
        // The street lookup had left mode 2. A rejected postcode resets it to 0 although the two
        // rows stay in view.
        EXPECT_EQ(kozos().KeresesMod, 0);
        EXPECT_EQ(f.hits()->count(), 2);
        EXPECT_TRUE(f.frameShown());
        EXPECT_EQ(f.box(Town), QStringLiteral("Eger"));
        EXPECT_EQ(f.box(Street), QStringLiteral("Fő utca"));
        EXPECT_EQ(f.box(Postcode), QString::fromLatin1(typed));
    }
}

TEST(AddressLookup, ForeignAddressLooksNothingUp)
{
    LookupFixture f;
    // Marks the address as foreign. Each text entered below would find something in the tables
    // without this, so the unchanged boxes are due to the mark and not to a failed search.
    f.dialog().setValue(QStringLiteral("chkKulfCim"), 1);
    f.setBoxes(QStringLiteral("1010 Wien"), QStringLiteral("Ausztria"), QStringLiteral(" "));
    f.enter(Town, QStringLiteral("Szentendre"));
    f.enter(Street, QStringLiteral("Váci"));
    f.dialog().textBox(Postcode)->setEnabled(true);  // disabled for a foreign address; press Enter anyway
    f.enter(Postcode, QStringLiteral("2000"));
    // The boxes hold exactly what was typed. A lookup of 2000 alone would have written the town,
    // and Váci would have emptied the postcode.
    EXPECT_EQ(f.box(Town), QStringLiteral("Szentendre"));
    EXPECT_EQ(f.box(Street), QStringLiteral("Váci"));
    EXPECT_EQ(f.box(Postcode), QStringLiteral("2000"));
    EXPECT_EQ(f.hits()->count(), 0);
    EXPECT_EQ(kozos().KeresesMod, 0);
}

TEST(AddressLookup, MissingTablesFindNothingAndAreNotCreated)
{
    // The base fixture is used directly because LookupFixture would write both tables.
    PayerWindowFixture f;
    FrmFelvet& dialog = f.dialog();
    dialog.setText(Postcode, QStringLiteral("2000"));
    dialog.setText(Town, QStringLiteral("Szentendre"));
    dialog.setText(Street, QStringLiteral("Váci"));
    // The key handlers are called directly with 13, the carriage return code, instead of through
    // key events.
    dialog.txBefizetoCim1_KeyPress(13);
    dialog.txBefizetoCim2_KeyPress(13);
    dialog.txBefizetoIrsz_KeyPress(13);
    // The first postcode belongs to the towns and this one to the Budapest streets, so the
    // postcode search meets both absent tables.
    dialog.setText(Postcode, QStringLiteral("1051"));
    dialog.txBefizetoIrsz_KeyPress(13);
    EXPECT_EQ(dialog.text(Town), QStringLiteral("Szentendre"));
    EXPECT_EQ(dialog.text(Street), QStringLiteral("Váci"));
    EXPECT_EQ(dialog.text(Postcode), QStringLiteral("1051"));
    // An absent table counts as finding nothing, so the user is not shown an error.
    EXPECT_TRUE(f.dialogs.messages().isEmpty());
    EXPECT_FALSE(f.exists(QStringLiteral("Telepulesek.dat")));
    EXPECT_FALSE(f.exists(QStringLiteral("Budapest.dat")));
}

TEST(AddressLookup, ClickInTheHitListFillsTheDialogFromThatRow)
{
    LookupFixture f;
    f.enter(Postcode, QStringLiteral("1051"));
    // Overwrites what the lookup itself filled in, so the values checked below can only come from
    // the click.
    f.setBoxes(QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("x"));
    // Rows count from 0: Nádor is row 0 and Zrínyi row 1 for this postcode.
    Q_EMIT f.hits()->itemClick(1);
    EXPECT_EQ(f.box(Street), QStringLiteral("Zrínyi utca"));
    EXPECT_EQ(f.box(Town), QStringLiteral("Budapest"));
    EXPECT_EQ(f.box(Postcode), QStringLiteral("1051"));
    EXPECT_TRUE(f.frameShown());  // another row can be chosen

    f.enter(Town, QStringLiteral("Újfalu"));
    // Both rows carry the same name, so only the record behind the row can give 6666 and not 5555.
    Q_EMIT f.hits()->itemClick(1);
    EXPECT_EQ(f.box(Town), QStringLiteral("Újfalu"));
    EXPECT_EQ(f.box(Postcode), QStringLiteral("6666"));

    // Closed while the list stays: the click loads the dialog again, hidden, and fills it.
    FrmFelvet& dialog = f.dialog();
    dialog.Command3_Click();
    EXPECT_FALSE(dialog.isLoaded());
    Q_EMIT f.hits()->itemClick(0);
    EXPECT_FALSE(f.dialog().isVisible());
    EXPECT_EQ(f.box(Town), QStringLiteral("Újfalu"));
    EXPECT_EQ(f.box(Postcode), QStringLiteral("5555"));

    // After a lookup with one hit the list is still there but a click does nothing.
    f.enter(Town, QStringLiteral("Szentendre"));
    // The single hit set the mode to 0, and with it the row that is still listed no longer fills
    // anything.
    f.dialog().setText(Town, QStringLiteral("x"));
    Q_EMIT f.hits()->itemClick(0);
    EXPECT_EQ(f.box(Town), QStringLiteral("x"));
}

TEST(AddressLookup, RowOfARecordNoLongerInTheTableFillsNothing)
{
    LookupFixture f;
    f.enter(Street, QStringLiteral("Váci"));
    // Column 7 holds the record number. The table has four records, so 99 points past its end.
    f.hits()->setText(0, 7, QStringLiteral("99"));
    f.setBoxes(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"));
    // Kept for comparison, since asking for a record past the end must not lengthen or alter the
    // file.
    const QByteArray table = f.bytes(QStringLiteral("Budapest.dat"));
    Q_EMIT f.hits()->itemClick(0);
    EXPECT_EQ(f.box(Town), QStringLiteral("a"));
    EXPECT_EQ(f.box(Street), QStringLiteral("b"));
    EXPECT_EQ(f.box(Postcode), QStringLiteral("c"));
    EXPECT_EQ(f.bytes(QStringLiteral("Budapest.dat")), table);
}
