#pragma once

#include <vector>

#include "framework/core/services/singleton.h"
#include "game/data/config/battle_data.h"
#include "game/data/enums/level_enums.h"
#include "game/namespace.h"

namespace Game {

class BattleFun;

/// Draws the themes of conquer battles from a pool that refills once every row has been drawn, and keeps the day's
/// pair of themes in the player's row.
class BattleFunSystem final : public Singleton<BattleFunSystem> {
public:
    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override;

    /// Rows earlier in the table are tried first, each by its chance; none when no row succeeds. Under the override,
    /// the forced kind, leaving the pool alone.
    Ptr<BattleFun> RandomBattleFun();
    Ptr<BattleFun> TryRandomBattleFun();
    /// Forces that kind for every later draw of the process.
    void MustGet(BattleFunType type);

    /// Draws the day's pair when there is none yet (or its row is gone), and makes today's theme.
    void CreateTodayBattleFun();
    /// Tomorrow becomes today, and a new tomorrow is drawn among the other rows.
    void RandomTomorrowBattleFun();

    const std::vector<Ptr<BattleFunData>>& datas() const { return datas_; }
    const std::vector<Ptr<BattleFunData>>& funDats() const { return funDats_; }
    const std::vector<Ptr<BattleFunData>>& randomedDatas() const { return randomedDatas_; }
    Ptr<BattleFun> todayBattleFun() const { return todayBattleFun_; }
    Ptr<BattleFunData> tomorrowBttleFunData() const { return tomorrowBttleFunData_; }

    bool isMustGet = false;
    BattleFunType mustGetType = BattleFunType::BattleFun_Bomb;

private:
    /// None, after an error line, when the kind's class is unknown.
    static Ptr<BattleFun> Create(const Ptr<BattleFunData>& row);
    Ptr<BattleFun> CreateForced() const;
    Ptr<BattleFunData> FindRow(int id) const;
    /// 0 when no row is left to draw from.
    int DrawIdExcept(int excluded) const;

    std::vector<Ptr<BattleFunData>> datas_;
    std::vector<Ptr<BattleFunData>> funDats_;
    std::vector<Ptr<BattleFunData>> randomedDatas_;
    Ptr<BattleFun> todayBattleFun_;
    Ptr<BattleFunData> tomorrowBttleFunData_;
};

}  // namespace Game
