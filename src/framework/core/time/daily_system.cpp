/*
 * Keeps the dailies in one list, in the order they were added, and passes three events on to them:
 * the frame, the arrival of the network time and a change of the day offset. All three go through
 * `ForEachDaily`, which runs each daily in its own `RunGuarded` call.
 */
#include "framework/core/time/daily_system.h"

#include "framework/data/cache_data_mgr.h"

namespace Torvex {

Ptr<AsyncProcess> DailySystem::Init(Ptr<AsyncProcess> process) {
    process->SetCompelete(false);
    dailies_.clear();
    process->SetCompelete(true);
    return process;
}

Ptr<Daily> DailySystem::AddDaily(DailyUpdateType type, std::string key, int refreshHour, Action callBack) {
    return dailies_.emplace_back(New<Daily>(type, std::move(key), refreshHour, std::move(callBack)));
}

Ptr<Daily> DailySystem::AddWeekDaily(DailyUpdateType type, std::string key, DayOfWeek dayOfWeek, int refreshHour,
                                     Action callBack) {
    return dailies_.emplace_back(New<WeekDaily>(type, std::move(key), dayOfWeek, refreshHour, std::move(callBack)));
}

Ptr<Daily> DailySystem::AddIntervalDaily(DailyUpdateType type, std::string key, int intervalHour, Action callBack) {
    return dailies_.emplace_back(New<IntervalDaily>(type, std::move(key), intervalHour, std::move(callBack)));
}

void DailySystem::Update() {
    ForEachDaily([](Daily& daily) { daily.Update(); });
}

void DailySystem::ActiveDailys() {
    ForEachDaily([](Daily& daily) { daily.onGetNetTime(); });
}

void DailySystem::AddDays(int days) {
    // Stored before the pass, so that the checks already run with the new value in place.
    CacheDataMgr::SetInt("AddDays", days);
    ForEachDaily([](Daily& daily) { daily.Check(); });
}

void DailySystem::ForEachDaily(void (*step)(Daily&)) {
    // By index, because a callback may add a daily.
    for (std::size_t i = 0; i < dailies_.size(); ++i) {
        // The reference is to the daily itself, not to its slot, because an append may move the
        // vector's storage.
        Daily& daily = *dailies_[i];
        RunGuarded(&daily, [&] { step(daily); });
    }
}

}  // namespace Torvex
