#pragma once

#include <vector>

#include "engine/core/signal.h"
#include "game/modes/battle_mode_base.h"

namespace Game {

class StarTask;

/// The story: it plays the level whose id it is given, and a win passes it, earns its stars and opens the next.
class BattleMode_Main final : public BattleModeBase {
public:
    /// The gift ticket that the last win brought, until the lobby has shown it; 0 for none.
    static inline int itemid = 0;

    Ptr<LevelData> GetLevelData(const Args& args) override;

    void OnRestart() override;
    void OnRestartDone() override;
    void OnNodeExit(Ptr<NodeInfo> node) override;
    void OnGameEnd(BattleResult result) override;
    void OnExit() override { DisposeStarTasks(); }

    /// Gives the level's index within its chapter.
    Signal<int> OnLevelPass;
    /// The stars that this play can still earn.
    std::vector<Ptr<StarTask>> sts;

private:
    void SettleStarTasks();
    void DisposeStarTasks();
};

}  // namespace Game
