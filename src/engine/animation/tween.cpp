/*
 * Runs tweens from one shared list: a launched tween joins it, and StepAll steps those that are
 * playing, then drops the killed ones. A step turns the frame's time into elapsed time, that into
 * a fraction of a round, and the eased fraction into a call of the virtual Apply. Killing only
 * marks a tween, so StepAll can go on through the list while callbacks run. ValueTween supplies
 * Begin and Apply for values that can be interpolated.
 */
#include "engine/animation/tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/clock.h"
#include "engine/core/loop.h"

namespace Engine {
namespace {

/// Frame times do not add up exactly; a tween that is this near its end does not take another frame.
constexpr double kTimeTolerance = 1e-5;

// Allocated and never freed, so the list still exists for code that runs while other statics are
// destroyed.
std::vector<Ptr<Tween>>& Living() {
    static auto& tweens = *new std::vector<Ptr<Tween>>();
    return tweens;
}

template <class T>
T Between(T from, T to, float t) {
    return from + (to - from) * t;
}

Color Between(Color from, Color to, float t) {
    return {Between(from.r, to.r, t), Between(from.g, to.g, t), Between(from.b, to.b, t), Between(from.a, to.a, t)};
}

Quaternion Between(Quaternion from, Quaternion to, float t) {
    return Normalized(glm::slerp(from, to, t));
}

const FrameTask kStepTweens(FramePhase::Tweens, Tween::StepAll);

}  // namespace

void Tween::Launch(Ptr<Tween> tween, const Object* target) {
    if (target) tween->target_ = target->Identity();
    Living().push_back(std::move(tween));
}

void Tween::KillAllOf(const Object& target, bool complete) {
    // Completing may call back and launch tweens, which would invalidate iterators, so this goes
    // by index.
    for (size_t index = 0, count = Living().size(); index < count; ++index) {
        if (Living()[index]->target_ == target.Identity()) Living()[index]->Kill(complete);
    }
}

void Tween::KillAll() {
    for (const Ptr<Tween>& tween : Living()) {
        tween->Kill();
    }
}

void Tween::StepAll() {
    // A tween that a callback starts waits for the next frame.
    for (size_t index = 0, count = Living().size(); index < count; ++index) {
        // Refers to the tween and not to its slot, since a callback that launches another may move
        // the slots.
        Tween& tween = *Living()[index];
        if (tween.IsPlaying() && !RunGuarded(tween.target_.Resolve(), [&] { tween.Step(); })) tween.Kill();
        // Marks those whose target has died, which the erase below would otherwise keep.
        if (!tween.IsActive()) tween.Kill();
    }
    std::erase_if(Living(), [](const Ptr<Tween>& tween) { return tween->isKilled_; });
}

Tween::Tween(float duration) : duration_(duration > 0 ? duration : 0) {}

Tween& Tween::SetEase(Curve ease) {
    ease_ = std::move(ease);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    delay_ = delayLeft_ = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int count, LoopMode mode) {
    loops_ = count < 0 ? kForever : std::max(count, 1);
    loopMode_ = mode;
    return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool ignoresTimeScale) {
    ignoresTimeScale_ = ignoresTimeScale;
    return *this;
}

Tween& Tween::SetTimeScale(float scale) {
    timeScale_ = std::max(0.0f, scale);
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    autoKill_ = autoKill;
    return *this;
}

Tween& Tween::OnStart(Action action) {
    onStart_ = std::move(action);
    return *this;
}

Tween& Tween::OnUpdate(Action action) {
    onUpdate_ = std::move(action);
    return *this;
}

Tween& Tween::OnComplete(Action action) {
    onComplete_ = std::move(action);
    return *this;
}

Tween& Tween::Pause() {
    isPaused_ = true;
    return *this;
}

Tween& Tween::Play() {
    // Stays paused when nothing is left to play that way. A finished tween of zero duration also
    // has 0 elapsed, so the completion flag is what lets it run back.
    isPaused_ = isBackwards_ ? elapsed_ <= 0 && !isComplete_ : isComplete_;
    return *this;
}

Tween& Tween::PlayForward() {
    isBackwards_ = false;
    return Play();
}

Tween& Tween::PlayBackwards() {
    isBackwards_ = true;
    return Play();
}

Tween& Tween::Restart() {
    return Rewind().PlayForward();
}

Tween& Tween::Rewind() {
    if (!IsActive()) return *this;

    elapsed_ = 0;
    delayLeft_ = delay_;
    isComplete_ = false;
    // hasBegun_ stays set, so a replay keeps the start value read the first time and does not call
    // onStart_ again.
    if (hasBegun_) Apply(ease_.Evaluate(0));
    return Pause();
}

void Tween::Complete() {
    if (IsActive() && !isComplete_ && loops_ != kForever) Finish();
}

void Tween::Kill(bool complete) {
    if (complete) Complete();
    isKilled_ = true;
    onStart_ = onUpdate_ = onComplete_ = nullptr;
}

void Tween::Step() {
    float time = (ignoresTimeScale_ ? Clock::UnscaledDeltaTime() : Clock::DeltaTime()) * timeScale_;
    if (isBackwards_) {
        if (elapsed_ - time <= kTimeTolerance) {
            Rewind();
            onUpdate_();
        } else {
            MoveTo(elapsed_ - time);
        }
        return;
    }

    // Only the rest of the frame counts: with 0.01 s of delay left, a frame of 0.016 s moves the
    // tween by 0.006 s.
    const float waited = std::min(time, delayLeft_);
    delayLeft_ -= waited;
    time -= waited;
    if (delayLeft_ > 0) return;

    if (elapsed_ + time + kTimeTolerance >= TotalTime()) {
        Finish();
    } else {
        MoveTo(elapsed_ + time);
    }
}

void Tween::MoveTo(double elapsed) {
    if (!std::exchange(hasBegun_, true)) {
        Begin();
        onStart_();
        if (!IsActive()) return;
    }
    elapsed_ = elapsed;
    isComplete_ = elapsed >= TotalTime();
    Apply(ease_.Evaluate(RoundFraction() * ease_.EndTime()));
    onUpdate_();
}

void Tween::Finish() {
    delayLeft_ = 0;
    MoveTo(TotalTime());
    // onStart_ may have killed it, or onUpdate_ rewound it; then it has not completed.
    if (!IsActive() || !isComplete_) return;

    // Paused before the callback, so that a restart made there is not undone.
    Pause();
    onComplete_();
    // The callback may have restarted it.
    if (autoKill_ && isComplete_ && isPaused_) Kill();
}

double Tween::TotalTime() const {
    // Holds for endless loops too, so such a tween is complete at once and RoundFraction never
    // divides by zero.
    if (duration_ == 0) return 0;
    return loops_ == kForever ? std::numeric_limits<double>::infinity() : double{duration_} * loops_;
}

float Tween::RoundFraction() const {
    const bool isYoyo = loopMode_ == LoopMode::Yoyo;
    // At the exact end fmod would give 0 and throw a Restart tween back to its start. A Yoyo with
    // an even number of loops does end there.
    if (isComplete_) return isYoyo && loops_ % 2 == 0 ? 0 : 1;

    const double rounds = elapsed_ / duration_;
    // With rounds at 1.25, Restart gives 0.25 and Yoyo, on its way back, 0.75.
    return static_cast<float>(isYoyo ? 1 - std::abs(std::fmod(rounds, 2) - 1) : std::fmod(rounds, 1));
}

template <class T>
Ptr<ValueTween<T>> ValueTween<T>::Start(const Object* target, Getter get, Setter set, T end, float duration) {
    const Ptr<ValueTween> tween = New<ValueTween>(std::move(get), std::move(set), end, duration);
    Launch(tween, target);
    return tween;
}

template <class T>
ValueTween<T>::ValueTween(Getter get, Setter set, T end, float duration)
    : Tween(duration), get_(std::move(get)), set_(std::move(set)), start_(get_()), end_(end), current_(start_) {}

template <class T>
ValueTween<T>& ValueTween<T>::From(T start) {
    // Without a getter, Begin leaves this start value alone.
    get_ = nullptr;
    start_ = start;
    if (IsActive()) Apply(0);
    return *this;
}

template <class T>
void ValueTween<T>::Begin() {
    if (get_) start_ = get_();
}

template <class T>
void ValueTween<T>::Apply(float progress) {
    // Gives the end value exactly, free of the rounding in the interpolation.
    current_ = progress == 1 ? end_ : Between(start_, end_, progress);
    if (set_) set_(current_);
}

template class ValueTween<float>;
template class ValueTween<Vector2>;
template class ValueTween<Vector3>;
template class ValueTween<Quaternion>;
template class ValueTween<Color>;

}  // namespace Engine
