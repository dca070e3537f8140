#pragma once

#include <vector>

#include "framework/ui/panels/pop_panel.h"
#include "game/namespace.h"

namespace Engine {
class Button;
class GridLayout;
class Image;
class Text;
}  // namespace Engine

namespace Game {
class ADItem;
class Reward;
}  // namespace Game

namespace Game::UI {

/// One changed figure: its name and icon, and the values before and after.
class PlayerLevelUPPrefab final : public Component {
public:
    void Init(const std::string& name, const std::string& befoCoun, const std::string& endCount,
              const std::string& itemIcon, const Ref<SceneObject>& trans);

    Ref<Text> nameText;
    Ref<Text> befoText;
    Ref<Text> endText;
    Ref<Image> icon;
};

/// The player's new level: its rewards, the figures that rose, and an advert that pays the level's bonus. {the
/// RolePropertyChange}. Callback 0 runs whenever it closes.
class PopPlayerLevelUp final : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override;

    Ref<Text> rewardCount;
    Ref<Text> levelText;
    Ref<Text> adReward;
    Ref<Text> vigroText;
    Ref<Text> talentText;
    Ref<Image> vigorIcon;
    Ref<Image> talentImage;
    Ref<Button> closeBtn;
    Ref<Button> adBtn;
    Ref<GridLayout> grid;
    Ref<PlayerLevelUPPrefab> roleCombat;
    std::vector<Ref<PlayerLevelUPPrefab>> playerLevelUPPrefabs;
    /// The most rows in one column.
    int maxShow = 5;
    std::string levelUPSound = "us_shengji";

    Ptr<Reward> reward;
    Ptr<ADItem> aditem;
    bool canAd = true;

private:
    void OnOpen(const Args& args) override;
    void OnClose() override { CallbackAt(0)(); }

    void ShowRewards();
    void OnAdBtn();
    /// The count of the level's first reward, times the placement's.
    int AdvertGain() const;
};

}  // namespace Game::UI
