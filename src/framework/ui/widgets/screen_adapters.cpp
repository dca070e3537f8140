/*
 * Fits widgets, cameras, tweens and particles to tablets, to screens with a cut-out and to
 * different shapes, and adds touch zooming and a few small helpers. Most adapters run once, when
 * their component is created or started. Those built on cutOutTest ask it at that moment, so
 * SetCutOutTest has to come before the first such widget. SafeAreaAdapter and the two pinch
 * components also work from frame to frame.
 */
#include "framework/ui/widgets/screen_adapters.h"

#include "engine/animation/particle_system.h"
#include "engine/animation/tween_animation.h"
#include "engine/canvas/controls/scroll_view.h"
#include "engine/core/reflection.h"
#include "engine/host/host.h"
#include "engine/host/screen.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "framework/core/config/device.h"
#include "framework/ui/widgets/pointer_controls.h"

namespace Torvex {
namespace {

Predicate cutOutTest;

// Needs two touches on the screen; the callers check the count first.
float PinchDistance() {
    return glm::distance(Input::Touches()[0].position, Input::Touches()[1].position);
}

}  // namespace

void SetCutOutTest(Predicate hasCutOut) {
    cutOutTest = std::move(hasCutOut);
}

/// Moves its widget, or some of its edges, on the devices that a subclass names.
struct OffsetAdapter : Component {
    virtual bool Applies() const = 0;

    void OnStarted() override {
        if (!Applies()) return;

        const Vector3 def = Owner().LocalPosition();
        if (isAllChange) return Owner().SetLocalPosition(def + offset);

        UIRect& rect = UIRect::Of(Owner());
        // The local position serves as the starting value of the edges. With offset.y 30 a single
        // edge gets 30, while isMax and isMin together give both edges -30. The calls below run in
        // order, so where several write the max offset, the last one stays.
        const Vector2 edge(def.x, isMax && isMin ? -offset.y : offset.y);
        if (isX) rect.SetOffsetMax({def.x - offset.x, def.y});
        if (isY && isMax) rect.SetOffsetMax(edge);
        if (isY && isMin) rect.SetOffsetMin(edge);
        if (isZ) rect.SetOffsetMax(def);
    }

    Vector3 offset;
    bool isAllChange = true;
    bool isX = false;
    bool isY = false;
    bool isMin = false;
    bool isMax = false;
    bool isZ = false;
};
TORVEX_TYPE(OffsetAdapter, Component, offset, isAllChange, isX, isY, isMin, isMax, isZ);

struct AdapterUIoffset final : OffsetAdapter {
    bool Applies() const override { return cutOutTest(); }
};
TORVEX_TYPE(AdapterUIoffset, OffsetAdapter);

struct IpadAdapterUIOffset final : OffsetAdapter {
    bool Applies() const override { return Device::IsPad(); }
};
TORVEX_TYPE(IpadAdapterUIOffset, OffsetAdapter);

struct IpadAdapterCamera final : Component {
    void OnStarted() override {
        if (!Device::IsPad()) return;
        // Replaces the field of view, also with the default 0, while the offset is added to the
        // position.
        Owner().GetComponent<Camera>()->fieldOfView = fov;
        Owner().SetLocalPosition(Owner().LocalPosition() + offset);
    }

    Vector3 offset;
    float fov = 0;
};
TORVEX_TYPE(IpadAdapterCamera, Component, offset, fov);

/// Shifts where its object's tween ends, on a display with a cut-out.
struct IpadAdapterTween final : Component {
    void OnCreated() override {
        if (!cutOutTest()) return;
        const Ref<TweenAnimation> animation = Owner().GetComponent<TweenAnimation>();
        // A tween without an end counts as ending at zero: an offset of (0, -40, 0) then becomes
        // the end itself.
        animation->to = animation->to.value_or(Vector3()) + offset;
    }

