#pragma once

#include <vector>

#include "framework/core/services/singleton.h"
#include "framework/core/time/daily.h"
#include "framework/core/time/player_daily_data.h"
#include "framework/data/table.h"

namespace Torvex {

/// Keeps the dailies, for the rest of the run. Two with the same key share their stored state.
class DailySystem final : public Singleton<DailySystem> {
public:
    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override;

    Ptr<Daily> AddDaily(DailyUpdateType type, std::string key, int refreshHour, Action callBack);
    Ptr<Daily> AddWeekDaily(DailyUpdateType type, std::string key, DayOfWeek dayOfWeek, int refreshHour,
                            Action callBack);
    Ptr<Daily> AddIntervalDaily(DailyUpdateType type, std::string key, int intervalHour, Action callBack);

    /// The game calls it once a frame, after the timers.
    void Update();
    /// Tells the dailies that the network clock has been obtained.
    void ActiveDailys();
    /// For the developer tools.
    void AddDays(int days);

    /// The save's table, in which the dailies keep a copy of their preferences from now on; null for the preferences
    /// alone, as without a save. `Init` leaves it as it is.
    void KeepInSave(Ptr<Table<PlayerDailyData>> table) { save_ = std::move(table); }
    const Ptr<Table<PlayerDailyData>>& save() const { return save_; }

private:
    void ForEachDaily(void (*step)(Daily&));

    std::vector<Ptr<Daily>> dailies_;
    Ptr<Table<PlayerDailyData>> save_;
};

}  // namespace Torvex
