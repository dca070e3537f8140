#pragma once

#include "game/battle/battle_ctrl.h"

namespace Game {

/// Resets the role's cameras for every play.
class BattleCameraCtrl final : public BattleCtrl<BattleCameraCtrl> {
public:
    void OnRestart() override;
};

}  // namespace Game
