#pragma once

#include <string>
#include <vector>

#include "engine/core/value.h"
#include "framework/core/services/singleton.h"
#include "game/data/enums/task_enums.h"
#include "game/data/player/player_task_data.h"
#include "game/engagement/achievement.h"

namespace Game {

/// Holds the player's achievements, and counts the game's events towards them.
class AchievementSystem final : public Singleton<AchievementSystem> {
public:
    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override;

    /// Every listed achievement of that sub-type takes the event, also those already got.
    void UpdateAchievement(AchievementSubType subType, const Args& args = {});

    /// In list order.
    std::vector<Ptr<Achievement>> GetAchievementByType(AchievementType type) const;
    /// Among the listed ones; null when it is not listed.
    Ptr<Achievement> GetAchievementById(int id) const;
    Ptr<AchievementData> GetAchievementDataById(int id) const;
    Ptr<PlayerAchievementData> GetPlayerAchievementData(int id) const;
    /// Writes the state of the achievement into its row.
    void UpdatePlayerAchievementData(const Achievement& achievement);
    void OnAchievementGetReward(const Achievement& achievement);

    /// The achievements shown: not retired, and with their pre-achievement got at the start. Ordered by sort count.
    const std::vector<Ptr<Achievement>>& achievementList() const { return achievementList_; }

    /// The completion messages that wait to be shown, first first.
    std::vector<std::string> showMsg;

private:
    void InitPlayerData();
    void InitAchievementListData();

    std::vector<Ptr<AchievementData>> achievementDataList_;
    std::vector<Ptr<PlayerAchievementData>> playerAchievementDataList_;
    std::vector<Ptr<Achievement>> achievementList_;
};

}  // namespace Game
