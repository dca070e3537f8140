#pragma once

#include "framework/ui/panels/panel_view.h"
#include "game/namespace.h"

namespace Game::UI {

TORVEX_PLAIN_PANEL(BattleEnd);

struct BattleEndPanelViewComponent final : PanelViewComponent {};

/// The result of a battle.
class BattleEndPanelView final : public PanelViewOf<BattleEndPanelViewComponent> {};  // PENDING(BattleEndPanelView)

}  // namespace Game::UI
