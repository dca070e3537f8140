#include "game/engagement/sign_calendar.h"

#include "framework/core/log/game_log.h"
#include "game/items/rewards/reward.h"

namespace Game {

ItemShows GrantSignReward(const Ptr<Reward>& reward, std::string_view calendar, int signId, int rewardId) {
    if (!reward) {
        GameLog::LogWarningFormat("{0}: day {1} names reward {2}, which has no row", std::string(calendar), signId,
                                  rewardId);
        return {};
    }
    reward->GetReward();
    return reward->GetAllItemShow();
}

}  // namespace Game
