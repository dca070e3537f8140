#pragma once

#include <string>

#include "engine/base/date_time.h"
#include "framework/core/services/singleton.h"
#include "game/data/config/task_data.h"
#include "game/data/player/player_sign_data.h"
#include "game/engagement/sign_calendar.h"

namespace Game {

/// One day of the new player's calendar.
class SignForActivity final : public SignDay<SignForActivityData> {
public:
    explicit SignForActivity(Ptr<SignForActivityData> data);

    /// Signs this day when it is the next one, grants the reward and hands its rows to `callBack`. Whether a sign-in
    /// is open today is the page's to decide.
    void GetReward(const Callback<void(const ItemShows&)>& callBack = nullptr);
    bool isReward() const;
};

/// The new player's seven-day sign-in, whose window starts on the day the player's data was made. One day a day is
/// free while the window lasts; missed days are caught up by advert, but never more days than have begun.
class SignForActivitySystem final
    : public Singleton<SignForActivitySystem>,
      public SignCalendar<SignForActivity, SignForActivityData, PlayerSignForActivityData> {
public:
    static constexpr char dailyKey[] = "SignForActivitySystem";
    static constexpr int activityDays = 7;

    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override;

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
    Ptr<SignForActivityData> GetSignForActivityData(int id) const { return FindDay(id); }
    void RefreshPlayerDataForDaily();
};

}  // namespace Game
