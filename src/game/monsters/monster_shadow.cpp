/*
 * Builds a flat ring mesh once and then fades it by writing a single material value on every timer
 * tick. Hiding and showing have a timer each, and every run keeps its current level in its own
 * callback. Without a MeshRenderer on the same object, nothing is drawn or written.
 */
#include "game/monsters/monster_shadow.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/reflection.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "framework/core/geometry/mesh_util.h"
#include "framework/core/time/time_task.h"

namespace Game {
namespace {

constexpr char kAlpha[] = "_Alpha";
constexpr float kFadeTime = 1;
constexpr float kShowRate = 3;

}  // namespace

TORVEX_TYPE(MonsterShadow, Component, innerRadius, radius, angleDegree, segments, defaultAlpha);

void MonsterShadow::OnCreated() {
    meshRenderer_ = Owner().GetComponent<MeshRenderer>();
    // The mesh is made from the fields as they stand now; changing them later does not rebuild it.
    if (meshRenderer_) meshRenderer_->mesh = MeshUtil::GenerateCircle(innerRadius, radius, angleDegree, segments);
}

void MonsterShadow::SetAlpha(float alpha) {
    if (meshRenderer_) meshRenderer_->OwnMaterial().SetFloat(kAlpha, alpha);
}

void MonsterShadow::ReShow() {
    SetAlpha(defaultAlpha);
}

/// `rate` 1 lets the ring go below nothing at the end of its second; faster ones stop at nothing.
void MonsterShadow::FadeOut(float rate) {
    // Each fade starts from defaultAlpha, whatever is on screen. The step is scaled by
    // defaultAlpha, so reaching zero takes 1 / rate seconds: half a second at a rate of 2.
    auto alpha = std::make_shared<float>(defaultAlpha);
    const bool holdsAtZero = rate > 1;
    fadeTT_.Start(kFadeTime).AddRunningListener(Bind(this, [this, alpha, rate, holdsAtZero](TimeTask&) {
        *alpha -= Clock::DeltaTime() * defaultAlpha * rate;
        if (holdsAtZero) *alpha = std::max(0.0f, *alpha);
        SetAlpha(*alpha);
    }));
}

void MonsterShadow::SlowShow() {
    auto alpha = std::make_shared<float>(0.0f);
    showTT_.Start(kFadeTime).AddRunningListener(Bind(this, [this, alpha](TimeTask&) {
        // With a defaultAlpha of 2 the level climbs by 6 a second, passes 1 after about 0.17
        // seconds and then jumps to 2, where it stays.
        if (*alpha < 1) *alpha += Clock::DeltaTime() * defaultAlpha * kShowRate;
        if (*alpha >= 1) *alpha = defaultAlpha;
        SetAlpha(*alpha);
    }));
}

}  // namespace Game
