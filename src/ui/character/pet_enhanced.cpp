/*
 * Runs the view where a pet's passive skill is enhanced: it shows the current and next level, the
 * success rate and the price, makes an attempt and plays its outcome. Init takes the pet and fills
 * the view; each press then goes through OnUpBtn, which hands the attempt to the pet and, unless
 * the pet was already at its top level, redraws from the pet's changed data. SetText picks the
 * configuration row of the step and SetItem lists that row's items, so SetText has to run first.
 * The result also reaches the left pane, the pet's card and the 3D model on show.
 */
#include "ui/character/pet_enhanced.h"

#include "engine/animation/tween_animation.h"
#include "engine/base/text.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/number_ex.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/time_task.h"
#include "framework/ui/guide/guide_mgr.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/config/common_data.h"
#include "game/data/data_system.h"
#include "game/data/enums/hint.h"
#include "game/data/enums/screen_names.h"
#include "game/data/enums/shop_enums.h"
#include "game/items/backpack/backpack_system.h"
#include "game/items/item_info.h"
#include "game/items/item_system.h"
#include "game/items/need_consumed_items.h"
#include "game/pets/pet.h"
#include "game/pets/pet_system.h"
#include "game/pets/pet_texts.h"
#include "game/progression/player_system.h"
#include "game/progression/role/role_system.h"
#include "game/role/skills/role_skill.h"
#include "game/startup/audio_system.h"
#include "game/startup/common_system.h"
#include "ui/character/left_pet_info_show.h"
#include "ui/character/pet_panel.h"
#include "ui/character/pet_prefab.h"
#include "ui/character/pet_role_skill.h"
#include "ui/character/ui_cache.h"
#include "ui/character/wz_message.h"
#include "ui/lobby/lobby_ui.h"
#include "ui/showcase/ui3d_show_pet_system.h"

namespace Game::UI {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

// Until this guide is done, the first attempt after opening is displayed as costing nothing.
constexpr int kIntensifyGuide = 2201;
// Added to a result to get its text key: 0 gives "uip81" and 5 gives "uip86".
constexpr int kToastBase = 81;
constexpr float kSuccessEffectSeconds = 0.8f;
constexpr float kFailEffectSeconds = 1.2f;
constexpr float kModelEffectSeconds = 5;
constexpr char kSuccessSound[] = "us_useDNA";
constexpr char kDropSound[] = "us_chongwu_shibai";

// The results of an attempt.
constexpr int kSuccess = 0;
// The one result that leaves the view as it is, without redrawing it.
constexpr int kAtMax = 1;
// Gets no toast; a pop-up panel opens instead.
constexpr int kGoldShort = 2;
constexpr int kFailedKept = 4;
constexpr int kFailedDropped = 5;

void SetTextOf(const Ref<Text>& text, std::string value) {
    if (text) text->SetText(std::move(value));
}

/// Frame `slot` of `frames` takes the sprite of the quality.
void SetFrame(const std::vector<Ref<Image>>& frames, const std::vector<std::string>& sprites, std::size_t slot,
              Quality quality) {
    // The quality serves directly as an index into the sprites; one outside the list leaves the
    // frame unchanged.
    const auto index = static_cast<std::size_t>(quality);
    if (slot >= frames.size() || !frames[slot] || index >= sprites.size()) return;
    if (const Ptr<Sprite> sprite = UICache::GetSprite(sprites[index])) frames[slot]->sprite = sprite;
}

Ptr<PetIntensifyData> StepOf(int petId, int level) {
    return DataSystem::GetConfigTable<PetIntensifyData>()->Where(
        [petId, level](const PetIntensifyData& row) { return row.petId == petId && row.level == level; });
}

}  // namespace

TORVEX_TYPE(Pet_PetEnhanced, Component, petSkillQualitys, roleSkillIcon, roleSkillName, curlevel, nextLevel, desc1,
            desc2, successRate, failText, goldText, soulText, levelText, maxText, maxLevelIcon, skillUpEffect,
            skillFillEffect3, notMax, haveTexts, needtexts, needObjects, itemIcons, finishColor, defoColor, soulBtn,
            upBtn, closeBtn, btnGreen, btnBlue, enterDesc, enterLevel1, enterLevel2, enterdesc2, skillUpEffect2,
            enterObjs, upObjs, tweens, qualityIcons, qualityIcons2, qualitySprs1, qualitySprs2);

