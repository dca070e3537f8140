#pragma once

#include "game/battle/battle_ctrl.h"
#include "game/battle/battle_listeners.h"

namespace Torvex {
class TimeLineObject;
}

namespace Game {

class BattleRole;

/// Creates the player's role, gives it its rules, and brings it back to life.
class BattleRoleCtrl final : public BattleCtrl<BattleRoleCtrl>,
                             public IJoystickAddStateListener,
                             public IMainCameraRemoveStateListener,
                             public IRoleAddStateListener,
                             public IRoleRemoveStateListener {
public:
    /// Tells everybody who listens what the player wants.
    void DoOperate(PlayerOperate operate, const Args& args = {});
    /// Moves the role to the start of the next node, if there is one.
    void SetNextPos();

    void OnEnter(Ptr<LevelInfo> newLevel) override;
    void OnReady() override;
    void OnStart() override;
    void OnRestart() override;
    void OnNodeEnter(Ptr<NodeInfo> node) override;
    void OnNodeSuccess(Ptr<NodeInfo> node) override;
    void OnPause() override;
    void OnUnPause() override;
    void OnRoleDie() override;
    void OnRoleRevive() override;
    void OnGameEnd(BattleResult result) override;
    void OnExit() override;

    void OnJoystickAddState(JoystickState state, const Args& args) override;
    void OnMainCameraRemoveState(MainCameraState state, const Args& args) override;
    void OnRoleAddState(RoleState state, const Args& args) override;
    void OnRoleRemoveState(RoleState state, const Args& args) override;

    // The perks of the month cards, as they were when the battle was entered.
    bool isNoCostRifleBullet = false;
    bool isRPGBulletAdd = false;
    bool isFreeRevive = false;

    Ptr<BattleRole> role;
    Ptr<NodeInfo> curNode;

private:
    void OnRoleInitComplete();
    void OnTimeLineBegan(Ref<TimeLineObject> timeLine);
    void OnTimeLinePlayComplete(Ref<TimeLineObject> timeLine);
    void PlaceAtNodeStart();
    void EndGrace();

    Ptr<TimeTask> timeTask_;
};

}  // namespace Game
