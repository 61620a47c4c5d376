// The payer dialog driven with key presses and mouse clicks on its shown window, with the real message boxes:
// who owns a message, where the keyboard is when it closes, how much a box takes, where the hit list stands.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

#include "common/listview.h"
#include "common/qtdialogs.h"
#include "database/payerdatabase.h"
#include "payerdialog_support.h"

using namespace lorvanta;
using namespace lorvanta::test;

namespace {

const QString Name = QStringLiteral("txBefizetoNeve");
const QString Town = QStringLiteral("txBefizetoCim1");
const QString Street = QStringLiteral("txBefizetoCim2");
const QString Postcode = QStringLiteral("txBefizetoIrsz");

// What a message box looked like when it was answered.
struct SeenMessage {
    QString text;
    const QWidget* owner = nullptr;
    bool onTop = false;
};

// The main window and its payer dialog with the real message boxes, shown and active.
struct RealDialogsFixture {
    TempProgramFolder folder;
    QtDialogs dialogs;
    std::shared_ptr<RecordingPrinterBackend> backend = std::make_shared<RecordingPrinterBackend>();
    Printer printer{backend};
    std::unique_ptr<FrmLorvanta> main;

    RealDialogsFixture()
    {
        resetKozos();
        writePayers({{.name = QStringLiteral("Egri Péter"), .town = QStringLiteral("Eger"),
                      .street = QStringLiteral("Dobó tér 1."), .postcode = QStringLiteral("3300")}});
        main = std::make_unique<FrmLorvanta>(printer, dialogs);
        dialogs.setMainWindow(main.get());
        main->show();
        main->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
    }

    ~RealDialogsFixture()
    {
        main.reset();
        resetKozos();
    }

    FrmFelvet& dialog() { return main->frmFelvet(); }
    QLineEdit* box(const QString& name) { return dialog().textBox(name); }

    void openToAdd()
    {
        QTest::mouseClick(main->button(QStringLiteral("cmdRogzit")), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog()));
    }

    // Keys for the text's characters (QTest types ASCII only).
    void typeInto(const QString& name, const QString& text)
    {
        QTest::mouseClick(box(name), Qt::LeftButton);
        QTest::keyClicks(box(name), text);
    }

    // Typing as the keyboard sends it: to whatever has the focus of the active window.
    static void typeAtFocus(const char* text)
    {
        for (const char* c = text; *c; ++c)
            QTest::keyClick(QApplication::focusWindow(), *c);
    }

    // Answers the next message box by pressing `key` on it, noting what it looked like.
    static void answerNextMessage(SeenMessage& seen, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        auto* poll = new QTimer;
        poll->setInterval(10);
        QObject::connect(poll, &QTimer::timeout, [poll, &seen, key, modifiers] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            poll->stop();
            poll->deleteLater();
            seen = {box->text(), box->parentWidget(), box->windowFlags().testFlag(Qt::WindowStaysOnTopHint)};
            QTest::keyClick(box->windowHandle(), key, modifiers);
        });
        poll->start();
    }

    // "&Felvétel" pressed with its key, as a user at the keyboard does.
    void saveWithKey()
    {
        QTest::keyClick(QApplication::focusWindow(), Qt::Key_F, Qt::AltModifier);
        QTest::qWait(200);  // a shortcut presses the button after a short animation
    }

    bool dialogHasKeyboard() { return QTest::qWaitFor([&] { return QApplication::activeWindow() == &dialog(); }); }
};

}  // namespace

