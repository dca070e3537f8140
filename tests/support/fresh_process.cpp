#include "support/fresh_process.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace Testing {
namespace {

/// Ends the child with its failures on the standard error, which the parent shows, and without the checks that the
/// end of a whole program would make.
[[noreturn]] void EndChild() {
    const testing::TestResult& result = *testing::UnitTest::GetInstance()->current_test_info()->result();
    for (int part = 0; part < result.total_part_count(); ++part) {
        const testing::TestPartResult& failure = result.GetTestPartResult(part);
        if (!failure.failed()) continue;
        std::fprintf(stderr, "%s:%d: %s\n", failure.file_name() ? failure.file_name() : "?", failure.line_number(),
                     failure.message());
    }
    std::fflush(stderr);
    std::_Exit(result.Failed() ? EXIT_FAILURE : EXIT_SUCCESS);
}

}  // namespace

void InFreshProcess(const std::function<void()>& body) {
    // The child starts this program again rather than being forked from a process that has done those things.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            body();
            EndChild();
        },
        testing::ExitedWithCode(EXIT_SUCCESS), "");
    GTEST_FLAG_SET(death_test_style, style);
}

}  // namespace Testing
