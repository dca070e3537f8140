#pragma once

#include "engine/scene/scene_object.h"
#include "framework/core/services/singleton.h"

namespace Torvex {

/// What all services on a scene object share. One that must outlive its scene calls `Owner().KeepAcrossScenes()` in
/// `OnSingletonInit`.
class MonoSingletonBase : public Component, public ISingleton {
public:
    /// The default completes the process, which may be null.
    virtual Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process);
    /// Runs when the app quits, and again when the component is destroyed. The instance stays in place.
    virtual void Dispose() = 0;

protected:
    /// The first such component in the scene; else that of a new instance of the template named after the class; else
    /// one that `add` puts on a new, empty object.
    static Ptr<ISingleton> FindOrCreate(const Type& type, Ref<Component> (*add)(SceneObject&));

    void OnAppQuit() override { Dispose(); }
    void OnDestroyed() override { Dispose(); }
};

/// A process-wide service with the hooks of a component: `class ObjectMgr : public MonoSingleton<ObjectMgr>`.
template <class T>
class MonoSingleton : public MonoSingletonBase {
public:
    static T& Instance() { return static_cast<T&>(slot_.Get(Create)); }

    void Dispose() override {
        if (slot_.IsFilled()) static_cast<ISingleton&>(Instance()).OnSingletonDispose();
    }

private:
    static Ptr<ISingleton> Create() {
        return FindOrCreate(TypeOf<T>(), [](SceneObject& owner) -> Ref<Component> { return owner.AddComponent<T>(); });
    }

    static constinit inline SingletonSlot slot_;
};

}  // namespace Torvex
