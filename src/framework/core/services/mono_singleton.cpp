/*
 * Supplies the component behind a service that lives on a scene object. `FindOrCreate` tries the
 * scene, then a template, then a bare object, and goes on only while it has nothing. It is called
 * through the service's slot, which keeps the result, so a filled slot does not search again.
 */
#include "framework/core/services/mono_singleton.h"

#include "engine/assets/assets.h"
#include "engine/assets/template.h"
#include "engine/core/format.h"
#include "engine/scene/scene.h"

namespace Torvex {
namespace {

// Searching before anything is made keeps a component already placed in the scene from getting a
// twin.
Ref<Component> FindInScene(const Type& type) {
    for (const Ref<MonoSingletonBase>& service : Scene::FindComponents<MonoSingletonBase>()) {
        if (service->RuntimeType().IsA(type)) return service;
    }
    return nullptr;
}

Ref<Component> MakeFromTemplate(const Type& type) {
    // The more specific folder comes first, so its template wins when both folders have one.
    for (const char* folder : {"MonoSingleton/TorvexMonoSingleton/", "MonoSingleton/"}) {
        const Ptr<Template> source = Assets::Find<Template>(Format("{0}{1}", folder, type.Name()));
        if (!source) continue;

        const Ref<SceneObject> object = source->Instantiate();
        object->SetName(std::string(type.Name()));
        return object->GetComponent(type);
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
    if (!service) service = MakeFromTemplate(type);
    if (!service) service = add(*SceneObject::Create(std::string(type.Name())));
    return service.As<ISingleton>();
}

}  // namespace Torvex
