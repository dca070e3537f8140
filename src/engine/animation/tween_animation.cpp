/*
 * Plays a tween that is set up by fields: one float tween runs from 0 to 1, and Apply maps that
 * progress to the chosen property of the subject. The tween is not killed on completion, so the
 * same one serves later plays in both directions. GetTween makes a new one, paused, when there is
 * none or the last is no longer active, and the play methods then set it going.
 */
#include "engine/animation/tween_animation.h"

#include "engine/animation/tweens.h"
#include "engine/canvas/image.h"
#include "engine/core/reflection.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"

namespace Engine {

TORVEX_TYPE(TweenAnimation, Component, target, property, from, to, fromColor, toColor, duration, delay, ease, loops,
            loopMode, ignoreTimeScale, play);

Tween& TweenAnimation::GetTween() {
    if (tween_ && tween_->IsActive()) return *tween_;

    tween_ = Tweens::Float(0, 1, duration, Bind(this, &TweenAnimation::Apply));
    const bool isWidget = static_cast<bool>(Subject().GetComponent<UIRect>());
    tween_->SetEase(ease).SetDelay(delay).SetLoops(loops, loopMode).SetAutoKill(false);
    return tween_->SetIgnoreTimeScale(ignoreTimeScale.value_or(isWidget)).Pause();
}

void TweenAnimation::SetDuration(float seconds) {
    duration = seconds;
    Tweens::Kill(tween_);
}

void TweenAnimation::PlayForward() {
    // Elapsed is also 0 during the delay, so a call made then starts the wait over.
    if (GetTween().Elapsed() == 0) return Restart();
    GetTween().PlayForward();
}

void TweenAnimation::Restart() {
    Rewind();
    GetTween().PlayForward();
}

void TweenAnimation::Rewind() {
    GetTween().Rewind();
    // At once, or the object would be seen in its end state during the delay.
    Apply(ease.Evaluate(0));
}

void TweenAnimation::OnEnabled() {
    // Marked at the first show whatever `play` says, so switching to Once later does not start it.
    const bool isFirstShow = !std::exchange(wasShown_, true);
    if (play == TweenStart::OnShow || (play == TweenStart::Once && isFirstShow)) Restart();
}

void TweenAnimation::OnDisabled() {
    if (play == TweenStart::OnShow && tween_) tween_->Pause();
}

SceneObject& TweenAnimation::Subject() const {
    if (target) return *target;

    // Worked out on each call: giving the object a child or a second component later turns the
    // effect from the parent to the object itself.
    const bool standsAlone = Owner().ComponentCount() == 1 && Owner().ChildCount() == 0 && Owner().Parent();
    return standsAlone ? *Owner().Parent() : Owner();
}

void TweenAnimation::NoteRestingPlace() {
    const Ref<UIRect> rect = Subject().GetComponent<UIRect>();
    restPosition_ = rect ? Vector3(rect->AnchoredPosition(), 0) : Subject().LocalPosition();
    restRotation_ = Subject().LocalRotation();
}

void TweenAnimation::Apply(float progress) {
    const bool isOffset = property == TweenedProperty::Move || property == TweenedProperty::Rotate;
    // Noted once and kept, so repeated plays measure from the same place and do not add up.
    if (isOffset && !restPosition_) NoteRestingPlace();

    const Vector3 neutral(isOffset ? 0 : 1);
    // For Move with `from` at (0, -50, 0) and no `to`, the offset in y is -50 at progress 0, -25
    // at 0.5 and 0 at 1, which is the resting place.
    const Vector3 value = glm::mix(from.value_or(neutral), to.value_or(neutral), progress);
    SceneObject& subject = Subject();
    switch (property) {
        case TweenedProperty::Move:
            if (const Ref<UIRect> rect = subject.GetComponent<UIRect>()) {
                return rect->SetAnchoredPosition(*restPosition_ + value);
            }
            return subject.SetLocalPosition(*restPosition_ + value);
        case TweenedProperty::Rotate:
            return subject.SetLocalRotation(restRotation_ * FromEuler(value));
        case TweenedProperty::Scale:
            return subject.SetLocalScale(value);
        // Only x is read, and it is clamped because an ease may overshoot.
        case TweenedProperty::Fade: {
            const Ref<FadeGroup> group = subject.GetComponent<FadeGroup>();
            (group ? group : subject.AddComponent<FadeGroup>())->alpha = Clamp01(value.x);
            return;
        }
        case TweenedProperty::Fill:
            subject.GetComponent<Image>()->fillAmount = Clamp01(value.x);
            return;
        case TweenedProperty::Color:
            return ApplyColor(Lerp(fromColor, toColor, progress));
    }
}

void TweenAnimation::ApplyColor(Color color) {
    // A Graphic takes precedence when the subject has a Renderer too.
    if (const Ref<Graphic> graphic = Subject().GetComponent<Graphic>()) {
        graphic->color = color;
    } else {
        Subject().GetComponent<Renderer>()->color = color;
    }
}

}  // namespace Engine
