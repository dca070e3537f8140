/*
 * Turns a row of reward configuration into an object that can be shown and granted. CreateReward
 * finds the row, parses its JSON and lets Init build one object for each kind, which makes its
 * draws at that point. Showing and granting then loop over the same `rewards` list, so the rows
 * describe the very objects that are handed out.
 */
#include "game/items/rewards/reward.h"

#include <algorithm>

#include "framework/core/files/json_extends.h"
#include "framework/core/log/game_log.h"
#include "game/data/config/reward_data.h"
#include "game/data/data_system.h"

namespace Game {

TORVEX_STRUCT(ItemRewardXXX, id, count, args);
TORVEX_STRUCT(XXXRewardInfo, type, rewardList, isRandom, randomCount);
TORVEX_STRUCT(RewardInfo, itemReward, skinReward, petSkinReward, headReward, roleGarnisherReward, soul, gold,
              mithrilOre, exp, vipCount, isUseVipAddPercent, medal, skillPoint, pvpRoadCount, rankListScore, alloyCount,
              monthCard);

namespace {

constexpr std::string_view kGrantedMessage = "领取了奖励id = {0}的奖励";

// Empty text and broken JSON both give nullopt, but only broken JSON is logged. Exceptions other
// than JsonError pass through to the caller.
std::optional<RewardInfo> ReadRewardInfo(const RewardData& row) {
    if (row.reward.empty()) return std::nullopt;
    try {
        return StringEx::ToObject<RewardInfo>(row.reward);
    } catch (const JsonError& error) {
        Log::Error(Format("RewardData {0}: {1}", row.ID, error.what()));
        return std::nullopt;
    }
}

// These strings go out as the "get_way" attribute, so changing one splits the figures for that
// source. MonthCard and the values from PlayerLevelGift on share the default.
const char* SkinSource(RewardFrom from) {
    switch (from) {
        case RewardFrom::Gift:
            return "libao";
        case RewardFrom::Day7:
            return "qiandao";
        case RewardFrom::Recruit:
            return "recruit";
        case RewardFrom::Chest:
            return "mizang";
        case RewardFrom::HellWay:
            return "hellroad";
        case RewardFrom::RedeemCode:
            return "redeemcode";
        case RewardFrom::RankList:
            return "ranklist";
        case RewardFrom::Other:
            return "other";
        default:
            return "unknow";
    }
}

}  // namespace

std::string RewardBase::GetFromString(const std::string& name) const {
    const std::string text = DictionaryUtil::AppendPairJson({{"skin_name", name}, {"get_way", SkinSource(from)}});
    GameLog::LogFormat("打点--->>>皮肤获得：{0}", text);
    return text;
}

// Two calls with one id build separate objects, and their draws may differ.
Ptr<Reward> Reward::CreateReward(int rewardId, RewardFrom from) {
    const auto row =
        DataSystem::GetConfigTable<RewardData>()->Where([&](const RewardData& data) { return data.ID == rewardId; });
    if (!row) {
        GameLog::LogErrorFormat("没有找到id={0}的奖励，检查数据库配置", rewardId);
        return nullptr;
    }
    const std::optional<RewardInfo> info = ReadRewardInfo(*row);
    if (!info) return nullptr;

    const auto reward = New<Reward>();
    reward->rewardId = rewardId;
    reward->Init(*info, from);
    return reward;
}

// An id of 0 returns null without a log line, while an id of 7 that has no row is logged as an
// error by CreateReward.
Ptr<Reward> Reward::CreateRewardIfAny(int rewardId, RewardFrom from) {
    return rewardId < 1 ? nullptr : CreateReward(rewardId, from);
}

void Reward::Init(const RewardInfo& rewardInfo, RewardFrom from) {
    // Stores one object twice, in its typed field and in `rewards`. GrantExcept relies on this to
    // recognise a kind by its pointer. Init must run once for a reward, since a second run would
    // append every kind again.
    const auto add = [&]<class Kind>(Ptr<Kind>& kind) {
        kind = New<Kind>(from);
        kind->InitReward(rewardInfo);
        rewards.push_back(kind);
    };
    // The order of these calls is the order of granting and of the rows. Each kind is added even
    // if the row gives it nothing, so callers can use the typed fields without a null check.
    add(itemReward);
    add(skinReward);
    add(petSkinReward);
    add(headReward);
    add(roleGarnisherReward);
    add(soulReward);
    add(demonGoldReward);
    add(mithrilOreReward);
    add(expReward);
    add(vipCountReward);
    add(medalReward);
    add(divineSkillPointReward);
    add(pvpRoadPointReward);
    add(alloyReward);
    add(monthCardReward);
    add(rankListScoreReward);
}

Ptr<Reward> Reward::GetReward() {
    GrantExcept({});
    GameLog::LogFormat(kGrantedMessage, rewardId);
    return this;
}

Ptr<Reward> Reward::GetRewardNoItemReward() {
    GrantExcept({itemReward});
    GameLog::LogFormat(kGrantedMessage, rewardId);
    return this;
}

// The caller has to deal with the gold and experience itself; the other 14 of the 16 kinds are
// granted here.
Ptr<Reward> Reward::GetRewardNoGoldNoExp() {
    GrantExcept({demonGoldReward, expReward});
    return this;
}

ItemShows Reward::GetAllItemShow() const {
    return CollectRows(&RewardBase::GetItemShow);
}

ItemShows Reward::GetAllItemShowOnGet() const {
    return CollectRows(&RewardBase::GetItemShowOnGet);
}

void Reward::GrantExcept(const std::vector<Ptr<RewardBase>>& skipped) {
    for (const Ptr<RewardBase>& kind : rewards) {
        // There is no IsGetItemShow check, so OnGetReward also runs for kinds with nothing to give
        // and has to cope with that.
        if (std::ranges::count(skipped, kind) == 0) kind->OnGetReward();
    }
}

// A call through a pointer to a virtual method still reaches the override, so one loop serves both
// sorts of rows.
ItemShows Reward::CollectRows(ItemShows (RewardBase::*rowsOf)() const) const {
    ItemShows rows;
    for (const Ptr<RewardBase>& kind : rewards) {
        if (kind->IsGetItemShow()) std::ranges::copy(((*kind).*rowsOf)(), std::back_inserter(rows));
    }
    return rows;
}

}  // namespace Game
