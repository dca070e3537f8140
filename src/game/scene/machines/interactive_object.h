#pragma once

#include "engine/scene/component.h"
#include "game/namespace.h"

namespace Game {

/// A machine of the scene.
class InteractiveObject : public Component {
public:
    virtual void OnBattleRestart() {}  // PENDING(InteractiveObject)
    virtual void OnGameEnd() {}        // PENDING(InteractiveObject)
};

}  // namespace Game
