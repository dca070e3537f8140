/*
 * Runs the PVP progress of the player: cups, ranks, chests, daily limits and season resets. Init
 * loads the config and the player's record and parses the config texts into fields that the other
 * methods read, so it has to come first; it also runs again after every battle. OnGameEnd then
 * works out the cup change, moves the rank, may award a chest and saves. Chests live as box
 * objects in playerChestBox and are written into the record as JSON. Save stores the record and
 * tells the listeners.
 */
#include "game/modes/pvp/pvp_system.h"

#include <algorithm>

#include "engine/base/text.h"
#include "engine/core/format.h"
#include "framework/core/collections/random_choice.h"
#include "framework/core/log/game_log.h"
#include "framework/core/text/splite_key.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/daily_system.h"
#include "framework/core/time/time_util.h"
#include "framework/data/table.h"
#include "game/data/config/common_data.h"
#include "game/data/config/shop_data.h"
#include "game/data/data_system.h"
#include "game/engagement/achievement_system.h"
#include "game/engagement/task_system.h"
#include "game/items/rewards/reward.h"
#include "game/progression/player_system.h"
#include "game/services/analytics.h"
#include "game/services/statistics_system.h"
#include "game/shop/iap_system.h"
#include "game/shop/month_card_system.h"
#include "game/startup/common_system.h"

