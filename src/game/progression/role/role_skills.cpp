/*
 * Builds the role's skills from config rows and tracks three current ones: the equipped passive
 * skill, the battle pet's active skill and the worn skin's skill. Unlocking, levelling and
 * equipping write to the player's skill table, and the latter two pass through UpdateProperty() so
 * that the passive layer and combat score follow. The active and skin skills are only pointed at
 * here and do not trigger that update.
 */
#include "framework/core/log/game_log.h"
#include "game/data/data_system.h"
#include "game/items/item_system.h"
#include "game/items/need_consumed_items.h"
#include "game/pets/pet.h"
#include "game/progression/player_system.h"
#include "game/progression/role/role_system.h"
#include "game/progression/role/skin.h"
#include "game/startup/wz_type_util.h"

namespace Game {
namespace {

Ptr<Table<PlayerSkillData>> PlayerSkillTable() {
    return DataSystem::GetPlayerTable<PlayerSkillData>();
}

}  // namespace

void RoleSystem::LoadRoleSkills() {
    roleSkills.clear();
    unlockRolePassiveSkills.clear();
    // With curPassiveSkill left set, EquipmentRoleSkill() below would call OnUnEquipment() on an
    // object from the previous load.
    curPassiveSkill = curActiveSkill = curSkinSkill = nullptr;

    for (const auto row : DataSystem::GetConfigTable<RoleSkillData>()->Rows()) {
        roleSkills.push_back(WzTypeUtil::CreateInstance<RoleSkill>(row->skillName, {row}));
    }
    for (const Ptr<RoleSkill>& skill : roleSkills) {
        // No kind is checked, so an unlocked skill of whatever kind joins this list.
        if (skill->isUnlock) unlockRolePassiveSkills.push_back(skill);
        if (skill->isEquipment) EquipmentRoleSkill(*skill);
    }
}

Ptr<RoleSkill> RoleSystem::FindSkill(int id) const {
    for (const Ptr<RoleSkill>& skill : roleSkills) {
        if (skill->skillData->ID == id) return skill;
    }
    return nullptr;
}

Ptr<RoleSkill> RoleSystem::FindSkill(RoleSkillName name) const {
    for (const Ptr<RoleSkill>& skill : roleSkills) {
        if (skill->skillData->skillName == EnumName(name)) return skill;
    }
    return nullptr;
}

void RoleSystem::UnlockRoleSkill(int id) {
    const Ptr<RoleSkill> skill = FindSkill(id);
    // Skipping an unlocked skill keeps a second row for the same id out of the table.
    if (!skill || skill->isUnlock) return;

    unlockRolePassiveSkills.push_back(skill);
    skill->OnUnlock();
    const auto row = New<PlayerSkillData>();
    row->skillId = id;
    row->level = 1;
    PlayerSkillTable()->Insert(row);
    GameLog::LogFormat("解锁技能：{0}", id);
}

void RoleSystem::RoleSkillLevelUp(RoleSkill& skill) {
    const Ptr<PlayerSkillData> row = skill.GetCurPlayerSkillData();
    const Ptr<NeedConsumedItems> cost = GetSkillLevelUpNeedItems(skill);
    // Payment is tried last, so nothing is spent when the skill has no row or no next level.
    if (!row || !cost || !cost->TryConsumeItems(true)) return;

    ++row->level;
    PlayerSkillTable()->Update(row);
    onRoleSkillLevelUp.Raise(&skill);
    skill.OnLevelUp();
    // The layer is copied from curPassiveSkill, so with none equipped there is nothing to refresh.
    // OnLevelUp() has run by now, so its effects are in the sum.
    if (curPassiveSkill) UpdateProperty(RolePropertyChangedType::PassiveSkill);
}

void RoleSystem::EquipmentRoleSkill(RoleSkill& roleSkill) {
    const Ptr<PlayerSkillData> row = roleSkill.GetCurPlayerSkillData();
    if (!row || curPassiveSkill == &roleSkill) return;

    if (curPassiveSkill) curPassiveSkill->OnUnEquipment();
    roleSkill.OnEquipment();
    row->isEquipment = true;
    PlayerSkillTable()->Update(row);

    // Must be set before UpdateProperty(), whose PassiveSkill case reads it to rebuild the layer.
    curPassiveSkill = &roleSkill;
    UpdateProperty(RolePropertyChangedType::PassiveSkill);
    onRoleSkillEquip.Raise(&roleSkill);
    GameLog::LogFormat("装备技能：{0}", row->skillId);
}

Ptr<NeedConsumedItems> RoleSystem::GetSkillLevelUpNeedItems(const RoleSkill& skill) const {
    const Ptr<RoleSkillUpgradData> next = skill.GetNextRoleSkillUpgradData();
    if (!next) return nullptr;
    // The two zeros are the soul and mithril costs; a skill level costs only items and gold.
    return ItemSystem::Instance().GetNeedItems(next->needItem, next->needGold, 0, 0);
}

bool RoleSystem::IsCostEnough(const RoleSkill& skill, CostType type) const {
    const Ptr<NeedConsumedItems> cost = GetSkillLevelUpNeedItems(skill);
    // At the last level there is no cost object, and the answer is false.
    return cost && (type == CostType::Item ? cost->IsItemsEnough() : cost->IsGoldEnough());
}

int RoleSystem::GetMaxRolePassiveSkillLevel(const RoleSkill& roleSkill) const {
    // Counts upgrade rows, so the result is the top level only while the table holds one row per
    // level: five rows give 5.
    const auto levels = DataSystem::GetConfigTable<RoleSkillUpgradData>()->WhereList(
        [&](const RoleSkillUpgradData& row) { return row.skillId == roleSkill.skillData->ID; });
    return static_cast<int>(levels.size());
}

void RoleSystem::UpdateActiveSkill(const Pet& pet) {
    const Ptr<RoleSkill> skill = FindSkill(pet.petInfo->basicData->roleSkill);
    // A pet whose skill id matches nothing leaves the former active skill in place.
    if (!skill) return;

    skill->UpdateActiveSkillLevel(pet.petInfo->playerPetData->intensifyLevel);
    curActiveSkill = skill;
}

void RoleSystem::OnPetInBattleChanged(Ptr<Pet> pet) {
    UpdateActiveSkill(*pet);
}

void RoleSystem::OnPetIntensifyLevelChanged(Ptr<Pet> pet) {
    if (pet->petInfo->playerPetData->curState == PetState::Battle) UpdateActiveSkill(*pet);
}

void RoleSystem::TryUpdateSkinSkill() {
    const Ptr<Skin> skin = Skin::GetSkin(PlayerSystem::Instance().curSkin());
    // Ids below 1 mean that the skin has no skill.
    if (!skin || skin->skinData->skinSkillId < 1) return;
    if (const Ptr<RoleSkill> skill = FindSkill(skin->skinData->skinSkillId)) curSkinSkill = skill;
}

}  // namespace Game
