#pragma once

#include "game/battle/battle_listeners.h"

namespace Engine {
class CharacterMover;
class SceneObject;
class Tween;
}  // namespace Engine

namespace Game {

TORVEX_ENUM(AxisInfluenced, X = 0, Y = 1, Z = 2);

/// What a template says of an axis: `<vertical axisInfluenced="Z"/>`.
struct AxisSettings {
    bool invertedAxis = false;
    /// Units a second at full deflection.
    float speed = 10;
    bool enableSpeedWhenShooting = false;
    float speedWhenShooting = 20;
    /// The local axis of the target that it moves along or turns about.
    AxisInfluenced axisInfluenced = AxisInfluenced::X;

    bool isEnertia = false;
    float inertia = 10;
    float inertiaThreshold = 0.08f;

    bool isClampRotation = false;
    float downAngle = 0;
    float upAngle = 0;

    /// A dead zone, as a fraction of full deflection.
    bool enableMistouch = false;
    float mistouchValue = 0.1f;
};

/// Turns one direction of a stick or of a drag into the movement or the turning of a target.
class Axis final : public Object,
                   public AxisSettings,
                   public IRoleAddStateListener,
                   public IRoleRemoveStateListener,
                   public IWeaponAddStateListener,
                   public IWeaponRemoveStateListener,
                   public IBattleFlowExit {
public:
    explicit Axis(const AxisSettings& settings) : AxisSettings(settings) {}

    /// It listens to the battle from here on. `body` may be empty.
    void SetTarget(Ref<SceneObject> newTarget, Ref<CharacterMover> body);
    void UpdateAxis(float realValue) { ComputAxisValue(invertedAxis ? -realValue : realValue); }
    void ComputAxisValue(float value);
    void Reset();
    void SetSpeed(float newSpeed, float duration);

    Vector3 GetMoveDirection() const;
    void DoTranslate();
    void DoRotateLocal();

    void OnRoleAddState(RoleState state, const Args& args) override;
    void OnRoleRemoveState(RoleState state, const Args& args) override;
    void OnWeaponAddState(WeaponState state, Weapon4Battle& sender, const Args& args) override;
    void OnWeaponRemoveState(WeaponState state, Weapon4Battle& sender, const Args& args) override;
    void OnBattleFlowExit() override { target_ = nullptr; }

    float axisValue = 0;
    /// How far it goes in this step.
    float axisSpeedValue = 0;

private:
    Vector3 LocalAxis() const;
    /// About the driven axis, in (-180, 180].
    float AngleOfTarget() const;

    Ref<SceneObject> target_;
    Ref<CharacterMover> controller_;
    Ptr<Tween> tweener_;
    bool canMove_ = true;
    bool isShooting_ = false;
};

}  // namespace Game
