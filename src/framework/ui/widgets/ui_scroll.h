#pragma once

#include <vector>

#include "engine/input/pointer.h"
#include "engine/scene/component.h"
#include "framework/namespace.h"

namespace Torvex {

/// Follows the pointers that are pressed on an area and reports their drags, in screen pixels. It moves nothing itself.
/// A listener that wants more arguments captures them.
class UIScroll final : public Component, public PressHandler, public DragHandler {
public:
    using PointListener = Callback<void(Vector2 position)>;
    using DirectionListener = Callback<void(Vector2 position, Vector2 direction)>;
    using DragListener = Callback<void(Vector2 position, Vector2 delta, float time)>;

    /// A pointer went down, tracked or not.
    void AddDragPrepare(const PointListener& listener) { onDragPrepare_.Add(listener); }
    void RemoveDragPrepare(const PointListener& listener) { onDragPrepare_.Remove(listener); }
    void AddPointUp(const PointListener& listener) { onPointUp_.Add(listener); }
    /// A drag began.
    void AddDragDown(const DirectionListener& listener) { onDragDown_.Add(listener); }
    void ClearDragDown() { onDragDown_.Clear(); }
    /// A drag ended.
    void AddDragUp(const DirectionListener& listener) { onDragUp_.Add(listener); }
    void ClearDragUp() { onDragUp_.Clear(); }
    /// In every frame of a drag, for each pointer.
    void AddDrag(const DragListener& listener) { onDrag_.Add(listener); }
    void RemoveDrag(const DragListener& listener) { onDrag_.Remove(listener); }
    void ClearDrag() { onDrag_.Clear(); }

    /// Ends all tracking; the listeners hear an end at (0, 0).
    void Stop();

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;

    bool isMutiTouch = false;

private:
    struct PointInfo {
        Ref<PointerEvent> pointer;
        Vector2 lastPos;
        float time = 0;
        bool isPointing = true;
    };

    void OnFrame() override;
    void OnDisabled() override { Stop(); }
    void OnAppPause(bool isPaused) override;
    PointInfo* Find(const PointerEvent& event);
    Routine Forget(Ref<PointerEvent> pointer);
    void ReportEnd();

    std::vector<PointInfo> pointInfo_;
    bool disableClear_ = false;
    bool isDrag_ = false;
    Signal<Vector2> onDragPrepare_;
    Signal<Vector2> onPointUp_;
    Signal<Vector2, Vector2> onDragDown_;
    Signal<Vector2, Vector2> onDragUp_;
    Signal<Vector2, Vector2, float> onDrag_;
};

}  // namespace Torvex
