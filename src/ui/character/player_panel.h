#pragma once

#include "engine/animation/curve.h"
#include "engine/base/math.h"
#include "framework/ui/panels/panel_view.h"
#include "game/namespace.h"

namespace Engine {
class Tween;
}

namespace Game::UI {

TORVEX_PLAIN_PANEL(Player);

struct PlayerPanelViewComponent final : PanelViewComponent {
    /// The coin that flies to the wallet after a sale, its easing and its seconds.
    Ref<SceneObject> flyMoneyIcon;
    Curve moneyAnim;
    float flayTime = 0.6f;
};

/// The player's screen: the role, its equipment and the backpack.
class PlayerPanelView final : public PanelViewOf<PlayerPanelViewComponent> {
public:
    /// The one view of the player's screen, once it has been made.
    static inline Ref<PlayerPanelView> staticView;

    void OnInit(const PanelInfo& info) override;

    /// Turns the backpack to the page of all the items.
    void TopSelectAll() {}  // PENDING(PlayerPanelView)

    /// Where the next coin starts, in the screen's local units.
    void SetFlyIconBrganTrans(Vector2 start);
    /// The coin of a sale flies to the wallet, and hides on arrival.
    void FlyMoneyIcon();

private:
    Ptr<Tween> flight_;
};

}  // namespace Game::UI
