// What the job watch reads from what CUPS says of a job and its printer.

#include <gtest/gtest.h>

#include "common/printer/jobwatch.h"

#include <cups/ipp.h>

using namespace lorvanta;

TEST(JobWatch, APrinterDoesNotAnswerWhenItSaysSoOrItsBackendWaitsForIt)
{
    const struct {
        const char* what;
        PrinterState printer;
        bool stillConnecting;
        bool notAnswering;
    } cases[] = {
        {"nothing said", {{QStringLiteral("none")}, QString()}, false, false},
        {"printing", {{QStringLiteral("none")}, QStringLiteral("Connected to printer.")}, false, false},
        {"offline", {{QStringLiteral("offline-report")}, QString()}, false, true},
        {"connecting a moment", {{QStringLiteral("connecting-to-device")}, QStringLiteral("Connecting to printer.")}, false, false},
        {"connecting for long", {{QStringLiteral("connecting-to-device")}, QStringLiteral("Connecting to printer.")}, true, true},
        {"unreachable", {{QStringLiteral("none")}, QStringLiteral("The printer is unreachable at this time.")}, false, true},
        {"refused", {{QStringLiteral("none")}, QStringLiteral("The printer is in use.")}, false, true},
        {"USB unplugged", {{QStringLiteral("connecting-to-device")}, QStringLiteral("Waiting for printer to become available.")}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(printerDoesNotAnswer(c.printer, c.stillConnecting), c.notAnswering);
    }
}

// Why a job did not print: what the printer or the queue said, and CUPS's reasons that say more than where the job
// stands.
TEST(JobWatch, AJobThatDidNotPrintIsToldWithWhatThePrinterOrCupsSaid)
{
    const auto report = [](QStringList reasons, QString printerMessage, QString queueMessage,
                           int state = IPP_JSTATE_STOPPED) {
        JobReport r;
        r.state = state;
        r.reasons = std::move(reasons);
        r.printer.message = std::move(printerMessage);
        r.queueMessage = std::move(queueMessage);
        return r;
    };
    const struct {
        const char* what;
        JobReport report;
        const char* reason;
    } cases[] = {
        {"the printer's words and CUPS's reason",
         report({QStringLiteral("job-completed-with-errors")}, QStringLiteral("Filter failed"), QString()),
         "Filter failed; job-completed-with-errors"},
        {"the queue's words where the waiting job has none",
         report({QStringLiteral("none")}, QString(), QStringLiteral("Paper jam")), "Paper jam"},
        {"never the queue's words for a job that ended",
         report({QStringLiteral("processing-to-stop-point")}, QString(), QStringLiteral("Paused"), IPP_JSTATE_CANCELED), ""},
        {"where the job stands says nothing",
         report({QStringLiteral("processing-to-stop-point"), QStringLiteral("printer-stopped")}, QString(), QString()), ""},
        {"aborted by CUPS", report({QStringLiteral("aborted-by-system")}, QString(), QString()), "aborted-by-system"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(reasonNotPrinted(c.report).toStdString(), c.reason);
    }
}

// Who cancelled a job, as CUPS's reasons for it say: a job cancelled before it began to print was withdrawn from its
// queue; one that had begun and says no more was given up by its printer, and is told with the printer's reason.
TEST(JobWatch, WhoCancelledAJobIsReadFromCupssReasons)
{
    using printfailure::Withdrawer;
    const struct {
        const char* what;
        int state;
        QStringList reasons;
        bool printingStarted;
        std::optional<Withdrawer> by;
    } cases[] = {
        {"withdrawn while it waited", IPP_JSTATE_CANCELED, {QStringLiteral("processing-to-stop-point")}, false,
         Withdrawer::Someone},
        {"withdrawn while it printed", IPP_JSTATE_CANCELED, {QStringLiteral("job-canceled-by-user")}, true,
         Withdrawer::Someone},
        {"by an operator", IPP_JSTATE_CANCELED, {QStringLiteral("job-canceled-by-operator")}, true, Withdrawer::Operator},
        {"at the printer", IPP_JSTATE_CANCELED, {QStringLiteral("job-canceled-at-device")}, true, Withdrawer::AtThePrinter},
        {"refused by its printer", IPP_JSTATE_CANCELED, {QStringLiteral("processing-to-stop-point")}, true, std::nullopt},
        {"aborted", IPP_JSTATE_ABORTED, {QStringLiteral("job-canceled-by-user")}, true, std::nullopt},
        {"still waiting", IPP_JSTATE_PENDING, {QStringLiteral("job-canceled-by-user")}, false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        JobReport report;
        report.state = c.state;
        report.reasons = c.reasons;
        report.printingStarted = c.printingStarted;
        EXPECT_EQ(withdrawnBy(report), c.by);
    }
}

// A document let go (its span over, the program closing, the user's choice) can no longer come whole where it was
// not written whole: its job is then one to cancel. One written whole may still come, whatever becomes of its
// connection. Its writing stops once it is let go.
TEST(DocumentOnItsWay, LetGoBeforeItWasWrittenWholeItCanNoLongerCome)
{
    using State = DocumentOnItsWay::State;
    const struct {
        const char* what;
        bool written;
        State letGo;
    } cases[] = {
        {"still being written", false, State::Lost},
        {"written whole", true, State::OnItsWay},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DocumentOnItsWay document(4096);
        EXPECT_TRUE(document.noteSent(1024));
        EXPECT_EQ(document.progress(), std::make_pair(qint64(1024), qint64(4096)));
        if (c.written)
            document.markWritten();
        EXPECT_TRUE(document.waitOn());
        document.letGo();
        EXPECT_FALSE(document.waitOn());
        EXPECT_FALSE(document.noteSent(2048));
        EXPECT_EQ(document.state(), c.letGo);
    }
}
