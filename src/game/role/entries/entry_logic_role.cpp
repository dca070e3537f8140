// The entry effects that act on the role itself: healing, armour, invulnerability, cool-downs and buffs.

#include "engine/core/reflection.h"
#include "framework/core/collections/random_choice.h"
#include "framework/core/events/event_center.h"
#include "framework/core/log/game_log.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/time_task.h"
#include "framework/resources/effects/scene_effect.h"
#include "game/battle/battle_mediation.h"
#include "game/data/config/entry_data.h"
#include "game/data/event_id.h"
#include "game/monsters/frame_monster.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_data_ctrl.h"
#include "game/role/battle_role_equipment_ctrl.h"
#include "game/role/battle_role_skill_ctrl.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/role/damage/damage_info.h"
#include "game/role/entries/entry_logic_survival.h"
#include "game/role/role_timers.h"
#include "game/role/skills/role_skill.h"
#include "game/role/weapons/weapon4battle.h"

namespace Game {
namespace {

BattleRoleDataCtrl& RoleNumbers() {
    return *BattleMediation::role->DataCtrl;
}

Ptr<DamageInfo> DamageArg(const Args& args, size_t index) {
    return index < args.size() ? args[index].As<Ptr<DamageInfo>>() : nullptr;
}

}  // namespace

/// Acts only through its buff.
class EntryLogic_WarGod final : public EntryEffect {};
TORVEX_TYPE(EntryLogic_WarGod, EntryEffect);

/// Heals the role by a value or a share of its maximum: "chance_amount".
class EntryLogic_LifeDrain final : public EntryEffect {
public:
    void OnActiveFunctional(const Args&) override {
        const float amount = FloatField(1);
        if (entryData->propertyChangeValueType == PropertyChangeValueType::Value) {
            entryer->RevertHpByValue(amount);
        } else {
            entryer->RevertHpByPercent(amount);
        }
    }
};
TORVEX_TYPE(EntryLogic_LifeDrain, EntryEffect);

/// Kills the hit monster outright when its grade is at most the entry's: "chance_grade".
class EntryLogic_DeadGod final : public EntryEffect {
public:
    void OnInit() override { grade_ = ToEnum<MonsterLevel>(Fields().size() > 1 ? Fields()[1] : std::string()); }

    bool Run(const Args& args) override {
        if (!FloatEx::RandomSuccess(probability)) return false;
        const Ref<FrameMonster> monster = MonsterArg(args, 0);
        if (monster && monster->RunData->monsterBaseData->level <= grade_) OnActive({});
        return true;
    }
    void OnActiveFunctional(const Args&) override { entryer->KillMonsterNow(); }

private:
    MonsterLevel grade_ = MonsterLevel::D;
};
TORVEX_TYPE(EntryLogic_DeadGod, EntryEffect);

/// One layer of its buff for each full share of missing health: "share".
class EntryLogic_Warrior final : public EntryEffect {
public:
    void OnInit() override {
        maxHp = static_cast<float>(player->dataCtrl()->roleProperty.r_maxHp);
        percent = FloatField(0);
        cdTime = entryData->cd;
    }

    bool Run(const Args& args) override {
        if (!coolDown_.isOk()) return false;
        // With no share or no health the count has no end.
        if (percent <= 0 || maxHp <= 0) return false;
        const int stacks = ToInt((1 - static_cast<float>(player->dataCtrl()->curHp) / maxHp) / percent);
        if (stacks < 1) return false;
        if (cdTime > 0) coolDown_.Start(*this, cdTime, false);
        buffer->RemoveBuff(entryData->buffId);
        for (int i = 0; i < stacks; ++i)
            OnActive(args);
        return true;
    }
    void OnRestart() override { coolDown_.Reset(); }
    void Dispose() override { coolDown_.Stop(); }

