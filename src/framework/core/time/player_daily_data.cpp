/*
 * Lists the save row's four fields for reflection, over `SQLData`.
 */
#include "framework/core/time/player_daily_data.h"

#include "engine/core/reflection.h"

namespace Torvex {

TORVEX_TYPE(PlayerDailyData, SQLData, key, lastDayOfYear, isReady, targetDateTime);

}  // namespace Torvex
