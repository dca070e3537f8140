#pragma once

#include <vector>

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
struct PlayerSignForMonthData;
struct SignForMonthData;

/// One day of the monthly calendar.
class SignForMonth final : public Object {
public:
    explicit SignForMonth(Ptr<SignForMonthData> data);

    /// Signs this day when it is the next one and the month allows it, free or paid as a catch-up, grants the reward
    /// and hands its rows to `callBack`. A refused sign-in grants nothing and does not call back.
    void GetReward(const Callback<void(const ItemShows&)>& callBack = nullptr);
    /// The player has signed this day this month.
    bool isReward() const;

    Ptr<SignForMonthData> data;
    Ptr<Reward> reward;
};

/// The monthly sign-in: one reward a day, signed in order. The first sign-in of a day is free; missed days are caught
/// up for soul fragments, at a price that doubles with each catch-up of the same day, up to a cap. Each month starts
/// again from nothing.
class SignForMonthSystem final : public Singleton<SignForMonthSystem>, public IDailyer {
public:
    static constexpr char dailyKey[] = "SignForMonthSystem";
    static constexpr int maxCostPrice = 80;

    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override;
    Ptr<Daily> daily() const override { return daily_; }

    const std::vector<Ptr<SignForMonth>>& signList() const { return signList_; }
    const Ptr<PlayerSignForMonthData>& playerData() const { return playerData_; }
    int signCount() const;
    bool canNormalSign() const;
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
    Ptr<SignForMonthData> GetSignForMonthData(int id) const;
    void RefreshPlayerDataForDaily();
    /// A row of another month starts again.
    void InitPlayerDataOnLogIn();

private:
    void ResetMonth();
    void Save();

    Ptr<Table<SignForMonthData>> configTable_;
    Ptr<Table<PlayerSignForMonthData>> playerTable_;
    std::vector<Ptr<SignForMonthData>> configRows_;
    Ptr<PlayerSignForMonthData> playerData_;
    std::vector<Ptr<SignForMonth>> signList_;
    int laterSignBasePrice_ = 0;
    Ptr<Daily> daily_;
};

}  // namespace Game
