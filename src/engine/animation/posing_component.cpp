/*
 * Runs the listed components once a frame in two passes: first they retract, last stage first and
 * in reverse order within it, then those still active animate in stage order. So stacked
 * corrections come off in the opposite order to that in which they went on.
 */
#include "engine/animation/posing_component.h"

#include "engine/core/loop.h"

namespace Engine {
namespace {

constexpr size_t kStageCount = 4;

std::array<std::vector<Ref<PosingComponent>>, kStageCount> stages;

const FrameTask kAnimate(FramePhase::Animation, PosingComponent::AnimateAll);

}  // namespace

void PosingComponent::AnimateAll() {
    for (auto stage = stages.rbegin(); stage != stages.rend(); ++stage) {
        std::erase_if(*stage, [](const Ref<PosingComponent>& component) {
            // Clearing the flag as an entry is dropped lets `OnEnabled` list the component again;
            // otherwise it could not return.
            if (component) component->isListed_ = component->IsActiveAndEnabled();
            return !component || !component->isListed_;
        });
        for (auto component = stage->rbegin(); component != stage->rend(); ++component) {
            (*component)->Retract();
        }
    }

    for (const std::vector<Ref<PosingComponent>>& stage : stages) {
        // By index: an event may show further components.
        for (size_t index = 0; index < stage.size(); ++index) {
            PosingComponent* component = stage[index].Get();
            if (component && component->IsActiveAndEnabled()) RunGuarded(component, [&] { component->Animate(); });
        }
    }
}

void PosingComponent::OnEnabled() {
    if (!std::exchange(isListed_, true)) stages.at(static_cast<size_t>(stage_)).push_back(this);
}

}  // namespace Engine