void Pet_PetEnhanced::OnCreated() {
    upBtn->onClick.Add(Bind(this, [this] { OnUpBtn(true); }));
    soulBtn->onClick.Add(Bind(this, [this] { OnUpBtn(false); }));
    closeBtn->onClick.Add(Bind(this, &Pet_PetEnhanced::OnCloseBtn));
    btnGreen->onClick.Add(Bind(this, [this] { OnOpenPopBtn(0); }));
    btnBlue->onClick.Add(Bind(this, [this] { OnOpenPopBtn(1); }));
}

// The pet, the panel and the zeroed count must be set before the texts are filled, because SetText
// and SetItem read all three.
void Pet_PetEnhanced::Init(Ptr<Pet> enhanced, Ref<PetPanelView> petPanelView) {
    pet = std::move(enhanced);
    panelView = petPanelView;
    upCount = 0;
    infos.clear();
    SetText();
    SetItem();
    ShowLayout(false);
    Show(&Owner());
}

// The two groups are exclusive: one holds the layout before an attempt, the other the layout after
// a success.
void Pet_PetEnhanced::ShowLayout(bool isAfterSuccess) const {
    for (const Ref<SceneObject>& object : enterObjs) {
        ShowIfOrHide(object, !isAfterSuccess);
    }
    for (const Ref<SceneObject>& object : upObjs) {
        ShowIfOrHide(object, isAfterSuccess);
    }
}

// Affects only the numbers displayed here. OnUpBtn raises the count, so the redraw after an
// attempt already shows the real cost.
bool Pet_PetEnhanced::IsFreeStep() const {
    return !GuideMgr::IsGuideDone(kIntensifyGuide) && upCount == 0;
}

void Pet_PetEnhanced::SetText() {
    const PetData& kind = *pet->petInfo->basicData;
    const int level = pet->petInfo->playerPetData->intensifyLevel;
    const Ptr<RoleSkill> roleSkill = PetRoleSkill::Of(*pet);
    skillData = roleSkill ? roleSkill->skillData : nullptr;
    pid = StepOf(kind.ID, level + 1);
    // At the top level there is no row for the next step, so the current level's row stands in.
    // Both can be missing, which is why later uses of pid test it.
    if (!pid) pid = StepOf(kind.ID, level);

    const int threshold = CommonSystem::Instance().commonData->petIntensifyFaildCount;
    const int failures = PlayerSystem::Instance().playerData()->petIntensifyFaildCount;
    // When the failure count equals the threshold, the next attempt is shown as certain. With a
    // threshold of 10, 10 failures show "100%" and "10/10", while 9 failures and a row rate of 0.5
    // show "50%" and "9/10".
    const float chance = failures == threshold ? 100 : (pid ? pid->successRate * 100 : 0);
    SetTextOf(successRate, Format("{0}%", chance));
    SetTextOf(failText, ToLocalizationTextFormat("uip98", threshold, Format("{0}/{1}", failures, threshold)));

    if (skillData) {
        if (const Ptr<Sprite> icon = UICache::GetSprite(skillData->icon); icon && roleSkillIcon)
            roleSkillIcon->sprite = icon;
        SetTextOf(roleSkillName, ToLocalizationText(skillData->name));
    }
    const Color frame = panelView ? panelView->QualityColor(static_cast<int>(kind.quality)) : Color(1, 1, 1, 1);
    for (const Ref<Image>& image : petSkillQualitys) {
        if (image) image->color = frame;
    }
    SetTextOf(curlevel, Format("+{0}", level));
    SetTextOf(enterLevel1, Format("+{0}", level));
    // A pet without a role skill counts as being at its top level. OnUpBtn reads this field after
    // the redraw to choose the layout.
    maxLevel = roleSkill ? RoleSystem::Instance().GetMaxRolePassiveSkillLevel(*roleSkill) : level;
    const bool isMax = level == maxLevel;
    // At the top level the next-level texts are not rewritten, since there is no next level to
    // name.
    if (!isMax) {
        SetTextOf(nextLevel, std::to_string(level + 1));
        SetTextOf(enterLevel2, std::to_string(level + 1));
    }
    ShowIfOrHide(maxLevelIcon, isMax);
    ShowIfOrHide(soulBtn, !isMax);
    if (const Ptr<RoleSkillUpgradData> row = PetRoleSkill::UpgradeAt(*pet, level)) {
        SetTextOf(desc1, SetDesc(*row));
        SetTextOf(enterDesc, SetDesc(*row));
    }
    if (isMax) {
        SetTextOf(desc2, skillData ? ToLocalizationText(skillData->describe2) : "");
        // The same key that an attempt at the top level toasts: 1 + 81.
        SetTextOf(enterdesc2, ToLocalizationText("uip82"));
    } else if (const Ptr<RoleSkillUpgradData> row = PetRoleSkill::UpgradeAt(*pet, level + 1)) {
        SetTextOf(desc2, SetDesc(*row));
        SetTextOf(enterdesc2, SetDesc(*row));
    }
    ShowIfOrHide(levelText, !isMax);
    ShowIfOrHide(enterLevel2, !isMax);
    ShowIfOrHide(notMax, !isMax);
    ShowIfOrHide(maxText, isMax);

    const Ptr<NeedConsumedItems> cost = PetSystem::Instance().GetNeedConsumedItems(*pet);
    // A missing cost is displayed as 0, just like the guide's free step.
    const bool isFree = IsFreeStep() || !cost;
    SetTextOf(goldText, std::to_string(isFree ? 0 : cost->gold));
    SetTextOf(soulText, std::to_string(isFree ? 0 : cost->soul));
}

