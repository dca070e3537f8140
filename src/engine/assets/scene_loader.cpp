/*
 * Swaps the running scene for a clone of a template's prototype. The template is fetched before
 * the old scene is cleared, so a failed load leaves the old one standing; the delayed form waits
 * in a routine and then runs the same load.
 */
#include "engine/assets/scene_loader.h"

#include "engine/assets/assets.h"
#include "engine/assets/template.h"
#include "engine/scene/scene.h"

namespace Engine::Scene {
namespace {

constinit Ref<SceneObject> current;

// The address is taken by value, since the routine runs on after its caller has returned.
Routine LoadNextFrame(std::string address, Ptr<Reply<Ref<SceneObject>>> reply) {
    co_await NextFrame();
    reply->Complete(Load(address));
}

}  // namespace

Ref<SceneObject> Load(std::string_view address) {
    const Ptr<Template> scene = Assets::Load<Template>(address);
    if (!scene) return nullptr;

    Clear();

    // Known before it enters the scene, for the hooks that ask.
    const Ptr<SceneObject> root = scene->Prototype().CloneDetached();
    current = root;
    root->SetParent(nullptr, Keep::Local);
    return root;
}

Ptr<Reply<Ref<SceneObject>>> LoadAsync(std::string address) {
    const auto reply = New<Reply<Ref<SceneObject>>>();
    StartRoutine(LoadNextFrame(std::move(address), reply));
    return reply;
}

Ref<SceneObject> Current() {
    return current;
}

}  // namespace Engine::Scene
