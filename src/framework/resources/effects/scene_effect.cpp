#include "framework/resources/effects/scene_effect.h"

#include <algorithm>

#include "engine/animation/particle_system.h"
#include "engine/animation/timeline.h"
#include "engine/core/reflection.h"
#include "framework/core/log/game_log.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/core/scene/transform_ex.h"
#include "framework/core/time/time_task.h"
#include "framework/resources/loading/object_mgr.h"

namespace Torvex {

TORVEX_TYPE(SceneEffect, IPrefabPoolable, particle, duration);
TORVEX_TYPE(SceneEffectTL, SceneEffect, pd);

Ref<SceneEffect> SceneEffect::Allocate(std::string_view name, float recycleDelay) {
    const Ref<SceneEffect> effect = PoolableUtil::AllocatePrefab<SceneEffect>(name);
    effect->recycleDelay = recycleDelay == 0 ? effect->duration : recycleDelay;
    return effect;
}

Ref<SceneEffect> SceneEffect::Allocate(EnumValue name, float recycleDelay) {
    return Allocate(EnumCacher::ToCacheString(name), recycleDelay);
}

SceneEffect& SceneEffect::SetIgnoreTimeScale(bool isIgnoreTimeScale) {
    isIgnoreTimeScale_ = isIgnoreTimeScale;
    return *this;
}

SceneEffect& SceneEffect::SetColor(Color color) {
    for (const Ref<ParticleSystem>& system : particle) {
        system->startColor = color;
    }
    return *this;
}

void SceneEffect::Play(Ref<SceneObject> parent, Vector3 worldPos, Vector3 localPos, Vector3 dir, Vector3 scale,
                       RecycleCallback callback) {
    TransformEx::SetParentPosAngle(Owner(), parent, Vector3(0), dir);
    Owner().SetPosition(worldPos);
    Owner().SetLocalPosition(Owner().LocalPosition() + localPos);
    Owner().SetLocalScale(scale);
    callback_ = std::move(callback);
    if (particle.empty()) {
        Owner().SetActive(true);
        return GameLog::LogErrorFormat("特效 {0} 里面没有粒子  请检查预制体是否正确", Owner().Name());
    }
    Begin();
}

void SceneEffect::Play(Ref<SceneObject> parent, Vector3 localPos, Vector3 localEulerAngle, Vector3 scale,
                       RecycleCallback callback) {
    TransformEx::SetParentPosAngle(Owner(), parent, localPos, localEulerAngle);
    Owner().SetLocalScale(scale);
    callback_ = std::move(callback);
    Begin();
}

void SceneEffect::Play(Vector3 wordPos, Vector3 eulerAngle, Vector3 scale) {
    Owner().SetPosition(wordPos);
    Owner().SetEulerAngles(eulerAngle);
    Owner().SetLocalScale(scale);
    Begin();
}

void SceneEffect::Begin() {
    Owner().SetActive(true);
    for (const Ref<ParticleSystem>& system : particle) {
        system->Play();
    }

    StopTimer();
    if (recycleDelay == kUntilRecycled) return;

    timeTask_ = TimeTask::Allocate(recycleDelay == 0 ? maxDuration_ : recycleDelay, 1, false);
    timeTask_->AddEndListener(Bind(this, [this] { RecycleSelf(); })).SetIgnoreTimeScale(isIgnoreTimeScale_).Start();
}

void SceneEffect::StopTimer() {
    if (const Ptr<TimeTask> timer = std::exchange(timeTask_, nullptr)) timer->Stop();
}

void SceneEffect::OnAllocate() {
    if (particle.empty()) particle = Owner().GetComponentsInChildren<ParticleSystem>(Search::IncludeInactive);
    for (const Ref<ParticleSystem>& system : particle) {
        maxDuration_ = std::max(maxDuration_, system->duration);
        system->Rewind();
    }
    PrefabPoolable::OnAllocate();
}

void SceneEffect::OnRecycled() {
    std::exchange(callback_, nullptr)(*this);
    TransformEx::SetParentZero(Owner(), CommonSceneObjects::Instance().MTempMemoryTrans());
    PrefabPoolable::OnRecycled();
    StopTimer();
}

void SceneEffect::OnClear() {
    PrefabPoolable::OnClear();
    StopTimer();
}

void SceneEffect::OnRemoved() {
    PrefabPoolable::OnRemoved();
    StopTimer();
}

void SceneEffectTL::Play(Ref<SceneObject> parent, Vector3 worldPos, Vector3 localPos, Vector3 dir, Vector3 scale,
                         RecycleCallback callback) {
    SceneEffect::Play(parent, worldPos, localPos, dir, scale, std::move(callback));
    pd->Play();
}

void SceneEffectTL::Play(Ref<SceneObject> parent, Vector3 localPos, Vector3 localEulerAngle, Vector3 scale,
                         RecycleCallback callback) {
    SceneEffect::Play(parent, localPos, localEulerAngle, scale, std::move(callback));
    pd->Play();
}

void SceneEffectTL::Play(Vector3 wordPos, Vector3 eulerAngle, Vector3 scale) {
    SceneEffect::Play(wordPos, eulerAngle, scale);
    pd->Play();
}

}  // namespace Torvex
