/*
 * Carries a role skill from its data rows through use, cool-down and levelling. The constructor
 * joins the configuration with the player's saved row, and the numbers then come from the upgrade
 * row of the current level. Use asks canUse, runs the kind's OnUse and starts a cool-down whose
 * timer keeps leftTime current; duration skills run a second timer that ends in OnStop. Passive
 * skills act through an entry built from the same upgrade row. When the level changes, that row
 * must be reloaded before the update hook runs, because the hooks read it.
 */
#include "game/role/skills/role_skill.h"

#include <algorithm>
#include <stdexcept>

#include "engine/base/text.h"
#include "engine/core/reflection.h"
#include "framework/core/events/event_center.h"
#include "framework/core/log/game_log.h"
#include "framework/core/text/splite_key.h"
#include "framework/core/text/type_cast_ex.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/controllers/battle_pet_ctrl.h"
#include "game/data/data_system.h"
#include "game/data/event_id.h"
#include "game/monsters/frame_monster.h"
#include "game/pets/battle_pet.h"
#include "game/pets/pet.h"
#include "game/progression/role/role_system.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_data_ctrl.h"
#include "game/role/damage/damage_info.h"
#include "game/role/damage/damage_part.h"
#include "game/role/entries/entry_system.h"
#include "game/services/analytics.h"

