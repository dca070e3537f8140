#pragma once

#include "engine/scene/component.h"
#include "game/namespace.h"

namespace Game::UI {

/// The pause menu over the battle.
class BattleSetting final : public Component {
public:
    void Show() {}  // PENDING(BattleSetting)
    void Hide() {}  // PENDING(BattleSetting)

    /// Run when the player restarts the battle, or leaves it.
    Action onRestart;
    Action onExit;
};

}  // namespace Game::UI
