#pragma once

// Platforms that travel a fixed distance along one axis, wait, and come back, carrying the role that stands on them.

#include <vector>

#include "engine/animation/curve.h"
#include "engine/animation/tween.h"
#include "engine/scene/layers.h"
#include "game/battle/battle_listeners.h"
#include "game/scene/machines/interactive_object.h"

namespace Game {

class DamageObject;
class IGravityUser;

TORVEX_ENUM(MovableMachineDir, Up = 0, Down = 1, Left = 2, Right = 3, Farword = 4, Back = 5);

/// The unit vector of a travel direction.
Vector3 DirectionOf(MovableMachineDir dir);

/// Goes out when it is interacted with, started by an event, or at once with `isAuto`; waits `stayTime` at the far
/// end and comes back.
class MovableMachine : public InteractiveObject, public IRoleAddStateListener {
public:
    InteractiveObjectType interactiveObjectType() const override { return InteractiveObjectType::MovableMachine; }
    void Interactive() override;
    /// The arrival at the far end, which also runs at every restart.
    void Reset() override;
    void OnBattleRestart() override;
    void OnGameEnd() override;
    void OnRoleAddState(RoleState state, const Args& args) override;

    /// Starts a leg unless one is running or about to.
    void StartMove();

    float moveDistance = 5;
    MovableMachineDir moveDir = MovableMachineDir::Up;
    float moveSpeed = 1;
    /// At 0 or less the platform stays at the far end.
    float stayTime = 10;
    float startDelay = 0;
    Curve easeStart = Ease::Linear;
    Curve easeReset = Ease::Linear;
    bool isAuto = false;
    std::string moveDoneSound;
    std::string movingSound;
    /// Hurts only while the platform is back at its start; may be empty.
    Ref<DamageObject> damageObject;
    /// Shown while the role is inside; may be empty.
    Ref<SceneObject> ground;

    bool isPlayerOn = false;
    /// A leg is under way, and the role on it is carried.
    bool isMachineMove = false;

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnReceiveEvent(Ref<IEventer> sender, ResponseID responseID, const std::string& eventType,
                        const std::string& eventID, const std::string& eventArgs) override;
    void DisposeWiring() override;

    virtual bool canMoveFlow() const { return true; }
    virtual float GetMoveDuration() const { return moveDistance / moveSpeed; }
    virtual void DoStartMove();
    virtual void OnResetEnd();
    virtual void OnOutboundDone() { Reset(); }
    /// Every timer and tween of the trip.
    void StopTrip();
    void StartMovingSound(float seconds);

    Vector3 playerMoveDir{0};
    Vector3 finallyPosition{0};
    Ptr<Tween> tw;
    Ptr<Tween> tw1;
    bool isStartAudio = false;
    bool isStopMove = false;

private:
    void OnLateFrame() override;
    void StartReturn();
    void LetGoOfRole();

    Ref<IGravityUser> gravityUser_;
    Ptr<TimeTask> timeTask_;
    Ptr<TimeTask> timeTask1_;
    Ptr<TimeTask> timeTask2_;
};

/// Cycles without end once it is unlocked.
class Elevator final : public MovableMachine {
public:
    void Interactive() override {}

protected:
    void OnReceiveEvent(Ref<IEventer> sender, ResponseID responseID, const std::string& eventType,
                        const std::string& eventID, const std::string& eventArgs) override;
    void OnResetEnd() override;
};

/// Started and stopped by events alone, or started at once with `isAuto`; it cycles until stopped, and carries
/// nobody.
class MovableMachine1 final : public MovableMachine {
public:
    void Interactive() override {}
    void OnBattleRestart() override;
    void OnGameEnd() override;

    float eventDelay = 0;
    bool isStop = false;

protected:
    bool canMoveFlow() const override { return false; }
    void OnReceiveEvent(Ref<IEventer> sender, ResponseID responseID, const std::string& eventType,
                        const std::string& eventID, const std::string& eventArgs) override;
    void OnResetEnd() override;
    void DisposeWiring() override;

private:
    void StopEventDelay();

    Ptr<TimeTask> tt_;
};

/// Travels to one of several distances: the first on its first trip, and the next on each later one.
class MulLayerElevator final : public MovableMachine {
public:
    void Reset() override;

    std::vector<float> moveDisArray;
    int index = 0;

protected:
    void OnCreated() override;
    float GetMoveDuration() const override;
    void OnOutboundDone() override;

private:
    void AimAtFloor();
};

/// Lifts the role that walks in below it up to its point.
class ElevatorPoint final : public Component {
public:
    void OnTriggerEnter(Collider& other) override;

    LayerMask layerMask;
    Ref<SceneObject> pos;
    float speed = 1;
};

}  // namespace Game
