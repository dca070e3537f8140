/*
 * Starts the player's profile and runs its calendar and counters, such as login days, daily and
 * weekly resets, talent points, the PVP road and star boxes. Init builds the balances, registers
 * the new-day and talent handlers once, then fills gaps in the player row. The counters live in
 * the saved data, while daily_ and isNewWeek_ are members set anew at each start. CheckLoginDays
 * must run after Subscribe, because CheckNewWeek reads the current time from daily_.
 */
#include "game/progression/player_system.h"

#include "engine/base/log.h"
#include "engine/core/format.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/daily_system.h"
#include "framework/core/time/time_util.h"
#include "framework/data/table.h"
#include "game/data/config/common_data.h"
#include "game/data/config/level_data.h"
#include "game/data/config/role_data.h"
#include "game/data/data_system.h"
#include "game/data/player/player_cache_data.h"
#include "game/engagement/pvp_road_system.h"
#include "game/items/currency_info.h"
#include "game/items/rewards/reward.h"
#include "game/progression/talent_system.h"
#include "game/services/analytics.h"
#include "game/services/statistics_system.h"
#include "game/shop/gift_pack_push_system.h"

namespace Game {
namespace {

Ptr<CommonData> Tuning() {
    return DataSystem::GetConfigTable<CommonData>()->First();
}

Ptr<PlayerCacheData> FindCacheRow(PlayerCacheType type) {
    return PlayerCacheData::GetItem([type](const PlayerCacheData& row) { return row.type == type; });
}

// With Sunday numbered 0, the shift of 6 makes Monday the start: Monday (1) goes back 0 days,
// Wednesday (3) goes back 2 and Sunday (0) goes back 6. The time of day is dropped, so two moments
// of one week give equal results.
DateTime MondayOf(DateTime time) {
    return time.Date().AddDays(-((ToInt(time.DayOfWeek()) + 6) % 7));
}

}  // namespace

Ptr<AsyncProcess> PlayerSystem::Init(Ptr<AsyncProcess> process) {
    process->SetCompelete(false);
    const auto row = playerData();
    currencyInfo_ = New<CurrencyInfo>(row->soulFragment, row->demonGold, row->mithrilOre, row->medal);
    // A set daily_ also marks the handlers as registered. Without the check, a second Init could
    // add them again and subtract the points of a learned talent twice.
    if (!daily_) Subscribe();
    CheckLoginDays();
    LoadLevels();
    if (row->baseCombatScoreFinally < row->baseCombatScore) SetBaseCombatScoreFinally(row->baseCombatScore);
    if (row->backpackUnlock < 1) Store(&PlayerData::backpackUnlock, Tuning()->defaultBagCount);
    CheckSkin();
    process->SetCompelete(true);
    return process;
}

void PlayerSystem::Subscribe() {
    daily_ = DailySystem::Instance().AddDaily(DailyUpdateType::Always, dailyKey, Tuning()->dailyRefreshTime,
                                              Bind(this, &PlayerSystem::OnNewDay));
    TalentSystem::Instance().OnTalentLearn.Add(Bind(this, &PlayerSystem::OnTalentLearn));
    TalentSystem::Instance().OnTalentReset.Add(Bind(this, &PlayerSystem::OnTalentReset));
}

// Days and weeks

void PlayerSystem::OnNewDay() {
    StatisticsSystem::Instance().UpdateData(StatisticsType::GameTime, 1);
    GiftPackPushSystem::Instance().ResetEverydayData();
    ResetDailyBossData();
    ResetRankListCacheData();
}

void PlayerSystem::ResetDailyBossData() {
    // A missing row is left missing, but the kill score is cleared either way.
    if (const auto row = FindCacheRow(PlayerCacheType::DailyBoss)) {
        row->key = std::to_string(maxChapter());
        row->value1 = "0";
        row->value2 = "True";
        row->value3 = "1";
        row->value4 = "0";
        row->value5 = "1";
        PlayerCacheData::Update(row);
    }
    SetKillScore(0);
}

void PlayerSystem::ResetRankListCacheData() {
    // Unlike the daily boss row, this one is created when absent.
    const auto stored = FindCacheRow(PlayerCacheType::RankListDayOrWeekReward);
    const auto row = stored ? stored : New<PlayerCacheData>();
    row->type = PlayerCacheType::RankListDayOrWeekReward;
    row->value1 = "0";
    row->value2 = "0";
    stored ? PlayerCacheData::Update(row) : PlayerCacheData::Insert(row);
}

void PlayerSystem::CheckLoginDays() {
    const auto row = playerData();
    // Counts calendar dates, not spans of 24 hours: a login at 23:50 and the next at 00:10 are one
    // day apart and extend the streak. A second login on the same date gives 0 and leaves it
    // alone, and a gap of 2 or more starts again at 1.
    const int daysAway = (TimeUtil::Now().Date() - row->lastLogInTime.Date()).Days();
    if (daysAway == 1) ++row->logInDays;
    if (daysAway > 1) row->logInDays = 1;

    if (row->logInDays == 3) Analytics::Report("r8kq2v", SDK::E_AnalyticsType::Adjust);
    if (row->logInDays == 7) Analytics::Report("p3xz7n", SDK::E_AnalyticsType::Adjust);
    // Has to come before the login time is overwritten, since it compares the week of the previous
    // login with the current one.
    CheckNewWeek();
    SetLastLogInTime(TimeUtil::Now());
}

void PlayerSystem::CheckNewWeek() {
    // A default time stands for a player who has not logged in before. That counts as a new week,
    // but the weekly counter is not reset for it.
    const bool isFirstLogin = lastLogInTime() == DateTime();
    isNewWeek_ = isFirstLogin || MondayOf(lastLogInTime()) != MondayOf(daily_->GetNetNow());
    if (isNewWeek_ && !isFirstLogin) SetPvpRoadWeekCount(0);
}

// Counters

void PlayerSystem::StartIapLimite() {
    Store(&PlayerData::iapLimiteStartTime, TimeUtil::Now());
}

void PlayerSystem::OnPetIntensifySuccess() {
    Store(&PlayerData::petIntensifyFaildCount, 0);
}

void PlayerSystem::OnPetIntensifyFaild() {
    Store(&PlayerData::petIntensifyFaildCount, playerData()->petIntensifyFaildCount + 1);
}

void PlayerSystem::OnTalentLearn(const Ptr<Talent>& talent) {
    Store(&PlayerData::curTalentPoints, playerData()->curTalentPoints - talent->talentData->talentPoints);
}

void PlayerSystem::OnTalentReset(int allPoints) {
    Store(&PlayerData::curTalentPoints, playerData()->curTalentPoints + allPoints);
}

void PlayerSystem::TryAddPVPRoadCount(int count, PVPRoadCountFrom from) {
    // Goes to the total alone and leaves the weekly counter as it is.
    if (from == PVPRoadCountFrom::UnlockHigh) return SetPvpRoadCount(pvpRoadCount() + count);

    const int leftThisWeek = Tuning()->maxPVPRoadCount - pvpRoadWeekCount();
    if (leftThisWeek <= 0) return;

    const PVPRoadSystem& road = PVPRoadSystem::Instance();
    const bool isBoosted = from == PVPRoadCountFrom::PVP && road.isUnlockHigh(road.GetSeasonId());
    // The boost is applied before the cap. With 10 left this week and a factor of 1.5, a count of
    // 8 becomes 12 and is cut to 10, and both counters then grow by that 10.
    const int gain =
        std::min(isBoosted ? ToInt(static_cast<float>(count) * Tuning()->pvpRoadFac) : count, leftThisWeek);
    SetPvpRoadWeekCount(pvpRoadWeekCount() + gain);
    SetPvpRoadCount(pvpRoadCount() + gain);
}

void PlayerSystem::ResetPVPRoadCount() {
    SetPvpRoadCount(0);
    SetPvpRoadWeekCount(0);
}

void PlayerSystem::TryAddAlloyCount(int count) {
    SetAlloyCount(alloyCount() + count);
    SetTotalAlloyCount(totalAlloyCount() + count);
}

void PlayerSystem::GetStarReward(int index,
                                 const Callback<void(const std::vector<Ptr<ItemShow>>&, Ptr<Reward>)>& callBack) {
    const auto box = DataSystem::GetConfigTable<MainStarRewardData>()->Where(
        [index](const MainStarRewardData& row) { return row.index == index; });
    if (!box) return Log::Error(Format("MainStarRewardData has no row of index {0}", index));

    const auto reward = Reward::CreateReward(box->reward, RewardFrom::Other);
    {
        // The box and the count that keeps it from paying again reach the save as one write.
        const TableWriteGroup takenOnce;
        reward->GetReward();
        SetGetStarBoxCount(getStarBoxCount() + 1);
    }
    callBack(reward->GetAllItemShow(), reward);
    // The count has already been raised, so 1 means that this was the player's first box.
    Analytics::Report("star_box", {{"box_claim", getStarBoxCount() == 1 ? "true" : "false"}});
}

void PlayerSystem::UpdatePassCount(UpdateType type, int count) {
    // Takes a positive count for both types: a Cost of 3 turns 10 into 7. Listeners get the new
    // total, not the change.
    SetPassCount(passCount() + (type == UpdateType::Add ? count : -count));
    onPassCountChanged.Raise(passCount(), type);
}

void PlayerSystem::AddOnPassCountChangedListener(const Callback<void(int, UpdateType)>& callBack) {
    onPassCountChanged.Add(callBack);
}

void PlayerSystem::UpdateMaxChapterAndLevel(int maxChapter, int maxLevel) {
    playerData()->maxChapter = maxChapter;
    SetMaxLevel(maxLevel);
}

}  // namespace Game
