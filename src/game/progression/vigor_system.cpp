/*
 * Keeps the player's vigor, which battles spend and which time, purchases and VIP changes refill.
 * Recovery is not counted tick by tick: each tick compares `lastTime` with the net clock and
 * grants the whole intervals in between, so time spent outside the game can count as well. Once
 * `Init` has loaded the row, changes go through `UpdatePlayerVigorData`, which stores it, tells
 * the UI and pauses the timer while the bar is full. Code that changes vigor must therefore decide
 * whether the current interval starts anew.
 */
#include "game/progression/vigor_system.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "framework/core/events/event_center.h"
#include "framework/core/time/time_task.h"
#include "framework/core/time/time_util.h"
#include "framework/data/table.h"
#include "framework/ui/guide/guide_mgr.h"
#include "game/data/config/common_data.h"
#include "game/data/data_system.h"
#include "game/data/event_id.h"
#include "game/progression/player_system.h"
#include "game/services/analytics.h"
#include "game/shop/month_card_system.h"
#include "game/startup/common_system.h"

namespace Game {
namespace {

/// Battles are free until this guide has been played.
constexpr int kVigorGuide = 401;

const CommonData& Tuning() {
    return *CommonSystem::Instance().commonData;
}

Ptr<Table<PlayerVigorData>> Records() {
    return DataSystem::GetPlayerTable<PlayerVigorData>();
}

/// A row that no play could have left is put right and stored again, so that the bar shows and recovers. A time that
/// could not be read is stored as the zero date.
void RepairRecord(const Ptr<PlayerVigorData>& record) {
    bool isRepaired = false;
    if (record->curVigor < 0) {
        Log::Warning(fmt::format("The stored vigor {} is below 0, so it becomes 0", record->curVigor));
        record->curVigor = 0;
        isRepaired = true;
    }
    if (record->maxVigor <= 0) {
        Log::Warning(fmt::format("The stored most vigor {} is not above 0, so it becomes the configured {}",
                                 record->maxVigor, Tuning().vigorMaxCount));
        // With a maximum of 0, even an empty bar would count as full and never recover.
        record->maxVigor = Tuning().vigorMaxCount;
        isRepaired = true;
    }
    if (record->lastTime == DateTime()) {
        Log::Warning("The stored time of the last vigor recovery cannot be read, so it becomes now");
        // Left at the zero date, it would count as centuries of recovery and could fill the bar at
        // once.
        record->lastTime = TimeUtil::NetNow();
        isRepaired = true;
    }
    if (isRepaired) Records()->Update(record);
}

Ptr<PlayerVigorData> LoadRecord() {
    if (const Ptr<PlayerVigorData> stored = Records()->First()) {
        RepairRecord(stored);
        return stored;
    }

    const auto record = New<PlayerVigorData>();
    record->maxVigor = Tuning().vigorMaxCount;
    record->curVigor = record->maxVigor;
    record->lastTime = TimeUtil::NetNow();
    Records()->Insert(record);
    return record;
}

bool HasFreeBattles() {
    MonthCardSystem& cards = MonthCardSystem::Instance();
    return cards.IsActiveMonthCard(MonthCardType::Superior) || cards.IsActiveMonthCard(MonthCardType::Gold);
}

}  // namespace

Ptr<AsyncProcess> VigorSystem::Init(Ptr<AsyncProcess> process) {
    process->SetCompelete(false);
    vigorRecoverInterval_ = Tuning().vigorRecoverInterval;
    vigorRecoverCount_ = Tuning().vigorRecoverCount;
    isNeedCostVigor = Tuning().isCostVigor;
    playerVigorData = LoadRecord();
    // Needs the row and the recovery settings taken above.
    EnterGame();
    process->SetCompelete(true);
    return process;
}

void VigorSystem::EnterGame() {
    // Entering again replaces the timer, so two never run side by side.
    if (timeTask) timeTask->Stop();
    timeTask = nullptr;
    if (!isNeedCostVigor) return;

    // Time away is credited only when the net time is known and there is room in the bar.
    // Otherwise the interval starts from now.
    if (!IsFull() && TimeUtil::isGetNetTime) {
        Recover();
    } else {
        UpdatePlayerVigorData(true);
    }
    timeTask = TimeTask::Allocate(1, TimeTask::kForever, true)
                   ->SetFocusReset(true)
                   .SetKey("vigor-countDown")
                   .AddEndListener(Bind(this, &VigorSystem::Recover));
    // The calls above ran while `timeTask` was still null and could not touch the timer, so its
    // state is matched to the bar here.
    RunTimerWhileBelowMax();
}

bool VigorSystem::IsCostVigor(int count) const {
    return !isNeedCostVigor || HasFreeBattles() || playerVigorData->curVigor >= count;
}

bool VigorSystem::TryCostVigor(int count) {
    if (!isNeedCostVigor) return false;
    if (HasFreeBattles()) return true;

    // Before the guide is done the cost is 0, but the row is still stored and the UI told.
    const int cost = GuideMgr::IsGuideDone(kVigorGuide) ? count : 0;
    if (playerVigorData->curVigor < cost) return false;

    // Recovery is measured from the moment the bar stops being full.
    const bool wasFull = IsFull();
    playerVigorData->curVigor -= cost;
    if (playerVigorData->curVigor == 0) Analytics::Report("energy_out", {{"energy0_res", "success"}});
    // A bar that was already below its maximum keeps its stamp. With an interval of 300 seconds of
    // which 200 have passed, spending leaves 100 to wait, not 300.
    UpdatePlayerVigorData(wasFull);
    return true;
}

void VigorSystem::TryAddVigor(int count, int dealGold, const Callback<void(bool)>& callBack, bool isRefreshData) {
    // A count of 0 ends here, without a payment and without a call to `callBack`.
    if (count == 0) return;

    const bool isPurchase = dealGold != 0;
    // The price and the vigor reach the save together.
    const TableWriteGroup paidWithTheVigor;
    // A `dealGold` of 0 marks a gift, which is granted without touching any currency.
    const bool isGranted = !isPurchase || PlayerSystem::Instance().TryCostCurrency(CurrencyType::SoulFragment, dealGold,
                                                                                   nullptr, "buy_stamina");
    if (isGranted) AddVigor(count, isPurchase || isRefreshData);
    if (callBack) callBack(isGranted);

    if (isPurchase && isGranted) {
        Analytics::Report("energy_buy", {{"energy_stone", "success"}});
        Analytics::Report("EnergyBuy", SDK::E_AnalyticsType::FireBase);
    }
}

void VigorSystem::AddVigor(int count, bool isrefresh) {
    if (!IsFull()) {
        // Adds no more than there is room for: 10 added to 55 of 60 gives 60.
        playerVigorData->curVigor += std::min(count, playerVigorData->maxVigor - playerVigorData->curVigor);
        UpdatePlayerVigorData(isrefresh || IsFull());
    }
    // Raised even when the bar was full and nothing was added or stored.
    onVigorChanged.Raise(playerVigorData->curVigor);
}

// `isPause` restarts the recovery interval at the current net time; without it, the time already
// waited still counts. The stamp is set before the row is stored, so both are saved at once.
void VigorSystem::UpdatePlayerVigorData(bool isPause) {
    if (isPause) playerVigorData->lastTime = TimeUtil::NetNow();
    RunTimerWhileBelowMax();
    Records()->Update(playerVigorData);
    EventCenter::SendEvent(EventType::UI, EventID::VitInfoChanged);
}

void VigorSystem::RecoverVigorToMax() {
    if (IsFull()) return;
    playerVigorData->curVigor = playerVigorData->maxVigor;
    UpdatePlayerVigorData(true);
}

void VigorSystem::RecoverVigorToBefoVip() {
    // Only an amount above the maximum is cut; a lower one keeps its value and its running
    // interval.
    if (playerVigorData->curVigor <= playerVigorData->maxVigor) return;
    playerVigorData->curVigor = playerVigorData->maxVigor;
    UpdatePlayerVigorData(true);
}

void VigorSystem::OnVipChanged(bool isVip) {
    isVip ? RecoverVigorToMax() : RecoverVigorToBefoVip();
}

void VigorSystem::AddMaxVigor(int count) {
    SetMaxVigor(playerVigorData->maxVigor + count);
}

void VigorSystem::RecoverMaxVigor() {
    SetMaxVigor(Tuning().vigorMaxCount);
}

void VigorSystem::SetMaxVigor(int maxVigor) {
    // Taken before the maximum changes. Raising a full bar from 60 to 80 starts recovery now,
    // instead of paying out for the time it stood full.
    const bool wasFull = IsFull();
    playerVigorData->maxVigor = maxVigor;
    UpdatePlayerVigorData(wasFull);
}

bool VigorSystem::IsFull() const {
    return playerVigorData->curVigor >= playerVigorData->maxVigor;
}

/// What the whole intervals since `lastTime` are worth, up to the maximum.
int VigorSystem::DueVigor() const {
    // An interval of 0 or less turns recovery off and would otherwise be divided by.
    if (vigorRecoverInterval_ <= 0) return 0;

    // In doubles, since a stamp from before the clock was known may lie centuries back.
    const double seconds = std::nearbyint((TimeUtil::NetNow() - playerVigorData->lastTime).TotalSeconds());
    // With an interval of 300 seconds and a count of 1, 750 seconds give floor(2.5) = 2.
    const double due = std::floor(seconds / vigorRecoverInterval_) * vigorRecoverCount_;
    const double room = playerVigorData->maxVigor - playerVigorData->curVigor;
    // The lower bound covers a clock that went back and an amount above the maximum, both of which
    // give a negative number. Capping by the room first keeps the value within an int.
    return static_cast<int>(std::max(std::min(due, room), 0.0));
}

void VigorSystem::Recover() {
    // A grant moves `lastTime` to now, so the same intervals are not paid twice. While nothing is
    // due the stamp stays, and the wait goes on adding up.
    if (const int due = DueVigor(); due > 0) AddVigor(due, true);
}

void VigorSystem::RunTimerWhileBelowMax() {
    // There is no timer while vigor costs are off, nor until `EnterGame` has created one.
    if (!timeTask) return;
    if (IsFull()) {
        timeTask->Pause();
    } else if (!timeTask->isActive()) {
        timeTask->Start();
    }
}

}  // namespace Game
