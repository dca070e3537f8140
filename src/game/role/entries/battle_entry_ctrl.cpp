/*
 * Collects entries from the weapon in hand, the armour cores, the divine skills and the passive
 * skill, groups them, and builds an effect for the highest-level entry of a group. The armour and
 * divine-skill updates just refill their groups; effects are built when UpdateWeaponEntry runs, so
 * it has to follow them for their changes to count. Effects then stay in one list, and a weapon
 * switch flips their canRun flag instead of rebuilding them. GetEntryEffect picks the effects of
 * one moment for EntryEx::TryRun.
 */
#include "game/role/entries/battle_entry_ctrl.h"

#include <algorithm>

#include "engine/base/text.h"
#include "engine/core/type.h"
#include "framework/core/log/game_log.h"
#include "framework/core/text/splite_key.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/time_task.h"
#include "game/battle/battle_mediation.h"
#include "game/items/equipment/equipment_info.h"
#include "game/progression/role/role_system.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_equipment_ctrl.h"
#include "game/role/divine_skill_system.h"
#include "game/role/entries/entry_effect.h"
#include "game/role/entries/entry_system.h"
#include "game/role/skills/role_skill.h"
#include "game/role/weapons/weapon4battle.h"
#include "game/startup/wz_type_util.h"

namespace Game {
namespace {

/// The group of the equipped passive skill's entry.
constexpr char kPassiveSkillGroup[] = "RolePassiveSkillEntry";
constexpr size_t kEffectCapacity = 50;

bool Contains(const std::vector<int>& ids, int id) {
    return std::ranges::find(ids, id) != ids.end();
}

}  // namespace

BattleEntryCtrl::BattleEntryCtrl(Ref<IBuffer> buffer, Ref<IEntryer> entryer, Ref<IPlayer> player)
    : buffer_(buffer), entryer_(entryer), player_(player) {
    tempEntryEffectList_.reserve(kEffectCapacity);
    StartFightTimer();
}

void BattleEntryCtrl::StartFightTimer() {
    // Stops a running timer first, so that a restart does not leave two timers raising the same
    // moment.
    if (fightTT_) fightTT_->Stop();
    fightTT_ = TimeTask::Allocate(fightEntryTime, TimeTask::kForever, false)
                   ->AddEndListener(Bind(this,
                                         [] {
                                             if (const Ref<BattleRole> role = BattleMediation::role) {
                                                 role->RunEntries(EntryActiveType::OnFightSeconds);
                                             }
                                         }))
                   .Start();
}

// Entries of type Now are left out, as are null entries and those without data, so later code
// reads entryData of a grouped entry without a check.
void BattleEntryCtrl::AddTriggered(Groups& groups, const Ptr<EntryInfo>& entry) {
    if (!entry || !entry->entryData || entry->entryData->activeType == EntryActiveType::Now) return;
    groups[entry->entryData->effect].push_back(entry);
}

void BattleEntryCtrl::UpdateArmorEntry(const std::vector<Ptr<ArmorCoreInfo>>& armorCoreInfos) {
    armorEntry_.clear();
    for (const Ptr<ArmorCoreInfo>& core : armorCoreInfos) {
        if (!core) continue;
        for (const Ptr<EntryInfo>& entry : core->entries)
            AddTriggered(armorEntry_, entry);
    }
}

void BattleEntryCtrl::UpdateDivineSkillEntry() {
    divineSkillEntry_.clear();
    const RoleChangableProperty& base = RoleSystem::Instance().growBasicProperty;
    // An id listed twice is pushed twice into the same group, so its chance counts twice in the
    // sum that GetProbability makes.
    for (const int id : DivineSkillSystem::Instance().entryList) {
        AddTriggered(divineSkillEntry_, EntrySystem::Instance().CreateEntryById(id, EntryGroupType::Function, base));
    }
}

// A null weapon empties both lists, so the last loop of UpdateEntryEffect switches off the effects
// of all weapons the role carries.
void BattleEntryCtrl::UpdateWeaponEntry(Ptr<WeaponInfo> weaponInfo) {
    weaponEntry_.clear();
    curWeaponEntryIds_.clear();
    if (weaponInfo) {
        for (const Ptr<EntryInfo>& entry : weaponInfo->entries) {
            if (!entry || !entry->entryData) continue;
            AddTriggered(weaponEntry_, entry);
            curWeaponEntryIds_.push_back(entry->entryData->ID);
        }
    }
    UpdateEntryEffect();
}

void BattleEntryCtrl::UpdateEntryEffect() {
    weaponEntryIds_.clear();
    if (const Ref<BattleRole> role = BattleMediation::role; role && role->EquipmentCtrl) {
        for (const Ptr<Weapon4Battle>& weapon : role->EquipmentCtrl->weapons) {
            if (!weapon || !weapon->weaponInfo) continue;
            for (const Ptr<EntryInfo>& entry : weapon->weaponInfo->entries) {
                if (entry && entry->entryData) weaponEntryIds_.push_back(entry->entryData->ID);
            }
        }
    }
    // The weapon in hand may be missing from the role's list, or there may be no role; adding its
    // ids lets the last loop enable its effects too.
    for (const int id : curWeaponEntryIds_) {
        if (!Contains(weaponEntryIds_, id)) weaponEntryIds_.push_back(id);
    }

    // A key that comes from two sources stays two groups.
    for (const auto& [key, group] : weaponEntry_)
        BuildEffect(group);
    for (const auto& [key, group] : armorEntry_)
        BuildEffect(group);
    for (const auto& [key, group] : divineSkillEntry_) {
        for (const Ptr<EntryInfo>& entry : group) {
            GameLog::LogFormat("添加神性技能系统提供的词条{0}，词条id = {1}", entry->entryData->name,
                               entry->entryData->ID);
        }
        BuildEffect(group);
    }
    if (const auto* passive = dynamic_cast<RoleSkill_Passive*>(RoleSystem::Instance().curPassiveSkill.Get())) {
        const Ptr<EntryInfo>& entry = passive->entryInfo;
        Groups passiveGroup;
        if (entry && entry->entryData && entry->entryData->activeType != EntryActiveType::Now) {
            passiveGroup[kPassiveSkillGroup].push_back(entry);
        }
        for (const auto& [key, group] : passiveGroup)
            BuildEffect(group);
    }

    // Only ids found on a weapon are switched. With weapons holding ids {11, 12} and {12, 13} and
    // the second in hand, 11 is turned off, 12 and 13 on, and an armour effect 40 keeps its flag.
    for (const Ptr<EntryEffect>& effect : entryEffects_) {
        const int id = effect->entryData->ID;
        if (Contains(weaponEntryIds_, id)) effect->canRun = Contains(curWeaponEntryIds_, id);
    }
}

// Takes a copy, so sorting leaves the stored group in its order. Levels 1, 3, 2 become 3, 2, 1 and
// the level 3 entry leads; among equal levels the one added first does. The group must not be
// empty, which holds because groups are created by a push.
void BattleEntryCtrl::BuildEffect(std::vector<Ptr<EntryInfo>> group) {
    std::ranges::stable_sort(group, std::greater{},
                             [](const Ptr<EntryInfo>& entry) { return entry->entryData->level; });
    const Ptr<EntryData>& leading = group.front()->entryData;
    // An effect with the leading id is kept as it is, with its old chance and state, so coming
    // back to a weapon does not build a second one.
    if (std::ranges::any_of(entryEffects_,
                            [&](const Ptr<EntryEffect>& effect) { return effect->entryData->ID == leading->ID; })) {
        return;
    }

    const std::string className = EnumName(leading->entryLogic);
    if (className.empty() || !Type::Find(WzTypeUtil::FullName(className))) {
        return GameLog::LogErrorFormat("报错提示：无法创建脚本{0}", className.empty() ? leading->args : className);
    }
    const Ptr<EntryEffect> effect = WzTypeUtil::CreateInstance<EntryEffect>(className);
    if (!effect) return;
    effect->Init(GetProbability(group), leading, buffer_, entryer_, player_);
    entryEffects_.push_back(effect);
}

// First fields of 5 and 10 give 15; the sum is not capped here, and an entry without fields adds
// nothing.
float BattleEntryCtrl::GetProbability(const std::vector<Ptr<EntryInfo>>& entryInfos) {
    float sum = 0;
    for (const Ptr<EntryInfo>& entry : entryInfos) {
        const std::vector<std::string> fields = Split(entry->entryData->args, SpliteKey::splite1);
        if (!fields.empty()) sum += ToFloat(fields.front());
    }
    return sum;
}

// Disabled effects are in the list too; TryRun is where canRun is tested.
const BattleEntryCtrl::Effects& BattleEntryCtrl::GetEntryEffect(EntryActiveType activeType) {
    tempEntryEffectList_.clear();
    for (const Ptr<EntryEffect>& effect : entryEffects_) {
        if (effect->entryData->activeType == activeType) tempEntryEffectList_.push_back(effect);
    }
    return tempEntryEffectList_;
}

void BattleEntryCtrl::Dispose() {
    for (const Ptr<EntryEffect>& effect : entryEffects_)
        effect->Dispose();
    if (fightTT_) fightTT_->Stop();
    fightTT_ = nullptr;
}

void BattleEntryCtrl::OnRestart() {
    for (const Ptr<EntryEffect>& effect : entryEffects_)
        effect->OnRestart();
    StartFightTimer();
}

namespace EntryEx {

void TryRun(const std::vector<Ptr<EntryEffect>>& entrys, const Args& args) {
    if (entrys.empty()) return;
    // An effect may add or remove effects of the list while it runs.
    const std::vector<Ptr<EntryEffect>> copy = entrys;  // NOLINT(performance-unnecessary-copy-initialization)
    // The flag is read just before each run, so an effect that an earlier one in the loop has
    // disabled is skipped.
    for (const Ptr<EntryEffect>& effect : copy) {
        if (effect->canRun) effect->Run(args);
    }
}

}  // namespace EntryEx
}  // namespace Game
