/*
 * Keeps a name label at the screen point of a scene object. Showing the label stores its target
 * and places it at once, and the late frame hook then repeats the placement. Labels of the pet
 * kind are also scaled by their distance from the role.
 */
#include "ui/battle/battle_mode_name.h"

#include <algorithm>

#include "engine/canvas/text.h"
#include "engine/core/reflection.h"
#include "framework/core/geometry/vector_ex.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/ui/localization/localization_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/cameras/environment_camera.h"
#include "game/battle/controllers/battle_pet_ctrl.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_view_ctrl.h"

namespace Game::UI {

TORVEX_TYPE(BattleModeName, Component, nameText, modleName);

void BattleModeName::ShowPetName(const Ref<SceneObject>& parent, const Ref<SceneObject>& followed,
                                 const std::string& name) {
    trans = followed;
    nameText->SetText(LocalizationMgr::IsContainsKey(name) ? ToLocalizationText(name) : name);
    GameObjectEx::SetParentZero(&Owner(), parent);
    GameObjectEx::Show(Owner());
    Follow();
}

void BattleModeName::Follow() {
    const Ref<EnvironmentCamera> camera = BattleMediation::mainCamera;
    // Without a target or a camera the label stays where it was last placed.
    if (!trans || !camera || !camera->camera) return;
    Owner().SetPosition(CoordinateEx::WorldToScreenPoint(trans->Position(), *camera->camera));

    const Ref<BattleRole> role = BattleMediation::role;
    if (modleName != Battle3DModleName::Pet || !BattlePetCtrl::Instance().battlePet || !role || !role->ViewCtrl ||
        !role->ViewCtrl->centerTrans) {
        return;
    }
    dis = std::min(glm::distance(trans->Position(), role->ViewCtrl->centerTrans->Position()), kMaxDistance);
    // At a distance of 25 the scale is 0.75. The cap above stops it at 0 from 100 onwards; beyond
    // that it would turn negative and mirror the label.
    Owner().SetLocalScale(Vector3(1 - dis / kMaxDistance));
}

void BattleModeName::OnLateFrame() {
    Follow();
}

void BattleModeName::OnHide() {
    GameObjectEx::Hide(Owner());
    // ShowPetName does not set the scale, so a shrunken label is restored here.
    Owner().SetLocalScale(Vector3(1));
}

}  // namespace Game::UI
