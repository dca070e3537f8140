/*
 * Fills the summary panel's character sheet, its figure rows and its statistics page from the
 * game's systems. SummaryInit stores the player data and skill list first, since the steps after
 * it read them, then draws equipment, level, figures, skill and melee skin. Figures travel as
 * pairs of name and text: FigureTexts lists them, SetFinallyText filters them and works out the
 * sprint, and each row turns its pair into display text through ValueText. While the sheet is
 * enabled, a role property event runs that figure path again. The statistics page stands apart and
 * copies its counters once per Init.
 */
#include "ui/summary/player_summary.h"

#include <array>
#include <cmath>

#include "engine/animation/tweens.h"
#include "engine/base/text.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/scroll_bar.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/events/event_center.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/scene/transform_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/number_ex.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/config/item_data.h"
#include "game/data/config/role_data.h"
#include "game/data/config/skin_data.h"
#include "game/data/data_system.h"
#include "game/data/enums/pvp_enums.h"
#include "game/data/enums/screen_names.h"
#include "game/data/event_id.h"
#include "game/data/player/player_data.h"
#include "game/data/player/player_statistics_data.h"
#include "game/items/item_info.h"
#include "game/items/item_system.h"
#include "game/progression/player_system.h"
#include "game/progression/role/role_system.h"
#include "game/progression/role/skin.h"
#include "game/role/skills/role_skill.h"
#include "game/services/statistics_system.h"
#include "game/startup/audio_system.h"
#include "ui/character/backpack_cells.h"
#include "ui/character/ui_cache.h"
#include "ui/character/wz_message.h"
#include "ui/summary/summary_panel.h"