namespace Game {
namespace {

/// The whole numbers of each "@"-separated entry.
std::vector<std::vector<int>> Entries(const std::string& text) {
    // "5_10@3_5" becomes {5, 10} and {3, 5}; an empty text gives no entries at all.
    std::vector<std::vector<int>> entries;
    if (text.empty()) return entries;
    for (const std::string& entry : Split(text, SpliteKey::splite4))
        entries.push_back(TypeCastEx::ToIntArray(Split(entry, SpliteKey::splite1)));
    return entries;
}

// A missing number reads as 0, so a config entry that is too short never reads past its end.
int At(const std::vector<int>& numbers, std::size_t index) {
    return index < numbers.size() ? numbers[index] : 0;
}

// The pairs keep the order of the config. GetCupOnGameEnd stops at the first threshold reached, so
// higher thresholds have to be listed before lower ones.
std::vector<std::pair<int, int>> Thresholds(const std::string& text) {
    std::vector<std::pair<int, int>> pairs;
    for (const std::vector<int>& entry : Entries(text))
        pairs.emplace_back(At(entry, 0), At(entry, 1));
    return pairs;
}

}  // namespace

MatchLevel PVPMatchData::GetMatchLevel(float winRate) {
    const auto within = [winRate](float low, float high) { return low <= winRate && winRate <= high; };
    if (within(0.81f, 1.0f)) return MatchLevel::A;
    if (within(0.56f, 0.8f)) return MatchLevel::B;
    if (within(0.45f, 0.55f)) return MatchLevel::C;
    return MatchLevel::D;
}

Ptr<AsyncProcess> PVPSystem::Init(Ptr<AsyncProcess> process) {
    const Ptr<Table<PVPData>> configTable = DataSystem::GetConfigTable<PVPData>();
    playerTable_ = DataSystem::GetPlayerTable<PlayerP2PData>();
    rewardTable_ = DataSystem::GetPlayerTable<PlayerP2PRewardData>();
    pvpData = configTable ? configTable->Where([](const PVPData&) { return true; }) : nullptr;
    pvpPlayerData = playerTable_ ? playerTable_->Where([](const PlayerP2PData&) { return true; }) : nullptr;
    // A default row keeps the later reads of pvpData valid. pvpPlayerData gets no default and can
    // stay null, which is why many methods test it.
    if (!pvpData) pvpData = New<PVPData>();

    // Init runs after every battle; the daily reset is registered once.
    if (!daily_) {
        const Ptr<CommonData> common = CommonSystem::Instance().commonData;
        daily_ = DailySystem::Instance().AddDaily(DailyUpdateType::Always, dailyKey,
                                                  common ? common->dailyRefreshTime : 0, Bind(this, [this] {
                                                      // The member is read when the reset runs, so the
                                                      // reset acts on the record loaded by the latest
                                                      // Init, not on the one from the time of registering.
                                                      if (!pvpPlayerData) return;
                                                      pvpPlayerData->battleCount = 0;
                                                      pvpPlayerData->chestGetCount = 0;
                                                      Save();
                                                  }));
    }

    winStreakDic = Thresholds(pvpData->reward1);
    winDiffDic = Thresholds(pvpData->reward2);

    rankDatas = DataSystem::GetConfigTable<PVPRankData>()->All();
    // Cleared because the loop below appends; a second Init would otherwise list every tier twice.
    rankRewards.clear();
    for (const Ptr<PVPRankData>& row : rankDatas) {
        // The lookup creates the list, so a rank without rewards still has an entry, an empty one.
        std::vector<Ptr<PVPSeasonRewardInfo>>& tiers = rankRewards[row->rank];
        if (row->reward.empty()) continue;
        for (const std::string& tier : Split(row->reward, SpliteKey::splite4))
            tiers.push_back(New<PVPSeasonRewardInfo>(row, tier));
    }

    // With "3_1_10_20" a win gives 3 points, any other result 1, a chest costs 10 points, and 20
    // is the chance of a chest without points.
    const std::vector<int> points = TypeCastEx::ToIntArray(Split(pvpData->battlePointsConfig, SpliteKey::splite1));
    winPoints_ = At(points, 0);
    losePoints_ = At(points, 1);
    getChestBattleCount = At(points, 2);
    getChestPercent = static_cast<float>(At(points, 3));
    // The first entry belongs to the Gold card and the second to the Superior card. With "2_1@4_2"
    // Gold adds 2 entries and 1 chest, Superior 4 entries and 2 chests.
    const std::vector<std::vector<int>> cards = Entries(pvpData->monthCardConfig);
    addEnterCount1 = cards.size() > 0 ? At(cards[0], 0) : 0;
    addChestCount1 = cards.size() > 0 ? At(cards[0], 1) : 0;
    addEnterCount2 = cards.size() > 1 ? At(cards[1], 0) : 0;
    addChestCount2 = cards.size() > 1 ? At(cards[1], 1) : 0;

    const std::vector<std::string> scores = Split(pvpData->scoreConfig, SpliteKey::splite2);
    // The part picks the monster class and the index picks its score (0) or its death score (1). A
    // missing part or number gives 0.
    const auto score = [&scores](std::size_t part, std::size_t index) {
        return part < scores.size() ? static_cast<float>(At(TypeCastEx::ToIntArray(Split(scores[part], '_')), index))
                                    : 0.0f;
    };
    AMonsterScore = score(0, 0);
    AMonsterDieScore = score(0, 1);
    BMonsterScore = score(1, 0);
    BMonsterDieScore = score(1, 1);
    CMonsterScore = score(2, 0);
    CMonsterDieScore = score(2, 1);

    // Comes after the record and pvpData are set, since the boxes are built from both.
    InitChests();

    process->SetCompelete(true);
    return process;
}

Ptr<PVPRankData> PVPSystem::RankRow(PVPRank rank) const {
    for (const Ptr<PVPRankData>& row : rankDatas) {
        if (row->rank == rank) return row;
    }
    return nullptr;
}

// Returns the signed change without applying it; OnGameEnd adds it to the cups. Any result but Win
// counts as a loss. The record must not be null.
int PVPSystem::GetCupOnGameEnd(BattleResult result, int enemyCup) const {
    const int cup = pvpPlayerData->cup;
    int change = 0;
    if (result != BattleResult::Win) {
        const Ptr<PVPRankData> row = RankRow(pvpPlayerData->rank);
        const int min = row ? row->minCup : 0;
        // The rank below is the one whose enum value is one less. It stays null when this rank
        // cannot be lost or no row has that value.
        const Ptr<PVPRankData> lower =
            row && row->isReduceRank ? RankRow(static_cast<PVPRank>(static_cast<int>(row->rank) - 1)) : nullptr;
        if (cup - pvpData->loseCup >= min) {
            change = -pvpData->loseCup;
            GameLog::LogFormat("pvp系统--->>>失败：杯数变化：{0} - {1}", cup, -change);
        } else if (lower) {
            // Falling out of the rank lands exactly on the top of the one below. With 105 cups, a
            // minimum of 100, a loss of 10 and a lower maximum of 99, the change is -6 and not
            // -10.
            change = -(cup - lower->maxCup);
            GameLog::LogFormat("pvp系统--->>>失败（降段）：杯数变化：{0} - {1}", cup, -change);
        } else {
            // Without a lower rank the loss stops at the minimum: 105 cups with a minimum of 100
            // lose 5. Cups already at or below the minimum stay as they are.
            change = cup > min ? -(cup - min) : 0;
            GameLog::LogFormat("pvp系统--->>>失败（不降段）：杯数变化：{0} - {1}", cup, -change);
        }
        return change;
    }
    change = pvpData->winCup;
    GameLog::LogFormat("pvp系统--->>>胜利：基础奖励：{0}", change);
    // This is the streak before the present win, because OnGameEnd raises it later. The first win
    // after a loss therefore earns no streak bonus.
    const int streak = pvpPlayerData->winStreak;
    if (streak > 0) {
        for (const auto& [threshold, bonus] : winStreakDic) {
            if (streak < threshold) continue;
            change += bonus;
            GameLog::LogFormat("pvp系统--->>>连胜次数：{0}，奖励加成：{1}", streak, bonus);
            break;
        }
    }
    // The strong-enemy bonus needs an opponent with more cups, and it adds to the streak bonus.
    const int diff = enemyCup - cup;
    if (diff > 0) {
        for (const auto& [threshold, bonus] : winDiffDic) {
            if (diff < threshold) continue;
            change += bonus;
            GameLog::LogFormat("pvp系统--->>>强敌量级：{0}，奖励加成：{1}", diff, bonus);
            break;
        }
    }
    GameLog::LogFormat("pvp系统--->>>胜利：杯数变化：{0} + {1}", cup, change);
    return change;
}

// Moves the record to the first other rank whose cup range, both ends included, holds the present
// cups. It works upwards and downwards, and leaves the rank alone when no other row fits.
// Statistics, achievements and tasks hear of it on a change. Saving is left to the caller.
void PVPSystem::TryUpdateRank() {
    for (const Ptr<PVPRankData>& row : rankDatas) {
        if (row->rank == pvpPlayerData->rank) continue;
        if (pvpPlayerData->cup < row->minCup || pvpPlayerData->cup > row->maxCup) continue;
        GameLog::LogFormat("pvp系统--->>>段位变化：{0}===>>>{1}", EnumName(pvpPlayerData->rank), EnumName(row->rank));
        pvpPlayerData->rank = row->rank;
        pvpPlayerData->rootRank = row->rootRank;
        const int rank = static_cast<int>(row->rank);
        StatisticsSystem::Instance().UpdateData(StatisticsType::PVPRank, rank);
        AchievementSystem::Instance().UpdateAchievement(AchievementSubType::AchievementPVPRank, {rank});
        TaskSystem::Instance().UpdateTask(TaskSubType::ReachPVPRank, {rank});
        return;
    }
}

void PVPSystem::OnGameEnd(BattleResult result) {
    if (!pvpPlayerData) return;
    const bool isWin = result == BattleResult::Win;
    PlayerP2PData& record = *pvpPlayerData;
    winGetBattleCount = winPoints_;
    loseGetBattleCount = losePoints_;
    record.battleCount += 1;
    record.totalSession += 1;
    // Worked out before the cups and the streak change, as it reads both. Without a matched
    // opponent the enemy counts as having 0 cups.
    cupAdd = GetCupOnGameEnd(result, curMatchPlayer ? curMatchPlayer->cup : 0);
    record.cup += cupAdd;
    if (isWin) TaskSystem::Instance().UpdateTask(TaskSubType::GetAllCup, {cupAdd});
    // maxCup is the best of the season and is set back by DoSeasonEnd, while maxCupHistory below
    // is not touched there.
    record.maxCup = std::max(record.maxCup, record.cup);
    if (record.cup > record.maxCupHistory) {
        record.maxCupHistory = record.cup;
        StatisticsSystem::Instance().UpdateData(StatisticsType::PVPMaxCupHistory, record.cup);
    }
    TryUpdateRank();
    if (isWin) {
        record.winSeesion += 1;
        StatisticsSystem::Instance().UpdateData(StatisticsType::PVPWinSeesion, 1);
    }
    // totalSession was raised above, so the first battle already divides by 1. Three wins in four
    // battles give 0.75.
    record.winRate = static_cast<float>(record.winSeesion) / static_cast<float>(record.totalSession);
    record.winStreak = isWin ? record.winStreak + 1 : 0;
    if (record.winStreak > record.maxWinStreak) {
        record.maxWinStreak = record.winStreak;
        StatisticsSystem::Instance().UpdateData(StatisticsType::PVPMaxWinStreak, record.maxWinStreak);
    }
    Ptr<PVPChestBox> box;
    // With no chests left today or no empty box, neither the roll nor the points happen, so points
    // do not pile up meanwhile.
    if (LeftChestCount() > 0 && IsEmptyBox(box)) {
        bool award = FloatEx::RandomSuccess(getChestPercent);
        if (!award) {
            record.battlePoints += isWin ? winGetBattleCount : loseGetBattleCount;
            if (record.battlePoints >= getChestBattleCount) {
                // The rest is carried over: at a cost of 10, having 9 points and gaining 3 leaves
                // 2. A lucky roll above costs no points.
                record.battlePoints -= getChestBattleCount;
                award = true;
            }
        }
        if (award) AwardChest(box);
    }
    if (isWin) {
        const Ptr<CommonData> common = CommonSystem::Instance().commonData;
        PlayerSystem::Instance().TryAddPVPRoadCount(common ? common->pvpRoadCount : 0, PVPRoadCountFrom::PVP);
    }
    Save();
}

// Gold is tested first, so with both cards active its bonus applies alone. The result can be
// negative, for example when a card runs out after its extra entries were used.
int PVPSystem::LeftEnterCount() const {
    const int played = pvpPlayerData ? pvpPlayerData->battleCount : 0;
    const MonthCardSystem& cards = MonthCardSystem::Instance();
    if (cards.IsActiveMonthCard(MonthCardType::Gold)) return pvpData->maxPvpEnterCount + addEnterCount1 - played;
    if (cards.IsActiveMonthCard(MonthCardType::Superior)) return pvpData->maxPvpEnterCount + addEnterCount2 - played;
    return pvpData->maxPvpEnterCount - played;
}

int PVPSystem::LeftChestCount() const {
    const int got = pvpPlayerData ? pvpPlayerData->chestGetCount : 0;
    const MonthCardSystem& cards = MonthCardSystem::Instance();
    if (cards.IsActiveMonthCard(MonthCardType::Gold)) return pvpData->maxChestCount + addChestCount1 - got;
    if (cards.IsActiveMonthCard(MonthCardType::Superior)) return pvpData->maxChestCount + addChestCount2 - got;
    return pvpData->maxChestCount - got;
}

void PVPSystem::AddCup(int count) {
    if (!pvpPlayerData) return;
    pvpPlayerData->cup += count;
    TryUpdateRank();
    Save();
}

// Makes the same roll as the end of a battle, with the given count as the points. Without an empty
// box nothing is added or saved.
void PVPSystem::AddPoint(int count) {
    Ptr<PVPChestBox> box;
    if (!pvpPlayerData || !IsEmptyBox(box)) return;
    bool award = FloatEx::RandomSuccess(getChestPercent);
    if (!award) {
        pvpPlayerData->battlePoints += count;
        if (pvpPlayerData->battlePoints >= getChestBattleCount) {
            pvpPlayerData->battlePoints -= getChestBattleCount;
            award = true;
        }
    }
    if (award) AwardChest(box);
    Save();
}

void PVPSystem::InitChests() {
    configChests.clear();
    if (const auto table = DataSystem::GetConfigTable<DealChestData>()) {
        for (const Ptr<DealChestData>& row : table->All()) {
            if (row->type == DealChestType::PVP) configChests.push_back(New<PVPChestInfo>(row));
        }
    }
    // Init runs after every battle: the old boxes' countdowns must not run on.
    for (const Ptr<PVPChestBox>& box : playerChestBox)
        box->StopTimers();
    playerChestBox.clear();
    const std::string stored = pvpPlayerData ? pvpPlayerData->chestInfo : std::string();
    if (stored.empty()) {
        for (int i = 0; i < pvpData->MaxChestBoxCount; ++i) {
            auto box = New<PVPChestBox>();
            // With a MaxChestBoxCount of 4 and a chestBoxCount of 3, boxes 0 to 2 start unlocked
            // and box 3 is temporary and locked.
            box->isTemp = i >= pvpData->chestBoxCount;
            box->isUnlock = !box->isTemp;
            playerChestBox.push_back(box);
        }
        return;
    }
    try {
        boxInfos = BoxInfosFromJson(stored);
    } catch (const JsonError& error) {
        // Without boxes no chest is awarded and nothing stores over the record, which stays as it was.
        GameLog::LogErrorFormat("PVP宝箱记录无法读取：{0}", error.what());
        boxInfos.clear();
    }
    // The stored order is the order of the boxes, and CreateChestBoxInfoByNowBox writes them back
    // in the same order.
    for (const PVPChestBoxInfo& info : boxInfos)
        playerChestBox.push_back(PVPChestBox::FromInfo(info));
}

// Hands out the first empty box in order; when there is none, box is set to null.
bool PVPSystem::IsEmptyBox(Ptr<PVPChestBox>& box) const {
    for (const Ptr<PVPChestBox>& each : playerChestBox) {
        if (!each->IsEmptyBox()) continue;
        box = each;
        return true;
    }
    box = nullptr;
    return false;
}

// Puts a new chest into the box and returns the state of all boxes, which the caller has to store.
// The player's first chest is a fixed one, later ones are drawn by weight.
std::vector<PVPChestBoxInfo> PVPSystem::DoRandomChest(const Ptr<PVPChestBox>& box) {
    Ptr<PVPChestInfo> kind;
    if (pvpPlayerData && pvpPlayerData->isGetChest) {
        kind = ObjectEx::RandomWeight(configChests);
    } else {
        const auto first = std::ranges::find_if(configChests, [](const Ptr<PVPChestInfo>& each) {
            return each->dealChestData && each->dealChestData->args3 == "1";
        });
        if (first != configChests.end()) kind = *first;
    }
    // Without a usable kind the box is left as it was, and the returned infos describe the
    // unchanged boxes.
    if (!kind) {
        GameLog::LogError("没有可用的PVP宝箱配置");
        return CreateChestBoxInfoByNowBox();
    }
    // The box gets its own info object, because targetTime is set per chest and must not end up in
    // the shared entry of configChests.
    auto own = New<PVPChestInfo>(kind->dealChestData);
    own->targetTime = TimeUtil::NetNow().AddHours(own->costHour);
    box->chest = New<PVPChest>(own, box);
    return CreateChestBoxInfoByNowBox();
}

std::vector<PVPChestBoxInfo> PVPSystem::CreateChestBoxInfoByNowBox() const {
    std::vector<PVPChestBoxInfo> infos;
    infos.reserve(playerChestBox.size());
    for (const Ptr<PVPChestBox>& box : playerChestBox)
        infos.push_back(box->ToInfo());
    return infos;
}

// For changes made to the boxes themselves: rebuilds the infos from the live boxes, then writes
// them into the record and saves.
void PVPSystem::UpdateChestBox() {
    boxInfos = CreateChestBoxInfoByNowBox();
    if (pvpPlayerData) pvpPlayerData->chestInfo = BoxInfosToJson(boxInfos);
    Save();
}

// Both rank and reward id have to match, so the same reward id in two ranks is taken separately.
bool PVPSystem::IsGetReward(const PVPRankData& data, int rewardId) const {
    return rewardTable_ && rewardTable_->Where([&data, rewardId](const PlayerP2PRewardData& row) {
        return row.rank == data.rank && row.reward == rewardId;
    });
}

void PVPSystem::GetReward(const PVPRankData& data, int rewardId) {
    // The reward and the row that marks it taken reach the save together.
    const TableWriteGroup takenOnce;
    if (rewardTable_) {
        auto row = New<PlayerP2PRewardData>();
        row->rootRank = data.rootRank;
        row->rank = data.rank;
        row->reward = rewardId;
        rewardTable_->Insert(row);
    }
    if (const Ptr<Reward> bundle = Reward::CreateReward(rewardId, RewardFrom::PVPRoad)) bundle->GetReward();
    const int cup = pvpPlayerData ? pvpPlayerData->cup : 0;
    Analytics::Report("trophy_reward", {{"road_area", Format("trophies={0}", cup)}});
}

// Expects a record that is not null and leaves saving to the caller.
void PVPSystem::AwardChest(const Ptr<PVPChestBox>& box) {
    boxInfos = DoRandomChest(box);
    pvpPlayerData->chestInfo = BoxInfosToJson(boxInfos);
    // Set after DoRandomChest, which reads this flag to decide whether the fixed first chest is
    // due.
    pvpPlayerData->isGetChest = true;
    pvpPlayerData->chestGetCount += 1;
    StatisticsSystem::Instance().UpdateData(StatisticsType::PVPChestGetCount, 1);
    TaskSystem::Instance().UpdateTask(TaskSubType::GetPVPBox, {1});
}

// The reset applies to players whose root rank is R2; others keep their cups, rank and reward
// rows. They return to the first R2 row in table order, at its minimum cups.
void PVPSystem::DoSeasonEnd() {
    if (pvpPlayerData && pvpPlayerData->rootRank == PVPRootRank::R2) {
        const auto first = std::ranges::find_if(
            rankDatas, [](const Ptr<PVPRankData>& row) { return row->rootRank == PVPRootRank::R2; });
        if (first != rankDatas.end()) {
            const int oldCup = pvpPlayerData->cup;
            const PVPRank oldRank = pvpPlayerData->rank;
            pvpPlayerData->cup = (*first)->minCup;
            // The best cups drop too, as PVPSeasonRewardInfo::CanGet would otherwise go on
            // offering the tiers reached last season.
            pvpPlayerData->maxCup = (*first)->minCup;
            pvpPlayerData->rank = (*first)->rank;
            GameLog::LogFormat("赛季结算：杯数从{0}--->>>{1},段位从{2}--->>>{3}", oldCup, pvpPlayerData->cup,
                               EnumName(oldRank), EnumName(pvpPlayerData->rank));
            if (playerTable_) playerTable_->Update(pvpPlayerData);
        }
        // Removing the R2 rows makes those rewards available again, since IsGetReward goes by
        // these rows. Rows of other root ranks stay.
        if (rewardTable_)
            rewardTable_->Delete([](const PlayerP2PRewardData& row) { return row.rootRank == PVPRootRank::R2; });
        GameLog::Log("赛季结算：重置奖励结束");
    }
    // Runs for every player, whether or not the cups were reset.
    IapSystem::Instance().DoSeasonEnd();
}

// The difficulty is the place of the first range holding the level, counted from 1, with both ends
// included. With "1_10@11_20" level 10 gives 1 and level 11 gives 2; a level outside all ranges
// gives -1.
int PVPSystem::GetHardByLevel() const {
    const int level = PlayerSystem::Instance().playerData()->curLevel;
    const std::vector<std::vector<int>> ranges = Entries(pvpData->levelConfig);
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        if (At(ranges[i], 0) <= level && level <= At(ranges[i], 1)) return static_cast<int>(i) + 1;
    }
    GameLog::LogErrorFormat("没有找到符合条件的关卡难度：玩家等级={0}", level);
    return -1;
}

// The states are bit flags and several can be set, so the order decides: death beats everything
// with 0, and a stiff monster using a skill gives 1.2, not 1.1.
float PVPSystem::GetDangerFac(int monsterState) {
    if (monsterState & static_cast<int>(MonsterState::Death)) return 0;
    if (monsterState & static_cast<int>(MonsterState::Stiff)) return 1.2f;
    if (monsterState & static_cast<int>(MonsterState::UseSkill)) return 1.1f;
    return 1.0f;
}

// The table is updated before the event is raised, so listeners that read it find the new values.
void PVPSystem::Save() {
    if (!pvpPlayerData) return;
    if (playerTable_) playerTable_->Update(pvpPlayerData);
    onPlayerPVPDataChanged.Raise(*pvpPlayerData);
}

}  // namespace Game
