/*
 * Describes four battle tables to reflection; they share only the base SQLData and do not build on
 * each other.
 */
#include "game/data/config/battle_data.h"

#include "engine/core/reflection.h"

namespace Game {

// With percent at 0.25 a theme is drawn one time in four when its turn comes.
TORVEX_TYPE(BattleFunData, SQLData, name, args, type, percent);

TORVEX_TYPE(BattleGuideData, SQLData, battleGuideId, guide, steps, reward);

TORVEX_TYPE(BattleSupplyData, SQLData, type, subType, args, prefabName, icon);

TORVEX_TYPE(GameEggData, SQLData, gameEggId, quality, name, rewardId, chapter, type);

}  // namespace Game
