#include "engine/canvas/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <span>
#include <utility>

#include "engine/core/clock.h"
#include "engine/core/loop.h"
#include "engine/core/reflection.h"
#include "engine/host/screen.h"
#include "engine/scene/scene_object.h"

namespace Engine {
namespace {

constinit std::vector<Ref<CanvasScaler>> roots;
Vector2 fittedScreenSize;

struct PlacedGraphic {
    Graphic* graphic;
    CanvasContext context;
    /// In the graphic's own space, as it was laid out.
    Rect rect;
    /// Whether a hit test can find it.
    bool takesHits = false;

    int Order() const { return context.sortingOrder; }
    bool CanBeSeen() const { return context.paint.alpha > 0 && context.paint.mapping.HasArea(); }

    bool IsHitAt(Vector2 point) const {
        const ScreenMapping& mapping = context.paint.mapping;
        return takesHits && context.paint.clip.Contains(point) && mapping.HasArea() &&
               rect.Contains(mapping.ToLocal(point));
    }

    /// Whether a hit test finds both alike, wherever it looks.
    bool IsHitAlike(const PlacedGraphic& other) const {
        return graphic == other.graphic && Order() == other.Order() && context.paint.clip == other.context.paint.clip &&
               context.paint.mapping == other.context.paint.mapping && rect == other.rect;
    }

