/*
 * Computes the role's final figures by summing separate layers over a growth base, then cutting
 * the total to configured caps. UpdateProperty() is the main path: it rebuilds the layer named by
 * the change type, sums again, compares the result with the previous total, sends the UI event and
 * stores the combat score. Layers that take percentages are built from growBasicProperty, so the
 * growth base has to be ready before them. Init() relies on that order, and pet and divine-skill
 * events feed later changes in.
 */
#include "game/progression/role/role_system.h"

#include "framework/core/events/event_center.h"
#include "framework/core/log/game_log.h"
#include "framework/core/text/type_cast_ex.h"
#include "game/data/data_system.h"
#include "game/data/event_id.h"
#include "game/data/player_tag_system.h"
#include "game/items/equipment/equipment_info.h"
#include "game/pets/pet_system.h"
#include "game/progression/player_system.h"
#include "game/progression/role/role_garnisher.h"
#include "game/progression/role/skin.h"
#include "game/role/divine_skill_system.h"
#include "game/role/entries/entry_system.h"
#include "game/services/rank_list_system.h"

namespace Game {
namespace {

template <class Layer>
Layer SkinLayer(const RoleChangableProperty& growBasicProperty, int skinId) {
    // A skin id that is not in the catalogue counts as enhancement level 0.
    const Ptr<Skin> skin = Skin::GetSkin(skinId);
    return Layer().InitProperty(growBasicProperty, skinId, skin ? skin->enhanceLevel : 0);
}

void StoreTotalCombatScore(const CombatScoreChange& score) {
    PlayerSystem& player = PlayerSystem::Instance();
    // Compares with the stored total and not with score.before: when UpdateProperty() gets no
    // earlier score, before equals after, and a real change would be missed. An equal total causes
    // no upload and no tag.
    if (score.after == player.TotalCombatScore()) return;

    player.SetTotalCombatScore(score.after);
    RankListSystem::Instance().TryUploadPlayerInfo2ServerOnCombatChanged();
    PlayerTagSystem::Instance().PostPlayerTag(
        {PlayerTagDataObject::NewOne(PlayerTagField::combat, {score.before, score.after})});
}

}  // namespace

Ptr<AsyncProcess> RoleSystem::Init(Ptr<AsyncProcess> process) {
    process->SetCompelete(false);
    // Skins come first because the skin layers below read their enhancement levels from the skin
    // catalogue.
    Skin::Init(DataSystem::GetConfigTable<SkinData>()->All());

    basicData = DataSystem::GetConfigTable<RoleData>()->First();
    basicProperty.InitProperty(*basicData);
    RebuildGrowth();
    // Items must be loaded before SumLayers(), which adds up the armour cores among them.
    LoadEquippedItems();
    RebuildLayer(RolePropertyChangedType::Skin);
    RebuildLayer(RolePropertyChangedType::MeleeSkin);
    // These two join later, when their skills are known.
    passiveSkillProperty.Reset();
    divineSkillProperty.Reset();
    SumLayers();

    // Comes after SumLayers() because equipping the saved passive skill calls UpdateProperty(),
    // which takes the current finallyProperty as the figures before the change.
    LoadRoleSkills();
    RoleGarnisher::Init();
    Subscribe();
    process->SetCompelete(true);
    return process;
}

Ptr<AsyncProcess> RoleSystem::InitFinally(Ptr<AsyncProcess> process) {
    process->SetCompelete(false);
    if (const Ptr<Pet> pet = PetSystem::Instance().curBattlePet) UpdateActiveSkill(*pet);
    TryUpdateSkinSkill();
    process->SetCompelete(true);
    return process;
}

void RoleSystem::Subscribe() {
    // The flag is set on the first call, so running Init() again does not register the handlers
    // twice.
    if (std::exchange(isSubscribed_, true)) return;

    PetSystem::Instance().onPetIntensifyLevelChanged.Add(Bind(this, &RoleSystem::OnPetIntensifyLevelChanged));
    PetSystem::Instance().onPetInBattleChanged.Add(Bind(this, &RoleSystem::OnPetInBattleChanged));
    EventCenter::AddListener(EventType::Battle, EventID::DivineSkillSystem,
                             Bind(this, &RoleSystem::OnDivineSkillSystem));
    EventCenter::AddListener(EventType::Battle, EventID::DivineSkillLevelChanged,
                             Bind(this, &RoleSystem::OnDivineSkillLevelUp));
}

std::optional<RolePropertyChange> RoleSystem::UpdateProperty(RolePropertyChangedType changedType,
                                                             std::optional<float> scoreBefore) {
    std::optional<RolePropertyChange> change;
    // For a type without a layer the sum is skipped and `change` stays empty, yet the event is
    // still sent and the score still stored.
    if (RebuildLayer(changedType)) {
        // Copied first, because SumLayers() overwrites finallyProperty.
        const RoleChangableProperty last = finallyProperty;
        SumLayers();
        change = GetChangeProperty(last, finallyProperty);
    }

    const float scoreNow = GetRoleCombatScore();
    // The current score already includes the change, so the earlier one can only come from the
    // caller. With 1200 passed in and 1350 now, the event carries 1200 and 1350; with nothing
    // passed in, it carries 1350 twice.
    const CombatScoreChange score{scoreBefore.value_or(scoreNow), scoreNow};
    GameLog::LogFormat("角色系统--->>>角色属性发生了变化，更新最终属性,变化源：{0},属性变化前战力={1},变化后战力={2}",
                       changedType, score.before, score.after);
    EventCenter::SendEvent(EventType::UI, EventID::RolePropertyChanged, changedType, change, score);
    StoreTotalCombatScore(score);
    return change;
}

bool RoleSystem::RebuildLayer(RolePropertyChangedType changedType) {
    const PlayerSystem& player = PlayerSystem::Instance();
    switch (changedType) {
        case RolePropertyChangedType::LevelUp:
        case RolePropertyChangedType::RankUp:
        case RolePropertyChangedType::RankUpCompensate:
        case RolePropertyChangedType::DNA:
            RebuildGrowth();
            return true;
        case RolePropertyChangedType::Skin:
            roleSkinProperty = SkinLayer<RoleSkinProperty>(growBasicProperty, player.curSkin());
            return true;
        case RolePropertyChangedType::MeleeSkin:
            roleMeleeWeaponSkinProperty =
                SkinLayer<RoleMeleeWeaponSkinProperty>(growBasicProperty, player.curMeleeWeaponSkin());
            return true;
        case RolePropertyChangedType::PassiveSkill: {
            // With no skill equipped, or one that is not passive, the layer becomes an empty
            // property set, which removes the former skill's share.
            const auto skill = curPassiveSkill.As<RoleSkill_Passive>();
            passiveSkillProperty =
                skill ? RoleChangableProperty::Copy(skill->entryProperty()) : RoleChangableProperty();
            return true;
        }
        case RolePropertyChangedType::DivineSkill:
            RebuildDivineLayer();
            return true;
        // Nothing is rebuilt here, but true is still needed: it makes UpdateProperty() call
        // SumLayers(), which reads the cores anew.
        case RolePropertyChangedType::Equipment:
        case RolePropertyChangedType::ArmorEntryRandom:
        case RolePropertyChangedType::EquipmentEnhance:
            // The armour cores keep their own layers.
            return true;
        case RolePropertyChangedType::Base:
        case RolePropertyChangedType::SkinEnhance:
            break;
    }
    return false;
}

void RoleSystem::RebuildGrowth() {
    levelUpProperty.UpdateProperty();
    rankUpProperty.UpdateProperty();
    // Both growth parts must be updated before this sum, and the DNA layer built after it. Base
    // 100, level 20 and rank 30 give 150, and DNA then starts from 150.
    growBasicProperty = basicProperty.Add(levelUpProperty).Add(rankUpProperty);
    dnaProperty.InitProperty(growBasicProperty);
}

void RoleSystem::RebuildDivineLayer() {
    // Without the reset, each rebuild would add the entries on top of the previous ones.
    divineSkillProperty.Reset();
    for (const int id : DivineSkillSystem::Instance().entryList) {
        const auto entry = EntrySystem::Instance().CreateEntryById(id, EntryGroupType::Function, growBasicProperty);
        divineSkillProperty = divineSkillProperty.Add(entry->entryProperty);
    }
}

/// The sum is always made afresh, so neither rounding nor what the caps cut can build up over many changes.
void RoleSystem::SumLayers() {
    finallyProperty = growBasicProperty.Add(dnaProperty)
                          .Add(armorCoresProperty())
                          .Add(roleSkinProperty)
                          .Add(roleMeleeWeaponSkinProperty)
                          .Add(passiveSkillProperty)
                          .Add(divineSkillProperty);
    // The caps apply to the total, so a single layer may exceed one.
    CheckSetPropertyLimit(finallyProperty);
}

// Refreshes the figures quietly: unlike a level-up, it sends no RolePropertyChanged event and does
// not store the score.
void RoleSystem::OnDivineSkillSystem() {
    RebuildDivineLayer();
    SumLayers();
}

// `lastCombat` has to be measured before the level changes, since UpdateProperty() can only
// compute the score afterwards.
void RoleSystem::OnDivineSkillLevelUp(float lastCombat) {
    UpdateProperty(RolePropertyChangedType::DivineSkill, lastCombat);
}

ArmorCoreProperty RoleSystem::armorCoresProperty() const {
    ArmorCoreProperty sum;
    for (const Ptr<ArmorCoreInfo>& core : GetEquippedItems<ArmorCoreInfo>()) {
        sum = sum.Add(core->finallyProperty);
    }
    return sum;
}

void RoleSystem::CheckSetPropertyLimit(RoleChangableProperty& obj) {
    // The record describes only the latest call, so capping another object replaces what was noted
    // for finallyProperty.
    overflowProperty.Reset();
    for (const auto row : DataSystem::GetConfigTable<PropertyLimitData>()->Rows()) {
        const auto* field = RoleChangableProperty::Find(row->propertyName);
        // A config row naming an unknown property is logged and skipped, and the remaining caps
        // still apply.
        if (!field) {
            GameLog::LogErrorFormat("属性: {0} 没有找到，检查数据库配置", row->propertyName);
            continue;
        }

        const double limit =
            field->IsInt() ? static_cast<double>(ToInt(row->propertyLimit)) : ToFloat(row->propertyLimit);
        // A value equal to its cap is left alone. With a value of 130 and a cap of 100, the excess
        // is 30: the field becomes 100 and 30 goes to overflowProperty.
        const double excess = field->Get(obj) - limit;
        if (excess <= 0) continue;

        field->Put(obj, limit);
        overflowProperty.AddOverflow(field->name, excess);
        GameLog::LogFormat("属性: {0}, 值类型: {1},上限：{2}，超出上限，重置值为：{3}", field->name,
                           field->IsInt() ? "int" : "float", row->propertyLimit, row->propertyLimit);
    }
}

RolePropertyChange RoleSystem::GetChangeProperty(const RoleChangableProperty& lastProperty,
                                                 const RoleChangableProperty& nowProperty) {
    RolePropertyChange change{lastProperty, nowProperty, {}};
    for (const auto& field : RoleChangableProperty::Fields()) {
        // Differences are signed: 100 to 120 gives 20, and the way back gives -20.
        // UpdateProperty() passes capped figures, so growth beyond a cap does not appear.
        const double difference = field.Get(nowProperty) - field.Get(lastProperty);
        if (difference != 0) change.differences.emplace(std::string(field.name), static_cast<float>(difference));
    }
    return change;
}

}  // namespace Game
