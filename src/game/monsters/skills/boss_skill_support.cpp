/*
 * Sets off the main camera's shake and then the held weapon's, each on its own: a missing link in
 * one chain of pointers skips that shake and leaves the other to run.
 */
#include "game/monsters/skills/boss_skill_support.h"

#include "game/battle/battle_mediation.h"
#include "game/battle/cameras/camera_shake.h"
#include "game/battle/cameras/environment_camera.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_equipment_ctrl.h"
#include "game/role/weapons/weapon4battle.h"
#include "game/role/weapons/weapon_view.h"

namespace Game {

void ShakeCameraAndWeapon() {
    if (const Ref<EnvironmentCamera> camera = BattleMediation::mainCamera; camera && camera->cameraShake) {
        camera->cameraShake->Shake();
    }
    const Ref<BattleRole> role = BattleMediation::role;
    // Null without a role or its equipment control, so the next test covers every gap.
    const Ptr<Weapon4Battle> weapon = role && role->EquipmentCtrl ? role->EquipmentCtrl->currentWeapon : nullptr;
    if (weapon && weapon->weaponView && weapon->weaponView->weaponShake) weapon->weaponView->weaponShake->Shake();
}

}  // namespace Game
