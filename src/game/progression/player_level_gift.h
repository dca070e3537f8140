#pragma once

#include <vector>

#include "engine/core/object.h"
#include "framework/core/collections/sort_util.h"
#include "game/namespace.h"

namespace Game {

class Reward;
struct LevelGiftPackageData;
struct PlayerLevelGiftPackageData;

/// The gift for reaching a player level, which is claimed once.
class PlayerLevelGift final : public Object, public ISortable {
public:
    /// Records the gift as earned when the player already has its level.
    explicit PlayerLevelGift(Ptr<LevelGiftPackageData> data);

    /// The row that records a gift as earned and not yet claimed.
    static Ptr<PlayerLevelGiftPackageData> NewRow(const LevelGiftPackageData& data);

    const Ptr<LevelGiftPackageData>& data() const { return data_; }
    const Ptr<Reward>& reward() const { return reward_; }
    bool isGetReward() const;
    bool IsShowGetRewardButton() const;
    bool IsOverLevel() const;
    /// The screen offers this only while the gift is earned and unclaimed.
    void GetReward();

    /// The gift's level.
    std::vector<int> sortBy() const override;

private:
    Ptr<PlayerLevelGiftPackageData> FindRow() const;

    Ptr<LevelGiftPackageData> data_;
    Ptr<Reward> reward_;
};

}  // namespace Game
