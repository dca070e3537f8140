/*
 * Describes the PVP rows to reflection, and builds and repairs the player's standing so that tier
 * and rank are both set.
 */
#include "game/data/player/player_pvp_data.h"

#include "engine/core/reflection.h"

namespace Game {

TORVEX_TYPE(PlayerP2PData, SQLData, maxCup, maxCupHistory, cup, rootRank, rank, winRate, winStreak, maxWinStreak,
            winSeesion, totalSession, battlePoints, battleCount, chestGetCount, chestInfo, isGetChest);

std::vector<Ptr<PlayerP2PData>> PlayerP2PData::Default() {
    const auto row = New<PlayerP2PData>();
    row->rootRank = PVPRootRank::R1;
    row->rank = PVPRank::R1;
    return {row};
}

bool PlayerP2PData::DataDetection() {
    // Both checks are stored before the repair, because afterwards the fields no longer show what
    // was missing. With a tier set but no rank, only rank becomes R1 and the result is true.
    const bool lacksTier = rootRank == PVPRootRank{};
    const bool lacksRank = rank == PVPRank{};
    if (lacksTier) rootRank = PVPRootRank::R1;
    if (lacksRank) rank = PVPRank::R1;
    return lacksTier || lacksRank;
}

TORVEX_TYPE(PlayerP2PRewardData, SQLData, rootRank, rank, reward);

TORVEX_TYPE(PlayerPVPRoadData, SQLData, season, level, isUnlockHigh, isReward1, isReward2);

TORVEX_TYPE(PlayerRankListData, SQLData, seasonId, isDone);

}  // namespace Game
