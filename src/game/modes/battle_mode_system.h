#pragma once

#include <map>
#include <utility>

#include "framework/core/services/singleton.h"
#include "game/modes/battle_mode_base.h"

namespace Game {

/// Holds the battle modes, knows which is current, and remembers which are open in each chapter.
class BattleModeSystem final : public Singleton<BattleModeSystem> {
public:
    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override;

    /// Empty when the mode is no `T`.
    template <class T = BattleModeBase>
    Ptr<T> GetBattleMode(BattleMode mode) const {
        const auto found = battleModes_.find(mode);
        return found == battleModes_.end() ? nullptr : found->second.As<T>();
    }

    /// Every kind has its mode from `Init` on.
    const BattleModeBase& Mode(BattleMode mode) const { return *battleModes_.at(mode); }

    /// Makes the mode current: `SetBattleMode(mode, hardMode)->StartBattle(args)`.
    Ptr<BattleModeBase> SetBattleMode(BattleMode mode, HardMode hardMode);
    bool IsCurrent(BattleMode mode) const { return curBattleMode && curBattleMode->battleMode() == mode; }
    /// Whether the current mode is a duel; false before the first battle.
    bool IsDuel() const { return curBattleMode && curBattleMode->IsDuel(); }
    bool IsCountingDown() const { return curBattleMode && curBattleMode->isCutingDown; }

    void SaveMode(BattleMode mode, HardMode hardMode);
    /// The difficulty is Easy unless `mode` was the last one saved.
    std::pair<BattleMode, HardMode> GetLastMode(BattleMode mode) const;

    bool IsUnlockBattleMode(int chapter, BattleMode mode) const;
    void UnlockMode(int chapter, BattleMode mode);

    /// Empty until the first battle; afterwards it stays the last one played.
    Ptr<BattleModeBase> curBattleMode;

private:
    std::map<BattleMode, Ptr<BattleModeBase>> battleModes_;
};

}  // namespace Game
