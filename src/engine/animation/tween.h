#pragma once

#include <functional>

#include "engine/animation/curve.h"
#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/core/callback.h"

namespace Engine {

/// What a tween does when it has another round to go: start over, or come back the way it went.
TORVEX_ENUM(LoopMode, Restart, Yoyo);

/// A change over time; "engine/animation/tweens.h" makes them. A tween runs whether or not anybody holds it, and dies
/// with its target. It reads its start value at its first step after the delay, and no callback runs before that.
///
///     fade_ = Tweens::Scale(icon, 1.2f, 0.3f)->SetEase(Ease::OutBack).OnComplete(Bind(this, &Badge::Settle));
class Tween : public Object {
public:
    static constexpr int kForever = -1;

    /// Steps the tween from this frame on. A null target never dies.
    static void Launch(Ptr<Tween> tween, const Object* target);
    /// Kills every tween of that target.
    static void KillAllOf(const Object& target, bool complete = false);
    static void KillAll();
    /// The loop's part.
    static void StepAll();

    Tween(const Tween&) = delete;

    /// Lets a chain of calls be stored.
    operator Ptr<Tween>() { return this; }

    /// `Ease::OutQuad` unless set. A keyed curve is stretched over the duration, whatever its last time.
    Tween& SetEase(Curve ease);
    Tween& SetDelay(float seconds);
    Tween& SetLoops(int count, LoopMode mode = LoopMode::Restart);
    Tween& SetIgnoreTimeScale(bool ignoresTimeScale = true);
    Tween& SetTimeScale(float scale);
    /// When off, a tween that has completed can still be restarted or played backwards.
    Tween& SetAutoKill(bool autoKill);

    // Each replaces the earlier one.
    Tween& OnStart(Action action);
    Tween& OnUpdate(Action action);
    Tween& OnComplete(Action action);

    // None of these acts on a killed tween.
    Tween& Pause();
    /// Goes on in the direction it had.
    Tween& Play();
    Tween& PlayForward();
    /// Comes to rest at the start, without completing.
    Tween& PlayBackwards();
    /// From the start, delay included.
    Tween& Restart();
    /// Back to the start value, where it waits paused.
    Tween& Rewind();
    /// Jumps to the end and calls back. An endless tween has no end, and stays as it is.
    void Complete();
    /// Leaves the value where it is and does not call back, unless it is to complete first.
    void Kill(bool complete = false);

    /// Not killed, and its target alive.
    bool IsActive() const { return !isKilled_ && (!target_.IsSet() || target_.IsAlive()); }
    bool IsPlaying() const { return IsActive() && !isPaused_; }
    bool IsComplete() const { return isComplete_; }
    /// Of one round.
    float Duration() const { return duration_; }
    float Elapsed() const { return static_cast<float>(elapsed_); }

protected:
    explicit Tween(float duration);

private:
    /// Once: the moment to read the start value.
    virtual void Begin() = 0;
    /// From 0 to 1, and beyond them with an ease that overshoots.
    virtual void Apply(float progress) = 0;

    void Step();
    void MoveTo(double elapsed);
    void Finish();
    double TotalTime() const;
    float RoundFraction() const;

    ObjectId target_;
    Curve ease_ = Ease::OutQuad;
    Action onStart_;
    Action onUpdate_;
    Action onComplete_;
    double elapsed_ = 0;
    float duration_;
    float delay_ = 0;
    float delayLeft_ = 0;
    float timeScale_ = 1;
    int loops_ = 1;
    LoopMode loopMode_ = LoopMode::Restart;
    bool ignoresTimeScale_ = false;
    bool autoKill_ = true;
    bool hasBegun_ = false;
    bool isPaused_ = false;
    bool isBackwards_ = false;
    bool isComplete_ = false;
    bool isKilled_ = false;
};

/// Takes one value from where it is to an end value. Exists for float, `Vector2`, `Vector3`, `Quaternion` and `Color`.
template <class T>
class ValueTween final : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    /// `get` and `set` are only called while `target` lives. `set` may be empty.
    static Ptr<ValueTween> Start(const Object* target, Getter get, Setter set, T end, float duration);

    ValueTween(Getter get, Setter set, T end, float duration);

    /// Starts from this value, which is set at once.
    ValueTween& From(T start);
    T Current() const { return current_; }

private:
    void Begin() override;
    void Apply(float progress) override;

    Getter get_;
    Setter set_;
    T start_;
    T end_;
    T current_;
};

}  // namespace Engine