    Vector3 offset;
};
TORVEX_TYPE(IpadAdapterTween, Component, offset);

/// Scales its widget on a tablet.
struct UIAutoScaler final : Component {
    void OnStarted() override {
        if (!Device::IsPad()) return;
        // A positive ipadScale is used as it is, without the limits. Otherwise a width of 2560
        // gives 1920 / 2560 = 0.75, and a width of 800 gives 2.4, cut to 2.
        const float scale =
            ipadScale > 0 ? ipadScale : glm::clamp(referenceWidth / Screen::Size().x, minScale, maxScale);
        Owner().SetLocalScale({scale, scale, 1});
    }

    float referenceWidth = 1920;
    float minScale = 0.5f;
    float maxScale = 2;
    float ipadScale = 0;
};
TORVEX_TYPE(UIAutoScaler, Component, referenceWidth, minScale, maxScale, ipadScale);

/// Pushes its widget into the safe area whenever the screen turns.
class SafeAreaAdapter final : public Component {
    void OnStarted() override {
        // Kept before the first Adapt moves the widget, as each push is added to it.
        initialAnchoredPosition_ = UIRect::Of(Owner()).AnchoredPosition();
        Adapt();
    }

    void OnFrame() override {
        if (std::exchange(lastOrientation_, Screen::Orientation()) != Screen::Orientation()) Adapt();
    }

    void Adapt() {
        const Rect area = Screen::SafeArea();
        const Vector2 position(Owner().Position());
        if (area.Contains(position)) return;
        // The way to the nearest point of the area: with its left border at 100, a widget at x 60
        // is pushed by 40.
        const Vector2 push = glm::clamp(position, area.Min(), area.Max()) - position;
        UIRect::Of(Owner()).SetAnchoredPosition(initialAnchoredPosition_ + push);
    }

    Vector2 initialAnchoredPosition_;
    // Differs from a known orientation, so the first frame adapts once more after OnStarted.
    ScreenOrientation lastOrientation_ = ScreenOrientation::Unknown;
};
TORVEX_TYPE(SafeAreaAdapter, Component);

/// Brings its widget's top edge below a notch.
class UIAutoAdapter final : public Component {
    void OnCreated() override {
        // The strip above the safe area becomes a negative top offset: a height of 2400 with the
        // area's top at 2300 gives -100. The x offset is set to 0 as well.
        UIRect::Of(Owner()).SetOffsetMax({0, -std::trunc(Screen::Size().y - Screen::SafeArea().Max().y)});
    }
};
TORVEX_TYPE(UIAutoAdapter, Component);

/// Enlarges the particle systems below it on a screen that is taller than 16:9.
class UIParticleAdapter final : public Component {
    void OnStarted() override {
        constexpr float kWideShape = 9.0f / 16;
        constexpr float kPadFactor = 1.2f;
        // On 2048 x 1536 it is 0.75 / 0.5625 = 1.33, and 1.6 with the tablet factor. A 1920 x 1080
        // screen gives 1 and is left alone, as are wider ones.
        const float tallness = Screen::Size().y / Screen::Size().x / kWideShape;
        if (tallness <= 1) return;

        // Scale is inherited, so only the outermost systems are scaled.
        for (const Ref<ParticleSystem>& system :
             Owner().GetComponentsInChildren<ParticleSystem>(Search::IncludeInactive)) {
            SceneObject& object = system->Owner();
            if (&object != &Owner() && object.Parent()->GetComponentInParent<ParticleSystem>()) continue;
            object.SetLocalScale(object.LocalScale() * tallness * (Device::IsPad() ? kPadFactor : 1));
        }
    }
};
TORVEX_TYPE(UIParticleAdapter, Component);

/// Zooms the content of a scroll view by a pinch, during which the view does not scroll.
class UIWidget_PinchZoom final : public Component {
public:
    Ref<UIRect> target;
    Ref<ScrollView> scrollRect;
    Ref<ScrollBar> hor;
    Ref<ScrollBar> vert;
    float minScale = 0.5f;
    float maxScale = 1.5f;
    float smoothTime = 0.2f;

private:
    // minScale and maxScale are factors of this scale, whose x must not be 0, as OnFrame divides
    // by it.
    void OnStarted() override { initialScale_ = target->Owner().LocalScale(); }

