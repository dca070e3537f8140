#include "ui/character/player_panel.h"

#include "engine/animation/tweens.h"
#include "engine/core/reflection.h"
#include "framework/core/scene/game_object_ex.h"

namespace Game::UI {
namespace {

/// Where the wallet of the top bar stands, in the screen's local units.
constexpr Vector3 kWallet(911, 473, 0);

}  // namespace

TORVEX_SCREEN(Player, flyMoneyIcon, moneyAnim, flayTime);

void PlayerPanelView::OnInit(const PanelInfo& info) {
    PanelView::OnInit(info);
    staticView = this;
}

void PlayerPanelView::SetFlyIconBrganTrans(Vector2 start) {
    if (const Ref<SceneObject> icon = Widgets().flyMoneyIcon) icon->SetLocalPosition(Vector3(start.x, start.y, 0));
}

void PlayerPanelView::FlyMoneyIcon() {
    const PlayerPanelViewComponent& view = Widgets();
    const Ref<SceneObject> icon = view.flyMoneyIcon;
    if (!icon) return;
    GameObjectEx::Show(icon);
    Tweens::Kill(flight_);
    flight_ = Tweens::LocalMove(icon, kWallet, view.flayTime);
    flight_->SetEase(view.moneyAnim).OnComplete(Bind(this, [icon] { GameObjectEx::Hide(icon); }));
}

}  // namespace Game::UI
