/*
 * Opens a chest that draws several rewards from weighted groups. The constructor reads weights,
 * reward ids and the number of draws from the chest's row and builds all rewards, so what each
 * contains is settled before any opening. TryUse picks a group by weight, takes a reward out of
 * that group's pool, and after the last draw refills the pools, reports the opening and grants the
 * results. The compensation in a result is worked out before granting, because it depends on what
 * the player owned until then.
 */
#include "game/items/skin_chest_info.h"

#include <algorithm>

#include "engine/base/number_text.h"
#include "engine/base/text.h"
#include "framework/core/collections/random_choice.h"
#include "framework/core/text/splite_key.h"
#include "game/data/config/common_data.h"
#include "game/data/config/skin_data.h"
#include "game/data/player/player_cache_data.h"
#include "game/data/player_tag_system.h"
#include "game/engagement/task_system.h"
#include "game/items/backpack/backpack_system.h"
#include "game/items/chest_row.h"
#include "game/items/rewards/reward.h"
#include "game/pets/pet_system.h"
#include "game/progression/player_system.h"
#include "game/services/analytics.h"
#include "game/services/statistics_system.h"
#include "game/shop/deal_shop_system.h"
#include "game/startup/common_system.h"

namespace Game {
namespace {

/// A skin that is already owned is worth this fraction of its price.
constexpr int kCompensationDivisor = 50;

// Looks at the first role skin, and at the first pet skin only if the reward has no role skin. A
// skin not yet owned gives 0.
int PriceOfOwnedSkin(const Reward& reward) {
    if (const auto& skins = reward.skinReward->items; !skins.empty()) {
        return PlayerSystem::Instance().IsUnlockRoleSkin(skins.front()->ID) ? skins.front()->price : 0;
    }
    if (const auto& petSkins = reward.petSkinReward->items; !petSkins.empty()) {
        return PetSystem::Instance().IsUnLockSkin(petSkins.front()->ID) ? petSkins.front()->price : 0;
    }
    return 0;
}

/// What an owned skin pays back in whole units, rounded down.
int CompensationOfOwnedSkin(const Reward& reward) {
    // Integer division: a price of 680 gives 13, and a price of 49 gives 0.
    return PriceOfOwnedSkin(reward) / kCompensationDivisor;
}

std::vector<Ptr<Reward>> CreateRewards(std::string_view ids) {
    std::vector<Ptr<Reward>> rewards;
    for (const std::string& id : Split(ids, SpliteKey::splite1)) {
        // Ids that yield no reward are skipped, so the list can be shorter than the text, or
        // empty.
        if (const auto reward = Reward::CreateReward(ToInt(id), RewardFrom::Chest)) rewards.push_back(reward);
    }
    return rewards;
}

void ReportOpening() {
    StatisticsSystem::Instance().UpdateData(StatisticsType::DealChestCount, 1);
    TaskSystem::Instance().UpdateTask(TaskSubType::OpenDealChestBox, {1});
    Analytics::Report("treasure", {{"open_it", "1"}});
}

// Items from all draws go to the backpack in a single call. Each reward is then granted without
// its items, which would otherwise be added twice.
void Grant(const std::vector<SkinChestGroupResult>& results) {
    BackPackSystem::Items items;
    for (const SkinChestGroupResult& result : results) {
        const BackPackSystem::Items& drawn = result.reward->itemReward->items;
        items.insert(items.end(), drawn.begin(), drawn.end());
        result.reward->GetRewardNoItemReward();
    }
    if (!items.empty()) BackPackSystem::Instance().TryAddItem(items);
}

}  // namespace

// Must be built before the reward is granted; afterwards a new skin would count as owned and show
// a compensation. `reward` must not be null.
SkinChestGroupResult::SkinChestGroupResult(Ptr<Reward> reward)
    : reward(reward), price(static_cast<float>(CompensationOfOwnedSkin(*reward))) {}

SkinChestInfo::SkinChestInfo(int id) : DealChestInfo(id) {
    // ReadGroups can fail after it has set `count` and filled some groups, so both are put back.
    // IsOpenable relies on the empty list.
    if (const std::string fault = ReadGroups(); !fault.empty()) {
        RefuseChest(id, fault);
        groups.clear();
        count = 0;
    }
}

std::string SkinChestInfo::ReadGroups() {
    const DealChestData& row = *basicData;
    const std::optional<int> draws = ParseInt(row.args3);
    if (!draws || *draws < 1) return Format("its draws \"{0}\" (args3) are no whole number above 0", row.args3);
    count = *draws;
    if (row.args1.empty()) return "it has no groups (args1)";

    const std::vector<std::string> weights = Split(row.args1, SpliteKey::splite1);
    // `args2` has two levels: splite4 parts the groups, and CreateRewards then parts the ids of
    // one group by splite1. Groups beyond the number of weights are ignored.
    const std::vector<std::string> rewardIds = Split(row.args2, SpliteKey::splite4);
    if (rewardIds.size() < weights.size()) {
        return Format("it has {0} weights (args1) but {1} groups of rewards (args2)", weights.size(), rewardIds.size());
    }
    for (std::size_t i = 0; i < weights.size(); ++i) {
        const std::optional<int> weight = ParseInt(weights[i]);
        if (!weight || *weight < 0)
            return Format("the weight \"{0}\" of group {1} (args1) is below 0 or no whole number", weights[i], i);
        // A group whose rewards all failed to load is still added, so that its index stays equal
        // to its place in the row. `rewardsRandom` starts as a copy of `rewards`.
        groups.push_back({static_cast<int>(i), *weight, CreateRewards(rewardIds[i])});
    }
    const bool canDraw = std::ranges::any_of(
        groups, [](const SkinChestGroup& group) { return group.weight > 0 && !group.rewards.empty(); });
    return canDraw ? "" : "no group with a weight has a reward (args1, args2)";
}

std::vector<SkinChestGroupResult> SkinChestInfo::TryUse() {
    std::vector<SkinChestGroupResult> results;
    if (!IsOpenable()) return results;

    bool hasHitFirstGroup = false;
    for (int draw = 1; draw <= count; ++draw) {
        // Only the first draw can be forced to group 0. That choice ignores the group's weight, so
        // even a weight of 0 can come up this way.
        const int index = draw == 1 && IsFirstGroupDue() ? 0 : PickGroup();
        // Happens once no weighted group has rewards left: 10 draws over 6 rewards give at most 6
        // results.
        if (index < 0) break;

        const Ptr<Reward> reward = ListEx::Random(groups[index].rewardsRandom);
        results.emplace_back(reward);
        std::erase(groups[index].rewardsRandom, reward);
        GameLog::LogFormat("第{0}次：随机到了组：{1}，id={2},移除id={3}", draw, index, reward->rewardId,
                           reward->rewardId);
        // Set by any draw that falls on group 0, whether forced or by chance.
        hasHitFirstGroup |= index == 0;
    }
    // Without the refill, the next opening would start with the pools this one left behind, and
    // IsFirstGroupDue could choose an empty one.
    for (SkinChestGroup& group : groups) {
        group.Reset();
    }

    DealShopSystem::Instance().UpdateUseCount(hasHitFirstGroup);
    ReportOpening();
    Grant(results);
    PlayerTagSystem::Instance().PostPlayerTag({PlayerTagDataObject::NewOne(PlayerTagField::openSkinChestCount, {1})});
    return results;
}

// Pools are not used up and the first-group rule is left out, so a group with a single reward can
// be counted several times. Counts are added to what `dic` already holds.
void SkinChestInfo::TryUseSimulation(OrderedMap<int, int>& dic) const {
    for (int draw = 0; draw < count; ++draw) {
        if (const int index = PickGroup(); index >= 0) ++dic[index];
    }
}

int SkinChestInfo::PickGroup() const {
    std::vector<int> weights;
    weights.reserve(groups.size());
    for (const SkinChestGroup& group : groups) {
        // An empty group gets weight 0 instead of being left out, because the position in
        // `weights` is the group index. Weights 70, 20, 10 with group 1 empty become 70, 0, 10,
        // and a result of 2 still means group 2.
        weights.push_back(group.rewardsRandom.empty() ? 0 : group.weight);
    }
    return IntEx::RandomWeight(weights);
}

bool SkinChestInfo::IsFirstGroupDue() const {
    const Ptr<PlayerCacheData> openings = DealShopSystem::Instance().cacheData();
    const Ptr<CommonData> common = CommonSystem::Instance().commonData;
    // Without cache or common data the draw is an ordinary one. The checks on the first group keep
    // TryUse from drawing out of an empty pool.
    return openings && common && ToInt(openings->value1) == common->skinChestCount && !groups.empty() &&
           !groups.front().rewards.empty();
}

}  // namespace Game
