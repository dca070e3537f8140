/*
 * Keeps the registered resets in one list for the whole process and runs them from the newest to
 * the oldest.
 */
#include "support/resets.h"

#include <ranges>
#include <utility>
#include <vector>

namespace Testing {
namespace {

// The list is built on first use, so registrations made while other sources' globals are being
// initialised find it ready.
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}

}  // namespace

ResetAfterEachTest::ResetAfterEachTest(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
}

void RunResets() {
    for (const auto& reset : std::views::reverse(Resets()))
        reset();
}

}  // namespace Testing
