#pragma once

// The activities of the package's activities.json, for the routes that follow their rounds.

#include <cstdint>
#include <optional>
#include <vector>

#include "server/api.h"

namespace Server {

inline constexpr int kRankList = 4;
/// The first place of each band of the leaderboard rewards: 1, 2, 3, 4 to 50, 51 to 100, 101 to 200 and the rest.
inline constexpr const char* kRankBands[] = {"1", "2", "3", "4", "51", "101", "201"};

/// Where an activity stands at a moment.
struct Round {
    int activityId = 0;
    int status = 0;
    /// Seconds until the status changes.
    std::int64_t clockDown = 0;
    /// The running round's opening and close, in seconds since 1970.
    std::int64_t startTime = 0;
    std::int64_t endTime = 0;
    /// From 0; the season is one more.
    std::int64_t period = 0;
    /// Seconds from one round's opening to the next one's.
    std::int64_t length = 0;
};

std::int64_t UnixSeconds(Engine::DateTime time);
Round RoundAt(const Json& activity, Engine::DateTime now);
std::vector<Json> Announced(const Call& call);
/// The first of that kind, or none.
std::optional<Json> AnnouncedActivity(const Call& call, int activityId);

}  // namespace Server
