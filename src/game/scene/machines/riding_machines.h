#pragma once

// Machines that take the role along, lift it along a curve, or turn about one axis.

#include <vector>

#include "engine/animation/curve.h"
#include "engine/animation/tween.h"
#include "game/battle/battle_listeners.h"
#include "game/role/battle_role.h"
#include "game/role/controls/axis.h"
#include "game/scene/machines/interactive_object.h"

namespace Engine {
class TweenAnimation;
}

namespace Torvex {
class AnimatorComponent;
class Audio;
}  // namespace Torvex

namespace Game {

/// Binds the role to a machine that moves by other means, and makes the machine the role's respawn anchor.
class FllowMoveMachine : public InteractiveObject,
                         public IRoleCarrier,
                         public IRoleAddStateListener,
                         public IRoleRemoveStateListener {
public:
    InteractiveObjectType interactiveObjectType() const override { return InteractiveObjectType::MovableMachine; }
    void OnBattleRestart() override;
    void OnGameEnd() override;
    void OnRoleAddState(RoleState state, const Args& args) override;
    void OnRoleRemoveState(RoleState state, const Args& args) override;

    virtual void StartMove();
    virtual void StopMove();
    virtual void PauseMove();
    virtual void UnPauseMove();

    /// Loops while the machine moves.
    std::string moveSound;

    bool isRunning = false;
    bool isMoving = false;
    Vector3 playerOffset{0};
    bool isPlayerOnMachine = false;

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnReceiveEvent(Ref<IEventer> sender, ResponseID responseID, const std::string& eventType,
                        const std::string& eventID, const std::string& eventArgs) override;

    Ptr<Audio> moveAudio;
};

/// Moves by an animation, and keeps the role that stands still on it at its offset.
class AnimMoveMachine final : public FllowMoveMachine {
public:
    void Reset() override;
    void StartMove() override;
    void StopMove() override;
    void PauseMove() override;
    void UnPauseMove() override;
    void OnGameEnd() override;

    float moveSpeed = 1;
    std::string moveAnim;
    std::string idleAnim;
    float moveTime = 1;
    Ref<AnimatorComponent> animator;

private:
    void OnLateFrame() override;
    void SetAnimSpeed(float speed);
};

/// Moves by a tween written in its template, and carries the role as a child.
class TweenMoveMachine final : public FllowMoveMachine {
public:
    void StartMove() override;
    void StopMove() override;

    /// Starts moving when it is created.
    bool defaultStart = false;
    Ref<TweenAnimation> tween;

protected:
    void OnCreated() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

/// Lifts the role along a curve through its anchor points.
class FloatingMachine final : public InteractiveObject {
public:
    InteractiveObjectType interactiveObjectType() const override { return InteractiveObjectType::FloatingMachine; }
    void Init(const InteractiveObjectInfo& info) override;
    void Interactive() override;
    void OnBattleRestart() override;
    void MakeRoleFloating();

    std::string upSound = "bs_r_tiaoyue";
    std::vector<Ref<SceneObject>> anchorPoints;
    float duration = 1;
    float step = 0.1f;
    Ref<SceneObject> effect;

protected:
    void OnReceiveEvent(Ref<IEventer> sender, ResponseID responseID, const std::string& eventType,
                        const std::string& eventID, const std::string& eventArgs) override;
    void DisposeWiring() override;

private:
    void Land();

    Ptr<Tween> tweener_;
};

TORVEX_ENUM(RotataType, Circle = 0, Shake = 1);

/// Turns without end (circle), or swings back and forth (shake), about one axis.
class RotatableMachine final : public InteractiveObject {
public:
    InteractiveObjectType interactiveObjectType() const override { return InteractiveObjectType::RotatableMachine; }
    void OnGameEnd() override { Owner().SetActive(false); }
    /// One physics step of each motion.
    void Circle();
    void Shake();

    AxisInfluenced axisInfluenced = AxisInfluenced::Y;
    RotataType rotataType = RotataType::Circle;
    /// The swing's amplitude, in degrees.
    float angle = 30;
    /// Degrees a physics step, where the curve is 1.
    float speed = 1;
    Curve animationCurve = Curve(std::vector<Curve::Key>{{0, 1}, {1, 1}}, Interpolation::Straight);
    std::string sound;

    Vector3 dir{0};
    float curAngle = 0;
    bool flag = true;
    float curTime = 0;

protected:
    void OnCreated() override;
    void OnReceiveEvent(Ref<IEventer> sender, ResponseID responseID, const std::string& eventType,
                        const std::string& eventID, const std::string& eventArgs) override;

private:
    void OnFixedStep() override;
    void PlaySound() const;

    bool isFirstPlaySount_ = true;
};

}  // namespace Game
