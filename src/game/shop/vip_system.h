#pragma once

#include <vector>

#include "engine/core/signal.h"
#include "framework/core/services/singleton.h"
#include "framework/core/time/daily.h"
#include "game/namespace.h"

namespace Torvex {
template <class T>
class Table;
}  // namespace Torvex

namespace Game {

class Reward;
struct VipData;
struct PlayerVipData;

/// VIP points and levels. Points come from purchases and rewards; each level grants a reward once, a daily reward,
/// extra revives, and bonuses on gold, experience, medals and conquer drops.
class VipSystem final : public Singleton<VipSystem> {
public:
    static constexpr const char* dailyKey = "VipSystem";

    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override;

    /// Adds the points and rises through every level that they reach.
    void TryLevelUp(int count);

    /// The level rows in table order.
    std::vector<Ptr<VipData>> GetVipDatas() const;
    Ptr<VipData> GetVipDataById(int id) const;
    Ptr<VipData> GetVipDataByLevel(int level) const;
    Ptr<VipData> GetVipDataByPlayerVipId() const;
    /// The points that the level after this one needs; 5000 past the last level.
    int GetNextLevelCount(int level) const;

    /// Revives allowed in a battle.
    int GetRebronCount() const;
    // The bonuses on a base amount, which the callers add to it.
    int GetVipDemonGold(int gold) const;
    int GetVipExp(int exp) const;
    int GetVipMedal(int medal) const;
    int GetVipConquerCount(int count) const;

    /// Grants the day's reward, once; null when none is due.
    Ptr<Reward> TryGetEveryDayReward();

    /// The two tables, looked up on each use; empty while the databases are not open.
    Ptr<Table<VipData>> vipTable() const;
    Ptr<Table<PlayerVipData>> playerVipTable() const;
    Ptr<PlayerVipData> playerVipData() const;
    int curVipCount() const;
    int curVipLevel() const;
    int vipMaxLevel() const;
    bool canGetEveryDayReward() const;
    void SetCanGetEveryDayReward(bool value);

    /// The new level and the rewards of the levels passed.
    Signal<int, const std::vector<Ptr<Reward>>&> onVipChanged;
    /// The new point total.
    Signal<int> onVipCountChanged;
    Ptr<Daily> daily;

private:
    void DoLevelUp();

    std::vector<Ptr<Reward>> rewards_;
};

}  // namespace Game
