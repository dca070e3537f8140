#pragma once

#include "game/battle/battle_ctrl.h"

namespace Game {

/// Drives the screens around a battle: the loading screen, the HUD with its tips, and the result.
class BattleUICtrl final : public BattleCtrl<BattleUICtrl> {
public:
    void OnEnter(Ptr<LevelInfo> newLevel) override;
    void OnReady() override;
    void OnRestart() override;
    void OnNodeEnter(Ptr<NodeInfo> node) override;
    void OnNodeSuccess(Ptr<NodeInfo> node) override;
    void OnNodeFailed(Ptr<NodeInfo> node) override;
    void OnNodeExit(Ptr<NodeInfo> node) override;
    void OnPause() override;
    void OnUnPause() override;
    void OnRoleRevive() override;
    void OnGameEnd(BattleResult result) override;
    void OnExit() override;
};

}  // namespace Game
