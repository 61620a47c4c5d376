/*
 * Drives the payer list of the main window and compares its rows, and where it matters the
 * database files, with what is expected. A PayerListWindow writes both payer files and the
 * settings first and opens the window afterwards, because start-up already fills the list from
 * them. Tests then reload, search, sort or delete through the window's own controls and read the
 * result back with column(). Column 0 is the name, column 1 the address and column 2 the record
 * number, which is padded to six characters after start-up and Beolvas but plain after a reload or
 * a search.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QHeaderView>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <memory>

#include "common/kozos.h"
#include "common/listview.h"
#include "common/printer/printer.h"
#include "common/recordfile.h"
#include "common/printer/recordingprinterbackend.h"
#include "common/scripteddialogs.h"
#include "mainwindow/frmlorvanta.h"
#include "keyboard_support.h"
#include "mainwindow_support.h"

using namespace lorvanta;

namespace {

// The blanks around the town are deliberate: the address column has to show it as "Győr", without
// them.
NevekRekord payer(const QString& name)
{
    NevekRekord r;
    r.Nev = name;
    r.Irszam = QStringLiteral("9021");
    r.Helyseg = QStringLiteral("  Győr ");
    r.Cim = QStringLiteral("Fő utca 1.");
    return r;
}

// The note carries the payer's name, so after a deletion the bytes of kozl3sor.dat show whose
// record went.
Kozl3sorRekord notes(const QString& name)
{
    Kozl3sorRekord r;
    r.Kozlem3sor = QStringLiteral("közl. ") + name;
    return r;
}

QStringList numberedNames(int count)
{
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names << QStringLiteral("Ügyfél %1").arg(i);
    return names;
}

// The main window over a database of the given payers, the list order ticked as stored.
struct PayerListWindow : test::MainWindowFixture {
    std::unique_ptr<FrmLorvanta> window;
    ListView* list = nullptr;

    // The files and the settings must be on disk before open(), since start-up reads them. A
    // stored list order of 1 leaves the rows in record order; 0 sorts them descending from the
    // start.
    explicit PayerListWindow(const QStringList& names, int storedListOrder = 1)
    {
        writeDatabase(names);
        Beallitas settings;
        settings.ListaSorrend = qint16(storedListOrder);
        writeSettings(settings);
        window = open();
        list = window->listView(QStringLiteral("ListView1"));
    }

    // Replaces both files whole, also while the window is open. Names go into both files in the
    // same order, so a payer has the same record number in each; an empty list of names leaves two
    // empty files.
    void writeDatabase(const QStringList& names)
    {
        QByteArray nevek;
        QByteArray kozl;
        for (const QString& name : names) {
            nevek += encodeRecord(payer(name));
            kozl += encodeRecord(notes(name));
        }
        test::writeFile(folder.file(QStringLiteral("nevek1.dat")), nevek);
        test::writeFile(folder.file(QStringLiteral("kozl3sor.dat")), kozl);
    }

    // Reads the rows from top to bottom as they stand now, so a comparison checks order as well as
    // content.
    QStringList column(int column) const
    {
        QStringList texts;
        for (int row = 0; row < list->count(); ++row)
            texts << list->text(row, column);
        return texts;
    }

    void clickReload() { window->button(QStringLiteral("cmdBeolvas"))->click(); }
    // Setting the text stands in for typing: the box reports the change and the window reacts to
    // it as to a keystroke.
    void search(const QString& text) { window->textBox(QStringLiteral("txNev"))->setText(text); }
    void tickSearch() { window->setValue(QStringLiteral("Check1"), 1); }
};

// The ways a filled list can come about, so that one test can run the same checks over them.
enum class Filling { Beolvas, Reload, Search };

void fill(PayerListWindow& w, Filling filling)
{
    switch (filling) {
    case Filling::Beolvas:
        w.window->Beolvas();
        break;
    case Filling::Reload:
        w.clickReload();
        break;
    case Filling::Search:
        w.tickSearch();
        // A line edit reports a change only when its text differs. Setting the empty box to an
        // empty text would start no search, so it takes an x first and is cleared afterwards.
        w.search(QStringLiteral("x"));
        w.search(QString());
        break;
    }
}

const char* fillingName(Filling filling)
{
    switch (filling) {
    case Filling::Beolvas:
        return "Beolvas";
    case Filling::Reload:
        return "reload";
    case Filling::Search:
        return "search";
    }
    return "";
}

TEST(PayerList, EachFillingOfAnEmptyDatabaseEmptiesTheList)
{
    for (const Filling filling : {Filling::Beolvas, Filling::Reload, Filling::Search}) {
        SCOPED_TRACE(fillingName(filling));
        PayerListWindow w({});
        // Without this leftover row a count of 0 would also pass if the filling never cleared the
        // list.
        w.list->addRow({"régi sor", "", "1"});
        fill(w, filling);
        EXPECT_EQ(w.list->count(), 0);
    }
}

TEST(PayerList, RowsShowNameAddressAndRecordNumberAsEachFillingWritesIt)
{
    struct Case {
        Filling filling;
        QString recordSeven;
    };
    // The street keeps the blanks that fill its field to 45 characters. The postcode fills six
    // characters and one more blank follows, hence the three blanks after 9021; the town is
    // trimmed.
    const QString street = QStringLiteral("Fő utca 1.").leftJustified(45);
    for (const Case& c : {Case{Filling::Beolvas, QStringLiteral("     7")}, Case{Filling::Reload, QStringLiteral("7")},
                          Case{Filling::Search, QStringLiteral("7")}}) {
        SCOPED_TRACE(fillingName(c.filling));
        PayerListWindow w(numberedNames(7));
        fill(w, c.filling);
        // Stops here on a wrong count, because the checks below read row 6, which is record 7.
        ASSERT_EQ(w.list->count(), 7);
        EXPECT_EQ(w.list->text(6, 0), "Ügyfél 7");
        EXPECT_EQ(w.list->text(6, 1), "9021   Győr, " + street);
        EXPECT_EQ(w.list->text(6, 2), c.recordSeven);
    }
}

TEST(PayerList, StartUpFillsTheListInRecordOrder)
{
    // Three records show that the padding gives six characters: five blanks and one digit.
    PayerListWindow w(numberedNames(3));
    EXPECT_EQ(w.column(2), QStringList({"     1", "     2", "     3"}));
    EXPECT_FALSE(w.list->isSorted());
    EXPECT_EQ(kozos().AktNevek.Nev.trimmed(), "Ügyfél 3") << "the last record read";
}

TEST(PayerList, SearchListsNamesHoldingTheTypedTextInUpperCase)
{
    struct Case {
        const char* typed;
        QStringList names;
    };
    const Case cases[] = {
        {"éva", {"Nagy Éva"}},
        {"é", {"Kovács Péter", "Nagy Éva"}},
        {"a", {"Nagy Éva"}},  // the Á of Kovács is another letter
        {"  ÉVA ", {"Nagy Éva"}},
        {"", {"Kovács Péter", "Nagy Éva"}},  // every name that is not blank
        {"x", {}},
    };
    // The blank name in the middle never shows up in a search, yet it keeps its record number, so
    // Nagy Éva is record 3 and not 2.
    PayerListWindow w({"Kovács Péter", "", "Nagy Éva"});
    w.tickSearch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // No name holds a hyphen, so this empties the list between cases. The rows checked next
        // must come from the new search and cannot be left over from the case before.
        w.search(QStringLiteral("-"));
        w.search(QString::fromUtf8(c.typed));
        EXPECT_EQ(w.column(0), c.names);
        // The search ignores the blanks around "  ÉVA ", but the mirrored name keeps them as
        // typed.
        EXPECT_EQ(w.window->text(QStringLiteral("Text1(1)")), QString::fromUtf8(c.typed));
    }
    w.search(QStringLiteral("Nagy"));
    EXPECT_EQ(w.column(2), QStringList({"3"}));
}

// Every keystroke reads nevek1.dat again: what changed in the file since the last keystroke shows.
TEST(PayerList, EachKeystrokeSearchesTheFileAsItIsNow)
{
    PayerListWindow w({"Kovács Péter", "Nagy Éva", "Kiss Anna"});
    w.tickSearch();
    w.search(QStringLiteral("k"));
    ASSERT_EQ(w.column(0), QStringList({"Kovács Péter", "Kiss Anna"}));

    NevekRekord moved = payer(QStringLiteral("Kovács Pálné"));
    moved.Helyseg = QStringLiteral("Pécs");
    // Record numbers start at 1. Records 1 and 2 are overwritten in place, while 4 lies just past
    // the three stored ones and lengthens the file.
    writeRecord(QStringLiteral("nevek1.dat"), 1, moved);
    writeRecord(QStringLiteral("nevek1.dat"), 2, payer(QStringLiteral("Nagy Katalin")));
    writeRecord(QStringLiteral("nevek1.dat"), 4, payer(QStringLiteral("Kardos Ákos")));
    w.search(QStringLiteral("ka"));
    EXPECT_EQ(w.column(0), QStringList({"Nagy Katalin", "Kardos Ákos"})) << "Kovács Pálné has no KA";
    w.search(QStringLiteral("k"));
    EXPECT_EQ(w.column(0), QStringList({"Kovács Pálné", "Nagy Katalin", "Kiss Anna", "Kardos Ákos"}));
    EXPECT_EQ(w.column(1).value(0), "9021   Pécs, " + QStringLiteral("Fő utca 1.").leftJustified(45));
    EXPECT_EQ(w.column(2), QStringList({"1", "2", "3", "4"}));

    // The file shrinks from four records to one. Neither the old rows nor the old record numbers
    // may survive the next keystroke.
    w.writeDatabase({"Kiss Anna"});
    w.search(QStringLiteral("ki"));
    EXPECT_EQ(w.column(0), QStringList({"Kiss Anna"}));
    EXPECT_EQ(w.column(2), QStringList({"1"}));
}

// The file is read again in runs of records: a change is found at either edge of a run and at the end.
TEST(PayerList, EachKeystrokeFindsChangesAnywhereInALongFile)
{
    PayerListWindow w(numberedNames(600));
    w.tickSearch();
    w.search(QStringLiteral("ügyfél 5"));
    // Of the numbers 1 to 600, those beginning with 5 are 5 itself, 50 to 59 and 500 to 599: 1 +
    // 10 + 100 = 111.
    ASSERT_EQ(w.list->count(), 111);

    // The numbers are the first and last records and the neighbours on both sides of 256 and 512,
    // where an error of one in dividing the file would lose or repeat a record.
    for (const int number : {1, 256, 257, 512, 513, 600})
        writeRecord(QStringLiteral("nevek1.dat"), number, payer(QStringLiteral("Új %1").arg(number)));
    writeRecord(QStringLiteral("nevek1.dat"), 601, payer(QStringLiteral("Új 601")));
    QFile file(w.folder.file(QStringLiteral("nevek1.dat")));
    ASSERT_TRUE(file.open(QIODevice::Append));
    // The tail is one byte short of a record, so it must not count as number 602, nor keep 601
    // from being found.
    file.write(QByteArray(NevekRekord::Length - 1, 'x'));  // a trailing partial record
    file.close();

    w.search(QStringLiteral("új"));
    EXPECT_EQ(w.column(0), QStringList({"Új 1", "Új 256", "Új 257", "Új 512", "Új 513", "Új 600", "Új 601"}));
    EXPECT_EQ(w.column(2), QStringList({"1", "256", "257", "512", "513", "600", "601"}));
    // Searching the old text again shows that overwritten records have also lost their former
    // names: 111 less 512 and 513 leaves 109. The other changed numbers did not begin with 5.
    w.search(QStringLiteral("ügyfél 5"));
    EXPECT_EQ(w.list->count(), 109) << "Ügyfél 512 and 513 are gone";
}

// The address column shows each address whole: a search widens it for an address the list has not
// shown yet, and again after the user narrowed it.
TEST(PayerList, SearchWidensTheAddressColumnToAddressesNotShownBeforeAndAfterTheUserNarrowedIt)
{
    PayerListWindow w({"Kovács Péter", "Nagy Éva"});
    w.tickSearch();
    QHeaderView* header = w.list->header();
    const int fitted = header->sectionSize(1);
    w.search(QStringLiteral("k"));
    // Kovács Péter's address was already on show after start-up, so the search has no reason to
    // change the width.
    EXPECT_EQ(header->sectionSize(1), fitted);

    NevekRekord farther = payer(QStringLiteral("Kovács Péter"));
    farther.Helyseg = QStringLiteral("Balatonfüred-Arácsi szőlőhegy");
    writeRecord(QStringLiteral("nevek1.dat"), 1, farther);
    w.search(QStringLiteral("ko"));
    const int widened = header->sectionSize(1);
    // The trimmed text is measured in the list's own font, and the column has to be wider than
    // that, not just equal.
    EXPECT_GT(widened, w.list->fontMetrics().horizontalAdvance(w.list->text(0, 1).trimmed()));
    EXPECT_GT(widened, fitted);

    // Resizing the section by hand stands in for the user dragging it. The next search must bring
    // back exactly the earlier width, not merely something above 40.
    header->resizeSection(1, 40);
    w.search(QStringLiteral("kov"));
    EXPECT_EQ(header->sectionSize(1), widened);
    header->resizeSection(1, 40);
    w.search(QString());
    EXPECT_EQ(header->sectionSize(1), widened) << "every name";
}

// Check1 decides whether typing searches. The name is mirrored to Text1(1) without it, but the
// rows stay as the last filling left them.
TEST(PayerList, UntickedSearchOnlyMirrorsTheName)
{
    PayerListWindow w({"Kovács Péter", "Nagy Éva"});
    w.search(QStringLiteral("Éva"));
    EXPECT_EQ(w.window->text(QStringLiteral("Text1(1)")), "Éva");
    EXPECT_EQ(w.list->count(), 2);

    w.tickSearch();
    w.search(QStringLiteral("Nagy"));
    ASSERT_EQ(w.list->count(), 1);
    w.window->setValue(QStringLiteral("Check1"), 0);
    // With the box unticked again, "Kov" would match the other payer, so a search run by mistake
    // would show up as a different row.
    w.search(QStringLiteral("Kov"));
    EXPECT_EQ(w.column(0), QStringList({"Nagy Éva"})) << "unticking does not bring the full list back";
}

TEST(PayerList, DeleteKeyTakesSelectedRowsOutOfTheViewOnly)
{
    PayerListWindow w(numberedNames(10));
    const QByteArray nevek = w.bytes("nevek1.dat");
    w.window->Rekordszam = 5;
    w.window->setText(QStringLiteral("lbKijelolve"), QStringLiteral("3"));
    // Rows count from 0 and records from 1, so rows 1, 4 and 9 are records 2, 5 and 10.
    for (const int row : {1, 4, 9})
        w.list->setSelected(row, true);

    QTest::keyClick(w.list, Qt::Key_Backspace);
    EXPECT_EQ(w.list->count(), 10) << "other keys are ignored";

    QTest::keyClick(w.list, Qt::Key_Delete);
    // The remaining rows keep their own record numbers, with gaps at 2, 5 and 10, because they
    // still have to point at the unchanged file.
    EXPECT_EQ(w.column(2), QStringList({"     1", "     3", "     4", "     6", "     7", "     8", "     9"}));
    EXPECT_EQ(w.window->text(QStringLiteral("lbKijelolve")), "");
    // Record 5 is among the rows taken out, yet the chosen record number stays; only the count of
    // selected rows is cleared.
    EXPECT_EQ(w.window->Rekordszam, 5);
    EXPECT_EQ(w.bytes("nevek1.dat"), nevek);

    w.clickReload();
    EXPECT_EQ(w.list->count(), 10);
}

// The column is compared as text. Padded to six characters, "     2" comes before "    10" as the
// numbers do; unpadded, "10" comes before "2".
TEST(PayerList, RecordHeaderSortsPaddedNumbersAsNumbersAndReloadedOnesAsText)
{
    PayerListWindow w(numberedNames(11));
    Q_EMIT w.list->columnClick(2);
    EXPECT_EQ(w.column(2).join(','), "     1,     2,     3,     4,     5,     6,     7,     8,     9,    10,    11");
    Q_EMIT w.list->columnClick(2);
    EXPECT_EQ(w.column(2).first(), "     1") << "a second click does not reverse";

    w.clickReload();  // still sorted by rec: the rows go to their text order
    EXPECT_EQ(w.column(2).join(','), "1,10,11,2,3,4,5,6,7,8,9");

    Q_EMIT w.list->columnClick(0);
    EXPECT_EQ(w.column(0).mid(0, 3), QStringList({"Ügyfél 1", "Ügyfél 10", "Ügyfél 11"}));
}

// Hungarian order: cs after c, dz and dzs after d, ö after o, ü after u, zs after z; a long vowel
// counts as its short one unless the names differ only there (Öri before Őri); capitals and small letters
// together. Character codes would put Ábel, Éles, Őri, Úti, Ügyes and Űrös last and Csizmadia before Cukor.
const QStringList HungarianOrder = {
    "Aba Péter",  "Ábel Anna",  "abroncs Béla", "Cukor Cecil", "Csizmadia Csaba", "Dávid Dóra",
    "Dzurik Dénes", "Dzsida Dorka", "Ede Ernő", "éles Ede", "Erdős Elek", "Óvári Olga",
    "Ozsváth Oszkár", "Öri Ottó", "Őri Ottó", "Ujj Ubul", "Úti Ulla", "Ügyes Ürmös",
    "Űrös Ügota", "Zoltán Zsófia", "zongora Ede", "Zsigmond Zsolt",
};

// Gives the same disorder on every run, so a failure can be repeated: the names are reversed and
// then begin with the eighth of the reversed list, Őri Ottó. The list must hold at least seven
// names for the rotation to stay in range.
QStringList shuffled(QStringList names)
{
    std::reverse(names.begin(), names.end());
    std::rotate(names.begin(), names.begin() + 7, names.end());
    return names;
}

// The program's texts are Hungarian whatever the locale, and so are the list's order and its search:
// under the C, English and Hungarian locales alike (the suite also runs under LANG=C, en_US and hu_HU).
TEST(PayerList, NamesSortAndSearchByHungarianRulesInEveryLocale)
{
    // A default-constructed QLocale takes the current default. setDefault() acts on the whole
    // process, so this copy is put back after the loop to keep later tests from running under the
    // Hungarian locale.
    const QLocale before;
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::Hungarian, QLocale::Hungary)}) {
        SCOPED_TRACE((locale.name() + " under the system locale " + QLocale::system().name()).toStdString());
        QLocale::setDefault(locale);
        PayerListWindow w(shuffled(HungarianOrder));
        // The window has to be on screen before the header is clicked and the search box gets real
        // key events.
        w.window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.window.get()));
        QHeaderView* header = w.list->header();
        // The click lands 10 pixels into the name column's header, away from the section edge,
        // where a press would start a resize.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(0) + 10, header->height() / 2));
        EXPECT_EQ(w.column(0).join(u'|').toStdString(), HungarianOrder.join(u'|').toStdString());

        w.tickSearch();
        QLineEdit* name = w.window->textBox(QStringLiteral("txNev"));
        name->setFocus();
        test::typeKeys(name, QStringLiteral("é"));
        // The results come in the sorted order of the list, not in the shuffled order of the file.
        EXPECT_EQ(w.column(0), QStringList({"Aba Péter", "abroncs Béla", "Dzurik Dénes", "éles Ede"}));
        test::typeKeys(name, QStringLiteral("L"));
        // The box now holds "éL": small and capital letters mix in the typed text as they do in
        // the names.
        EXPECT_EQ(w.column(0), QStringList({"abroncs Béla", "éles Ede"}));
        QTest::keyClick(name, Qt::Key_Backspace);
        // Two backspaces take out both letters, so the next search is for ő alone and not for
        // "élő".
        QTest::keyClick(name, Qt::Key_Backspace);
        test::typeKeys(name, QStringLiteral("ő"));
        // Öri Ottó is missing because ö and ő are different letters to the search, although the
        // sort places the two names side by side.
        EXPECT_EQ(w.column(0), QStringList({"Ede Ernő", "Erdős Elek", "Őri Ottó"}));

        // Clearing the order box turns round the three rows on show; it neither ends the search
        // nor brings the other names back.
        w.window->setValue(QStringLiteral("chkListaSorren"), 0);
        EXPECT_EQ(w.column(0), QStringList({"Őri Ottó", "Erdős Elek", "Ede Ernő"}));
    }
    QLocale::setDefault(before);
}

TEST(PayerList, StoredDescendingOrderSortsTheListBeforeStartUpFillsIt)
{
    // The 0 is the stored list order. Nothing is clicked here, so the order can only come from the
    // settings read at start-up.
    PayerListWindow w(numberedNames(3), 0);
    EXPECT_TRUE(w.list->isSorted());
    EXPECT_EQ(w.column(0), QStringList({"Ügyfél 3", "Ügyfél 2", "Ügyfél 1"}));
}

TEST(PayerList, ListOrderBoxSortsAtOnce)
{
    PayerListWindow w(numberedNames(3));
    w.window->setValue(QStringLiteral("chkListaSorren"), 0);
    EXPECT_TRUE(w.list->isSorted());
    EXPECT_FALSE(w.list->ascending());
    EXPECT_EQ(w.column(0), QStringList({"Ügyfél 3", "Ügyfél 2", "Ügyfél 1"}));

    // The header chooses the column and the box the direction, so the two settings hold
    // independently: column 2 is now sorted, still descending.
    Q_EMIT w.list->columnClick(2);
    EXPECT_EQ(w.column(2), QStringList({"     3", "     2", "     1"})) << "the header keeps the order";
    w.window->setValue(QStringLiteral("chkListaSorren"), 1);
    EXPECT_EQ(w.column(2), QStringList({"     1", "     2", "     3"}));
}

// A payer chosen in the list, as a row click leaves it.
void choose(PayerListWindow& w, int record)
{
    // The two record numbers and the three buttons make up the choice. The deletion tests check
    // that they are reset together, so a new part of the choice belongs here too.
    w.window->Rekordszam = record;
    kozos().KijeloltRekord = record;
    for (const char* name : {"cmdModosit", "cmdDel", "cmdOsszegek"})
        w.window->button(QString::fromLatin1(name))->setEnabled(true);
}

bool enabled(PayerListWindow& w, const char* name)
{
    return w.window->button(QString::fromLatin1(name))->isEnabled();
}

TEST(PayerList, DeletingAPayerAsksThenRemovesItFromBothFilesAndClearsTheChoice)
{
    PayerListWindow w({"Abai Anna", "Bódi Béla", "Cseh Cecília"});
    choose(w, 2);
    w.search(QStringLiteral("Bármi Bálint"));  // the question shows the box, not the record
    // The answer must be queued before the click, since the question is put and answered within
    // it.
    w.dialogs.queueAnswer(MsgAnswer::Yes);
    w.window->button(QStringLiteral("cmdDel"))->click();

    ASSERT_EQ(w.dialogs.messages().size(), 1);
    const MessageCall& question = w.dialogs.messages().first();
    EXPECT_EQ(question.text, "Biztos mehet \r\nBÁRMI BÁLINT\r\n\r\ntörlése?");
    EXPECT_EQ(question.title, "Feladó törlése");
    EXPECT_EQ(question.buttons, MsgButtons::YesNo);
    EXPECT_EQ(question.icon, MsgIcon::Question);

    // The file closes up over the deleted record, so Cseh Cecília moves from number 3 to 2 in both
    // files. The padded numbers below show that the list was filled anew.
    EXPECT_EQ(w.bytes("nevek1.dat"), encodeRecord(payer("Abai Anna")) + encodeRecord(payer("Cseh Cecília")));
    EXPECT_EQ(w.bytes("kozl3sor.dat"), encodeRecord(notes("Abai Anna")) + encodeRecord(notes("Cseh Cecília")));
    EXPECT_EQ(w.column(0), QStringList({"Abai Anna", "Cseh Cecília"}));
    EXPECT_EQ(w.column(2), QStringList({"     1", "     2"}));

    EXPECT_EQ(w.window->Rekordszam, 0);
    EXPECT_EQ(kozos().KijeloltRekord, 0);
    EXPECT_FALSE(enabled(w, "cmdDel"));
    EXPECT_FALSE(enabled(w, "cmdModosit"));
    EXPECT_FALSE(enabled(w, "cmdOsszegek"));
}

TEST(PayerList, AnsweringNoChangesNothing)
{
    PayerListWindow w({"Abai Anna", "Bódi Béla"});
    choose(w, 1);
    const QByteArray nevek = w.bytes("nevek1.dat");
    const QByteArray kozl = w.bytes("kozl3sor.dat");
    w.dialogs.queueAnswer(MsgAnswer::No);
    w.window->button(QStringLiteral("cmdDel"))->click();

    // One message proves that the question was asked, so the unchanged files are the effect of the
    // No and not of a dead button.
    EXPECT_EQ(w.dialogs.messages().size(), 1);
    EXPECT_EQ(w.bytes("nevek1.dat"), nevek);
    EXPECT_EQ(w.bytes("kozl3sor.dat"), kozl);
    EXPECT_EQ(w.list->count(), 2);
    EXPECT_EQ(w.window->Rekordszam, 1);
    EXPECT_TRUE(enabled(w, "cmdDel"));
    EXPECT_TRUE(enabled(w, "cmdModosit"));
}

TEST(PayerList, DeletingANumberBeyondTheEndRemovesNothingAndRefillsTheList)
{
    PayerListWindow w({"Abai Anna", "Bódi Béla"});
    const QByteArray nevek = w.bytes("nevek1.dat");
    const QByteArray kozl = w.bytes("kozl3sor.dat");
    choose(w, 3);
    // Emptied by hand so that two rows afterwards can only come from a refill, not from rows that
    // were never touched.
    w.list->clear();
    w.window->button(QStringLiteral("cmdDel"))->click();  // answered Yes
    EXPECT_EQ(w.bytes("nevek1.dat"), nevek);
    EXPECT_EQ(w.bytes("kozl3sor.dat"), kozl);
    EXPECT_EQ(w.list->count(), 2);
    EXPECT_EQ(w.window->Rekordszam, 0);
    EXPECT_FALSE(enabled(w, "cmdModosit"));
}

TEST(PayerList, DeletingTheOnlyPayerEmptiesBothFilesAndTheList)
{
    PayerListWindow w({"Abai Anna"});
    choose(w, 1);
    w.window->button(QStringLiteral("cmdDel"))->click();  // answered Yes
    EXPECT_TRUE(w.bytes("nevek1.dat").isEmpty());
    EXPECT_TRUE(w.bytes("kozl3sor.dat").isEmpty());
    // Deleting the last payer leaves a file of zero length in place instead of removing it.
    EXPECT_TRUE(QFile::exists(w.folder.file(QStringLiteral("nevek1.dat"))));
    EXPECT_EQ(w.list->count(), 0);
}

}  // namespace
