/*
 * Turns touches into calls on the handlers of scene objects. Press creates a PointerEvent for a
 * new touch and finds its targets by walking up from the object that was hit; Follow updates it in
 * every frame, the first included, and Release sends the last calls and drops it. The event
 * carries the state of the gesture: what is pressed, hovered and dragged, and whether a click is
 * still possible. The wheel and the right button have no such event and are sent straight to the
 * object under the mouse.
 */
#include "engine/input/pointer.h"

#include <algorithm>
#include <map>

#include "engine/canvas/canvas.h"
#include "engine/core/clock.h"
#include "engine/host/screen.h"
#include "engine/host/window_events.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"

namespace Engine {
namespace {

constexpr double kLongPressSeconds = 0.5;
/// How far a finger may stray and still be at rest, as a share of the screen's height.
constexpr float kDragThreshold = 0.012f;

Ref<SceneObject> ObjectAt(Vector2 screenPoint) {
    const Ref<Graphic> graphic = Canvas::HitTest(screenPoint);
    return graphic ? &graphic->Owner() : nullptr;
}

template <class Handler>
bool IsListening(const Ref<Handler>& handler) {
    return handler && handler.template As<Component>()->IsActiveAndEnabled();
}

// A null object gives an empty list, so Send and ChainOf can be called without a check.
template <class Handler>
std::vector<Ref<Handler>> HandlersOn(const Ref<SceneObject>& object) {
    if (!object) return {};
    std::vector<Ref<Handler>> handlers = object->GetComponents<Handler>();
    std::erase_if(handlers, [](const Ref<Handler>& handler) { return !IsListening(handler); });
    return handlers;
}

/// The objects with a handler of this kind, from `start` upwards.
template <class Handler>
std::vector<Ref<SceneObject>> ChainOf(const Ref<SceneObject>& start) {
    // Nearest first. An object whose handlers are all disabled is left out, so its parent can take
    // its place.
    std::vector<Ref<SceneObject>> chain;
    for (Ref<SceneObject> object = start; object; object = object->Parent()) {
        if (!HandlersOn<Handler>(object).empty()) chain.push_back(object);
    }
    return chain;
}

template <class Handler>
Ref<SceneObject> Nearest(const Ref<SceneObject>& start) {
    const std::vector<Ref<SceneObject>> chain = ChainOf<Handler>(start);
    return chain.empty() ? nullptr : chain.front();
}

template <class Handler, class Parameter, class Argument>
void Send(Ref<SceneObject> object, void (Handler::*method)(Parameter), Argument& argument) {
    for (const Ref<Handler>& handler : HandlersOn<Handler>(object)) {
        // Checked again because a handler called earlier in this loop may have disabled this one.
        if (IsListening(handler)) RunGuarded(handler.GetObject(), [&] { (*handler.*method)(argument); });
    }
}

// A handler may refuse the drag, for example because of its direction, and the search then goes on
// to the objects above.
Ref<SceneObject> FindDragTarget(const Ref<SceneObject>& start, const PointerEvent& event) {
    const auto accepts = [&](const Ref<DragHandler>& handler) { return handler->AcceptsDrag(event); };
    for (const Ref<SceneObject>& object : ChainOf<DragHandler>(start)) {
        if (std::ranges::any_of(HandlersOn<DragHandler>(object), accepts)) return object;
    }
    return nullptr;
}

bool Has(const std::vector<Ref<SceneObject>>& objects, const Ref<SceneObject>& object) {
    return std::ranges::find(objects, object) != objects.end();
}

}  // namespace

// With both set to the same object, BeginDrag looks for no other target and does not end the
// press. Release will not click.
void PointerEvent::Capture(SceneObject& object) {
    pressed_ = object;
    dragged_ = object;
    canClick_ = false;
}

/// Follows each touch from its press to its release.
class PointerDispatcher {
public:
    static PointerDispatcher& Shared() {
        static PointerDispatcher dispatcher;
        return dispatcher;
    }

