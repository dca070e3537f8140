#pragma once

#include "engine/scene/scene_object.h"

/// Everything that is in the world at once.
namespace Engine::Scene {

/// The objects that have no parent.
std::vector<Ref<SceneObject>> TopObjects();

/// The first active object of that name, or at the end of a path such as "Role/Hand" that begins at any depth.
Ref<SceneObject> Find(std::string_view path);
/// The active objects with that tag.
std::vector<Ref<SceneObject>> FindWithTag(std::string_view tag);

template <class T>
Ref<T> FindComponent(Search search = Search::ActiveOnly) {
    return SceneObject::World().GetComponentInChildren<T>(search);
}

template <class T>
std::vector<Ref<T>> FindComponents(Search search = Search::ActiveOnly) {
    return SceneObject::World().GetComponentsInChildren<T>(search);
}

/// Destroys, at once, every object that is not kept across scenes.
void Clear();
/// The kept objects too, the newest first.
void DestroyEverything();

}  // namespace Engine::Scene
