#pragma once

#include "engine/scene/component.h"
#include "game/namespace.h"

namespace Game::UI {

/// The score strip of a PVP race.
class BattleWave_PvP final : public Component {
public:
    /// Seconds left of the running match.
    static inline int timeLong = 0;  // PENDING(BattleWave_PvP)

    void Init() {}    // PENDING(BattleWave_PvP)
    void StopTt() {}  // PENDING(BattleWave_PvP)
    /// The last seconds of the match, counted down large.
    void ShowPVPTimeDown() {}  // PENDING(BattleWave_PvP)
};

/// The board of a tower run.
class BattleWave_Tower final : public Component {
public:
    /// Floors climbed in this run.
    static inline int curCount = 0;  // PENDING(BattleWave_Tower)

    void SetTowerShow(bool show) {}  // PENDING(BattleWave_Tower)
    void Reset() {}                  // PENDING(BattleWave_Tower)
    /// Hides the score pop while a count-down runs.
    void HideScorePop() {}  // PENDING(BattleWave_Tower)
};

}  // namespace Game::UI
