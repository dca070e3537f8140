#pragma once

#include "engine/core/object.h"
#include "game/namespace.h"

namespace Game {

/// The battle pet in the scene: its model and the anchors the HUD follows.
class BattlePetView : public Object {
public:
    /// Where the pet's speech bubble stands.
    Ref<SceneObject> talkerTrans;  // PENDING(BattlePetView)
};

}  // namespace Game