namespace Game {

TORVEX_TYPE(RoleSkill, Object);
TORVEX_TYPE(RoleSkill_Duration, RoleSkill);
TORVEX_TYPE(RoleSkill_Passive, RoleSkill);
TORVEX_TYPE(RoleSkill_AddBuff, RoleSkill);
TORVEX_CONSTRUCTOR(RoleSkill_AddBuff, Ptr<RoleSkillData>);

RoleSkill::RoleSkill(Ptr<RoleSkillData> data) : skillData(std::move(data)) {
    // The level must be known before the upgrade row is looked up below. A locked skill has no
    // saved row and keeps level 1.
    if (const Ptr<PlayerSkillData> row = GetCurPlayerSkillData()) {
        isUnlock = true;
        isEquipment = row->isEquipment;
        level = row->level;
    }
    skillUpgradData = GetRoleSkillUpgradData();
}

void RoleSkill::Dispose() {
    EndCoolDown();
}

bool RoleSkill::canUse() const {
    // CanUse runs before IsRoleAlive, so a kind that reads the role in its CanUse has to test for
    // it there.
    return !isCooling && CanUse() && IsRoleAlive();
}

void RoleSkill::Use() {
    if (!canUse()) return;

    OnUse();
    // By the time listeners hear of UseSkill, the effect has begun and the cool-down has been
    // entered.
    EnterCD();
    EventCenter::SendEvent(EventType::Battle, EventID::UseSkill, this);
}

bool RoleSkill::IsRoleAlive() const {
    return BattleMediation::role && BattleMediation::role->DataCtrl->curHp > 0;
}

float RoleSkill::cd() const {
    return CoolDownWith(RoleSystem::Instance().finallyProperty.r_skillCDReduction);
}

float RoleSkill::cdInBattle() const {
    // A cool-down's timer may tick once more after the battle role has gone.
    if (!BattleMediation::role) return cd();
    return CoolDownWith(BattleMediation::role->DataCtrl->roleProperty.r_skillCDReduction);
}

float RoleSkill::CoolDownWith(float reduction) const {
    // A cool-down of 10 with a reduction of 0.2 gives 8 seconds. A reduction of 1 or more gives
    // nothing positive, and StartCoolDown then starts no timer.
    return skillUpgradData->cd - skillUpgradData->cd * reduction;
}

void RoleSkill::EnterCD() {
    if (StartCoolDown(cdInBattle())) {
        // The full length is worked out again at each tick, so a reduction gained midway shows at
        // once: halfway through 10 seconds, going from 0 to 0.2 changes the time left from 5 to 4.
        cdTT->SetIgnoreTimeScale(true).AddRunningListener(
            Bind(this, [this](TimeTask& timer) { leftTime = cdInBattle() * timer.LeftPercent(); }));
    }
    EventCenter::SendEvent(EventType::Battle, EventID::OnUseSkillEnterCD, this);
}

void RoleSkill::ReduceCdInBattle(float reduceTime) {
    if (reduceTime <= 0 || !isCooling) return;

    // With 6 seconds left, taking off 2 starts a new timer of 4. Taking off 7 ends the cool-down,
    // and listeners get -1.
    const float rest = leftTime - reduceTime;
    if (StartCoolDown(rest)) {
        // The new timer covers just the rest, so its own time is the answer and the full cool-down
        // plays no part any more.
        cdTT->AddRunningListener(Bind(this, [this](TimeTask& timer) { leftTime = timer.currentTime; }));
    }
    onCdInBattleChanged.Raise(rest);
}

bool RoleSkill::StartCoolDown(float seconds) {
    // The old timer must go first, or its end listener would cut the new cool-down short.
    EndCoolDown();
    if (seconds <= 0) return false;

    isCooling = true;
    leftTime = seconds;
    cdTT = TimeTask::Allocate(seconds, 1)->AddEndListener(Bind(this, &RoleSkill::EndCoolDown)).Start();
    return true;
}

void RoleSkill::EndCoolDown() {
    isCooling = false;
    leftTime = 0;
    // Serves both as the timer's end listener and as a direct call. The member is emptied before
    // the stop, so coming back here finds no timer to stop again.
    if (const Ptr<TimeTask> timer = std::exchange(cdTT, nullptr)) timer->Stop();
}

void RoleSkill::ResetRollSkill() {
    EndCoolDown();
    ResetCDInBattle();
}

void RoleSkill::ResetCDInBattle() {
    EventCenter::SendEvent(EventType::Battle, EventID::ResetRoleSkill);
}

void RoleSkill::Equipment() {
    RoleSystem::Instance().EquipmentRoleSkill(*this);
}

RoleSkillLevelUpResult RoleSkill::TryLevelUp() {
    RoleSystem& role = RoleSystem::Instance();
    // The first thing lacking is reported: with both gold and items short, the answer is Gold.
    // Nothing is spent before all three checks pass.
    if (level >= GetMaxLevel()) return RoleSkillLevelUpResult::Level;
    if (!role.IsCostEnough(*this, CostType::Gold)) return RoleSkillLevelUpResult::Gold;
    if (!role.IsCostEnough(*this, CostType::Item)) return RoleSkillLevelUpResult::Item;

    role.RoleSkillLevelUp(*this);
    return RoleSkillLevelUpResult::Success;
}

Ptr<NeedConsumedItems> RoleSkill::GetSkillLevelUpNeedItems() const {
    return RoleSystem::Instance().GetSkillLevelUpNeedItems(*this);
}

int RoleSkill::GetMaxLevel() const {
    return RoleSystem::Instance().GetMaxRolePassiveSkillLevel(*this);
}

Ptr<PlayerSkillData> RoleSkill::GetCurPlayerSkillData() const {
    return DataSystem::GetPlayerTable<PlayerSkillData>()->Where(
        [this](const PlayerSkillData& row) { return row.skillId == skillData->ID; });
}

Ptr<RoleSkillUpgradData> RoleSkill::GetRoleSkillUpgradData() const {
    return UpgradeRowAt(level);
}

Ptr<RoleSkillUpgradData> RoleSkill::GetNextRoleSkillUpgradData() const {
    return UpgradeRowAt(level + 1);
}

// Gives null when the table has no row for that level, which is how the last level shows itself.
Ptr<RoleSkillUpgradData> RoleSkill::UpgradeRowAt(int rowLevel) const {
    return DataSystem::GetConfigTable<RoleSkillUpgradData>()->Where(
        [&](const RoleSkillUpgradData& row) { return row.skillId == skillData->ID && row.level == rowLevel; });
}

void RoleSkill::OnUnEquipment() {
    // The flag in memory is cleared even when there is no saved row to update.
    isEquipment = false;
    const Ptr<PlayerSkillData> row = GetCurPlayerSkillData();
    if (!row) return;

    row->isEquipment = false;
    DataSystem::GetPlayerTable<PlayerSkillData>()->Update(row);
    GameLog::LogFormat("卸载技能：{0}", skillData->ID);
}

void RoleSkill::OnLevelUp() {
    ++level;
    skillUpgradData = GetRoleSkillUpgradData();
    // Only the passive hook runs here; UpdateActiveSkillLevel runs the active one.
    OnUpdatePassiveSkillData();
    Analytics::Report("upgrade_skill", {{"skill_name", skillData->sdkKey}});
}

void RoleSkill::UpdateActiveSkillLevel(int newLevel) {
    level = newLevel;
    skillUpgradData = GetRoleSkillUpgradData();
    OnUpdateActiveSkillData();
}

RoleSkill_Duration::RoleSkill_Duration(Ptr<RoleSkillData> data) : RoleSkill(std::move(data)) {
    // The base has loaded the upgrade row by now, and the update hook does not run for the first
    // level.
    ReadArguments();
}

void RoleSkill_Duration::ReadArguments() {
    // With no row or no arguments the earlier values stay, or the defaults on the first reading.
    // Otherwise four fields are required, or at() throws.
    if (!skillUpgradData || skillUpgradData->args.empty()) return;

    argsArr = Split(skillUpgradData->args, SpliteKey::splite1);
    duration = ToFloat(argsArr.at(0));
    factor = ToFloat(argsArr.at(1));
    damageType = ToEnum<DamageType>(argsArr.at(2));
    damageSubType = argsArr.at(3);
}

void RoleSkill_Duration::OnUse() {
    // A timer of no length would never end.
    constexpr float kShortestDuration = 0.001f;
    // Real time is used, so slowing the game does not prolong the skill. OnStop is virtual, so the
    // kind's own clean-up runs when the timer ends.
    timeTask = TimeTask::Allocate(std::max(duration, kShortestDuration), 1)
                   ->SetIgnoreTimeScale(true)
                   .AddEndListener(Bind(this, &RoleSkill_Duration::OnStop))
                   .Start();
    isActive = true;
}

void RoleSkill_Duration::DoHurt(FrameMonster& monster, IDamageMaker& damageMaker) {
    // A pet damage of 40 with a factor of 1.5 deals 60.
    if (const Ptr<Pet> pet = FightingPet()) HurtBody(monster, damageMaker, pet->petProperty.damage * factor);
}

Ptr<Pet> RoleSkill_Duration::FightingPet() {
    const Ptr<BattlePet>& battlePet = BattlePetCtrl::Instance().battlePet;
    return battlePet ? battlePet->curBattlePet : nullptr;
}

void RoleSkill_Duration::HurtBody(FrameMonster& monster, IDamageMaker& damageMaker, float damage) const {
    const Ref<DamagePart> body = monster.View->MonoComponent->GetDamagePart(MonsterPart::Body);
    body->OnHurt(DamageInfo::CreateDamageInfo<DamageInfo_Normal>(damageMaker, body, damageType, damageSubType, damage,
                                                                 Vector3(0), 0));
}

void RoleSkill_Duration::Dispose() {
    RoleSkill::Dispose();
    if (timeTask) timeTask->Stop();
    // Runs even if the skill was never used or has already ended, so every override of OnStop must
    // bear being called with nothing to undo.
    OnStop();
    isActive = false;
}

RoleSkill_Passive::RoleSkill_Passive(Ptr<RoleSkillData> data) : RoleSkill(std::move(data)) {
    CreateEntry();
}

void RoleSkill_Passive::CreateEntry() {
    // A level without a row asks the entry system for id 0.
    const int entryId = skillUpgradData ? skillUpgradData->entryId : 0;
    entryInfo = EntrySystem::Instance().CreateEntryById(entryId, EntryGroupType::Function,
                                                        RoleSystem::Instance().growBasicProperty);
}

void RoleSkill_Passive::OnUse() {
    throw std::logic_error("A passive skill cannot be used");
}

void RoleSkill_AddBuff::OnUse() {
    // Relies on canUse, which has made sure of a living role.
    BattleMediation::role->AddBuff(skillUpgradData->buffId, {});
}

}  // namespace Game
