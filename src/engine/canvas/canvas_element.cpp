/*
 * Folds each element's own fields into the context it is handed, so nested groups multiply their
 * alpha and nested clips shrink to their overlap. `Rectangle` finds the owner's `UIRect` on first
 * use and keeps it, and the clip and layout code go through it. Disabled groups and clips leave
 * the context as it was.
 */
#include "engine/canvas/canvas_element.h"

#include <utility>

#include "engine/core/reflection.h"
#include "engine/scene/scene_object.h"

namespace Engine {

TORVEX_TYPE(FadeGroup, CanvasElement, alpha, blocksPointer, interactable, grey);
TORVEX_TYPE(ClipArea, CanvasElement);
TORVEX_TYPE(Graphic, CanvasElement, color, hit, grey);
TORVEX_TYPE(HitArea, Graphic);
TORVEX_TYPE(BlurBackdrop, Graphic);

UIRect& CanvasElement::Rectangle() const {
    if (!rect_) rect_ = UIRect::Of(Owner());
    return *rect_;
}

bool Graphic::TakeLookChange() {
    const Look look{color, grey};
    // Both exchanges run before the results are joined. Inside the `||`, a set mark would skip
    // storing the new look, and the next call would report the same change again.
    const bool wasMarked = std::exchange(hasLookChanged_, false);
    const bool hasNewFields = std::exchange(look_, look) != look;
    return wasMarked || hasNewFields;
}

void CanvasElement::InvalidateContent() {
    UIRect& rect = Rectangle();
    rect.content_ = this;
    rect.InvalidateLayout();
}

bool FadeGroup::AllowsInteraction(const SceneObject& object) {
    for (const SceneObject* holder = &object; holder; holder = holder->Parent().Get()) {
        const Ref<FadeGroup> group = holder->GetComponent<FadeGroup>();
        if (group && group->IsEnabled() && !group->interactable) return false;
    }
    return true;
}

void FadeGroup::Influence(CanvasContext& context) const {
    if (!IsEnabled()) return;
    context.paint.alpha *= Clamp01(alpha);
    context.paint.grey |= grey;
    context.takesHits &= blocksPointer;
}

void ClipArea::Influence(CanvasContext& context) const {
    if (!IsEnabled()) return;
    context.paint.clip = context.paint.clip.Intersection(context.paint.mapping.BoundsOf(Rectangle().LocalRect()));
}

}  // namespace Engine
