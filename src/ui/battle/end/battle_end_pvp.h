#pragma once

#include "engine/scene/component.h"
#include "game/namespace.h"

namespace Game::UI {

class BattleEndPanelView;

/// The result of a PVP race, inside the result screen.
class BattleEnd_PvP final : public Component {
public:
    void Init(BattleEndPanelView& view) {}  // PENDING(BattleEnd_PvP)
};

}  // namespace Game::UI