namespace Game::UI {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

// Played by OnMeleeBtn when the melee box is selected.
constexpr char kMeleeSound[] = "us_tanwu";
// Size of the selected melee box relative to its normal scale of 1, which MeleeCloseBtn restores.
constexpr float kMeleeScale = 1.1f;
constexpr float kScrollSeconds = 0.5f;
/// The sprint is this much faster than the run.
constexpr float kSuperRunFactor = 1.5f;
// These names are compared as text in SetFinallyText and ValueText, so they must match the names
// that RoleChangableProperty::Fields() reports. A renamed field would quietly lose its sprint
// calculation, cap suffix and unit.
constexpr char kSuperRunSpeed[] = "r_superRunSpeed";
constexpr char kRunSpeed[] = "r_runSpeed";

// IsKept compares whole parts, not leading letters: "r" matches "r_maxHp" but would not match a
// name whose first part merely starts with r.
constexpr std::array kKeptPrefixes = {"r", "DamageBoost", "DamageReduction"};
constexpr std::array kKeptSecondParts = {"weakDamage", "critProb", "critDamage"};

// Decides which figures get a row. A name needs an underscore, and either its first part or its
// second must be listed: "r_maxHp" passes by "r", "w_critProb" by "critProb", while a "w_" name
// with an unlisted second part is dropped. The result depends on the name alone, so the same
// figures are kept on each refresh.
bool IsKept(const std::string& name) {
    const std::vector<std::string> parts = Split(name, '_');
    if (parts.size() < 2) return false;
    return std::ranges::find(kKeptPrefixes, parts[0]) != kKeptPrefixes.end() ||
           std::ranges::find(kKeptSecondParts, parts[1]) != kKeptSecondParts.end();
}

// Marks a figure that has reached its cap by appending the localized suffix; the number itself
// stays as it was.
std::string MaxForm(const std::string& num) {
    return Format("{0}{1}", num, ToLocalizationText("is71"));
}

// The unit is a localization key, not literal text, and follows the number without a space.
std::string WithUnit(const std::string& num, const char* unitKey) {
    return Format("{0}{1}", num, ToLocalizationText(unitKey));
}

// Tells whether a figure is stored as a fraction and shown as a percentage. The "r_" and "w_" ones
// are listed by full name because those prefixes also cover plain numbers; the damage boosts and
// reductions qualify by their first part, so DamageReduction_Base does too.
bool IsPercent(const std::string& name) {
    static constexpr std::array kPercents = {"r_damageReduction", "r_skillCDReduction", "w_weakDamage", "w_critProb",
                                             "w_critDamage"};
    if (std::ranges::find(kPercents, name) != kPercents.end()) return true;
    const std::string head = Split(name, '_').front();
    return head == "DamageBoost" || head == "DamageReduction";
}

std::string PercentText(const std::string& name, const std::string& num) {
    const float scaled = ToFloat(num) * 100;
    // A value that is not finite shows as 0, because converting infinity or NaN to an integer has
    // no defined result.
    const int percent = std::isfinite(scaled) ? TypeCastEx::ToInt(static_cast<double>(scaled)) : 0;
    // The cap only adds the suffix and does not clamp. A cooldown reduction of "0.4" becomes 40
    // and gets it; "0.45" still reads 45%, also with the suffix. Critical chance and damage
    // reduction get it from 100 up, and other percentages never do.
    const bool isMax = (name == "r_skillCDReduction" && percent >= 40) ||
                       ((name == "w_critProb" || name == "r_damageReduction") && percent >= 100);
    if (isMax) return Format("{0}%{1}", percent, ToLocalizationText("is71"));
    return Format("{0}%", percent);
}

// Turns a figure's raw text into what its row shows, the first matching rule winning. Names are
// compared whole, so "r_armorRevert" does not catch "r_armorRevertDelay". A name without a rule
// shows its text unchanged.
std::string ValueText(const std::string& name, const std::string& num) {
    if (name == "r_maxHp" || name == "r_maxArmor") return std::to_string(ToIntDown(ToFloat(num)));
    // Caps outside PercentText are matched against the exact text, not by size: "99" gets the
    // suffix, while "98" or "100" is shown plain. A change in how the value is formatted, such as
    // "99.0", would stop the match.
    if (name == "r_bulletEnergyBatteryMaxCount" || name == "r_bulletRocketMaxCount") {
        return num == "99" ? MaxForm(num) : num;
    }
    if (name == "r_bulletNormalMaxCount" || name == "r_bulletShrapnelMaxCount") {
        return num == "999" ? MaxForm(num) : num;
    }
    if (name == "r_armorRevert" || name == "r_hpRevert") {
        // Cuts the fraction down to whole percent before adding the unit: "0.25" reads 25%
        // followed by the localized text.
        return Format("{0}%{1}", ToIntDown(ToFloat(num) * 100), ToLocalizationText("exw43"));
    }
    if (IsPercent(name)) return PercentText(name, num);
    if (name == kRunSpeed) return num == "9.6" ? MaxForm(num) : WithUnit(num, "exw42");
    // Matches the run's cap of 9.6 times the sprint factor of 1.5. Changing either the factor or
    // the run's cap means changing this text as well. At the cap the suffix replaces the unit.
    if (name == kSuperRunSpeed) return num == "14.4" ? MaxForm(num) : WithUnit(num, "exw42");
    if (name == "r_pickUpDistance") return num == "5" ? MaxForm(num) : WithUnit(num, "exw44");
    if (name == "r_armorRevertDelay") return WithUnit(num, "exw45");
    if (name == "r_executeDistance") return WithUnit(num, "exw44");
    if (name == "r_excuteSpeed") return FloatEx::ToFastString(ToFloat(num), 1);
    return num;
}

/// Each figure's name and value text, in declaration order; the base damage reduction, which is read from another
/// figure, comes last.
std::vector<std::pair<std::string, std::string>> FigureTexts(const RoleChangableProperty& figures) {
    std::vector<std::pair<std::string, std::string>> texts;
    for (const auto& field : RoleChangableProperty::Fields()) {
        // A field holds either a whole or a real member pointer, so IsInt() has to choose which
        // one is followed.
        const Value value = field.IsInt() ? Value(figures.*field.whole) : Value(figures.*field.real);
        texts.emplace_back(std::string(field.name), value.ToString());
    }
    // Added by hand because it is a method and not one of the listed fields.
    texts.emplace_back("DamageReduction_Base", Value(figures.DamageReduction_Base()).ToString());
    return texts;
}

// Accepts a missing text widget, so a layout may leave out counters. The 64-bit parameter lets
// counters of different integer widths share this helper.
void SetNumber(const Ref<Text>& text, std::int64_t value) {
    if (text) text->SetText(std::to_string(value));
}

}  // namespace

TORVEX_TYPE(PlayerSummary, Component, stageImage, stageName, stageLevelText, stageExpText, expBg, expImage, lockImage,
            scoreText, dnaText, meleeWeaponBox, meleeNameText, describeText, meleeBtn, meleeCloseBtn, closeBtn,
            closePopBtn, downBtn, skillBtn, verScor, playerSummaryTrans, skillInfoShow, playerEquipList, summaryPrefab,
            stageImageList, rankList);

