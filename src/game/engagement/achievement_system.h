#pragma once

#include "engine/core/value.h"
#include "framework/core/services/singleton.h"
#include "game/data/enums/task_enums.h"

namespace Game {

/// Counts the game's events towards the achievements.
class AchievementSystem final : public Singleton<AchievementSystem> {
public:
    void UpdateAchievement(AchievementSubType, const Args& = {}) {}  // PENDING(AchievementSystem)

    /// The completion messages that wait to be shown, first first.
    std::vector<std::string> showMsg;  // PENDING(AchievementSystem)
};

}  // namespace Game
