#pragma once

// Touches become events for the widget under them. A component takes part by also deriving from some of the handlers
// below. An event goes to the nearest object, from the graphic that was hit upwards, with an enabled handler of that
// kind, and there to each such handler.

#include <optional>
#include <vector>

#include "engine/base/math.h"
#include "engine/core/object.h"

namespace Engine {

class SceneObject;

/// One touch as the widgets see it. The object stays the same, and up to date, from the press to the release.
class PointerEvent : public Object {
public:
    int pointerId = 0;
    /// Screen pixels from the bottom left.
    Vector2 position;
    Vector2 pressPosition;
    /// The movement in this frame.
    Vector2 delta;

    bool IsDragging() const { return isDragging_; }
    /// The object whose graphic is under the pointer, if any.
    Ref<SceneObject> Hovered() const { return hovered_; }
    /// The object that will get the release.
    Ref<SceneObject> Pressed() const { return pressed_; }

    /// From now on the drag and the release go to `object`. The one that was pressed is not told.
    void Capture(SceneObject& object);
    void CancelClick() { canClick_ = false; }

private:
    friend class PointerDispatcher;

    Ref<SceneObject> hovered_;
    std::vector<Ref<SceneObject>> entered_;
    Ref<SceneObject> firstHit_;
    Ref<SceneObject> pressed_;
    Ref<SceneObject> dragged_;
    double pressTime_ = 0;
    bool hasMoved_ = false;
    bool isDragging_ = false;
    bool canClick_ = true;
    bool hasLongPressed_ = false;
};

class PressHandler {
public:
    virtual ~PressHandler() = default;

    virtual void OnPointerDown(PointerEvent& event) {}
    /// Wherever the pointer is by then; also when another object, such as a list, takes it over for a drag.
    virtual void OnPointerUp(PointerEvent& event) {}
    /// After `OnPointerUp`, when the pointer is released over the object that it pressed.
    virtual void OnPointerClick(PointerEvent& event) {}
    /// Once, when the pointer has rested on the object for half a second.
    virtual void OnLongPress(PointerEvent& event) {}
    /// This was the last object pressed, it has been let go, and now a pointer presses elsewhere.
    virtual void OnDeselect(PointerEvent& event) {}
};

/// Unlike the other events, these go to every handler above the graphic. A lifted pointer leaves.
class HoverHandler {
public:
    virtual ~HoverHandler() = default;

    virtual void OnPointerEnter(PointerEvent& event) {}
    virtual void OnPointerExit(PointerEvent& event) {}
};

class DragHandler {
public:
    virtual ~DragHandler() = default;

    /// A pointer went down on or below the object, and may become a drag.
    virtual void OnDragPossible(PointerEvent& event) {}
    /// Asked when the pointer starts to move. A drag that is declined is offered to the handlers above.
    virtual bool AcceptsDrag(const PointerEvent& event) const { return true; }
    virtual void OnBeginDrag(PointerEvent& event) {}
    /// In every frame in which the pointer moves, from that of `OnBeginDrag` on.
    virtual void OnDrag(PointerEvent& event) {}
    virtual void OnEndDrag(PointerEvent& event) {}
};

/// The mouse's secondary (right) button, which a touch screen has not. A press goes to the nearest handler above the
/// graphic under the pointer, and brings no release, click or drag.
class SecondaryPressHandler {
public:
    virtual ~SecondaryPressHandler() = default;

    virtual void OnSecondaryPress(Vector2 screenPoint) = 0;
};

class WheelHandler {
public:
    virtual ~WheelHandler() = default;

    /// Up and right are positive.
    virtual void OnWheel(Vector2 notches) = 0;
};

namespace Pointers {

/// The switch for all UI input. Switching off releases, without a click, whatever is pressed.
void SetEnabled(bool isEnabled);
bool IsEnabled();

/// The object that a press at this screen point would go to, if any.
Ref<SceneObject> PressTargetAt(Vector2 screenPoint);
/// The screen point of `area` nearest its centre at which a pointer would land on `widget`, tried on a coarse grid.
/// Nothing when the widget is hidden there, or covered, be it by a control of its own.
std::optional<Vector2> FindUncoveredPoint(const SceneObject& widget, const Rect& area);

/// Turns the frame's touches into events. The input system calls it.
void Dispatch();
/// Forgets every pointer and the selection, and enables them again; between tests.
void Reset();

}  // namespace Pointers
}  // namespace Engine
