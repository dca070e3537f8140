#pragma once

#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "framework/core/services/singleton.h"
#include "framework/core/time/daily.h"
#include "game/items/item_show.h"
#include "game/namespace.h"

namespace Torvex {
template <class T>
class Table;
}

namespace Game {

class Reward;
struct PlayerSignForActivityData;
struct SignForActivityData;

/// One day of the new player's calendar.
class SignForActivity final : public Object {
public:
    explicit SignForActivity(Ptr<SignForActivityData> data);

    /// Signs this day when it is the next one, grants the reward and hands its rows to `callBack`. Whether a sign-in
    /// is open today is the page's to decide.
    void GetReward(const Callback<void(const ItemShows&)>& callBack = nullptr);
    bool isReward() const;

    Ptr<SignForActivityData> data;
    Ptr<Reward> reward;
};

/// The new player's seven-day sign-in, whose window starts on the day the player's data was made. One day a day is
/// free while the window lasts; missed days are caught up by advert, but never more days than have begun.
class SignForActivitySystem final : public Singleton<SignForActivitySystem>, public IDailyer {
public:
    static constexpr char dailyKey[] = "SignForActivitySystem";
    static constexpr int activityDays = 7;

    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override;
    Ptr<Daily> daily() const override { return daily_; }

    const std::vector<Ptr<SignForActivity>>& signList() const { return signList_; }
    const Ptr<PlayerSignForActivityData>& playerData() const { return playerData_; }
    int signCount() const;
    bool canNormalSign() const;
    /// Fewer days are signed than have begun.
    bool canSign() const;
    DateTime startTime() const;
    DateTime endTime() const;

    /// The day of the window reached, 1 to 7; 7 also once the window is over.
    int GetActivityDayIndex() const;
    bool IsActivityOver() const;
    /// The window as "dd/MM/yyyy~dd/MM/yyyy".
    std::string GetStartTimeAndEndTime() const;
    /// Books one sign-in; any sign-in ends today's free one.
    void OnSignGetReward();
    /// The first day with that `signId`, or none.
    Ptr<SignForActivityData> GetSignForActivityData(int id) const;
    void RefreshPlayerDataForDaily();

private:
    void Save();

    Ptr<Table<SignForActivityData>> configTable_;
    Ptr<Table<PlayerSignForActivityData>> playerTable_;
    std::vector<Ptr<SignForActivityData>> configRows_;
    Ptr<PlayerSignForActivityData> playerData_;
    std::vector<Ptr<SignForActivity>> signList_;
    Ptr<Daily> daily_;
};

}  // namespace Game
