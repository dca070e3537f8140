#pragma once

#include <string_view>

#include "engine/core/object.h"
#include "game/data/config/pvp_data.h"
#include "game/namespace.h"

namespace Game {

class Reward;

/// One cup tier of a rank: its reward can be taken once the season's best cups reach `minCup`.
struct PVPSeasonRewardInfo final : Object {
    /// From "min cups_max cups_reward id_is special"; missing or unreadable numbers read as 0.
    PVPSeasonRewardInfo(Ptr<PVPRankData> data, std::string_view config);

    /// The season's best cups have reached the tier.
    bool CanGet() const;
    /// A reward of this id has been taken in the tier's rank.
    bool IsGet() const;
    /// The bundle shown for the tier, made on first read and kept.
    const Ptr<Reward>& reward();

    int minCup = 0;
    int maxCup = 0;
    int rewardId = 0;
    /// Shown larger on the road.
    bool isSpecial = false;
    Ptr<PVPRankData> data;

private:
    Ptr<Reward> reward_;
};

}  // namespace Game
