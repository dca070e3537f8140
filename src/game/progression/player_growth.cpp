/*
 * Moves the player through levels and ranks and applies what follows from each step. TryLevelUp
 * adds experience, DoLevelUp turns it into levels one by one until the rank's last level, and from
 * there only TryRankUp leads on. A rank-up uses up items, changes the rank and opens the next
 * chapter with its higher level limit. LoadLevels must have run first, because the limit of each
 * rank comes from the map it fills. Both paths change the player's row, save it, and only then pay
 * rewards and tell the other systems.
 */
#include <stdexcept>

#include "engine/base/text.h"
#include "framework/core/events/event_center.h"
#include "framework/core/files/json_extends.h"
#include "framework/core/log/game_log.h"
#include "framework/core/text/splite_key.h"
#include "framework/core/text/string_ex.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/ui/red_dot/red_dot_tree.h"
#include "game/data/config/common_data.h"
#include "game/data/config/level_data.h"
#include "game/data/config/role_data.h"
#include "game/data/config/shop_data.h"
#include "game/data/data_system.h"
#include "game/data/event_id.h"
#include "game/data/player/player_level_data.h"
#include "game/data/player/player_shop_data.h"
#include "game/data/player_tag_system.h"
#include "game/engagement/achievement_system.h"
#include "game/engagement/red_dot_conditions.h"
#include "game/engagement/task_system.h"
#include "game/items/item_system.h"
#include "game/items/need_consumed_items.h"
#include "game/items/rewards/reward.h"
#include "game/progression/chapter_system.h"
#include "game/progression/level_system.h"
#include "game/progression/player_level_gift.h"
#include "game/progression/player_system.h"
#include "game/progression/role/role_system.h"
#include "game/progression/unlock_function_system.h"
#include "game/progression/vigor_system.h"
#include "game/services/account/account_system.h"
#include "game/services/analytics.h"
#include "game/services/statistics_system.h"

