/*
 * Runs the loading screen: a fade in, an optional wait for a click, a creeping progress bar and a
 * fade out. `Open` ends in `CompleteOpen`, which runs the open callbacks and may start the wait
 * for the continue button. `Close` ends in `CompleteClose`, which resets the widgets and runs the
 * close callbacks. Both fades share one tween, and `isLoading_` tells the later steps whether the
 * screen is still wanted.
 */
#include "framework/ui/overlays/ui_loading.h"

#include "engine/animation/widget_tweens.h"
#include "engine/assets/assets.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "engine/render/texture.h"
#include "framework/core/collections/random_choice.h"
#include "framework/core/config/device.h"
#include "framework/core/scene/game_object_ex.h"

namespace Torvex {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

// Bounds of what the bar gains in a frame, not scaled by time: at 0.002 a frame, going from 0 to
// 0.9 takes 450 frames.
constexpr float kLeastCreep = 0.0015f;
constexpr float kMostCreep = 0.0025f;
constexpr float kContinueFadeSeconds = 0.5f;

void SetTip(Text& tip, std::string text) {
    // Has to come before the move below, which takes the text away.
    tip.Owner().SetActive(!text.empty());
    tip.SetText(std::move(text));
}

}  // namespace

/// Three dots that fade in one after another, over and over.
class LoadingText final : public Component {
public:
    Ref<Text> p1;
    Ref<Text> p2;
    Ref<Text> p3;
    float interval = 0.2f;

protected:
    void OnEnabled() override { ShowAt(0); }
    void OnDisabled() override { ShowAt(0); }

private:
    static constexpr int kDotCount = 3;

    void OnFrame() override {
        // The phase grows by 1 every `interval` seconds and wraps at 3, so at 0.2 a full round
        // takes 0.6 seconds.
        ShowAt(std::fmod(phase_ + Clock::UnscaledDeltaTime() / interval, static_cast<float>(kDotCount)));
    }

    // Each dot shows its own unit of the phase: 1.4 gives the opacities 1, 0.4 and 0. A dot that
    // is not set is skipped but keeps its turn.
    void ShowAt(float phase) {
        phase_ = phase;
        for (const Ref<Text>& dot : {p1, p2, p3}) {
            if (dot) dot->color = kWhite.WithAlpha(Clamp01(phase));
            phase -= 1;
        }
    }

    /// How many dots have faded in.
    float phase_ = 0;
};

TORVEX_TYPE(LoadingText, Component, p1, p2, p3, interval);
TORVEX_TYPE(UILoading, Component, canvasGroup_, loadingIcon_, logo_, logo2_, trans_, versionText_, ProgressBar_,
            progressImage_, progressValue_, loadingTex_, loadingTips_, loadingLeftTips_, continueBtn_, cg_);

void UILoading::OnCreated() {
    // The click only sets a flag, read through `isClicked()`; closing the screen is left to
    // whoever opened it.
    continueBtn_->onClick.Add(Bind(this, [this] { isClicked_ = true; }));
    if (Device::IsPad()) UIRect::Of(*logo2_).SetAnchoredPosition(UIRect::Of(*trans_).AnchoredPosition());
}

void UILoading::Init(const std::vector<std::string>& bgName) {
    // `ShowLogo(false)` puts this picture up, so it has to be loaded before that call.
    bgImage_ = Assets::Load<Texture>("BGImage/" + ArrayEx::Random(bgName));
}

UILoading& UILoading::Open(float duration, bool showProgress, bool showLoading, bool isWaitClick) {
    isClicked_ = false;
    isLoading_ = true;
    isWaitClick_ = isWaitClick;
    Owner().SetActive(true);
    ShowIfOrHide(ProgressBar_, showProgress);
    if (showProgress) SetProgress(0);
    ShowIfOrHide(loadingTex_, showLoading);

    Tweens::Kill(tweener_);
    if (duration > 0) {
        canvasGroup_->alpha = 0;
        tweener_ = Tweens::Fade(canvasGroup_, 1, duration)
                       ->SetIgnoreTimeScale()
                       .OnComplete(Bind(this, &UILoading::CompleteOpen));
    } else {
        canvasGroup_->alpha = 1;
        // Runs inside `Open`, so with no fade the open callbacks have to be added before it.
        CompleteOpen();
    }
    return *this;
}

