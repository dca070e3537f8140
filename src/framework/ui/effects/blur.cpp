/*
 * Blurs what lies behind a panel by moving the layers below it to a separate blur canvas, and puts
 * them back afterwards. `BlurItem` enters and leaves a list as it is enabled and disabled, while
 * `Insert` and `Reset` count explicit requests, which take precedence over the list. `Refresh`
 * undoes the last blur before it sets up the next.
 */
#include "framework/ui/effects/blur.h"

#include "engine/canvas/ui_rect.h"
#include "engine/core/reflection.h"
#include "engine/input/pointer.h"
#include "framework/resources/effects/render_system.h"
#include "framework/ui/panels/ui_manager.h"

namespace Torvex {

TORVEX_TYPE(BlurBg, Component);
TORVEX_TYPE(BlurItem, Component, root);
TORVEX_TYPE(BlurUIManager, Component, root);

void BlurBg::Insert(Ref<SceneObject> trans) {
    // Only the first request chooses the layer; nested ones just have to be matched by as many
    // calls of `Reset`.
    if (++useCount_ > 1) return;
    layer_ = trans;
    Refresh();
}

void BlurBg::Reset() {
    if (useCount_ <= 0) return;
    --useCount_;
    if (useCount_ == 0) Refresh();
}

void BlurBg::InsertPanel(BlurItem& blurItem) {
    items_.emplace_back(blurItem);
    if (useCount_ == 0) Refresh();
}

void BlurBg::RemovePanel(BlurItem& blurItem) {
    std::erase(items_, &blurItem);
    if (useCount_ == 0) Refresh();
}

void BlurBg::Refresh() {
    // The moved layers must be back first, as the sibling index read below counts them.
    Rest();
    if (useCount_ > 0) {
        BlurBefore(UIManager::Instance().Owner(), layer_->SiblingIndex());
    } else if (!items_.empty()) {
        // The item enabled last decides. Its index counts within its own parent, so `root` has to
        // be that parent for the cut to fall just before it.
        BlurBefore(items_.back()->root, items_.back()->Owner().SiblingIndex());
    }
}

void BlurBg::BlurBefore(Ref<SceneObject> parent, int siblingIndex) {
    resetRoot_ = parent;
    blurTrans_ = parent->Children();
    // For index 3 among 5 children, those at 0, 1 and 2 move.
    blurTrans_.resize(std::min(siblingIndex, parent->ChildCount()));

    // Whatever is pressed on the layers is let go before they move.
    const bool hadInput = Pointers::IsEnabled();
    Pointers::SetEnabled(false);
    BlurUIManager::Instance().SetBlurUI(blurTrans_);
    Pointers::SetEnabled(hadInput);

    // Last on the blur canvas, where it outlives any screen that asks for it.
    BlurUIManager::Instance().SetBlurUI({Owner()});
    Owner().SetActive(true);
    RenderSystem::Instance().SetRenderBlur(true);
}

void BlurBg::Rest() {
    RenderSystem::Instance().SetRenderBlur(false);
    Owner().SetActive(false);
    Owner().SetParent(UIManager::Instance().mBlurTrans, Keep::Local);

    int place = 0;
    // The list is emptied as it is taken, so a second call moves nothing. A layer destroyed in the
    // meantime is skipped without using up a place.
    for (const Ref<SceneObject>& moved : std::exchange(blurTrans_, {})) {
        if (!moved) continue;
        moved->SetParent(resetRoot_, Keep::Local);
        moved->SetSiblingIndex(place++);
    }
}

void BlurItem::OnEnabled() {
    backdrop_ = UIManager::Instance().mBlurBg;
    backdrop_->InsertPanel(*this);
}

void BlurItem::OnDisabled() {
    if (backdrop_) backdrop_->RemovePanel(*this);
}

void BlurUIManager::SetBlurUI(const std::vector<Ref<SceneObject>>& list) {
    // The layers keep their size and scale, whatever resolution the UI root has been given.
    SceneObject& uiRoot = UIManager::Instance().Owner();
    // Cancels the canvas's own scale: a UI root at 2 and a canvas at 0.5 give 4, and 4 times 0.5
    // is 2 again.
    root->SetLocalScale(uiRoot.WorldScale() / Owner().WorldScale());
    const Vector2 growth = UIRect::Of(uiRoot).Size() - UIRect::Of(Owner()).Size();
    UIRect::Of(*root).SetSizeDelta(growth);

    for (const Ref<SceneObject>& object : list) {
        object->SetParent(root, Keep::Local);
    }
}

}  // namespace Torvex
