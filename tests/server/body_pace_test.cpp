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

TEST(BodyPace, AWaitForRoomHoldsTheDeadlineAndThePace) {
    const Clock::time_point start{};
    BodyPace pace(start);
    pace.Given(kFirst, start);
    pace.Came(std::size_t{64} * 1024, start);
    // Two seconds of grace, and two at the least rate for its bytes.
    EXPECT_EQ(pace.Deadline(), start + 4s);
    // Behind its pace once it lags the least rate by more than a moment.
    EXPECT_LT(pace.Shortfall(start + 2s), 0);
    EXPECT_GT(pace.Shortfall(start + 2600ms), 0);

    pace.Waits(start + 1s);
    EXPECT_EQ(pace.Deadline(), Clock::time_point::max());
    EXPECT_LT(pace.Shortfall(start + 60s), 0);
    pace.Given(kFirst, start + 6s);
    // Its client may still send for as long as it waited, and it falls behind as late.
    EXPECT_EQ(pace.Deadline(), start + 9s);
    EXPECT_LT(pace.Shortfall(start + 7s), 0);
    EXPECT_DOUBLE_EQ(pace.Shortfall(start + 8s), 0.5 * BodyPace::kLeastBytesPerSecond);
}

TEST(BodyPace, ALeadOnTheLeastRateLastsSecondsWhateverWasSentBefore) {
    const Clock::time_point start{};
    BodyPace burst(start);
    burst.Came(std::size_t{4} * 1024 * 1024, start);
    // A moment's grace and the most lead.
    const Clock::time_point behind = start + 3500ms;
    EXPECT_LE(burst.Shortfall(behind - 10ms), 0);
    EXPECT_GT(burst.Shortfall(behind + 10ms), 0);
    // The time-out still counts all that came.
    EXPECT_EQ(burst.Deadline(), start + BodyPace::kGrace + 128s);

    // One that keeps sending at the least rate keeps its pace however long it goes on, and one a little below it
    // falls behind.
    BodyPace kept(start);
    BodyPace below(start);
    const std::size_t second = static_cast<std::size_t>(BodyPace::kLeastBytesPerSecond);
    Clock::time_point now = start;
    for (int i = 0; i < 300; ++i) {
        now += 1s;
        kept.Came(second, now);
        below.Came(second * 9 / 10, now);
    }
    EXPECT_LE(kept.Shortfall(now), 0);
    EXPECT_GT(below.Shortfall(now), 0);
}

}  // namespace
}  // namespace Server