std::string Pet_PetEnhanced::SetDesc(const RoleSkillUpgradData& skilUpdata) const {
    return PetTexts::SkillDescribe(*pet, skilUpdata, PetTexts::SkillValues::Column);
}

void Pet_PetEnhanced::SetItem() {
    infos.clear();
    // Entries are separated by '|' and each is an item id and a count joined by '_'. "7_5|8_3"
    // fills slot 0 with item 7, needing 5, and slot 1 with item 8, needing 3; further slots are
    // hidden.
    const std::vector<std::string> entries = pid ? Split(pid->costItems, '|') : std::vector<std::string>{};
    for (std::size_t i = 0; i < needObjects.size(); ++i) {
        const bool hasEntry = i < entries.size() && !entries[i].empty();
        ShowIfOrHide(needObjects[i], hasEntry);
        if (!hasEntry) continue;
        const std::vector<std::string> parts = Split(entries[i], '_');
        const int id = TypeCastEx::ToInt(parts.at(0));
        // The need is 0 on the free step and for an entry that gives no count.
        const int need = IsFreeStep() || parts.size() < 2 ? 0 : TypeCastEx::ToInt(parts[1]);
        const int held = BackPackSystem::Instance().GetItemCountById(id);
        const Ptr<IItemInfo> item = ItemSystem::Instance().CreateItemInfo(id);
        if (!item) continue;
        if (i < itemIcons.size() && itemIcons[i]) {
            if (const Ptr<Sprite> icon = UICache::GetSprite(item->icon())) itemIcons[i]->sprite = icon;
            itemIcons[i]->color = ItemSystem::GetColorByQuality(item->quality());
        }
        SetFrame(qualityIcons, qualitySprs1, i, item->quality());
        SetFrame(qualityIcons2, qualitySprs2, i, item->quality());
        if (i < needtexts.size()) SetTextOf(needtexts[i], Format("/{0}", need));
        // The held count has its own text, apart from the "/5" of the need, so that it alone takes
        // the colour. A need of 0 is met even when none are held.
        if (i < haveTexts.size() && haveTexts[i]) {
            haveTexts[i]->SetText(std::to_string(held));
            haveTexts[i]->color = held >= need ? finishColor : defoColor;
        }
        infos.push_back(item);
    }
}

