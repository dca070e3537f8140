#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

#include "framework/core/time/daily.h"
#include "framework/data/table.h"
#include "game/items/item_show.h"
#include "game/namespace.h"

// What the sign-in calendars share: days read from a configuration table, one entry for each, and the one row of the
// save that counts the days signed.

namespace Game {

class Reward;

/// One day of a calendar: its row, and the reward that signing it grants.
template <class DayData>
class SignDay : public Object {
public:
    Ptr<DayData> data;
    Ptr<Reward> reward;

protected:
    SignDay(Ptr<DayData> row, Ptr<Reward> dayReward) : data(std::move(row)), reward(std::move(dayReward)) {}
};

/// The first day with that `signId`, or none.
template <class DayData>
Ptr<DayData> FindSignDay(const std::vector<Ptr<DayData>>& days, int signId) {
    const auto found = std::ranges::find_if(days, [signId](const Ptr<DayData>& day) { return day->signId == signId; });
    return found == days.end() ? nullptr : *found;
}

/// An entry for each day, made from the first day that has its `signId`.
template <class Entry, class DayData>
std::vector<Ptr<Entry>> MakeSignEntries(const std::vector<Ptr<DayData>>& days) {
    std::vector<Ptr<Entry>> entries;
    for (const Ptr<DayData>& day : days) {
        if (const Ptr<DayData> first = FindSignDay(days, day->signId)) entries.push_back(New<Entry>(first));
    }
    return entries;
}

/// The save's row of a calendar; a save without one gets the table's default.
template <class PlayerData>
Ptr<PlayerData> LoadSignRecord(Table<PlayerData>& table) {
    Ptr<PlayerData> record = table.First();
    if (!record) {
        record = PlayerData::Default().front();
        table.Insert(record);
    }
    return record;
}

/// Registers the daily reset of a calendar, at the common refresh time.
Ptr<Daily> AddSignDaily(const char* key, Callback<void()> refresh);

/// The system of a calendar: its days, an entry for each, and the save's row with the count of days signed.
template <class Entry, class DayData, class PlayerData>
class SignCalendar : public IDailyer {
public:
    Ptr<Daily> daily() const override { return daily_; }

    const std::vector<Ptr<Entry>>& signList() const { return signList_; }
    const Ptr<PlayerData>& playerData() const { return playerData_; }
    int signCount() const { return playerData_ ? playerData_->signCount : 0; }
    /// Today's free sign-in is open.
    bool canNormalSign() const { return playerData_ && playerData_->canNormalSign; }

protected:
    ~SignCalendar() = default;

    /// Reads the days and the save's row, and makes an entry for each day. The reset is registered once, since the
    /// systems start again after a restart of the data.
    void LoadCalendar(Ptr<Table<DayData>> configTable, Ptr<Table<PlayerData>> playerTable, const char* dailyKey,
                      Callback<void()> refresh) {
        configTable_ = std::move(configTable);
        playerTable_ = std::move(playerTable);
        configRows_ = configTable_->All();
        playerData_ = LoadSignRecord(*playerTable_);
        signList_ = MakeSignEntries<Entry>(configRows_);
        if (!daily_) daily_ = AddSignDaily(dailyKey, std::move(refresh));
    }

    /// The first day with that `signId`, or none.
    Ptr<DayData> FindDay(int signId) const { return FindSignDay(configRows_, signId); }
    void Save() { playerTable_->Update(playerData_); }

    std::vector<Ptr<DayData>> configRows_;
    Ptr<PlayerData> playerData_;

private:
    Ptr<Table<DayData>> configTable_;
    Ptr<Table<PlayerData>> playerTable_;
    std::vector<Ptr<Entry>> signList_;
    Ptr<Daily> daily_;
};

/// Grants a day's reward and returns its rows. A day whose reward has no row grants nothing, and the warning names
/// the calendar, the day and the missing reward.
ItemShows GrantSignReward(const Ptr<Reward>& reward, std::string_view calendar, int signId, int rewardId);

}  // namespace Game
