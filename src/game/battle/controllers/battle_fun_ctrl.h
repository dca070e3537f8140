#pragma once

#include "game/battle/battle_ctrl.h"

namespace Game {

/// Applies the day's theme to a battle.
class BattleFunCtrl final : public BattleCtrl<BattleFunCtrl> {};  // PENDING(BattleFunCtrl)

}  // namespace Game
