#pragma once

#include "framework/ui/panels/panel_view.h"
#include "game/namespace.h"

namespace Game::UI {

TORVEX_PLAIN_PANEL(Battle);

struct BattlePanelViewComponent final : PanelViewComponent {};

/// The battle on screen.
class BattlePanelView final : public PanelViewOf<BattlePanelViewComponent> {};  // PENDING(BattlePanelView)

}  // namespace Game::UI
