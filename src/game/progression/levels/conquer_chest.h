#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/core/object.h"
#include "game/data/enums/role_enums.h"

namespace Game {

struct DealChestData;

struct ConquerChest_Reward {
    ConquerChest_Reward() = default;
    /// From "rewardId_weight".
    explicit ConquerChest_Reward(std::string_view args);

    int rewardId = 0;
    int weight = 0;
};

/// What a chest holds for the players of one rank and range of levels, both ends included.
struct ConquerChestInfoLevel {
    ConquerChestInfoLevel() = default;
    /// From "rank_minLevel_maxLevel|reward@reward...".
    explicit ConquerChestInfoLevel(std::string_view args);

    RoleRank rank = RoleRank::Soldier;
    int minLevel = 0;
    int maxLevel = 0;
    std::vector<ConquerChest_Reward> rewards;
};

/// A chest of the conquer mode, read from its row. A text that lacks a piece throws std::out_of_range.
struct ConquerChestInfo final : Object {
    ConquerChestInfo() = default;
    explicit ConquerChestInfo(Ptr<DealChestData> data);

    /// Draws a reward for the player's rank and level; 0 when the chest holds none for them.
    int GetRewardID() const;

    DateTime targetTime;
    Ptr<DealChestData> dealChestData;
    int weight = 0;
    std::string icon;
    std::vector<ConquerChestInfoLevel> levels;
};

}  // namespace Game