// After each message of an addition the keyboard is back in the dialog, in the box the message names (after
// "No": where it was), and what the user types next lands there, never in the payer list.
TEST(PayerDialogMessages, TheKeyboardComesBackToTheNamedBoxOfTheDialog)
{
    struct Case {
        const char* what;
        const char* name;
        const char* town;
        const char* street;
        Qt::Key answer;
        Qt::KeyboardModifiers modifiers;
        const char* message;
        QString focus;
        QString expectedText;  // of the focus box after typing "Eger"
    };
    const Case cases[] = {
        {"no name", "", "", "", Qt::Key_Return, {}, "Nincs megadva a befizető neve", Name, QStringLiteral("Eger")},
        {"no town", "Uj Ugyfel", "", "", Qt::Key_Return, {}, "Nincs megadva helységnév", Town, QStringLiteral("Eger")},
        {"no street", "Uj Ugyfel", "Eger", "", Qt::Key_Return, {}, "Nincs megadva a befizető címe", Street,
         QStringLiteral("Eger")},
        {"No to the question", "Uj Ugyfel", "Eger", "Fo utca ", Qt::Key_N, Qt::AltModifier,
         "Biztos mehet \nUJ UGYFEL\n\nfelvétele?", Street, QStringLiteral("Fo utca Eger")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RealDialogsFixture f;
        f.openToAdd();
        for (const auto& [box, text] : {std::pair{Name, c.name}, std::pair{Town, c.town}, std::pair{Street, c.street}})
            f.typeInto(box, QString::fromUtf8(text));  // the last one keeps the focus
        ListView* payers = f.main->listView(QStringLiteral("ListView1"));
        const QList<int> selectedBefore = payers->selectedRows();

        SeenMessage seen;
        f.answerNextMessage(seen, c.answer, c.modifiers);
        f.saveWithKey();
        EXPECT_EQ(seen.text, QString::fromUtf8(c.message));
        EXPECT_EQ(seen.owner, &f.dialog());
        EXPECT_TRUE(seen.onTop);
        ASSERT_TRUE(f.dialogHasKeyboard());
        EXPECT_EQ(QApplication::focusWidget(), f.box(c.focus));
        f.typeAtFocus("Eger");
        EXPECT_EQ(f.box(c.focus)->text(), c.expectedText);
        EXPECT_EQ(payers->selectedRows(), selectedBefore);
        EXPECT_EQ(f.dialog().windowTitle(), QStringLiteral("Új címzett felvétele"));
        EXPECT_EQ(payerCount(), 1);
    }
}

// With "Több felvétel egymásután" the question before the save gives the keyboard to the emptied name box.
TEST(PayerDialogMessages, AfterARepeatedSaveTheKeyboardIsInTheNameBox)
{
    RealDialogsFixture f;
    f.openToAdd();
    QTest::mouseClick(f.dialog().checkBox(QStringLiteral("chkTobbFelvetel")), Qt::LeftButton);
    f.typeInto(Name, QStringLiteral("Uj Ugyfel"));
    f.typeInto(Town, QStringLiteral("Eger"));
    f.typeInto(Street, QStringLiteral("Fo utca 1."));
    SeenMessage seen;
    f.answerNextMessage(seen, Qt::Key_Return);  // Yes is the default here
    f.saveWithKey();
    EXPECT_EQ(seen.owner, &f.dialog());
    EXPECT_EQ(payerCount(), 2);
    ASSERT_TRUE(f.dialogHasKeyboard());
    EXPECT_EQ(QApplication::focusWidget(), f.box(Name));
    f.typeAtFocus("Masodik");
    EXPECT_EQ(f.box(Name)->text(), QStringLiteral("Masodik"));
    EXPECT_EQ(f.box(Town)->text(), QStringLiteral("Eger"));
}

// A question of the main window while the always-on-top dialog is open stands above the dialog too.
TEST(PayerDialogMessages, TheMainWindowsQuestionIsNotHiddenUnderTheDialog)
{
    RealDialogsFixture f;
    ListView* payers = f.main->listView(QStringLiteral("ListView1"));
    QTest::mouseClick(payers->viewport(), Qt::LeftButton, {}, payers->visualRect(payers->model()->index(0, 0)).center());
    f.openToAdd();
    f.main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.main.get()));
    SeenMessage seen;
    f.answerNextMessage(seen, Qt::Key_Return);
    QTest::mouseClick(f.main->button(QStringLiteral("cmdDel")), Qt::LeftButton);
    EXPECT_EQ(seen.owner, f.main.get());
    EXPECT_TRUE(seen.onTop);
    EXPECT_EQ(payerCount(), 1);  // Enter answered "Nem"
}

