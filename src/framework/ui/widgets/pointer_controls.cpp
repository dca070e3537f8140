/*
 * Turns pointer input into the signals and movements of small widgets: a joystick, a drag
 * reporter, a button that follows a world object, and switches for vibration and tabs. In MCtrl a
 * press ends the glide home, a drag places the stick and reports a direction, and a release sends
 * the stick back, while OnLateFrame draws the background after the finger or the stick. Ring and
 * reports both read the stick's own position through StickOffset, or lastPoint_ where there is no
 * stick.
 */
#include "framework/ui/widgets/pointer_controls.h"

#include <cmath>

#include "engine/animation/tweens.h"
#include "engine/core/clock.h"
#include "engine/core/reflection.h"
#include "engine/render/camera.h"
#include "framework/core/events/event_center.h"
#include "framework/core/geometry/vector_ex.h"

namespace Torvex {

TORVEX_TYPE(MCtrl, PointerWidget, MOVE_TIME, BG_FLOW_SPEED, centerPoint, radius, radiusBg, flowDis,
            relocateWithAnimation, joyStick, joyBg, rotateBg);
TORVEX_TYPE(MDrag, Component);
TORVEX_TYPE(UpdateButton, Button);
TORVEX_TYPE(VibrationsButton, Component, button, type);
TORVEX_TYPE(ToggleMask, Component, others);

namespace {

// Shortens an offset and keeps its direction: (300, 400) is 500 long, so a radius of 150 makes it
// (90, 120).
Vector2 LimitedTo(Vector2 offset, int radius) {
    const auto length = static_cast<float>(radius);
    return glm::length(offset) < length ? offset : Normalized(offset) * length;
}

/// One frame's step towards the target, or none while it is nearer than `slack`.
Vector3 Trailing(Vector3 position, Vector3 target, float slack, float rate) {
    if (glm::distance(Vector2(position), Vector2(target)) < slack) return position;
    // Covers a share of the gap, so it slows down as it gets near: at rate 8 a frame of 0.02 s
    // closes 16 percent.
    return position + (target - position) * Clock::DeltaTime() * rate;
}

}  // namespace

MCtrl& MCtrl::SetOnControllingCallBack(const Callback<void(float, float, bool)>& listener) {
    onControlling_.Add(listener);
    return *this;
}

MCtrl& MCtrl::SetOnControlStartCallBack(const Action& listener) {
    onControlStrat_.Add(listener);
    return *this;
}

MCtrl& MCtrl::SetOnControlStopCallBack(const Action& listener) {
    onControlStop_.Add(listener);
    return *this;
}

void MCtrl::RelocateJoystick(bool anim) {
    const Vector3 center(centerPoint, 0);
    if (anim) {
        tweener_ = Tweens::Move(joyStick, Owner().PointToWorld(center), MOVE_TIME);
    } else {
        joyStick->SetLocalPosition(center);
    }
}

void MCtrl::StopAnimateUpdate() {
    Tweens::Kill(tweener_);
}

void MCtrl::OnPointerDown(PointerEvent&) {
    StopAnimateUpdate();
    onControlStrat_.Raise();
}

void MCtrl::OnDrag(PointerEvent& event) {
    lastPoint_ = centerPoint + LimitedTo(FromCenter(event.position), radius);
    // The stick moves first, as TurnRing and ReportDirection read its new position.
    if (joyStick) joyStick->SetLocalPosition(Vector3(lastPoint_, 0));
    if (rotateBg) TurnRing();
    dragPoint_ = event.position;
    ReportDirection(false);
}

void MCtrl::OnPointerUp(PointerEvent&) {
    dragPoint_.reset();
    // Reports before RelocateJoystick, which without the glide puts the stick at the centre at
    // once and would make the direction 0.
    if (!joyStick || !relocateWithAnimation) ReportDirection(true);
    if (joyStick) RelocateJoystick(relocateWithAnimation);
    onControlStop_.Raise();
    if (rotateBg) rotateBg->SetActive(false);
}

Vector2 MCtrl::FromCenter(Vector2 screenPoint) const {
    // Treats the screen point as a world point, so it needs a canvas whose world units are screen
    // pixels.
    return Vector2(Owner().PointToLocal(Vector3(screenPoint, 0))) - centerPoint;
}

Vector2 MCtrl::StickOffset() const {
    return (joyStick ? Vector2(joyStick->LocalPosition()) : lastPoint_) - centerPoint;
}

/// Its top points where the stick does; at the centre it stays as it is.
void MCtrl::TurnRing() {
    rotateBg->SetActive(true);
    const Vector2 offset = StickOffset();
    // The angle runs counter-clockwise from the top: a stick to the right, (1, 0), gives atan2(-1,
    // 0), which is -90 degrees.
    if (offset != Vector2()) rotateBg->SetEulerAngles({0, 0, std::atan2(-offset.x, offset.y) * kRadToDeg});
}

void MCtrl::ReportDirection(bool isFinish) {
    const Vector2 direction = Normalized(StickOffset());
    onControlling_.Raise(direction.x, direction.y, isFinish);
}

void MCtrl::OnLateFrame() {
    if (!joyBg) return;

    if (dragPoint_ && glm::length(FromCenter(*dragPoint_)) >= static_cast<float>(radiusBg)) {
        const Vector3 target(centerPoint + LimitedTo(FromCenter(*dragPoint_), radiusBg), 0);
        joyBg->SetLocalPosition(Trailing(joyBg->LocalPosition(), target, flowDis, BG_FLOW_SPEED));
    } else if (joyStick) {
        // After the release the slack shrinks from flowDis to this, so the background closes up
        // with the stick and does not stay behind.
        constexpr float kAtRest = 0.01f;
        joyBg->SetPosition(
            Trailing(joyBg->Position(), joyStick->Position(), dragPoint_ ? flowDis : kAtRest, BG_FLOW_SPEED));
    }
}

MDrag& MDrag::SetOnBeginDragCallBack(const Listener& listener) {
    onBeginDrag_.Add(listener);
    return *this;
}

MDrag& MDrag::SetOnDraggingCallBack(const Listener& listener) {
    onDrag_.Add(listener);
    return *this;
}

MDrag& MDrag::SetOnEndDragCallBack(const Listener& listener) {
    onEndDrag_.Add(listener);
    return *this;
}

void UpdateButton::FollowTrans(Ref<SceneObject> trans, Ref<Camera> camera) {
    target_ = trans;
    camera_ = camera;
    // Places the button before showing it, so that it does not appear at its old spot first.
    OnLateFrame();
    Owner().SetActive(true);
}

void UpdateButton::StopFollowTrans() {
    target_ = nullptr;
    Owner().SetActive(false);
}

void UpdateButton::OnLateFrame() {
    if (target_ && camera_) Owner().SetPosition(CoordinateEx::WorldToScreenPoint(target_->Position(), *camera_));
}

void VibrationsButton::OnCreated() {
    button->onClick.Add(Bind(this, [this] { EventCenter::SendEvent(MEventType::Common, MEventID::Vibrations, type); }));
}

void ToggleMask::Open() {
    OnClick.Raise();
    Owner().SetActive(false);
    // OnShow comes right after each object, so at the first call the later ones may still be
    // hidden.
    for (const Ref<SceneObject>& other : others) {
        other->SetActive(true);
        OnShow.Raise();
    }
}

}  // namespace Torvex
