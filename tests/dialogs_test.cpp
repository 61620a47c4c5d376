#include <gtest/gtest.h>

#include "common/apperror.h"
#include "common/printer.h"
#include "common/recordingprinterbackend.h"
#include "common/scripteddialogs.h"

using namespace lorvanta;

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
    printer.setTrackDefault(false);
    ScriptedDialogs dialogs;

    dialogs.queuePrinterOk(QStringLiteral("Teszt nyomtató 3"));
    EXPECT_TRUE(dialogs.showPrinter(printer));
    EXPECT_EQ(printer.deviceName(), QStringLiteral("Teszt nyomtató 3"));
    EXPECT_EQ(printer.defaultPrinter(), QStringLiteral("Teszt nyomtató 3"));

    dialogs.queuePrinterCancel();
    EXPECT_FALSE(dialogs.showPrinter(printer));
    EXPECT_EQ(printer.deviceName(), QStringLiteral("Teszt nyomtató 3"));

    dialogs.queuePrinterCancel();
    try {
        dialogs.showPrinterCancelError(printer);
        FAIL() << "Cancel must fail with CancelError on";
    } catch (const AppError& error) {
        EXPECT_EQ(error.number(), ErrorNumber::DialogCancelled);
    }
    EXPECT_EQ(dialogs.printerDialogCount(), 3);
}

TEST(ScriptedDialogs, FileDialogsAnswerFromTheQueueAndCancelByDefault)
{
    ScriptedDialogs dialogs;
    dialogs.queueFile(QStringLiteral("/tmp/adatok.csv"));
    EXPECT_EQ(dialogs.showOpen(QStringLiteral("Megnyitás"), QStringLiteral("CSV (*.csv)")),
              std::optional<QString>(QStringLiteral("/tmp/adatok.csv")));
    EXPECT_EQ(dialogs.showSave(QStringLiteral("Mentés"), QString()), std::nullopt);
    try {
        (void)dialogs.showSaveCancelError(QStringLiteral("Mentés"), QString());
        FAIL() << "Cancel must fail with CancelError on";
    } catch (const AppError& error) {
        EXPECT_EQ(error.number(), ErrorNumber::DialogCancelled);
    }
    ASSERT_EQ(dialogs.fileDialogs().size(), 3);
    EXPECT_FALSE(dialogs.fileDialogs()[0].save);
    EXPECT_EQ(dialogs.fileDialogs()[0].filter, QStringLiteral("CSV (*.csv)"));
    EXPECT_TRUE(dialogs.fileDialogs()[1].save);
}
