#pragma once

#include <string>
#include <vector>

#include "framework/ui/panels/panel_view.h"
#include "game/namespace.h"

namespace Engine {
class Button;
class Image;
class TweenAnimation;
}  // namespace Engine

namespace Game::UI {

class MonthCodeShow;
class PopSigin_ActivitySigin;
class PopSigin_Month;
class PopSign_LevelReward;
class VipPanelShow;

TORVEX_PLAIN_PANEL(SignIn);

struct SignInPanelViewComponent final : PanelViewComponent {
    Ref<PopSign_LevelReward> levelReward;
    Ref<PopSigin_ActivitySigin> activitySigin;
    Ref<PopSigin_Month> month;
    Ref<Button> monthySiginBtn;
    Ref<Button> levelRewardBtn;
    Ref<Button> activityBtn;
    /// The tab highlights, told apart by their names, in the order of the tab pages.
    std::vector<Ref<Image>> selectIcon;
    std::vector<Ref<TweenAnimation>> tweenlist;
    Ref<Button> vipBtn;
    Ref<Button> monthBtn;
    Ref<SceneObject> signinObj;
    Ref<SceneObject> vipObj;
    Ref<VipPanelShow> vipShow;
    Ref<MonthCodeShow> monthShow;
};

/// The daily rewards: the monthly sign-in, the level gifts and the new player's week, beside the VIP levels and the
/// month cards.
class SignInPanelView final : public PanelViewOf<SignInPanelViewComponent> {
public:
    void OnInit(const PanelInfo& info) override;
    void OnOpen(const Args& args) override;

    /// Lights the tab of that name.
    void OnSelectBtn(const std::string& name);
    void OnMonthySiginBtn();
    void OnLevelRewardBtn();
    void OnActivityBtn();
    void OnVipBtn();
    void OnMonthBtn();
    void BackUI();

private:
    /// The pages in the order of the highlights.
    std::vector<Ref<SceneObject>> Tabs();
    void ShowSignInArea();
    void OpenVip();
    void OpenFirstTab();
};

}  // namespace Game::UI
