#pragma once

#include "framework/ui/panels/panel_view.h"
#include "game/namespace.h"

namespace Game::UI {

struct PlayerPanelViewComponent final : PanelViewComponent {};

/// The player's screen: the role, its equipment and the backpack.
class PlayerPanelView final : public PanelViewOf<PlayerPanelViewComponent> {
public:
    /// The open player's screen, or none.
    static inline Ref<PlayerPanelView> staticView;  // PENDING(PlayerPanelView)

    /// Turns the backpack to the page of all the items.
    void TopSelectAll() {}  // PENDING(PlayerPanelView)
};

}  // namespace Game::UI
