/*
 * Slides a content rectangle behind a view and keeps the scroll bars in step with it. No scroll
 * position is stored: TravelOn measures offset and range afresh from the layout, and dragging,
 * wheeling, gliding and the bars all move the content through Shift. Input acts at once, while
 * OnLateFrame measures the drag's speed or lets the content glide and spring back. Report runs
 * last, so that bars and listeners hear of whatever moved the content.
 */
#include "engine/canvas/controls/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/reflection.h"
#include "engine/scene/scene_object.h"

namespace Engine {

TORVEX_TYPE(ScrollView, CanvasElement, horizontal, vertical, inertia, elastic);

namespace {

constexpr float kWheelStep = 160;
/// The share of its speed that gliding content keeps after a second.
constexpr float kGlideRetention = 0.1f;
constexpr float kRestingSpeed = 10;
/// How quickly the measured speed follows the finger, and overshoot melts away, a second.
constexpr float kResponse = 14;
/// The share of the finger's movement that content past its end follows.
constexpr float kOverpull = 0.35f;
/// Smaller distances are rounding errors of the layout.
constexpr float kTolerance = 0.01f;

}  // namespace

// Signed: below 0 before the start, above 0 past the end. With a range of 200, an offset of 215
// gives 15 and one of -7 gives -7.
float ScrollView::Travel::Overshoot() const {
    const float overshoot = offset - std::clamp(offset, 0.0f, range);
    return std::abs(overshoot) < kTolerance ? 0 : overshoot;
}

UIRect& ScrollView::Content() const {
    return UIRect::Of(Owner().Child(0));
}

// Brings the content's low edge into the view's coordinates, its own scale included. A view 100
// tall over content 300 tall has a range of 200, and the offset is 200 when the top edges meet.
ScrollView::Travel ScrollView::TravelOn(int axis) const {
    const Rect view = Rectangle().LocalRect();
    const Rect content = Content().LocalRect();
    const SceneObject& placement = Content().Owner();
    const float scale = placement.LocalScale()[axis];
    const float length = content.size[axis] * scale;
    float start = placement.LocalPosition()[axis] + content.Min()[axis] * scale;

    const float surplus = length - view.size[axis];
    // Content that is too short to scroll rests at the top.
    if (axis == 1 && surplus < 0) start += surplus;
    return {
        .range = surplus > kTolerance ? surplus : 0, .offset = view.Min()[axis] - start, .viewLength = view.size[axis]};
}

Vector2 ScrollView::ScrollPosition() const {
    Vector2 position(0, 1);
    for (const int axis : {0, 1}) {
        const Travel travel = TravelOn(axis);
        if (travel.range == 0) continue;
        position[axis] = travel.offset < kTolerance                  ? 0
                         : travel.offset > travel.range - kTolerance ? 1
                                                                     : travel.offset / travel.range;
    }
    return position;
}

void ScrollView::SetScrollPosition(Vector2 position) {
    for (const int axis : {0, 1}) {
        if (Scrolls(axis)) ScrollTo(axis, position[axis]);
    }
}

// Ends any glide on the axis. With a range of 200 and an offset of 50, position 0.5 shifts by -50,
// and the offset becomes 100.
void ScrollView::ScrollTo(int axis, float position) {
    const Travel travel = TravelOn(axis);
    Shift(axis, travel.offset - Clamp01(position) * travel.range);
    velocity_[axis] = 0;
}

void ScrollView::Reveal(UIRect& target) {
    const Rect view = Rectangle().LocalRect();
    const Rect shown = target.RectIn(Owner());
    const Vector2 low = shown.Min();
    const Vector2 high = shown.Max();
    for (const int axis : {0, 1}) {
        if (!Scrolls(axis)) continue;
        // How far the content moves: the leading edge, the left or the top, wins over the trailing one.
        const float toLeading = axis == 0 ? view.Min().x - low.x : view.Max().y - high.y;
        const float toTrailing = axis == 0 ? view.Max().x - high.x : view.Min().y - low.y;
        const bool pastLeading = axis == 0 ? toLeading > 0 : toLeading < 0;
        const bool pastTrailing = axis == 0 ? toTrailing < 0 : toTrailing > 0;
        float distance = 0;
        if (pastLeading) {
            distance = toLeading;
        } else if (pastTrailing) {
            // The move stops where the leading edge would leave the view. In a view from 0 to 100,
            // a target from 80 to 130 moves by -30, but one from 20 to 200 by -20 instead of -100.
            distance = axis == 0 ? std::max(toTrailing, toLeading) : std::min(toTrailing, toLeading);
        }
        const Travel travel = TravelOn(axis);
        Shift(axis, travel.offset - std::clamp(travel.offset - distance, 0.0f, travel.range));
        velocity_[axis] = 0;
    }
}

void ScrollView::Shift(int axis, float distance) {
    if (distance == 0) return;
    Vector2 position = Content().AnchoredPosition();
    position[axis] += distance;
    Content().SetAnchoredPosition(position);
}

bool ScrollView::AcceptsDrag(const PointerEvent& event) const {
    const Vector2 movement = glm::abs(event.position - event.pressPosition);
    if (Scrolls(movement.y > movement.x)) return true;

    // A drag across the view's direction is left to a view around it, if there is one.
    const Ref<SceneObject> parent = Owner().Parent();
    return (horizontal || vertical) && !(parent && parent->GetComponentInParent<ScrollView>());
}

void ScrollView::OnDrag(PointerEvent& event) {
    const std::optional<Vector2> from = Rectangle().ScreenToLocal(event.position - event.delta);
    const std::optional<Vector2> to = Rectangle().ScreenToLocal(event.position);
    if (drag_ != &event || !from || !to) return;

    for (const int axis : {0, 1}) {
        if (!Scrolls(axis)) continue;
        const Travel before = TravelOn(axis);
        Travel after = before;
        const float distance = (*to - *from)[axis];
        after.offset -= distance;
        // Only the part of the movement that changes the overshoot is damped. From offset 10, a
        // pull of 30 would reach -20; elastic content loses 65% of those 20, so it shifts by 17
        // and stops at -7, while rigid content shifts by 10 and stops at 0.
        const float lost = (after.Overshoot() - before.Overshoot()) * (elastic ? 1 - kOverpull : 1);
        Shift(axis, distance + lost);
        draggedThisFrame_[axis] += distance + lost;
    }
}

void ScrollView::OnEndDrag(PointerEvent& event) {
    if (drag_ == &event) drag_ = nullptr;
}

void ScrollView::OnWheel(Vector2 notches) {
    // Most mice have one wheel, which then serves a view that only scrolls sideways.
    if (!vertical) notches.x -= notches.y;
    for (const int axis : {0, 1}) {
        const Travel travel = TravelOn(axis);
        if (!Scrolls(axis) || travel.range == 0) continue;
        ScrollTo(axis, (travel.offset + notches[axis] * kWheelStep) / travel.range);
    }
}

void ScrollView::OnCreated() {
    CanvasElement::OnCreated();
    for (const Ref<SceneObject>& child : Owner().Children()) {
        const Ref<ScrollBar> bar = child->GetComponent<ScrollBar>();
        if (!bar) continue;
        const int axis = bar->IsVertical();
        bars_[axis] = bar;
        bar->onValueChanged.Add(Bind(this, [this, axis](float) { FollowBar(axis); }));
    }
}

void ScrollView::OnStarted() {
    FollowBar(0);
    FollowBar(1);
}

void ScrollView::OnDisabled() {
    drag_ = nullptr;
    StopMovement();
}

void ScrollView::FollowBar(int axis) {
    // Report's own SetValue comes back here through the bar's signal; the equal value ends that
    // loop.
    if (!bars_[axis] || bars_[axis]->GetValue() == barValues_[axis]) return;
    barValues_[axis] = bars_[axis]->GetValue();
    ScrollTo(axis, barValues_[axis]);
}

void ScrollView::OnLateFrame() {
    const float seconds = Clock::UnscaledDeltaTime();
    const Vector2 dragged = std::exchange(draggedThisFrame_, {});
    if (drag_) {
        // The average settles toward zero while the finger rests, so content released after a
        // pause does not fly off. At 60 frames a second, a frame moves it 14 / 60 = 23% of the
        // way.
        velocity_ = inertia ? Lerp(velocity_, dragged / seconds, kResponse * seconds) : Vector2();
    } else {
        if (horizontal) Glide(0, seconds);
        if (vertical) Glide(1, seconds);
    }
    Report();
}

void ScrollView::Glide(int axis, float seconds) {
    float& speed = velocity_[axis];
    // The power makes the decay independent of the frame rate: two half seconds leave 0.316 of the
    // speed apiece, together 0.1.
    speed *= std::pow(kGlideRetention, seconds);
    if (std::abs(speed) < kRestingSpeed) speed = 0;
    Shift(axis, speed * seconds);

    const float overshoot = TravelOn(axis).Overshoot();
    if (overshoot == 0) return;
    // Elastic content closes a part of the gap in a frame, and the last unit at once, so that the
    // spring comes to an end. A share of 1 puts the content right on its end and cancels the speed
    // below.
    const float share = elastic && std::abs(overshoot) > 1 ? kResponse * seconds : 1;
    Shift(axis, overshoot * share);
    speed *= 1 - Clamp01(2 * share);
}

void ScrollView::Report() {
    const std::array travels{TravelOn(0), TravelOn(1)};
    // Unset before the first call, so the first frame reports in any case.
    if (std::exchange(reported_, travels) == travels) return;

    const Vector2 position = ScrollPosition();
    for (const int axis : {0, 1}) {
        if (!bars_[axis]) continue;
        const Travel& travel = travels[axis];
        bars_[axis]->SetVisibleShare(travel.range > 0 ? travel.viewLength / (travel.viewLength + travel.range) : 1);
        // Must precede SetValue, or FollowBar would take this for a value from outside and stop
        // the glide.
        barValues_[axis] = position[axis];
        bars_[axis]->SetValue(position[axis]);
    }
    onValueChanged.Raise(position);
}

}  // namespace Engine
