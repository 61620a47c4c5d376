// Real mouse clicks on the program's lists: each reaction acts on the row under the pointer, also when
// another row was selected before.

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "common/listview.h"
#include "common/recordfile.h"
#include "database/frmautbeolvas.h"
#include "database/frmosszegek.h"
#include "database/textlists.h"
#include "dataexchange_support.h"
#include "listclick_support.h"
#include "payerdialog_support.h"
#include "settings/textlistdialogs.h"

using namespace lorvanta;
using namespace lorvanta::test;

namespace {

// Gives a path the form the folder list and its text box use: cleaned of redundant parts, then
// with the platform's separators.
QString shown(const QString& folder) { return QDir::toNativeSeparators(QDir::cleanPath(folder)); }

// The first row with the text in the column (in any column with -1).
int rowWithText(const ListView& list, int column, const QString& text)
{
    // Cell texts are trimmed before comparing, so padded texts match as well. With several matches
    // the topmost row is returned.
    for (int row = 0; row < list.count(); ++row)
        for (int c = 0; c < list.columnCount(); ++c)
            if ((column < 0 || c == column) && list.text(row, c).trimmed() == text)
                return row;
    // The test is marked failed but goes on with row 0, so callers get a usable row number only
    // while the list has rows.
    ADD_FAILURE() << "no row with " << text.toStdString();
    return 0;
}

// The payer list: the clicked payer is chosen and shown; the number of selected rows is read after
// the click has selected.
TEST(ListClicks, PayerListChoosesTheClickedPayer)
{
    DataExchangeFixture f;
    // The names become records 1 to 3 in this order. They are written before the window opens so
    // that its list can load them.
    f.writeDatabase({QStringLiteral("Első Ede"), QStringLiteral("Második Mária"), QStringLiteral("Harmadik Hugó")});
    FrmLorvanta& window = f.openWindow();
    showForInput(window);
    ListView& list = *f.list();
    // Rows are looked up by name at each click because a row's place in the list need not match
    // its record number.
    const auto rowOf = [&](const char* name) { return rowWithText(list, 0, QString::fromUtf8(name)); };

    const struct {
        const char* first;
        const char* then;
        qint32 record;
    } cases[] = {{"Első Ede", "Harmadik Hugó", 3}, {"Harmadik Hugó", "Második Mária", 2}, {"Második Mária", "Első Ede", 1}};
    // Each case selects one row and then clicks another. A reaction that ran before the selection
    // moved would still report the first row's record.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.then);
        clickRow(list, rowOf(c.first));
        clickRow(list, rowOf(c.then));
        EXPECT_EQ(kozos().KijeloltRekord, c.record);
        EXPECT_EQ(list.selectedRows(), QList<int>{rowOf(c.then)});
        EXPECT_TRUE(window.text(QStringLiteral("lbKijelolve")).isEmpty());
    }

    // The last case left "Első Ede" selected, so the Ctrl click makes two selected rows. The label
    // shows the count from two rows on and is empty for one, while the chosen record is the row
    // clicked last.
    clickRow(list, rowOf("Harmadik Hugó"), Qt::ControlModifier);
    EXPECT_EQ(kozos().KijeloltRekord, 3);
    EXPECT_EQ(window.text(QStringLiteral("lbKijelolve")), QStringLiteral("2"));
}

// The hit list of the address lookup fills the payer dialog from the clicked hit.
TEST(ListClicks, HitListFillsTheDialogFromTheClickedHit)
{
    PayerWindowFixture f;
    BudapestRekord nador;
    nador.Irszam = 1051;
    nador.Utca = QStringLiteral("Nádor");
    nador.Kozterulet = QStringLiteral("utca");
    // The second street is a copy with another name, so both share postcode 1051 and the lookup
    // finds two hits to choose between.
    BudapestRekord zrinyi = nador;
    zrinyi.Utca = QStringLiteral("Zrínyi");
    f.writeFile<BudapestRekord>(QStringLiteral("Budapest.dat"), {nador, zrinyi});
    showForInput(*f.main);
    f.dialog().setText(QStringLiteral("txBefizetoIrsz"), QStringLiteral("1051"));
    // Return in the postcode box starts the lookup, which has to fill and show the hit list before
    // any row can be clicked.
    QTest::keyClick(f.dialog().textBox(QStringLiteral("txBefizetoIrsz")), Qt::Key_Return);
    ListView& hits = *f.main->listView(QStringLiteral("ListView2"));
    ASSERT_EQ(hits.count(), 2);
    ASSERT_TRUE(hits.isVisible());

    // The order goes there and back, so every click after the first lands on a row other than the
    // selected one, both upwards and downwards.
    for (const char* street : {"Zrínyi", "Nádor", "Zrínyi"}) {
        clickRow(hits, rowWithText(hits, -1, QString::fromUtf8(street)));
        EXPECT_EQ(f.dialog().text(QStringLiteral("txBefizetoCim2")), QString::fromUtf8(street) + QStringLiteral(" utca"));
    }
}