    float maxHp = 0;
    float percent = 0;
    float cdTime = 0;

private:
    EntryCoolDown coolDown_;
};
TORVEX_TYPE(EntryLogic_Warrior, EntryEffect);

/// Makes the sprint ready again: "chance".
class EntryLogic_DeadDance : public EntryEffect {
public:
    bool Run(const Args& args) override {
        if (!coolDown_.isOk() || !FloatEx::RandomSuccess(probability)) return false;
        return coolDown_.RunPatternB(*this, entryData->cd, args);
    }
    void OnActiveFunctional(const Args&) override { entryer->ResetPhaseSprintSkill(); }
    void OnRestart() override { coolDown_.Reset(); }
    void Dispose() override { coolDown_.Stop(); }

private:
    EntryCoolDown coolDown_;
};
TORVEX_TYPE(EntryLogic_DeadDance, EntryEffect);

class EntryLogic_Dancer final : public EntryLogic_DeadDance {};
TORVEX_TYPE(EntryLogic_Dancer, EntryLogic_DeadDance);

void EntryLogic_Survival::OnInit() {
    const std::vector<std::string> fields = Fields();
    godTime = FloatField(0);
    isLock = fields.size() > 1 && fields[1] == "1";
}

bool EntryLogic_Survival::Run(const Args&) {
    if (godTT_ || isEffect) return false;
    isEffect = true;
    OnActive({});
    EventCenter::SendEvent(EventType::Battle, EventID::EntryEffectShow, entryData, false);
    if (const Ref<BattleRole> role = BattleMediation::role; role && role->ViewCtrl) {
        effect_ = SceneEffect::Allocate("Particle_QiuSheng");
        effect_->Play(role->ViewCtrl->effectTrans(), Vector3(0), Vector3(0), Vector3(1));
    }
    return true;
}

void EntryLogic_Survival::OnActiveFunctional(const Args&) {
    if (isLock) {
        entryer->LockHpOne();
        GameLog::Log("求生：添加锁血无敌状态");
    } else {
        entryer->AddGod();
        GameLog::Log("求生：添加无敌状态");
    }
    godTT_ = RunAfter(godTime, Bind(this, &EntryLogic_Survival::EndGod));
}

void EntryLogic_Survival::EndGod() {
    if (isLock) {
        entryer->UnLockHpOne();
        GameLog::Log("求生：移除锁血无敌状态");
    } else {
        entryer->RemoveGod();
        GameLog::Log("求生：移除无敌状态");
    }
    godTT_ = nullptr;
}

void EntryLogic_Survival::Dispose() {
    CancelTimer(godTT_);
    if (effect_) effect_->RecycleSelf();
    effect_ = nullptr;
}
TORVEX_TYPE(EntryLogic_Survival, EntryEffect);

/// Every later heal by value grows by a share: the whole argument.
class EntryLogic_Nourish final : public EntryEffect {
public:
    bool Run(const Args& args) override {
        OnActive(args);
        return true;
    }
    void OnActiveFunctional(const Args&) override { entryer->revertHpAddPercent = ToFloat(entryData->args); }
};
TORVEX_TYPE(EntryLogic_Nourish, EntryEffect);

/// A share of the healing beyond full health becomes armour: the whole argument.
class EntryLogic_Repurposing final : public EntryEffect {
public:
    bool Run(const Args& args) override {
        OnActive(args);
        return true;
    }
    void OnActiveFunctional(const Args&) override { entryer->armorAddPercent = ToFloat(entryData->args); }
};
TORVEX_TYPE(EntryLogic_Repurposing, EntryEffect);

/// Shortens what is left of the active skill's cool-down: "seconds".
class EntryLogic_RoleSkillCDReduce final : public EntryEffect {
public:
    bool Run(const Args& args) override { return coolDown_.RunPatternB(*this, entryData->cd, args); }
    void OnActiveFunctional(const Args&) override {
        const Ref<BattleRole> role = BattleMediation::role;
        if (role && role->SkillCtrl && role->SkillCtrl->curActiveSkill) {
            role->SkillCtrl->curActiveSkill->ReduceCdInBattle(FloatField(0));
        }
    }
    void OnRestart() override { coolDown_.Reset(); }
    void Dispose() override { coolDown_.Stop(); }

private:
    EntryCoolDown coolDown_;
};
TORVEX_TYPE(EntryLogic_RoleSkillCDReduce, EntryEffect);

/// Armour by a value or a share of the maximum: "chance_amount".
class EntryLogic_AddArmor final : public EntryEffect {
public:
    void OnActiveFunctional(const Args&) override {
        const float amount = FloatField(1);
        if (entryData->propertyChangeValueType == PropertyChangeValueType::Value) {
            RoleNumbers().AddArmorByValue(amount);
        } else {
            RoleNumbers().AddArmorByPercent(amount);
        }
    }
};
TORVEX_TYPE(EntryLogic_AddArmor, EntryEffect);

/// Armour that lasts a while: "amount_seconds", the amount a share of the maximum armour for a percent entry.
class EntryLogic_TempArmor final : public EntryEffect {
public:
    void OnInit() override {
        const float first = FloatField(0);
        amount = entryData->propertyChangeValueType == PropertyChangeValueType::Percent
                     ? ToInt(first * static_cast<float>(player->dataCtrl()->roleProperty.r_maxArmor))
                     : ToInt(first);
        duration = FloatField(1);
    }
    bool Run(const Args& args) override { return coolDown_.RunPatternB(*this, entryData->cd, args); }
    void OnActiveFunctional(const Args&) override {
        RoleNumbers().SetTempArmor(amount, true);
        CancelTimer(durationTT_);
        durationTT_ = RunAfter(duration, Bind(this, [] {
                                   const Ref<BattleRole> role = BattleMediation::role;
                                   if (role && role->isAlive()) role->DataCtrl->SetTempArmor(0, false);
                               }));
    }
    void OnRestart() override { coolDown_.Reset(); }
    void Dispose() override {
        coolDown_.Stop();
        CancelTimer(durationTT_);
    }

