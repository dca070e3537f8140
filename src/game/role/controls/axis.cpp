/*
 * Turns the deflection of a stick or drag into one physics step of movement or rotation for a
 * target. ComputAxisValue stores the shaped deflection and the step made from it. DoTranslate,
 * DoRotateLocal and GetMoveDirection only read that step, so it has to be computed first. Battle
 * states heard through the listeners choose between two speeds and hold back the movement that
 * GetMoveDirection reports.
 */
#include "game/role/controls/axis.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/tweens.h"
#include "engine/core/clock.h"
#include "engine/core/reflection.h"
#include "engine/physics/character_mover.h"
#include "engine/scene/scene_object.h"
#include "framework/core/text/type_cast_ex.h"
#include "game/battle/battle_listener_mgr.h"
#include "game/startup/setting_system.h"

namespace Game {
namespace {

/// The real length of a physics step: slow motion does not slow the controls.
float StepSeconds() {
    const float scale = Clock::TimeScale();
    // A fixed delta of 0.01 at half speed counts as 0.02. At scale zero the division is
    // impossible, so the delta is used as it stands.
    return scale == 0 ? Clock::FixedDeltaTime() : Clock::FixedDeltaTime() / scale;
}

}  // namespace

TORVEX_STRUCT(AxisSettings, invertedAxis, speed, enableSpeedWhenShooting, speedWhenShooting, axisInfluenced, isEnertia,
              inertia, inertiaThreshold, isClampRotation, downAngle, upAngle, enableMistouch, mistouchValue);

void Axis::SetTarget(Ref<SceneObject> newTarget, Ref<CharacterMover> body) {
    target_ = newTarget;
    controller_ = body;
    canMove_ = true;
    isShooting_ = false;
    BattleListenerMgr::Instance().RegisteListener(this);
}

void Axis::ComputAxisValue(float value) {
    if (enableMistouch) {
        // The rest of the range is stretched to start from zero, so there is no jump at the edge
        // of the dead zone: with 0.1, an input of 0.05 gives 0, 0.55 gives 0.5 and 1 stays 1.
        value = std::copysign(std::max(std::abs(value) - mistouchValue, 0.0f) / (1 - mistouchValue), value);
    }
    if (isEnertia) {
        // Closes one part in `inertia` of the gap each call: with 10, a full push from rest gives
        // 0.1, then 0.19. The threshold cuts off the tail, which would otherwise only creep
        // towards zero.
        axisValue += (value - axisValue) / inertia;
        if (std::abs(axisValue) < inertiaThreshold) axisValue = 0;
    } else {
        axisValue = value;
    }
    axisSpeedValue = (enableSpeedWhenShooting && isShooting_ ? speedWhenShooting : speed) * axisValue * StepSeconds();
}

void Axis::Reset() {
    axisValue = 0;
    axisSpeedValue = 0;
}

void Axis::SetSpeed(float newSpeed, float duration) {
    // A running tween writes the same field, so it must end even when the new speed is set at
    // once, or it would overwrite that speed.
    Tweens::Kill(tweener_);
    if (duration <= 0) {
        speed = newSpeed;
        return;
    }
    tweener_ = Tweens::Float(speed, newSpeed, duration, Bind(this, [this](float value) { speed = value; }))
                   ->SetEase(Ease::Linear);
}

Vector3 Axis::LocalAxis() const {
    Vector3 axis(0);
    axis[static_cast<int>(axisInfluenced)] = 1;
    return axis;
}

Vector3 Axis::GetMoveDirection() const {
    return target_ && canMove_ ? target_->DirectionToWorld(LocalAxis()) * axisSpeedValue : Vector3(0);
}

void Axis::DoTranslate() {
    if (!target_) return;
    if (controller_) {
        controller_->Move(GetMoveDirection());
    } else {
        target_->SetPosition(target_->Position() + target_->DirectionToWorld(LocalAxis()) * axisSpeedValue);
    }
}

void Axis::DoRotateLocal() {
    if (!target_) return;
    float turn = axisSpeedValue * ToFloat(SettingSystem::Instance().settingData.cameraSensitivity);
    if (isClampRotation) {
        // The turn is limited beforehand, so that no flick is fast enough to go all the way round.
        const float angle = AngleOfTarget();
        // With upAngle 60, a target at 50 asked to turn by 30 is clamped to 60 and turns by 10.
        // Both limits are given as distances from zero, hence the minus on downAngle.
        turn = std::clamp(angle + turn, -downAngle, upAngle) - angle;
    }
    target_->Rotate(LocalAxis() * turn);
}

float Axis::AngleOfTarget() const {
    const Quaternion rotation = target_->LocalRotation();
    // Takes only the part of the rotation that lies about the driven axis. Twice the arctangent
    // can pass half a turn, and DeltaAngle wraps it, so 350 becomes -10.
    const float part = glm::dot(Vector3(rotation.x, rotation.y, rotation.z), LocalAxis());
    return DeltaAngle(0, 2 * std::atan2(part, rotation.w) * kRadToDeg);
}

void Axis::OnRoleAddState(RoleState state, const Args&) {
    if (state == RoleState::Floating) canMove_ = false;
    if (state == RoleState::FallLand) canMove_ = true;
}

void Axis::OnRoleRemoveState(RoleState state, const Args&) {
    // Leaving a fall by any of these states frees the movement, even if FallLand was never added.
    if (state == RoleState::Floating || state == RoleState::Falling || state == RoleState::FallLand) canMove_ = true;
}

void Axis::OnWeaponAddState(WeaponState state, Weapon4Battle&, const Args&) {
    if (state == WeaponState::Shooting) isShooting_ = true;
}

void Axis::OnWeaponRemoveState(WeaponState state, Weapon4Battle&, const Args&) {
    if (state == WeaponState::Shooting) isShooting_ = false;
}

}  // namespace Game
