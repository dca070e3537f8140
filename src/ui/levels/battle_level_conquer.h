#pragma once

#include <string>
#include <vector>

#include "engine/base/color.h"
#include "framework/core/time/timer_slot.h"
#include "game/data/enums/level_enums.h"
#include "game/namespace.h"
#include "ui/levels/level_chose_panel.h"

namespace Engine {
class Button;
class Image;
class Layout;
class Slider;
class Text;
class Tween;
}  // namespace Engine

namespace Game {
struct ChapterData;
class LevelInfoInBattle;
struct PlayerChapterData;
class Task;
}  // namespace Game

namespace Game::UI {

class RewardList;

class BattleLevel_Conquer;

/// A conquer task's row: its name, requirement, progress, points and reward, and a claim or a swap for another.
class ExtensionPrefab final : public Component {
public:
    void Init(const Ptr<Task>& task, HardMode hardMode, Ref<BattleLevel_Conquer> list, int doingCount, int curChapter);
    void SetInfo();
    void RewardItemRefresh();
    void SetTaskItemState();
    void SetItemWhite();
    void ItemNoReward();
    void SetItemGrey();
    void OnGetBtn();
    void Rerfresh();

    Ref<Text> nameText;
    Ref<Text> require;
    Ref<Text> args;
    Ref<Text> countText;
    Ref<Text> expText;
    Ref<RewardList> itemPrefabs;
    Ref<SceneObject> doingText;
    Ref<Button> getBtn;
    Ref<SceneObject> doneIcon;
    Ref<SceneObject> unReceiveIcon;
    Ref<Button> conquerBtn;
    Ref<Button> refreshBtn;
    Ref<SceneObject> refreshIcon;
    Color colorwhite;
    Color colorGrey;
    Color colorNoReward;

    Ptr<Task> task;
    HardMode hardMode = HardMode::Easy;
    /// The open difficulty's tasks in progress.
    int doingCount = 0;
    Ref<BattleLevel_Conquer> battleLevel_Conquer;
    int curChapter = 0;

protected:
    void OnCreated() override;

private:
    /// The requirement, progress, points and experience take one colour.
    void TintTexts(Color color);

    TimerSlot refreshIconTT_;
};

/// The conquer list of the highest chapter: its points on a bar towards the next difficulty, the difficulty open now
/// with its level's cost, description and drops, and the play button that starts a conquer battle at it.
class BattleLevel_Conquer final : public ModeLevelList {
public:
    void OpenList(Ref<LevelChosePanelView> panelView, int) override { Init(panelView); }
    void Init(Ref<LevelChosePanelView> panelView);
    void SetComBatText(int curCount);
    void SetTitleText(int count, int changeCount);
    void SetDropItem();
    void OpenPop(int curCount, int changeCount, int needCount, const std::string& showString, HardMode hardMode);
    /// The chapter's conquer tasks to show: claimable ones of any difficulty, then the open difficulty's in progress,
    /// then its claimed ones.
    void SetCurTcaskDataList();
    void InitPrefab();
    /// Both; the task system calls it when its tasks in progress change.
    void RefreshDoingTaskList();
    void TotalConquerCountChanged(int chapter, int curCount, int changedCount);
    void OnPlayBtn();
    void Play();
    void SetDicTrans(Vector2 vec, bool isExp);
    void SetSpacing();
    void OnParentPanelClose() override;

    BattleMode mode = BattleMode::BattleMode_Conquer;
    int curChapterId = 1;
    Ptr<ChapterData> chapterData;
    Ptr<PlayerChapterData> playerChapterData;
    std::vector<Ptr<LevelInfoInBattle>> levelList;
    /// The level of the open difficulty; empty when the chapter has none.
    Ptr<LevelInfoInBattle> infoInBattle;
    int playerConquer = 0;
    int changeCount = 0;
    /// The open difficulty.
    HardMode hellLandMode = HardMode::Easy;
    bool isUnlock = false;
    int curHardNeedCount = 0;
    int needCount = 0;
    int needConquer = 0;
    int curMax = 0;
    int minCount = 0;
    std::string titleName;
    std::string nextTitleName;
    bool isSubOpen = false;
    bool isShowPop = false;
    std::vector<std::string> taskMsg;
    std::vector<Ptr<Task>> showTaskList;
    std::vector<Ptr<Task>> notDoneTaskList;
    std::string easy;
    std::string normal;
    std::string hard;

    // Set on the template.
    std::vector<Color> colorList;
    std::vector<Color> iconColors;
    std::vector<Ref<ExtensionPrefab>> testPrefabList;
    Ref<Layout> layoutGroup;
    Ref<RewardList> dropItemTrans;
    Ref<Button> playBtn;
    Ref<Button> conquerBtn;
    Ref<Text> chapterText;
    Ref<Text> vigorText;
    Ref<Text> levelDesc;
    Ref<Text> maybeDropText;
    Ref<Text> curHardModeText;
    Ref<Text> curHardMode2;
    Ref<Text> nextTitle;
    Ref<Slider> conquerSlider;
    Ref<Text> sliderText;
    Ref<Text> curCountText;
    Ref<Text> needCountText;
    Ref<Image> topIcon;
    Ref<SceneObject> downObj;
    Ref<SceneObject> unlockText;
    Ref<SceneObject> costObj;
    Ref<SceneObject> expDic;
    Ref<Text> descName;
    Ref<Text> descText;

protected:
    void OnCreated() override;

private:
    /// The stage's difficulty, bar and titles for `count` points.
    struct Stage;
    Stage StageFor(int count) const;
    bool IsStoryLevelOpen(const std::string& levelId) const;

    Ref<LevelChosePanelView> view_;
    Ptr<Tween> sliderTween_;
    TimerSlot descShowTT_;
};

}  // namespace Game::UI
