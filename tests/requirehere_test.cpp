// A test that needs a missing tool is skipped on a developer's machine and fails under CI.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <optional>

#include "testsupport.h"

namespace lorvanta::test {
namespace {

// REQUIRE_HERE can leave the function it stands in, so it gets a helper of its own. SUCCEED is
// reached only when `missing` is empty, and the test expects exactly one result from each call.
void needs(const std::string& missing)
{
    REQUIRE_HERE(missing);
    SUCCEED();
}

// The results a call of needs() reports, with CI set to `ci` meanwhile.
void report(const std::string& missing, const char* ci, testing::TestPartResultArray& results)
{
    // Unset and empty are different states, so the old value is held as an optional and either put
    // back or unset. Otherwise later tests in the process would see the last case's CI.
    const std::optional<QByteArray> before =
        qEnvironmentVariableIsSet("CI") ? std::optional(qgetenv("CI")) : std::nullopt;
    if (ci)
        qputenv("CI", ci);
    else
        qunsetenv("CI");
    {
        // The reporter catches results only while it lives; the block ends it before the caller's
        // own assertions run.
        testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        needs(missing);
    }
    if (before)
        qputenv("CI", *before);
    else
        qunsetenv("CI");
}

TEST(RequireHere, AMissingToolFailsUnderCiAndIsSkippedElsewhere)
{
    struct Case {
        const char* ci;
        std::string missing;
        testing::TestPartResult::Type expected;
    };
    // An empty CI counts as no CI: the third case expects a skip.
    const Case cases[] = {
        {"true", "strace not installed", testing::TestPartResult::kFatalFailure},
        {nullptr, "strace not installed", testing::TestPartResult::kSkip},
        {"", "strace not installed", testing::TestPartResult::kSkip},
        {"true", "", testing::TestPartResult::kSuccess},
        {nullptr, "", testing::TestPartResult::kSuccess},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ci ? c.ci : "(no CI)") + " / " + c.missing);
        testing::TestPartResultArray results;
        report(c.missing, c.ci, results);
        // ASSERT, because reading result 0 of an empty array aborts the program.
        ASSERT_EQ(results.size(), 1);
        EXPECT_EQ(results.GetTestPartResult(0).type(), c.expected);
        if (!c.missing.empty()) {
            EXPECT_NE(std::string(results.GetTestPartResult(0).message()).find(c.missing), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace lorvanta::test
