#pragma once

#include "engine/canvas/controls/scroll_bar.h"

namespace Engine {

/// A window onto its first child, the content, which the player drags, flings and wheels. The scroll bars among its
/// other children follow the content, and move it when their value is set.
class ScrollView : public CanvasElement, public DragHandler, public WheelHandler {
public:
    bool horizontal = false;
    bool vertical = true;
    /// Whether the content glides on after it is let go.
    bool inertia = true;
    /// Whether the content can be pulled past its ends, and springs back.
    bool elastic = true;
    /// With the scroll position, late in any frame in which the content has moved or changed its size.
    Signal<Vector2> onValueChanged;

    /// Throws when the view has no child.
    UIRect& Content() const;
    /// As on the scroll bars: 0 at the left and the bottom, 1 at the right and the top. Content that fits is at the
    /// top left.
    Vector2 ScrollPosition() const;
    void SetScrollPosition(Vector2 position);
    /// Scrolls the least that shows the whole of `target`, a widget of the content, or its top left where it is longer
    /// than the view. An axis that does not scroll stays.
    void Reveal(UIRect& target);
    /// In canvas units a second.
    Vector2 Velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }

    void OnDragPossible(PointerEvent& event) override { StopMovement(); }
    bool AcceptsDrag(const PointerEvent& event) const override;
    void OnBeginDrag(PointerEvent& event) override { drag_ = event; }
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;
    void OnWheel(Vector2 notches) override;

protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnDisabled() override;

private:
    /// The content's place along one axis.
    struct Travel {
        /// How much longer than the view the content is; never negative.
        float range = 0;
        /// From 0, at the left or the bottom, to `range`; outside that while it is pulled too far.
        float offset = 0;
        float viewLength = 0;

        float Overshoot() const;
        bool operator==(const Travel&) const = default;
    };

    void OnLateFrame() override;

    bool Scrolls(int axis) const { return axis == 0 ? horizontal : vertical; }
    Travel TravelOn(int axis) const;
    /// Moves the content by `distance`, which lessens the offset as much.
    void Shift(int axis, float distance);
    void ScrollTo(int axis, float position);
    void Glide(int axis, float seconds);
    void FollowBar(int axis);
    void Report();

    std::array<Ref<ScrollBar>, 2> bars_;
    /// The values that this view gave its bars; any other was set from outside.
    Vector2 barValues_{0, 1};
    Ref<PointerEvent> drag_;
    Vector2 draggedThisFrame_;
    Vector2 velocity_;
    std::optional<std::array<Travel, 2>> reported_;
};

}  // namespace Engine
