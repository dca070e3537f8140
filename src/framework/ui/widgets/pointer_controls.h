#pragma once

#include <vector>

#include "engine/animation/tween.h"
#include "engine/canvas/controls/button.h"
#include "framework/resources/vibrations.h"

namespace Engine {
class Camera;
}

namespace Torvex {

/// The base of the kit's controls that handle pointers themselves.
class PointerWidget : public Component {};

/// An on-screen joystick: a stick, a background that trails it, and a ring that shows the direction. All are optional.
class MCtrl final : public PointerWidget, public PressHandler, public DragHandler {
public:
    /// The direction has length 1, or 0 at the centre.
    MCtrl& SetOnControllingCallBack(const Callback<void(float x, float y, bool isFinish)>& listener);
    MCtrl& SetOnControlStartCallBack(const Action& listener);
    MCtrl& SetOnControlStopCallBack(const Action& listener);

    void RelocateJoystick(bool anim);
    void StopAnimateUpdate();

    void OnPointerDown(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;

    /// Of the stick's glide home, in seconds.
    float MOVE_TIME = 0.5f;
    float BG_FLOW_SPEED = 8;
    Vector2 centerPoint;
    int radius = 150;
    /// Beyond this the background follows the finger and not the stick.
    int radiusBg = 140;
    /// How far the background may lag.
    float flowDis = 65;
    /// With the glide, no report is marked as the last.
    bool relocateWithAnimation = true;
    Ref<SceneObject> joyStick;
    Ref<SceneObject> joyBg;
    Ref<SceneObject> rotateBg;

private:
    void OnLateFrame() override;
    Vector2 FromCenter(Vector2 screenPoint) const;
    Vector2 StickOffset() const;
    void TurnRing();
    void ReportDirection(bool isFinish);

    /// The finger on the screen, while it drags.
    std::optional<Vector2> dragPoint_;
    Vector2 lastPoint_;
    Signal<float, float, bool> onControlling_;
    Signal<> onControlStrat_;
    Signal<> onControlStop_;
    Ptr<Tween> tweener_;
};

/// Reports a drag by its screen positions.
class MDrag final : public Component, public DragHandler {
public:
    using Listener = Callback<void(Vector2)>;

    MDrag& SetOnBeginDragCallBack(const Listener& listener);
    MDrag& SetOnDraggingCallBack(const Listener& listener);
    MDrag& SetOnEndDragCallBack(const Listener& listener);

    void OnBeginDrag(PointerEvent& event) override { onBeginDrag_.Raise(event.position); }
    void OnDrag(PointerEvent& event) override { onDrag_.Raise(event.position); }
    void OnEndDrag(PointerEvent& event) override { onEndDrag_.Raise(event.position); }

private:
    Signal<Vector2> onBeginDrag_;
    Signal<Vector2> onDrag_;
    Signal<Vector2> onEndDrag_;
};

/// A button that stays over an object of the world.
class UpdateButton final : public Button {
public:
    /// Also shows the button.
    void FollowTrans(Ref<SceneObject> trans, Ref<Camera> camera);
    /// Also hides it.
    void StopFollowTrans();

private:
    /// Late, once the camera has taken its place for the frame.
    void OnLateFrame() override;

    Ref<SceneObject> target_;
    Ref<Camera> camera_;
};

/// Makes a button vibrate the device.
class VibrationsButton final : public Component {
public:
    Ref<Button> button;
    VibrationsType type = VibrationsType::Light;

private:
    void OnCreated() override;
};

/// Lies over a tab until it is clicked, and then gives way to other objects.
class ToggleMask final : public Component, public PressHandler {
public:
    /// As a click does.
    void Open();
    void OnPointerClick(PointerEvent& event) override { Open(); }

    std::vector<Ref<SceneObject>> others;
    Signal<> OnClick;
    /// Once for each of the others.
    Signal<> OnShow;
};

}  // namespace Torvex
