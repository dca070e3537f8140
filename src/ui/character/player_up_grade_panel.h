#pragma once

#include "framework/ui/panels/panel_view.h"
#include "game/namespace.h"

namespace Engine {
class RawImage;
}

namespace Game::UI {

struct PlayerUpGradePanelViewComponent final : PanelViewComponent {
    /// Shows the role on the 3D stage.
    Ref<RawImage> playerUpRaw;  // PENDING(PlayerUpGradePanelView)
};

/// The screen on which the player climbs the rank ladder of the role.
class PlayerUpGradePanelView final : public PanelViewOf<PlayerUpGradePanelViewComponent> {
public:
    /// Shows or hides the screen's own widgets, which the 3D stage's rank-up show hides while it plays.
    void HideAllItemShow(bool isShow) {}  // PENDING(PlayerUpGradePanelView)
};

}  // namespace Game::UI
