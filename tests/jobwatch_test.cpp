// What the job watch reads from what CUPS says of a job and its printer.

#include <gtest/gtest.h>

#include "common/printer/jobwatch.h"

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
    const auto report = [](QStringList reasons, QString printerMessage, QString queueMessage) {
        JobReport r;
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
        {"the queue's words where the job has none", report({QStringLiteral("none")}, QString(), QStringLiteral("Paper jam")),
         "Paper jam"},
        {"where the job stands says nothing",
         report({QStringLiteral("processing-to-stop-point"), QStringLiteral("printer-stopped")}, QString(), QString()), ""},
        {"aborted by CUPS", report({QStringLiteral("aborted-by-system")}, QString(), QString()), "aborted-by-system"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(reasonNotPrinted(c.report).toStdString(), c.reason);
    }
}