    void Dispatch() {
        for (const Touch& touch : Input::Touches()) {
            // A touch that begins while pointers are disabled gets no event, and is ignored to its
            // end even if they are enabled meanwhile.
            if (touch.phase == TouchPhase::Began && isEnabled) Press(touch);
            if (pointers_.contains(touch.id)) Follow(*pointers_[touch.id], touch);
        }

        // A captured mouse does not update its position, so there is no place to send these to.
        if (!isEnabled || WindowEvents::IsMouseCaptured()) return;
        const Vector2 mouse = Input::MousePosition();
        const Vector2 notches = Input::WheelDelta();
        if (notches != Vector2()) Send(Nearest<WheelHandler>(ObjectAt(mouse)), &WheelHandler::OnWheel, notches);
        if (Input::WasKeyPressed(Input::kMouseRight)) {
            Send(Nearest<SecondaryPressHandler>(ObjectAt(mouse)), &SecondaryPressHandler::OnSecondaryPress, mouse);
        }
    }

    bool isEnabled = true;

private:
    void Press(const Touch& touch) {
        PointerEvent& event = *(pointers_[touch.id] = New<PointerEvent>());
        event.pointerId = touch.id;
        // Presses where the touch began, not where it is now. A stick binding puts its touch down
        // and moves it in the same frame; Follow then makes that movement a drag from here.
        event.position = event.pressPosition = touch.startPosition;
        event.pressTime_ = Clock::RealTime();
        event.firstHit_ = ObjectAt(event.position);
        Hover(event, event.firstHit_);

        const Ref<SceneObject> target = Nearest<PressHandler>(event.firstHit_);
        Select(target, event);
        // Set before any handler runs, so that a Capture made by one of them is not overwritten.
        event.pressed_ = target;
        Send(target, &PressHandler::OnPointerDown, event);
        for (const Ref<SceneObject>& object : ChainOf<DragHandler>(event.firstHit_)) {
            Send(object, &DragHandler::OnDragPossible, event);
        }
        // What the press has brought under the finger, such as a floating stick, meets it before it moves on.
        Hover(event, ObjectAt(event.position));
    }

    // The selection outlasts its press and changes at a later one; a press on nothing clears it.
    // While another pointer still holds the selected object, it stays: with a thumb on a stick, a
    // second finger on a button deselects nothing.
    void Select(const Ref<SceneObject>& target, PointerEvent& event) {
        const auto holdsSelected = [&](const auto& entry) { return entry.second->pressed_ == selected_; };
        if (selected_ == target || (selected_ && std::ranges::any_of(pointers_, holdsSelected))) return;
        Send(std::exchange(selected_, target), &PressHandler::OnDeselect, event);
    }

    void Follow(PointerEvent& event, const Touch& touch) {
        event.position = touch.position;
        event.delta = touch.delta;
        if (!isEnabled || touch.phase == TouchPhase::Cancelled) {
            // A cancelled touch still gets its OnPointerUp and OnEndDrag, so that handlers can
            // tidy up, but no click.
            event.CancelClick();
            return Release(event);
        }

        // Hover comes first, so that Move and Release see what is under the finger now.
        Hover(event, ObjectAt(event.position));
        if (event.delta != Vector2()) Move(event, touch.isVirtual);
        if (touch.IsOver()) return Release(event);
        CheckLongPress(event);
    }

    // Compares the old chain with the new one, and objects in both hear nothing. From one button
    // to another on the same panel, the first gets an exit and the second an enter, but the panel
    // neither. A null hit leaves everything.
    static void Hover(PointerEvent& event, const Ref<SceneObject>& hit) {
        event.hovered_ = hit;
        const std::vector<Ref<SceneObject>> before = std::exchange(event.entered_, ChainOf<HoverHandler>(hit));
        for (const Ref<SceneObject>& object : before) {
            if (!Has(event.entered_, object)) Send(object, &HoverHandler::OnPointerExit, event);
        }
        for (const Ref<SceneObject>& object : event.entered_) {
            if (!Has(before, object)) Send(object, &HoverHandler::OnPointerEnter, event);
        }
    }

