#pragma once

#include "engine/core/value.h"
#include "game/namespace.h"

namespace Game {

TORVEX_ENUM(BattleFlowType, OnEnter = 0, OnReady = 1, OnStart = 2, OnRestart = 3, OnRestartDone = 4, OnNodeEnter = 5,
            OnNodeExit = 6, OnNodeSuccess = 7, OnNodeFailed = 8, OnPause = 9, OnUnPause = 10, OnRoleDie = 11,
            OnRoleRevive = 12, OnGameEnd = 13, OnExit = 14);

/// A phase of the battle, as `EventID::BattleFlow` carries it.
struct BattleFlowArgs {
    static BattleFlowArgs New(BattleFlowType flowType, Args args = {}) { return {flowType, std::move(args)}; }

    BattleFlowType flowType;
    /// The LevelInfo, the NodeInfo or the BattleResult, for the phases that have one.
    Args args;
};

}  // namespace Game
