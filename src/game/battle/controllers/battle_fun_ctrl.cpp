/*
 * Keeps at most one theme alive: a restart in conquer mode disposes of the old one before drawing
 * the next, and leaving the battle disposes of the last.
 */
#include "game/battle/controllers/battle_fun_ctrl.h"

#include "framework/core/events/event_center.h"
#include "game/battle/level/level_info.h"
#include "game/battle/themes/battle_fun.h"
#include "game/battle/themes/battle_fun_system.h"
#include "game/data/config/level_data.h"
#include "game/data/event_id.h"

namespace Game {

void BattleFunCtrl::OnRestart() {
    if (levelData && levelData->mode == BattleMode::BattleMode_Conquer) {
        DisposeTheme();
        battleFun = BattleFunSystem::Instance().RandomBattleFun();
    }
    BattleCtrl::OnRestart();
}

void BattleFunCtrl::OnNodeEnter(Ptr<NodeInfo> node) {
    NodeEnterDone(false);
    NodeExitDone(false);
    // Entering a later node does not announce the theme again.
    if (node->nodeID == 0 && battleFun) EventCenter::SendEvent(EventType::Battle, EventID::ShowBattleFun, battleFun);
    NodeEnterDone(true);
}

void BattleFunCtrl::OnExit() {
    BattleCtrl::OnExit();
    DisposeTheme();
}

void BattleFunCtrl::DisposeTheme() {
    // The member is emptied before the disposal, so a second call finds nothing to dispose of.
    if (const Ptr<BattleFun> fun = std::exchange(battleFun, nullptr)) fun->Dispose();
}

}  // namespace Game
