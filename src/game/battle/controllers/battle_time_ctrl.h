#pragma once

#include "game/battle/battle_ctrl.h"
#include "game/battle/battle_listeners.h"

namespace Game {

/// Stops game time for a pause and while a weapon is chosen, and lets the tutorial pause the battle.
class BattleTimeCtrl final : public BattleCtrl<BattleTimeCtrl>,
                             public IPlayerOperateListener,
                             public IRoleAddStateListener,
                             public IRoleRemoveStateListener {
public:
    void OnEnter(Ptr<LevelInfo> newLevel) override;
    void OnReady() override;
    void OnPause() override;
    void OnUnPause() override;
    void OnExit() override;

    void OnPlayerOperate(PlayerOperate operate, const Args& args) override;
    void OnRoleAddState(RoleState state, const Args& args) override;
    void OnRoleRemoveState(RoleState state, const Args& args) override;
};

}  // namespace Game
