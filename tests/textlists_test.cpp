/*
 * Checks the lists of stored texts twice over: first through the textlists functions, then through
 * the two dialogs that edit them. Each text is one record of fixed length, padded with spaces, so
 * the tests compare both the texts read back and the bytes in the file. The dialog tests set an
 * entry or emit a click, press the button and then look at the rows, the buttons' states and the
 * messages collected by the scripted dialogs. Adding appends at the end and removing goes by a
 * number counted from 1, so the order of the calls decides which text a number means.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "common/cp1250.h"
#include "common/filereplacement.h"
#include "common/kozos.h"
#include "common/scripteddialogs.h"
#include "database/textlists.h"
#include "settings/textlistdialogs.h"
#include "settings_support.h"

using namespace lorvanta;
using namespace lorvanta::test;

namespace {

// Collects one column from top to bottom, so a comparison checks the order and the number of the
// rows as well as their texts.
QStringList rows(QTreeWidget* list, int column)
{
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts.append(list->topLevelItem(i)->text(column));
    return texts;
}

}  // namespace

TEST(TextLists, AddListAndRemoveKeepTheOtherTextsInOrder)
{
    TempProgramFolder folder;
    resetKozos();
    SzovegRekord& member = kozos().JogcimSzoveg;
    const QString file = QString::fromLatin1(textlists::JogcimFile);

    EXPECT_EQ(textlists::addText(file, QStringLiteral("Vízdíj 2024"), member), 1);
    // "Vízdíj 2024" takes 11 bytes, as í is the single byte ED, and 14 spaces fill the record to
    // 25.
    EXPECT_EQ(fileBytes(folder.file(file)), QByteArray("V\xED" "zd\xED" "j 2024", 11) + QByteArray(14, ' '));
    // The two leading spaces do not appear in the text read back below.
    textlists::addText(file, QStringLiteral("  Csatornadíj"), member);
    // An equal text is added as a second entry, not merged with the first; the removal steps need
    // the pair.
    textlists::addText(file, QStringLiteral("Vízdíj 2024"), member);
    EXPECT_EQ(textlists::readTexts(file, member),
              QStringList({QStringLiteral("Vízdíj 2024"), QStringLiteral("Csatornadíj"), QStringLiteral("Vízdíj 2024")}));

    // A temporary file left over from an interrupted removal does not leak into the list.
    {
        QFile stale(folder.file(QStringLiteral("nevx.dat")));
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write(QByteArray(100, 'X'));
    }
    // The steps work on one file, each starting from what the one before left: three texts become
    // two, stay two, then one, then none.
    const struct {
        int remove;
        QStringList left;
    } steps[] = {
        {2, {QStringLiteral("Vízdíj 2024"), QStringLiteral("Vízdíj 2024")}},  // the middle one
        {4, {QStringLiteral("Vízdíj 2024"), QStringLiteral("Vízdíj 2024")}},  // beyond the end: nothing
        {1, {QStringLiteral("Vízdíj 2024")}},                                 // one of two equal texts
        {1, {}},                                                              // the only one
    };
    for (const auto& s : steps) {
        textlists::removeText(file, s.remove);
        EXPECT_EQ(textlists::readTexts(file, member), s.left) << s.remove;
        // The file shrinks with the list: 50, 50, 25 and 0 bytes after the four steps.
        EXPECT_EQ(fileBytes(folder.file(file)).size(), s.left.size() * SzovegRekord::Length);
        // Holds after the step that removes nothing too.
        EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("nevx.dat"))));
    }
}

TEST(TextLists, DialogsAddAndRemoveInTheirOwnFiles)
{
    SettingsFixture f;
    FrmJogcimek jogcimek(f.dialogs);
    auto* list1 = child<QTreeWidget>(&jogcimek, QStringLiteral("ListView1"));
    auto* list2 = child<QTreeWidget>(&jogcimek, QStringLiteral("ListView2"));
    auto* entry2 = child<QLineEdit>(&jogcimek, QStringLiteral("txtJogcim2"));
    auto* add2 = child<QPushButton>(&jogcimek, QStringLiteral("cmdFelvesz2"));
    auto* del2 = child<QPushButton>(&jogcimek, QStringLiteral("cmdDel2"));
    EXPECT_FALSE(add2->isEnabled());
    EXPECT_FALSE(del2->isEnabled());
    // Spaces alone do not count as a text, so there is nothing to add yet.
    entry2->setText(QStringLiteral("   "));
    EXPECT_FALSE(add2->isEnabled());
    // Adding empties the entry and disables the button, so each round must enable it anew by
    // setting a text.
    for (const char* text : {"Fiz. hat.:", "Számla", "Előleg"}) {
        entry2->setText(QString::fromUtf8(text));
        EXPECT_TRUE(add2->isEnabled());
        add2->click();
        EXPECT_TRUE(entry2->text().isEmpty());
        EXPECT_FALSE(add2->isEnabled());
    }
    EXPECT_EQ(rows(list2, 0), QStringList({QStringLiteral("Fiz. hat.:"), QStringLiteral("Számla"), QStringLiteral("Előleg")}));
    EXPECT_EQ(rows(list2, 1), QStringList({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    // The second list's additions must leave the first list and its file untouched.
    EXPECT_EQ(list1->topLevelItemCount(), 0);
    EXPECT_EQ(f.bytes("Jogcimek.dat").size(), 0);

    list2->setCurrentItem(list2->topLevelItem(1));
    // Setting the current item does not emit itemClicked, which is what enables the button, so the
    // signal is emitted here.
    Q_EMIT list2->itemClicked(list2->topLevelItem(1), 0);
    EXPECT_TRUE(del2->isEnabled());
    del2->click();
    EXPECT_FALSE(del2->isEnabled());
    EXPECT_EQ(rows(list2, 0), QStringList({QStringLiteral("Fiz. hat.:"), QStringLiteral("Előleg")}));
    // The rows are numbered anew: "Előleg" was 3 and is now 2, the number a later removal would
    // need.
    EXPECT_EQ(rows(list2, 1), QStringList({QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(f.bytes("Jogcimek2.dat").size(), 2 * SzovegRekord::Length);

    FrmKozlemeny kozlemeny(f.dialogs);
    auto* entry = child<QLineEdit>(&kozlemeny, QStringLiteral("txtKozlemeny"));
    // The entry takes as many characters as a record has bytes, 25.
    EXPECT_EQ(entry->maxLength(), 25);
    entry->setText(QStringLiteral("Ügyfélszám: 1234"));
    click(&kozlemeny, QStringLiteral("cmdFelvesz"));
    EXPECT_EQ(rows(child<QTreeWidget>(&kozlemeny, QStringLiteral("ListView1")), 0),
              QStringList({QStringLiteral("Ügyfélszám: 1234")}));
    EXPECT_EQ(f.bytes("Kozlem.dat").size(), SzovegRekord::Length);
    EXPECT_TRUE(f.dialogs.messages().isEmpty());
}

// A removal that went through is told as done when only reading the list again fails (the file is
// taken away the moment it was replaced); the list is emptied, so no row of the old one can be removed.
TEST(TextLists, ARemovalThatWentThroughIsToldSoWhenTheListCannotBeReadAgain)
{
    SettingsFixture f;
    const QString file = f.folder.file(QStringLiteral("Jogcimek2.dat"));
    // The file is filled before the dialog is constructed, since the constructor reads the list.
    for (const char* text : {"Fiz. hat.:", "Számla"})
        textlists::addText(QStringLiteral("Jogcimek2.dat"), QString::fromUtf8(text), kozos().Jogcim2Szoveg);
    FrmJogcimek jogcimek(f.dialogs);
    auto* list2 = child<QTreeWidget>(&jogcimek, QStringLiteral("ListView2"));
    auto* del2 = child<QPushButton>(&jogcimek, QStringLiteral("cmdDel2"));
    Q_EMIT list2->itemClicked(list2->topLevelItem(0), 0);
    const QString kept = f.folder.file(QStringLiteral("megmaradt.dat"));
    // At the last step the new file is moved aside and a folder takes its name, so opening that
    // path as a file fails. The moved file still shows what the removal wrote.
    setReplacementStepHook([&](ReplacementStep step, int) {
        if (step == ReplacementStep::Finished && QFile::rename(file, kept))
            QDir().mkdir(file);
    });

    del2->click();
    // The hook holds references to this test's locals, so it must be gone before they are.
    setReplacementStepHook({});

    // Stops the test here if there is no message, as the next line takes the first one.
    ASSERT_EQ(f.dialogs.messages().size(), 1);
    const MessageCall& told = f.dialogs.messages()[0];
    EXPECT_TRUE(told.text.contains(file)) << told.text.toStdString();
    EXPECT_TRUE(told.text.startsWith("A szöveg törlődött a listából, de a listát nem sikerült újra beolvasni.\r\n\r\n"))
        << told.text.toStdString();
    // The first text is gone and "Számla" is left: 6 bytes and 19 spaces, one record of 25.
    EXPECT_EQ(fileBytes(kept), cp1250::encode(QStringLiteral("Számla")) + QByteArray(19, ' '));
    EXPECT_EQ(list2->topLevelItemCount(), 0);
    EXPECT_FALSE(del2->isEnabled());
}
