#pragma once

#include "engine/scene/component.h"
#include "game/namespace.h"

namespace Engine {
class Animator;
}

namespace Game {

/// A figure of the player in a story cut-scene, dressed in a role skin, with the points that carry its weapons, its
/// camera and its rank circle.
class TLRoleSkin final : public Component {
public:
    Ref<SceneObject> meleePoint;
    Ref<SceneObject> rightHand;
    Ref<SceneObject> backWeapon;
    Ref<SceneObject> handWeapon;
    Ref<SceneObject> cameraRoot;
    Ref<SceneObject> rankRoot;
    Ref<Engine::Animator> animator;
};

}  // namespace Game
