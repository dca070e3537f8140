/*
 * Computes the value of hits made by the role's weapon, a monster's skill or a pet's skill. Each
 * kind reads its maker's figures from the arguments, by position and type, and scales them by the
 * factors of the base record. A weapon hit is computed once when it is made and again when it
 * reaches a hit zone, since only then are weak spots and the head known.
 */
#include "game/role/damage/damage_kinds.h"

#include "engine/base/random.h"
#include "framework/core/log/game_log.h"
#include "framework/core/text/type_cast_ex.h"
#include "game/battle/battle_mediation.h"
#include "game/data/config/equipment_data.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/skills/skill.h"
#include "game/pets/battle_pet.h"
#include "game/pets/pet_skill.h"
#include "game/role/battle_role.h"
#include "game/role/damage/damage_part.h"

namespace Game {
namespace {

// A chance of 1 or more succeeds and one of 0 or less fails without drawing a random number.
bool Roll(float chance) {
    return chance >= 1 || (chance > 0 && chance >= Random::Shared().NextFloat());
}

}  // namespace

void DamageInfo_RoleWeapon::InitArgs(const Args& args) {
    weaponData = args.at(0).As<Ptr<WeaponData>>();
    if (args.size() < 2 || !args[1].Is<RoleChangableProperty>()) {
        damageValue = 0;
        GameLog::LogErrorFormat("DamageInfo_RoleWeapon 初始化异常：id={0}的武器 weaponProperty is null",
                                weaponData->ID);
        if (args.size() < 2 || args[1].IsNull()) {
            GameLog::LogErrorFormat("DamageInfo_RoleWeapon 初始化异常：id={0}的武器 args[1] is null args={1}",
                                    weaponData->ID, args);
        }
        return;
    }
    weaponProperty = args[1].As<RoleChangableProperty>();
    isCritDamage = !IsRocket() && Roll(weaponProperty.w_critProb);
    Compute();
}

bool DamageInfo_RoleWeapon::IsRocket() const {
    return weaponData->weaponType == WeaponType::RPG;
}

void DamageInfo_RoleWeapon::Compute() {
    // Starts again from the weapon's own damage, so computing twice replaces the earlier result
    // instead of multiplying it.
    damageValue = weaponProperty.w_damage * DamageBR();
    if (isCritDamage && isWeakDamage) {
        damageMode = DamageMode::Crit | DamageMode::Weak;
        // The two bonuses are added, not multiplied: a critical factor of 2 and a weak factor of
        // 1.5 give 2.5 rather than 3.
        damageValue *= weaponProperty.w_critDamage + weaponProperty.w_weakDamage - 1;
    } else if (isCritDamage) {
        damageMode = DamageMode::Crit;
        damageValue *= weaponProperty.w_critDamage;
    } else if (isWeakDamage) {
        damageMode = DamageMode::Weak;
        damageValue *= weaponProperty.w_weakDamage;
    } else {
        damageMode = DamageMode::Normal;
    }
}

void DamageInfo_RoleWeapon::ComputeFor(const DamagePart& zone) {
    // The new roll replaces the one made in InitArgs. A rocket skips this and keeps its flags, but
    // the head factor below still applies to it.
    if (!IsRocket()) {
        isCritDamage = Roll(weaponProperty.w_critProb);
        isWeakDamage = zone.isWeak;
    }
    Compute();
    if (zone.part != MonsterPart::Head) return;

    const float headFactor = zone.monster->RunData->monsterBaseData->headHurtFac;
    // A head factor of 0 or less leaves the value unchanged instead of wiping it out.
    if (headFactor > 0) damageValue *= headFactor;
}

void DamageInfo_RoleWeapon::ReCalculateDamage(CalculateDamageMode mode, const Args& args) {
    if (mode == CalculateDamageMode::RoleWeapon2MonsterDamagePart) {
        ComputeFor(*args.at(0).As<Ref<DamagePart>>());
    } else if (mode == CalculateDamageMode::RoleWeapon2MammonCore) {
        // This scales the current value, so unlike the zone case each further call multiplies
        // again.
        damageValue *= ToFloat(args.at(0));
    }
}

Ref<BattleEntryCtrl> DamageInfo_RoleWeapon::GetEntryCtrl() const {
    // The entries are those of the role now in battle, whoever the maker of the hit is.
    if (!BattleMediation::role) return nullptr;
    return BattleMediation::role->entryCtrl;
}

void DamageInfo_MonsterSkill::InitArgs(const Args& args) {
    float base = args.at(0).As<Ref<FrameMonster>>()->RunData->finallyProperty.baseDamage;
    if (args.size() > 1 && args[1].Is<Ref<Skill>>()) {
        // The argument can hold an empty link, in which case the monster's base damage stands
        // alone.
        if (const auto skill = args[1].As<Ref<Skill>>()) base *= skill->damageFac;
    }
    // Only the target's reduction counts here; the maker's boost is not applied to monster or pet
    // skills.
    damageValue = GetDamageReduction() * base;
}

void DamageInfo_PetSkill::InitArgs(const Args& args) {
    const float petDamage = args.at(0).As<Ref<BattlePet>>()->curBattlePet->petProperty.damage;
    damageValue = GetDamageReduction() * (petDamage * args.at(1).As<Ref<PetSkill>>()->damageFac);
}

}  // namespace Game
