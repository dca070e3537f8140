/*
 * At each restart, drops the environment camera's target and starts every weapon's shake from the
 * player camera's settings, then reports the restart as done.
 */
#include "game/battle/controllers/battle_camera_ctrl.h"

#include "game/battle/battle_mediation.h"
#include "game/battle/cameras/camera_shake.h"
#include "game/battle/cameras/environment_camera.h"
#include "game/battle/cameras/player_camera.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_equipment_ctrl.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/role/weapons/weapon4battle.h"

namespace Game {

// The role, its view, its weapons and both cameras must exist by now.
void BattleCameraCtrl::OnRestart() {
    const BattleRole& role = *BattleMediation::role;
    role.ViewCtrl->environmentCamera->Reset();
    for (const Ptr<Weapon4Battle>& weapon : role.EquipmentCtrl->weapons) {
        weapon->weaponView->InitShake(*role.ViewCtrl->playerCamera->weaponShake);
    }
    RestartDone(true);
}

}  // namespace Game
