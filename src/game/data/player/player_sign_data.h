#pragma once

#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "framework/data/sql_data.h"
#include "game/namespace.h"

namespace Game {

/// The seven-day sign-in. The save holds one row.
struct PlayerSignForActivityData : SQLData {
    int signCount = 0;
    bool canNormalSign = false;  // today's sign-in is open
    bool canSign = false;        // fewer days are signed than have begun
    DateTime startTime;
    DateTime endTime;

    static std::vector<Ptr<PlayerSignForActivityData>> Default();
};

/// The monthly sign-in. The save holds one row.
struct PlayerSignForMonthData : SQLData {
    int signCount = 0;
    bool canNormalSign = false;  // today's sign-in is open
    int laterSignCount = 0;      // late sign-ins this month
    int signMonth = 0;           // the month, 1 to 12, that the counts belong to

    static std::vector<Ptr<PlayerSignForMonthData>> Default();
};

/// Nothing reads or writes this table.
struct PlayerSignInData : SQLData {
    int signInId = 0;
    int signInCount = 0;
    bool isUnlock = false;
    bool isReward = false;
    std::string signInTime;
};

}  // namespace Game