    static void Move(PointerEvent& event, bool isExact) {
        if (!event.hasMoved_) {
            // On a screen 1080 pixels high a finger has to stray 12.96 pixels. With a threshold of
            // 0 the test below never holds, so a virtual touch drags at once.
            const float threshold = isExact ? 0 : kDragThreshold * Screen::Size().y;
            if (glm::distance(event.position, event.pressPosition) < threshold) return;
            event.hasMoved_ = true;
            BeginDrag(event);
        }
        Send(event.dragged_, &DragHandler::OnDrag, event);
    }

    // If no object takes the drag, the press stays, and a finger that strayed within a button can
    // still click it.
    static void BeginDrag(PointerEvent& event) {
        if (!event.dragged_) event.dragged_ = FindDragTarget(event.firstHit_, event);
        if (!event.dragged_) return;

        event.isDragging_ = true;
        // The press passes to the drag target. Emptying pressed_ means that Release sends the old
        // object no second OnPointerUp and no click.
        if (event.pressed_ != event.dragged_)
            Send(std::exchange(event.pressed_, {}), &PressHandler::OnPointerUp, event);
        Send(event.dragged_, &DragHandler::OnBeginDrag, event);
    }

    static void CheckLongPress(PointerEvent& event) {
        if (event.hasMoved_ || event.hasLongPressed_) return;
        if (Clock::RealTime() - event.pressTime_ < kLongPressSeconds) return;

        // Set even when the finger is elsewhere, so there is one chance per press. A click can
        // still follow on release.
        event.hasLongPressed_ = true;
        if (IsOverPressed(event)) Send(event.pressed_, &PressHandler::OnLongPress, event);
    }

    void Release(PointerEvent& event) {
        // Worked out before OnPointerUp, whose handlers may disable what this looks at.
        const bool isOverPressed = IsOverPressed(event);
        Send(event.pressed_, &PressHandler::OnPointerUp, event);
        if (isOverPressed && event.canClick_) Send(event.pressed_, &PressHandler::OnPointerClick, event);
        Send(event.isDragging_ ? event.dragged_ : nullptr, &DragHandler::OnEndDrag, event);
        Hover(event, nullptr);
        // Must stay last, as the map's entry owns the event.
        pointers_.erase(event.pointerId);
    }

    // Also true when both are null, which does no harm because Send ignores a null object.
    static bool IsOverPressed(const PointerEvent& event) {
        return event.pressed_ == Nearest<PressHandler>(event.hovered_);
    }

    std::map<int, Ptr<PointerEvent>> pointers_;
    Ref<SceneObject> selected_;
};

namespace Pointers {

void SetEnabled(bool isEnabled) {
    PointerDispatcher::Shared().isEnabled = isEnabled;
}

bool IsEnabled() {
    return PointerDispatcher::Shared().isEnabled;
}

// The same search that Press makes, so it tells what a press there would reach.
Ref<SceneObject> PressTargetAt(Vector2 screenPoint) {
    return Nearest<PressHandler>(ObjectAt(screenPoint));
}

// Tries the centre, then eight points around it. For an area of 200 by 100 centred on (100, 50),
// the offset (-1, 1) gives (40, 80).
std::optional<Vector2> FindUncoveredPoint(const SceneObject& widget, const Rect& area) {
    constexpr float kSpread = 0.3f;
    static const Vector2 kOffsets[] = {{0, 0}, {0, 1}, {0, -1}, {-1, 0}, {1, 0}, {-1, 1}, {1, 1}, {-1, -1}, {1, -1}};

    if (!widget.IsActiveInScene()) return std::nullopt;
    for (const Vector2& offset : kOffsets) {
        Vector2 point = area.Center() + offset * kSpread * area.size;
        const Ref<SceneObject> hit = ObjectAt(point);
        if (!hit || !hit->IsWithin(widget)) continue;
        const Ref<SceneObject> target = Nearest<PressHandler>(hit);
        // A child with its own PressHandler would take the press for itself, so such a point is
        // passed over.
        if (!target || widget.IsWithin(*target)) return point;
    }
    return std::nullopt;
}

void Dispatch() {
    PointerDispatcher::Shared().Dispatch();
}

void Reset() {
    // Drops pointers and selection without telling the handlers, and enables the pointers again.
    PointerDispatcher::Shared() = {};
}

}  // namespace Pointers
}  // namespace Engine
