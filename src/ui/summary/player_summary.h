/*
 * Declares the summary panel's character sheet, the pooled row it repeats for each figure, and the
 * statistics page. The sheet caches player data, skills and the worn melee skin in SummaryInit,
 * and its other methods draw from those. Rows are created on the first figure refresh and reused
 * afterwards. The static members give other code access to the sheet last initialised, while the
 * statistics page shares no state with it.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/core/pools/prefab_poolable.h"
#include "framework/ui/panels/panel_view.h"
#include "game/namespace.h"
#include "game/progression/role/role_property_change.h"

namespace Engine {
class Button;
class Image;
class ScrollBar;
class Sprite;
class Text;
}  // namespace Engine

namespace Game {
class RoleSkill;
class Skin;
struct PlayerData;
struct PlayerStatisticsData;
}  // namespace Game

namespace Game::UI {

class PlayerEquipBox;
class PlayerSummaryPrefab;
class SummaryPanelView;

/// The character sheet of the summary panel: rank, level and experience, combat score, DNA bonus, the equipped items
/// and melee skin, and a row for each of the role's figures.
class PlayerSummary final : public SubPanelView<SummaryPanelView> {
public:
    /// The boxes of the open sheet; emptied when the summary panel hides.
    static inline std::vector<Ref<PlayerEquipBox>> list;
    // The sheet that last ran SummaryInit; null until one has.
    static inline Ref<PlayerSummary> playerSummary;

    // Must run before ShowText or SetSkillIcon can show anything useful, because it loads what
    // they read.
    void SummaryInit();
    void ShowEquip();
    void ShowText();
    // Safe to repeat: rows are refilled in place after the first call.
    void SetFinallyText();
    // Updates roleSkill only, despite the name.
    void SetSkillIcon();
    void SetMeleeItem();
    void OnMeleeBtn();
    void MeleeCloseBtn();
    void OnSkillBtn();
    void OnCloseBtn();
    void OnClosePopBtn();
    void OnDownBtn();
    void OnParentPanelClose() override;

    Ref<Image> stageImage;
    Ref<Text> stageName;
    Ref<Text> stageLevelText;
    Ref<Text> stageExpText;
    Ref<Image> expBg;
    Ref<Image> expImage;
    // Shown when the level can rise no further for now.
    Ref<SceneObject> lockImage;
    Ref<Text> scoreText;
    Ref<Text> dnaText;
    Ref<PlayerEquipBox> meleeWeaponBox;
    Ref<Text> meleeNameText;
    Ref<Text> describeText;
    Ref<Button> meleeBtn;
    Ref<Button> meleeCloseBtn;
    Ref<Button> closeBtn;
    std::vector<Ref<Button>> closePopBtn;
    Ref<Button> downBtn;
    Ref<Button> skillBtn;
    Ref<ScrollBar> verScor;
    Ref<SceneObject> playerSummaryTrans;
    Ref<SceneObject> skillInfoShow;
    // Each box is matched to an item by its subTypeString, so the order does not matter.
    std::vector<Ref<PlayerEquipBox>> playerEquipList;
    std::string summaryPrefab = "PlayerSummaryPrefab";
    /// By rank.
    std::vector<std::string> stageImageList;
    // Localization keys of the rank names, also indexed by rank.
    std::vector<std::string> rankList;

    Ptr<PlayerData> playerData;
    // Copied from RoleSystem by SummaryInit; SetSkillIcon searches this copy.
    std::vector<Ptr<RoleSkill>> roleSkills;
    // The equipped skill, or null.
    Ptr<RoleSkill> roleSkill;
    // The worn melee skin; null when its id matches none, which makes the melee button show a
    // notice.
    Ptr<Skin> skin;
    // Parallel to the kept figures: entry i shows figure i, hidden rows included.
    std::vector<Ref<PlayerSummaryPrefab>> playerSummaryPrefabs;

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    // The arguments are not used; any change refreshes all figures.
    void OnRolePropertyChanged(RolePropertyChangedType type, const std::optional<RolePropertyChange>& properties,
                               const CombatScoreChange& combat);
};

/// A row of the character sheet: a figure's icon, name and value.
class PlayerSummaryPrefab final : public PrefabPoolable<PlayerSummaryPrefab> {
public:
    static Ref<PlayerSummaryPrefab> Allocate(const std::string& name);

    // Sets the parent, so call it once after Allocate; refills need only SummaryPrefabInit.
    void SummaryPrefabTrans(const Ref<SceneObject>& trans);
    /// `num` is the figure's value as text.
    void SummaryPrefabInit(const std::string& name, const std::string& num);

    Ref<Image> summaryImage;
    Ref<Text> summaryNameText;
    Ref<Text> summaryNumText;
};

/// The statistics page of the summary panel: the player's lifetime counters.
class PlayerDataStatistics final : public SubPanelView<SummaryPanelView> {
public:
    // Call it again to show newer numbers, as the page does not listen for changes.
    void Init();

    Ref<Text> bossChallengeCount;
    Ref<Text> equipmentRecast;
    Ref<Text> getVipRewardCount;
    Ref<Text> getMonthCardCount;
    Ref<Text> buyGiftCount;
    Ref<Text> useADCardCount;
    Ref<Text> savingPotOpenCount;
    Ref<Text> monthSignCount;
    Ref<Text> petIntensifySuccessCount;
    Ref<Text> petIntensufyCount;
    // This and fightTime carry a unit after the number.
    Ref<Text> onLineTime;
    Ref<Text> fightTime;
    Ref<Text> killAllMonsterCount;
    Ref<Text> killAMonsterCount;
    Ref<Text> killBMonsterCount;
    Ref<Text> killCMonsterCount;
    Ref<Text> killSMonsterCount;
    Ref<Text> achieveMentCount;
    Ref<Text> everyTestCount;
    Ref<Text> conquerTaskCount;
    Ref<Text> soulCount;
    Ref<Text> goldCount;
    Ref<Text> expCount;
    Ref<Text> redMaterialCount;
    Ref<Text> redArmorCoreCount;
    Ref<Text> redWeaponCount;
    Ref<Text> dealChestCount;
    Ref<Text> towerSuccessCount;
    Ref<Text> mainCount;
    Ref<Text> executedKillCount;
    Ref<Text> trapKillCount;
    Ref<Text> headKillCount;
    Ref<Text> spikeKillCount;
    Ref<Text> continuousKillCount;
    Ref<Text> petCount;
    Ref<Text> petSeekCount;
    Ref<Text> mithrilCount;
    Ref<Text> redSkinCount;
    Ref<Text> medalCount;
    Ref<Text> divineSkillPoint;
    Ref<Text> maxCupHistoryCount;
    Ref<Text> maxWinStreakCount;
    // Shows a localized rank name, not a number.
    Ref<Text> rankText;
    Ref<Text> winSeesionText;
    Ref<Text> chestGetCountText;

    // Null when no statistics were available at the last Init.
    Ptr<PlayerStatisticsData> playerStatisticsData;
};

}  // namespace Game::UI