// The amounts dialog: the clicked slot is the one the buttons act on.
TEST(ListClicks, AmountsListChoosesTheClickedSlot)
{
    DataExchangeFixture f;
    f.writeDatabase({QStringLiteral("Kiss Anna")});
    // The stored record is read, changed in three slots and written back, so its other fields stay
    // as the fixture made them. Slots 1, 3 and 4 leave a gap, so slot number and row number can't
    // be mistaken for each other.
    NevekRekord payer = f.payers()[0];
    payer.Osszegek[1] = 5000;
    payer.Osszegek[3] = 7000;
    payer.Osszegek[4] = 8000;
    writeRecord(QStringLiteral("nevek1.dat"), 1, payer);
    FrmLorvanta& window = f.openWindow();
    // The payer is chosen in the main window before the dialog is built, since the dialog works on
    // that payer's amounts.
    f.clickRecord(1);
    FrmOsszegek dialog(window, f.dialogs, &window);
    showForInput(dialog);
    ListView& list = *dialog.list();

    // Slot 3 comes last on purpose: the delete below has to empty that one and leave slots 1 and
    // 4, which were clicked earlier.
    for (int slot : {4, 1, 3}) {
        clickRow(list, rowWithText(list, 0, QString::number(slot)));
        EXPECT_EQ(dialog.KijeloltSorszam, slot);
    }
    clickWidget(qobject_cast<QPushButton*>(dialog.control(QStringLiteral("cmdTorol"))));
    // Read again from the data file, so the check covers what was saved; an emptied slot holds 0.
    const NevekRekord stored = f.payers()[0];
    EXPECT_EQ(stored.Osszegek[1], 5000);
    EXPECT_EQ(stored.Osszegek[3], 0);
    EXPECT_EQ(stored.Osszegek[4], 8000);
}

// A text list removes the text that was clicked last.
TEST(ListClicks, TextListRemovesTheClickedText)
{
    MainWindowFixture f;
    const QString file = QString::fromLatin1(textlists::KozlemFile);
    for (const char* text : {"Tagdíj", "Vízdíj", "Előleg"})
        textlists::addText(file, QString::fromUtf8(text), kozos().KozlemSzoveg);
    FrmKozlemeny dialog(f.dialogs);
    showForInput(dialog);
    auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("ListView1"));
    ASSERT_NE(list, nullptr);

    // Row 0 is selected first and then row 1, so removing "Tagdíj" instead of "Vízdíj" would show
    // that the button used the older selection.
    clickRow(*list, 0);
    clickRow(*list, 1);
    clickWidget(dialog.findChild<QPushButton*>(QStringLiteral("cmdDel")));
    EXPECT_EQ(textlists::readTexts(file, kozos().KozlemSzoveg), QStringList({QStringLiteral("Tagdíj"), QStringLiteral("Előleg")}));
}

// The automatic-import dialog's folder list: a double click opens the folder under the pointer and
// its path goes into txtAutBeolvas; a single click changes nothing.
TEST(ListClicks, ImportFolderListOpensTheDoubleClickedFolder)
{
    DataExchangeFixture f;
    QTemporaryDir watched;
    for (const char* name : {"bejovo", "kesz"})
        QDir(watched.path()).mkdir(QString::fromLatin1(name));
    // The watched folder is stored before the dialog is built, so it opens there with the two
    // subfolders to choose from.
    f.storeImportSettings(1, FlagNo, watched.path(), 0);
    FrmLorvanta& window = f.openWindow();
    FrmAutBeolvas dialog(*window.timer(), f.dialogs, &window);
    showForInput(dialog);
    FolderList& folders = *dialog.folders();
    auto* path = qobject_cast<QLineEdit*>(dialog.control(QStringLiteral("txtAutBeolvas")));
    const auto rowOf = [&](const QString& folder) {
        for (int row = 0; row < folders.count(); ++row)
            if (folders.item(row)->data(Qt::UserRole).toString() == shown(folder))
                return row;
        ADD_FAILURE() << "no row of " << folder.toStdString();
        return 0;
    };
    const QString bejovo = QDir(watched.path()).filePath(QStringLiteral("bejovo"));
    const QString kesz = QDir(watched.path()).filePath(QStringLiteral("kesz"));

    clickRow(folders, rowOf(kesz));
    // The box still holds the path just as it was stored, so it is compared without shown().
    EXPECT_EQ(path->text(), watched.path());

    // Selecting "kesz" first means a double click that used the old selection would open the wrong
    // folder.
    clickRow(folders, rowOf(kesz));
    doubleClickRow(folders, rowOf(bejovo));
    EXPECT_EQ(folders.path(), shown(bejovo));
    EXPECT_EQ(path->text(), shown(bejovo));

    // With "bejovo" open the list still has a row for the folder above it. Going back up through
    // it makes "kesz" available again for the last step.
    doubleClickRow(folders, rowOf(watched.path()));
    EXPECT_EQ(path->text(), shown(watched.path()));
    doubleClickRow(folders, rowOf(kesz));
    EXPECT_EQ(path->text(), shown(kesz));
}

}  // namespace
