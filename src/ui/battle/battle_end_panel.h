#pragma once

#include <optional>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/ordered_map.h"
#include "framework/core/pools/prefab_poolable.h"
#include "framework/core/time/timer_slot.h"
#include "framework/ui/panels/panel_view.h"
#include "game/data/enums/level_enums.h"
#include "game/namespace.h"
#include "game/progression/role/role_property_change.h"

namespace Engine {
class Button;
class Image;
class RawImage;
class Text;
class Tween;
class TweenAnimation;
class Layout;
}  // namespace Engine

namespace Torvex {
class Audio;
}

namespace Game {
class ADItem;
class BattleValueData;
class Handbook;
class IItemInfo;
class ItemShow;
class LevelInfoInBattle;
struct ChapterData;
struct LevelData;
struct PetUpgradData;
struct PlayerData;
struct RoleUpgradData;
}  // namespace Game

namespace Game::UI {

class ItemPrefab;

TORVEX_PLAIN_PANEL(BattleEnd);

/// One row of the kill list: a kind of monster, its kills in this battle and its progress in the handbook.
class BattleEndDevilItem final : public PrefabPoolable<BattleEndDevilItem> {
public:
    static Ref<BattleEndDevilItem> Allocate(std::string_view name);
    void Init(const Handbook& handbook, int curCount);
    bool DoRecycle() override;

    Ref<Image> headIcon;
    Ref<Text> curText;
    Ref<Text> levelText;
    Ref<Image> levelImage;
};

struct BattleEndPanelViewComponent final : PanelViewComponent {
    // The headline; the two lists are index-aligned.
    Ref<Text> battleResultText;
    Ref<SceneObject> battleResultImage;
    Ref<SceneObject> battleUnResultImage;
    std::vector<Ref<SceneObject>> winList;
    std::vector<Ref<SceneObject>> loseList;

    // The role and its experience
    Ref<Text> nowLevelText;
    Ref<Text> expText;
    Ref<Image> expImage;
    Ref<SceneObject> expLock;
    Ref<SceneObject> effectExp;
    Ref<Image> playerICon;
    Ref<Image> playerFramIcon;

    // The battle pet
    Ref<SceneObject> petObj;
    Ref<Image> petICon;
    Ref<Text> petLevelText;
    Ref<Text> petExpText;
    Ref<Image> petExpImage;
    Ref<SceneObject> petLock;
    Ref<SceneObject> effectPet;

    // Rewards
    std::string itemPrefab = "ItemPrefab";
    Ref<SceneObject> starTrans;
    Ref<SceneObject> savingPotImage;
    Ref<Text> addCount;

    // Kills
    Ref<SceneObject> killMonsterObj;
    std::string battleEndDevilItem = "BattleEndDevilItem";
    Ref<SceneObject> battleEndDevilTrans;
    Ref<Layout> layoutGroup;

    // Star goals, one of each a slot
    std::vector<Ref<SceneObject>> unFinishStarList;
    std::vector<Ref<SceneObject>> finishStarList;
    std::vector<Ref<SceneObject>> finishStarList2;
    std::vector<Ref<Text>> starDesList;
    Color finishColor;
    Color unFinishColor;

    // Paging: three sequences of pages
    std::vector<Ref<SceneObject>> showObj1;
    std::vector<Ref<SceneObject>> showObj2;
    std::vector<Ref<SceneObject>> showObj3;
    Ref<Button> leftBtn;
    Ref<Button> rightBtn;
    Ref<Button> downBtn;
    Ref<TweenAnimation> textTween;

    // Buttons
    Ref<Button> doneBtn;
    Ref<Button> againBtn;
    Ref<Text> againText;
    Ref<SceneObject> fractureObj;
    Ref<Text> fractureText;
    Ref<Button> adBtn;
    Ref<SceneObject> downObj;

    // Stage
    Ref<SceneObject> normalObj;
    Ref<SceneObject> battleEnd_PvP;
    Ref<RawImage> rawImage;

