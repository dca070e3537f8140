#pragma once

#include "engine/scene/scene_object.h"

namespace Testing {

/// What trigger volumes and blasts take for the role, with no battle running: an object on the role's layer, with its
/// tag, that moves as a character. It stands at the origin.
Engine::Ref<Engine::SceneObject> AddWalker();

}  // namespace Testing