// Connects the buttons once, when the component is created. Only skillBtn may be absent; the other
// buttons are used unchecked. The skill handler ignores the skill it is given and searches the
// stored list again through SetSkillIcon.
void PlayerSummary::OnCreated() {
    closeBtn->onClick.Add(Bind(this, &PlayerSummary::OnCloseBtn));
    for (const Ref<Button>& button : closePopBtn) {
        button->onClick.Add(Bind(this, &PlayerSummary::OnClosePopBtn));
    }
    meleeBtn->onClick.Add(Bind(this, &PlayerSummary::OnMeleeBtn));
    meleeCloseBtn->onClick.Add(Bind(this, &PlayerSummary::MeleeCloseBtn));
    downBtn->onClick.Add(Bind(this, &PlayerSummary::OnDownBtn));
    if (skillBtn) skillBtn->onClick.Add(Bind(this, &PlayerSummary::OnSkillBtn));
    RoleSystem::Instance().onRoleSkillEquip.Add(Bind(this, [this](const Ptr<RoleSkill>&) { SetSkillIcon(); }));
}

// Listens only while enabled, unlike the skill handler added in OnCreated. OnDisabled names the
// same event and method, so the two must be changed together.
void PlayerSummary::OnEnabled() {
    EventCenter::AddListener(EventType::UI, EventID::RolePropertyChanged,
                             Bind(this, &PlayerSummary::OnRolePropertyChanged));
}

void PlayerSummary::OnDisabled() {
    EventCenter::RemoveListener(EventType::UI, EventID::RolePropertyChanged,
                                Bind(this, &PlayerSummary::OnRolePropertyChanged));
}

// Ignores what changed and rebuilds all the figures, since one property can feed several rows, as
// the run speed does for the sprint.
void PlayerSummary::OnRolePropertyChanged(RolePropertyChangedType, const std::optional<RolePropertyChange>&,
                                          const CombatScoreChange&) {
    SetFinallyText();
}

// Entry point that brings the sheet up to date. It first clears the melee selection marks, then
// loads playerData before ShowText and roleSkills before SetSkillIcon, which depend on them.
void PlayerSummary::SummaryInit() {
    list = playerEquipList;
    Hide(meleeCloseBtn);
    if (meleeWeaponBox) Hide(meleeWeaponBox->curImage);

    playerData = PlayerSystem::Instance().playerData();
    roleSkills = RoleSystem::Instance().roleSkills;
    // The bonus is stored as a fraction: 0.125 is shown as 12.5%.
    dnaText->SetText(Format("{0}%", FloatEx::ToFastString(playerData->curBasePropertyEnhance * 100, 1)));
    playerSummary = this;

    ShowEquip();
    ShowText();
    SetFinallyText();
    SetSkillIcon();
    SetMeleeItem();
}

// Puts each equipped item in the first box with the same subTypeString. An item without such a box
// is skipped, and a box without an item is left as it is.
void PlayerSummary::ShowEquip() {
    for (const Ptr<IItemInfo>& equipped : RoleSystem::Instance().equippedItems) {
        const auto box = std::ranges::find_if(playerEquipList, [&](const Ref<PlayerEquipBox>& candidate) {
            return candidate->subTypeString == equipped->subTypeString();
        });
        if (box == playerEquipList.end()) continue;

        const Ptr<ItemData> row = ItemSystem::Instance().GetItemDataById(equipped->id);
        PlayerEquipBox& slot = **box;
        Show(slot.item);
        Show(slot.item->itemQualityImage);
        slot.item->ChangerImage(equipped->quality());
        slot.item->ShowEquip(equipped);
        // Set after the box's own ShowEquip, so the config icon has the last word. Without a
        // config row this assignment is skipped and the rest of the box is still filled.
        if (row) slot.item->itemIcon->sprite = UICache::GetSprite(row->icon);
        if (slot.isShow) Hide(slot.curImage);
        Hide(slot.bgIcon);
    }
}

