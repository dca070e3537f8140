#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

#include "framework/data/table.h"
#include "game/items/item_show.h"
#include "game/namespace.h"

// What the sign-in calendars share: days read from a configuration table, one entry for each, and the one row of the
// save that counts the days signed.

namespace Game {

class Reward;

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

/// Grants a day's reward and returns its rows. A day whose reward has no row grants nothing, and the warning names
/// the calendar, the day and the missing reward.
ItemShows GrantSignReward(const Ptr<Reward>& reward, std::string_view calendar, int signId, int rewardId);

}  // namespace Game
