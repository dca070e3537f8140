/*
 * Moves screens and pop-ups in and out, either with one tween for a whole screen or with the
 * animations set on a template. Play stores a pair of actions through AwaitEnd, and ReportEnd
 * hands out one of them, depending on whether the transition finished or was killed. The tween
 * kind is limited to one at a time by currentUITransition, which Create replaces.
 */
#include "framework/ui/panels/transition.h"

#include "engine/animation/tween_animation.h"
#include "engine/animation/widget_tweens.h"
#include "engine/canvas/canvas_element.h"
#include "engine/core/reflection.h"
#include "engine/host/screen.h"
#include "framework/core/log/game_log.h"
#include "framework/ui/panels/panel_view.h"

namespace Torvex {
namespace {

using enum TransitionType;

constexpr float kFadedOutAlpha = 0.3f;
constexpr float kCallBackLeadSeconds = 0.2f;

Ptr<UITransition> currentUITransition;

/// Where a slide comes from or goes to; no offset for the other kinds.
Vector2 OffScreenPlace(TransitionType type) {
    // On a screen 1920 wide, LeftIn starts at x = -1920 and LeftOut ends there.
    if (type == LeftIn || type == LeftOut) return {-Screen::Width(), 0};
    if (type == RightIn || type == RightOut) return {Screen::Width(), 0};
    if (type == TopIn || type == TopOut) return {0, Screen::Height()};
    if (type == BottomIn || type == BottomOut) return {0, -Screen::Height()};
    return {0, 0};
}

}  // namespace

TORVEX_TYPE(CustomTransition, Component, animations, enterDuration, exitDuration);

void ITransition::AwaitEnd(Action onComplete, Action onKilled) {
    onComplete_ = std::move(onComplete);
    onKilled_ = std::move(onKilled);
}

void ITransition::ReportEnd(bool isComplete) {
    // Both are emptied before either is called, so a second report does nothing, and an action may
    // start or kill a transition without being called again.
    const Action onComplete = std::exchange(onComplete_, nullptr);
    const Action onKilled = std::exchange(onKilled_, nullptr);
    isComplete ? onComplete() : onKilled();
}

Ptr<UITransition> UITransition::Create(TransitionType transitionType, PanelView& panelView) {
    // The shared pointer is cleared before the kill, because the kill action may lead back here.
    // The local one keeps the old transition alive meanwhile.
    if (const Ptr<UITransition> previous = std::exchange(currentUITransition, nullptr)) previous->Kill();
    if (transitionType != None) currentUITransition = New<UITransition>(transitionType, panelView);
    return currentUITransition;
}

UITransition::UITransition(TransitionType type, PanelView& owner) : type_(type), owner_(owner) {
    if (IsEntrance()) TakeToStart();
}

void UITransition::Play(ShowOrHide, Action onComplete, Action onKilled) {
    AwaitEnd(std::move(onComplete), std::move(onKilled));
    tweener_ = DoTransition()->SetIgnoreTimeScale();
    OnDoTransition(IsEntrance() ? ShowOrHide::Show : ShowOrHide::Hide);
}

void UITransition::Kill() {
    // The hooks are detached first: killing an entrance takes its tween to the end, which must not
    // be reported as a normal completion. An exit stops where it is.
    if (tweener_) tweener_->OnStart(nullptr).OnUpdate(nullptr).OnComplete(nullptr);
    Tweens::Kill(tweener_, IsEntrance());
    ReportEnd(false);
}

bool UITransition::IsEntrance() const {
    return std::ranges::count(std::array{FadeIn, LeftIn, RightIn, TopIn, BottomIn, ZoomIn}, type_) > 0;
}

void UITransition::TakeToStart() {
    // Kinds other than a fade also reset the alpha, and those other than a slide the position,
    // since an earlier exit may have left the view at alpha 0.3 or off the screen.
    owner_->CanvasGroup().alpha = type_ == FadeIn ? 0 : 1;
    owner_->RectTransform().SetAnchoredPosition(OffScreenPlace(type_));
    if (type_ == ZoomIn) owner_->gameObject->SetLocalScale(Vector3(0));
}

Ptr<Tween> UITransition::DoTransition() {
    const float seconds = owner_->BindPanel().panelInfo.transitionDuration;
    switch (type_) {
        case FadeIn:
        case FadeOut:
            return Tweens::Fade(Ref<FadeGroup>(owner_->CanvasGroup()), IsEntrance() ? 1 : kFadedOutAlpha, seconds);
        case ZoomIn:
        case ZoomOut:
            return Tweens::Scale(owner_->gameObject, IsEntrance() ? 1.0f : 0.0f, seconds);
        default:
            return Tweens::AnchoredMove(owner_->RectTransform(), IsEntrance() ? Vector2(0) : OffScreenPlace(type_),
                                        seconds);
    }
}

void UITransition::OnDoTransition(ShowOrHide flag) {
    tweener_->OnStart(Bind(owner_, [view = owner_, flag] { view->OnTransitionStart(flag); }))
        .OnUpdate(Bind(owner_, [view = owner_, flag] { view->OnTransitionUpdate(flag); }))
        .OnComplete(Bind(this, [this, flag] {
            // The view's hook comes before the report, because the report of a hide may destroy
            // the view.
            if (owner_) RunGuarded(owner_.Get(), [&] { owner_->OnTransitionComplete(flag); });
            ReportEnd(true);
        }));
}

float CustomTransition::DoTransition(ShowOrHide showOrHide, Action callBack) {
    Play(showOrHide, std::move(callBack), nullptr);
    return duration_;
}

void CustomTransition::Play(ShowOrHide flag, Action onComplete, Action onKilled) {
    // Ends an earlier run and reports it as killed. The new actions are therefore stored only
    // further down; stored before this, they would be used up by the kill.
    Kill();
    const bool isShow = flag == ShowOrHide::Show;
    duration_ = isShow ? enterDuration : exitDuration;
    for (const Ref<TweenAnimation>& animation : animations) {
        if (animation) isShow ? animation->PlayForward() : animation->PlayBackwards();
    }
    if (duration_ == 0) GameLog::LogError("过度动画的时长围为0，检查UI设置是否正常");

    AwaitEnd(std::move(onComplete), std::move(onKilled));
    // Not the component's own routine, which would end when the object is hidden.
    timer_ = Engine::StartRoutine(CompleteAfter(duration_ - kCallBackLeadSeconds));
}

void CustomTransition::Kill() {
    for (const Ref<TweenAnimation>& animation : animations) {
        if (animation) animation->Pause();
    }
    // Without this, the timer of the old run would report the next one as complete too early.
    if (timer_) timer_->Stop();
    ReportEnd(false);
}

Routine CustomTransition::CompleteAfter(float seconds) {
    // With the default exitDuration of 0.5, this waits 0.3 s, so the object is hidden while the
    // animations still have 0.2 s to run.
    co_await WaitForRealSeconds(seconds);
    ReportEnd(true);
}

}  // namespace Torvex