// Draws rank, level, experience and combat score. It reads playerData, so SummaryInit must have
// set that first.
void PlayerSummary::ShowText() {
    const PlayerSystem& player = PlayerSystem::Instance();
    const int rank = static_cast<int>(playerData->curRank);
    const int maxLevel = player.GetMaxLevel(playerData->curRank);
    const Ptr<RoleUpgradData> level = DataSystem::GetConfigTable<RoleUpgradData>()->Where(
        [this](const RoleUpgradData& row) { return row.level == playerData->curLevel; });
    // A level without its row, or one that needs nothing, shows an empty bar instead of failing.
    const int needExp = level ? level->needExp : 0;

    // The rank indexes two separately filled lists, so each is checked against its own length. A
    // rank outside one gives an empty name or no emblem, without affecting the other.
    const bool hasRank = rank >= 0 && rank < static_cast<int>(rankList.size());
    stageName->SetText(hasRank ? ToLocalizationText(rankList[rank]) : std::string());
    const bool hasEmblem = rank >= 0 && rank < static_cast<int>(stageImageList.size());
    stageImage->sprite = hasEmblem ? UICache::GetSprite(stageImageList[rank]) : nullptr;

    stageLevelText->SetText(Format("{0}{1}", ToLocalizationText("is30"), playerData->curLevel));
    stageExpText->SetText(Format("{0}:{1}/{2}", ToLocalizationText("uit06"), playerData->curExp, needExp));
    // The cast keeps the division fractional: 50 of 200 fills 0.25 of the bar, where integers
    // would give 0. The clamp holds surplus experience, such as 250 of 200, at a full bar.
    expImage->fillAmount = needExp > 0 ? std::clamp(static_cast<float>(playerData->curExp) / needExp, 0.0f, 1.0f) : 0;
    // The lock appears at either limit: the highest level currently open, or the highest for the
    // player's rank.
    ShowIfOrHide(lockImage, playerData->curLevel == player.GetOpenMaxLevel() || playerData->curLevel == maxLevel);
    scoreText->SetText(FloatEx::ToFastString(RoleSystem::Instance().GetRoleCombatScore(), 1));
}

// Refreshes the figure rows. It reads the role's final properties straight from RoleSystem, so it
// does not need playerData and can also run from the property event.
void PlayerSummary::SetFinallyText() {
    std::vector<std::pair<std::string, std::string>> kept;
    std::string runSpeed;
    for (const auto& [name, value] : FigureTexts(RoleSystem::Instance().finallyProperty)) {
        if (!IsKept(name)) continue;
        kept.emplace_back(name, value);
        if (name == kRunSpeed) runSpeed = value;
    }
    // A second pass, so the sprint can be derived wherever the run speed stands in the field
    // order. The sprint's own stored value is discarded: a run of "9.6" gives 9.6 * 1.5, or
    // "14.4".
    for (auto& [name, value] : kept) {
        if (name == kSuperRunSpeed) value = FloatEx::ToFastString(ToFloat(runSpeed) * kSuperRunFactor, 1);
    }

    // The first call finds no rows and creates one per kept figure. Later calls keep the same
    // figures in the same order, so row i is simply refilled with figure i.
    if (playerSummaryPrefabs.size() < kept.size()) {
        for (const auto& [name, value] : kept) {
            const Ref<PlayerSummaryPrefab> row = PlayerSummaryPrefab::Allocate(summaryPrefab);
            row->SummaryPrefabTrans(playerSummaryTrans);
            row->SummaryPrefabInit(name, value);
            playerSummaryPrefabs.push_back(row);
        }
        return;
    }
    for (size_t i = 0; i < kept.size(); ++i) {
        playerSummaryPrefabs[i]->SummaryPrefabInit(kept[i].first, kept[i].second);
    }
}

// Only records the first equipped skill, or null when none is equipped; it changes no image. The
// search covers the list stored by SummaryInit.
void PlayerSummary::SetSkillIcon() {
    const auto equipped = std::ranges::find_if(roleSkills, [](const Ptr<RoleSkill>& one) { return one->isEquipment; });
    roleSkill = equipped == roleSkills.end() ? nullptr : *equipped;
}

