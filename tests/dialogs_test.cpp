/*
 * Tests the scripted dialogs, which answer from queues and record their calls, and the Qt dialogs,
 * which open real message boxes. The scripted tests queue answers first, make the calls, then read
 * the records back. The Qt tests have to arrange the button or key press before calling message(),
 * because that call blocks until the box closes: a zero timer fires inside the box's own event
 * loop and finds the box through QApplication::activeModalWidget(). The last test needs a platform
 * on which a shown window can really become active.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <tuple>

#include "common/apperror.h"
#include "common/printer/printer.h"
#include "common/qtdialogs.h"
#include "common/printer/recordingprinterbackend.h"
#include "common/scripteddialogs.h"

using namespace lorvanta;

// Only one answer is queued for three messages. The first takes the queued No; after that the
// queue is empty, and the answer follows from the buttons: Yes for a YesNo box, Ok for an Ok box.
TEST(ScriptedDialogs, MessagesAreRecordedAndAnsweredInOrder)
{
    ScriptedDialogs dialogs;
    dialogs.queueAnswer(MsgAnswer::No);
    EXPECT_EQ(dialogs.message(QStringLiteral("Biztos hogy Befejezed?\r\n\r\n"), MsgButtons::YesNo, MsgIcon::Question,
                              QStringLiteral(" Kilépés ")),
              MsgAnswer::No);
    EXPECT_EQ(dialogs.message(QStringLiteral("kérdés"), MsgButtons::YesNo, MsgIcon::Question, QString()),
              MsgAnswer::Yes);
    EXPECT_EQ(dialogs.message(QStringLiteral("x"), MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("! HIBA !"),
                              true),
              MsgAnswer::Ok);

    // Messages are recorded whether their answer was queued or not. Text and title must come back
    // exactly as passed, with the line breaks and outer spaces.
    ASSERT_EQ(dialogs.messages().size(), 3);
    const MessageCall& first = dialogs.messages()[0];
    EXPECT_EQ(first.text, QStringLiteral("Biztos hogy Befejezed?\r\n\r\n"));
    EXPECT_EQ(first.title, QStringLiteral(" Kilépés "));
    EXPECT_EQ(first.icon, MsgIcon::Question);
    EXPECT_EQ(first.buttons, MsgButtons::YesNo);
    EXPECT_FALSE(first.systemModal);
    EXPECT_TRUE(dialogs.messages()[2].systemModal);
}

TEST(ScriptedDialogs, PrinterDialogChoiceBecomesCurrentAndDefault)
{
    auto backend = std::make_shared<RecordingPrinterBackend>();
    Printer printer(backend);
    // With default tracking off, the printer picked in the dialog must still become
    // defaultPrinter(), not just the current device.
    printer.setTrackDefault(false);
    ScriptedDialogs dialogs;

    dialogs.queuePrinterOk(QStringLiteral("Teszt nyomtató 3"));
    EXPECT_TRUE(dialogs.showPrinter(printer));
    EXPECT_EQ(printer.deviceName(), QStringLiteral("Teszt nyomtató 3"));
    EXPECT_EQ(printer.defaultPrinter(), QStringLiteral("Teszt nyomtató 3"));

    // Cancelling must leave the printer chosen earlier in place.
    dialogs.queuePrinterCancel();
    EXPECT_FALSE(dialogs.showPrinter(printer));
    EXPECT_EQ(printer.deviceName(), QStringLiteral("Teszt nyomtató 3"));

    dialogs.queuePrinterCancel();
    try {
        dialogs.showPrinterCancelError(printer);
        // FAIL() returns from the test instead of throwing, so the catch below cannot swallow it.
        FAIL() << "Cancel must fail with CancelError on";
    } catch (const AppError& error) {
        EXPECT_EQ(error.number(), ErrorNumber::DialogCancelled);
    }
    // Cancelled dialogs count too, including the one that ended in an error: one OK and two
    // cancels make 3.
    EXPECT_EQ(dialogs.printerDialogCount(), 3);
}

TEST(ScriptedDialogs, FileDialogsAnswerFromTheQueueAndCancelByDefault)
{
    ScriptedDialogs dialogs;
    dialogs.queueFile(QStringLiteral("/tmp/adatok.csv"));
    EXPECT_EQ(dialogs.showOpen(QStringLiteral("Megnyitás"), QStringLiteral("CSV (*.csv)")),
              std::optional<QString>(QStringLiteral("/tmp/adatok.csv")));
    // The single queued file went to showOpen, so this call finds an empty queue and reports a
    // cancel as nullopt. The CancelError variant below meets the same empty queue but throws.
    EXPECT_EQ(dialogs.showSave(QStringLiteral("Mentés"), QString()), std::nullopt);
    try {
        (void)dialogs.showSaveCancelError(QStringLiteral("Mentés"), QString());
        FAIL() << "Cancel must fail with CancelError on";
    } catch (const AppError& error) {
        EXPECT_EQ(error.number(), ErrorNumber::DialogCancelled);
    }
    // The call that threw is recorded as well, hence three entries.
    ASSERT_EQ(dialogs.fileDialogs().size(), 3);
    EXPECT_FALSE(dialogs.fileDialogs()[0].save);
    EXPECT_EQ(dialogs.fileDialogs()[0].filter, QStringLiteral("CSV (*.csv)"));
    EXPECT_TRUE(dialogs.fileDialogs()[1].save);
}

namespace {

// A copy of the box's looks taken while it is open, so the checks made after message() returns do
// not need the box. The timer callback fills it by position, so the order of the members matters.
struct ShownBox {
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    bool onTop = false;
    Qt::WindowModality modality = Qt::NonModal;
};

// Shows a message through QtDialogs, notes what the box looks like and presses the button with the
// given caption.
std::pair<MsgAnswer, ShownBox> answerQtMessage(const QString& text, MsgButtons buttons, MsgIcon icon,
                                                const QString& title, bool systemModal, const QString& press)
{
    ShownBox shown;
    // Has to be set before message() is called, which returns only once the box is closed.
    // Capturing by reference works because the callback runs while this function is still waiting
    // in that call.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Leaves only the callback, not the test that called this function.
        ASSERT_NE(box, nullptr);
        shown = {box->text(), box->windowTitle(), box->icon(), {}, box->windowFlags().testFlag(Qt::WindowStaysOnTopHint),
                 box->windowModality()};
        QAbstractButton* toPress = nullptr;
        for (QAbstractButton* button : box->buttons()) {
            shown.buttons.append(button->text());
            if (button->text() == press)
                toPress = button;
        }
        // An empty `press` matches no caption, so the box is rejected without a button. The cases
        // below expect Ok from an Ok box closed this way and Cancel from an OK/Cancel box.
        if (toPress)
            toPress->click();
        else
            box->reject();
    });
    QtDialogs dialogs;
    const MsgAnswer answer = dialogs.message(text, buttons, icon, title, systemModal);
    return {answer, shown};
}

}  // namespace

TEST(QtDialogs, MessageBoxShowsTheTextTitleIconAndHungarianButtons)
{
    // One row: what is asked for, the caption to press (empty to dismiss the box), and what the
    // caller and the screen must then show.
    struct Case {
        MsgButtons buttons;
        MsgIcon icon;
        bool systemModal;
        QString press;
        MsgAnswer answer;
        QStringList captions;
        QMessageBox::Icon qtIcon;
    };
    const QStringList yesNo{QStringLiteral("&Igen"), QStringLiteral("&Nem")};
    const std::vector<Case> cases = {
        {MsgButtons::YesNo, MsgIcon::Question, false, QStringLiteral("&Nem"), MsgAnswer::No, yesNo,
         QMessageBox::Question},
        {MsgButtons::YesNo, MsgIcon::Question, true, QStringLiteral("&Igen"), MsgAnswer::Yes, yesNo,
         QMessageBox::Question},
        {MsgButtons::Ok, MsgIcon::Exclamation, false, QStringLiteral("OK"), MsgAnswer::Ok, {QStringLiteral("OK")},
         QMessageBox::Warning},
        {MsgButtons::Ok, MsgIcon::None, false, QString(), MsgAnswer::Ok, {QStringLiteral("OK")},
         QMessageBox::NoIcon},
        {MsgButtons::OkCancel, MsgIcon::Critical, false, QString(), MsgAnswer::Cancel,
         {QStringLiteral("OK"), QStringLiteral("Mégse")}, QMessageBox::Critical},
        {MsgButtons::YesNoCancel, MsgIcon::Information, false, QStringLiteral("Mégse"), MsgAnswer::Cancel,
         {QStringLiteral("&Igen"), QStringLiteral("&Nem"), QStringLiteral("Mégse")}, QMessageBox::Information},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press.toStdString());
        const auto [answer, shown] = answerQtMessage(QStringLiteral("Első sor\r\nMásodik sor\r\n"), c.buttons, c.icon,
                                                     QStringLiteral("!  H I B A  ! "), c.systemModal, c.press);
        EXPECT_EQ(answer, c.answer);
        // The CR LF pairs passed in must reach the box as plain line feeds, the trailing one
        // included.
        EXPECT_EQ(shown.text, QStringLiteral("Első sor\nMásodik sor\n"));
        EXPECT_EQ(shown.title, QStringLiteral("!  H I B A  ! "));
        EXPECT_EQ(shown.icon, c.qtIcon);
        // QMessageBox orders its buttons by the platform's style, so both lists are sorted and
        // only the set of captions is compared. Joining them makes a mismatch readable in the
        // failure output.
        QStringList shownCaptions = shown.buttons;
        QStringList expectedCaptions = c.captions;
        shownCaptions.sort();
        expectedCaptions.sort();
        EXPECT_EQ(shownCaptions.join(u'|').toStdString(), expectedCaptions.join(u'|').toStdString());
        // A system modal message differs from others only by staying on top; the modality is
        // ApplicationModal in both cases.
        EXPECT_EQ(shown.onTop, c.systemModal);
        EXPECT_EQ(shown.modality, Qt::ApplicationModal);
    }
}

// Enter presses the default button: the first one unless the caller names another ("&Nem" of a question that
// deletes data).
TEST(QtDialogs, EnterPressesTheChosenDefaultButton)
{
    const std::tuple<MsgButtons, MsgDefault, MsgAnswer> cases[] = {
        {MsgButtons::YesNo, MsgDefault::First, MsgAnswer::Yes},
        {MsgButtons::YesNo, MsgDefault::Second, MsgAnswer::No},
        {MsgButtons::YesNoCancel, MsgDefault::Third, MsgAnswer::Cancel},
        {MsgButtons::Ok, MsgDefault::Second, MsgAnswer::Ok},  // no second button: the first
    };
    for (const auto& [buttons, defaultButton, answer] : cases) {
        SCOPED_TRACE(int(defaultButton));
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            // The key goes to the box's window, not to a particular button, so Qt itself works out
            // which button Enter presses.
            QTest::keyClick(box->windowHandle(), Qt::Key_Return);
        });
        QtDialogs dialogs;
        EXPECT_EQ(dialogs.message(QStringLiteral("Törli?"), buttons, MsgIcon::Question, QStringLiteral("Törlés"), false,
                                  defaultButton),
                  answer);
    }
}

// The main window is never shown here, so the recorded owner can only come from setMainWindow().
TEST(ScriptedDialogs, RecordTheDefaultButtonAndTheOwner)
{
    ScriptedDialogs dialogs;
    QWidget main;
    main.setObjectName(QStringLiteral("frmLorvanta"));
    dialogs.setMainWindow(&main);
    dialogs.message(QStringLiteral("Törli?"), MsgButtons::YesNo, MsgIcon::Question, QString(), false, MsgDefault::Second);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].defaultButton, MsgDefault::Second);
    EXPECT_EQ(dialogs.messages()[0].owner, &main);  // no window of the program is active
}

// Every window of the program owns the messages shown while it is the active (or active modal) window; a
// message box or a file dialog owns none, and with nothing of the program active the main window does.
TEST(Dialogs, AMessageBelongsToTheActiveProgramWindow)
{
    ScriptedDialogs dialogs;
    QWidget main;
    main.setObjectName(QStringLiteral("frmLorvanta"));
    dialogs.setMainWindow(&main);
    main.show();
    // The windows are all plain QDialogs that differ only in object name, so the name alone has to
    // decide whether one counts as the program's. The dialog named like the main window must own
    // its message itself.
    const std::pair<const char*, bool> windows[] = {
        {"frmFelvet", true},     {"frmSetup", true},     {"frmOsszegek", true},   {"frmAutBeolvas", true},
        {"kep_browse", true},    {"frmJogcimek", true},  {"frmKozlemeny", true},  {"frmFjSetup", true},
        {"frmLorvanta", true},   {"", false},            {"qt_filedialog", false},
    };
    for (const auto& [name, ours] : windows) {
        SCOPED_TRACE(name);
        QDialog window;
        window.setObjectName(QString::fromLatin1(name));
        // Modal, but opened with show() and not exec(), so the test carries on while it is up.
        window.setWindowModality(Qt::ApplicationModal);
        window.show();
        window.activateWindow();
        // Activation arrives later from the window system; asking for the owner before it does
        // would test the previous state.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // For the two foreign names the owner falls back to the main window, even though another
        // window is active.
        EXPECT_EQ(dialogs.ownerWindow(), ours ? &window : &main);
        EXPECT_EQ(isProgramWindow(&window), ours);
    }
}
