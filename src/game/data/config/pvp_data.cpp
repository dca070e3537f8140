/*
 * Registers the columns of the PVP tables, from match rules and ranks to season rewards and
 * opponent templates.
 */
#include "game/data/config/pvp_data.h"

#include "engine/core/reflection.h"

namespace Game {

TORVEX_TYPE(PVPData, SQLData, winCup, loseCup, reward1, reward2, winRateConfig, levelConfig, scoreConfig, buffAdd,
            buffAddTime, maxPvpEnterCount, maxChestCount, monthCardConfig, chestBoxCount, MaxChestBoxCount, chestBoxBuy,
            battlePointsConfig, monsterDangerFac, weaponSwitchConfig, damageAdd);

// Both cup bounds are inclusive, so a rank that ends at 99 needs its neighbour to start at 100, or
// one count fits two rows.
TORVEX_TYPE(PVPRankData, SQLData, rootRank, rank, minCup, maxCup, isReduceRank, isReset, reward);

TORVEX_TYPE(PVPRoadData, SQLData, season, level, needCount, reward1, reward2);

// Place 50 still falls to reward4, place 51 to reward5.
TORVEX_TYPE(RankListData, SQLData, keyType, rankType, teamType, rangeType, reward1, reward2, reward3, reward4, reward5,
            reward6, reward7, isDailyReward);

TORVEX_TYPE(PVPAIData, SQLData, intensity, levelOffset, rank, skin, meleeSkin, pet, petSkin, combatOffset);

TORVEX_TYPE(PVPAIRandomData, SQLData, minLevel, maxLevel, intensityWeight);

}  // namespace Game
