#pragma once

#include <array>
#include <vector>

#include "engine/core/routine.h"

namespace Engine {

class CanvasElement;
class Collider;
class SceneObject;
struct Collision;

/// Behaviour or data on a scene object. Override the hooks you need: a component is only visited for those it has.
/// An exception that leaves a hook is logged, and the frame goes on.
class Component : public Object {
public:
    Component() = default;
    Component(const Component&) = delete;

    /// The scene object that carries it; not yet known inside the constructor.
    SceneObject& Owner() const {
        if (!owner_) Detail::ThrowEmptyHandle(!Identity().IsAlive());
        return *owner_;
    }

    bool IsEnabled() const { return isEnabled_; }
    void SetEnabled(bool isEnabled);
    /// Enabled, on an object that is active in the scene: between `OnEnabled` and `OnDisabled`.
    bool IsActiveAndEnabled() const { return isLive_; }
    // False once it has shown that it does nothing when a trigger is entered, stayed in or left.
    bool HasTriggerEnter() const { return hasEnterHook_; }
    bool HasTriggerStay() const { return hasStayHook_; }
    bool HasTriggerExit() const { return hasExitHook_; }

    /// Removes it from its object at the end of the frame.
    void DestroyComponent();

    /// The routine ends when the component is destroyed or its object is hidden.
    Ptr<RunningRoutine> StartRoutine(Routine routine);
    void StopAllRoutines();

    std::string ToString() const override;

    /// Itself, for a part of a widget: what the canvas walks without asking each component's type.
    virtual CanvasElement* AsCanvasElement() { return nullptr; }

    // Raised by the physics. The defaults of the trigger's three sign the component off: only those that override one
    // are told of it.
    virtual void OnTriggerEnter(Collider& other);
    /// At every physics step while the two touch.
    virtual void OnTriggerStay(Collider& other);
    virtual void OnTriggerExit(Collider& other);
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}

protected:
    /// Once, when its object is first active in the scene, inside the call that makes it so. Template fields are set.
    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    /// Once, before its first frame hook.
    virtual void OnStarted() {}
    virtual void OnDisabled() {}
    /// Only after `OnCreated`. Handles to the component and its object are still true.
    virtual void OnDestroyed() {}

    virtual void OnAppFocus(bool hasFocus) {}
    virtual void OnAppPause(bool isPaused) {}
    virtual void OnAppQuit() {}

    // While it is active and enabled:
    /// Its object, or an ancestor, has another parent.
    virtual void OnReparented() {}
    /// A child of its object was added, removed, reordered, shown or hidden.
    virtual void OnChildrenChanged() {}
    virtual void OnLayerChanged() {}

private:
    // The defaults of these four sign the component off the hook, so they are private and no override can call them.
    virtual void OnFrame();
    virtual void OnLateFrame();
    virtual void OnFixedStep();
    /// Its object's world placement has changed since it was last read. Only take note here: it may change again.
    virtual void OnMoved();

    friend class ComponentHooks;
    friend class SceneObject;

    /// The hooks that run off a list.
    enum Hook { kFrame, kLateFrame, kFixedStep, kHookCount };

    void Refresh();
    void Finish();

    // What a move's walk reads of each component sits by the object's start, where the call of its hook reads too.
    SceneObject* owner_ = nullptr;
    bool hasMoveHook_ = true;
    bool hasEnterHook_ = true;
    bool hasStayHook_ = true;
    bool hasExitHook_ = true;
    bool isLive_ = false;
    bool isEnabled_ = true;
    bool isCreated_ = false;
    bool isStarted_ = false;
    bool isFinished_ = false;
    std::array<bool, kHookCount> hasHook_{true, true, true};
    std::array<int, kHookCount> hookSlots_{-1, -1, -1};
    std::vector<Ref<RunningRoutine>> routines_;
};

}  // namespace Engine
