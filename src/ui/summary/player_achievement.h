#pragma once

#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/core/enumeration.h"
#include "framework/core/pools/prefab_poolable.h"
#include "framework/ui/panels/panel_view.h"
#include "framework/ui/red_dot/red_dot_tree.h"
#include "game/namespace.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

namespace Game {
class Achievement;
}

namespace Game::UI {

class AchievePrefab;
class ItemPrefab;
class SummaryPanelView;

/// The page's filter; the last three carry the names of the achievement types.
TORVEX_ENUM(PlayerAchievementType, All = 0, Fighting = 1, Collect = 2, Travel = 3);

/// The achievements page of the summary panel: a filter, the rows with the claimable ones first, and the selected
/// achievement's progress, condition and reward, which it claims.
class PlayerAchievement final : public SubPanelView<SummaryPanelView> {
public:
    /// Shows everything.
    void PlayerAchievementInit();
    void SetSelectType(PlayerAchievementType type);
    /// Fills the detail area.
    void SetAchievement(Ptr<Achievement> achieve);
    const std::vector<Ref<AchievePrefab>>& GetAchievePrefabList() const { return achievePrefabList; }
    void OnGetBtn();

    Ref<Button> allBtn;
    Ref<Button> fightBtn;
    Ref<Button> collectBtn;
    Ref<Button> travelBtn;
    /// Named after the filters.
    std::vector<Ref<Image>> selectImage;
    std::vector<Ref<SceneObject>> objList;
    float moveX = 0;
    float lastX = 0;
    Ref<SceneObject> achieveTrans;
    std::string achievePrefab = "AchievePrefab";
    Ref<Image> achieveImage;
    Ref<Text> achieveNameText;
    Ref<Text> achieveInfoText;
    Ref<Text> reachedConditionText;
    Ref<Text> needReachedConditionText;
    Ref<Text> conditionText;
    Ref<SceneObject> pointIcon;
    Ref<SceneObject> oneLineTrans;
    Ref<SceneObject> twoLineTrans;
    Ref<ItemPrefab> itemPrefab;
    Ref<SceneObject> itemLockImage;
    Ref<SceneObject> getItemImage;
    Ref<SceneObject> canGetImage;
    Ref<Button> getBtn;
    Color maskColor;
    Color nomorColor;
    Color nofinishColor;
    Color finishColor;

    PlayerAchievementType curType = PlayerAchievementType::All;
    Ptr<Achievement> achievement;
    std::vector<Ptr<Achievement>> achievementList;
    std::vector<Ref<AchievePrefab>> achievePrefabList;

private:
    void OnCreated() override;
    void ShowTabs();
    void FillRows();
    void SetConditionText();
    void SetRewardState();
    void SetReward();
};

/// A row of the achievements page.
class AchievePrefab final : public PrefabPoolable<AchievePrefab>, public IRedDotKey {
public:
    static Ref<AchievePrefab> Allocate(const std::string& name);

    /// Placed under it with no offset.
    void AchieveTrans(const Ref<SceneObject>& trans);
    void AchievePrefabInit(Ptr<Achievement> achieve, Ref<PlayerAchievement> playerMent);
    void SetTextShow();
    void OnSelectBtn();
    void SelectedImageHide();
    void SelectImageShow();
    /// The id of the achievement shown, or "" without one.
    std::string redKey() const override;

    Ref<Button> btn;
    Ref<SceneObject> curImage;
    Ref<Image> achieveImage;
    Ref<Image> icon;
    Ref<Text> achievementNameText;
    Ref<Text> finishedText;
    Ref<Text> firstFinishText;
    bool isSelect = false;
    Color lockColor;
    Color unLockColor;
    Color white;
    Color lockIconColor;
    Color lucenecy;
    Color achieveBgColor;
    Color finishColor;

    Ptr<Achievement> achievement;
    Ref<PlayerAchievement> playerAchievement;

private:
    void OnCreate() override;
};

}  // namespace Game::UI
