/*
 * Writes one skin into a block of widgets and opens the pop-ups behind two of its buttons. SetText
 * and SetSkinSkill are separate calls: the first remembers the skin and, through SetGift, its gift
 * item, while the second fills the skill line and remembers nothing. The skill and gift buttons
 * act later on what was remembered, so both calls should get the same skin. SetPlainText empties
 * that memory and hides the rows that depend on it. The card at the end is independent and takes a
 * role skill directly.
 */
#include "ui/summary/skin_detail.h"

#include <algorithm>

#include "engine/animation/tween_animation.h"
#include "engine/base/text.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/config/role_data.h"
#include "game/data/data_system.h"
#include "game/data/enums/hint.h"
#include "game/data/enums/screen_names.h"
#include "game/items/item_show.h"
#include "game/items/item_system.h"
#include "game/items/rewards/reward.h"
#include "game/progression/role/role_system.h"
#include "game/progression/role/skin.h"
#include "game/role/skills/role_skill.h"
#include "ui/character/ui_cache.h"
#include "ui/popups/skill_preview_popups.h"

namespace Game::UI {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::ShowIfOrHide;

// The two angles are 180 degrees apart, so opening or closing flips the arrow by half a turn.
constexpr float kDescOpenAngle = -45;
constexpr float kDescClosedAngle = 135;

void TurnArrow(const Ref<SceneObject>& arrow, float degrees) {
    if (arrow) arrow->SetLocalEulerAngles(Vector3(0, 0, degrees));
}

}  // namespace

TORVEX_TYPE(SkinDetail, Component, skinName, skinDesc, propets, nameTexts, countTexts, images, descBtn, descObj,
            descArrow, skinSkillBtn, skinSkill1, skinSkill2, skillCcircle, skinSkillName, skinSkillDesc, skillBg,
            skinSkillObj, dnaObj, skinDnaIcon, skinDnaDesc, dnaInfoBtn, moveAnimats);

// These three buttons are optional. CloseDesc brings the block, the arrow and the flag into
// agreement before the first press.
void SkinDetail::OnCreated() {
    if (descBtn) descBtn->onClick.Add(Bind(this, &SkinDetail::OnDescBtn));
    if (skinSkillBtn) skinSkillBtn->onClick.Add(Bind(this, &SkinDetail::OnSkillBtn));
    if (dnaInfoBtn) dnaInfoBtn->onClick.Add(Bind(this, &SkinDetail::OnDnaInfoBtn));
    CloseDesc();
}

std::string SkinDetail::NameOf(const Skin& shown) {
    const std::string name = ToLocalizationText(shown.skinData->name);
    return shown.enhanceLevel > 0 ? Format("{0}+{1}", name, shown.enhanceLevel) : name;
}

// A null skin is remembered, which makes the skill button do nothing, but the widgets keep their
// last contents.
void SkinDetail::SetText(const Ptr<Skin>& shown) {
    skin = shown;
    if (!shown) return;
    skinName->SetText(NameOf(*shown));
    skinName->color = ItemSystem::GetColorByQuality(shown->skinData->quality);
    skinDesc->SetText(ToLocalizationText(shown->skinData->describe));
    SetProperties(*shown);
    for (const Ref<TweenAnimation>& animation : moveAnimats)
        animation->Restart();
    SetGift(*shown);
}

// Takes localization keys, not finished text. Clearing skin and itemData along with hiding the
// rows keeps a later press from opening a pop-up for the skin shown before.
void SkinDetail::SetPlainText(const std::string& name, const std::string& describe, Color color) {
    skin = nullptr;
    skinName->SetText(ToLocalizationText(name));
    skinName->color = color;
    skinDesc->SetText(ToLocalizationText(describe));
    for (const Ref<SceneObject>& row : propets)
        Hide(row);
    Hide(dnaObj);
    Hide(skinSkillObj);
    Hide(skillBg);
    Hide(skinSkillBtn);
    itemData = nullptr;
}

// The bonuses come from the config row for this skin id and exact level, as entries parted by '@',
// each a key and a value parted by '|'. With three rows, "atk|5@hp|20" fills the first two and
// hides the third; entries beyond the last row are dropped, and a missing config row hides them
// all.
void SkinDetail::SetProperties(const Skin& shown) {
    const int id = shown.skinData->ID;
    const int level = shown.enhanceLevel;
    const Ptr<SkinEnhanceData> row = DataSystem::GetConfigTable<SkinEnhanceData>()->Where(
        [&](const SkinEnhanceData& data) { return data.skinId == id && data.level == level; });
    std::vector<std::string> entries;
    if (row && !row->propertyConfigOnUI.empty()) entries = Split(row->propertyConfigOnUI, '@');
    for (std::size_t i = 0; i < propets.size(); ++i) {
        const std::vector<std::string> parts = i < entries.size() ? Split(entries[i], '|') : std::vector<std::string>{};
        const bool shows = parts.size() >= 2;
        ShowIfOrHide(propets[i], shows);
        if (!shows) continue;
        // The key gives both the label and the sprite. Each widget list may be shorter than
        // propets, hence the separate bounds checks.
        if (i < nameTexts.size()) nameTexts[i]->SetText(ToLocalizationText(parts[0]));
        if (i < countTexts.size()) countTexts[i]->SetText(parts[1]);
        if (i < images.size()) images[i]->sprite = UICache::GetSprite(parts[0]);
    }
}

