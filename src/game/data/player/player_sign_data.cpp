/*
 * Lists for reflection the fields of the sign-in rows and builds the first row of the seven-day
 * and the monthly sign-in, both dated by network time.
 */
#include "game/data/player/player_sign_data.h"

#include "engine/core/reflection.h"
#include "framework/core/time/time_util.h"

namespace Game {
namespace {

constexpr int kActivityDays = 7;

}  // namespace

TORVEX_TYPE(PlayerSignForActivityData, SQLData, signCount, canNormalSign, canSign, startTime, endTime);

std::vector<Ptr<PlayerSignForActivityData>> PlayerSignForActivityData::Default() {
    const auto row = New<PlayerSignForActivityData>();
    row->canNormalSign = true;
    row->canSign = true;
    row->startTime = TimeUtil::NetNow().Date();
    // The end is the last second of the seventh day: a start of 1 May 00:00 gives 7 May 23:59:59.
    row->endTime = row->startTime.AddDays(kActivityDays).AddSeconds(-1);
    return {row};
}

TORVEX_TYPE(PlayerSignForMonthData, SQLData, signCount, canNormalSign, laterSignCount, signMonth);

std::vector<Ptr<PlayerSignForMonthData>> PlayerSignForMonthData::Default() {
    const auto row = New<PlayerSignForMonthData>();
    row->canNormalSign = true;
    // Ties the zero counts to the current month from the outset.
    row->signMonth = TimeUtil::NetNow().Month();
    return {row};
}

TORVEX_TYPE(PlayerSignInData, SQLData, signInId, signInCount, isUnlock, isReward, signInTime);

}  // namespace Game
