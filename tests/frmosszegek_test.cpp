/*
 * Checks the dialog that edits the twelve amount slots of the payer chosen in the main window.
 * Typed text becomes a whole amount that fills the first free slot or replaces the clicked one.
 * The tests read the result back from the payer's record, from the dialog's list and from the
 * choices of the txOsszeg box, which have to agree. openOn sets the scene in the order the dialog
 * needs: records written, window opened, payer clicked, dialog built. A slot holding 0 is free;
 * 9999999 and negative numbers occupy a slot without being listed.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <array>

#include "common/controls.h"
#include "database/frmosszegek.h"
#include "dataexchange_support.h"

using namespace lorvanta;
using namespace lorvanta::test;

namespace {

using Slots = std::array<qint32, 12>;

// Payer 2 of two, with the given amount slots, chosen in the main window; the dialog opened on it.
struct AmountsDialog : DataExchangeFixture, ::testing::Test {
    std::unique_ptr<FrmOsszegek> dialog;

    void openOn(const Slots& amounts)
    {
        // A parent window deletes its children, so a dialog still held here would be deleted a
        // second time through the pointer.
        dialog.reset();  // a child of the window opened before
        writeDatabase({QStringLiteral("Első"), QStringLiteral("Kiss Anna")});
        // Index 1 is record 2. Slots count from 1 in the record and from 0 in the array, hence the
        // slot - 1 below.
        NevekRekord payer = payers()[1];
        for (int slot = 1; slot <= 12; ++slot)
            payer.Osszegek[slot] = amounts[size_t(slot - 1)];
        writeRecord(QStringLiteral("nevek1.dat"), 2, payer);
        openWindow();
        clickRecord(2);
        openDialog();
    }

    // The dialog goes by the payer chosen when it is built, so a test that changes
    // kozos().KijeloltRekord calls this again. Its buttons start out disabled.
    void openDialog() { dialog = std::make_unique<FrmOsszegek>(*window, dialogs, window.get()); }

    QPushButton* button(const char* name) const
    {
        return qobject_cast<QPushButton*>(dialog->control(QLatin1String(name)));
    }
    void type(const QString& text) { qobject_cast<QLineEdit*>(dialog->control(QStringLiteral("Text1")))->setText(text); }

    // Rows as "slot=amount".
    QStringList rows() const
    {
        QStringList shown;
        for (int row = 0; row < dialog->list()->count(); ++row)
            shown << dialog->list()->text(row, 0) + u'=' + dialog->list()->text(row, 1);
        return shown;
    }

    QStringList choices() const
    {
        return controls::listTexts(window->comboBox(QStringLiteral("txOsszeg")));
    }

    Slots stored() const
    {
        Slots amounts{};
        const NevekRekord payer = payers()[1];
        for (int slot = 1; slot <= 12; ++slot)
            amounts[size_t(slot - 1)] = payer.Osszegek[slot];
        return amounts;
    }

    // Finds the row by the slot number in its first column, since unused slots have no row: with
    // 5000, 0, 7000 slot 3 is row 1. The signal is emitted directly, without a mouse event.
    void clickSlot(int slot)
    {
        for (int row = 0; row < dialog->list()->count(); ++row) {
            if (dialog->list()->text(row, 0).trimmed() == QString::number(slot)) {
                Q_EMIT dialog->list()->itemClick(row);
                return;
            }
        }
        ADD_FAILURE() << "no row of slot " << slot;
    }
};

TEST_F(AmountsDialog, ListsTheUsedSlotsAndOffersThemInTheAmountBox)
{
    // Slots 4 and 5 are left out of both lists: 9999999 lies one above the largest amount shown,
    // 9999998, and -3 is negative.
    openOn({5000, 0, 7000, 9999999, -3, 0, 0, 0, 0, 0, 0, 9999998});
    EXPECT_EQ(dialog->windowTitle(), "Összegek felvitele");
    EXPECT_EQ(rows(), QStringList({" 1=5000", " 3=7000", "12=9999998"}));
    EXPECT_EQ(choices(), QStringList({"5000", "7000", "9999998"}));
    EXPECT_EQ(qobject_cast<QLabel*>(dialog->control("lbNev"))->text(), QString("Kiss Anna").leftJustified(36));
    EXPECT_EQ(qobject_cast<QLabel*>(dialog->control("lbCim"))->text(),
              QString("9021   Győr, ") + QString("Fő utca 1.").leftJustified(45));
    for (const char* name : {"cmdRogzit", "cmdModosit", "cmdTorol"})
        EXPECT_FALSE(button(name)->isEnabled()) << name;
}

TEST_F(AmountsDialog, AddingFillsTheFirstFreeSlotAndWritesOnlyThePayersFile)
{
    // Slot 2 is the first zero. Slots 4 and 5 are not listed but count as taken, so the second add
    // below skips them and lands in slot 6.
    openOn({5000, 0, 7000, 9999999, -3, 0, 0, 0, 0, 0, 0, 0});
    const QByteArray notesBefore = bytes(QStringLiteral("kozl3sor.dat"));
    const QByteArray firstBefore = bytes(QStringLiteral("nevek1.dat")).left(NevekRekord::Length);
    window->comboBox(QStringLiteral("txOsszeg"))->setEditText(QStringLiteral("5000"));
    type(QStringLiteral("8000"));
    ASSERT_TRUE(button("cmdRogzit")->isEnabled());

    button("cmdRogzit")->click();

    EXPECT_EQ(stored(), (Slots{5000, 8000, 7000, 9999999, -3, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(rows(), QStringList({" 1=5000", " 2=8000", " 3=7000"}));
    EXPECT_EQ(choices(), QStringList({"5000", "8000", "7000"}));
    EXPECT_EQ(window->text(QStringLiteral("txOsszeg")), "5000");  // the box keeps its text
    EXPECT_EQ(bytes(QStringLiteral("kozl3sor.dat")), notesBefore);
    EXPECT_EQ(bytes(QStringLiteral("nevek1.dat")).left(NevekRekord::Length), firstBefore);

    // The text stays, so the same amount can be added again at once: into slot 6.
    button("cmdRogzit")->click();
    EXPECT_EQ(stored()[5], 8000);
}

TEST_F(AmountsDialog, WithNoFreeSlotAddingChangesNothing)
{
    // The -1 in the last slot is not an amount the list would show, yet it keeps the slot from
    // being free.
    const Slots full{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, -1};
    openOn(full);
    type(QStringLiteral("8000"));
    button("cmdRogzit")->click();
    EXPECT_EQ(stored(), full);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// How typed text reads, and F8: what lies outside 1..9,999,998 is refused with a message.
TEST_F(AmountsDialog, TypedAmounts)
{
    // Blanks inside the text are skipped and a comma ends the number. A point starts a fraction,
    // and a half goes to the even neighbour: 12.5 becomes 12 and 13.5 becomes 14.
    const struct {
        const char* typed;
        bool enables;
        qint32 stored;  // into slot 2; -1: refused with a message
    } cases[] = {
        {"7 50", true, 750},     {"12,5", true, 12},        {"12.5", true, 12},        {"13.5", true, 14},
        {"9999998", true, 9999998}, {"9999999", true, -1}, {"99999999999", true, -1}, {"-5", false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        openOn({5000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        // The 1 enables the button first. That way even -5 can be submitted, and the refusal comes
        // from the click and not from a disabled button.
        type(QStringLiteral("1"));
        type(QString::fromUtf8(c.typed));
        EXPECT_TRUE(button("cmdRogzit")->isEnabled());  // a non-positive text leaves the button as it was
        dialogs.clearCalls();
        button("cmdRogzit")->click();
        if (c.stored < 0) {
            EXPECT_EQ(stored()[1], 0);
            ASSERT_EQ(dialogs.messages().size(), 1);
            EXPECT_EQ(dialogs.messages()[0].icon, MsgIcon::Exclamation);
        } else {
            EXPECT_EQ(stored()[1], c.stored);
            EXPECT_TRUE(dialogs.messages().isEmpty());
        }
        // Freshly typed, only a positive number enables the button.
        openDialog();
        type(QString::fromUtf8(c.typed));
        EXPECT_EQ(button("cmdRogzit")->isEnabled(), c.enables);
    }
}

TEST_F(AmountsDialog, TextDecidesTheAddButton)
{
    openOn({5000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    type(QStringLiteral("abc"));
    EXPECT_FALSE(button("cmdRogzit")->isEnabled());
    type(QStringLiteral("5"));
    EXPECT_TRUE(button("cmdRogzit")->isEnabled());
    // Text that is no number leaves the button as the text before it did, here enabled by the 5;
    // an empty text turns it off.
    type(QStringLiteral("abc"));
    EXPECT_TRUE(button("cmdRogzit")->isEnabled());
    type(QString());
    EXPECT_FALSE(button("cmdRogzit")->isEnabled());
}

TEST_F(AmountsDialog, ChangingASlotAndEmptyingItAfterTheQuestion)
{
    openOn({5000, 0, 7000, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    clickSlot(3);
    EXPECT_EQ(dialog->KijeloltSorszam, 3);
    ASSERT_TRUE(button("cmdModosit")->isEnabled());
    type(QStringLiteral("7500"));
    button("cmdModosit")->click();
    EXPECT_EQ(stored()[2], 7500);
    EXPECT_FALSE(button("cmdModosit")->isEnabled());
    EXPECT_FALSE(button("cmdTorol")->isEnabled());
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // A stored change disables both buttons, so the slot is clicked again. After the No further
    // down it stays chosen, and the second click on cmdModosit works without another.
    clickSlot(3);
    type(QString());
    dialogs.queueAnswer(MsgAnswer::No);
    button("cmdModosit")->click();
    ASSERT_EQ(dialogs.messages().size(), 1);
    const MessageCall question = dialogs.messages()[0];
    EXPECT_EQ(question.text, "Nem írtál be új összeget, így a\r\nmeglévő összeg törölve lesz!\r\nMehet a törlés?");
    EXPECT_EQ(question.title, " FIGYELEM ");
    EXPECT_EQ(question.icon, MsgIcon::Question);
    EXPECT_EQ(question.buttons, MsgButtons::YesNo);
    EXPECT_EQ(stored()[2], 7500);

    dialogs.queueAnswer(MsgAnswer::Yes);
    button("cmdModosit")->click();
    EXPECT_EQ(stored()[2], 0);
    EXPECT_EQ(rows(), QStringList({" 1=5000"}));
}

TEST_F(AmountsDialog, DeletingEmptiesTheClickedSlotWithoutAQuestion)
{
    openOn({5000, 0, 7000, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    clickSlot(1);
    button("cmdTorol")->click();
    EXPECT_EQ(stored()[0], 0);
    // Deleting stores 0 and moves nothing up: 7000 is still in slot 3.
    EXPECT_EQ(rows(), QStringList({" 3=7000"}));
    EXPECT_EQ(choices(), QStringList({"7000"}));
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_FALSE(button("cmdTorol")->isEnabled());
}

// With no payer chosen, or one that is gone, nothing is stored and a message says why.
TEST_F(AmountsDialog, WithoutAPayerNothingIsStored)
{
    openOn({5000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // 0 means that no payer is chosen, and 3 lies behind the last of the two records. The dialog
    // still opens, with an empty list.
    for (qint32 chosen : {0, 3}) {
        kozos().KijeloltRekord = chosen;
        openDialog();
        EXPECT_EQ(dialog->list()->count(), 0);
        const QByteArray before = bytes(QStringLiteral("nevek1.dat"));
        dialogs.clearCalls();
        type(QStringLiteral("100"));
        button("cmdRogzit")->click();
        EXPECT_EQ(bytes(QStringLiteral("nevek1.dat")), before) << chosen;
        EXPECT_EQ(dialogs.messages().size(), 1) << chosen;
    }
}

TEST_F(AmountsDialog, TheMainWindowsButtonShowsTheDialogModally)
{
    openOn({5000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    dialog.reset();
    QString shown;
    int listed = -1;
    // Queued before the click, because the click does not return while the modal dialog is open.
    // The timer fires inside the dialog's own event loop, and cmdBezar then ends it.
    QTimer::singleShot(0, [&] {
        auto* modal = qobject_cast<FrmOsszegek*>(QApplication::activeModalWidget());
        ASSERT_NE(modal, nullptr);
        shown = modal->objectName();
        listed = modal->list()->count();
        qobject_cast<QPushButton*>(modal->control(QStringLiteral("cmdBezar")))->click();
    });
    window->button(QStringLiteral("cmdOsszegek"))->click();
    EXPECT_EQ(shown, "frmOsszegek");
    EXPECT_EQ(listed, 1);
}

}  // namespace