void SkinDetail::SetGift(const Skin& shown) {
    // Cleared first, so a skin without a gift doesn't keep the item of the one before.
    itemData = nullptr;
    if (shown.skinData->giftItem >= 1) {
        if (const Ptr<Reward> gift = Reward::CreateReward(shown.skinData->giftItem, RewardFrom::Other)) {
            // Stops at the first consumable row that yields an item; a consumable row of another
            // type leaves itemData null and the search goes on.
            for (const Ptr<ItemShow>& row : gift->GetAllItemShow()) {
                if (row->itemShowType != ItemShowType::Consumables) continue;
                if (const auto item = row.As<ItemShow_Item>()) itemData = item->itemInfo;
                if (itemData) break;
            }
        }
    }
    ShowIfOrHide(dnaObj, static_cast<bool>(itemData));
    if (!itemData) return;
    skinDnaIcon->sprite = UICache::GetSprite(itemData->icon());
    skinDnaDesc->SetText(ToLocalizationText(shown.skinData->giftDesc));
}

// Null when the skin names no skill (id 0) or roleSkills has no entry with that id; entries
// without skillData are passed over.
Ptr<RoleSkill> SkinDetail::SkillOf(const Skin& shown) {
    const int id = shown.skinData->skinSkillId;
    if (id == 0) return nullptr;
    const std::vector<Ptr<RoleSkill>>& skills = RoleSystem::Instance().roleSkills;
    const auto found = std::ranges::find_if(
        skills, [id](const Ptr<RoleSkill>& skill) { return skill->skillData && skill->skillData->ID == id; });
    return found == skills.end() ? nullptr : *found;
}

void SkinDetail::SetSkinSkill(const Ptr<Skin>& shown) {
    Hide(skinSkillObj);
    const Ptr<RoleSkill> skill = shown ? SkillOf(*shown) : nullptr;
    ShowIfOrHide(skinSkillBtn, static_cast<bool>(skill));
    ShowIfOrHide(skillBg, static_cast<bool>(skill));
    if (!skill) return;
    const Ptr<Sprite> icon = UICache::GetSprite(skill->skillData->icon);
    if (skinSkill1) skinSkill1->sprite = icon;
    if (skinSkill2) skinSkill2->sprite = icon;
    if (skillCcircle) skillCcircle->color = ItemSystem::GetColorByQuality(shown->skinData->quality);
    skinSkillName->SetText(ToLocalizationText(skill->skillData->name));
    if (!skinSkillDesc) return;
    const std::string values = skill->skillUpgradData ? skill->skillUpgradData->describeValue : std::string();
    skinSkillDesc->SetText(PopSkillPreview::Describe(ToLocalizationText(skill->skillData->describe), values));
}

// Resets the flag along with the widgets, so the next press opens the block.
void SkinDetail::CloseDesc() {
    isShowDesc = false;
    Hide(descObj);
    TurnArrow(descArrow, kDescClosedAngle);
}

void SkinDetail::OnDescBtn() {
    isShowDesc = !isShowDesc;
    ShowIfOrHide(descObj, isShowDesc);
    TurnArrow(descArrow, isShowDesc ? kDescOpenAngle : kDescClosedAngle);
}

void SkinDetail::OnSkillBtn() {
    if (!skin) return;
    UIMgr::Pop(PopPanel::Create(PopName::PopSkillPreview, {skin->skinData}).SetBlur(true), PopType::Now);
}

void SkinDetail::OnDnaInfoBtn() {
    if (!itemData) return;
    UIMgr::Pop(PopPanel::Create(PopName::PopItemBaseInfo, {Value(), itemData, Hint::Setting}), PopType::Now);
}

TORVEX_TYPE(SkillInfoShow, Component, skillImage, skillName, skillBasicInfoText, arg1, arg2);

// Without a skill or its data the card keeps its contents and its visibility, since it is
// activated only after the check.
void SkillInfoShow::SkillInfo(const Ptr<RoleSkill>& roleSkill) {
    if (!roleSkill || !roleSkill->skillData) return;
    Owner().SetActive(true);
    skillImage->sprite = UICache::GetSprite(roleSkill->skillData->icon);
    skillName->SetText(ToLocalizationText(roleSkill->skillData->name));
    skillBasicInfoText->SetText(ToLocalizationTextFormat(roleSkill->skillData->describe, arg1, arg2));
}

}  // namespace Game::UI