// Each box takes as many characters as its field stores, typed or pasted; the notice line 20, not 25.
TEST(PayerDialogBoxes, EachBoxTakesNoMoreThanItsFieldStores)
{
    RealDialogsFixture f;
    f.openToAdd();
    const std::pair<QString, int> widths[] = {{Name, 36},   {QStringLiteral("txEtkezo"), 36}, {Town, 40},
                                              {Street, 45}, {Postcode, 6},
                                              {QStringLiteral("txBefizAnonosito"), 30},
                                              {QStringLiteral("txtKozlem3sor"), 20}};
    const QString typed = QString(50, u'x');
    for (const auto& [name, width] : widths) {
        SCOPED_TRACE(name.toStdString());
        f.typeInto(name, typed);
        EXPECT_EQ(f.box(name)->text(), QString(width, u'x'));
    }
}

// The hit list opens in the main window below the dialog's opening place, so the dialog does not cover it.
TEST(PayerDialogHitList, TheListStandsBelowTheDialog)
{
    RealDialogsFixture f;
    writeFile(f.folder.file(QStringLiteral("Budapest.dat")), [] {
        QByteArray table;
        for (const char* street : {"Dísz", "Úri"}) {
            BudapestRekord record;
            record.Irszam = 1014;
            record.Utca = QString::fromUtf8(street);
            record.Kozterulet = QStringLiteral("utca");
            table += encodeRecord(record);
        }
        return table;
    }());
    f.main->move(40, 30);
    f.openToAdd();
    f.typeInto(Postcode, QStringLiteral("1014"));
    QTest::keyClick(f.box(Postcode), Qt::Key_Return);
    QWidget* frame = f.main->control(QStringLiteral("frameCimKeres"));
    ASSERT_TRUE(frame->isVisible());
    const QRect list(frame->mapToGlobal(QPoint(0, 0)), frame->size());
    EXPECT_FALSE(list.intersects(f.dialog().frameGeometry()))
        << "list " << list.y() << ".." << list.bottom() << ", dialog ends at " << f.dialog().frameGeometry().bottom();
    EXPECT_EQ(QApplication::focusWidget(), f.box(Postcode));  // the lookup leaves the keyboard in the dialog
}

// The questions that delete stored data have "&Nem" as their default: Enter alone deletes nothing.
TEST(DeletingQuestions, DefaultToNo)
{
    PayerWindowFixture f;
    writePayers({{.name = QStringLiteral("Egri Péter")}, {.name = QStringLiteral("Kiss Anna")}});
    f.main->Beolvas();
    ListView* payers = f.main->listView(QStringLiteral("ListView1"));
    f.main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.main.get()));
    QTest::mouseClick(payers->viewport(), Qt::LeftButton, {}, payers->visualRect(payers->model()->index(0, 0)).center());
    f.dialogs.queueAnswer(MsgAnswer::No);
    QTest::mouseClick(f.main->button(QStringLiteral("cmdDel")), Qt::LeftButton);
    f.dialogs.queueAnswer(MsgAnswer::No);
    f.main->menuItem(QStringLiteral("mnuAdatbazisTorles"))->trigger();

    ASSERT_EQ(f.dialogs.messages().size(), 2);
    for (const MessageCall& question : f.dialogs.messages()) {
        SCOPED_TRACE(question.title.toStdString());
        EXPECT_EQ(question.buttons, MsgButtons::YesNo);
        EXPECT_EQ(question.defaultButton, MsgDefault::Second);
    }
    EXPECT_EQ(payerCount(), 2);
}
