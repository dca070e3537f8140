/*
 * Fades one opacity group in and out with a single tween, and keeps in `isUp_` what the latest
 * call wants. Both directions kill the running tween before they touch the opacity. An immediate
 * callback runs before the object's active state is taken from `isUp_`, so it may open or close
 * the mask itself.
 */
#include "framework/ui/overlays/ui_black_mask.h"

#include "engine/animation/widget_tweens.h"
#include "engine/canvas/canvas_element.h"
#include "engine/core/reflection.h"

namespace Torvex {

TORVEX_TYPE(UIBlackMask, Component, canvasGroup_);

void UIBlackMask::OpenUIBlackMask(float duration, float endAlpha, Action callBack) {
    Tweens::Kill(tweener_);
    isUp_ = true;
    canvasGroup_->blocksPointer = true;
    if (duration != 0) {
        canvasGroup_->alpha = 0;
        tweener_ = Tweens::Fade(canvasGroup_, endAlpha, duration)->SetIgnoreTimeScale().OnComplete(callBack);
    } else {
        canvasGroup_->alpha = endAlpha;
        RunGuarded(this, callBack);
    }
    // A callback that has closed it at once leaves it hidden, and not unseen in the way of every pointer.
    Owner().SetActive(isUp_);
}

void UIBlackMask::CloseUIBlackMask(UIBlackMaskCloseMode closeMode, float duration, float delay, bool through,
                                   Action callBack) {
    if (closeMode == UIBlackMaskCloseMode::Active && !Owner().IsActive()) return;

    Tweens::Kill(tweener_);
    // A close starts from full opacity: a mask opened to 0.5 jumps to 1 first.
    canvasGroup_->alpha = 1;
    canvasGroup_->blocksPointer = !through;
    // A zero duration skips the delay too.
    if (duration == 0) return CompleteClose(callBack);

    tweener_ = Tweens::Fade(canvasGroup_, 0, duration)
                   ->SetDelay(delay)
                   .SetIgnoreTimeScale()
                   .OnComplete(Bind(this, [this, callBack] { CompleteClose(callBack); }));
}

void UIBlackMask::CompleteClose(const Action& callBack) {
    // Flag and opacity are set before the callback, so that a callback that opens the mask again
    // is not overwritten here.
    isUp_ = false;
    canvasGroup_->alpha = 0;
    RunGuarded(this, callBack);
    Owner().SetActive(isUp_);
}

}  // namespace Torvex
