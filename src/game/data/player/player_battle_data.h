#pragma once

#include <string>

#include "framework/data/sql_data.h"
#include "game/namespace.h"

namespace Game {

/// The once-only drops that a monster has given.
struct PlayerMonsterDropData : SQLData {
    int monsterId = 0;
    std::string drops;     // DropPackageData ids joined by "_"
    bool isDrop1 = false;  // its first-kill drops have been given
};

/// A hidden collectible that has been found.
struct PlayerGameEggData : SQLData {
    int gameEggId = 0;
};

/// A once-only reward that has been picked up in a scene.
struct PlayerOneTimeRewardData : SQLData {
    int rewardId = 0;
};

/// The items of a won level's reward, stored with the win and paid as its battle is left, or at the next start when the
/// game ended before. A row is deleted in the write that pays it.
struct PlayerOwedRewardData : SQLData {
    int levelId = 0;
    int rewardId = 0;  // RewardData id
};

/// Nothing reads or writes this table.
struct PlayerTriggerItemOnce : SQLData {
    int itemId = 0;
};

/// A battle tutorial that has been finished.
struct PlayerBattleGuideData : SQLData {
    int battleGuideId = 0;
};

}  // namespace Game
