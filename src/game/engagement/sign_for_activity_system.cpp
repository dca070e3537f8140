/*
 * Runs the seven-day sign-in, with one entry for each day and a system that keeps the count and
 * the flags in the save's row. A claim passes from the entry through the shared grant to
 * OnSignGetReward, which books, stores and reports it. Init must come first, since the booking and
 * the daily reset use the row without a null check.
 */
#include "game/engagement/sign_for_activity_system.h"

#include <algorithm>

#include "engine/core/format.h"
#include "framework/core/time/time_util.h"
#include "framework/data/table.h"
#include "game/data/config/task_data.h"
#include "game/data/data_system.h"
#include "game/data/player/player_sign_data.h"
#include "game/items/rewards/reward.h"
#include "game/services/analytics.h"

namespace Game {
namespace {

constexpr char kDateFormat[] = "dd/MM/yyyy";

}  // namespace

SignForActivity::SignForActivity(Ptr<SignForActivityData> row)
    : SignDay(row, Reward::CreateReward(row->reward, RewardFrom::Day7)) {}

bool SignForActivity::isReward() const {
    // Days are signed in order, so the count is enough: at 3, the days with index 1 to 3 are
    // taken.
    return SignForActivitySystem::Instance().signCount() >= data->index;
}

void SignForActivity::GetReward(const Callback<void(const ItemShows&)>& callBack) {
    SignForActivitySystem& system = SignForActivitySystem::Instance();
    // With 2 days signed only index 3 passes; a repeated or early claim ends here without a call
    // back.
    if (data->index != system.signCount() + 1) return;

    // The day's reward and the count of sign-ins reach the save together.
    const TableWriteGroup signedOnce;
    const ItemShows rows = GrantSignReward(reward, "SignForActivity", data->signId, data->reward);
    system.OnSignGetReward();
    if (callBack) callBack(rows);
}

Ptr<AsyncProcess> SignForActivitySystem::Init(Ptr<AsyncProcess> process) {
    LoadCalendar(DataSystem::GetConfigTable<SignForActivityData>(),
                 DataSystem::GetPlayerTable<PlayerSignForActivityData>(), dailyKey,
                 Bind(this, &SignForActivitySystem::RefreshPlayerDataForDaily));
    process->SetCompelete(true);
    return process;
}

bool SignForActivitySystem::canSign() const {
    // Worked out from the clock at each call, while the row's canSign flag is only as fresh as the
    // last booking or reset.
    return signCount() < GetActivityDayIndex();
}

DateTime SignForActivitySystem::startTime() const {
    return playerData_ ? playerData_->startTime : DateTime();
}

DateTime SignForActivitySystem::endTime() const {
    return playerData_ ? playerData_->endTime : DateTime();
}

int SignForActivitySystem::GetActivityDayIndex() const {
    const int days = (TimeUtil::NetNow() - startTime()).Days();
    // A difference of 2 days gives day 3. The clamp holds a clock before the start at 1 and a late
    // one at 7.
    return std::clamp(days + 1, 1, activityDays);
}

bool SignForActivitySystem::IsActivityOver() const {
    return TimeUtil::NetNow() > endTime();
}

std::string SignForActivitySystem::GetStartTimeAndEndTime() const {
    const DateTime start = startTime();
    DateTime end = endTime();
    // Only the displayed end is shortened, to one second before the eighth day: a start on 01/03
    // at midnight shows 07/03, not 08/03.
    if ((end - start).Days() >= activityDays) end = start + TimeSpan(activityDays, 0, 0, 0) - TimeSpan(0, 0, 1);
    return Format("{0}~{1}", start.ToString(kDateFormat), end.ToString(kDateFormat));
}

void SignForActivitySystem::OnSignGetReward() {
    playerData_->canNormalSign = false;
    ++playerData_->signCount;
    playerData_->canSign = playerData_->signCount < GetActivityDayIndex();
    Save();
    Analytics::Report("sign_reward", {{"sign_type", "xinbing"}, {"reward_claim", "true"}});
}

void SignForActivitySystem::RefreshPlayerDataForDaily() {
    if (IsActivityOver()) {
        // Past the window the free sign-in stays shut, but unsigned days can remain open: with day
        // 7 reached and 5 signed, canSign is true.
        playerData_->canSign = signCount() < GetActivityDayIndex();
        playerData_->canNormalSign = false;
    } else {
        playerData_->canSign = true;
        playerData_->canNormalSign = true;
    }
    Save();
}

}  // namespace Game
