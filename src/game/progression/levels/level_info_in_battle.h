#pragma once

#include <vector>

#include "game/data/config/level_data.h"

namespace Game {

class Reward;
class StarTask;

/// A level as the player sees it: whether it is open, its goals and what it pays.
class LevelInfoInBattle final : public Object {
public:
    explicit LevelInfoInBattle(Ptr<LevelData> data);

    /// Switches to the reward of later clears.
    void UpdateLevelReward();

    Ptr<LevelData> levelData;
    int starCount = 0;
    /// For display: they are never started.
    std::vector<Ptr<StarTask>> starTask;
    /// Either may be null.
    Ptr<Reward> reward;
    Ptr<Reward> rewardTips;
    bool isUnlock = false;
    bool isPass = false;
};

}  // namespace Game
