#pragma once

#include <vector>

#include "engine/base/color.h"
#include "game/data/enums/level_enums.h"
#include "game/items/item_show.h"
#include "game/namespace.h"
#include "ui/levels/level_chose_panel.h"

namespace Engine {
class Button;
class Image;
class Layout;
class Text;
class TweenAnimation;
}  // namespace Engine

namespace Game {
struct LevelData;
class Reward;
}  // namespace Game

namespace Game::UI {

class RewardList;

/// The tower of the player's highest chapter: its level, the best floor and score, the first-clear rewards and the
/// drops, the power asked for and the costs, and the way in, which may resume the climb from its record floor.
class BattleLevel_Tower final : public ModeLevelList {
public:
    void OpenList(Ref<LevelChosePanelView> panelView, int) override { Init(panelView); }
    void Init(Ref<LevelChosePanelView> panelView);

    /// The play button: the download, the vigor and the tickets, which an advert or a payment may make up.
    void OpenPopSelect();
    void OnPlayBtn();
    /// Offers to resume from the record floor, or starts the climb at its first floor.
    void PlayerGame();
    void YesBtn();
    void RefreshBtn();
    /// Leaves for the tasks, to grow stronger first.
    void OpentCOnquer();
    void OnInfoBtn();
    /// The end of a climb: the first clear of the whole tower shows what it gave.
    void OnBackTowerUI(bool isLast);
    void RefreshText();

    BattleMode mode = BattleMode::BattleMode_Tower;
    Color recommendColor{0.3f, 0.76f, 0.54f, 1};
    Color noRecommendColor{0.93f, 0.36f, 0.36f, 1};
    Ref<Image> levelIcon;
    Ref<Text> decText;
    Ref<Text> chapterName;
    Ref<Text> levelName;
    Ref<Text> maxWinLayer;
    Ref<Text> maxScore;
    Ref<Text> dropText;
    Ref<Text> combatScoreText;
    Ref<Text> recommendBattlePowerText;
    Ref<SceneObject> warningIcon;
    Ref<Text> vigorText;
    Ref<SceneObject> vigorImage;
    /// Tickets asked.
    Ref<Text> needCount;
    /// Tickets owned.
    Ref<Text> haveCount;
    Ref<SceneObject> materialImage;
    Ref<Button> playBtn;
    Ref<Button> infoBtn;
    /// The first-clear rewards.
    Ref<RewardList> skinTrans;
    /// The possible drops.
    Ref<RewardList> itemTrans;
    /// The row of the two lists, which a tablet lays out without gaps.
    Ref<Layout> layoutGroup;
    /// Shown in place of the level when the chapter has no tower.
    Ref<SceneObject> noLevel;
    /// The view's appear animations, played at every fill.
    std::vector<Ref<TweenAnimation>> tweens;

    int curChapterId = 0;
    Ptr<LevelData> curLevelData;
    Ptr<Reward> reward;
    Ptr<Reward> rewardTips;
    ItemShows skinReward;
    int needVigor = 0;
    float combatScore = 0;
    int haveItemCount = 0;
    /// The chapter's assets are on the device.
    bool isDownLoad = false;

protected:
    void OnCreated() override;

private:
    void SetCurLevelInfo();
    void SetRewardPrefab();
    void SetRewardTips();
    void SetMaxWinLayer(int chapterId);
    void SetText();
    void IsDownLoadOk();
    /// Starts the climb; only a start that the mode accepts spends the vigor and leaves the screen.
    void Start(bool isResume, bool isTicketPaid = false);

    Ref<LevelChosePanelView> view_;
};

}  // namespace Game::UI