    bool operator==(const PlacedGraphic&) const = default;
};

/// When a gathering was made: it serves until the next frame, or until a change is noted.
struct Stamp {
    std::uint64_t frame = ~std::uint64_t{0};
    std::uint64_t noted = ~std::uint64_t{0};
};

/// What was gathered last.
struct Gathered {
    /// Every graphic, as the latest gathering of them all found them.
    std::vector<PlacedGraphic> graphics;
    Stamp graphicsStamp;
    /// The graphics that take hits, as the latest gathering of either kind found them.
    std::vector<PlacedGraphic> hits;
    Stamp hitsStamp;
    std::vector<PlacedGraphic> spare;
};

constinit Gathered gathered;
/// Rises with every change that a hit test must see.
std::uint64_t notedChanges = 0;
std::uint64_t changeCount = 0;
std::uint64_t hitChangeCount = 0;

// What code sets straight in the fields, such as a group's `blocksPointer`, is seen from the next part of the frame.
const FrameTask kAfterInput(FramePhase::Update, Canvas::NoteChange);
const FrameTask kAfterLateUpdate(FramePhase::Presentation, Canvas::NoteChange);
const FrameTask kAfterFrame(FramePhase::Cleanup, Canvas::NoteChange);

/// A gathering for hit tests alone leaves out the graphics that take none.
enum class Gather { Everything, Hits };

void Collect(SceneObject& object, const CanvasContext& inherited, Gather gather, std::vector<PlacedGraphic>& graphics);

void CollectChildren(const SceneObject& object, const CanvasContext& context, Gather gather,
                     std::vector<PlacedGraphic>& graphics) {
    for (int i = 0; i < object.ChildCount(); ++i) {
        SceneObject& child = object.Child(i);
        if (child.IsActive()) Collect(child, context, gather, graphics);
    }
}

/// Gives the graphics of one object what they inherit and where they were laid out.
void Place(std::span<PlacedGraphic> placed, const CanvasContext& context) {
    for (PlacedGraphic& one : placed) {
        one.context = context;
        one.context.paint.grey |= one.graphic->grey;
        one.rect = one.graphic->Rectangle().LaidOutRect();
        one.takesHits = context.takesHits && one.graphic->hit;
    }
}

void Collect(SceneObject& object, const CanvasContext& inherited, Gather gather, std::vector<PlacedGraphic>& graphics) {
    // An object with no elements of its own passes on what it inherits untouched.
    const std::vector<CanvasElement*>& elements = object.CanvasElements();
    if (elements.empty()) return CollectChildren(object, inherited, gather, graphics);

    // Only the object's own elements see its mapping: each child finds its own.
    CanvasContext context = inherited;
    context.paint.mapping = ScreenMapping::Of(object.WorldMatrix());
    const size_t first = graphics.size();
    for (CanvasElement* element : elements) {
        element->Influence(context);
        Graphic* graphic = element->AsGraphic();
        if (graphic && element->IsEnabled() && (gather == Gather::Everything || graphic->hit)) {
            graphics.push_back({graphic});
        }
    }
    if (!context.isVisible) return graphics.resize(first);
    // Whether the object's graphics take hits at all is known once all its elements have had their say.
    if (gather == Gather::Hits && !context.takesHits) graphics.resize(first);
    Place(std::span(graphics).subspan(first), context);
    CollectChildren(object, context, gather, graphics);
}

/// Whether hit tests find the same graphics in both lists, in the same order and places.
bool HaveSameHits(const std::vector<PlacedGraphic>& one, const std::vector<PlacedGraphic>& other) {
    auto a = one.begin();
    auto b = other.begin();
    while (true) {
        a = std::find_if(a, one.end(), [](const PlacedGraphic& placed) { return placed.takesHits; });
        b = std::find_if(b, other.end(), [](const PlacedGraphic& placed) { return placed.takesHits; });
        if (a == one.end() || b == other.end()) return a == one.end() && b == other.end();
        if (!a->IsHitAlike(*b)) return false;
        ++a;
        ++b;
    }
}

Stamp Now() {
    return {Clock::FrameCount(), notedChanges};
}

bool IsCurrent(const Stamp& stamp) {
    return stamp.frame == Clock::FrameCount() && stamp.noted == notedChanges;
}

/// The graphics of every canvas, back to front, into `graphics`.
void Walk(Gather gather, std::vector<PlacedGraphic>& graphics) {
    graphics.clear();
    for (const Ref<CanvasScaler>& root : roots) {
        const Ref<Canvas> canvas = root->Owner().GetComponent<Canvas>();
        if (!canvas) continue;
        const CanvasContext context{.paint = {.clip = {{0, 0}, Screen::Size()}}, .sortingOrder = canvas->sortingOrder};
        Collect(canvas->Owner(), context, gather, graphics);
    }
    // Sorted stably, the graphics that take hits keep among themselves the order that they have among all.
    if (!std::ranges::is_sorted(graphics, {}, &PlacedGraphic::Order)) {
        std::ranges::stable_sort(graphics, {}, &PlacedGraphic::Order);
    }
}

/// Notes whether hit tests find other graphics in a new gathering than in the one before, of either kind.
void NoteHits(const std::vector<PlacedGraphic>& graphics) {
    if (!HaveSameHits(graphics, gathered.hits)) ++hitChangeCount;
    gathered.hitsStamp = Now();
}

/// Every graphic of every canvas, back to front. The list is good until the next call. Unless `again` is set, the
/// last one serves while nothing has been noted in the same frame.
const std::vector<PlacedGraphic>& CollectAll(bool again = false) {
    UIRect::UpdateLayouts();
    if (!again && IsCurrent(gathered.graphicsStamp)) return gathered.graphics;

    std::vector<PlacedGraphic>& graphics = gathered.spare;
    Walk(Gather::Everything, graphics);
    NoteHits(graphics);
    gathered.hits.clear();
    std::ranges::copy_if(graphics, std::back_inserter(gathered.hits), &PlacedGraphic::takesHits);
    if (graphics != gathered.graphics) {
        std::swap(graphics, gathered.graphics);
        ++changeCount;
    }
    gathered.graphicsStamp = Now();
    return gathered.graphics;
}

/// The graphics that take hits, back to front, gathered as `CollectAll` gathers them all: a hit test passes over
/// the others. The list is good until the next call.
const std::vector<PlacedGraphic>& CollectHits() {
    UIRect::UpdateLayouts();
    if (IsCurrent(gathered.hitsStamp)) return gathered.hits;

    // The graphics that only show are seen for a change when all are next gathered.
    std::vector<PlacedGraphic>& graphics = gathered.spare;
    Walk(Gather::Hits, graphics);
    NoteHits(graphics);
    std::swap(graphics, gathered.hits);
    return gathered.hits;
}

}  // namespace

TORVEX_TYPE(Canvas, CanvasElement, sortingOrder, overrideSorting, hitTesting);
TORVEX_TYPE(CanvasScaler, CanvasElement, referenceResolution_, match_);

float Canvas::ScaleFactor() const {
    const Ref<CanvasScaler> scaler = Owner().GetComponentInParent<CanvasScaler>();
    return scaler ? scaler->ScaleFactor() : 1;
}

std::uint64_t Canvas::ChangeCount() {
    CollectAll();
    return changeCount;
}

std::uint64_t Canvas::HitChangeCount() {
    CollectHits();
    return hitChangeCount;
}

void Canvas::NoteChange() {
    ++notedChanges;
}

Ref<Graphic> Canvas::HitTest(Vector2 screenPoint) {
    const std::vector<PlacedGraphic>& graphics = CollectHits();
    for (auto placed = graphics.rbegin(); placed != graphics.rend(); ++placed) {
        if (placed->IsHitAt(screenPoint)) return placed->graphic;
    }
    return nullptr;
}

std::vector<Ref<Graphic>> Canvas::VisibleGraphics() {
    std::vector<Ref<Graphic>> visible;
    for (const PlacedGraphic& placed : CollectAll(true)) {
        const Rect shown = placed.graphic->Rectangle().ScreenRect().Intersection(placed.context.paint.clip);
        if (placed.CanBeSeen() && shown.size.x > 0 && shown.size.y > 0) visible.emplace_back(placed.graphic);
    }
    return visible;
}

void Canvas::PaintAll(Painter& painter) {
    static std::vector<char> stale;
    static Vector2 paintedScreenSize;
    const std::vector<PlacedGraphic>& graphics = CollectAll(true);
    const bool isNewScreen = std::exchange(paintedScreenSize, Screen::Size()) != Screen::Size();

    stale.assign(graphics.size(), 0);
    bool hasChanged = false;
    for (size_t i = 0; i < graphics.size(); ++i) {
        if (!graphics[i].CanBeSeen()) continue;
        const PlacedGraphic& placed = graphics[i];
        Graphic& graphic = *placed.graphic;
        // Asked first, so that it always takes note of how it looks now.
        const bool hasLookChanged = graphic.TakeLookChange();
        stale[i] = hasLookChanged || isNewScreen || !graphic.isPainted_ ||
                   graphic.paintedState_ != placed.context.paint || graphic.paintedRect_ != placed.rect;
        hasChanged |= stale[i] != 0;
    }
    if (hasChanged) ++changeCount;
    if (painter.picture == changeCount) return;

    painter.Begin(Screen::Size());
    for (size_t i = 0; i < graphics.size(); ++i) {
        const PlacedGraphic& placed = graphics[i];
        if (!placed.CanBeSeen()) continue;
        Graphic& graphic = *placed.graphic;
        painter.SetState(placed.context.paint);
        if (!stale[i]) {
            painter.Replay(graphic.painted_);
            continue;
        }
        painter.BeginRecord(graphic.painted_);
        // One that fails is painted afresh next time, as far as it gets.
        graphic.isPainted_ = false;
        RunGuarded(placed.graphic, [&] {
            graphic.Paint(painter);
            graphic.isPainted_ = true;
        });
        painter.EndRecord();
        graphic.paintedState_ = placed.context.paint;
        graphic.paintedRect_ = placed.rect;
    }
    painter.picture = changeCount;
}

void Canvas::Influence(CanvasContext& context) const {
    context.isVisible &= IsEnabled();
    context.takesHits &= hitTesting;
    if (overrideSorting) context.sortingOrder = sortingOrder;
}

void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
    referenceResolution_ = resolution;
    FitToScreen();
}

