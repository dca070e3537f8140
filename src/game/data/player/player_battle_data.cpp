/*
 * Describes six tables of battle progress to reflection, naming for each row type its base SQLData
 * and the fields it adds.
 */
#include "game/data/player/player_battle_data.h"

#include "engine/core/reflection.h"

namespace Game {

TORVEX_TYPE(PlayerMonsterDropData, SQLData, monsterId, drops, isDrop1);

TORVEX_TYPE(PlayerGameEggData, SQLData, gameEggId);

TORVEX_TYPE(PlayerOneTimeRewardData, SQLData, rewardId);

TORVEX_TYPE(PlayerOwedRewardData, SQLData, levelId, rewardId);

TORVEX_TYPE(PlayerTriggerItemOnce, SQLData, itemId);

TORVEX_TYPE(PlayerBattleGuideData, SQLData, battleGuideId);

}  // namespace Game
