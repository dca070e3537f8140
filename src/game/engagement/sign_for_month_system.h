#pragma once

#include "framework/core/services/singleton.h"
#include "game/data/config/task_data.h"
#include "game/data/player/player_sign_data.h"
#include "game/engagement/sign_calendar.h"

namespace Game {

/// One day of the monthly calendar.
class SignForMonth final : public SignDay<SignForMonthData> {
public:
    explicit SignForMonth(Ptr<SignForMonthData> data);

    /// Signs this day when it is the next one and the month allows it, free or paid as a catch-up, grants the reward
    /// and hands its rows to `callBack`. A refused sign-in grants nothing and does not call back.
    void GetReward(const Callback<void(const ItemShows&)>& callBack = nullptr);
    /// The player has signed this day this month.
    bool isReward() const;
};

/// The monthly sign-in: one reward a day, signed in order. The first sign-in of a day is free; missed days are caught
/// up for soul fragments, at a price that doubles with each catch-up of the same day, up to a cap. Each month starts
/// again from nothing.
class SignForMonthSystem final : public Singleton<SignForMonthSystem>,
                                 public SignCalendar<SignForMonth, SignForMonthData, PlayerSignForMonthData> {
public:
    static constexpr char dailyKey[] = "SignForMonthSystem";
    static constexpr int maxCostPrice = 80;

    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override;

    int laterSignCount() const;
    int signMonth() const;
    int laterSignBasePrice() const { return laterSignBasePrice_; }

    /// Every day of the calendar is signed, or as many as today's day of the month.
    bool IsMaxSignCount() const;
    /// The price of the next catch-up: the base price doubled for each catch-up made today, never above the cap.
    int GetLaterSignCost() const;
    /// Pays the next catch-up in soul fragments; when the player has too little, says so and pays nothing.
    bool CanLaterSign();
    /// Books one sign-in, free or caught up.
    void OnSignGetReward(bool isNormalSign);
    /// The first day with that `signId`, or none.
    Ptr<SignForMonthData> GetSignForMonthData(int id) const { return FindDay(id); }
    void RefreshPlayerDataForDaily();
    /// A row of another month starts again.
    void InitPlayerDataOnLogIn();

private:
    void ResetMonth();

    int laterSignBasePrice_ = 0;
};

}  // namespace Game
