/*
 * Pays out the rewards that consist of one value and builds the row that shows each. OnGetReward
 * passes the value held by the object to the system that keeps it, mostly PlayerSystem, and
 * GetItemShow wraps the same value in a single row. Gold and experience go through a helper that
 * adds the VIP bonus, so payment and display use the same sum. Neither method changes the reward
 * object, so calling OnGetReward twice pays twice.
 */
#include "game/items/rewards/amount_rewards.h"

#include "framework/core/log/game_log.h"
#include "game/engagement/achievement_system.h"
#include "game/progression/player_system.h"
#include "game/services/statistics_system.h"
#include "game/shop/month_card_system.h"
#include "game/shop/vip_system.h"

namespace Game {
namespace {

/// The reason for a gain of soul, as analytics know it.
const char* SoulSource(RewardFrom from) {
    // Only the sources listed have a reason of their own; a new RewardFrom value falls to the
    // default until it gets a case here.
    switch (from) {
        case RewardFrom::Gift:
            return "store_giftpack";
        case RewardFrom::Day7:
            return "sign_daily";
        case RewardFrom::Recruit:
            return "sign_recruit";
        case RewardFrom::HellWay:
            return "honor_road";
        case RewardFrom::RankList:
            return "ranking";
        case RewardFrom::MonthCard:
            return "golden_card";
        case RewardFrom::PlayerLevelGift:
            return "sign_upgrade";
        case RewardFrom::PVPChest:
            return "pvp_open";
        case RewardFrom::PVPSeason:
            return "pvp_trophy";
        case RewardFrom::PVPRoad:
            return "pvp_season";
        default:
            return "";
    }
}

}  // namespace

void SoulReward::OnGetReward() {
    // The first four arguments of AddCurrency are, in order, soul, gold, mithril ore and medals,
    // as the calls in this group of rewards show. A swapped position would compile and pay the
    // wrong currency.
    PlayerSystem::Instance().AddCurrency(soul, 0, 0, 0, true, SoulSource(from));
}

ItemShows SoulReward::GetItemShow() const {
    return {ItemShow::CreateItemShowBySoul(soul)};
}

void DemonGoldReward::InitReward(const RewardInfo& rewardInfo) {
    gold = rewardInfo.gold;
    isUseVipAddPercent = rewardInfo.isUseVipAddPercent;
}

// The VIP system returns the extra gold, not the new total. For 100 gold and an extra of 20 the
// result is 120, or 100 when the flag is off. It is asked again on every call.
int DemonGoldReward::goldFinaly() const {
    return isUseVipAddPercent ? gold + VipSystem::Instance().GetVipDemonGold(gold) : gold;
}

void DemonGoldReward::OnGetReward() {
    PlayerSystem::Instance().AddCurrency(0, goldFinaly(), 0, 0);
}

ItemShows DemonGoldReward::GetItemShow() const {
    return {ItemShow::CreateItemShowByGold(goldFinaly())};
}

void MithrilOreReward::OnGetReward() {
    PlayerSystem::Instance().AddCurrency(0, 0, mithrilOre, 0);
}

ItemShows MithrilOreReward::GetItemShow() const {
    return {ItemShow::CreateItemShowByMithrilOre(mithrilOre)};
}

void ExpReward::InitReward(const RewardInfo& rewardInfo) {
    exp = rewardInfo.exp;
    isUseVipAddPercent = rewardInfo.isUseVipAddPercent;
}

// Same rule as goldFinaly: GetVipExp gives only the addition, so 50 with an addition of 5 comes to
// 55.
int ExpReward::expFinaly() const {
    return isUseVipAddPercent ? exp + VipSystem::Instance().GetVipExp(exp) : exp;
}

void ExpReward::OnGetReward() {
    // Takes the amount of experience to add, not a level.
    PlayerSystem::Instance().TryLevelUp(expFinaly());
}

ItemShows ExpReward::GetItemShow() const {
    return {ItemShow::CreateItemShowByExp(expFinaly())};
}

void VipCountReward::OnGetReward() {
    VipSystem::Instance().TryLevelUp(vipCount);
}

ItemShows VipCountReward::GetItemShow() const {
    return {ItemShow::CreateItemShowByVipCount(vipCount)};
}

void MedalReward::OnGetReward() {
    PlayerSystem::Instance().AddCurrency(0, 0, 0, medal);
}

ItemShows MedalReward::GetItemShow() const {
    return {ItemShow::CreateItemShowByMedal(medal)};
}

void DivineSkillPointReward::OnGetReward() {
    PlayerSystem& player = PlayerSystem::Instance();
    // The current count and the running total both rise by the same amount: with 2 current, 10 in
    // total and a reward of 3, they become 5 and 13. Statistics and achievements receive only the
    // gain of 3, not the new count.
    player.SetDivineSkillCount(player.divineSkillCount() + skillPoint);
    player.SetDivineSkillTotalCount(player.divineSkillTotalCount() + skillPoint);
    StatisticsSystem::Instance().UpdateData(StatisticsType::DivineSkillPoint, skillPoint);
    AchievementSystem::Instance().UpdateAchievement(AchievementSubType::AchievementGetDivineSkillPoint, {skillPoint});
}

ItemShows DivineSkillPointReward::GetItemShow() const {
    return {ItemShow::CreateItemShowByType(ItemShowType::DivineSkillPoint, Quality::Green, skillPoint)};
}

void PVPRoadPointReward::OnGetReward() {
    // Just the unlocking of the high road has its own source; every other origin is booked as a
    // task.
    const auto source = from == RewardFrom::PVPRoadUnlockHigh ? PVPRoadCountFrom::UnlockHigh : PVPRoadCountFrom::Task;
    PlayerSystem::Instance().TryAddPVPRoadCount(pvpRoadCount, source);
}

ItemShows PVPRoadPointReward::GetItemShow() const {
    return {ItemShow::CreateItemShowByType(ItemShowType::PVPRoadCount, Quality::Green, pvpRoadCount)};
}

void AlloyReward::OnGetReward() {
    PlayerSystem& player = PlayerSystem::Instance();
    // Current and total count are separate values and have to be raised together, as with the
    // divine skill points.
    player.SetAlloyCount(player.alloyCount() + alloyCount);
    player.SetTotalAlloyCount(player.totalAlloyCount() + alloyCount);
}

ItemShows AlloyReward::GetItemShow() const {
    return {ItemShow::CreateItemShowByAlloyCount(alloyCount)};
}

void MonthCardReward::OnGetReward() {
    // The marker for "no card" must not reach the cast below, which would turn it into a
    // MonthCardType.
    if (monthCard == RewardInfo::kNoMonthCard) return;
    MonthCardSystem::Instance().ActiveMonthCard(static_cast<MonthCardType>(monthCard));
}

ItemShows MonthCardReward::GetItemShow() const {
    return {ItemShow::CreateItemShowByType(ItemShowType::MonthCard_Week, Quality::Purple, 1)};
}

void RankListScoreReward::OnGetReward() {
    PlayerSystem& player = PlayerSystem::Instance();
    // Adds to the score the player already has; the log line reports the gain, not the new score.
    player.SetRankListScore(player.rankListScore() + rankListScore);
    GameLog::LogFormat("排行榜系统上传玩家数据--->>>玩家排行榜赛季积分发生变化：领取积分奖励增加{0}分", rankListScore);
}

ItemShows RankListScoreReward::GetItemShow() const {
    return {ItemShow::CreateItemShowByType(ItemShowType::RankListScore, Quality::Green, rankListScore)};
}

}  // namespace Game
