#pragma once

#include <utility>

#include "framework/core/states/state.h"
#include "game/data/enums/entry_enums.h"
#include "game/role/controls/scroll_panel.h"

namespace Engine {
class UIRect;
}  // namespace Engine

namespace Torvex {
class TimeLineObject;
class TimeTask;
}  // namespace Torvex

namespace Game {

class Buff;
enum class BuffChangeType : int;

/// The floating move stick. Its object is the ring, and the first child of that the thumb.
class Joystick : public ScrollPanel,
                 public HoverHandler,
                 public IState<JoystickState>,
                 public IMainCameraAddStateListener,
                 public IMainCameraRemoveStateListener,
                 public IRoleAddStateListener,
                 public IRoleRemoveStateListener {
public:
    void SetTarget(Ref<SceneObject> transform, Ref<CharacterMover> body);
    void OnRestart();
    void OnExit();
    void OnPause();
    void OnUnPause() { enableMove_ = true; }
    void EnableMove(bool value);

    /// Opens under the finger.
    void ShowOnClickLeftArea(PointerEvent& event);
    void Hide();
    /// This step's motion sideways, and forwards.
    std::pair<Vector3, Vector3> GetMoveDirection() const;

    void OnPointerEnter(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;

    void OnMainCameraAddState(MainCameraState state, const Args& args) override;
    void OnMainCameraRemoveState(MainCameraState state, const Args& args) override;
    void OnRoleAddState(RoleState state, const Args& args) override;
    void OnRoleRemoveState(RoleState state, const Args& args) override;

    // Lengths are in canvas units, and times in seconds.
    float radius = 60;
    /// How far beyond the ring the finger must be for the ring to follow, and for a sprint.
    float joystickEdgeOffset = 0;
    float ditanceFromFinger = 100;
    float followDuration = 0.4f;
    float joystickFadeInTime = 0.1f;
    float joystickFadeOutTime = 0.1f;
    /// The width, in degrees, of the forward sector in which a sprint starts.
    float dragEdgeAngle = 60;
    float sprintDelay = 0.2f;
    /// Whether the speed grows with the thumb's distance from the centre.
    bool useThumbSpeed = false;
    /// In a battle, the role's own.
    float speedRun = 10;
    float toSprintDelay = 0.3f;
    float toStopDuration = 0.4f;
    float toRunDuration = 0.2f;
    float toSprintDuration = 0.2f;

    /// The finger that opened it.
    int touchPointId = kNoPointer;

private:
    void OnCreated() override;
    void OnFixedStep() override;
    void OnLateFrame() override;
    void OnAddStateSuccess(JoystickState state, const Args& args) override;
    void OnRemoveStateSuccess(JoystickState state, const Args& args) override;

    float speedSprint() const;
    Vector2 ThumbDir() const;
    /// Degrees between straight up and the thumb.
    float ThumbAngle() const;
    bool IsInEageRange() const { return canFollow_ && ThumbAngle() <= dragEdgeAngle / 2; }

    void Claim(PointerEvent& event);
    void Fade(float alpha, float duration);
    void Follow(Vector2 finger);
    void UpdatePace();
    void UpdateDirection();
    void AddStop() { AddStation(JoystickState::Stop, {0.0f}); }
    void AddRun() { AddStation(JoystickState::Run, {speedRun}); }
    void SetSpeed(float speed, float duration);
    void Sprint2RunWhenShooting();
    void StopSprintTimers();
    void RunEntriesIfKept(EntryActiveType moment);
    void OnPushed(const Args& args);
    void OnBuffListChange(Ptr<Buff> buff, BuffChangeType changeType);
    void OnTimeLineBegan(Ref<TimeLineObject> timeLine) { Hide(); }

    Ref<UIRect> joystickTransform_;
    Ref<UIRect> thumbTransform_;
    Vector2 thumbPosition_;
    /// Where the ring waits while hidden.
    Vector2 outScreen_;
    Ptr<Tween> followTweener_;
    Ptr<Tween> fadeTweener_;
    Ptr<TimeTask> pushedTimer_;
    Ptr<TimeTask> speedUpTimer_;
    Ptr<TimeTask> sprintTimeTask_;
    Ptr<TimeTask> stateChangeTT_;
    /// How long a stop or a run must last before the entries of a kept stop or run act.
    float stateChangeTime_ = 2;

    bool isActive_ = false;
    bool isDrag_ = false;
    bool isStop_ = false;
    bool canFollow_ = false;
    bool enableMove_ = true;
    bool canSwitch2Sprint_ = true;
    bool hasTriggerSprint_ = false;
    bool isForce_ = false;
    bool isExecuting_ = false;
    bool isShowWeapon_ = false;
    bool isAiming_ = false;
};

}  // namespace Game
