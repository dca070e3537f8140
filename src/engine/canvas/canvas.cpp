#include "engine/canvas/canvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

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

    int Order() const { return context.sortingOrder; }
    bool CanBeSeen() const { return context.paint.alpha > 0 && context.paint.mapping.HasArea(); }

    bool IsHitAt(Vector2 point) const {
        return context.takesHits && graphic->hit && context.paint.clip.Contains(point) &&
               graphic->Rectangle().ContainsScreenPoint(point);
    }
};

void Collect(SceneObject& object, CanvasContext context, std::vector<PlacedGraphic>& graphics) {
    context.paint.mapping = ScreenMapping::Of(object.WorldMatrix());
    const size_t first = graphics.size();
    for (int i = 0; i < object.ComponentCount(); ++i) {
        auto* element = dynamic_cast<CanvasElement*>(&object.ComponentAt(i));
        if (!element) continue;
        element->Influence(context);
        if (element->AsGraphic() && element->IsEnabled()) graphics.push_back({element->AsGraphic()});
    }
    if (!context.isVisible) return graphics.resize(first);

    for (size_t i = first; i < graphics.size(); ++i) {
        graphics[i].context = context;
        graphics[i].context.paint.grey |= graphics[i].graphic->grey;
    }
    for (int i = 0; i < object.ChildCount(); ++i) {
        if (object.Child(i).IsActive()) Collect(object.Child(i), context, graphics);
    }
}

/// Every graphic of every canvas, back to front. The list is good until the next call.
const std::vector<PlacedGraphic>& CollectAll() {
    static std::vector<PlacedGraphic> graphics;
    UIRect::UpdateLayouts();
    graphics.clear();
    for (const Ref<CanvasScaler>& root : roots) {
        const Ref<Canvas> canvas = root->Owner().GetComponent<Canvas>();
        if (!canvas) continue;
        const CanvasContext context{.paint = {.clip = {{0, 0}, Screen::Size()}}, .sortingOrder = canvas->sortingOrder};
        Collect(canvas->Owner(), context, graphics);
    }
    if (!std::ranges::is_sorted(graphics, {}, &PlacedGraphic::Order)) {
        std::ranges::stable_sort(graphics, {}, &PlacedGraphic::Order);
    }
    return graphics;
}

}  // namespace

TORVEX_TYPE(Canvas, CanvasElement, sortingOrder, overrideSorting, hitTesting);
TORVEX_TYPE(CanvasScaler, CanvasElement, referenceResolution_, match_);

float Canvas::ScaleFactor() const {
    const Ref<CanvasScaler> scaler = Owner().GetComponentInParent<CanvasScaler>();
    return scaler ? scaler->ScaleFactor() : 1;
}

Ref<Graphic> Canvas::HitTest(Vector2 screenPoint) {
    const std::vector<PlacedGraphic>& graphics = CollectAll();
    for (auto placed = graphics.rbegin(); placed != graphics.rend(); ++placed) {
        if (placed->IsHitAt(screenPoint)) return placed->graphic;
    }
    return nullptr;
}

std::vector<Ref<Graphic>> Canvas::VisibleGraphics() {
    std::vector<Ref<Graphic>> visible;
    for (const PlacedGraphic& placed : CollectAll()) {
        const Rect shown = placed.graphic->Rectangle().ScreenRect().Intersection(placed.context.paint.clip);
        if (placed.CanBeSeen() && shown.size.x > 0 && shown.size.y > 0) visible.emplace_back(placed.graphic);
    }
    return visible;
}

void Canvas::PaintAll(Painter& painter) {
    painter.Begin(Screen::Size());
    for (const PlacedGraphic& placed : CollectAll()) {
        if (!placed.CanBeSeen()) continue;
        painter.SetState(placed.context.paint);
        RunGuarded(placed.graphic, [&] { placed.graphic->Paint(painter); });
    }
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
