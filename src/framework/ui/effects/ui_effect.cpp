/*
 * Lends particle effects out of pools keyed by template name and takes them back. Allocate reuses
 * the effect at the front of a pool or instantiates a new one, Play attaches it to a widget and
 * starts it, and Recycle hides it and returns it to the pool. A loan counter ties each delayed
 * recycling to the loan during which it was asked for.
 */
#include "framework/ui/effects/ui_effect.h"

#include <deque>

#include "engine/animation/particle_system.h"
#include "engine/canvas/canvas.h"
#include "engine/core/clock.h"
#include "engine/core/reflection.h"
#include "framework/core/scene/transform_ex.h"
#include "framework/resources/loading/instantiate.h"
#include "framework/resources/loading/res_mgr.h"
#include "framework/ui/panels/ui_root.h"

namespace Torvex {
namespace {

constexpr int kLayerOrderOffset = 100;

std::map<std::string, std::deque<Ptr<UIEffect>>> effectPool;

}  // namespace

/// Keeps the particle system of its object moving while the game is paused or slowed.
class RealTimeParticle final : public Component {
    void OnFrame() override {
        if (Clock::TimeScale() < 1) Owner().GetComponent<ParticleSystem>()->Simulate(Clock::UnscaledDeltaTime());
    }
};

TORVEX_TYPE(RealTimeParticle, Component);

Ptr<UIEffect> UIEffect::Allocate(const std::string& name) {
    if (name.empty()) return nullptr;

    if (std::deque<Ptr<UIEffect>>& idle = effectPool[name]; !idle.empty()) {
        const Ptr<UIEffect> effect = idle.front();
        idle.pop_front();
        effect->isIdle_ = false;
        // A new loan number makes the timers left over from earlier loans harmless.
        ++effect->loanCount_;
        return effect;
    }
    const auto object =
        ResKitExstensions::CopyUnder(*ResMgr::LoadSync(name, ResSuffix::prefab), UIRoot::MUIEffectTrans());
    return object ? New<UIEffect>(name, object) : nullptr;
}

UIEffect::UIEffect(std::string name, Ref<SceneObject> effectObject)
    : name(std::move(name)),
      effectObject(effectObject),
      particles_(effectObject->GetComponentsInChildren<ParticleSystem>(Search::IncludeInactive)) {
    effectObject->SetActive(false);
}

void UIEffect::Play(Ref<SceneObject> parent, bool loop) {
    TransformEx::SetParentZero(effectObject, parent);
    effectObject->SetActive(true);

    float longest = 0;
    for (const Ref<ParticleSystem>& particle : particles_) {
        particle->loop = loop;
        particle->Play();
        // The longest system decides: with durations of 0.5 and 2, the effect is recycled after 2
        // seconds.
        longest = std::max(longest, particle->duration);
    }
    if (!loop) Recycle2Cache(longest);
}

void UIEffect::Play(Ref<SceneObject> parent, UIEffectLayer layer, bool loop) {
    // With the main canvas at order 5, Up gives 105 and Down gives -95. The canvas's order is read
    // at this moment and not followed later.
    const int offset = layer == UIEffectLayer::Up ? kLayerOrderOffset : -kLayerOrderOffset;
    for (const Ref<ParticleSystem>& particle : particles_) {
        particle->sortingOrder = UIRoot::MCanvas()->sortingOrder + offset;
    }
    Play(parent, loop);
}

void UIEffect::Recycle2Cache(float delay) {
    StartRoutine(RecycleLater(this, delay));
}

Routine UIEffect::RecycleLater(Ptr<UIEffect> effect, float delay) {
    const int loan = effect->loanCount_;
    co_await WaitForRealSeconds(delay);
    // A timer started on loan 0 finds 1 if the effect was recycled and lent again meanwhile, and
    // leaves it alone. If it was only recycled, the number still matches, but isIdle_ makes
    // Recycle return at once.
    if (effect->loanCount_ == loan) effect->Recycle();
}

void UIEffect::Recycle() {
    // The object is gone if the widget that it played on was destroyed.
    if (std::exchange(isIdle_, true) || !effectObject) return;

    // Hiding stops the particle systems.
    effectObject->SetActive(false);
    // Moved off the widget, so that destroying the widget later does not take the pooled object
    // along.
    TransformEx::SetParentZero(effectObject, UIRoot::MUIEffectTrans());
    effectPool[name].emplace_back(this);
}

}  // namespace Torvex
