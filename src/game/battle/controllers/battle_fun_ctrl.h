#pragma once

#include "game/battle/battle_ctrl.h"

namespace Game {

class BattleFun;

/// Draws a theme at every start of a conquer battle, announces it at the first node, and drops it at exit.
class BattleFunCtrl final : public BattleCtrl<BattleFunCtrl> {
public:
    void OnRestart() override;
    void OnNodeEnter(Ptr<NodeInfo> node) override;
    void OnExit() override;

    /// None outside conquer battles, and when the draw found nothing.
    Ptr<BattleFun> battleFun;

private:
    void DisposeTheme();
};

}  // namespace Game
