/*
 * Runs the monthly sign-in, where the claim of a day's entry uses today's free sign-in or pays for
 * a catch-up, then grants the reward and has the system book it. The save's row holds the count,
 * the free flag, the day's catch-ups and the month they belong to. Init loads that row and clears
 * one from another month; the daily reset then reopens the free sign-in and brings the price back
 * to its base.
 */
#include "game/engagement/sign_for_month_system.h"

#include <algorithm>

#include "framework/core/time/time_util.h"
#include "framework/data/table.h"
#include "game/data/config/common_data.h"
#include "game/data/config/task_data.h"
#include "game/data/data_system.h"
#include "game/data/player/player_sign_data.h"
#include "game/engagement/task_system.h"
#include "game/items/rewards/reward.h"
#include "game/progression/player_system.h"
#include "game/screens/toast.h"
#include "game/services/analytics.h"
#include "game/services/statistics_system.h"
#include "game/startup/common_system.h"

namespace Game {
namespace {

constexpr char kPayReason[] = "sign_daily";
constexpr char kTooPoorText[] = "uist04";

}  // namespace

SignForMonth::SignForMonth(Ptr<SignForMonthData> row)
    : SignDay(row, Reward::CreateReward(row->reward, RewardFrom::Other)) {}

bool SignForMonth::isReward() const {
    return SignForMonthSystem::Instance().signCount() >= data->index;
}

void SignForMonth::GetReward(const Callback<void(const ItemShows&)>& callBack) {
    SignForMonthSystem& system = SignForMonthSystem::Instance();
    // Both refusals must come before CanLaterSign, which takes the currency as part of its answer.
    if (system.IsMaxSignCount()) return;
    if (data->index != system.signCount() + 1) return;

    // The catch-up price, the day's reward and the count of sign-ins reach the save together.
    const TableWriteGroup paidWithTheDay;
    // Kept in a local because the booking needs to know which kind of sign-in this was.
    const bool isNormalSign = system.canNormalSign();
    // The short circuit matters: a free sign-in never reaches the call that pays.
    if (!isNormalSign && !system.CanLaterSign()) return;

    const ItemShows rows = GrantSignReward(reward, "SignForMonth", data->signId, data->reward);
    system.OnSignGetReward(isNormalSign);
    if (callBack) callBack(rows);
}

Ptr<AsyncProcess> SignForMonthSystem::Init(Ptr<AsyncProcess> process) {
    LoadCalendar(DataSystem::GetConfigTable<SignForMonthData>(), DataSystem::GetPlayerTable<PlayerSignForMonthData>(),
                 dailyKey, Bind(this, &SignForMonthSystem::RefreshPlayerDataForDaily));
    laterSignBasePrice_ = CommonSystem::Instance().commonData->laterSignBasePrice;
    InitPlayerDataOnLogIn();
    process->SetCompelete(true);
    return process;
}

int SignForMonthSystem::laterSignCount() const {
    return playerData_ ? playerData_->laterSignCount : 0;
}

int SignForMonthSystem::signMonth() const {
    return playerData_ ? playerData_->signMonth : 0;
}

bool SignForMonthSystem::IsMaxSignCount() const {
    const int count = signCount();
    // On the 10th at most 10 days can be signed, even with 30 rows in the table; a table shorter
    // than the month stops at its last row.
    return count >= static_cast<int>(configRows_.size()) || count >= TimeUtil::NetNow().Day();
}

int SignForMonthSystem::GetLaterSignCost() const {
    // Doubling stops at the cap, so no count can overflow the price.
    int price = std::max(laterSignBasePrice_, 0);
    // A base of 10 gives 10, 20, 40, 80 and then stays at 80. A base of 30 gives 30 and 60, then
    // reaches 120, which the final min cuts to 80.
    for (int i = 0; i < laterSignCount() && price < maxCostPrice; ++i)
        price *= 2;
    return std::min(price, maxCostPrice);
}

bool SignForMonthSystem::CanLaterSign() {
    if (PlayerSystem::Instance().TryCostCurrency(CurrencyType::SoulFragment, GetLaterSignCost(), nullptr, kPayReason)) {
        return true;
    }
    Toast::ShowMsgById(kTooPoorText, 1, NotifyType::Top, NotifySubType::Red);
    return false;
}

void SignForMonthSystem::OnSignGetReward(bool isNormalSign) {
    if (isNormalSign) {
        playerData_->canNormalSign = false;
    } else {
        // Doubles the next price until a reset sets the count back to zero.
        ++playerData_->laterSignCount;
    }
    ++playerData_->signCount;
    Save();
    TaskSystem::Instance().UpdateTask(TaskSubType::SignByMonth, {1});
    Analytics::Report("sign_reward", {{"sign_type", "richang"}, {"reward_claim", "true"}});
    StatisticsSystem::Instance().UpdateData(StatisticsType::MonthSignCount, 1);
}

void SignForMonthSystem::RefreshPlayerDataForDaily() {
    const DateTime now = TimeUtil::NetNow();
    // The month test also catches a month whose 1st had no reset: a row of month 3 met on 4 April
    // is cleared.
    if (now.Day() == 1 || now.Month() != playerData_->signMonth) {
        ResetMonth();
        return;
    }
    // The count carries on within the month, so the free sign-in opens only if a day is left: with
    // 11 signed it opens on the 12th, unless the table has just 11 rows.
    playerData_->canNormalSign = !IsMaxSignCount();
    playerData_->laterSignCount = 0;
    Save();
}

void SignForMonthSystem::InitPlayerDataOnLogIn() {
    // Within the stored month this leaves the row alone, so another login neither reopens today's
    // free sign-in nor lowers the catch-up price.
    if (TimeUtil::NetNow().Month() != playerData_->signMonth) ResetMonth();
}

void SignForMonthSystem::ResetMonth() {
    playerData_->signCount = 0;
    playerData_->canNormalSign = true;
    playerData_->laterSignCount = 0;
    // Without the new month in the row, the next login would clear the count again.
    playerData_->signMonth = TimeUtil::NetNow().Month();
    Save();
}

}  // namespace Game
