#pragma once

#include <vector>

#include "engine/base/color.h"
#include "framework/ui/panels/panel_view.h"
#include "game/items/item_show.h"
#include "game/namespace.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

namespace Game {
class LevelInfoInBattle;
class Reward;
class StarTask;
}  // namespace Game

namespace Game::UI {

class ItemPrefab;
class RewardList;

/// One star task of a level: its goal, and its reward or the mark that it is done.
class BattleLevelInfoPrefab final : public Component {
public:
    void Init(const Ptr<StarTask>& starTask);

    Ref<Text> startTaskName;
    Ref<Text> rewardText;
    Ref<SceneObject> finishedText;
    Ref<Image> rewardImage;
    Ref<SceneObject> finishIcon;
    Color finishColor;
    Color noFinishColor;
    Ptr<Reward> reward;
};

/// A reward as an icon and "name*count".
class LevelRewardPrefab final : public Component {
public:
    void Init(const Ptr<ItemShow>& itemShow, const std::string& count);
    void SetTrans(const Ref<SceneObject>& trans);

    Ref<ItemPrefab> item;
    Ref<Text> nameText;
};

TORVEX_PLAIN_PANEL(LevelInfo);

struct LevelInfoPanelViewComponent final : PanelViewComponent {
    Ref<Text> chapterText;
    Ref<Text> levelText;
    Ref<Text> describel;
    Ref<Image> levelImage;
    Ref<Text> nowIndex;
    Ref<Text> combatScoreText;
    Ref<Text> recommendBattlePowerText;
    Ref<Text> text1;
    Ref<Text> text2;
    Color recommendColor;
    Color noRecommendColor;
    Ref<SceneObject> warningIcon;
    Ref<Text> vigorText;
    Ref<SceneObject> vigorImage;
    Ref<SceneObject> vigorOrItemObj;
    Ref<SceneObject> playerText;
    Ref<Text> countCount;
    Ref<Text> haveCount;
    Ref<SceneObject> haveIamge;
    Ref<SceneObject> needMaterialIcon;
    Ref<Button> playBtn;
    std::vector<Ref<BattleLevelInfoPrefab>> battleLevelInfoPrefabs;
    /// The first-clear rewards and the possible drops.
    Ref<RewardList> rewardTrans;
    Ref<SceneObject> maybeDropItem;
    Ref<RewardList> maybeDroptrans;
};

/// One main-story level before it starts: what it asks, what it pays, and the way into it.
class LevelInfoPanelView final : public PanelViewOf<LevelInfoPanelViewComponent> {
public:
    void OnInit(const PanelInfo& info) override;
    void OnOpen(const Args& args) override;

    void OnPlayBtn();
    void PlayGame();
    void YesBtn();

    Ptr<LevelInfoInBattle> levelInfo;
    std::vector<Ptr<StarTask>> starTaskList;
    float combatScore = 0;
    int needVigor = 0;

private:
    void ShowLevelInfo();
    void InitStarTaskPrefab();
    void SetRewardItem();
    void SetDropList();
    int TicketCount() const;
    void LeaveForBattle();
    void OnTicketPaid();
};

/// The possible drops in the order in which the level shows them; rows of other kinds are left out.
ItemShows OrderDrops(const ItemShows& rows);

}  // namespace Game::UI
