#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "framework/core/states/state.h"
#include "game/battle/battle_states.h"
#include "game/data/enums/damage_enums.h"
#include "game/data/enums/equipment_enums.h"
#include "game/modes/pvp/pvp_role_view.h"
#include "game/modes/pvp/pvp_role_weapon.h"
#include "game/modes/pvp/pvp_system.h"
#include "game/role/player.h"

namespace Torvex {
class TimeTask;
}

namespace Game {

class DamageInfo;
class IDamageMaker;
class FrameMonster;
class PVPRole;

TORVEX_ENUM(PVPRoleState, Idle = 1, FightIdle = 2, Run = 4, Sprint = 8, Shoot = 16, Move = 32, Hurt = 64, Die = 128,
            God = 256);

/// The opponent's health and figures. It has no armour of its own: its maximum health is health plus armour.
class PVPRoleDataCtrl : public Object, public IPlayerDataCtrl {
public:
    /// Takes the figures of the match's rifle.
    void Init(Ref<PVPRole> owner);
    int maxHp() const { return roleProperty.r_maxHp + roleProperty.r_maxArmor; }
    float GetHPPercent() const;
    void ReInit() { curHp = maxHp(); }
    void AddHpMax() { curHp = maxHp(); }
    /// A hit that leaves under 1 health kills; any other hurts, and may start a dodge.
    void OnDamage(Ptr<DamageInfo> damage);
    void CutHp(float value);
    /// Up to its maximum health and armour.
    void AddHpByValue(float addHp);
    /// The match's figures for that kind of weapon, doubled in the hot phase.
    void SwitchRoleProperty(WeaponType weaponType);
    void DoubleDamage();

    Ref<PVPRole> role;
};

/// The opponent's firearms: which is current, and the table by which it chooses another.
class PVPRoleEquipmentCtrl : public Object {
public:
    /// `weaponSwitchConfig` is the PVP configuration's weapon-choice table.
    void Init(Ref<PVPRole> owner, std::string_view weaponSwitchConfig);
    /// Refills every weapon and makes the first rifle current.
    void ReInit();
    void PickBullet(BulletType subType, int count);
    void RevertBulletMax();
    /// The kind of the best weight at that distance; weapons without ammunition are never chosen, ties keep the kind
    /// listed first, and a pistol is the answer when nothing weighs.
    WeaponType ChooseWeaponType(float distance) const;
    /// Reads the rifle's burst or ramp arguments.
    void UpdateValueOnSwitchWeapon();

    Ref<PVPRole> role;
    bool isSwitchWeapons = false;
    std::vector<std::pair<WeaponType, WeaponWeight>> weaponWeightDic;
    Ref<PVPRoleWeapon> curWeapon;
    int nCount = 0;
    float nCountInterval = 0;
    float lineInitSpeed = 0;
    float lineAddRate = 0;
    int curCount = 0;
    float lastTime = 0;
    float curSpeed = 0;
    float nextFireTime = 0;
};

/// The computer-driven opponent of a PVP battle.
class PVPRole : public Object, public IBattlePetOwner, public IState<PVPRoleState> {
public:
    PVPRole();

    void Init(Ptr<PVPMatchData> data, Ptr<LevelInfo> level, const Action& callback) { callback(); }  // PENDING(PVPRole)
    void ReInit(Ptr<LevelInfo> level) {}                                                             // PENDING(PVPRole)
    void OnGameEnd(BattleResult result) {}                                                           // PENDING(PVPRole)
    void OnPause() {}                                                                                // PENDING(PVPRole)
    void OnUnPause() {}                                                                              // PENDING(PVPRole)
    Ref<SceneObject> Trans() const override { return nullptr; }                                      // PENDING(PVPRole)
    /// Into every weapon that it carries.
    void PickBullet(BulletType bulletType, int count);

    bool isAlive() const { return dataCtrl && dataCtrl->curHp > 0; }

    /// Ignored while dead or in god mode.
    void OnHurt(Ptr<DamageInfo> damage);
    void CutHpByValue(Ref<IDamageMaker> damageMaker, DamageType damageType, std::string_view damageSubType, float hp);
    /// A share of its maximum health and armour, at most `maxValue`.
    void CutHpByPercent(Ref<IDamageMaker> damageMaker, DamageType damageType, std::string_view damageSubType,
                        float percent, float maxValue);
    /// Damage is ignored for `seconds`; a call during a god period sets the time left instead.
    void God(int seconds);

    Ptr<PVPRoleDataCtrl> dataCtrl;
    Ptr<PVPRoleEquipmentCtrl> equipmentCtrl;
    std::vector<Ptr<PVPRoleWeapon>> weapons;
    Ref<FrameMonster> targetMonster;  // PENDING(PVPRole)
    Ref<PVPRoleView> pvpRoleView;     // PENDING(PVPRole)
    Ptr<PVPMatchData> matchData;
    Ptr<TimeTask> godTimeTask;
};

}  // namespace Game
