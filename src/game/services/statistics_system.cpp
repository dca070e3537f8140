/*
 * Adds to the player's lifetime totals, which live in one row of the player table, and saves that
 * row through UpdateSQL. UpdateData picks the field by StatisticsType, for most counters through
 * tables of pointers to members, while UpdateBattleData adds a whole battle at once. Some changes
 * are also posted as player tags. Payments and adverts go on to UpdateAnalytics, which reads the
 * total back from the row, so the row is changed first. The row must exist before Init, which
 * sends the starting analytics and only then marks the system as initialised.
 */
#include "game/services/statistics_system.h"

#include <algorithm>
#include <limits>

#include "framework/core/time/time_util.h"
#include "game/data/data_system.h"
#include "game/data/enums/item_enums.h"
#include "game/data/player_tag_system.h"
#include "game/engagement/achievement_system.h"
#include "game/services/account/account_system.h"
#include "game/startup/game_entry.h"

namespace Game {
namespace {

using Row = PlayerStatisticsData;

struct Counter {
    StatisticsType type;
    int Row::* total;
};

// A type found neither here nor in kCurrencyCounters adds nothing in AddToCounter, so a new plain
// counter needs an entry. The main, lord, tower and conquer successes and bossChallengeCount are
// also added by UpdateBattleData, so a win reported both ways counts twice.
constexpr Counter kCounters[] = {
    {StatisticsType::EveryDayTaskCount, &Row::everyDayTaskCount},
    {StatisticsType::ConquerTaskCount, &Row::conquerTaskCount},
    {StatisticsType::AchievementCount, &Row::achievementCount},
    {StatisticsType::Exp, &Row::exp},
    {StatisticsType::RedWeaponCount, &Row::redWeaponCount},
    {StatisticsType::RedArmorCoreCount, &Row::redArmorCoreCount},
    {StatisticsType::RedMaterialCount, &Row::redMaterialCount},
    {StatisticsType::DealChestCount, &Row::dealChestCount},
    {StatisticsType::ConquerSuccessCount, &Row::conquerSuccessCount},
    {StatisticsType::TowerSuccessCount, &Row::towerSuccessCount},
    {StatisticsType::LordSuccessCount, &Row::lordSuccessCount},
    {StatisticsType::PetCount, &Row::petCount},
    {StatisticsType::PetSeekCount, &Row::petSeekCount},
    {StatisticsType::RedSkinCount, &Row::redSkinCount},
    {StatisticsType::MainSuccessCount, &Row::mainSuccessCount},
    {StatisticsType::PetIntensufyCount, &Row::petIntensufyCount},
    {StatisticsType::PetIntensifySuccessCount, &Row::petIntensifySuccessCount},
    {StatisticsType::MonthSignCount, &Row::monthSignCount},
    {StatisticsType::EquipmentRecast, &Row::equipmentRecast},
    {StatisticsType::SavingPotOpenCount, &Row::savingPotOpenCount},
    {StatisticsType::BossChallengeCount, &Row::bossChallengeCount},
    {StatisticsType::UseADCardCount, &Row::useADCardCount},
    {StatisticsType::BuyGiftCount, &Row::buyGiftCount},
    {StatisticsType::GetMonthCardCount, &Row::getMonthCardCount},
    {StatisticsType::GetVipRewardCount, &Row::getVipRewardCount},
    {StatisticsType::DivineSkillPoint, &Row::divineSkillPoint},
    {StatisticsType::PVPWinSeesion, &Row::winSeesion},
    {StatisticsType::PVPChestGetCount, &Row::chestGetCount},
};

struct CurrencyCounter {
    StatisticsType type;
    std::int64_t Row::* total;
    CurrencyType currency;
    PlayerTagField tag;
};

constexpr PlayerTagField kGain = PlayerTagField::currencyGetJson;
constexpr PlayerTagField kCost = PlayerTagField::currencyCostJson;
constexpr CurrencyCounter kCurrencyCounters[] = {
    {StatisticsType::SoulFragment, &Row::soulFragment, CurrencyType::SoulFragment, kGain},
    {StatisticsType::DemonGold, &Row::demonGold, CurrencyType::DemonGold, kGain},
    {StatisticsType::MithrilOre, &Row::mithrilOre, CurrencyType::MithrilOre, kGain},
    {StatisticsType::Medal, &Row::medal, CurrencyType::Medal, kGain},
    {StatisticsType::CostSoulFragment, &Row::costSoulFrament, CurrencyType::SoulFragment, kCost},
    {StatisticsType::CostDemonGold, &Row::costDemonGold, CurrencyType::DemonGold, kCost},
    {StatisticsType::CostMithrilOre, &Row::costMithrilOre, CurrencyType::MithrilOre, kCost},
    {StatisticsType::CostMedal, &Row::costMedal, CurrencyType::Medal, kCost},
};

// Holds sums only. continuousKillCount is left out because it is a best, for which
// UpdateBattleData keeps the larger value instead of adding.
constexpr int Row::* kBattleCounters[] = {
    &Row::killMonsterCount,    &Row::killMonsterCountC,  &Row::killMonsterCountB, &Row::killMonsterCountA,
    &Row::killMonsterCountS,   &Row::mainSuccessCount,   &Row::lordSuccessCount,  &Row::towerSuccessCount,
    &Row::conquerSuccessCount, &Row::bossChallengeCount, &Row::fightTime,         &Row::executedKillCount,
    &Row::trapKillCount,       &Row::headKillCount,      &Row::spikeKillCount,
};

/// A total stops at the end of its range. Gives the old one.
template <class T>
T Add(T& total, std::type_identity_t<T> amount) {
    const T old = total;
    // On overflow the builtin leaves the wrapped result in total, so the limit has to replace it.
    // The sign of amount tells which end was passed: for an int, 2147483600 plus 100 ends at
    // 2147483647.
    if (__builtin_add_overflow(old, amount, &total)) {
        total = amount > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
    }
    return old;
}

void Post(PlayerTagField field, Args values) {
    PlayerTagSystem::Instance().PostPlayerTag({PlayerTagDataObject::NewOne(field, std::move(values))});
}

void AddToCounter(Row& row, StatisticsType type, int value) {
    for (const Counter& counter : kCounters) {
        if (counter.type == type) Add(row.*counter.total, value);
    }
    for (const CurrencyCounter& counter : kCurrencyCounters) {
        // The int is widened to the 64-bit total. Currency counted on this path is not posted as a
        // tag; the std::int64_t overload does that, so the type of the caller's argument decides.
        if (counter.type == type) Add(row.*counter.total, value);
    }
}

}  // namespace

Ptr<AsyncProcess> StatisticsSystem::Init(Ptr<AsyncProcess> process) {
    OnGameQuitOrInitAnalytics();
    isInited = true;
    process->SetCompelete(true);
    return process;
}

Ptr<PlayerStatisticsData> StatisticsSystem::playerStatisticsData() const {
    return DataSystem::GetPlayerTable<Row>()->First();
}

void StatisticsSystem::UpdateSQL() {
    DataSystem::GetPlayerTable<Row>()->Update(playerStatisticsData());
}

void StatisticsSystem::UpdateData(StatisticsType type, int value) {
    Row& row = *playerStatisticsData();
    switch (type) {
        case StatisticsType::GameTime:
            AddGameTime(value);
            break;
        case StatisticsType::towerModeEnterCount:
            Add(row.towerModeEnterCount, value);
            Post(PlayerTagField::towerModeEnterCount, {row.towerModeEnterCount});
            break;
        case StatisticsType::towerModeMaxNode:
            // An equal or lower node is neither stored nor posted: with 12 stored, 12 is dropped,
            // while 13 is kept and posted. The save after the switch runs either way.
            if (value <= row.towerModeMaxNode) break;
            row.towerModeMaxNode = value;
            Post(PlayerTagField::towerModeMaxNode, {value});
            break;
        case StatisticsType::PVPMaxCupHistory:
            row.maxCupHistory = std::max(row.maxCupHistory, value);
            break;
        case StatisticsType::PVPMaxWinStreak:
            row.maxWinStreak = std::max(row.maxWinStreak, value);
            break;
        case StatisticsType::PVPRank:
            row.rank = std::max(row.rank, static_cast<PVPRank>(value));
            break;
        default:
            AddToCounter(row, type, value);
    }
    UpdateSQL();
}

void StatisticsSystem::AddGameTime(int days) {
    Row& row = *playerStatisticsData();
    // The total changes first, so that listeners and the achievement find the new one. With 6
    // stored and 1 day added, the signal gives 7 and the post carries 6 and 7. The save is left to
    // UpdateData, which calls this.
    const int old = Add(row.gameTime, days);
    onGameTimeChange.Raise(row.gameTime);
    if (GameEntry::isInitOtherSystem3) {
        AchievementSystem::Instance().UpdateAchievement(AchievementSubType::AchievementOnLineTime, {});
    }
    Post(PlayerTagField::gameTime, {old, row.gameTime});
}

void StatisticsSystem::UpdateData(StatisticsType type, std::int64_t value) {
    const auto counter = std::ranges::find(kCurrencyCounters, type, &CurrencyCounter::type);
    if (counter != std::end(kCurrencyCounters)) {
        // The arrow binds tighter, so the member pointer is taken from counter and then applied to
        // the row. Add changes the total in place: a medal total of 40 plus 10 posts the currency,
        // 40 and 50.
        std::int64_t& total = (*playerStatisticsData()).*counter->total;
        const std::int64_t old = Add(total, value);
        Post(counter->tag, {counter->currency, old, total});
    }
    UpdateSQL();
}

void StatisticsSystem::UpdateData(StatisticsType type, double value, bool sqlUpdate) {
    Row& row = *playerStatisticsData();
    switch (type) {
        case StatisticsType::cum_pay_times_v120:
            // Counts one payment per call and ignores value, unlike the other three kinds, which
            // add it.
            row.cum_pay_times_v120 += 1;
            UpdateAnalytics(AnalyticsType::cum_pay_times_v120, false);
            AchievementSystem::Instance().UpdateAchievement(AchievementSubType::AchievementIapCount, {});
            break;
        case StatisticsType::cum_pay_revenue_v120:
            row.cum_pay_revenue_v120 += value;
            UpdateAnalytics(AnalyticsType::cum_pay_revenue_v120, false);
            break;
        case StatisticsType::cum_ad_times_v120:
            row.cum_ad_times_v120 += value;
            UpdateAnalytics(AnalyticsType::cum_ad_times_v120, false);
            break;
        case StatisticsType::cum_ad_revenue_v120:
            row.cum_ad_revenue_v120 += value;
            UpdateAnalytics(AnalyticsType::cum_ad_revenue_v120, false);
            break;
        default:
            break;
    }
    // With sqlUpdate false the change stays in the row in memory until a later UpdateSQL. The
    // analytics calls above pass false, so that this flag alone decides about saving.
    if (sqlUpdate) UpdateSQL();
}

void StatisticsSystem::UpdateBattleData(const PlayerStatisticsData& data) {
    Row& row = *playerStatisticsData();
    // Read before the loop changes it, because the post below needs both the old and the new time.
    // The counters in data must be those of one battle and not lifetime totals, since they are
    // added on top.
    const int oldFightTime = row.fightTime;
    for (int Row::* counter : kBattleCounters) {
        Add(row.*counter, data.*counter);
    }
    row.continuousKillCount = std::max(row.continuousKillCount, data.continuousKillCount);
    Post(PlayerTagField::fightTime, {oldFightTime, row.fightTime});
    UpdateSQL();
    AccountSystem::Instance().TryUpdateAccountVersion();
}

void StatisticsSystem::UpdateLastPayTime() {
    // Only stores the time. It is sent when UpdateAnalytics is asked for last_pay_time, as
    // OnGameQuitOrInitAnalytics does.
    playerStatisticsData()->last_pay_time = TimeUtil::NetNow();
    UpdateSQL();
}

}  // namespace Game
