/*
 * Runs a floating stick that moves the role and tracks its pace and direction as states. A touch
 * opens the ring, the first pointer to enter it is claimed, and that pointer's drags place the
 * thumb. Fixed steps feed the thumb to the two axes, while late frames choose the pace and the
 * direction. A new pace state sets the speed of both axes, and state changes go out as battle
 * events. Role states, camera states, pushes and buffs block the stick, hold back the sprint or
 * change the speed. Hide ends a touch and returns to Stop.
 */
#include "game/role/controls/joystick.h"

#include "engine/animation/tweens.h"
#include "engine/animation/widget_tweens.h"
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/ui_rect.h"
#include "engine/core/reflection.h"
#include "engine/host/screen.h"
#include "engine/physics/character_mover.h"
#include "framework/core/events/event_center.h"
#include "framework/core/log/game_log.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/resources/animation/time_line_object.h"
#include "game/battle/battle_listener_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/data/event_id.h"
#include "game/modes/battle_mode_system.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_data_ctrl.h"
#include "game/role/buffs/buff.h"
#include "game/role/buffs/buff_ctrl.h"
#include "game/role/damage/damage_info.h"
#include "game/role/role_timers.h"
#include "game/startup/setting_system.h"

namespace Game {
namespace {

constexpr float kSprintFactor = 1.5f;
/// The stick is dead for this long after a hit that pushes.
constexpr float kPushedSeconds = 0.5f;
// Degrees from straight up.
constexpr float kUpSector = 60;
constexpr float kSideSector = 120;

bool IsPvp() {
    return BattleModeSystem::Instance().IsDuel();
}

void PlaceOnScreen(UIRect& rect, Vector2 point) {
    rect.Owner().SetPosition(Vector3(point, 0));
}

}  // namespace

TORVEX_TYPE(Joystick, ScrollPanel, radius, joystickEdgeOffset, ditanceFromFinger, followDuration, joystickFadeInTime,
            joystickFadeOutTime, dragEdgeAngle, sprintDelay, useThumbSpeed, speedRun, toSprintDelay, toStopDuration,
            toRunDuration, toSprintDuration);

void Joystick::OnCreated() {
    using enum JoystickState;

    ScrollPanel::OnCreated();
    joystickTransform_ = UIRect::Of(Owner());
    thumbTransform_ = UIRect::Of(Owner().Child(0));
    // One screen width to the left of the origin.
    outScreen_ = {-Screen::Size().x, 0};

    State = Stop;
    // The three pace states list only one another, and so do the four directions, so a pace and a
    // direction are kept as separate groups.
    AddCoexist(Stop, {Run, Sprint, Up, Down, Left, Right});
    AddCoexist(Run, {Stop, Sprint});
    AddCoexist(Sprint, {Run, Stop});
    AddCoexist(Up, {Down, Left, Right});
    AddCoexist(Down, {Up, Left, Right});
    AddCoexist(Left, {Down, Up, Right});
    AddCoexist(Right, {Down, Left, Up});

    BattleMediation::joystick = this;
    EventCenter::AddListener(EventType::Battle, EventID::TimeLinePlayBegan, Bind(this, &Joystick::OnTimeLineBegan));
    // Needs the axes from the base class, both rects and the waiting place, so it comes after
    // them.
    Hide();
}

void Joystick::SetTarget(Ref<SceneObject> transform, Ref<CharacterMover> body) {
    axisX->SetTarget(transform, body);
    axisY->SetTarget(transform, body);
}

void Joystick::OnRestart() {
    BattleRole& role = *BattleMediation::role;
    // Taken off before it is added, so that repeated restarts do not pile up subscriptions.
    role.buffCtrl->OnBuffListChange.Remove(Bind(this, &Joystick::OnBuffListChange));
    role.buffCtrl->OnBuffListChange.Add(Bind(this, &Joystick::OnBuffListChange));
    BattleListenerMgr::Instance().RegisteListener(this);
    speedRun = role.DataCtrl->roleProperty.r_runSpeed;
}

void Joystick::OnExit() {
    // The push flag is not among those reset here, as its own timer clears it.
    canSwitch2Sprint_ = true;
    enableMove_ = true;
    isExecuting_ = false;
    isShowWeapon_ = false;
    isAiming_ = false;
    Tweens::Kill(followTweener_);
    StopSprintTimers();
    CancelTimer(stateChangeTT_);
}

void Joystick::OnPause() {
    enableMove_ = false;
    Hide();
}

void Joystick::EnableMove(bool value) {
    enableMove_ = value;
    if (!value) AddStop();
}

std::pair<Vector3, Vector3> Joystick::GetMoveDirection() const {
    return {axisX->GetMoveDirection(), axisY->GetMoveDirection()};
}

// The ring and the thumb

void Joystick::ShowOnClickLeftArea(PointerEvent& event) {
    // This only notes the finger. Drags are ignored until OnPointerEnter has claimed a pointer for
    // the ring.
    touchPointId = event.pointerId;
    PlaceOnScreen(*joystickTransform_, event.pressPosition);
    Fade(1, joystickFadeInTime);
    isActive_ = true;
    // The slowdown begun by the last stop may still be running. A duration of zero ends it and
    // gives the axes their run speed at once.
    SetSpeed(speedRun, 0);
}

void Joystick::Hide() {
    isDrag_ = false;
    isActive_ = false;
    canFollow_ = false;
    hasTriggerSprint_ = false;
    // With the pointer forgotten, further drags of a finger that is still down no longer match and
    // are dropped.
    pointId = kNoPointer;
    touchPointId = kNoPointer;

    // The follow tween moves the ring too, and would pull it back from its waiting place.
    Tweens::Kill(followTweener_);
    PlaceOnScreen(*joystickTransform_, outScreen_);
    thumbPosition_ = {};
    thumbTransform_->SetAnchoredPosition({});
    Fade(0, joystickFadeOutTime);

    // Clears the smoothed deflection, so that an axis with inertia does not carry the old push
    // into the next touch.
    axisX->Reset();
    axisY->Reset();
    // A sprint still waiting for its delay would otherwise be added after the Stop below.
    StopSprintTimers();
    AddStop();
}

void Joystick::Fade(float alpha, float duration) {
    Tweens::Kill(fadeTweener_);
    fadeTweener_ = Tweens::Fade(GameObjectEx::AddOrGetComponent<FadeGroup>(Owner()), alpha, duration);
}

void Joystick::OnPointerEnter(PointerEvent& event) {
    // While one pointer holds the ring, others that enter it are ignored.
    if (isActive_ && pointId == kNoPointer) Claim(event);
}

void Joystick::Claim(PointerEvent& event) {
    event.Capture(Owner());
    pointId = event.pointerId;
}

void Joystick::OnPointerUp(PointerEvent& event) {
    if (event.pointerId == pointId) Hide();
}

void Joystick::OnDrag(PointerEvent& event) {
    if (!isActive_ || event.pointerId != pointId) return;

    // From screen pixels to canvas units: a finger 150 pixels away at scale 1.5 pulls by 100. The
    // thumb stops at the radius of 60, but the full pull is kept to tell whether the finger is
    // beyond the edge.
    const Vector2 pull = (event.position - Vector2(Owner().Position())) / CanvasScale();
    thumbPosition_ = glm::round(pull);
    if (glm::length(thumbPosition_) > radius) thumbPosition_ = Normalized(thumbPosition_) * radius;
    thumbTransform_->SetAnchoredPosition(thumbPosition_);

    canFollow_ = glm::length(pull) > radius + joystickEdgeOffset;
    if (canFollow_) Follow(event.position);
    isDrag_ = true;
}

void Joystick::Follow(Vector2 finger) {
    if (!SettingSystem::Instance().settingData.isJoystickFollow) return;

    const Vector2 from = Owner().Position();
    // The ring's goal lies behind the finger, along the thumb's direction. At scale 1, a finger at
    // x 300 pulling right draws the ring to x 200 with a distance of 100.
    const Vector2 to = finger - Normalized(thumbPosition_) * ditanceFromFinger * CanvasScale();
    const auto step = Bind(this, [this, from, to](float progress) {
        // Asked on each tick, because a finger that comes back within the edge clears the flag
        // without ending the tween.
        if (canFollow_) PlaceOnScreen(*joystickTransform_, Lerp(from, to, progress));
    });
    // Each drag beyond the edge starts again from the ring's present place, so two tweens never
    // pull it to different goals.
    Tweens::Kill(followTweener_);
    followTweener_ = Tweens::Float(0, 1, followDuration, step)->SetIgnoreTimeScale();
}

Vector2 Joystick::ThumbDir() const {
    // A thumb halfway out gives a length of 0.5 with useThumbSpeed, and a full length of 1 without
    // it.
    return useThumbSpeed ? thumbPosition_ / radius : Normalized(thumbPosition_);
}

float Joystick::ThumbAngle() const {
    return Angle(kUp, Vector3(thumbPosition_, 0));
}

// Moving

void Joystick::OnFixedStep() {
    // These flags stop only the motion. Pace and direction are still updated in OnLateFrame, and
    // motion resumes under a held finger once the flags clear.
    if (!isDrag_ || !enableMove_ || isExecuting_ || isShowWeapon_ || isForce_) return;
    axisX->UpdateAxis(ThumbDir().x);
    axisY->UpdateAxis(ThumbDir().y);
    axisX->DoTranslate();
    axisY->DoTranslate();
}

void Joystick::OnLateFrame() {
    if (!isDrag_) return;
    UpdatePace();
    UpdateDirection();
}

void Joystick::UpdatePace() {
    if (!IsInEageRange()) {
        // The timers are stopped only on the way out of the sprint range, not on each frame spent
        // outside it.
        if (std::exchange(hasTriggerSprint_, false)) StopSprintTimers();
        return AddRun();
    }

    // A stick that is flung straight to its edge runs until it may sprint.
    if (ContainsState(JoystickState::Stop)) AddRun();
    // The flag lets one stay at the edge start the delay once, instead of restarting it every
    // frame. Leaving the range, aiming, a shootable camera, or an Idle or Run state of the role
    // arms it again.
    if (ContainsState(JoystickState::Sprint) || hasTriggerSprint_) return;
    if (!canSwitch2Sprint_ || !BattleMediation::currentWeapon) return;

    hasTriggerSprint_ = true;
    CancelTimer(sprintTimeTask_);
    sprintTimeTask_ = RunAfterRealTime(sprintDelay, Bind(this, [this] {
                                           // Asked again when the delay is over, since either may
                                           // have begun in the meantime.
                                           if (isShowWeapon_ || isAiming_) return;
                                           AddStation(JoystickState::Sprint, {speedSprint()});
                                       }));
}

void Joystick::UpdateDirection() {
    // The angle has no side, so left and right are told apart by the sign of x. A thumb at (60, 0)
    // is 90 degrees from up and gives Right, while one at 130 degrees gives Down.
    const float angle = ThumbAngle();
    if (angle < kUpSector) {
        AddStation(JoystickState::Up);
    } else if (angle > kSideSector) {
        AddStation(JoystickState::Down);
    } else {
        AddStation(thumbPosition_.x > 0 ? JoystickState::Right : JoystickState::Left);
    }
}

float Joystick::speedSprint() const {
    return speedRun * kSprintFactor;
}

void Joystick::SetSpeed(float speed, float duration) {
    axisX->SetSpeed(speed, duration);
    axisY->SetSpeed(speed, duration);
}

void Joystick::StopSprintTimers() {
    CancelTimer(sprintTimeTask_);
    CancelTimer(speedUpTimer_);
}

void Joystick::Sprint2RunWhenShooting() {
    // Stays off until the camera leaves Shootable or the role stops aiming. The trigger is cleared
    // as well, so that a stick still held at the edge can then start a new delay.
    canSwitch2Sprint_ = false;
    hasTriggerSprint_ = false;
    if (ContainsState(JoystickState::Sprint)) AddRun();
}

// Reactions

void Joystick::OnAddStateSuccess(JoystickState state, const Args& args) {
    const bool isPace = state == JoystickState::Stop || state == JoystickState::Run || state == JoystickState::Sprint;
    // A sprint broken off before its speed-up began must not raise the speed later. Direction
    // states leave the timer alone, so steering does not delay the sprint.
    if (isPace) CancelTimer(speedUpTimer_);
    if (state == JoystickState::Stop) SetSpeed(0, toStopDuration);
    if (state == JoystickState::Run) SetSpeed(speedRun, toRunDuration);
    if (state == JoystickState::Sprint) {
        // With the default times and a run speed of 10, the speed starts to rise 0.3 seconds after
        // the state is added and reaches 15 after 0.5.
        speedUpTimer_ =
            RunAfterRealTime(toSprintDelay, Bind(this, [this] { SetSpeed(speedSprint(), toSprintDuration); }));
    }

    if (state == JoystickState::Stop) {
        isStop_ = true;
        RunEntriesIfKept(EntryActiveType::OnKeepStop);
    } else if (std::exchange(isStop_, false)) {
        RunEntriesIfKept(EntryActiveType::OnKeepRun);
    }

    GameLog::LogFormat("UI摇杆--->>>状态--->>>state{0}", state);
    EventCenter::SendEvent(EventType::Battle, EventID::JoystickAddState, state, args);
}

void Joystick::OnRemoveStateSuccess(JoystickState state, const Args& args) {
    EventCenter::SendEvent(EventType::Battle, EventID::JoystickRemoveState, state, args);
}

void Joystick::RunEntriesIfKept(EntryActiveType moment) {
    // One timer serves both moments. A run that begins one second into a stop drops the stop's
    // entries, and its own act two seconds after it began.
    CancelTimer(stateChangeTT_);
    stateChangeTT_ = RunAfterRealTime(stateChangeTime_, Bind(this, [moment] {
                                          // The role may be gone by the time the wait is over.
                                          if (BattleMediation::role) BattleMediation::role->RunEntries(moment);
                                      }));
}

void Joystick::OnBuffListChange(Ptr<Buff>, BuffChangeType) {
    if (!BattleMediation::role || !BattleMediation::role->DataCtrl) return;

    // The data controller may hear of the change only after this.
    BattleRoleDataCtrl& data = *BattleMediation::role->DataCtrl;
    data.ResetRoleProperty();
    speedRun = data.roleProperty.r_runSpeed;
    // A change of speed during a run or a sprint takes effect without a ramp. While stopped, only
    // speedRun changes, and the next run picks it up.
    if (ContainsState(JoystickState::Run)) SetSpeed(speedRun, 0);
    if (ContainsState(JoystickState::Sprint)) SetSpeed(speedSprint(), 0);
}

void Joystick::OnMainCameraAddState(MainCameraState state, const Args&) {
    if (state == MainCameraState::Shootable) Sprint2RunWhenShooting();
}

void Joystick::OnMainCameraRemoveState(MainCameraState state, const Args&) {
    if (state == MainCameraState::Shootable) canSwitch2Sprint_ = true;
}

void Joystick::OnPushed(const Args& args) {
    // The first argument of a Hurt state must hold the damage. A hit without force leaves the
    // stick alive.
    if (args.at(0).As<Ptr<DamageInfo>>()->damageForce <= 0) return;
    isForce_ = true;
    // A second push starts the half second anew: pushes at 0 and 0.3 free the stick at 0.8, where
    // the first timer would have freed it at 0.5.
    CancelTimer(pushedTimer_);
    pushedTimer_ = RunAfterRealTime(kPushedSeconds, Bind(this, [this] { isForce_ = false; }));
}

void Joystick::OnRoleAddState(RoleState state, const Args& args) {
    GameLog::LogFormat("UI摇杆--->>>玩家添加状态{0}", state);
    switch (state) {
        case RoleState::Idle:
        case RoleState::Run:
            hasTriggerSprint_ = false;
            break;
        case RoleState::Hurt:
            OnPushed(args);
            break;
        case RoleState::FallLand:
            // The stick may have kept its pace through the fall, so the role is given the matching
            // state again on landing.
            if (ContainsState(JoystickState::Run)) BattleMediation::role->AddStation(RoleState::Run);
            if (ContainsState(JoystickState::Sprint)) BattleMediation::role->AddStation(RoleState::Sprint);
            break;
        case RoleState::Execute:
            isExecuting_ = true;
            Tweens::Kill(followTweener_);
            // Neither a sprint nor a speed-up that was still waiting may start during the
            // execution.
            StopSprintTimers();
            break;
        case RoleState::SelectingWeapon:
            // In a duel the stick keeps working while a weapon is chosen, and the removal below
            // makes the same test.
            if (!IsPvp()) enableMove_ = false;
            break;
        case RoleState::Death:
            enableMove_ = false;
            break;
        case RoleState::ShowWeapon:
            isShowWeapon_ = true;
            AddStop();
            break;
        case RoleState::AimingShootableObject:
            isAiming_ = true;
            Sprint2RunWhenShooting();
            break;
        default:
            break;
    }
}

void Joystick::OnRoleRemoveState(RoleState state, const Args&) {
    GameLog::LogFormat("UI摇杆--->>>玩家移除状态{0}", state);
    if (state == RoleState::Execute) isExecuting_ = false;
    if (state == RoleState::ShowWeapon) isShowWeapon_ = false;
    if (state == RoleState::SelectingWeapon && !IsPvp()) enableMove_ = true;
    if (state == RoleState::Death) {
        enableMove_ = true;
        // A finger held through the death has to open the stick anew.
        Hide();
    }
    if (state == RoleState::AimingShootableObject) {
        isAiming_ = false;
        canSwitch2Sprint_ = true;
    }
}

}  // namespace Game
