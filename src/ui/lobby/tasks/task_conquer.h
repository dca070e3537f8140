#pragma once

#include <vector>

#include "engine/base/color.h"
#include "framework/ui/panels/panel_view.h"
#include "framework/ui/red_dot/red_dot_tree.h"
#include "game/data/enums/level_enums.h"
#include "game/namespace.h"

namespace Engine {
class Button;
class Image;
class Text;
class TweenAnimation;
}  // namespace Engine

namespace Game {
class LevelInfoInBattle;
struct ChapterData;
struct LevelData;
}  // namespace Game

namespace Game::UI {

class RewardList;
class TaskPanelView;
class Task_Counquer;

/// One difficulty of the conquer page.
class ConquerModeItem final : public Component, public IRedDotKey {
public:
    void Init(bool isUnlock, int unlockLevelId);
    void SetColor(Color color);
    void OnBtn();

    /// The difficulty's value plus one.
    std::string redKey() const override;

    Ref<Image> bg;
    Ref<Image> taskImage;
    Ref<Image> selectImage;
    Ref<Image> image1;
    Ref<Image> lockImage;
    Ref<Text> taskTypeText;
    Ref<Text> taskNameText;
    Ref<Button> btn;
    Ref<Task_Counquer> task_Counquer;
    HardMode hardMode = HardMode::Easy;

    bool isUnlock = false;
    int unlockLevelId = 0;

private:
    void OnCreated() override;
};

/// The conquer battle of the player's highest chapter, in the difficulties its story has opened: the chosen one's
/// description, drops, rewards and vigor cost, with play and sweep.
class Task_Counquer final : public SubPanelView<TaskPanelView> {
public:
    void Init(Ref<TaskPanelView> view);
    void GetLevelData(HardMode mode, int unlcokLevelId);
    void SetDropItem(const Ptr<LevelData>& level);
    void SetModeItemShowOrHide();
    void SetDefaultItem();
    void SetLockIcon();
    void OpenPopSelect();
    void OnPlayerBtn();
    void OnUnLockNextChapter(int chapter);
    /// Tints every difficulty: the chosen one, the open ones and the locked ones.
    void TintModeItems();

    Ref<Text> descText;
    Ref<Text> dropText;
    Ref<Button> playBtn;
    Ref<Button> sweepBtn;
    Ref<SceneObject> unlockImage;
    Ref<SceneObject> rightItemBg;
    Color selectColor;
    Color nomorColor;
    Color unLockColor;
    Ref<TweenAnimation> tween;
    /// Easy, Normal and Hard.
    std::vector<Ref<ConquerModeItem>> modeItems;
    Ref<RewardList> itemPrefabs;
    Ref<Text> vigorText;
    Ref<SceneObject> vigorImage;
    Ref<Text> btnText;

    int vigorCount = 0;
    int curChapter = 0;
    bool isDownLoad = false;
    Ref<TaskPanelView> taskView;
    HardMode hardMode = HardMode::Easy;
    Ptr<LevelData> levelData;
    Ptr<LevelInfoInBattle> infoInBattle;
    Ptr<ChapterData> chapterData;

private:
    void OnCreated() override;
    void ShowLevelCost();
    std::vector<int> OpeningLevelIds() const;
    bool IsStoryLevelUnlocked(int levelId) const;
    void SayLocked(int levelId) const;
};

}  // namespace Game::UI