void Pet_PetEnhanced::OnUpBtn(bool isCostGold) {
    const int result = pet->TryIntensify(isCostGold);
    // Counted whatever the result, and before the redraw below, because IsFreeStep depends on it.
    ++upCount;
    const std::string key = Format("uip{0}", result + kToastBase);
    if (result == kSuccess) {
        LobbyUI::Toast(key, NotifySubType::Blue);
    } else if (result != kGoldShort) {
        LobbyUI::Toast(key);
    }

    if (result != kAtMax) {
        // Brings pid and maxLevel up to date for SetItem and for the layout choice after a
        // success.
        SetText();
        SetItem();
        const Ref<UI3DPet> model = UI3DShowPetSystem::Instance().curLeft3DPet;
        if (result == kSuccess) {
            AudioSystem::PlayAudio(kSuccessSound);
            if (model) Show(model->enhancedSuccess);
            // At the top there is no next step to celebrate, so the view goes back to its first layout.
            ShowLayout(pet->petInfo->playerPetData->intensifyLevel != maxLevel);
            for (const Ref<TweenAnimation>& tween : tweens) {
                if (tween) tween->Restart();
            }
            ShowEffectFor({skillUpEffect, skillUpEffect2}, kSuccessEffectSeconds);
        }
        // Both kinds of failure share the view's effect further down, but only a drop in level
        // adds the sound and the effect on the model.
        if (result == kFailedDropped) {
            AudioSystem::PlayAudio(kDropSound);
            if (model) Show(model->enhancedfail);
        }
        if ((result == kSuccess || result == kFailedDropped) && model) {
            // The earlier countdown must end, or it would hide the new effect too soon: with
            // attempts at 0 and 3 seconds, the effect should last until 8, not 5.
            if (modelEffectTask_) modelEffectTask_->Stop();
            modelEffectTask_ = TimeTask::Allocate(kModelEffectSeconds, 1);
            // The listener keeps the model of this attempt, so the right effects are hidden even
            // if another pet is on show by then.
            modelEffectTask_
                ->AddEndListener(Bind(this,
                                      [model] {
                                          Hide(model->enhancedSuccess);
                                          Hide(model->enhancedfail);
                                      }))
                .Start();
        }
        if (result == kFailedKept || result == kFailedDropped) ShowEffectFor({skillFillEffect3}, kFailEffectSeconds);
        const int level = pet->petInfo->playerPetData->intensifyLevel;
        const Ref<LeftPetInfoShow> column = panelView ? panelView->Widgets().leftPetInfo : nullptr;
        const Ptr<RoleSkillUpgradData> row = PetRoleSkill::UpgradeAt(*pet, level);
        // The left pane describes the skill at the current level, which a success or a drop has
        // just changed.
        if (column && row) column->SetDesc(*row);
        if (result == kGoldShort) UIMgr::Pop(PopPanel::Create(PopName::PopAD, {ADType::AD_NeedGold}), PopType::Now);
    }

    if (!panelView) return;
    // The card's name carries the level, as in "+3 Name", so it is rewritten after every attempt,
    // whatever the result.
    for (const Ref<PetPrefab>& card : panelView->PetPrefabs()) {
        if (!card || card->petItem != pet) continue;
        card->petName->SetText(
            Format("+{0} {1}", pet->petInfo->playerPetData->intensifyLevel, PetTexts::StoredName(*pet)));
    }
}

void Pet_PetEnhanced::ShowEffectFor(std::vector<Ref<SceneObject>> effects, float seconds) {
    if (timeTask_) timeTask_->Stop();
    for (const Ref<SceneObject>& effect : effects) {
        Show(effect);
    }
    // The listener holds its own copy of the list, since the countdown outlives this call.
    timeTask_ = TimeTask::Allocate(seconds, 1);
    timeTask_
        ->AddEndListener(Bind(this,
                              [effects] {
                                  for (const Ref<SceneObject>& effect : effects) {
                                      Hide(effect);
                                  }
                              }))
        .Start();
}

void Pet_PetEnhanced::OnOpenPopBtn(int index) {
    // An index beyond the listed items does nothing, as when a step needs one item and the second
    // button is pressed.
    if (index < 0 || index >= static_cast<int>(infos.size())) return;
    UIMgr::Pop(PopPanel::Create(PopName::PopItemBaseInfo,
                                {Value(), infos[static_cast<std::size_t>(index)], Hint::PlayerUpGrade}),
               PopType::Now);
}

void Pet_PetEnhanced::OnCloseBtn() {
    Hide(&Owner());
    // Sends the panel back to its "pets" view. Without a panel, only this view is hidden.
    if (panelView) panelView->SetInfoShow("pets");
    if (timeTask_) timeTask_->Stop();
    for (const Ref<SceneObject>& object : upObjs) {
        Hide(object);
    }
}

void Pet_PetEnhanced::OnParentPanelClose() {
    SubPanelView::OnParentPanelClose();
    // The model belongs to the 3D pet system, so its effects are switched off here directly, ahead
    // of their own countdown.
    if (const Ref<UI3DPet> model = UI3DShowPetSystem::Instance().curLeft3DPet) {
        Hide(model->enhancedSuccess);
        Hide(model->enhancedfail);
    }
    Hide(&Owner());
    if (timeTask_) timeTask_->Stop();
    for (const Ref<SceneObject>& object : upObjs) {
        Hide(object);
    }
}

}  // namespace Game::UI
