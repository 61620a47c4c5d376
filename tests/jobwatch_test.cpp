// When a job waits because its printer does not answer, from what CUPS says of it.

#include <gtest/gtest.h>

#include "common/printer/jobwatch.h"

using namespace lorvanta;

TEST(JobWatch, APrinterDoesNotAnswerWhenItSaysSoOrItsBackendWaitsForIt)
{
    const struct {
        const char* what;
        JobProgress progress;
        bool stillConnecting;
        bool notAnswering;
    } cases[] = {
        {"nothing said", {false, {QStringLiteral("none")}, QString()}, false, false},
        {"printing", {false, {QStringLiteral("none")}, QStringLiteral("Connected to printer.")}, false, false},
        {"offline", {false, {QStringLiteral("offline-report")}, QString()}, false, true},
        {"connecting a moment", {false, {QStringLiteral("connecting-to-device")}, QStringLiteral("Connecting to printer.")}, false, false},
        {"connecting for long", {false, {QStringLiteral("connecting-to-device")}, QStringLiteral("Connecting to printer.")}, true, true},
        {"unreachable", {false, {QStringLiteral("none")}, QStringLiteral("The printer is unreachable at this time.")}, false, true},
        {"refused", {false, {QStringLiteral("none")}, QStringLiteral("The printer is in use.")}, false, true},
        {"USB unplugged", {false, {QStringLiteral("connecting-to-device")}, QStringLiteral("Waiting for printer to become available.")}, false, true},
        {"printed meanwhile", {true, {QStringLiteral("offline-report")}, QStringLiteral("The printer is not responding.")}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(printerDoesNotAnswer(c.progress, c.stillConnecting), c.notAnswering);
    }
}
