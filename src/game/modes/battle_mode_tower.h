#pragma once

#include "engine/core/signal.h"
#include "game/modes/battle_mode_count_down.h"
#include "game/namespace.h"

namespace Game {

/// The survival mode.
class BattleMode_Tower : public BattleMode_CountDown {
public:
    bool CountsWaves() const override { return true; }
    bool IsEndless() const override { return true; }
    void AddGrowthCount(int value) {}  // PENDING(BattleMode_Tower)
    /// The shop of growth buffs, for the seconds left before the next floor.
    void OpenPop(int seconds) {}                                                     // PENDING(BattleMode_Tower)
    BattleMode battleMode() const override { return BattleMode::BattleMode_Tower; }  // PENDING(BattleMode_Tower)
    Ptr<LevelData> GetLevelData(const Args& args) override { return nullptr; }       // PENDING(BattleMode_Tower)
    Signal<int> onScoreChanged;                                                      // PENDING(BattleMode_Tower)
    /// Growth points the player holds.
    int curGrowthCount = 0;  // PENDING(BattleMode_Tower)
};

}  // namespace Game
