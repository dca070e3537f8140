#include "framework/core/services/mono_singleton.h"

#include "engine/scene/scene.h"

namespace Torvex {
namespace {

Ref<Component> FindInScene(const Type& type) {
    for (const Ref<MonoSingletonBase>& service : Scene::FindComponents<MonoSingletonBase>()) {
        if (service->RuntimeType().IsA(type)) return service;
    }
    return nullptr;
}

}  // namespace

Ptr<AsyncProcess> MonoSingletonBase::Init(Ptr<AsyncProcess> process) {
    if (process) process->SetCompelete(true);
    return process;
}

Ptr<ISingleton> MonoSingletonBase::FindOrCreate(const Type& type, Ref<Component> (*add)(SceneObject&)) {
    Ref<Component> service = FindInScene(type);
    if (!service) service = add(*SceneObject::Create(std::string(type.Name())));
    return service.As<ISingleton>();
}

}  // namespace Torvex