namespace Game {
namespace {

// No rank-up leads on from this rank, and nextRank stays on it.
constexpr RoleRank kLastRank = RoleRank::OldGod;
constexpr int kLevelsPerChapter = 10;
// The story level that must be passed before a rank-up, by its index in the chapter.
constexpr int kFirstChapterGateIndex = 7;
constexpr int kGateIndex = 13;

Ptr<CommonData> Tuning() {
    return DataSystem::GetConfigTable<CommonData>()->First();
}

// Searches by level alone, so a level number has to belong to one rank only. It throws instead of
// returning null, which lets callers use the row unchecked.
Ptr<RoleUpgradData> LevelRow(int level) {
    const auto row = DataSystem::GetConfigTable<RoleUpgradData>()->Where(
        [level](const RoleUpgradData& data) { return data.level == level; });
    if (!row) throw std::out_of_range(Format("RoleUpgradData has no row of level {0}", level));
    return row;
}

// Null when the level does not belong to that rank.
Ptr<RoleUpgradData> FindLevelRow(RoleRank rank, int level) {
    return DataSystem::GetConfigTable<RoleUpgradData>()->Where(
        [=](const RoleUpgradData& data) { return data.roleRank == rank && data.level == level; });
}

/// For reaching the level or, given a way, for the rank-up taken there.
float CombatScoreOf(const RoleUpgradData& row, RankType way = {}) {
    // The first number is the gain for the level itself, and a way's own number is its index. From
    // "50_100_200", reaching the level gives 50 and the way numbered 2 gives 200; a way beyond the
    // end of the list gives 0.
    const std::vector<float> gains = StringEx::ToFloatArray(row.combatScore, SpliteKey::splite1);
    return ToInt(way) < std::ssize(gains) ? gains.at(ToInt(way)) : 0;
}

// Takes the last open row in the order of the table, without comparing ids, so the chapters must
// be listed in rising order.
Ptr<ChapterData> LastOpenChapter() {
    const auto open =
        DataSystem::GetConfigTable<ChapterData>()->WhereList([](const ChapterData& row) { return row.isOpen; });
    return open.empty() ? nullptr : open.back();
}

bool HasPassedGate(int chapter) {
    const int index = chapter == 1 ? kFirstChapterGateIndex : kGateIndex;
    const auto gate = DataSystem::GetConfigTable<LevelData>()->Where(
        [=](const LevelData& row) { return row.chapter == chapter && row.index == index; });
    // A chapter without a gate level counts as not passed, which keeps IsRankUpConditionTrue
    // false.
    if (!gate) return false;

    const auto progress = LevelSystem::Instance().GetPlayerLevelData(gate->ID);
    return progress && progress->isPass;
}

/// An id that names no reward grants nothing.
Ptr<Reward> RewardOf(int id) {
    const auto reward = Reward::CreateReward(id, RewardFrom::Other);
    // An empty reward stands in for null, so callers can pay it or read its parts without a check.
    return reward ? reward : New<Reward>();
}

Ptr<Reward> DivineRewardOf(RankType way) {
    const std::vector<std::string> ids = Split(Tuning()->rankDivineRewards, SpliteKey::splite1);
    // Ways are numbered from 1 and the list from 0, so the way numbered 1 takes the first id. A
    // list that is too short throws std::out_of_range.
    return RewardOf(ToInt(ids.at(ToInt(way) - 1)));
}

// Reads the points without paying them, so that two ways can be compared.
int DivineSkillPointsOf(RankType way) {
    const auto points = DivineRewardOf(way)->divineSkillPointReward;
    return points ? points->skillPoint : 0;
}

void AppendNumber(std::string& list, int number) {
    // The separator goes only between numbers: 10 added to an empty text gives "10", and 20 after
    // it gives "10_20". The position of a number in the list therefore stays meaningful.
    if (!list.empty()) list += SpliteKey::splite1;
    list += std::to_string(number);
}

void PostTag(PlayerTagField field, const Value& before, const Value& after) {
    PlayerTagSystem::Instance().PostPlayerTag({PlayerTagDataObject::NewOne(field, {before, after})});
}

// The same step is reported to several services, each under its own event name.
void ReportLevel(int level) {
    using enum SDK::E_AnalyticsType;
    const std::string name = Format("level{0}", level);
    Analytics::Report("level_up", {{"level_id", name}});
    Analytics::Report("Level_up", FireBase);
    Analytics::Report("Levelup", AppsFlyer);
    Analytics::Report("j6bt4m", {{"level_id", name}}, Adjust);
    Analytics::Report("j6bt4m", Adjust);
}

void ReportRank(RoleRank rank, RankType way) {
    const char* wayName = way == RankType::Gold ? "normal1" : way == RankType::Diamond ? "epic" : "legendary";
    // Ranks outside this range are all reported as "rank1".
    const bool hasOwnName = rank >= RoleRank::Legend && rank <= RoleRank::MiddleGod;
    Analytics::Report("level_evolve",
                      {{"evolve_way", wayName}, {"evolve_rank", Format("rank{0}", hasOwnName ? ToInt(rank) : 1)}});
    Analytics::Report("Advanced", SDK::E_AnalyticsType::FireBase);
}

}  // namespace

void PlayerSystem::LoadLevels() {
    roleUpgradDatas_ = DataSystem::GetConfigTable<RoleUpgradData>()->All();
    // Cleared first so that loading again leaves no old limits behind.
    roleRankMaxLevelDic_.clear();
    for (const auto& row : roleUpgradDatas_) {
        // The row marked as rank-up is the last level of its rank. Should a rank have two such
        // rows, emplace keeps the first.
        if (row->isRankUp) roleRankMaxLevelDic_.emplace(row->roleRank, row->level);
    }

    playerLevelGifts_.clear();
    for (const auto& gift : DataSystem::GetConfigTable<LevelGiftPackageData>()->Rows()) {
        playerLevelGifts_.push_back(New<PlayerLevelGift>(gift));
    }
}

// Level

bool PlayerSystem::TryLevelUp(int addExp, bool updateSql, bool post) {
    // At the rank's last level experience is refused and not stored; the player has to rank up
    // first.
    if (level() == GetMaxLevel(rank())) {
        GameLog::LogFormat("已到此段位最大等级 段位：{0},等级:{1}, 经验值：{2}", rank(), level(), exp());
        return false;
    }
    if (addExp == 0 || level() >= GetOpenMaxLevel()) return false;

    // One gain can bring several levels, so the starting level is kept and the climb is announced
    // as a whole, for example from 20 to 23.
    const int from = level();
    playerData()->curExp += addExp;
    DoLevelUp();
    if (updateSql) UpdateSql();
    if (level() != from) AnnounceLevelUp(from, post);

    EventCenter::SendEvent(EventType::Battle, EventID::RoleExpChanged);
    StatisticsSystem::Instance().UpdateData(StatisticsType::Exp, addExp);
    UnlockFunctionSystem::Instance().TryUnlockFunction(UnlockType::PlayerLevel, std::to_string(level()));
    if (post) AccountSystem::Instance().TryUpdateAccountVersion();
    // True means that the experience was taken, not that a level was gained.
    return true;
}

/// A level's rewards may bring experience and so come back here, which is why each round reads the row anew.
void PlayerSystem::DoLevelUp() {
    while (level() != GetMaxLevel(rank())) {
        // What is left over stays for the next gain. If levels 5 and 6 need 100 and 150, a player
        // at level 5 with 270 ends at level 7 with 20.
        if (exp() < LevelRow(level())->needExp) return;
        GainLevel();
    }
    // Reached only at the rank's last level, where the remaining experience is dropped.
    SetExp(0);
    GameLog::LogFormat("已达到此段位最大等级 段位：{0},等级:{1}, 经验值：{2}", rank(), level(), exp());
}

void PlayerSystem::GainLevel() {
    // Looked up before anything changes, so a missing row throws while level and experience are
    // still intact.
    const auto reached = LevelRow(level() + 1);
    // Must come before the level changes: the price is that of the level being left, and
    // LevelRow(level()) would otherwise give the next one.
    playerData()->curExp -= LevelRow(level())->needExp;
    playerData()->curLevel = reached->level;
    AddBaseCombatScore(CombatScoreOf(*reached));
    // Saved before the rewards are paid, since a reward with experience re-enters the level-up
    // code and must find the new level and the reduced experience.
    UpdateSql();

    for (const int rewardId : {reached->rewardID2, reached->rewardID}) {
        // An id of 0 means that the level has no such reward.
        if (rewardId != 0) RewardOf(rewardId)->GetReward();
    }
    VigorSystem::Instance().TryAddVigor(Tuning()->levelUpVigorAddCount, 0, nullptr, false);
    // Uses the level reached in this round, because level() may already be higher after the
    // rewards.
    ReportLevel(reached->level);
}

void PlayerSystem::AddBaseCombatScore(float gain) {
    // Both scores take the same gain; they differ only by the percentages that ChangeDNAProperty
    // adds to the final one. The total is computed last, once both have grown.
    const auto row = playerData();
    row->baseCombatScore += gain;
    row->baseCombatScoreFinally += gain;
    row->totalCombat = RoleSystem::Instance().GetRoleCombatScore();
}

void PlayerSystem::AnnounceLevelUp(int from, bool post) {
    ItemSystem::Instance().TryLevelUpEquipments();
    GameLog::LogFormat("玩家从{0}升级到了{1}级", from, level());
    if (const auto change = RoleSystem::Instance().UpdateProperty(RolePropertyChangedType::LevelUp)) {
        EventCenter::SendEvent(EventType::Battle, EventID::RoleLevelChanged, *change);
    }
    TaskSystem::Instance().UpdateTask(TaskSubType::ReachLevel, {level()});
    UpdatePlayerLevelData(from, level());
    RedDotTree::UpdateRedDot("RedDotPlayerLevelGift");

    // Otherwise the climb is kept for TryPostLevel to send later.
    if (post) return PostTag(PlayerTagField::level, from, level());
    unpostedFromLevel_ = from;
    unpostedToLevel_ = level();
}

void PlayerSystem::TryPostLevel() {
    // Two equal values mean that nothing is waiting, so a second call in a row posts nothing.
    if (unpostedFromLevel_ < unpostedToLevel_) PostTag(PlayerTagField::level, unpostedFromLevel_, unpostedToLevel_);
    unpostedFromLevel_ = 0;
    unpostedToLevel_ = 0;
}

void PlayerSystem::UpdatePlayerLevelData(int from, int to) {
    const auto gifts = DataSystem::GetConfigTable<LevelGiftPackageData>();
    const auto earned = DataSystem::GetPlayerTable<PlayerLevelGiftPackageData>();
    std::vector<Ptr<PlayerLevelGiftPackageData>> rows;
    // Starts after the old level and includes the new one: a climb from 5 to 8 looks at 6, 7 and
    // 8.
    for (int passed = from + 1; passed <= to; ++passed) {
        const auto isOfLevel = [passed](const auto& row) { return row.level == passed; };
        const auto gift = gifts->Where(isOfLevel);
        // Levels without a gift are skipped, and so are those the player already has a row for, so
        // going over the same levels again adds no duplicates.
        if (gift && !earned->Where(isOfLevel)) rows.push_back(PlayerLevelGift::NewRow(*gift));
    }
    earned->InsertAll(rows, Bind(this, [this] { onPlayerLevelGiftChanged.Raise(); }));
}

int PlayerSystem::GetMaxLevel(RoleRank rank) const {
    if (!roleRankMaxLevelDic_.contains(rank)) {
        // Thrown here so that the message names the rank that lacks its row.
        throw std::out_of_range(Format("RoleUpgradData has no rank-up row of rank {0}", rank));
    }
    return roleRankMaxLevelDic_.at(rank);
}

bool PlayerSystem::IsMaxExpInRank(RoleRank roleRank) const {
    return level() == GetMaxLevel(roleRank) && exp() >= LevelRow(level())->needExp;
}

// Includes the experience listed for the rank's last level, the one with the rank-up.
int PlayerSystem::GetAllExp(RoleRank roleRank) const {
    int sum = 0;
    for (const auto& row : roleUpgradDatas_) {
        if (row->roleRank == roleRank) sum += row->needExp;
    }
    return sum;
}

// Adds the price of the levels already left in this rank to the experience in hand. If levels 11
// and 12 cost 100 and 120, a player at level 13 with 30 has gathered 250.
int PlayerSystem::GetCurRankGetExp(RoleRank roleRank) const {
    int sum = exp();
    for (const auto& row : roleUpgradDatas_) {
        if (row->roleRank == roleRank && row->level < level()) sum += row->needExp;
    }
    return sum;
}

int PlayerSystem::GetOpenMaxLevel() const {
    const auto chapter = LastOpenChapter();
    // With no chapter open, the limit is that of a single chapter.
    return chapter ? chapter->maxLevel : kLevelsPerChapter;
}

int PlayerSystem::GetOpenMaxChapter() const {
    const auto chapter = LastOpenChapter();
    return chapter ? chapter->ID : 1;
}

// Rank

RoleRank PlayerSystem::nextRank() const {
    // Relies on the ranks being numbered without gaps.
    return rank() == kLastRank ? kLastRank : static_cast<RoleRank>(ToInt(rank()) + 1);
}

void PlayerSystem::TryRankUp(RankType rankType, const Callback<void(RankUpResult, RankUpFailedReason)>& callBack) {
    const RankUpFailedReason reason = GetRankUpFailedReason(rankType);
    if (reason != RankUpFailedReason::None) return callBack(RankUpResult::Failed, reason);
    // The items are taken while the player still has the old rank, because the price is looked up
    // by the current rank. If taking them fails, the rank stays as it was.
    if (!GetRankUpNeedItemInfos(rankType)->TryConsumeItems(true)) {
        return callBack(RankUpResult::Failed, RankUpFailedReason::UnKnow);
    }

    DoRankUp(rankType);
    // Read after DoRankUp, so the task receives the new rank.
    TaskSystem::Instance().UpdateTask(TaskSubType::ReachRank, {static_cast<int>(rank())});
    callBack(RankUpResult::Success, RankUpFailedReason::None);
}

// The order of the checks decides which reason the player gets when several apply: last rank, then
// level, then gold, then items.
RankUpFailedReason PlayerSystem::GetRankUpFailedReason(RankType rankType) const {
    if (rank() == kLastRank) return RankUpFailedReason::Rank;

    const auto row = FindLevelRow(rank(), level());
    // Only the row marked as rank-up will do, so any earlier level of the rank is refused.
    if (!row || !row->isRankUp) return RankUpFailedReason::Level;

    const auto cost = GetRankUpNeedItemInfos(rankType);
    if (!cost->IsGoldEnough()) return RankUpFailedReason::Gold;
    return cost->IsItemsEnough() ? RankUpFailedReason::None : RankUpFailedReason::Item;
}

bool PlayerSystem::IsRankUpConditionTrue(RankType rankType) const {
    // Adds the story gate of the player's highest chapter to the checks for level and price.
    return GetRankUpFailedReason(rankType) == RankUpFailedReason::None && HasPassedGate(maxChapter());
}

Ptr<NeedConsumedItems> PlayerSystem::GetRankUpNeedItemInfos(RankType rankType) const {
    // The price stands in the row of the rank's last level, so it can be shown long before the
    // player gets there.
    const auto row = LevelRow(GetMaxLevel(rank()));
    return ItemSystem::Instance().GetNeedItems(GetNeedItemsConfig(rankType, *row), row->needGold, 0, 0);
}

std::string PlayerSystem::GetNeedItemsConfig(RankType rankType, const RoleUpgradData& data) {
    switch (rankType) {
        case RankType::Gold:
            return data.needItemGold;
        case RankType::Diamond:
            return data.needItemDiamond;
        case RankType::King:
            return data.needItemKing;
    }
    return {};
}

void PlayerSystem::DoRankUp(RankType type) {
    const RoleRank oldRank = rank();
    // Fetched before the first change, so that a faulty reward list throws while the player's row
    // is still untouched.
    const auto divineReward = DivineRewardOf(type);
    const auto row = playerData();
    // Each rank-up adds one entry to both lists, which places the entry of a rank at the rank's
    // own number. GetPlayerRankTypeByRank depends on this, so no rank change may skip it.
    AppendNumber(row->rankUpPath, level());
    AppendNumber(row->rankUpTypes, ToInt(type));
    row->curRank = nextRank();
    row->curRankType = type;
    // The rank-up leaves the level alone, so this is still the last level of the old rank, the row
    // that lists the gains of the ways.
    AddBaseCombatScore(CombatScoreOf(*LevelRow(level()), type));
    // The new rank is saved before the reward is paid, so anything the reward brings is added
    // under the new rank.
    UpdateSql();
    divineReward->GetReward();

    AnnounceRankUp(oldRank, type);
    OpenNextChapter();
    UnlockFunctionSystem::Instance().TryUnlockFunction(UnlockType::RankUp, std::to_string(ToInt(rank())));
    TaskSystem::Instance().TryGetBranchTask(BranchType::RankUp, {static_cast<int>(rank())});
    PostTag(PlayerTagField::rank, oldRank, rank());
}

void PlayerSystem::AnnounceRankUp(RoleRank oldRank, RankType type) {
    ReportRank(rank(), type);
    GameLog::LogFormat("玩家从{0}进阶到{1},进阶方式是：{2}", oldRank, rank(), type);
    RoleSystem::Instance().UpdateProperty(RolePropertyChangedType::RankUp);
    EventCenter::SendEvent(EventType::Battle, EventID::RoleRankChanged, level());
    // These marks are static, so they outlive the rank-up; clearing them keeps a look taken at the
    // old rank from counting for the new one.
    RedDotUpGrade3::isWatched = false;
    RedDotUpGrade2::isWatched = false;
    RedDotUpGrade1::isWatched = false;
    AchievementSystem::Instance().UpdateAchievement(AchievementSubType::AchievementUpgrade, {rank()});
}

void PlayerSystem::OpenNextChapter() {
    // Must come first, since the chapter read below is meant to be the one this step opens.
    ChapterSystem::Instance().UnlockNewChapterOnRankUp();
    const int chapter = maxChapter();
    const auto firstLevel = DataSystem::GetConfigTable<LevelData>()->Where([chapter](const LevelData& row) {
        return row.mode == BattleMode::BattleMode_Main && row.chapter == chapter && row.index == 1;
    });
    // For a chapter without a first main level the level limit and the tasks stay as they are.
    if (!firstLevel) return;

    LevelSystem::Instance().UnLockLevel(firstLevel->ID, chapter);
    // Chapter 3, for example, raises the limit to 30.
    SetMaxLevel(chapter * kLevelsPerChapter);
    TaskSystem::Instance().TryAddNewChapterTaskByTypeAndHard(TaskType::Extension, TaskHard::Easy);
}

RankType PlayerSystem::GetPlayerRankTypeByRank(RoleRank roleRank) const {
    // A rank gets its entry only when it is left, so the current rank and those above it have
    // none.
    if (roleRank >= rank()) throw std::out_of_range(Format("the player has not left the rank {0}", roleRank));
    // In "1_3_2" the rank numbered 1 was left by the way numbered 3.
    return ToEnum<RankType>(Split(playerData()->rankUpTypes, SpliteKey::splite1).at(ToInt(roleRank)));
}

void PlayerSystem::RankUpCompensate(RoleRank roleRank) {
    // Kept from the start, because the list is overwritten below while the points still have to be
    // compared with the old way.
    const RankType taken = GetPlayerRankTypeByRank(roleRank);
    const auto row = LevelRow(GetMaxLevel(roleRank));
    // Adds only the difference: with 300 for King and 100 for the way taken, the player gains 200.
    // If King was taken already, the difference is 0.
    AddBaseCombatScore(CombatScoreOf(*row, RankType::King) - CombatScoreOf(*row, taken));

    std::vector<std::string> ways = Split(playerData()->rankUpTypes, SpliteKey::splite1);
    ways.at(ToInt(roleRank)) = std::to_string(ToInt(RankType::King));
    // The separator must be the same as splite1, or the list can't be split again.
    playerData()->rankUpTypes = Join(ways, "_");
    // The properties are updated from the save's callback, not directly after the call.
    UpdateSql([] { RoleSystem::Instance().UpdateProperty(RolePropertyChangedType::RankUpCompensate); });

    const int missedPoints = DivineSkillPointsOf(RankType::King) - DivineSkillPointsOf(taken);
    if (missedPoints > 0) SetDivineSkillCount(divineSkillCount() + missedPoints);
}

void PlayerSystem::ChangeDNAProperty(float addPercent) {
    // Taken before the change, so that the update can be given the old score.
    const float scoreBefore = RoleSystem::Instance().GetRoleCombatScore();
    playerData()->curBasePropertyEnhance += addPercent;
    // The percentage is a fraction of the plain base score and not of the final one, so repeated
    // gains add up without compounding: 0.1 twice on 1000 adds 200, not 210.
    SetBaseCombatScoreFinally(baseCombatScoreFinally() + baseCombatScore() * addPercent);
    RoleSystem::Instance().UpdateProperty(RolePropertyChangedType::DNA, scoreBefore);
}

}  // namespace Game
