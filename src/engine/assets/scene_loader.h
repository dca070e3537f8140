#pragma once

#include <string>

#include "engine/core/request.h"
#include "engine/scene/scene_object.h"

namespace Engine::Scene {

/// Replaces the scene with a copy of a template, sparing the objects that are kept across scenes, and gives the copy.
/// A missing or damaged template is logged and changes nothing.
Ref<SceneObject> Load(std::string_view address);
/// The same, in the next frame.
Ptr<Reply<Ref<SceneObject>>> LoadAsync(std::string address);

/// The root of the scene loaded last; destroying it unloads that scene.
Ref<SceneObject> Current();

}  // namespace Engine::Scene
