#pragma once

#include <optional>
#include <string>

#include "engine/base/ordered_map.h"
#include "framework/core/services/singleton.h"
#include "game/data/enums/pvp_enums.h"
#include "game/namespace.h"

namespace Game {

/// A ranking reward that waits to be shown.
struct RankRewardInfo {
    KeyType type = KeyType::Score_Person_Class;
    std::string rank;
    int rewardId = 0;
    int seasonId = 0;
};
using RankRewardCache = OrderedMap<KeyType, RankRewardInfo>;

/// The leaderboards, and the player's entry in them.
class RankListSystem final : public Singleton<RankListSystem> {
public:
    void UploadPlayerInfo2Server(const Callback<void(bool)>& = nullptr) {}  // PENDING(RankListSystem)
    void TryUploadPlayerInfo2ServerOnCombatChanged() {}                     // PENDING(RankListSystem)
    /// The callback hears whether a season has begun.
    void IsSeasonStart(const Callback<void(bool)>& callBack) { callBack(false); }  // PENDING(RankListSystem)

    // The rewards paid out since the lobby last showed them; none before the lists are read.
    std::optional<RankRewardCache> seasonRewardCacheData;  // PENDING(RankListSystem)
    std::optional<RankRewardCache> dailyRewardCacheData;   // PENDING(RankListSystem)
    std::optional<RankRewardCache> weeklyRewardCacheData;  // PENDING(RankListSystem)
};

}  // namespace Game
