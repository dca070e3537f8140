#include "server/body_pace.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>

namespace Server {
namespace {

using namespace std::chrono_literals;
using Clock = BodyPace::Clock;

constexpr std::size_t kFirst = BodyPace::kFirstWindowBytes;
constexpr std::size_t kMost = BodyPace::kMostWindowBytes;
constexpr std::size_t kLots = std::size_t{64} * 1024 * 1024;

TEST(BodyPace, TheWindowDoublesWhileItIsUsedSoonAndIsTheFirstSizeAgainOnceItIsNot) {
    const Clock::time_point start{};
    BodyPace pace(start);
    EXPECT_EQ(pace.NextWindow(start, 0, kLots), kFirst);
    pace.Given(kFirst, start);

    Clock::time_point now = start;
    std::size_t window = kFirst;
    for (int i = 0; i < 8; ++i) {
        now += 100ms;
        window = pace.NextWindow(now, 0, kLots);
        pace.Given(window, now);
    }
    EXPECT_EQ(window, kMost);
    EXPECT_EQ(pace.NextWindow(now + 2s, 0, kLots), kFirst);
    // Never past what the rest of the body may hold, and never short of the piece that the next bytes need.
    EXPECT_EQ(pace.NextWindow(now, 0, 1000), 1000);
    EXPECT_EQ(pace.NextWindow(now + 2s, 2 * kFirst, kLots), 2 * kFirst);

    // A large window left unused is to be given back, and counts as the first size from then on.
    EXPECT_FALSE(pace.IsWindowUnused(now + 500ms));
    EXPECT_TRUE(pace.IsWindowUnused(now + 2s));
    pace.Shrunk(now + 2s);
    EXPECT_FALSE(pace.IsWindowUnused(now + 10s));
}

TEST(BodyPace, AWaitForRoomHoldsTheDeadlineButNotThePace) {
    const Clock::time_point start{};
    BodyPace pace(start);
    pace.Given(kFirst, start);
    pace.Came(std::size_t{64} * 1024);
    // Two seconds of grace, and two at the least rate for its bytes.
    EXPECT_EQ(pace.Deadline(), start + 4s);
    EXPECT_LT(pace.Shortfall(start + 2s), 0);

    pace.Waits(start + 1s);
    EXPECT_EQ(pace.Deadline(), Clock::time_point::max());
    // Behind its pace once it lags the least rate by more than a moment.
    EXPECT_EQ(pace.BehindAt(), start + 2500ms);
    pace.Given(kFirst, start + 6s);
    // Its client may still send for as long as it waited, but by the time since it was let come it is behind.
    EXPECT_EQ(pace.Deadline(), start + 9s);
    EXPECT_GT(pace.Shortfall(start + 6s), 0);
    EXPECT_DOUBLE_EQ(pace.Shortfall(start + 6s), 3.5 * BodyPace::kLeastBytesPerSecond);
}

}  // namespace
}  // namespace Server
