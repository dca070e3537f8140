#pragma once

#include "engine/base/color.h"
#include "framework/core/pools/prefab_poolable.h"

namespace Engine {
class ParticleSystem;
class TimelineDirector;
}  // namespace Engine

namespace Torvex {

class TimeTask;

/// A pooled particle effect, which goes back to its pool some time after it is played.
///
///     SceneEffect::Allocate("Particle_Hit")->Play(hit.point, angles, Vector3(1));
class SceneEffect : public PrefabPoolable<SceneEffect> {
public:
    using RecycleCallback = Callback<void(SceneEffect&)>;

    /// As a recycle delay: the caller recycles it.
    static constexpr float kUntilRecycled = -1;

    /// A `recycleDelay` of 0 stands for the effect's own length.
    static Ref<SceneEffect> Allocate(std::string_view name, float recycleDelay = 0);
    static Ref<SceneEffect> Allocate(EnumValue name, float recycleDelay = 0);

    /// By default every particle system on and below the object.
    std::vector<Ref<ParticleSystem>> particle;
    /// Its own length. At 0, that is the longest duration among its particle systems.
    float duration = 0;
    /// Seconds from `Play` until it is recycled.
    float recycleDelay = 0;

    /// For the next recycle timer.
    SceneEffect& SetIgnoreTimeScale(bool isIgnoreTimeScale);
    /// The start colour of all its particles.
    SceneEffect& SetColor(Color color);

    /// At `worldPos`, shifted by `localPos` in the parent's space; `dir` is its local Euler angles. `callback` is
    /// called when it goes back to the pool. Without particle systems this form logs an error and starts no timer.
    virtual void Play(Ref<SceneObject> parent, Vector3 worldPos, Vector3 localPos, Vector3 dir, Vector3 scale,
                      RecycleCallback callback = nullptr);
    virtual void Play(Ref<SceneObject> parent, Vector3 localPos, Vector3 localEulerAngle, Vector3 scale,
                      RecycleCallback callback = nullptr);
    /// Under the parent that it has.
    virtual void Play(Vector3 wordPos, Vector3 eulerAngle, Vector3 scale);

    void OnAllocate() override;
    void OnRecycled() override;
    void OnClear() override;
    void OnRemoved() override;

private:
    void Begin();
    void StopTimer();

    RecycleCallback callback_;
    Ptr<TimeTask> timeTask_;
    float maxDuration_ = 0;
    bool isIgnoreTimeScale_ = false;
};

/// An effect that also plays a timeline.
class SceneEffectTL : public SceneEffect {
public:
    Ref<TimelineDirector> pd;

    void Play(Ref<SceneObject> parent, Vector3 worldPos, Vector3 localPos, Vector3 dir, Vector3 scale,
              RecycleCallback callback = nullptr) override;
    void Play(Ref<SceneObject> parent, Vector3 localPos, Vector3 localEulerAngle, Vector3 scale,
              RecycleCallback callback = nullptr) override;
    void Play(Vector3 wordPos, Vector3 eulerAngle, Vector3 scale) override;
};

}  // namespace Torvex
