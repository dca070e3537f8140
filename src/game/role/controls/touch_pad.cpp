/*
 * Sorts the fingers on the battle screen by pointer id. One id is kept here and turns the view
 * through two axes; the joystick keeps its own, and drag and up events go to whichever id matches.
 * isEnable decides whether a new touch is accepted, while isDragable decides whether the finger
 * already held may go on turning the view. Panels, guide steps, timelines, role states and the
 * battle flow interrupt play through these flags or by ending the drag.
 */
#include "game/role/controls/touch_pad.h"

#include "engine/core/reflection.h"
#include "engine/physics/character_mover.h"
#include "framework/core/events/event_center.h"
#include "framework/resources/animation/time_line_object.h"
#include "framework/ui/guide/guide_mgr.h"
#include "framework/ui/widgets/m_button.h"
#include "game/battle/battle_listener_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/data/event_id.h"
#include "game/role/controls/joystick.h"
#include "game/role/weapons/weapon4battle.h"

namespace Game {
namespace {

// Both the start and the stop of a guide step ask this, so a step that pauses the weapon is also
// one that resumes it.
bool CoversTheBattle(GuideStepType kind) {
    return kind == GuideStepType::ButtonClick || kind == GuideStepType::PopWin || kind == GuideStepType::Talk;
}

bool LocksTheView(RoleState state) {
    return state == RoleState::Death || state == RoleState::Execute || state == RoleState::ShowWeapon;
}

}  // namespace

TORVEX_TYPE(TouchPad, ScrollPanel, joystick, mButtons);

void TouchPad::OnCreated() {
    ScrollPanel::OnCreated();
    BattleMediation::touchPad = this;
    EventCenter::AddListener(EventType::Battle, EventID::TimeLinePlayBegan, Bind(this, &TouchPad::OnTimeLineBegan));
    EventCenter::AddListener(EventType::Battle, EventID::TimeLinePlayComplete,
                             Bind(this, &TouchPad::OnTimeLinePlayComplete));
    GuideMgr::onGuidStepStart.Add(Bind(this, &TouchPad::OnGuideStepStart));
    GuideMgr::onGuidSetpStop.Add(Bind(this, &TouchPad::OnGuideStepStop));
    for (const Ref<MButton>& button : mButtons) {
        ShareTouchesOf(*button);
    }
}

// A touch that begins on a button is passed to the same three handlers as one on the pad.
// Begin-drag is not passed on here, so this route sends no TouchPadStartDarg.
void TouchPad::ShareTouchesOf(MButton& button) {
    button.AddOnDownListener(Bind(this, &TouchPad::OnPointerDown));
    button.AddOnDrag(Bind(this, [this](PointerEvent& event, Vector2) { OnDrag(event); }));
    button.AddOnUpListener(Bind(this, &TouchPad::OnPointerUp));
}

void TouchPad::OnEnabled() {
    BattleListenerMgr::Instance().RegisteListener(this);
}

void TouchPad::Dispose() {
    BattleListenerMgr::Instance().UnRegisteListener(this);
}

void TouchPad::SetTarget(Ref<SceneObject> roleTransform, Ref<SceneObject> cameraRoot) {
    axisX->SetTarget(roleTransform, nullptr);
    axisY->SetTarget(cameraRoot, nullptr);
    BattleListenerMgr::Instance().RegisteListener(this);
}

void TouchPad::Enable(bool value) {
    isEnable = value;
    isDragable = value;
}

void TouchPad::OnPointerDown(PointerEvent& event) {
    if (!isEnable) return;
    // A left-hand touch returns before pointId is set, so a finger that is already turning the
    // view keeps that role.
    if (GetTouchArea(event) != TouchArea::Right) return joystick->ShowOnClickLeftArea(event);
    isDragable = true;
    // The latest finger on the right takes over the view; movements of an earlier one no longer
    // match and are ignored.
    pointId = event.pointerId;
}

void TouchPad::OnBeginDrag(PointerEvent&) {
    EventCenter::SendEvent(EventType::Battle, EventID::TouchPadStartDarg);
}

void TouchPad::OnDrag(PointerEvent& event) {
    if (event.pointerId == joystick->touchPointId) {
        // A quick finger has left the ring before it was ever seen on it.
        joystick->OnPointerEnter(event);
        return joystick->OnDrag(event);
    }
    // After EndDrag the id is kNoPointer, so a finger still resting on the glass moves nothing
    // until it is put down again.
    if (event.pointerId != pointId || !isDragable) return;

    isDraging = true;
    axisX->UpdateAxis(event.delta.x);
    axisY->UpdateAxis(event.delta.y);
    axisX->DoRotateLocal();
    axisY->DoRotateLocal();
    // Listeners hear of the movement after both axes have been told to rotate.
    onDrag.Raise(event.delta);
    EventCenter::SendEvent(EventType::Battle, EventID::TouchPadDarging, event.delta);
}

void TouchPad::OnPointerUp(PointerEvent& event) {
    if (event.pointerId == pointId) {
        EndDrag();
    } else if (event.pointerId == joystick->touchPointId) {
        joystick->Hide();
    }
}

// Sends the stop event even if no movement came before it, as after a plain tap or when a panel
// opens, so listeners must accept a stop without a start.
void TouchPad::EndDrag() {
    isDraging = false;
    pointId = kNoPointer;
    EventCenter::SendEvent(EventType::Battle, EventID::TouchPadStopDarg);
}

void TouchPad::OnDoubleClick() {
    ScrollPanel::OnDoubleClick();
    EventCenter::SendEvent(EventType::Battle, EventID::DoubleClick);
}

void TouchPad::OnOverrideByOtherPanel() {
    EndDrag();
    joystick->Hide();
    if (BattleMediation::currentWeapon) BattleMediation::currentWeapon->PauseFire();
}

void TouchPad::OnOtherPanelClose() {
    if (BattleMediation::currentWeapon) BattleMediation::currentWeapon->UnPauseFire();
}

void TouchPad::OnGuideStepStart(const std::string&, GuideStepType kind) {
    if (CoversTheBattle(kind)) OnOverrideByOtherPanel();
}

void TouchPad::OnGuideStepStop(const std::string&, GuideStepType kind) {
    if (CoversTheBattle(kind)) OnOtherPanelClose();
}

// Sets isEnable alone and leaves isDragable as it was; the finger in use is dropped by EndDrag
// inside the override call.
void TouchPad::OnTimeLineBegan(Ref<TimeLineObject>) {
    isEnable = false;
    OnOverrideByOtherPanel();
}

void TouchPad::OnTimeLinePlayComplete(Ref<TimeLineObject>) {
    isEnable = true;
    OnOtherPanelClose();
}

void TouchPad::OnRoleAddState(RoleState state, const Args&) {
    if (!LocksTheView(state)) return;
    // This stops the finger through isDragable but leaves pointId in place. A finger held down
    // through the whole state therefore turns the view again once the state is removed, without a
    // new touch.
    Enable(false);
    isDraging = false;
}

void TouchPad::OnRoleRemoveState(RoleState state, const Args&) {
    if (LocksTheView(state)) Enable(true);
}

void TouchPad::OnBattleFlowRestart() {
    Enable(true);
    joystick->Hide();
}

void TouchPad::OnBattleFlowExit() {
    isEnable = false;
    joystick->Hide();
}

}  // namespace Game