void PlayerSummary::SetMeleeItem() {
    const int worn = PlayerSystem::Instance().curMeleeWeaponSkin();
    // Cleared before the search, so that an unknown skin id leaves null, which OnMeleeBtn checks,
    // instead of the previous skin.
    skin = nullptr;
    for (const Ptr<Skin>& candidate : Skin::GetSkins(SkinType::MeleeWeapon)) {
        if (candidate->skinData->ID == worn) {
            skin = candidate;
            break;
        }
    }
    // Without a matching skin or a box the texts and icon stay as they were. When only the box is
    // missing, the skin found is still kept.
    if (!skin || !meleeWeaponBox) return;

    const SkinData& row = *skin->skinData;
    meleeWeaponBox->item->itemIcon->sprite = UICache::GetSprite(row.icon);
    Show(meleeWeaponBox->item);
    meleeNameText->SetKey(row.name);
    describeText->SetKey(row.describe);
    meleeWeaponBox->item->ChangerImage(row.quality);
}

// Selects the melee box: enlarges it, shows its frame and reveals the button that undoes this.
// With no skin found it shows only a notice and changes nothing.
void PlayerSummary::OnMeleeBtn() {
    if (!skin) {
        WzMessage::ShowMsgById("extips43", 0.5f, NotifyType::Top, NotifySubType::Red);
        return;
    }
    AudioSystem::PlayAudio(kMeleeSound);
    meleeWeaponBox->Owner().SetLocalScale(Vector3(kMeleeScale, kMeleeScale, 0));
    Show(meleeCloseBtn);
    Show(meleeWeaponBox->curImage);
    meleeWeaponBox->selectId = -1;
    // Announces through the shared event that open pop-ups should close, just as the closing
    // buttons do.
    OnClosePopBtn();
}

// Reverses the scale and frame set by OnMeleeBtn; selectId stays at -1.
void PlayerSummary::MeleeCloseBtn() {
    Hide(meleeCloseBtn);
    if (!meleeWeaponBox) return;
    Hide(meleeWeaponBox->curImage);
    meleeWeaponBox->Owner().SetLocalScale(Vector3(1, 1, 0));
}

void PlayerSummary::OnSkillBtn() {
    UIMgr::Pop(PopPanel::Create(PopName::PopPlayerSkill).SetBlur(true), PopType::Now);
}

void PlayerSummary::OnCloseBtn() {
    Hide(skillInfoShow);
    Hide(closeBtn);
}

// Hides nothing itself; whoever listens to the event reacts.
void PlayerSummary::OnClosePopBtn() {
    EventCenter::SendEvent(EventType::UI, EventID::OnClosePopBtn);
}

// Slides the scroll bar from its current value to 0 over half a second; without a scroll bar the
// button does nothing.
void PlayerSummary::OnDownBtn() {
    if (!verScor) return;
    Tweens::Float(verScor->GetValue(), 0, kScrollSeconds,
                  Bind(this, [this](float value) { verScor->SetValue(value); }));
}

// Also hides the skill info and its close button, so that they are not still showing when the
// panel is opened again.
void PlayerSummary::OnParentPanelClose() {
    SubPanelView::OnParentPanelClose();
    Hide(closeBtn);
    Hide(skillInfoShow);
}

TORVEX_TYPE(PlayerSummaryPrefab, IPrefabPoolable, summaryImage, summaryNameText, summaryNumText);

// The name selects the prefab to draw from the pool; the sheet passes its summaryPrefab.
Ref<PlayerSummaryPrefab> PlayerSummaryPrefab::Allocate(const std::string& name) {
    return PoolableUtil::AllocatePrefab<PlayerSummaryPrefab>(name);
}

void PlayerSummaryPrefab::SummaryPrefabTrans(const Ref<SceneObject>& trans) {
    TransformEx::SetParentZero(&Owner(), trans);
}

// The figure's name serves three purposes: it picks the format, the icon sprite and the
// localization key of the label. Renaming a figure therefore also affects its assets and texts.
void PlayerSummaryPrefab::SummaryPrefabInit(const std::string& name, const std::string& num) {
    summaryNumText->SetText(ValueText(name, num));
    summaryImage->sprite = UICache::GetSprite(name);
    summaryNameText->SetKey(name);
    // These two figures still own a row but keep it hidden, so the sheet's row indexes continue to
    // match its figure list.
    ShowIfOrHide(&Owner(), name != "r_shootSpeed" && name != "DamageReduction_Base");
}