    /// Seconds of each tween of an experience bar.
    float tranSpeed = 0.6f;
};

/// The result of a battle: what it earned, page by page, then the role's and the pet's experience, and the way back to
/// the lobby or into the same level again.
class BattleEndPanelView final : public PanelViewOf<BattleEndPanelViewComponent> {
public:
    void OnInit(const PanelInfo& info) override;
    void OnOpen(const Args& args) override;
    void OnRegistEvent() override;
    void OnUnRegistEvent() override;
    void OnHideComplete(UICloseMode mode) override;

    /// Builds the screen; once an opening.
    void Open();
    /// A page forward, or back.
    void OnBtn(int v);
    void RestartYes();
    /// Also the way out of the PVP result.
    void OnDoneCLoseBtn();
    void OnAdBtn();

    /// Of the opening: the page sequence and the page shown.
    const std::vector<Ref<SceneObject>>& showObjs() const { return *showObjs_; }
    int index() const { return index_; }
    bool isLast() const { return isLast_; }
    bool isPaseLevel() const { return isPaseLevel_; }
    const std::vector<Ref<ItemPrefab>>& itemPrefabs() const { return itemPrefabs_; }

private:
    static inline const std::vector<Ref<SceneObject>> kNoPages;

    void BuildNormalPages();
    void ShowHeadline();
    void ShowKills();
    void ShowRewards();
    void AddIcon(const Ptr<ItemShow>& show, const std::string& countText);
    void ShowDrops();
    void ChooseSequence();
    void ShowStarGoals();
    void ShowPage();

    void ShowRoleExperience();
    void ShowRoleLevelUp(int level);
    void ShowPetExperience();
    void OnPetLevelUpClosed();
    void BtnOpen();

    void OnRestartBtn();
    void OnAdEnd();
    void GrantAdReward(bool sayRewarded);
    void OnLevelChange(const RolePropertyChange& record);
    void RefreshLevel();
    bool IsAtTopLevel(int level) const;

    void RecycleShown();
    void TweenBar(const Ref<Image>& bar, float to, float duration, const Action& onComplete);
    void KillTweens();

    std::vector<Ptr<RoleUpgradData>> roleUpgradDataTable_;
    std::vector<Ptr<PetUpgradData>> petUpgradDataTable_;
    Ptr<BattleValueData> battleValueData_;
    OrderedMap<int, int> killMonsterDic_;
    BattleMode battleMode_ = BattleMode::BattleMode_Main;
    Ptr<PlayerData> playerData_;
    Ptr<LevelData> levelData_;
    Ptr<ChapterData> chapter_;
    std::vector<Ptr<LevelInfoInBattle>> levelList_;
    Ptr<LevelInfoInBattle> levelInfo_;
    /// The experience, gold and medal rows, and the level reward's.
    std::vector<Ptr<ItemShow>> goodItemshows_;
    std::vector<Ptr<ItemShow>> itemShows_;
    std::vector<Ptr<IItemInfo>> dropItems_;
    OrderedMap<int, int> dropItemsDic_;
    std::vector<Ref<ItemPrefab>> itemPrefabs_;
    std::vector<Ref<BattleEndDevilItem>> devilItems_;
    const std::vector<Ref<SceneObject>>* showObjs_ = &kNoPages;
    int index_ = 0;
    bool isLast_ = false;
    bool isPaseLevel_ = false;
    /// The interstitial before the content may report more than once.
    bool isBuilt_ = false;
    TimerSlot downTask_;
    TimerSlot soundTask_;
    TimerSlot leftBtnTask_;
    TimerSlot buttonsTask_;
    Ptr<Audio> audio_;
    Ptr<ADItem> adItem_;
    std::optional<RolePropertyChange> tuple_;
    std::vector<Ptr<Tween>> tweens_;
};

}  // namespace Game::UI
