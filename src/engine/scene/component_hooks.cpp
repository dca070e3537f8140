/*
 * Runs the frame, late-frame and fixed-step hooks from one list of components each, and passes
 * focus, pause and quit to the components found in the scene. A component that goes live for the
 * first time waits among the newcomers until the next run of one of the lists, which enlists and
 * starts it. Each component remembers its slot in each list, so it can leave without a search.
 * Leaving only nulls the entry, and the gaps are closed once a run is over.
 */
#include "engine/scene/component_hooks.h"

#include "engine/core/loop.h"
#include "engine/scene/scene.h"

namespace Engine {
namespace {

/// A component that signs off leaves a gap, so that the list can change while it runs.
struct HookList {
    // Plain pointers that own nothing: a component has to sign off before it goes away. Null marks
    // a gap.
    std::vector<Component*> components;
    bool hasGaps = false;
};

constinit std::array<HookList, 3> hookLists;
constinit std::vector<Ref<Component>> newcomers;

const FrameTask kFixedStepTask(FramePhase::FixedStep, ComponentHooks::RunFixedStep);
const FrameTask kFrameTask(FramePhase::Update, ComponentHooks::RunFrame);
const FrameTask kLateFrameTask(FramePhase::LateUpdate, ComponentHooks::RunLateFrame);

// The value itself carries nothing; initialising it is what adds the listeners.
const bool kListensToLoop = [] {
    Loop::OnFocus().Add(ComponentHooks::RaiseFocus);
    Loop::OnPause().Add(ComponentHooks::RaisePause);
    Loop::OnQuit().Add(ComponentHooks::RaiseQuit);
    return true;
}();

template <class Hook>
void RaiseOnAll(Hook hook) {
    for (const Ref<Component>& component : Scene::FindComponents<Component>()) {
        // A hook raised earlier in this loop may have destroyed a later component, so each handle
        // is tested.
        if (component) RunGuarded(component.Get(), [&] { hook(*component); });
    }
}

}  // namespace

void ComponentHooks::SignOn(Component& component) {
    if (component.isStarted_) {
        Enlist(component);
    } else {
        // A component switched off and on again before its start is listed twice; StartNewcomers
        // skips the second entry by isStarted_.
        newcomers.emplace_back(component);
    }
}

void ComponentHooks::SignOff(Component& component) {
    for (int hook = 0; hook < Component::kHookCount; ++hook) {
        Delist(component, hook);
    }
}

void ComponentHooks::Decline(Component& component, int hook) {
    component.hasHook_[hook] = false;
    Delist(component, hook);
}

void ComponentHooks::Enlist(Component& component) {
    for (int hook = 0; hook < Component::kHookCount; ++hook) {
        if (!component.hasHook_[hook] || component.hookSlots_[hook] >= 0) continue;
        component.hookSlots_[hook] = static_cast<int>(hookLists[hook].components.size());
        hookLists[hook].components.push_back(&component);
    }
}

void ComponentHooks::Delist(Component& component, int hook) {
    // A slot of -1 means not listed, so delisting twice does no harm.
    const int slot = std::exchange(component.hookSlots_[hook], -1);
    if (slot < 0) return;
    hookLists[hook].components[slot] = nullptr;
    hookLists[hook].hasGaps = true;
}

void ComponentHooks::CloseGaps(int hook) {
    std::vector<Component*>& components = hookLists[hook].components;
    // Moves entries, so it must not happen while the list is being run. [A, null, C] becomes [A,
    // C], and C's slot changes from 2 to 1.
    std::erase(components, nullptr);
    for (size_t slot = 0; slot < components.size(); ++slot) {
        components[slot]->hookSlots_[hook] = static_cast<int>(slot);
    }
}

void ComponentHooks::StartNewcomers() {
    // A start hook may bring more newcomers.
    for (size_t i = 0; i < newcomers.size(); ++i) {
        Component* component = newcomers[i].Get();
        // The live test comes before the exchange: a component disabled before its start stays
        // unstarted and becomes a newcomer again when next enabled.
        if (!component || !component->isLive_ || std::exchange(component->isStarted_, true)) continue;
        // Enlisted before the hook, so that if OnStarted disables the component, SignOff finds its
        // slots and clears them.
        Enlist(*component);
        RunGuarded(component, [component] { component->OnStarted(); });
    }
    newcomers.clear();
}

template <Component::Hook kHook, void (Component::*kMethod)()>
void ComponentHooks::Run() {
    StartNewcomers();

    HookList& list = hookLists[kHook];
    // The count is fixed at the start, so components that sign on during the run wait for the next
    // one. The index stays good even if the list grows and its storage moves.
    for (size_t i = 0, count = list.components.size(); i < count; ++i) {
        Component* component = list.components[i];
        if (component) RunGuarded(component, [component] { (component->*kMethod)(); });
    }
    if (std::exchange(list.hasGaps, false)) CloseGaps(kHook);
}

void ComponentHooks::RunFrame() {
    Run<Component::kFrame, &Component::OnFrame>();
}

void ComponentHooks::RunLateFrame() {
    Run<Component::kLateFrame, &Component::OnLateFrame>();
}

void ComponentHooks::RunFixedStep() {
    Run<Component::kFixedStep, &Component::OnFixedStep>();
}

void ComponentHooks::RaiseFocus(bool hasFocus) {
    RaiseOnAll([hasFocus](Component& component) { component.OnAppFocus(hasFocus); });
}

void ComponentHooks::RaisePause(bool isPaused) {
    RaiseOnAll([isPaused](Component& component) { component.OnAppPause(isPaused); });
}

void ComponentHooks::RaiseQuit() {
    RaiseOnAll([](Component& component) { component.OnAppQuit(); });
    // Comes last, so that the quit hooks still find the scene's objects in place.
    Scene::DestroyEverything();
}

}  // namespace Engine