    void OnFrame() override {
        const std::span<const Touch> touches = Input::Touches();
        SetPinching(touches.size() == 2);
        if (!isPinching_) return;

        SceneObject& object = target->Owner();
        if (touches[0].phase == TouchPhase::Began || touches[1].phase == TouchPhase::Began) {
            initialPinchDistance_ = PinchDistance();
            // Starts from the present scale, so that a new pinch does not jump: at factor 1.2,
            // spreading the fingers from 200 to 240 gives 240 / 200 * 1.2 = 1.44.
            lastScaleFactor_ = object.LocalScale().x / initialScale_.x;
        } else if (touches[0].phase == TouchPhase::Moved && touches[1].phase == TouchPhase::Moved &&
                   initialPinchDistance_ > 0) {
            const float factor =
                glm::clamp(PinchDistance() / initialPinchDistance_ * lastScaleFactor_, minScale, maxScale);
            // smoothTime is the share of the remaining way covered per frame, not a time in
            // seconds: 0.2 goes a fifth of it.
            object.SetLocalScale(Lerp(object.LocalScale(), initialScale_ * factor, smoothTime));
        }
    }

    void SetPinching(bool isPinching) {
        // Acts only as a pinch begins or ends, so the scroll view's settings are left alone in
        // between.
        if (std::exchange(isPinching_, isPinching) == isPinching) return;
        scrollRect->horizontal = scrollRect->vertical = !isPinching;
        if (hor) hor->SetEnabled(!isPinching);
        if (vert) vert->SetEnabled(!isPinching);
    }

    Vector3 initialScale_;
    float initialPinchDistance_ = 0;
    float lastScaleFactor_ = 1;
    bool isPinching_ = false;
};
TORVEX_TYPE(UIWidget_PinchZoom, Component, target, scrollRect, hor, vert, minScale, maxScale, smoothTime);

TORVEX_TYPE(TouchScale, Component, image, minScale, maxScale, speed);

void TouchScale::OnCreated() {
    oriScale_ = image->Owner().LocalScale();
}

void TouchScale::ResetScale() {
    image->Owner().SetLocalScale(oriScale_);
}

void TouchScale::OnFrame() {
    if (Input::Touches().size() < 2) return;

    const TouchPhase phase = Input::Touches()[1].phase;
    // Measuring afresh here makes the growth 0 in the first frame of a pinch.
    if (phase == TouchPhase::Began) lastDistance_ = PinchDistance();
    if (lastDistance_) {
        constexpr float kPixelsForFullSpeed = 100;
        // Is added to the scale and not multiplied with it: 50 pixels further apart at speed 0.1
        // add 50 / 100 * 0.1 = 0.05 to x and y.
        const float growth = (PinchDistance() - *lastDistance_) / kPixelsForFullSpeed * speed;
        const Vector2 scale = glm::clamp(Vector2(image->Owner().LocalScale()) + growth, minScale, maxScale);
        image->Owner().SetLocalScale(Vector3(scale, 1));
        lastDistance_ = PinchDistance();
    }
    if (phase == TouchPhase::Ended) lastDistance_.reset();
}

TORVEX_TYPE(TweenerFaster, Component);

void TweenerFaster::ToFast(int timeScale) {
    for (const Ref<TweenAnimation>& animation : Owner().GetComponentsInChildren<TweenAnimation>()) {
        animation->GetTween().SetTimeScale(static_cast<float>(timeScale));
    }
}

struct InvisibleHitArea final : HitArea {};
TORVEX_TYPE(InvisibleHitArea, HitArea);

class HideSelf final : public PointerWidget {
    // Whoever needs the object has to switch it on again later.
    void OnCreated() override { Owner().SetActive(false); }
};
TORVEX_TYPE(HideSelf, PointerWidget);

/// Makes a text a link: a click on it opens the address.
struct RichLinkUrl final : Component, PressHandler {
    // Lets the text take pointers; the object needs a Graphic beside this component.
    void OnCreated() override { Owner().GetComponent<Graphic>()->hit = true; }
    void OnPointerClick(PointerEvent&) override { Host::OpenUrl(url); }

    std::string url;
};
TORVEX_TYPE(RichLinkUrl, Component, url);

}  // namespace Torvex