TORVEX_TYPE(PlayerDataStatistics, Component, bossChallengeCount, equipmentRecast, getVipRewardCount, getMonthCardCount,
            buyGiftCount, useADCardCount, savingPotOpenCount, monthSignCount, petIntensifySuccessCount,
            petIntensufyCount, onLineTime, fightTime, killAllMonsterCount, killAMonsterCount, killBMonsterCount,
            killCMonsterCount, killSMonsterCount, achieveMentCount, everyTestCount, conquerTaskCount, soulCount,
            goldCount, expCount, redMaterialCount, redArmorCoreCount, redWeaponCount, dealChestCount, towerSuccessCount,
            mainCount, executedKillCount, trapKillCount, headKillCount, spikeKillCount, continuousKillCount, petCount,
            petSeekCount, mithrilCount, redSkinCount, medalCount, divineSkillPoint, maxCupHistoryCount,
            maxWinStreakCount, rankText, winSeesionText, chestGetCountText);

// Copies the counters as they stand at the call; nothing here refreshes them later. Without
// statistics the texts keep their previous content.
void PlayerDataStatistics::Init() {
    playerStatisticsData = StatisticsSystem::Instance().playerStatisticsData();
    if (!playerStatisticsData) return;

    const PlayerStatisticsData& row = *playerStatisticsData;
    SetNumber(bossChallengeCount, row.bossChallengeCount);
    SetNumber(equipmentRecast, row.equipmentRecast);
    SetNumber(getVipRewardCount, row.getVipRewardCount);
    SetNumber(getMonthCardCount, row.getMonthCardCount);
    SetNumber(buyGiftCount, row.buyGiftCount);
    SetNumber(useADCardCount, row.useADCardCount);
    SetNumber(savingPotOpenCount, row.savingPotOpenCount);
    SetNumber(monthSignCount, row.monthSignCount);
    SetNumber(petIntensifySuccessCount, row.petIntensifySuccessCount);
    SetNumber(petIntensufyCount, row.petIntensufyCount);
    SetNumber(killAllMonsterCount, row.killMonsterCount);
    SetNumber(killAMonsterCount, row.killMonsterCountA);
    SetNumber(killBMonsterCount, row.killMonsterCountB);
    SetNumber(killCMonsterCount, row.killMonsterCountC);
    SetNumber(killSMonsterCount, row.killMonsterCountS);
    SetNumber(achieveMentCount, row.achievementCount);
    SetNumber(everyTestCount, row.everyDayTaskCount);
    SetNumber(conquerTaskCount, row.conquerTaskCount);
    SetNumber(soulCount, row.soulFragment);
    SetNumber(goldCount, row.demonGold);
    SetNumber(expCount, row.exp);
    SetNumber(redMaterialCount, row.redMaterialCount);
    SetNumber(redArmorCoreCount, row.redArmorCoreCount);
    SetNumber(redWeaponCount, row.redWeaponCount);
    SetNumber(dealChestCount, row.dealChestCount);
    SetNumber(towerSuccessCount, row.towerSuccessCount);
    SetNumber(mainCount, row.mainSuccessCount);
    SetNumber(executedKillCount, row.executedKillCount);
    SetNumber(trapKillCount, row.trapKillCount);
    SetNumber(headKillCount, row.headKillCount);
    SetNumber(spikeKillCount, row.spikeKillCount);
    SetNumber(continuousKillCount, row.continuousKillCount);
    SetNumber(petCount, row.petCount);
    SetNumber(petSeekCount, row.petSeekCount);
    SetNumber(mithrilCount, row.mithrilOre);
    SetNumber(redSkinCount, row.redSkinCount);
    SetNumber(medalCount, row.medal);
    SetNumber(divineSkillPoint, row.divineSkillPoint);
    SetNumber(maxCupHistoryCount, row.maxCupHistory);
    SetNumber(maxWinStreakCount, row.maxWinStreak);
    SetNumber(winSeesionText, row.winSeesion);
    SetNumber(chestGetCountText, row.chestGetCount);
    // The two times are shown as stored, without conversion, and use different localized unit
    // texts. Unlike the counters, these widgets and rankText must exist.
    onLineTime->SetText(Format("{0} {1}", row.gameTime, ToLocalizationText("exw36")));
    fightTime->SetText(Format("{0} {1}", row.fightTime, ToLocalizationText("exw38")));
    // A player who never played a match has rank 0, shown as the first.
    const PVPRank rank = row.rank == PVPRank{} ? PVPRank::R1 : row.rank;
    // The enumerator's name doubles as the localization key, so renaming a rank value also changes
    // the text looked up.
    rankText->SetKey(EnumName(rank));
}

}  // namespace Game::UI