void UILoading::CompleteOpen() {
    try {
        // A copy is walked, because a callback that adds another would otherwise change the vector
        // under the loop.
        for (const Action& callBack : std::vector(onOpenComplete_)) {
            callBack();
        }
        onOpenComplete_.clear();
    } catch (const std::exception& error) {
        // A callback that throws ends the loop, but the wait for the click below still starts.
        Log::Error(Format("onOpenComplete函数异常：{0}", error.what()));
    }
    // An open callback may have closed the screen at once, which clears `isLoading_`; the button
    // is then not offered.
    if (isWaitClick_ && isLoading_) StartRoutine(OfferContinue());
}

Routine UILoading::OfferContinue() {
    // No condition counts as met. The member is read afresh at each check, so a condition set
    // during the wait replaces the earlier one.
    co_await WaitUntil([this] { return !condition_ || condition_(); });
    ShowContinueBtn();
}

Ref<UILoading> UILoading::Close(float duration, float delay) {
    if (!Owner().IsActive()) return nullptr;

    if (duration > 0) {
        Tweens::Kill(tweener_);
        // A screen closed halfway through its fade in jumps to full opacity first. The killed fade
        // no longer reaches `CompleteOpen`.
        canvasGroup_->alpha = 1;
        tweener_ = Tweens::Fade(canvasGroup_, 0, duration)
                       ->SetDelay(delay)
                       .SetIgnoreTimeScale()
                       .OnComplete(Bind(this, &UILoading::CompleteClose));
    } else {
        CompleteClose();
    }
    // Returned while the fade may still run. After a close without a fade, a callback added to the
    // result waits for the next close.
    return this;
}

void UILoading::CompleteClose() {
    isLoading_ = false;
    Hide(continueBtn_);
    Hide(loadingTex_);
    Hide(loadingTips_);
    Hide(loadingLeftTips_);
    Hide(logo_);
    canvasGroup_->alpha = 0;
    SetProgress(0);

    // The signal is emptied before it is raised, so a callback added meanwhile is kept for the
    // next close.
    std::exchange(onCloseComplete_, {}).Raise();
    // A callback may have opened it again.
    Owner().SetActive(isLoading_);
}

UILoading& UILoading::AddOpenCompleteCallBack(const Action& callBack) {
    onOpenComplete_.push_back(callBack);
    return *this;
}

UILoading& UILoading::AddCloseCompleteCallBack(const Action& callBack) {
    onCloseComplete_.Add(callBack);
    return *this;
}

UILoading& UILoading::AddClickCondition(Predicate condition) {
    condition_ = std::move(condition);
    return *this;
}

UILoading& UILoading::SetLoadingProgress(float min, float max) {
    SetProgress(min);
    maxProgress_ = max;
    return *this;
}

void UILoading::SetProgress(float value) {
    progressImage_->fillAmount = Clamp01(value);
    // The percentage is cut, not rounded: 0.579 shows as 57%.
    progressValue_->SetText(Format("{0}%", static_cast<int>(value * 100)));
}

void UILoading::OnFrame() {
    if (!maxProgress_) return;

    const float next = progressImage_->fillAmount + Random::Shared().Range(kLeastCreep, kMostCreep);
    // A step that would reach the limit is not taken and ends the creep: with a limit of 0.9, a
    // bar at 0.899 stays there, as even the least step gives 0.9005.
    next < *maxProgress_ ? SetProgress(next) : maxProgress_.reset();
}

UILoading& UILoading::ShowContinueBtn() {
    // Made clear before the button is shown, so that it does not flash at its old opacity. This
    // fade is separate from the screen's own tween.
    cg_->alpha = 0;
    Tweens::Fade(cg_, 1, kContinueFadeSeconds)->SetIgnoreTimeScale();
    Show(continueBtn_);
    Hide(loadingTex_);
    return *this;
}

UILoading& UILoading::ShowLogo(bool value) {
    ShowIfOrHide(logo_, value);
    // The texture changes only when the logo goes; showing the logo leaves it as it was.
    if (!value) loadingIcon_->texture = bgImage_;
    return *this;
}

UILoading& UILoading::SetVersion(std::string str) {
    versionText_->SetText(std::move(str));
    return *this;
}

UILoading& UILoading::SetLoadingTips(std::string tips) {
    SetTip(*loadingTips_, std::move(tips));
    return *this;
}

UILoading& UILoading::SetLoadingLeftTips(std::string tips) {
    SetTip(*loadingLeftTips_, std::move(tips));
    return *this;
}

}  // namespace Torvex
