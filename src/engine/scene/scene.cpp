/*
 * Searches and clears the objects below the root, SceneObject::World(). Find and FindWithTag see
 * only active objects, and the destroying functions walk lists of handles taken beforehand.
 */
#include "engine/scene/scene.h"

namespace Engine::Scene {
namespace {

std::vector<Ref<SceneObject>> ActiveObjects() {
    std::vector<Ref<SceneObject>> objects = SceneObject::World().Subtree(Search::ActiveOnly);
    // Takes the first entry to be the root itself, which is no search result.
    objects.erase(objects.begin());
    return objects;
}

}  // namespace

std::vector<Ref<SceneObject>> TopObjects() {
    return SceneObject::World().Children();
}

Ref<SceneObject> Find(std::string_view path) {
    const size_t slash = path.find('/');
    for (const Ref<SceneObject>& object : ActiveObjects()) {
        if (object->Name() != path.substr(0, slash)) continue;

        // For "Car/Wheel" each active "Car" is tried in turn, until one has an active "Wheel".
        const Ref<SceneObject> found = slash == path.npos ? object : object->Find(path.substr(slash + 1));
        if (found && found->IsActiveInScene()) return found;
    }
    return nullptr;
}

std::vector<Ref<SceneObject>> FindWithTag(std::string_view tag) {
    std::vector<Ref<SceneObject>> objects = ActiveObjects();
    std::erase_if(objects, [tag](const Ref<SceneObject>& object) { return object->Tag() != tag; });
    return objects;
}

void Clear() {
    for (const Ref<SceneObject>& object : TopObjects()) {
        // Destroying one object may take others in the list with it, hence the test.
        if (object && !object->IsKeptAcrossScenes()) object->DestroyNow();
    }
}

void DestroyEverything() {
    Clear();

    // Listed afresh after Clear, then destroyed from last to first.
    const std::vector<Ref<SceneObject>> kept = TopObjects();
    for (auto object = kept.rbegin(); object != kept.rend(); ++object) {
        if (*object) (*object)->DestroyNow();
    }
}

}  // namespace Engine::Scene
