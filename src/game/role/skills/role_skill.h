#pragma once

#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "framework/core/time/time_task.h"
#include "game/data/config/role_data.h"
#include "game/data/enums/damage_enums.h"
#include "game/data/player/player_role_data.h"
#include "game/role/entries/entry_info.h"

namespace Game {

enum class BattleResult : int;
class FrameMonster;
class IDamageMaker;
class NeedConsumedItems;
class Pet;

/// Success, or what is lacking.
TORVEX_ENUM(RoleSkillLevelUpResult, Success = 0, Level = 1, Gold = 2, Item = 3);

TORVEX_ENUM(CostType, Gold = 0, Item = 1);

/// One skill of the role, with its level and its cool-down. The role system makes one for each RoleSkillData row, by
/// class name, and it lasts across battles. A kind needs `TORVEX_TYPE` and
/// `TORVEX_CONSTRUCTOR(Kind, Ptr<RoleSkillData>)`.
class RoleSkill : public Object {
public:
    explicit RoleSkill(Ptr<RoleSkillData> skillData);

    // In battle

    virtual void Init() {}
    /// Also ends the cool-down, so that the next battle finds the skill ready.
    virtual void Dispose();
    virtual void OnBattleFlowGameEnd(BattleResult) {}

    /// Not cooling, the kind's own condition holds, and the role is alive.
    virtual bool canUse() const;
    /// Does nothing unless `canUse`.
    virtual void Use();
    /// How long the effect lasts, in seconds.
    virtual float usingTime() const { return 0; }
    bool IsRoleAlive() const;

    /// The cool-down in seconds, as the menus show it.
    float cd() const;
    float cdInBattle() const;
    /// The cool-down counts real time.
    void EnterCD();
    /// What is then left of the cool-down counts game time.
    void ReduceCdInBattle(float reduceTime);
    /// Ends the cool-down at once.
    virtual void ResetRollSkill();
    /// Tells the battle panel that the cool-down was reset.
    void ResetCDInBattle();

    // In the menus

    void Equipment();
    RoleSkillLevelUpResult TryLevelUp();
    /// Null at the last level.
    Ptr<NeedConsumedItems> GetSkillLevelUpNeedItems() const;
    int GetMaxLevel() const;

    /// Null while the skill is locked.
    Ptr<PlayerSkillData> GetCurPlayerSkillData() const;
    Ptr<RoleSkillUpgradData> GetRoleSkillUpgradData() const;
    /// Null at the last level.
    Ptr<RoleSkillUpgradData> GetNextRoleSkillUpgradData() const;

    // For the role system

    void OnUnlock() { isUnlock = true; }
    void OnEquipment() { isEquipment = true; }
    void OnUnEquipment();
    /// After the level has been paid for and stored.
    void OnLevelUp();
    void UpdateActiveSkillLevel(int newLevel);

    Ptr<RoleSkillData> skillData;
    /// The row of the current level.
    Ptr<RoleSkillUpgradData> skillUpgradData;
    bool isUnlock = false;
    bool isEquipment = false;
    int level = 1;

    bool isCooling = false;
    Ptr<TimeTask> cdTT;
    /// Seconds of cool-down.
    float leftTime = 0;
    /// Gives what is left of a shortened cool-down: 0 or less when it has ended.
    Signal<float> onCdInBattleChanged;

protected:
    /// The kind's own condition.
    virtual bool CanUse() const { return true; }
    /// The skill's effect.
    virtual void OnUse() = 0;
    /// `skillUpgradData` has changed.
    virtual void OnUpdateActiveSkillData() {}
    virtual void OnUpdatePassiveSkillData() {}

private:
    Ptr<RoleSkillUpgradData> UpgradeRowAt(int rowLevel) const;
    float CoolDownWith(float reduction) const;
    /// False, with no cool-down running, when `seconds` is not positive.
    bool StartCoolDown(float seconds);
    void EndCoolDown();
};

/// A skill that stays active for a time. Its arguments begin "duration_factor_damageType_damageSubType".
class RoleSkill_Duration : public RoleSkill {
public:
    explicit RoleSkill_Duration(Ptr<RoleSkillData> skillData);

    void Dispose() override;
    /// Hurts the monster's body by the battle pet's damage times `factor`; without a pet, not at all.
    virtual void DoHurt(FrameMonster& monster, IDamageMaker& damageMaker);

    bool isActive = false;
    /// Seconds of real time.
    float duration = 0;
    float factor = 0;
    DamageType damageType = DamageType::None;
    std::string damageSubType;

protected:
    /// A kind calls this first, and then adds its effect.
    void OnUse() override;
    virtual void OnStop() { isActive = false; }
    void OnUpdateActiveSkillData() override { ReadArguments(); }

    /// Null when no pet fights beside the role.
    static Ptr<Pet> FightingPet();
    void HurtBody(FrameMonster& monster, IDamageMaker& damageMaker, float damage) const;

    /// A kind's own arguments begin at index 4.
    std::vector<std::string> argsArr;
    Ptr<TimeTask> timeTask;
    /// The monsters that the current use has touched.
    std::vector<Ref<FrameMonster>> monsterList;

private:
    void ReadArguments();
};

/// A skill that is never used: it acts through the entry of its level for as long as it is equipped.
class RoleSkill_Passive : public RoleSkill {
public:
    explicit RoleSkill_Passive(Ptr<RoleSkillData> skillData);

    const EntryProperty& entryProperty() const { return entryInfo->entryProperty; }
    virtual void OnTrigger(const Args& args) = 0;

    Ptr<EntryInfo> entryInfo;

protected:
    /// Throws std::logic_error.
    void OnUse() override;
    void OnUpdatePassiveSkillData() override { CreateEntry(); }

private:
    void CreateEntry();
};

/// A skill whose effect is the buff of its level.
class RoleSkill_AddBuff : public RoleSkill {
public:
    using RoleSkill::RoleSkill;

protected:
    void OnUse() override;
};

}  // namespace Game
