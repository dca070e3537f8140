#pragma once

#include "engine/animation/curve.h"
#include "engine/core/signal.h"
#include "engine/scene/scene_object.h"
#include "framework/namespace.h"

namespace Torvex {

template <class TId, class TSelf>
class ISetID {
public:
    TSelf& SetID(TId id) {
        ID = std::move(id);
        return static_cast<TSelf&>(*this);
    }

    TId ID;

protected:
    ~ISetID() = default;
};

/// Flies one object after another, which may be moving, until it is near enough to snap onto it. It is made with
/// `New` or `TransformEx::DoFollow`, and runs from then on whether or not anybody holds it.
class FollowTween final : public Object, public ISetID<Ref<Object>, FollowTween> {
public:
    /// Steps every running tween once.
    static void Update();
    // These act on the tweens whose `ID` is that very object. Killing calls nobody back.
    static void Kill(const Ref<Object>& id);
    static void Pause(const Ref<Object>& id);
    static void Resume(const Ref<Object>& id);
    static void KillAll();

    FollowTween(Ref<SceneObject> self, Ref<SceneObject> target, float speed, Vector3 offset = {});
    FollowTween(const FollowTween&) = delete;

    /// Lets a chain of calls be stored.
    operator Ptr<FollowTween>() { return this; }

    FollowTween& OnComplete(const Action& callback);
    /// Called when the delay is over.
    FollowTween& OnStart(const Action& callback);
    /// True, the default, runs it in unscaled time.
    FollowTween& SetUpdate(bool update);
    /// The speed over time; a curve of fewer than two keys is ignored.
    FollowTween& SetEasa(Curve curve);
    FollowTween& SetSpeed(float value);
    FollowTween& SetDelay(float delayFly);

    /// Calls back and ends, wherever the mover is.
    void Complete();
    /// Ends without calling back; with `complete`, on the goal.
    void Kill(bool complete);
    /// Only stops it being stepped.
    void Dispose();

    Signal<> onComplete;
    Signal<> onStart;
    /// After each move, with the seconds since the first step.
    Signal<float> onUpdate;
    bool isPause = false;
    bool isComplete = false;

private:
    static void SetPaused(const Ref<Object>& id, bool isPaused);

    void Step();
    void MoveFor(float seconds);
    Vector3 Goal() const { return target_->Position() + offset_; }

    Ref<SceneObject> self_;
    Ref<SceneObject> target_;
    float speed_;
    Vector3 offset_;
    Curve curve_;
    float delayTime_ = 0;
    float currTime_ = 0;
    bool ignoreTimeScale_ = true;
    bool isReadyComplete_ = false;
    bool hasStarted_ = false;
    bool isListed_ = true;
};

namespace TweenManager {

/// The game calls it once a frame.
inline void Update() {
    FollowTween::Update();
}

}  // namespace TweenManager
}  // namespace Torvex
