/*
 * Exercises the wrappers that decide what a failing action leads to: cancelling the print job,
 * carrying on, falling back to defaults, reporting, or stopping at an event boundary. Each wrapper
 * receives the action as a callable and the tests make that callable throw, then look at the
 * return value and the traces left behind. Printing goes to a recording backend and messages go to
 * scripted dialogs, so killed documents, sent documents and message texts can be read back
 * afterwards. Dialog answers, refusals and message callbacks have to be set up before the action
 * that meets them.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <stdexcept>

#include "common/failurestyle.h"
#include "common/printer/printer.h"
#include "common/printer/recordingprinterbackend.h"
#include "common/scripteddialogs.h"

using namespace lorvanta;

namespace {

// The backend must stay declared before the printer: members are initialised in declaration order
// and the printer is built from it. Sharing the pointer lets a test read the recorded documents
// while the printer is still using the backend.
struct Fixture {
    std::shared_ptr<RecordingPrinterBackend> backend = std::make_shared<RecordingPrinterBackend>();
    Printer printer{backend};
    ScriptedDialogs dialogs;
    int filesClosed = 0;

    // Prints before throwing, so the failure finds a document open. It never reaches an endDoc,
    // which leaves closing or killing that document to the wrapper around the call.
    void printAndFail(int error)
    {
        printer.setScaleMode(Printer::ScaleMillimetres);
        printer.print(QStringLiteral("félkész"));
        throw AppError(error);
    }
};

}  // namespace

TEST(FailureStyle, CancellingKillsTheDocumentShowsTheMessageInItsOrderAndClosesFiles)
{
    struct Case {
        CancelMessage style;
        int messages;
        QString text;
        MsgIcon icon;
        QString title;
        // True when the document must already be closed at the moment the message appears, false
        // when the message comes first.
        bool killedBeforeMessage;
    };
    // The two styles differ in wording, icon, title and order. The spacing counts too, since texts
    // and titles are compared exactly, including the trailing space of the second title.
    const std::vector<Case> cases = {
        {CancelMessage::ErrorNumber, 1, QStringLiteral("Hiba kódszáma: 482\r\nNyomtatóhiba\r\n"), MsgIcon::Exclamation,
         QStringLiteral("! HIBA !"), true},
        {CancelMessage::Description, 1, QStringLiteral("Nyomtatóhiba\r\nHibakód száma : 482"), MsgIcon::None,
         QStringLiteral("!  H I B A  ! "), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.style));
        Fixture f;
        bool killedAtMessage = false;
        // The order can only be observed while the message is being shown; after the call the
        // document is closed in both cases.
        f.dialogs.setOnMessage([&](const MessageCall&) { killedAtMessage = !f.printer.documentOpen(); });

        const bool ran = cancelPrintJobOnFailure(
            f.printer, f.dialogs, c.style, [&] { f.printAndFail(ErrorNumber::PrinterError); }, [&] { ++f.filesClosed; });

        EXPECT_FALSE(ran);
        EXPECT_EQ(f.filesClosed, 1);
        EXPECT_FALSE(f.printer.documentOpen());
        ASSERT_EQ(f.backend->documents().size(), 1);
        EXPECT_TRUE(f.backend->documents()[0].killed);
        EXPECT_TRUE(f.backend->sentDocuments().isEmpty());
        // Stops the test on a mismatch, because the first message is indexed right below.
        ASSERT_EQ(f.dialogs.messages().size(), c.messages);
        if (c.messages == 1) {
            const MessageCall& shown = f.dialogs.messages()[0];
            EXPECT_EQ(shown.text, c.text);
            EXPECT_EQ(shown.icon, c.icon);
            EXPECT_EQ(shown.title, c.title);
            EXPECT_EQ(shown.buttons, MsgButtons::Ok);
            EXPECT_EQ(killedAtMessage, c.killedBeforeMessage);
        }
    }
}

TEST(FailureStyle, CancelledPrinterDialogTakesTheErrorNumberPath)
{
    Fixture f;
    // The queued answer is used up by showPrinterCancelError, which then fails with 32755. Nothing
    // was printed before that, so no document is recorded, not even a killed one.
    f.dialogs.queuePrinterCancel();
    cancelPrintJobOnFailure(f.printer, f.dialogs, CancelMessage::ErrorNumber,
                            [&] { f.dialogs.showPrinterCancelError(f.printer); });
    ASSERT_EQ(f.dialogs.messages().size(), 1);
    EXPECT_TRUE(f.dialogs.messages()[0].text.startsWith(QStringLiteral("Hiba kódszáma: 32755\r\n")));
    EXPECT_TRUE(f.backend->documents().isEmpty());
}

TEST(FailureStyle, ContinueSkipsOnlyTheFailingStatement)
{
    Fixture f;
    f.printer.setScaleMode(Printer::ScaleMillimetres);
    QStringList done;
    continueOnFailure([&] { done << QStringLiteral("1"); });
    // The failure leaves the lambda at setFontSize, so the append after it in the same lambda is
    // skipped as well. What is skipped is the whole remaining callable, not a single call.
    EXPECT_FALSE(continueOnFailure([&] { f.printer.setFontSize(0); done << QStringLiteral("never"); }));
    // Exceptions other than AppError are swallowed too.
    EXPECT_FALSE(continueOnFailure([&] { throw std::runtime_error("x"); }));
    continueOnFailure([&] { done << QStringLiteral("3"); });
    EXPECT_EQ(done, (QStringList{QStringLiteral("1"), QStringLiteral("3")}));

    // A failing test of a condition lets its block run; a test that holds or not decides as usual.
    EXPECT_TRUE(conditionOrTrue([&] { return f.printer.fonts(99).isEmpty(); }));
    EXPECT_FALSE(conditionOrTrue([] { return false; }));
    EXPECT_TRUE(conditionOrTrue([] { return true; }));
}

// A refused value is passed over (the rest prints) and the first one is told once the document went out.
TEST(FailureStyle, InvalidValueFallsBackToTimesNewRomanOtherFailuresCancel)
{
    Fixture f;
    f.backend->refusePaper(PaperCode::EnvelopeDL);
    // Minus one tells "no message was shown" apart from "shown while nothing had been sent", which
    // would give 0.
    int sentWhenTold = -1;
    f.dialogs.setOnMessage([&](const MessageCall&) { sentWhenTold = int(f.backend->sentDocuments().size()); });
    const bool ran = cancelPrintJobOnFailure(f.printer, f.dialogs, CancelMessage::Description, [&] {
        f.printer.setScaleMode(Printer::ScaleMillimetres);
        f.printer.setFontName(QStringLiteral("Arial"));
        // Two values are refused in this job, the paper and then the font size, yet only one
        // message is expected, with number 380. It has the error-number wording although the job
        // runs with the Description style.
        fallBackOnInvalidValue(f.printer, [&] { f.printer.setPaperSize(PaperCode::EnvelopeDL); });
        fallBackOnInvalidValue(f.printer, [&] { f.printer.setFontSize(0); });
        f.printer.print(QStringLiteral("Címzett"));
        f.printer.endDoc();
    });
    EXPECT_TRUE(ran);
    ASSERT_EQ(f.dialogs.messages().size(), 1);
    EXPECT_TRUE(f.dialogs.messages()[0].text.startsWith(QStringLiteral("Hiba kódszáma: 380\r\n")))
        << f.dialogs.messages()[0].text.toStdString();
    EXPECT_EQ(sentWhenTold, 1);
    // Empties the message list so that the size check and index 0 further down refer to the second
    // job.
    f.dialogs.clearCalls();
    ASSERT_EQ(f.backend->sentDocuments().size(), 1);
    const RecordedDocument doc = f.backend->sentDocuments()[0];  // a copy: the list is a temporary
    EXPECT_EQ(doc.pages[0].paperSize, PaperCode::A4);
    // Arial was set successfully, but the fallback replaces it for the text printed afterwards.
    EXPECT_EQ(doc.items[0].font.family, QStringLiteral("Times New Roman"));

    f.backend->refusePrinter(f.printer.deviceName());
    // A refused printer raises 482, which is not an invalid value, so the inner wrapper lets it
    // through and the outer one cancels the job with its own message.
    EXPECT_FALSE(cancelPrintJobOnFailure(f.printer, f.dialogs, CancelMessage::Description, [&] {
        fallBackOnInvalidValue(f.printer, [&] { f.printer.print(QStringLiteral("x")); });
    }));
    ASSERT_EQ(f.dialogs.messages().size(), 1);
    EXPECT_TRUE(f.dialogs.messages()[0].text.endsWith(QStringLiteral("Hibakód száma : 482")));
}

TEST(FailureStyle, ReportShowsTheHandlersOwnMessage)
{
    QString reported;
    EXPECT_FALSE(reportOnFailure([] { throw AppError(ErrorNumber::FileNotFound); },
                                 [&](const AppError& error) { reported = error.description(); }));
    EXPECT_EQ(reported, AppError::standardDescription(ErrorNumber::FileNotFound));
    EXPECT_TRUE(reportOnFailure([] {}, [&](const AppError&) { reported = QStringLiteral("never"); }));
}

TEST(FailureStyle, EventBoundaryStopsAnyFailureAndKillsTheOpenDocument)
{
    Fixture f;
    // Even the invalid-value error, which the fallback wrapper would pass over, ends the action
    // here.
    EXPECT_FALSE(guardEvent(&f.printer, [&] { f.printAndFail(ErrorNumber::InvalidPropertyValue); }));
    EXPECT_FALSE(f.printer.documentOpen());
    EXPECT_TRUE(f.backend->documents()[0].killed);
    // The printer may be null for events that have none to clean up.
    EXPECT_FALSE(guardEvent(nullptr, [] { throw std::runtime_error("bug"); }));
    // A thrown int has no common base with the standard exceptions, so this holds only if the
    // boundary catches everything.
    EXPECT_FALSE(guardEvent(nullptr, [] { throw 42; }));

    // As a slot: the signal's arguments arrive, a failure does not leave the slot.
    QLineEdit edit;
    QString seen;
    QObject::connect(&edit, &QLineEdit::textChanged, &edit, guarded(&f.printer, [&](const QString& text) {
                         seen = text;
                         throw AppError(ErrorNumber::TypeMismatch);
                     }));
    // The signal is delivered directly within setText, so the slot has run and thrown by the time
    // this returns.
    edit.setText(QStringLiteral("12a"));
    EXPECT_EQ(seen, QStringLiteral("12a"));
}

TEST(FailureStyle, ForeignFailuresBecomeInternalErrors)
{
    // currentFailure has to be called inside the catch block, while the exception is still being
    // handled. An action that doesn't throw yields 0, which matches none of the expected numbers.
    const auto failureOf = [](const std::function<void()>& action) {
        try {
            action();
        } catch (...) {
            return currentFailure();
        }
        return AppError(0);
    };
    EXPECT_EQ(failureOf([] { throw AppError(ErrorNumber::DiskFull); }).number(), ErrorNumber::DiskFull);
    EXPECT_EQ(failureOf([] { throw std::runtime_error("x"); }).number(), 51);
    // bad_alloc is itself a std::exception, so it must be told apart before the general case that
    // gives 51.
    EXPECT_EQ(failureOf([] { throw std::bad_alloc(); }).number(), 7);
}

// The printer dialog's choices live as long as the user's action that asked for them: a print that
// stopped before its document leaves nothing to the next print, which shows no dialog. An action run
// meanwhile (a timer's, while a message waits) ends nothing of the outer one.
TEST(FailureStyle, TheDialogsChoicesEndWithTheActionThatAskedForThem)
{
    struct Case {
        const char* what;
        std::function<void(Fixture&)> askingAction;
        int copiesOfTheAskingPrint;  // 0: it prints nothing
    };
    // Queues an accepted dialog with 3 copies and shows it at once, so the choice is pending on
    // the printer when this returns.
    const auto chooseThreeCopies = [](Fixture& f) {
        f.dialogs.queuePrinterOk({}, 3);
        f.dialogs.showPrinterCancelError(f.printer);
    };
    const auto printOne = [](Fixture& f) {
        f.printer.print(QStringLiteral("x"));
        f.printer.endDoc();
    };
    const std::vector<Case> cases = {
        {"stops without a document", [&](Fixture& f) { chooseThreeCopies(f); }, 0},
        {"fails before its document",
         [&](Fixture& f) {
             chooseThreeCopies(f);
             throw AppError(ErrorNumber::FileNotFound);
         },
         0},
        {"another action ends meanwhile",
         [&](Fixture& f) {
             chooseThreeCopies(f);
             // An empty nested action: its end must not discard the 3 copies chosen by the action
             // still running around it.
             guardEvent(&f.printer, [] {});
             printOne(f);
         },
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        guardEvent(&f.printer, [&] { c.askingAction(f); });
        guardEvent(&f.printer, [&] { printOne(f); });  // no dialog

        QVector<int> copies;
        for (const RecordedDocument& document : f.backend->sentDocuments())
            copies.append(document.options.copies);
        // A case with 3 expects the copies 3 and then 1, as the second print is back to the
        // default. A case with 0 sent nothing itself, so only the second print's 1 remains.
        const QVector<int> expected =
            c.copiesOfTheAskingPrint ? QVector<int>{c.copiesOfTheAskingPrint, 1} : QVector<int>{1};
        EXPECT_EQ(copies, expected);
    }
}
