#pragma once

#include "engine/scene/component.h"
#include "game/namespace.h"

namespace Engine {
class Camera;
}

namespace Game {

/// Marks the camera of the lobby.
class MainSceneCamera final : public Component {
public:
    /// Gives the blur the camera of the lobby that is loaded, when there is one.
    static void LendToBlur();

    Ref<Camera> mainCamera;
};

}  // namespace Game
