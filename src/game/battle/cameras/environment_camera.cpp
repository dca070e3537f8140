/*
 * Casts rays from the view each frame to find a target, and expresses the result as stations such
 * as AimingDamagable, InShootRange and Shootable. Each station change goes out as a battle event,
 * while the target itself is shared through BattleMediation. The same camera also handles the
 * weapon's zoom and its shake under fire, and follows the hand's head during executions and
 * interactions, when no aiming takes place.
 */
#include "game/battle/cameras/environment_camera.h"

#include "engine/animation/tweens.h"
#include "engine/core/reflection.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "framework/core/events/event_center.h"
#include "framework/core/scene/transform_ex.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/cameras/camera_shake.h"
#include "game/data/event_id.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_equipment_ctrl.h"
#include "game/role/battle_role_hand.h"
#include "game/role/weapons/weapon4battle.h"
#include "game/startup/setting_system.h"

namespace Game {
namespace {

constexpr float kAimDistance = 1000;
constexpr float kOutOfRangeDistance = 500;

// A ray that met nothing counts as not being on the layers.
bool IsOn(const std::optional<RaycastHit>& hit, LayerMask layers) {
    return hit && layers.Contains(hit->collider->Owner().Layer());
}

}  // namespace

TORVEX_TYPE(EnvironmentCamera, BattleCamera, maxRayDistance, interactiveLayerMask, shootableLayerMask,
            shootIgronLayerMask, hitLayerMask, outShootRangeOffset, delayTime, stopFiredelayTime, cameraShake);

void EnvironmentCamera::OnCreated() {
    using enum MainCameraState;

    // The base comes first because it looks up the camera and sets its default field of view.
    BattleCamera::OnCreated();
    BattleMediation::mainCamera = this;
    // Aiming and AimingDamagable are each paired with Default but not with each other, which is
    // why OnClickAiming cannot rely on Aiming alone to know that the view is zoomed.
    AddCoexist(Default, {Aiming, AimingDamagable, InShootRange, OutIntervalRange, Shootable});
    AddCoexist(Aiming, {Default});
    AddCoexist(AimingDamagable, {Default});
    AddCoexist(OutIntervalRange, {InShootRange});
    AddCoexist(InShootRange, {OutIntervalRange});
    AddStation(Default);
}

void EnvironmentCamera::OnAddStateSuccess(MainCameraState state, const Args& args) {
    EventCenter::SendEvent(EventType::Battle, EventID::MainCameraAddState, state, args);
}

void EnvironmentCamera::OnRemoveStateSuccess(MainCameraState state, const Args& args) {
    EventCenter::SendEvent(EventType::Battle, EventID::MainCameraRemoveState, state, args);
}

void EnvironmentCamera::OnFrame() {
    BattleCamera::OnFrame();
    UpdateState();
}

// The order of the cases matters. Following the head rules out aiming; without a target the range
// is not tested; a target out of range takes Shootable away. In range, Shootable is added only
// when the setting is automatic fire. During a weapon switch the last result simply stands.
void EnvironmentCamera::UpdateState() {
    const Ref<Weapon4Battle> weapon = BattleMediation::currentWeapon;
    if (isRoleDeath_ || !BattleMediation::allInitComplete || !weapon) return;
    if (BattleMediation::role->EquipmentCtrl->isSwitchingWeapon) return;

    if (excuting_ || interacting_) {
        CheckExcute(*weapon);
    } else if (!IsAimingDamagable()) {
        Reset();
    } else if (!IsInShootRange(*weapon)) {
        RemoveStation(MainCameraState::Shootable);
    } else if (SettingSystem::Instance().settingData.shootType == ShootType::Auto) {
        AddStation(MainCameraState::Shootable);
    }
}

// Copies the head's pose in the world every frame, so the view follows the animation of the hand.
// ReturnToHead ends this.
void EnvironmentCamera::CheckExcute(const Weapon4Battle& weapon) {
    const SceneObject& head = *weapon.roleHand->headCameraTrans;
    Owner().SetPosition(head.Position());
    Owner().SetRotation(head.Rotation());
}

/// The first target stays the target for as long as the crosshair is on anything shootable.
bool EnvironmentCamera::IsAimingDamagable() {
    // The mask is inverted: the ray passes through the ignored layers and stops at the first thing
    // on any other, so cover hides a target behind it.
    const auto hit = Physics::Raycast(Owner().Position(), Owner().Forward(), kAimDistance, ~shootIgronLayerMask);
    const bool isOnShootable = IsOn(hit, shootableLayerMask);
    if (isOnShootable && !curAimingDamagable) {
        const SceneObject& object = hit->collider->Owner();
        // The collider may belong to a part of the body, so the target is searched for upwards
        // from it.
        const Ref<IDamagable> target = object.GetComponentInParent<IDamagable>();
        if (target && target->canHurt()) {
            curAimingDamagable = target;
            BattleMediation::curAimingDamagable = target;
            AddStation(MainCameraState::AimingDamagable, {target, object.Position()});
        }
    }
    // A held target that can no longer be hurt gives false here; UpdateState then resets, and a
    // later frame can choose another one.
    BattleMediation::isAimingDamagable = isOnShootable && curAimingDamagable && curAimingDamagable->canHurt();
    return BattleMediation::isAimingDamagable;
}

bool EnvironmentCamera::IsInShootRange(const Weapon4Battle& weapon) {
    const float range = weapon.weaponProperty().w_shootRange;
    const Vector3 forward = Owner().Forward();
    // Measured from the weapon's shoot point, not from the camera, so something close to the
    // muzzle can block a shot although the crosshair is on the target.
    if (IsOn(Physics::Raycast(weapon.ShootPoint(), forward, range, ~shootIgronLayerMask), shootableLayerMask)) {
        AddStation(MainCameraState::InShootRange);
        return true;
    }

    const auto beyond = Physics::Raycast(Owner().Position(), forward, kOutOfRangeDistance, shootableLayerMask);
    // With a range of 50 and an offset of 5, a hit at 53 adds OutIntervalRange, while hits at 50
    // or 56 add nothing. The ray meets shootable layers only, so other layers do not stop it.
    if (beyond && beyond->distance > range && beyond->distance <= range + outShootRangeOffset) {
        AddStation(MainCameraState::OutIntervalRange);
    }
    return false;
}

// The member and its copy in BattleMediation have to be cleared together, since other controllers
// read the copy.
void EnvironmentCamera::Reset() {
    curAimingDamagable = nullptr;
    BattleMediation::curAimingDamagable = nullptr;
    AddStation(MainCameraState::Default);
}

void EnvironmentCamera::OnClickAiming(const Args& args) {
    // `Aiming` goes with the target, so the zoom itself tells whether the player looks through the sight.
    if (RemoveStation(MainCameraState::Aiming) || camera->fieldOfView < fovDefault) {
        // Uses the duration stored when zooming in, so no weapon view is needed on the way out.
        return ChangeFOV(fovDefault, fovZoomDuration_);
    }
    const auto view = args.at(0).As<Ref<WeaponView4Battle>>();
    AddStation(MainCameraState::Aiming);
    fovZoomDuration_ = view->fovZoomDuration;
    ChangeFOV(static_cast<float>(view->fov), fovZoomDuration_);
}

void EnvironmentCamera::ShakeOnRoleFire(const Weapon4Battle& weapon) {
    if (!weapon.weaponView || !weapon.weaponView->isShakeOnFire) return;

    const WeaponView4Battle& view = *weapon.weaponView;
    // Completed, so that each shake starts from the true aim and they do not add up to a drift.
    Tweens::Kill(fireTweener_, true);
    fireTweener_ = Tweens::ShakeRotation(
        Owner(), view.shakeDurationOnFire,
        {Vector3(view.strengthOnFire), view.vibratoOnFire, view.randomnessOnFire, view.fadeOutOnFire});
}

void EnvironmentCamera::BackOnRoleStopFire(const Weapon4Battle& weapon) {
    if (!weapon.weaponView || !weapon.weaponView->isShakeOnFire) return;
    // Not completed, unlike in ShakeOnRoleFire: the view turns back to zero from wherever the
    // shake has left it.
    Tweens::Kill(fireTweener_);
    fireTweener_ = Tweens::LocalRotate(Owner(), Vector3(0), weapon.weaponView->back2ZeroDuration);
}

void EnvironmentCamera::OnAddExecute() {
    BattleCamera::OnAddExecute();
    excuting_ = true;
    Reset();
    // The player camera draws nothing during an execution, so this camera has to show the player's
    // layer.
    ShowPlayerLayer(true);
}

void EnvironmentCamera::OnRemoveExecute() {
    BattleCamera::OnRemoveExecute();
    excuting_ = false;
    ReturnToHead();
}

void EnvironmentCamera::OnAddInteracting() {
    interacting_ = true;
    ShowPlayerLayer(true);
}

void EnvironmentCamera::OnRemoveInteracting() {
    interacting_ = false;
    ReturnToHead();
}

void EnvironmentCamera::ReturnToHead() {
    TransformEx::SetPosZero(Owner());
    ShowPlayerLayer(false);
}

void EnvironmentCamera::OnAddDeath() {
    isRoleDeath_ = true;
    // Needed once only: UpdateState returns early while the role is dead, so no new target is
    // chosen until OnRemoveDeath.
    Reset();
}

}  // namespace Game
