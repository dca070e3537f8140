#pragma once

#include <string>
#include <vector>

#include "engine/base/color.h"
#include "framework/ui/panels/panel_view.h"
#include "game/namespace.h"

namespace Engine {
class Button;
class Image;
class Slider;
class Sprite;
class Text;
class TweenAnimation;
}  // namespace Engine

namespace Game {
class Reward;
struct VipData;
}  // namespace Game

namespace Game::UI {

class MonthCodeShow;
class VipPanelPanelView;

/// Pages through the VIP levels: each level's perks, the player's points towards the next, and the daily reward.
class VipPanelShow final : public SubPanelView<VipPanelPanelView> {
public:
    /// Opens on the player's own level. `panelView` is the screen that hosts it, left for the level-up pop-up's ways.
    void Init(Ref<PanelView> panelView);
    void ChangeInfo(int level);
    void SetSlider();
    void SetBtnShow();
    void OnBtn(int count);
    void OnInfoBtn();
    void OnLevelUpBtn();
    void OnRewardBtn();
    void OnParentPanelClose() override;

    Ref<Image> icon;
    Ref<Image> lockIcon;
    Color lockColor;
    Ref<Button> infoBtn;
    Ref<Button> upLevelBtn;
    Ref<Button> leftBtn;
    Ref<Button> rightBtn;
    Ref<Button> rewardBtn;
    Ref<Text> curVipLevel;
    Ref<Text> curPoint;
    Ref<Text> maxCount;
    Ref<SceneObject> curEffect;
    Ref<Slider> vipSlider;
    std::vector<Ref<Text>> upTexts;
    std::vector<Ref<Text>> everyDayTexts;
    /// The badge of each level, by level.
    std::vector<std::string> icons;
    std::vector<Ref<TweenAnimation>> tweens;

    Ref<PanelView> panelView;
    std::vector<Ptr<VipData>> vipDatas;
    int curIndex = 0;
    Ptr<VipData> vipData;
    Ptr<Reward> reward;

private:
    void OnCreated() override;
    void LeaveHost();
    int PlayerLevel() const;
};

TORVEX_PLAIN_PANEL(VipPanel);

struct VipPanelPanelViewComponent final : PanelViewComponent {
    Ref<VipPanelShow> vipPanelShow;
    Ref<MonthCodeShow> monthCodeShow;
    Ref<Button> vipBtn;
    Ref<Button> monthBtn;
    Ref<SceneObject> vipSelectShow;
    Ref<SceneObject> monthSelectShow;
};

/// The paid perks: the month cards, on which it always opens, and the VIP levels.
class VipPanelPanelView final : public PanelViewOf<VipPanelPanelViewComponent> {
public:
    void OnInit(const PanelInfo& info) override;
    void OnOpen(const Args& args) override;
    void OnMonthBtn();
    void OnVipBtn();
    void BackUI();
};

}  // namespace Game::UI