    int amount = 0;
    float duration = 0;

private:
    EntryCoolDown coolDown_;
    Ptr<TimeTask> durationTT_;
};
TORVEX_TYPE(EntryLogic_TempArmor, EntryEffect);

/// Sets the role's battle base figure that the entry names.
class EntryLogic_SetPlayerProperty final : public EntryEffect {
public:
    bool Run(const Args& args) override {
        OnActive(args);
        return true;
    }
    void OnActiveFunctional(const Args&) override { RoleNumbers().defaultData.SetProperty(*entryData); }
};
TORVEX_TYPE(EntryLogic_SetPlayerProperty, EntryEffect);

/// Shortens a debuff just received by a share of its duration: "share", which is also the chance.
class EntryLogic_WeakenControlled final : public EntryEffect {
public:
    void OnActiveFunctional(const Args& args) override {
        const Ptr<BuffData> row = !args.empty() ? args[0].As<Ptr<BuffData>>() : nullptr;
        if (!row) return GameLog::LogErrorFormat("词条{0}缺少减益数据参数", entryData->ID);
        buffer->ReduceDuration(row->ID, FloatField(0) * row->duration);
    }
};
TORVEX_TYPE(EntryLogic_WeakenControlled, EntryEffect);

/// Its buff, while a weapon of one type is in hand: the type's number.
class EntryLogic_WeaponMaster final : public EntryEffect {
public:
    bool Run(const Args& args) override {
        if (!coolDown_.isOk()) return false;
        const Ptr<Weapon4Battle>& weapon = BattleMediation::role->EquipmentCtrl->currentWeapon;
        if (!weapon || weapon->basicData->weaponType != ToEnum<WeaponType>(entryData->args)) return false;
        return coolDown_.RunPatternA(*this, args);
    }
    void OnRestart() override { coolDown_.Reset(); }
    void Dispose() override { coolDown_.Stop(); }

private:
    EntryCoolDown coolDown_;
};
TORVEX_TYPE(EntryLogic_WeaponMaster, EntryEffect);

/// Its buff, when a hit of one element lands: the element's number. `hitIndex` is where the event carries the hit.
template <size_t hitIndex>
class EntryLogic_AddBuffByElement : public EntryEffect {
public:
    bool Run(const Args& args) override {
        if (!coolDown_.isOk()) return false;
        const Ptr<DamageInfo> hit = DamageArg(args, hitIndex);
        if (!hit) {
            GameLog::LogErrorFormat("词条{0}缺少伤害参数", entryData->ID);
            return false;
        }
        if (hit->damageSubType != EnumName(ToEnum<ElementalDamage>(entryData->args))) return false;
        return coolDown_.RunPatternA(*this, args);
    }
    void OnRestart() override { coolDown_.Reset(); }
    void Dispose() override { coolDown_.Stop(); }

private:
    EntryCoolDown coolDown_;
};

class EntryLogic_AddBuffByDamageType final : public EntryLogic_AddBuffByElement<1> {};
TORVEX_TYPE(EntryLogic_AddBuffByDamageType, EntryEffect);

class EntryLogic_AddBuffByHurtType final : public EntryLogic_AddBuffByElement<0> {};
TORVEX_TYPE(EntryLogic_AddBuffByHurtType, EntryEffect);

/// Shields the role from its next hit.
class EntryLogic_RoleGodOnce final : public EntryEffect {
public:
    bool Run(const Args& args) override {
        if (RoleNumbers().isGod) return false;
        OnActive(args);
        return true;
    }
    void OnActiveFunctional(const Args&) override { RoleNumbers().isGod = true; }
};
TORVEX_TYPE(EntryLogic_RoleGodOnce, EntryEffect);

/// Its buff from the start of the fight until the armour first breaks.
class EntryLogic_AddDamageOnFightStart final : public EntryEffect {
public:
    /// The listener outlives `Dispose`, so that a restart of the battle finds it; it goes with the effect.
    void OnInit() override {
        EventCenter::AddListener(EventType::Battle, EventID::OnArmorBreak,
                                 Bind(this, &EntryLogic_AddDamageOnFightStart::OnArmorBreak));
    }
    bool Run(const Args& args) override {
        OnActive(args);
        return true;
    }
    void OnActive(const Args& args) override {
        AnnounceActive();
        AddEntryBuff(args);
    }

private:
    void OnArmorBreak() {
        if (entryData->buffId > 0) buffer->RemoveBuff(entryData->buffId);
    }
};
TORVEX_TYPE(EntryLogic_AddDamageOnFightStart, EntryEffect);

/// Its buff on the monster that hurt the role.
class EntryLogic_AddDamageOnHurt final : public EntryEffect {
public:
    bool Run(const Args& args) override {
        OnActive(args);
        return true;
    }
    void OnActive(const Args& args) override {
        AnnounceActive();
        if (entryData->buffId < 1) return;
        const Ptr<DamageInfo> hit = DamageArg(args, 0);
        auto* monster = hit ? dynamic_cast<FrameMonster*>(hit->damageMaker.Get()) : nullptr;
        if (monster) monster->AddBuff(entryData, args);
    }
};
TORVEX_TYPE(EntryLogic_AddDamageOnHurt, EntryEffect);

}  // namespace Game