void CanvasScaler::SetMatch(std::optional<float> heightShare) {
    match_ = heightShare;
    FitToScreen();
}

float CanvasScaler::ScaleFactor() const {
    const Vector2 ratio = Screen::Size() / glm::max(referenceResolution_, 1.0f);
    if (!match_) return std::min(ratio.x, ratio.y);
    return std::pow(ratio.x, 1 - Clamp01(*match_)) * std::pow(ratio.y, Clamp01(*match_));
}

void CanvasScaler::FollowScreenSize() {
    if (std::exchange(fittedScreenSize, Screen::Size()) == Screen::Size()) return;
    for (const Ref<CanvasScaler>& root : roots) {
        root->FitToScreen();
    }
}

void CanvasScaler::OnEnabled() {
    roots.emplace_back(this);
    FitToScreen();
    // The screen may go back to the size that the others were fitted to.
    fittedScreenSize = {};
}

void CanvasScaler::OnDisabled() {
    std::erase(roots, this);
}

void CanvasScaler::FitToScreen() {
    const float scale = ScaleFactor();
    Owner().SetLocalScale(Vector3(scale));
    Rectangle().SetSize(Screen::Size() / scale);
    Owner().SetPosition(Vector3(Screen::Size() * Rectangle().Pivot(), 0));
}

}  // namespace Engine
