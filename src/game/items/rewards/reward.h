#pragma once

#include <vector>

#include "game/items/rewards/amount_rewards.h"
#include "game/items/rewards/random_rewards.h"

namespace Game {

/// All that one reward id grants. Its draws are made when it is built. It does not know whether it has been claimed:
/// each call grants again.
class Reward final : public Object {
public:
    /// Null for an unknown id, and for a row whose text is empty or cannot be read.
    static Ptr<Reward> CreateReward(int rewardId, RewardFrom from);
    /// As `CreateReward`, but a column that names no reward (0 or below) quietly gives null.
    static Ptr<Reward> CreateRewardIfAny(int rewardId, RewardFrom from);

    /// These three grant, and return the reward itself.
    Ptr<Reward> GetReward();
    Ptr<Reward> GetRewardNoItemReward();
    Ptr<Reward> GetRewardNoGoldNoExp();

    /// The rows shown beforehand, in which a drawn piece of equipment stays hidden.
    ItemShows GetAllItemShow() const;
    ItemShows GetAllItemShowOnGet() const;

    int rewardId = 0;
    /// The kinds below, in the order in which they are granted and shown.
    std::vector<Ptr<RewardBase>> rewards;

    Ptr<ItemReward> itemReward;
    Ptr<SkinReward> skinReward;
    Ptr<PetSkinReward> petSkinReward;
    Ptr<HeadReward> headReward;
    Ptr<RoleGarnisherReward> roleGarnisherReward;
    Ptr<SoulReward> soulReward;
    Ptr<DemonGoldReward> demonGoldReward;
    Ptr<MithrilOreReward> mithrilOreReward;
    Ptr<ExpReward> expReward;
    Ptr<VipCountReward> vipCountReward;
    Ptr<MedalReward> medalReward;
    Ptr<DivineSkillPointReward> divineSkillPointReward;
    Ptr<PVPRoadPointReward> pvpRoadPointReward;
    Ptr<AlloyReward> alloyReward;
    Ptr<MonthCardReward> monthCardReward;
    Ptr<RankListScoreReward> rankListScoreReward;

private:
    void Init(const RewardInfo& rewardInfo, RewardFrom from);
    void GrantExcept(const std::vector<Ptr<RewardBase>>& skipped);
    ItemShows CollectRows(ItemShows (RewardBase::*rowsOf)() const) const;
};

}  // namespace Game
