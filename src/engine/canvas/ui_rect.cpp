/*
 * Places widgets within their parents and sizes them to their content. Changes are mostly queued,
 * and the work is done in the presentation phase or as soon as a size or place is read. A change
 * of measure first climbs through `climbQueue`, which decides which parents must arrange their
 * children again; then `layoutQueue` is worked off, parents first. Settle comes before either,
 * applying the template's shape and adapting to a new parent. Place turns anchors, size delta and
 * position into a rectangle and hands a changed one down to the children. The queues and flags are
 * shared by all widgets.
 */
#include "engine/canvas/ui_rect.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

#include <fmt/core.h>

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/flex.h"
#include "engine/canvas/painter.h"
#include "engine/core/loop.h"
#include "engine/core/reflection.h"
#include "engine/scene/scene_object.h"

namespace Engine {
namespace {

constexpr int kX = 0;
constexpr int kY = 1;

constinit std::vector<Ref<UIRect>> layoutQueue;
/// The widgets whose measure may have changed and whose parents have not yet been told.
constinit std::vector<Ref<UIRect>> climbQueue;
bool isLayingOut = false;
bool isResolvingClimbs = false;
// Chooses in InvalidateLayout between climbing with a comparison of sizes and InvalidateUpwards,
// which compares nothing.
bool isIncremental = true;
int layoutCount = 0;

const FrameTask kLayoutTask(FramePhase::Presentation, UIRect::UpdateLayouts);

int DepthOf(const SceneObject& object) {
    const Ref<SceneObject> parent = object.Parent();
    return parent ? DepthOf(*parent) + 1 : 0;
}

struct QueuedRect {
    int depth = 0;
    /// In the queue, which breaks ties.
    int order = 0;
    UIRect* rect = nullptr;
};

/// Empties the queue. Parents come first, since they decide how much room their children get.
ScratchList<QueuedRect> TakeQueueByDepth() {
    ScratchList<QueuedRect> rects;
    for (const Ref<UIRect>& rect : layoutQueue) {
        if (rect) rects->push_back({DepthOf(rect->Owner()), static_cast<int>(rects->size()), rect.Get()});
    }
    // Emptied before any layout runs, so what is queued during the pass waits for the next round
    // in UpdateLayouts.
    layoutQueue.clear();
    // A sort in place, which, unlike a stable one, needs no memory of its own.
    std::ranges::sort(*rects, {}, [](const QueuedRect& queued) { return std::pair(queued.depth, queued.order); });
    return rects;
}

// Finds the first content even if it is disabled; Content() checks that at each use, so switching
// it on or off needs no new search.
CanvasElement* FindContent(const SceneObject& object) {
    for (CanvasElement* element : object.CanvasElements()) {
        if (element->IsContent()) return element;
    }
    return nullptr;
}

template <class T>
T& GetOrAdd(SceneObject& object) {
    const Ref<T> component = object.GetComponent<T>();
    return component ? *component : *object.AddComponent<T>();
}

template <class T>
T Parsed(std::string_view name, std::string_view text) {
    T value{};
    if (kFieldTypeOf<T>.Parse(&value, text)) return value;
    throw std::invalid_argument(fmt::format("'{}' is no value for '{}'", text, name));
}

}  // namespace

TORVEX_TYPE(UIRect, Component, anchor, width, height, minWidth, minHeight, maxWidth, maxHeight, margin, grow, pivot_,
            offset_, isShapeApplied_, anchorMin_, anchorMax_, pivotPoint_, anchoredPosition_, sizeDelta_, placedAt_);

UIRect& UIRect::Of(SceneObject& object) {
    return GetOrAdd<UIRect>(object);
}

Vector2 UIRect::AnchorMin() {
    SettleAndLayOut();
    return anchorMin_;
}

Vector2 UIRect::AnchorMax() {
    SettleAndLayOut();
    return anchorMax_;
}

Vector2 UIRect::Pivot() {
    // No layout has to run first: PlaceIn and LayOut change anchors, size and position but leave
    // the pivot alone.
    Settle();
    return pivotPoint_;
}

void UIRect::SetAnchors(Vector2 min, Vector2 max) {
    Settle();
    if (min == anchorMin_ && max == anchorMax_) return;
    anchorMin_ = min;
    anchorMax_ = max;
    // The size delta is kept, so the size itself may change: in a parent 200 wide, a delta of 50
    // is 50 wide at a single anchor and 250 wide between anchors 0 and 1.
    Place(CurrentAnchoredPosition(), Room());
    // What a climb compares holds no anchors, so everything above is told outright.
    InvalidateUpwards();
}

void UIRect::SetPivot(Vector2 pivot) {
    if (pivot == Pivot()) return;
    pivotPoint_ = pivot;
    Place(CurrentAnchoredPosition(), Room());
    InvalidateUpwards();
}

Vector2 UIRect::AnchoredPosition() {
    SettleAndLayOut();
    return CurrentAnchoredPosition();
}

void UIRect::SetAnchoredPosition(Vector2 position) {
    Settle();
    Place(position, Room());
}

Vector2 UIRect::SizeDelta() {
    SettleAndLayOut();
    return sizeDelta_;
}

void UIRect::SetSizeDelta(Vector2 delta) {
    SetSizeDeltaOn(kX, delta.x);
    SetSizeDeltaOn(kY, delta.y);
}

Vector2 UIRect::OffsetMin() {
    // With position 10, size delta 100 and pivot 0.5, the offsets are -40 and 60.
    return AnchoredPosition() - SizeDelta() * Pivot();
}

Vector2 UIRect::OffsetMax() {
    return AnchoredPosition() + SizeDelta() * (1.0f - Pivot());
}

void UIRect::SetOffsetMin(Vector2 offset) {
    SetOffsets(offset, OffsetMax());
}

void UIRect::SetOffsetMax(Vector2 offset) {
    SetOffsets(OffsetMin(), offset);
}

void UIRect::FillParent() {
    // The anchors go first, because SetSizeDeltaOn turns an axis that does not stretch into one of
    // fixed size, here zero.
    SetAnchors({0, 0}, {1, 1});
    SetOffsets({0, 0}, {0, 0});
}

Vector2 UIRect::Size() {
    return LocalRect().size;
}

void UIRect::SetSize(Vector2 size) {
    SetWidth(size.x);
    SetHeight(size.y);
}

Rect UIRect::LocalRect() {
    SettleAndLayOut();
    return rect_;
}

std::array<Vector3, 4> UIRect::WorldCorners() {
    const Rect rect = LocalRect();
    const auto corner = [&](float x, float y) {
        return Owner().PointToWorld(Vector3(rect.position + rect.size * Vector2(x, y), 0));
    };
    return {corner(0, 0), corner(0, 1), corner(1, 1), corner(1, 0)};
}

Rect UIRect::RectIn(const SceneObject& space) {
    // The bounds start inside out, so the first corner sets both. All four corners are needed
    // because either object may be turned.
    Vector2 low(std::numeric_limits<float>::max());
    Vector2 high(std::numeric_limits<float>::lowest());
    for (const Vector3& corner : WorldCorners()) {
        const Vector2 local(space.PointToLocal(corner));
        low = glm::min(low, local);
        high = glm::max(high, local);
    }
    return {low, high - low};
}

Rect UIRect::ScreenRect() {
    // Taken before the matrix is read, since laying out may move the object.
    const Rect rect = LocalRect();
    return ScreenMapping::Of(Owner().WorldMatrix()).BoundsOf(rect);
}

Vector2 UIRect::LocalToScreen(Vector2 point) {
    SettleAndLayOut();
    return ScreenMapping::Of(Owner().WorldMatrix()).ToScreen(point);
}

std::optional<Vector2> UIRect::ScreenToLocal(Vector2 point) {
    SettleAndLayOut();
    const ScreenMapping mapping = ScreenMapping::Of(Owner().WorldMatrix());
    if (!mapping.HasArea()) return std::nullopt;
    return mapping.ToLocal(point);
}

bool UIRect::ContainsScreenPoint(Vector2 point) {
    const std::optional<Vector2> local = ScreenToLocal(point);
    // ScreenToLocal has just laid out, so `rect_` can be read directly.
    return local && rect_.Contains(*local);
}

bool UIRect::HasContent() {
    Settle();
    return Content() != nullptr;
}

float UIRect::PreferredWidth() {
    Settle();
    // Drops measures that a change below has made stale, before the cached one is trusted.
    ResolveClimbs();
    if (width.IsFixed()) return width.units;
    if (!measured_.width) measured_.width = Content() ? Content()->ContentWidth() : 0;
    // The minimum is applied last and so wins: a content width of 80 with a maximum of 50 and a
    // minimum of 60 gives 60. A fixed width is not clamped.
    return std::max(std::min(*measured_.width, maxWidth), minWidth);
}

float UIRect::PreferredHeight(float atWidth) {
    Settle();
    ResolveClimbs();
    if (height.IsFixed()) return height.units;
    // One height is kept, together with the width it was measured at. Asking for another width
    // measures again and replaces it.
    if (!measured_.height || measured_.heightAtWidth != atWidth) {
        measured_.height = Content() ? Content()->ContentHeight(atWidth) : 0;
        measured_.heightAtWidth = atWidth;
    }
    return std::max(std::min(*measured_.height, maxHeight), minHeight);
}

void UIRect::InvalidateLayout() {
    Settle();
    if (!isIncremental) return InvalidateUpwards();
    MarkMeasureChanged();
    QueueLayout();
}

void UIRect::InvalidateUpwards() {
    for (UIRect* rect = this; rect; rect = rect->LayoutParent()) {
        // A climb still pending then finds no earlier sizes and takes the measure as changed.
        rect->asked_.reset();
        rect->measured_ = {};
        rect->QueueLayout();
    }
}

void UIRect::MarkMeasureChanged() {
    // Only the first change before a climb records the old sizes. A later one would find the
    // measure already emptied and lose them.
    if (!std::exchange(isClimbing_, true)) {
        asked_ = WhatWasAsked();
        climbQueue.emplace_back(this);
    }
    measured_ = {};
}

std::optional<UIRect::Asked> UIRect::WhatWasAsked() const {
    // Clamped as the parent saw it: with a maximum of 200, content growing from 300 to 400 counts
    // as no change.
    const auto clamped = [](std::optional<float> measured, float low, float high) {
        return measured ? std::optional(std::max(std::min(*measured, high), low)) : std::nullopt;
    };
    const std::optional<float> knownWidth =
        width.IsFixed() ? width.units : clamped(measured_.width, minWidth, maxWidth);
    const std::optional<float> knownHeight =
        height.IsFixed() ? height.units : clamped(measured_.height, minHeight, maxHeight);
    // A size that was not measured cannot be compared, so Climb treats this as a change.
    if (!knownWidth || !knownHeight) return std::nullopt;
    return Asked{*knownWidth, *knownHeight, measured_.heightAtWidth, width.kind, height.kind, Content() != nullptr};
}

void UIRect::Climb() {
    // Cleared first, so that a change made from here on can join the queue again.
    isClimbing_ = false;
    const std::optional<Asked> before = std::exchange(asked_, std::nullopt);
    UIRect* parent = LayoutParent();
    if (!parent) {
        // It sizes itself on each axis on which it does not stretch.
        if (Stretches(kX) && Stretches(kY)) return;
        if (!before || PreferredWidth() != before->width || PreferredHeight(before->atWidth) != before->height) {
            QueueLayout();
        }
        return;
    }

    // An axis that switches between fixed, automatic and filling, or content that comes or goes,
    // can alter the arrangement even at equal sizes, so no sizes are compared.
    if (!before || before->widthKind != width.kind || before->heightKind != height.kind ||
        before->hasContent != (Content() != nullptr)) {
        parent->MarkMeasureChanged();
        return parent->QueueLayout();
    }
    const bool widthChanged = PreferredWidth() != before->width;
    // Measured at the width of the earlier question, so that a difference comes from the content
    // and not from another wrap width.
    const bool heightChanged = PreferredHeight(before->atWidth) != before->height;
    // The climb ends here, and nothing above is measured or laid out on account of this widget.
    if (!widthChanged && !heightChanged) return;
    // The parent's own size may depend on this one, so it climbs in its turn, even if its
    // arrangement does not follow the axis that changed.
    parent->MarkMeasureChanged();
    if (parent->Content()->FollowsSizesOfChildren(widthChanged, heightChanged)) parent->QueueLayout();
}

void UIRect::ResolveClimbs() {
    // Climb asks for preferred sizes, which call this again; the inner call returns at once.
    if (climbQueue.empty() || std::exchange(isResolvingClimbs, true)) return;
    // A parent that is told joins the queue, and is taken in its turn.
    for (size_t i = 0; i < climbQueue.size(); ++i) {
        // A copy, since climbing may append to the queue and move its elements.
        const Ref<UIRect> rect = climbQueue[i];
        if (rect && rect->isClimbing_) RunGuarded(rect.Get(), [&rect] { rect->Climb(); });
    }
    climbQueue.clear();
    isResolvingClimbs = false;
}

void UIRect::RebuildLayout() {
    InvalidateLayout();
    UpdateLayouts();
}

void UIRect::UpdateLayouts() {
    // Content that reads sizes during its layout comes back here. It then gets the state reached
    // so far and starts no second pass.
    if (std::exchange(isLayingOut, true)) return;
    CanvasScaler::FollowScreenSize();
    ResolveClimbs();
    while (!layoutQueue.empty()) {
        const ScratchList<QueuedRect> queue = TakeQueueByDepth();
        for (const auto& [depth, order, rect] : *queue) {
            RunGuarded(rect, [rect] { rect->LayOut(); });
            // Cleared only after the layout, so that LayOut's own Place, when it changes the
            // rectangle, does not queue the widget for another round.
            rect->isQueued_ = false;
        }
        ResolveClimbs();
    }
    isLayingOut = false;
}

int UIRect::LayoutCount() {
    return layoutCount;
}

void UIRect::SetIncrementalLayout(bool incremental) {
    isIncremental = incremental;
}

bool UIRect::TakeAttribute(std::string_view name, std::string_view value) {
    if (name == "size") {
        const auto size = Parsed<Vector2>(name, value);
        width = {Extent::kFixed, size.x};
        height = {Extent::kFixed, size.y};
    } else if (name == "alpha") {
        GetOrAdd<FadeGroup>(Owner()).alpha = Parsed<float>(name, value);
    } else if (name == "clip") {
        GetOrAdd<ClipArea>(Owner()).SetEnabled(Parsed<bool>(name, value));
    } else if (name == "order") {
        Canvas& canvas = GetOrAdd<Canvas>(Owner());
        canvas.sortingOrder = Parsed<int>(name, value);
        canvas.overrideSorting = true;
    } else {
        return false;
    }
    return true;
}

void UIRect::OnEnabled() {
    Canvas::NoteChange();
    // Its children may have changed while it was hidden.
    InvalidateLayout();
}

void UIRect::OnDisabled() {
    Canvas::NoteChange();
}

void UIRect::OnReparented() {
    Canvas::NoteChange();
    Settle();
}

void UIRect::OnChildrenChanged() {
    Canvas::NoteChange();
    if (HasContent()) InvalidateLayout();
}

void UIRect::OnMoved() {
    Canvas::NoteChange();
}

void UIRect::Settle() {
    // `settledUnder_` starts out empty, which differs from any identity, so a widget without a
    // parent settles once too.
    const ObjectId parent = Owner().Parent().Identity();
    if (settledUnder_ == parent) return;

    if (UIRect* parentRect = ParentRect()) parentRect->Settle();
    // Settling the parent places its children, this one among them.
    if (settledUnder_ == parent) return;

    // Set before the work below, since InvalidateLayout calls Settle again and would otherwise
    // recurse without end.
    settledUnder_ = parent;
    // Looked up before the shape is applied, which asks whether there is content.
    content_ = FindContent(Owner());
    const bool keepsScreenPlace = isShapeApplied_ && Owner().LastKept() == Keep::World;
    if (!isShapeApplied_) ApplyShape();
    const Rect room = Room();
    anchorPoint_ = AnchorPointIn(room);
    // After a move that kept the world place, the anchored position is worked out from where the
    // object now is; otherwise the anchored position is kept and the object moves.
    Place(keepsScreenPlace ? Vector2(Owner().LocalPosition()) - anchorPoint_ : CurrentAnchoredPosition(), room);
    InvalidateLayout();
}

void UIRect::SettleAndLayOut() {
    Settle();
    UpdateLayouts();
}

void UIRect::ApplyShape() {
    isShapeApplied_ = true;
    const Anchor place = anchor.value_or(Anchor{.fills = true});
    ApplyShapeOn(kX, place);
    ApplyShapeOn(kY, place);
    anchoredPosition_ += offset_;
}

void UIRect::ApplyShapeOn(int axis, const Anchor& place) {
    const Extent& extent = ExtentOn(axis);
    const float lowMargin = axis == kX ? margin.left : margin.bottom;
    const float highMargin = axis == kX ? margin.right : margin.top;
    const float point = place.point[axis];
    const float pivot = pivot_ ? pivot_->point[axis] : point;
    pivotPoint_[axis] = pivot;

    // An automatic axis stretches if the anchor says so or if there is no content to take a size
    // from.
    if (extent.kind == Extent::kFill || (extent.kind == Extent::kAuto && (place.fills || !content_))) {
        anchorMin_[axis] = 0;
        anchorMax_[axis] = 1;
        sizeDelta_[axis] = -lowMargin - highMargin;
        // With margins 10 and 30 and pivot 0.5, the delta is -40 and the position -10. In a parent
        // 200 wide this spans 10 to 170.
        anchoredPosition_[axis] = glm::mix(lowMargin, -highMargin, pivot);
        return;
    }
    anchorMin_[axis] = anchorMax_[axis] = point;
    sizeDelta_[axis] = extent.units;
    // The second term makes up for a pivot away from the anchor. At the right edge (point 1) with
    // margin 8, pivot 0.5 and 100 units, the position is -58, so the right side ends 8 inside the
    // parent.
    anchoredPosition_[axis] = glm::mix(lowMargin, -highMargin, point) + (pivot - point) * extent.units;
}

UIRect* UIRect::ParentRect() const {
    const Ref<SceneObject> parent = Owner().Parent();
    if (!parent) return nullptr;
    // Each step of a layout asks for it, and a parent keeps its rectangle for as long as that lives.
    if (!parentRect_ || &parentRect_->Owner() != parent.Get()) parentRect_ = parent->GetComponent<UIRect>();
    return parentRect_.Get();
}

UIRect* UIRect::LayoutParent() const {
    // A widget with an anchor of its own stays out of its parent's layout.
    UIRect* parent = anchor ? nullptr : ParentRect();
    return parent && parent->Content() && parent->Content()->ArrangesChildren() ? parent : nullptr;
}

CanvasElement* UIRect::Content() const {
    return content_ && content_->IsEnabled() ? content_.Get() : nullptr;
}

Vector2 UIRect::CurrentAnchoredPosition() const {
    const Vector2 position(Owner().LocalPosition());
    // An exact comparison will do, as `placedAt_` is the value that Place wrote. If the object was
    // moved to 130 with its anchor point at 100, the result is 30.
    return position == placedAt_ ? anchoredPosition_ : position - anchorPoint_;
}

Vector2 UIRect::AnchorPointIn(const Rect& room) const {
    return room.position + room.size * (anchorMin_ + (anchorMax_ - anchorMin_) * pivotPoint_);
}

Rect UIRect::Room() const {
    // Reads the parent's rectangle as it stands, without laying out, because Settle and Place need
    // it midway. Without a parent the room is empty, and the size delta alone gives the size.
    const UIRect* parent = ParentRect();
    return parent ? parent->rect_ : Rect();
}

void UIRect::SetSizeOn(int axis, float units) {
    Settle();
    if (Stretches(axis)) {
        Vector2 min = anchorMin_;
        Vector2 max = anchorMax_;
        // Both anchors meet at the pivot's share of the span, so the anchor point stays where it
        // was: 0 and 1 with pivot 0.5 become 0.5.
        min[axis] = max[axis] = glm::mix(min[axis], max[axis], pivotPoint_[axis]);
        SetAnchors(min, max);
    }
    SetSizeDeltaOn(axis, units);
}

void UIRect::SetSizeDeltaOn(int axis, float delta) {
    Settle();
    const Extent extent = Stretches(axis) ? ExtentOn(axis) : Extent{Extent::kFixed, delta};
    // An equal size is not enough to stop here: an automatic axis that happens to have this size
    // must still become fixed.
    if (sizeDelta_[axis] == delta && ExtentOn(axis) == extent) return;

    // Before the size changes, so that its layout can tell what it was.
    MarkMeasureChanged();
    ExtentOn(axis) = extent;
    sizeDelta_[axis] = delta;
    Place(CurrentAnchoredPosition(), Room());
    InvalidateLayout();
}

void UIRect::SetOffsets(Vector2 min, Vector2 max) {
    SetSizeDelta(max - min);
    SetAnchoredPosition(min + (max - min) * pivotPoint_);
}

void UIRect::PlaceIn(const Rect& slot) {
    anchorMin_ = anchorMax_ = {0, 1};
    sizeDelta_ = slot.size;
    // Turns y round: a slot at y 20 with height 30 has its bottom at -50, and pivot 0.5 puts the
    // position at -35. The template's offset is added without changing the slot.
    Place(Vector2(slot.position.x, -slot.position.y - slot.size.y) + slot.size * pivotPoint_ + offset_, Room());
}

void UIRect::Place(Vector2 anchoredPosition, const Rect& room) {
    anchoredPosition_ = anchoredPosition;
    anchorPoint_ = AnchorPointIn(room);
    placedAt_ = anchorPoint_ + anchoredPosition_;
    Owner().SetLocalPosition(Vector3(placedAt_, Owner().LocalPosition().z));

    // Margins wider than the room would make this negative: 30 less 40 gives a size of 0.
    const Vector2 size = glm::max(room.size * (anchorMax_ - anchorMin_) + sizeDelta_, 0.0f);
    const Rect rect{-pivotPoint_ * size, size};
    // Children are placed relative to this object, so a mere move ends here and leaves them alone.
    if (std::exchange(rect_, rect) == rect) return;
    Canvas::NoteChange();

    if (Content()) QueueLayout();
    for (int i = 0; i < Owner().ChildCount(); ++i) {
        if (const Ref<UIRect> child = Owner().Child(i).GetComponent<UIRect>()) {
            // A child not yet settled here must first have its shape and anchor point, from which
            // its position is read below.
            child->Settle();
            child->Place(child->CurrentAnchoredPosition(), rect_);
        }
    }
}

void UIRect::QueueLayout() {
    if (!std::exchange(isQueued_, true)) layoutQueue.emplace_back(this);
}

void UIRect::LayOut() {
    if (!HasContent()) return;

    ++layoutCount;
    // Under a layout the size is the parent's to give, through PlaceIn.
    if (!LayoutParent()) {
        if (!Stretches(kX)) sizeDelta_.x = PreferredWidth();
        // Comes after the width, since wrapped content needs the width it will have: the stretched
        // one, or the one just set.
        if (!Stretches(kY)) sizeDelta_.y = PreferredHeight(Stretches(kX) ? rect_.size.x : sizeDelta_.x);
        // Must precede arranging, so that the children are laid out in the new rectangle.
        Place(CurrentAnchoredPosition(), Room());
    }
    Content()->ArrangeChildren();
}

}  // namespace Engine
