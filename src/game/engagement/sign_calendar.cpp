/*
 * Gives the sign-in calendars the two steps that need no template: registering the daily reset and
 * granting a day's reward.
 */
#include "game/engagement/sign_calendar.h"

#include "framework/core/log/game_log.h"
#include "framework/core/time/daily_system.h"
#include "game/data/config/common_data.h"
#include "game/items/rewards/reward.h"
#include "game/startup/common_system.h"

namespace Game {

Ptr<Daily> AddSignDaily(const char* key, Callback<void()> refresh) {
    return DailySystem::Instance().AddDaily(DailyUpdateType::Always, key,
                                            CommonSystem::Instance().commonData->dailyRefreshTime, std::move(refresh));
}

ItemShows GrantSignReward(const Ptr<Reward>& reward, std::string_view calendar, int signId, int rewardId) {
    if (!reward) {
        // Nothing is thrown and an empty list goes back, so a caller that books the sign-in
        // afterwards still counts the day.
        GameLog::LogWarningFormat("{0}: day {1} names reward {2}, which has no row", std::string(calendar), signId,
                                  rewardId);
        return {};
    }
    reward->GetReward();
    return reward->GetAllItemShow();
}

}  // namespace Game
